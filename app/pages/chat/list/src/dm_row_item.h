// One conversation row as a single item: it draws its surface (hovered, selected), the picture's placeholder
// or a group's initial, the lines, time and bubble, and takes the pointer itself. The rarer pieces (the lines
// with marks, a picture from a file, a service glyph, the touch divider, the menu) are made from the module's
// files when the row is made or changes, and only for the rows that show them: their types load with the first.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QImage>
#include <QtQml/qqml.h>

#include <memory>
#include <utility>

#include "app/pages/chat/list/src/dm_list_model.h"
#include "app/pages/chat/list/src/dm_row_painter.h"

class QQmlComponent;
class QTimer;
class QVariantAnimation;

namespace korvella::components {
class LiveAvatar;
}

namespace korvella::chat {

// What every row of a list shares: the list's side, its shared components, the theme's colours and font and the
// layout. Made once per list; a row follows it through one property instead of a binding per datum.
class DmRowStyle : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The list's side: `open(channelId)` on a click.
  Q_PROPERTY(QObject* list MEMBER list_ NOTIFY changed FINAL)
  // The theme's colour set.
  Q_PROPERTY(QVariant colors READ colors WRITE setColors NOTIFY changed FINAL)
  Q_PROPERTY(QString fontFamily MEMBER fontFamily_ NOTIFY changed FINAL)
  Q_PROPERTY(qreal avatarSize MEMBER avatarSize_ NOTIFY changed FINAL)
  // The touch layout: taller rows, no right-click menu, a long press asks for the conversation's sheet.
  Q_PROPERTY(bool desktop MEMBER desktop_ NOTIFY changed FINAL)
  Q_PROPERTY(qreal itemHeight MEMBER itemHeight_ NOTIFY changed FINAL)
  // The rows' width, known when a row is made (the view it is attached to is not yet): its lines are laid out once.
  Q_PROPERTY(qreal rowWidth MEMBER rowWidth_ NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  struct Palette {
    QColor selected, hovered, placeholder, initial, title, preview, time, badge, badgeText;
  };
  const QVariant& colors() const { return colors_; }
  void setColors(const QVariant& colors);
  const Palette& palette() const { return palette_; }

  QObject* list_ = nullptr;
  QString fontFamily_;
  qreal avatarSize_ = 36, itemHeight_ = 54, rowWidth_ = 240;
  bool desktop_ = true;

 signals:
  void changed();

 private:
  QVariant colors_;
  Palette palette_;
};

// What a row draws: its surface, the placeholder or a group's initial, and its texts.
struct DmRowScene {
  QSizeF size;
  QColor surface;
  QRectF surfaceRect;
  bool discShown = false, initialShown = false;
  // Null off whole pixels, where the disc is drawn in place.
  QImage disc;
  QPointF discAt;
  qreal discSize = 0;
  QColor discColor;
  design::ElidedLine initial;
  QPointF initialAt;
  QColor initialColor;
  qreal textsX = 0;
  DmTextScene texts;
  void draw(QPainter& painter) const;
};

class DmRowItemAccess;

class DmRowItem : public DmRowPainter {
  Q_OBJECT
  QML_ELEMENT
  // What the model gives the row; the data below follow it, and the list's style.
  Q_PROPERTY(korvella::chat::DmRowView conversation READ conversation WRITE setConversation NOTIFY rowChanged REQUIRED FINAL)
  Q_PROPERTY(korvella::chat::DmRowStyle* style READ style WRITE setStyle NOTIFY rowChanged FINAL)
  Q_PROPERTY(int index READ index WRITE setIndex NOTIFY rowChanged REQUIRED FINAL)
  Q_PROPERTY(QString channelId READ channelId NOTIFY rowChanged FINAL)
  Q_PROPERTY(QString kind READ kind NOTIFY rowChanged FINAL)
  Q_PROPERTY(QString avatar READ avatar NOTIFY rowChanged FINAL)
  Q_PROPERTY(QString userId READ userId NOTIFY rowChanged FINAL)
  Q_PROPERTY(bool anonymous READ anonymous NOTIFY rowChanged FINAL)
  Q_PROPERTY(bool favorited READ favorited NOTIFY rowChanged FINAL)
  Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY rowChanged FINAL)
  Q_PROPERTY(bool isDraft READ isDraft NOTIFY rowChanged FINAL)
  Q_PROPERTY(QString status READ status NOTIFY rowChanged FINAL)
  Q_PROPERTY(int badgeCount READ badgeCount NOTIFY rowChanged FINAL)
  Q_PROPERTY(bool badgeDot READ badgeDot NOTIFY rowChanged FINAL)
  Q_PROPERTY(QString menu READ menu NOTIFY rowChanged FINAL)
  Q_PROPERTY(bool selected READ selected NOTIFY rowChanged FINAL)
  Q_PROPERTY(bool phone READ phone NOTIFY rowChanged FINAL)
  // The list's side: `open(channelId)` on a click.
  Q_PROPERTY(QObject* list READ list NOTIFY rowChanged FINAL)
  Q_PROPERTY(qreal avatarSize READ avatarSize NOTIFY rowChanged FINAL)
  // The touch layout: taller rows, no right-click menu, a long press asks for the conversation's sheet.
  Q_PROPERTY(bool desktop READ desktop NOTIFY rowChanged FINAL)
  Q_PROPERTY(qreal itemHeight READ itemHeight NOTIFY rowChanged FINAL)
  // The right-click menu once made, and whether it is open (the row then draws as selected).
  Q_PROPERTY(QQuickItem* menuItem READ menuItem WRITE setMenuItem NOTIFY rowChanged FINAL)
  Q_PROPERTY(bool menuOpen READ menuOpen WRITE setMenuOpen NOTIFY rowChanged FINAL)
  Q_PROPERTY(bool drawnSelected READ drawnSelected NOTIFY rowChanged FINAL)
  Q_PROPERTY(bool hovered READ hovered NOTIFY rowChanged FINAL)
  // The service conversations' accounts carry no picture: each gets a glyph of its own.
  Q_PROPERTY(int serviceGlyph READ serviceGlyph NOTIFY rowChanged FINAL)

 public:
  explicit DmRowItem(QQuickItem* parent = nullptr);
  ~DmRowItem() override;

  const DmRowView& conversation() const { return conversation_; }
  void setConversation(const DmRowView& v);
  DmRowStyle* style() const { return style_; }
  void setStyle(DmRowStyle* v);
  int index() const { return index_; }
  const QString& channelId() const { return channelId_; }
  const QString& kind() const { return kind_; }
  const QString& avatar() const { return avatar_; }
  const QString& userId() const { return userId_; }
  bool anonymous() const { return anonymous_; }
  bool favorited() const { return favorited_; }
  bool hasPreview() const { return hasPreview_; }
  bool isDraft() const { return isDraft_; }
  const QString& status() const { return status_; }
  int badgeCount() const { return badgeCount_; }
  bool badgeDot() const { return badgeDot_; }
  const QString& menu() const { return menu_; }
  bool selected() const { return selected_; }
  bool phone() const { return phone_; }
  QObject* list() const { return list_; }
  qreal avatarSize() const { return avatarSize_; }
  bool desktop() const { return desktop_; }
  qreal itemHeight() const { return itemHeight_; }
  QQuickItem* menuItem() const { return menuItem_; }
  bool menuOpen() const { return menuOpen_; }
  bool drawnSelected() const { return selected_ || menuOpen_; }
  bool hovered() const { return hovered_; }
  int serviceGlyph() const;

  void setIndex(int v);
  void setMenuItem(QQuickItem* v) { set(menuItem_, v); }
  void setMenuOpen(bool v);

  void paint(QPainter* painter) override;
  void componentComplete() override;

 signals:
  void rowChanged();
  // A right press while no menu is made: the row's QML makes it.
  void menuRequested(qreal x, qreal y);
  void pressAndHold();

 protected:
  void geometryChange(const QRectF& next, const QRectF& old) override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;

 private:
  friend class DmRowItemAccess;
  // Its list-item role and name for assistive technology, given only while that is active (at creation, or
  // for every row when it turns on): the attached accessibility object costs each row more than its drawing.
  void describe();
  bool described_ = false;
  enum class Picture { none, painted, group, service, user };
  template <typename T>
  void set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    changed();
  }
  // After any change: the pieces to make or drop, the layout, a repaint.
  void changed();
  void applyStyle();
  void relayout();
  void updatePieces();
  void updateSurface(bool animate);
  Picture wantedPicture() const;
  // One of the list's files of rarely shown pieces, made as the row's child in the row's context.
  QQuickItem* make(const char* file);
  static void drop(QPointer<QQuickItem>& piece);
  qreal surfaceX() const { return desktop_ ? 8 : 0; }
  DmRowScene scene();

  DmRowView conversation_;
  QPointer<DmRowStyle> style_;
  int index_ = -1;
  QString channelId_, kind_, avatar_, userId_, status_, menu_;
  bool anonymous_ = false, favorited_ = false, hasPreview_ = false, isDraft_ = false, badgeDot_ = false,
       selected_ = false, phone_ = false, desktop_ = true, menuOpen_ = false, hovered_ = false;
  int badgeCount_ = 0;
  QObject* list_ = nullptr;
  QColor selectedColor_, hoveredColor_, placeholderColor_, initialColor_;
  qreal avatarSize_ = 36, itemHeight_ = 54;
  QQuickItem* menuItem_ = nullptr;
  bool relayingOut_ = false;

  // The surface's colour, moving to a new one over 200 ms as a hover or selection changes.
  QColor surface_, surfaceFrom_, surfaceTo_;
  QVariantAnimation* surfaceAnimation_ = nullptr;

  // The partner's picture record, for the rows that show one: without a file the row paints its placeholder.
  std::unique_ptr<components::LiveAvatar> live_;
  Picture picture_ = Picture::none;
  QPointer<QQuickItem> pictureItem_, titleMarks_, subtitleMarks_, divider_;
  // The bubble over a picture made as an item, which would otherwise cover the row's own bubble.
  QPointer<DmRowPainter> bubbleOver_;
  design::ElidedLine initial_;
  QFont initialFont_;
  // The placeholder's picture, for its size and colour.
  QImage disc_;
  std::pair<qreal, QRgb> discFor_;

  QTimer* holdTimer_ = nullptr;
  bool held_ = false;
};

}  // namespace korvella::chat
