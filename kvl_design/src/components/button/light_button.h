// A labelled button for views that show many at once, such as a grid of cards: a KvlButton's look (its size's
// geometry and label font, the colours the view's rule gives for the states below) and its pointer and keyboard
// behaviour, drawn by one item. The full control with its label and background items cost each card as much as
// the rest of the card. With a code point it is an icon button instead: the glyph of the design icon font in
// place of the label, centred as an icon item centred in the button would be, and no border. It has no busy
// state of its own: a view that needs one lays its spinner over it.
#pragma once

#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/components/button/button_colors.h"
#include "kvl_design/src/components/button/button_style.h"
#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::design {

// What a light button draws, copied for the scene (defined with the button).
struct LightButtonFace;

class LightButton : public QQuickPaintedItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(KvlLightButton)
  Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged FINAL)
  // A glyph of the icon font drawn instead of the label (0: none), at the size's icon size.
  Q_PROPERTY(int codePoint READ codePoint WRITE setCodePoint NOTIFY labelChanged FINAL)
  // A glyph of the icon font before the label (0: none), at the size's icon size and spacing, the pair centred
  // as a KvlButton with that glyph places them.
  Q_PROPERTY(int leadingGlyph READ leadingGlyph WRITE setLeadingGlyph NOTIFY labelChanged FINAL)
  // Off: the glyph is not drawn (a spinner stands in its place); the button keeps its size.
  Q_PROPERTY(bool glyphShown READ glyphShown WRITE setGlyphShown NOTIFY labelChanged FINAL)
  // A press gives the button the keyboard focus, as it does a standard control that takes focus on clicks.
  Q_PROPERTY(bool focusOnPress READ focusOnPress WRITE setFocusOnPress NOTIFY focusOnPressChanged FINAL)
  // ButtonStyle.ButtonSize and ButtonStyle.ButtonType.
  Q_PROPERTY(int size READ buttonSize WRITE setSize NOTIFY geometryChanged FINAL)
  Q_PROPERTY(int type READ type WRITE setType NOTIFY geometryChanged FINAL)
  // Set by the view from its colour rule and the states below.
  Q_PROPERTY(korvella::design::ButtonColors colors READ colors WRITE setColors NOTIFY colorsChanged FINAL)
  Q_PROPERTY(bool hovered READ hovered NOTIFY statesChanged FINAL)
  Q_PROPERTY(bool pressed READ pressed NOTIFY statesChanged FINAL)
  // Focus taken from the keyboard; a press does not take the focus.
  Q_PROPERTY(bool visualFocus READ visualFocus NOTIFY statesChanged FINAL)

 public:
  explicit LightButton(QQuickItem* parent = nullptr);

  QString label() const { return label_; }
  void setLabel(const QString& label);
  int codePoint() const { return codePoint_; }
  void setCodePoint(int codePoint);
  int leadingGlyph() const { return leadingGlyph_; }
  void setLeadingGlyph(int codePoint);
  bool glyphShown() const { return glyphShown_; }
  void setGlyphShown(bool shown);
  bool focusOnPress() const { return focusOnPress_; }
  void setFocusOnPress(bool on);
  // Not size(): the item's own size keeps that name.
  int buttonSize() const { return size_; }
  void setSize(int size);
  int type() const { return type_; }
  void setType(int type);
  ButtonColors colors() const { return colors_; }
  void setColors(const ButtonColors& colors);
  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }
  bool visualFocus() const { return visualFocus_; }

  void paint(QPainter* painter) override;
  void componentComplete() override;

 signals:
  void clicked();
  void labelChanged();
  void geometryChanged();
  void colorsChanged();
  void statesChanged();
  void focusOnPressChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void setStates(bool hovered, bool pressed, bool visualFocus);
  // The size or the type: either gives the geometry anew.
  void setGeometryKey(int& key, int value);
  // Measures the label again and places it; the implicit size follows.
  void relayout();
  // The label's top left within the button.
  QPointF labelPosition() const;
  qreal radius() const;
  // The room a leading glyph keeps before the label: 0 without one.
  qreal leadingReserve() const;
  LightButtonFace face() const;

  QString label_;
  int codePoint_ = 0;
  int leadingGlyph_ = 0;
  bool glyphShown_ = true;
  bool focusOnPress_ = false;
  int size_ = 2;  // Medium
  int type_ = 0;  // Adaptive
  ButtonGeometry geometry_;
  ButtonColors colors_;
  ElidedLine line_;
  ElidedLine leadingLine_;
  bool hovered_ = false;
  bool pressed_ = false;
  bool visualFocus_ = false;
  bool spacePressed_ = false;
};

}  // namespace korvella::design
