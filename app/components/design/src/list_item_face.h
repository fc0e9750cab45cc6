// A list row's resting face in one C++ item: the area taking the row's taps and hover, its hover and press colours,
// and the row's title, subtitle, trailing text and chevron, made and placed from here as the row's settings change.
// A settings page shows a hundred or more rows, and the same face as QML items cost each row a dozen objects and
// some fifty bindings. The texts stay items of their own (`rowTitle`, `rowSubtitle`, `trailingText`, `chevron`),
// drawn and measured as the row's QML texts are; a row with custom title, subtitle or trailing views keeps its QML
// parts and takes from here only the area and its colours.
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/theme/theme_follow.h"

namespace korvella::design {
class RowText;
class PaintedGlyph;
}  // namespace korvella::design

namespace korvella::components {

struct RowSettings;

class ListItemFace : public QQuickPaintedItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(ListItemFace)
  // The row whose settings the face shows; it follows the row's size.
  Q_PROPERTY(QQuickItem* row READ row WRITE setRow NOTIFY rowChanged FINAL)
  // Whether the face makes the title and subtitle; once off, they are gone for good (the row's own parts show them).
  Q_PROPERTY(bool texts READ texts WRITE setTexts NOTIFY textsChanged FINAL)
  // Whether the face makes the trailing text and chevron (from the row's `trailingText`).
  Q_PROPERTY(bool chevron READ chevron WRITE setChevron NOTIFY chevronChanged FINAL)
  Q_PROPERTY(bool containsMouse READ containsMouse NOTIFY containsMouseChanged FINAL)
  Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged FINAL)
  Q_PROPERTY(Qt::CursorShape cursorShape READ cursorShape NOTIFY cursorShapeChanged FINAL)
  // The room the trailing text and chevron take, and the glyph (for what a row hangs on it).
  Q_PROPERTY(qreal trailingWidth READ trailingWidth NOTIFY trailingWidthChanged FINAL)
  Q_PROPERTY(QQuickItem* chevronItem READ chevronItem NOTIFY chevronChanged FINAL)
  // The box the row's content sits in (the row's paddings taken off), and the height its views ask for.
  Q_PROPERTY(qreal contentTop READ contentTop NOTIFY laidOut FINAL)
  Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY laidOut FINAL)
  Q_PROPERTY(qreal contentImplicitHeight READ contentImplicitHeight NOTIFY laidOut FINAL)
  // The row's values derived from its settings and its section's, worked out here rather than in a dozen
  // bindings on each row.
  Q_PROPERTY(int resolvedStyle READ resolvedStyle NOTIFY derived FINAL)
  Q_PROPERTY(bool resolvedDisabled READ resolvedDisabled NOTIFY derived FINAL)
  Q_PROPERTY(bool tappable READ tappable NOTIFY derived FINAL)
  Q_PROPERTY(qreal spacer READ spacer NOTIFY derived FINAL)
  Q_PROPERTY(qreal cornerRadius READ cornerRadius NOTIFY derived FINAL)
  Q_PROPERTY(qreal leadingRoom READ leadingRoom NOTIFY derived FINAL)
  Q_PROPERTY(qreal rowImplicitHeight READ rowImplicitHeight NOTIFY derived FINAL)
  Q_PROPERTY(qreal rowOpacity READ rowOpacity NOTIFY derived FINAL)
  // The colour tokens of the theme the row is under (its nearest ancestor's theme, or the application's).
  Q_PROPERTY(QVariant colors READ colors NOTIFY colorsChanged FINAL)

 public:
  explicit ListItemFace(QQuickItem* parent = nullptr);

  QQuickItem* row() const { return row_; }
  void setRow(QQuickItem* row);
  bool texts() const { return texts_; }
  void setTexts(bool value);
  bool chevron() const { return chevron_; }
  void setChevron(bool value);
  bool containsMouse() const { return containsMouse_; }
  bool pressed() const { return pressed_; }
  Qt::CursorShape cursorShape() const { return cursorShape_; }
  qreal trailingWidth() const { return trailingWidth_; }
  QQuickItem* chevronItem() const;
  qreal contentTop() const { return contentTop_; }
  qreal contentHeight() const { return contentHeight_; }
  qreal contentImplicitHeight() const { return contentImplicitHeight_; }
  int resolvedStyle() const { return resolvedStyle_; }
  bool resolvedDisabled() const { return resolvedDisabled_; }
  bool tappable() const { return tappable_; }
  qreal spacer() const { return spacer_; }
  qreal cornerRadius() const { return radius_; }
  qreal leadingRoom() const { return leadingRoom_; }
  qreal rowImplicitHeight() const { return rowImplicitHeight_; }
  qreal rowOpacity() const { return resolvedDisabled_ ? 0.5 : 1; }
  QVariant colors();

  void paint(QPainter* painter) override;

 signals:
  void rowChanged();
  void textsChanged();
  void chevronChanged();
  void containsMouseChanged();
  void pressedChanged();
  void cursorShapeChanged();
  void laidOut();
  void trailingWidthChanged();
  void derived();
  void colorsChanged();
  // A press, where it fell, and a press released inside the face.
  void pressedAt(QPointF point);
  void clicked();

 public slots:
  // Reads the row's settings again and places the face's parts.
  void sync();
  void partMoved();
  void rowMoved();

 protected:
  void componentComplete() override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;

 private:
  struct Highlight;
  Highlight highlight() const;
  void setPressed(bool value);
  void setContainsMouse(bool value);
  void layOut();
  void makeTexts();
  void makeChevron();
  void watchLeading(QQuickItem* view);
  void watchSection(QObject* section);
  void watchContent(QQuickItem* content);
  void derive();
  void themeMoved();
  void tokensMoved();
  void updateCursor();

  QPointer<QQuickItem> row_;
  bool texts_ = true;
  bool chevron_ = false;
  bool containsMouse_ = false;
  bool pressed_ = false;
  bool syncing_ = false;
  bool again_ = false;
  Qt::CursorShape cursorShape_ = Qt::ForbiddenCursor;
  bool tappable_ = false;
  qreal radius_ = 0;
  bool derivedChanged_ = false;
  bool deriveStale_ = true;
  // The row type's settings, as the face reads and follows them.
  const RowSettings* settings_ = nullptr;
  int resolvedStyle_ = 0;
  bool resolvedDisabled_ = false;
  qreal spacer_ = 0;
  qreal leadingRoom_ = 0;
  qreal rowImplicitHeight_ = 0;
  bool coloursStale_ = true;
  // The theme the colours come from: the nearest existing attached theme up the row's tree, or none (the
  // application's). Looked up again when the row moves or a subtree fixes its own mode.
  bool themeKnown_ = false;
  design::ThemeSource theme_;
  QMetaObject::Connection themeScopes_;
  QVariant colors_;
  QColor hoverColor_;
  QColor pressColor_;
  QColor text01_;
  QColor text04_;
  QColor icon03_;
  qreal trailingWidth_ = 0;
  qreal contentTop_ = 0;
  qreal contentHeight_ = 0;
  qreal contentImplicitHeight_ = 0;
  design::RowText* title_ = nullptr;
  design::RowText* subtitle_ = nullptr;
  design::RowText* trailingText_ = nullptr;
  design::PaintedGlyph* glyph_ = nullptr;
  QPointer<QQuickItem> leading_;
  QMetaObject::Connection leadingHeight_;
  QMetaObject::Connection leadingWidth_;
  QPointer<QObject> section_;
  QPointer<QQuickItem> content_;
  QMetaObject::Connection contentImplicit_;
};

}  // namespace korvella::components
