// The face of the call controls' square icon buttons as one painted item: the rounded square (a side may be asked
// square, for a button with its menu arrow beside it), tinted while hovered and easing between colours, and the
// glyph. The button's hover and tap stay its handlers'; six buttons of the call's first frame each made a face, a
// half cover, a glyph, a colour animation and their bindings before. Its colours are theme tones read from the
// nearest theme already made above it (as the kvl buttons do) unless set outright: three theme bindings on each
// button made an attached theme for every one of them and took a third of its first frame.
#pragma once

#include <optional>

#include <QtCore/QVariantAnimation>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/theme/theme_follow.h"
#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::call {

struct ControlIconScene;

class ControlIconFace : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // The glyph's colour: `iconTone` of the theme unless `iconColor` is set.
  Q_PROPERTY(Tone iconTone READ iconTone WRITE setIconTone NOTIFY iconColorChanged FINAL)
  // The face's colour: `buttonTone` of the theme unless `buttonColor` is set.
  Q_PROPERTY(Tone buttonTone READ buttonTone WRITE setButtonTone NOTIFY buttonColorChanged FINAL)
  Q_PROPERTY(int icon READ icon WRITE setIcon NOTIFY iconChanged FINAL)
  Q_PROPERTY(qreal iconSize READ iconSize WRITE setIconSize NOTIFY iconSizeChanged FINAL)
  // The implicit width and height.
  Q_PROPERTY(qreal buttonSize READ buttonSize WRITE setButtonSize NOTIFY buttonSizeChanged FINAL)
  Q_PROPERTY(QColor iconColor READ iconColor WRITE setIconColor NOTIFY iconColorChanged FINAL)
  // The glyph's colour while the button is disabled: the theme's icon04 unless set.
  Q_PROPERTY(QColor disabledIconColor READ disabledIconColor WRITE setDisabledIconColor NOTIFY disabledIconColorChanged FINAL)
  Q_PROPERTY(QColor buttonColor READ buttonColor WRITE setButtonColor NOTIFY buttonColorChanged FINAL)
  Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged FINAL)
  Q_PROPERTY(bool squareLeft READ squareLeft WRITE setSquareLeft NOTIFY squareLeftChanged FINAL)
  Q_PROPERTY(bool squareRight READ squareRight WRITE setSquareRight NOTIFY squareRightChanged FINAL)
  // False: the face draws no glyph (a control made over it draws its own).
  Q_PROPERTY(bool glyphShown READ glyphShown WRITE setGlyphShown NOTIFY glyphShownChanged FINAL)
  // The pointer is over the button: an enabled button's face takes the hover tint.
  Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY hoveredChanged FINAL)
  // The face's colour as drawn now (between two colours while it eases).
  Q_PROPERTY(QColor faceColor READ faceColor NOTIFY faceColorChanged FINAL)

 public:
  static constexpr int kColorDuration = 200;
  // SchemesOnSurfaceVariant: a standard icon button's glyph at rest.
  enum Tone { Icon01, Icon02, Icon04, Fill04, Primary02, SchemesError, SchemesOnSurfaceVariant };
  Q_ENUM(Tone)

  explicit ControlIconFace(QQuickItem* parent = nullptr);

  int icon() const { return icon_; }
  void setIcon(int icon);
  qreal iconSize() const { return iconSize_; }
  void setIconSize(qreal size);
  qreal buttonSize() const { return buttonSize_; }
  void setButtonSize(qreal size);
  Tone iconTone() const { return iconTone_; }
  void setIconTone(Tone tone);
  Tone buttonTone() const { return buttonTone_; }
  void setButtonTone(Tone tone);
  QColor iconColor() const;
  void setIconColor(const QColor& color);
  QColor disabledIconColor() const;
  void setDisabledIconColor(const QColor& color);
  QColor buttonColor() const;
  void setButtonColor(const QColor& color);
  qreal radius() const { return radius_; }
  void setRadius(qreal radius);
  bool squareLeft() const { return squareLeft_; }
  void setSquareLeft(bool square);
  bool squareRight() const { return squareRight_; }
  void setSquareRight(bool square);
  bool glyphShown() const { return glyphShown_; }
  void setGlyphShown(bool shown);
  bool hovered() const { return hovered_; }
  void setHovered(bool hovered);
  QColor faceColor() const { return face_; }

  // The colour the face settles on: the hover tint over the button's colour while an enabled button is hovered.
  static QColor restingFace(const QColor& button, bool hovered, bool enabled);

  void paint(QPainter* painter) override;
  void componentComplete() override;

 signals:
  void iconChanged();
  void iconSizeChanged();
  void buttonSizeChanged();
  void iconColorChanged();
  void disabledIconColorChanged();
  void buttonColorChanged();
  void radiusChanged();
  void squareLeftChanged();
  void squareRightChanged();
  void glyphShownChanged();
  void hoveredChanged();
  void faceColorChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  void relayoutGlyph();
  void rethemed();
  void followTokens();
  QColor toneColor(Tone tone) const;
  void followFace();
  void showFace(const QColor& color);
  ControlIconScene scene() const;

  int icon_ = 0;
  qreal iconSize_ = 32;
  qreal buttonSize_ = 42;
  Tone iconTone_ = Icon02;
  Tone buttonTone_ = Fill04;
  // Set outright; unset, each follows its tone.
  std::optional<QColor> iconColor_, disabledIconColor_, buttonColor_;
  // The theme the tones are read from: the nearest attached theme above, else the switcher.
  design::ThemeSource theme_;
  // The colours last told, so that a theme change that leaves them tells nothing.
  QColor toldIcon_, toldDisabledIcon_, toldButton_;
  qreal radius_ = 12;
  bool squareLeft_ = false;
  bool squareRight_ = false;
  bool glyphShown_ = true;
  bool hovered_ = false;
  // Drawn now; eased towards the resting face after a change, as a colour behaviour would.
  QColor face_;
  QColor easeFrom_, easeTo_;
  QVariantAnimation* ease_ = nullptr;
  // The corner disc for the face's colour, radius and pixel ratio.
  mutable QImage corner_;
  mutable QColor cornerColor_;
  mutable qreal cornerRadius_ = -1;
  design::ElidedLine glyph_;
};

}  // namespace korvella::call
