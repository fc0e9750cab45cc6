// The colours a button draws with, and the resting ones of the common buttons for one theme.
#pragma once

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtQml/qqml.h>

#include "kvl_design/src/design_token/app_tokens.g.h"

namespace korvella::design {

// Colours of one button in one state, ready to draw.
class ButtonColors {
  Q_GADGET
  QML_VALUE_TYPE(buttonColors)
  Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT FINAL)
  Q_PROPERTY(QColor background MEMBER background CONSTANT FINAL)
  Q_PROPERTY(QColor overlay MEMBER overlay CONSTANT FINAL)
  // The background with the state layer over it: what one rectangle draws.
  Q_PROPERTY(QColor fill MEMBER fill CONSTANT FINAL)
  Q_PROPERTY(QColor spinner MEMBER spinner CONSTANT FINAL)
  Q_PROPERTY(QColor border MEMBER border CONSTANT FINAL)
  Q_PROPERTY(qreal borderWidth MEMBER borderWidth CONSTANT FINAL)
 public:
  QColor foreground;
  QColor background = Qt::transparent;
  QColor overlay = Qt::transparent;
  QColor fill = Qt::transparent;
  QColor spinner;
  QColor border = Qt::transparent;
  qreal borderWidth = 0;
  bool operator==(const ButtonColors&) const = default;
};

// The filled and outlined buttons at rest (enabled, not hovered, focused, pressed or selected): what nearly
// every button shows in a first frame, read as a property instead of a colour-rule call per button.
class ButtonPalette {
  Q_GADGET
  QML_VALUE_TYPE(buttonPalette)
  Q_PROPERTY(korvella::design::ButtonColors filledPrimary MEMBER filledPrimary CONSTANT FINAL)
  Q_PROPERTY(korvella::design::ButtonColors filledTonal MEMBER filledTonal CONSTANT FINAL)
  Q_PROPERTY(korvella::design::ButtonColors filledDangerous MEMBER filledDangerous CONSTANT FINAL)
  Q_PROPERTY(korvella::design::ButtonColors outlined MEMBER outlined CONSTANT FINAL)
 public:
  ButtonColors filledPrimary, filledTonal, filledDangerous, outlined;
};

// The same colours the colour rules give for the resting states.
ButtonPalette restingPalette(const AppColors& colors);

}  // namespace korvella::design
