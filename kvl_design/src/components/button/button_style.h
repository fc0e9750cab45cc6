// The buttons' size vocabulary and colour rules: every state of a button turns into a token and an opacity
// here, so the QML only draws.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQuick/QQuickItem>

#include "kvl_design/src/components/button/button_colors.h"
#include "kvl_design/src/design_token/tokens_bundle.h"

namespace korvella::design {

class ButtonEnums {
  Q_GADGET
 public:
  enum class ButtonSize { Mini, Small, Medium, Large, ExtraLarge };
  Q_ENUM(ButtonSize)
  // `standard` is always the desktop geometry, `touch` always the touch geometry.
  enum class ButtonType { Adaptive, Standard, Touch };
  Q_ENUM(ButtonType)
  enum class FilledVariant { Primary, Tonal, Dangerous };
  Q_ENUM(FilledVariant)
  enum class TextVariant { Primary, Dangerous };
  Q_ENUM(TextVariant)
  enum class IconButtonVariant { Primary, Tonal, Dangerous, Standard, Secondary, Tertiary, Outlined };
  Q_ENUM(IconButtonVariant)
  enum class AppIconVariant { Primary, Secondary, Tertiary, Quaternary, Inverse, Muted, Dangerous };
  Q_ENUM(AppIconVariant)
};

using ButtonSize = ButtonEnums::ButtonSize;
using ButtonType = ButtonEnums::ButtonType;
using FilledVariant = ButtonEnums::FilledVariant;
using TextVariant = ButtonEnums::TextVariant;
using IconButtonVariant = ButtonEnums::IconButtonVariant;
using AppIconVariant = ButtonEnums::AppIconVariant;

// The states a colour rule looks at.
struct ButtonStates {
  bool disabled = false;
  bool hovered = false;
  bool focused = false;
  bool pressed = false;
  bool selected = false;
  bool loading = false;
};

// A token at an opacity; an empty token is transparent.
struct TokenPaint {
  std::string token;
  double opacity = 1.0;
  bool operator==(const TokenPaint&) const = default;
};

struct ButtonLook {
  TokenPaint foreground;
  TokenPaint background;
  TokenPaint overlay;
  TokenPaint spinner;
  TokenPaint border;
  double borderWidth = 0;
};

// Padding and corner of a size under a type; radius < 0 means the theme's default shape (a stadium).
class ButtonGeometry {
  Q_GADGET
  QML_VALUE_TYPE(buttonGeometry)
  Q_PROPERTY(qreal padding MEMBER padding CONSTANT FINAL)
  Q_PROPERTY(qreal radius MEMBER radius CONSTANT FINAL)
  Q_PROPERTY(bool hasShape READ hasShape CONSTANT FINAL)
  Q_PROPERTY(qreal minWidth MEMBER minWidth CONSTANT FINAL)
  Q_PROPERTY(qreal minHeight MEMBER minHeight CONSTANT FINAL)
  Q_PROPERTY(qreal iconSize MEMBER iconSize CONSTANT FINAL)
  Q_PROPERTY(qreal iconSpacing MEMBER iconSpacing CONSTANT FINAL)
  Q_PROPERTY(int labelSize MEMBER labelSize CONSTANT FINAL)
  Q_PROPERTY(int labelWeight MEMBER labelWeight CONSTANT FINAL)
  Q_PROPERTY(qreal labelLineHeight MEMBER labelLineHeight CONSTANT FINAL)
  // The label's font of the size: read with the geometry, no call of its own on every button.
  Q_PROPERTY(QFont font MEMBER font CONSTANT FINAL)
 public:
  qreal padding = 0;
  qreal radius = -1;
  qreal minWidth = 0;
  qreal minHeight = 0;
  qreal iconSize = 0;
  qreal iconSpacing = 0;
  int labelSize = 14;
  int labelWeight = 500;
  qreal labelLineHeight = 1.43;
  QFont font;
  bool hasShape() const { return radius >= 0; }
};

ButtonGeometry resolveGeometry(ButtonSize size, ButtonType type, bool desktop);
// The geometry of a size and type on this platform with its label font, built once per pair.
ButtonGeometry buttonGeometry(int size, int type);
// The side padding of a size under `adaptive`.
qreal sizePadding(ButtonSize size, bool desktop);
TokenPaint appOverlay(const ButtonStates& s);
ButtonLook filledLook(FilledVariant variant, const ButtonStates& s);
ButtonLook outlinedLook(const ButtonStates& s, bool desktop);
ButtonLook textLook(TextVariant variant, const ButtonStates& s);
ButtonLook linkLook(bool dangerous, const ButtonStates& s);
ButtonLook iconButtonLook(IconButtonVariant variant, const ButtonStates& s, bool desktop);
const char* appIconVariantToken(AppIconVariant variant);
qreal iconButtonEdge(ButtonSize size);      // the square of the standard icon button
qreal iconButtonIconSize(ButtonSize size);  // its glyph, also the translucent button's edge
qreal appIconButton2Edge(ButtonSize size);
// Width a `small` text button needs for a text.
qreal calculateWidth(const QString& text, const QString& family, bool desktop);
qreal widthForText(qreal textWidth, bool desktop);
QString max99(int count);
// The halo behind a badge: 0 when none.
qreal badgeHalo(bool show, int count, bool hasColor);

QColor paintColor(const AppColors& colors, const TokenPaint& paint);
// The translucent button's disc: the base colour, faded when disabled, with the state layer blended over it.
QColor translucentBackground(const AppColors& colors, const ButtonStates& s);
// Source-over of one colour on another.
QColor blendOver(const QColor& top, const QColor& base);

// The filled button's colours in these states: the theme's ready resting set when nothing happens to it.
ButtonColors filledColors(const KvlDesignTokensBundle& tokens, int variant, bool disabled, bool hovered, bool focused,
                          bool pressed);
// Once the event loop next runs, hands `button` the nearest enclosing OnEnterKey: a button over a KvlLoadingCore
// makes the scope's Enter action its tap, any other is called as `hookEnterKey(target)`. One queued pass serves
// every button queued meanwhile, in that order.
void queueEnterKey(QObject* button);
// A tap handler's failure: the application's uncaught-error log.
void reportUncaught(const QString& where, const QVariant& error);

// QML face of the rules above: `ButtonStyle.geometry(size, type)`, `ButtonStyle.filled(tokens, variant, ...)`.
class ButtonStyle : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  QML_EXTENDED_NAMESPACE(korvella::design::ButtonEnums)
 public:
  explicit ButtonStyle(QObject* parent = nullptr) : QObject(parent) {}

  Q_INVOKABLE korvella::design::ButtonGeometry geometry(int size, int type) const;
  Q_INVOKABLE qreal padding(int size) const;
  Q_INVOKABLE QColor appOverlayColor(const korvella::design::KvlDesignTokensBundle& tokens, bool disabled, bool hovered,
                                     bool focused, bool pressed) const;
  Q_INVOKABLE korvella::design::ButtonColors filled(const korvella::design::KvlDesignTokensBundle& tokens, int variant,
                                                    bool disabled, bool hovered, bool focused, bool pressed) const;
  Q_INVOKABLE korvella::design::ButtonColors outlined(const korvella::design::KvlDesignTokensBundle& tokens,
                                                      bool disabled, bool hovered, bool focused, bool pressed,
                                                      bool selected, bool loading, const QVariant& borderColor) const;
  Q_INVOKABLE korvella::design::ButtonColors text(const korvella::design::KvlDesignTokensBundle& tokens, int variant,
                                                  bool disabled, bool hovered, bool focused, bool pressed) const;
  Q_INVOKABLE korvella::design::ButtonColors link(const korvella::design::KvlDesignTokensBundle& tokens, bool dangerous,
                                                  bool disabled, bool hovered, bool focused, bool pressed) const;
  Q_INVOKABLE korvella::design::ButtonColors icon(const korvella::design::KvlDesignTokensBundle& tokens, int variant,
                                                  bool disabled, bool hovered, bool focused, bool pressed,
                                                  bool selected, bool loading) const;
  Q_INVOKABLE QColor translucent(const korvella::design::KvlDesignTokensBundle& tokens, bool disabled, bool hovered,
                                 bool focused, bool pressed) const;
  Q_INVOKABLE QColor appIconColor(const korvella::design::KvlDesignTokensBundle& tokens, int variant) const;
  Q_INVOKABLE qreal iconButtonEdge(int size) const;
  Q_INVOKABLE qreal iconButtonIconSize(int size) const;
  Q_INVOKABLE qreal appIconButton2Edge(int size) const;
  Q_INVOKABLE qreal calculateWidth(const QString& text) const;
  Q_INVOKABLE QString max99(int count) const { return design::max99(count); }
  Q_INVOKABLE qreal badgeHalo(bool show, int count, bool hasColor) const {
    return design::badgeHalo(show, count, hasColor);
  }
  // The pointer's shape over `item`; a negative shape clears it.
  Q_INVOKABLE void setCursor(QQuickItem* item, int shape) const;
  // A tap handler's failure: the application's uncaught-error log.
  Q_INVOKABLE void reportUncaught(const QString& where, const QVariant& error) const;
  // Once the event loop next runs, hands `button` the nearest enclosing OnEnterKey (see queueEnterKey). One queued
  // pass serves every button created meanwhile, in creation order.
  Q_INVOKABLE void registerEnterKey(QObject* button) { queueEnterKey(button); }
};

}  // namespace korvella::design
