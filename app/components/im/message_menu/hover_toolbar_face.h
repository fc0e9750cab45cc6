// The hover toolbar at rest, as one item: its box, the buttons' circles and their glyphs, drawn where the real
// buttons stand and as their items draw them. The toolbar shows this until the pointer reaches it or something
// asks for a button; a bar of three tipped, pressable buttons built for each list was a few dozen items that
// every move of the toolbar walked and every frame painted.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::im {

struct HoverToolbarScene;

class HoverToolbarFace : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // Without the reaction button the toolbar carries "Reply" and "More" only.
  Q_PROPERTY(bool reacts READ reacts WRITE setReacts NOTIFY reactsChanged FINAL)
  // The theme's colour set.
  Q_PROPERTY(QVariant colors READ colors WRITE setColors NOTIFY colorsChanged FINAL)

 public:
  static constexpr qreal kHeight = 32, kButton = 24, kSpacing = 2, kPadding = 4, kRadius = 6;
  static constexpr int kGlyphSize = 16;
  static constexpr int kEmojiGlyph = 62003, kReplyGlyph = 62139, kMoreGlyph = 0xF182;

  explicit HoverToolbarFace(QQuickItem* parent = nullptr);

  bool reacts() const { return reacts_; }
  void setReacts(bool v);
  QVariant colors() const { return colors_; }
  void setColors(const QVariant& v);
  // Where the buttons stand, left to right, for a toolbar with or without the reaction button.
  static qreal buttonX(int index) { return kPadding + index * (kButton + kSpacing); }
  static qreal widthFor(bool reacts) { return buttonX(reacts ? 3 : 2) - kSpacing + kPadding; }

  void paint(QPainter* painter) override;

 signals:
  void reactsChanged();
  void colorsChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  HoverToolbarScene scene() const;

  bool reacts_ = true;
  QVariant colors_;
  QColor background_, border_, circle_, glyphColor_;
  // The box's corner, made again for new colours or another pixel ratio.
  mutable QImage corner_;
  design::ElidedLine glyphs_[3];
};

}  // namespace korvella::im
