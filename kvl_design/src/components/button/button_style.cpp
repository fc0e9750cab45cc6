/*
 * Resolves a button's size, type, variant and interaction flags into geometry and colours. Colours
 * take two steps: a look function picks theme token names and opacities from the states, then
 * toColors looks those tokens up in the current theme's colours. Geometry comes from one table of
 * sizes, and buttonGeometry keeps the results with their fonts for the life of the process. The
 * ButtonStyle methods are thin wrappers that turn plain ints and bools into the enums and states
 * used here. The last part is separate: it collects buttons in a shared pending list and connects
 * them to their nearest Enter key ancestor in one deferred pass.
 */
#include "kvl_design/src/components/button/button_style.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <array>
#include <utility>

#include "extensions/src/logger.h"
#include "kvl_design/src/components/button/loading_core.h"
#include "kvl_design/src/theme/theme.h"

namespace korvella::design {
namespace {

// One row per button size. The radius is used for desktop geometry alone; resolveGeometry replaces
// it for touch.
struct SizeRow {
  qreal desktopPadding, touchPadding, radius, minWidth, minHeight, iconSize, iconSpacing;
  int labelSize, labelWeight;
  qreal lineHeight;
};

// Indexed by the numeric value of ButtonSize, so the rows must stay in the enum's order. Size 2,
// for example, has padding 16 on desktop and 24 on touch, a corner of 8 and a minimum of 84 by 40.
constexpr std::array<SizeRow, 5> kSizes{{
    {8, 12, 4, 32, 28, 16, 2, 12, 400, 1.33},
    {12, 16, 6, 74, 32, 16, 2, 12, 500, 1.33},
    {16, 24, 8, 84, 40, 20, 4, 14, 500, 1.43},
    {24, 32, 8, 92, 48, 20, 4, 14, 500, 1.43},
    {32, 40, 12, 92, 56, 24, 4, 16, 600, 1.5},
}};

// Sizes arrive as unchecked ints from QML, so the index is clamped: -1 gives the first row and 9
// the last, never a read outside the table.
const SizeRow& row(ButtonSize size) {
  return kSizes[std::clamp(static_cast<int>(size), 0, static_cast<int>(kSizes.size()) - 1)];
}

// The opacity multiplies the token's own alpha in paintColor; it does not replace it.
TokenPaint t(const char* token, double opacity = 1.0) { return {token, opacity}; }
// An empty token, which paintColor turns into a transparent colour.
const TokenPaint kTransparent{};

bool interacting(const ButtonStates& s) { return s.hovered || s.focused || s.pressed; }

// The order of the tests is the priority: focus wins over press, and press over hover. The layers
// do not add up.
TokenPaint filledOverlay(const ButtonStates& s) {
  if (s.focused) return t("stateLayersOnPrimaryOpacity10");
  if (s.pressed) return t("stateLayersOnPrimaryOpacity16");
  if (s.hovered) return t("stateLayersOnPrimaryOpacity08");
  return kTransparent;
}

// The layer is only drawn while something happens to the control; at rest it is transparent.
TokenPaint outlinedOverlay(const ButtonStates& s) {
  // A loading control gets no layer even while the pointer is over it.
  if (s.loading || !interacting(s)) return kTransparent;
  // Hover is tested first here, unlike in filledOverlay, so a hovered and pressed control shows
  // the 08 layer.
  if (s.hovered) return t("stateLayersOnSurfaceVariantOpacity08");
  if (s.focused) return t("stateLayersOnSurfaceVariantOpacity10");
  if (s.pressed) return t("stateLayersOnSurfaceVariantOpacity16");
  if (s.disabled) return t("stateLayersOnSurfaceOpacity10");
  return kTransparent;
}

// Works on a copy and leaves disabled, selected and loading as they were, since those are not
// passing interactions.
ButtonStates resting(ButtonStates s) {
  s.hovered = s.focused = s.pressed = false;
  return s;
}

}  // namespace

// Standard takes the desktop values on every platform, and Adaptive follows the `desktop` flag.
// Adaptive at size 2 gives padding 16 and radius 8 on desktop, but padding 24 and radius -1 on
// touch. The font is left unset; geometryWithFont adds it.
ButtonGeometry resolveGeometry(ButtonSize size, ButtonType type, bool desktop) {
  const SizeRow& r = row(size);
  const bool desktopGeometry = type == ButtonType::Standard || (type == ButtonType::Adaptive && desktop);
  ButtonGeometry g;
  g.padding = desktopGeometry ? r.desktopPadding : r.touchPadding;
  // A negative radius means the size has no fixed corner, so whoever draws with it must check the
  // sign first.
  g.radius = desktopGeometry ? r.radius : -1;
  g.minWidth = r.minWidth;
  g.minHeight = r.minHeight;
  g.iconSize = r.iconSize;
  g.iconSpacing = r.iconSpacing;
  g.labelSize = r.labelSize;
  g.labelWeight = r.labelWeight;
  g.labelLineHeight = r.lineHeight;
  return g;
}

qreal sizePadding(ButtonSize size, bool desktop) {
  return resolveGeometry(size, ButtonType::Adaptive, desktop).padding;
}

TokenPaint appOverlay(const ButtonStates& s) {
  if (s.focused || s.pressed) return t("stateLayersOnSurfaceOpacity10");
  if (s.hovered) return t("stateLayersOnSurfaceOpacity08");
  return kTransparent;
}

// The spinner is chosen before the disabled branch, so it keeps the variant's own foreground token
// when the button is disabled.
ButtonLook filledLook(FilledVariant variant, const ButtonStates& s) {
  static const char* const kBackground[] = {"schemesPrimary", "schemesSecondaryContainer", "schemesError"};
  static const char* const kForeground[] = {"schemesOnPrimary", "schemesOnSecondaryContainer", "schemesOnError"};
  const int v = std::clamp(static_cast<int>(variant), 0, 2);
  ButtonLook look;
  look.spinner = t(kForeground[v]);
  if (s.disabled) {
    look.background = t("stateLayersOnSurfaceOpacity10");
    // Only the primary variant fades its disabled label to 0.38; the others keep full opacity.
    look.foreground = t("schemesOnSurface", variant == FilledVariant::Primary ? 0.38 : 1.0);
  } else {
    look.background = t(kBackground[v]);
    look.foreground = t(kForeground[v]);
  }
  look.overlay = s.disabled ? kTransparent : filledOverlay(s);
  return look;
}

ButtonLook outlinedLook(const ButtonStates& s, bool desktop) {
  ButtonLook look;
  // A selected button loses its outline through a zero width, while the border colour is still
  // filled in. Otherwise the line is 1 on desktop and 0.5 on touch.
  look.borderWidth = s.selected ? 0 : (desktop ? 1.0 : 0.5);
  look.border = t("schemesOutlineVariantSubtle");
  if (s.disabled)
    look.foreground = t("schemesOnSurface", 0.38);
  else if (s.selected)
    look.foreground = t("schemesInverseOnSurface");
  else
    look.foreground = t("schemesOnSurfaceVariant");
  // Disabled is tested before selected, as for the foreground above, so the two colours stay a
  // matching pair. With neither set, the background keeps its empty token and is transparent.
  if (s.disabled)
    look.background = t("stateLayersOnSurfaceOpacity10");
  else if (s.selected)
    look.background = t("schemesInverseSurface");
  look.overlay = outlinedOverlay(s);
  look.spinner = t("icon01");
  return look;
}

// There is no background, so feedback comes from the overlay alone. The label shares the spinner's
// token unless the button is disabled.
ButtonLook textLook(TextVariant variant, const ButtonStates& s) {
  const bool danger = variant == TextVariant::Dangerous;
  ButtonLook look;
  look.spinner = t(danger ? "schemesError" : "schemesPrimary");
  look.foreground = s.disabled ? t("schemesOnSurface", 0.38) : look.spinner;
  if (!interacting(s))
    look.overlay = kTransparent;
  else if (s.disabled)
    look.overlay = t("stateLayersOnSurfaceOpacity10");
  else if (s.pressed)
    look.overlay = t(danger ? "stateLayersErrorOpacity16" : "stateLayersPrimaryOpacity16");
  else if (s.focused)
    look.overlay = t(danger ? "stateLayersErrorOpacity10" : "stateLayersPrimaryOpacity10");
  else
    look.overlay = t(danger ? "stateLayersErrorOpacity08" : "stateLayersPrimaryOpacity08");
  return look;
}

// A link has neither background nor overlay; it reacts by fading its label. Hover is tested first,
// so a link pressed under the pointer stays at 0.4 and does not move to 0.6.
ButtonLook linkLook(bool dangerous, const ButtonStates& s) {
  const char* base = dangerous ? "schemesError" : "schemesPrimary";
  ButtonLook look;
  look.spinner = t(base);
  if (s.disabled)
    look.foreground = t("schemesOnSurface", 0.38);
  else if (s.hovered)
    look.foreground = t(base, 0.4);
  else if (s.focused)
    look.foreground = t(base, 0.5);
  else if (s.pressed)
    look.foreground = t(base, 0.6);
  else
    look.foreground = t(base);
  return look;
}

namespace {
// The filled variants reuse filledLook and bring its overlay with them; the others set their
// colours here and get the outlined overlay at the end.
ButtonLook iconBase(IconButtonVariant variant, const ButtonStates& s, bool desktop) {
  ButtonLook look;
  switch (variant) {
    case IconButtonVariant::Primary:
      look = filledLook(FilledVariant::Primary, s);
      break;
    case IconButtonVariant::Tonal:
      look = filledLook(FilledVariant::Tonal, s);
      break;
    case IconButtonVariant::Dangerous:
      look = filledLook(FilledVariant::Dangerous, s);
      break;
    case IconButtonVariant::Standard:
      look.foreground = s.disabled   ? t("schemesOnSurface", 0.38)
                        : s.selected ? t("schemesPrimary")
                                     : t("schemesOnSurfaceVariant");
      break;
    case IconButtonVariant::Secondary:
      look.foreground = s.disabled ? t("schemesOnSurface", 0.38) : t("schemesOnSurface");
      look.background = s.disabled ? t("stateLayersOnSurfaceOpacity10") : t("schemesSurfaceContainerLowest");
      break;
    case IconButtonVariant::Tertiary:
      look.foreground = t("extendedColorsCommonColorsCommonWhite", s.disabled ? 0.38 : 1.0);
      look.background = t("scrimScrimBlack60");
      break;
    case IconButtonVariant::Outlined:
      look.foreground = s.disabled   ? t("schemesOnSurface", 0.38)
                        : s.selected ? t("schemesInverseOnSurface")
                                     : t("schemesOnSurfaceVariant");
      // Only a selected button has a background. Unlike outlinedLook, the border width below stays
      // when selected.
      if (s.selected) look.background = s.disabled ? t("stateLayersOnSurfaceOpacity10") : t("schemesInverseSurface");
      look.border = t("schemesOutlineVariantSubtle");
      look.borderWidth = desktop ? 1.0 : 0.5;
      break;
  }
  // Depends on the enum's order: variants that already have an overlay from filledLook must be
  // declared before Standard, and the rest after it.
  if (variant >= IconButtonVariant::Standard) look.overlay = outlinedOverlay(s);
  return look;
}
}  // namespace

// Runs iconBase twice, because the spinner needs the foreground of a state other than the current
// one. Disabled and selected survive resting(), so a disabled outlined button's spinner is dimmed
// to 0.38 as well. This replaces the spinner that filledLook chose.
ButtonLook iconButtonLook(IconButtonVariant variant, const ButtonStates& s, bool desktop) {
  ButtonLook look = iconBase(variant, s, desktop);
  // The spinner keeps the icon colour of the control at rest.
  look.spinner = iconBase(variant, resting(s), desktop).foreground;
  return look;
}

// The tokens follow the numeric order of AppIconVariant; values outside 0 to 6 are clamped to the
// nearest end.
const char* appIconVariantToken(AppIconVariant variant) {
  static const char* const kTokens[] = {"primary02", "primary03", "icon01", "icon02", "icon05", "icon04", "redPrimary"};
  return kTokens[std::clamp(static_cast<int>(variant), 0, 6)];
}

// Icon buttons are as high as a labelled button of the same size: 40 for size 2.
qreal iconButtonEdge(ButtonSize size) { return row(size).minHeight; }

// Separate from the iconSize column of kSizes, which is for icons beside a label: size 2 gives 24
// here and 20 there.
qreal iconButtonIconSize(ButtonSize size) {
  static constexpr qreal kIcon[] = {16, 20, 24, 24, 28};
  return kIcon[std::clamp(static_cast<int>(size), 0, 4)];
}

qreal appIconButton2Edge(ButtonSize size) {
  static constexpr qreal kEdge[] = {24, 32, 40, 48, 48};
  return kEdge[std::clamp(static_cast<int>(size), 0, 4)];
}

// Measures with a fixed 12 pixel Medium font, whatever the size of the button, to go with the
// Small padding and minimum width that widthForText applies.
qreal calculateWidth(const QString& text, const QString& family, bool desktop) {
  QFont font(family);
  font.setPixelSize(12);
  font.setWeight(QFont::Medium);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  return widthForText(QFontMetricsF(font).horizontalAdvance(text), desktop);
}

// Padding is added on both sides before the minimum is applied, so an empty or very short text
// gives exactly the minimum width.
qreal widthForText(qreal textWidth, bool desktop) {
  return std::max(textWidth + 2 * sizePadding(ButtonSize::Small, desktop), row(ButtonSize::Small).minWidth);
}

// 99 is shown as "99", while 100 and above become "...".
QString max99(int count) { return count < 100 ? QString::number(count) : QStringLiteral("..."); }

// A count of 3 gives 22, a count of 0 with `show` set gives 12, and a count of 0 without it gives
// 0. Without a colour there is no halo at all.
qreal badgeHalo(bool show, int count, bool hasColor) {
  if (!hasColor || !(count > 0 || show)) return 0;
  return count != 0 ? 22 : 12;
}

// A token name the theme does not know gives transparent without any error, so a misspelt name
// shows up as something not being drawn.
QColor paintColor(const AppColors& colors, const TokenPaint& paint) {
  if (paint.token.empty()) return Qt::transparent;
  const int i = AppColorsBase::indexOf(paint.token.c_str());
  if (i < 0) return Qt::transparent;
  QColor c = colors.at(i);
  // A token with alpha 0.5 painted at opacity 0.38 ends at 0.19.
  c.setAlphaF(c.alphaF() * paint.opacity);
  return c;
}

QColor translucentBackground(const AppColors& colors, const ButtonStates& s) {
  QColor base = paintColor(colors, t("transparentInverseOpacityInverseOpacity30"));
  // Disabled fades the base and returns early, so no state layer is ever put on it.
  if (s.disabled) {
    base.setAlphaF(base.alphaF() * 0.38);
    return base;
  }
  const char* layer = s.pressed   ? "stateLayersScrimOpacity16"
                      : s.focused ? "stateLayersScrimOpacity10"
                      : s.hovered ? "stateLayersScrimOpacity08"
                                  : nullptr;
  if (!layer) return base;
  return blendOver(paintColor(colors, t(layer)), base);
}

// Source-over blending of colours whose channels are not premultiplied, which is why mix divides
// by the resulting alpha. White at alpha 0.5 over black at 0.5 gives alpha 0.75 and channels of
// 0.5 / 0.75, about 0.67.
QColor blendOver(const QColor& top, const QColor& base) {
  const qreal ta = top.alphaF(), ba = base.alphaF();
  if (ta <= 0) return base;
  const qreal a = ta + ba * (1 - ta);
  if (a <= 0) return Qt::transparent;
  auto mix = [&](qreal tc, qreal bc) { return (tc * ta + bc * ba * (1 - ta)) / a; };
  return QColor::fromRgbF(mix(top.redF(), base.redF()), mix(top.greenF(), base.greenF()),
                          mix(top.blueF(), base.blueF()), a);
}

namespace {
ButtonColors toColors(const AppColors& c, const ButtonLook& look) {
  ButtonColors out;
  out.foreground = paintColor(c, look.foreground);
  out.background = paintColor(c, look.background);
  out.overlay = paintColor(c, look.overlay);
  // The overlay flattened onto the background, so one rectangle can show both. It needs the two
  // colours resolved just above.
  out.fill = blendOver(out.overlay, out.background);
  out.spinner = paintColor(c, look.spinner);
  out.border = paintColor(c, look.border);
  out.borderWidth = look.borderWidth;
  return out;
}
// Clears hover, focus and press for a disabled button, so the look functions need not rule that
// mix out themselves. The values are passed by position and must match the field order of
// ButtonStates.
ButtonStates states(bool disabled, bool hovered, bool focused, bool pressed, bool selected = false,
                    bool loading = false) {
  return {disabled, hovered && !disabled, focused && !disabled, pressed && !disabled, selected, loading};
}
}  // namespace

// Resolves the looks with no state set, once for a theme's colours, so that resting buttons can
// copy the result; filledColors reads its resting colours from a palette like this.
ButtonPalette restingPalette(const AppColors& colors) {
  ButtonPalette p;
  p.filledPrimary = toColors(colors, filledLook(FilledVariant::Primary, {}));
  p.filledTonal = toColors(colors, filledLook(FilledVariant::Tonal, {}));
  p.filledDangerous = toColors(colors, filledLook(FilledVariant::Dangerous, {}));
  p.outlined = toColors(colors, outlinedLook({}, isDesktop()));
  return p;
}

namespace {
// Out-of-range input is tolerated: the size is clamped by row(), and an unknown type is neither
// Standard nor Adaptive, so it gets touch geometry.
ButtonGeometry geometryWithFont(int size, int type) {
  ButtonGeometry g = resolveGeometry(static_cast<ButtonSize>(size), static_cast<ButtonType>(type), isDesktop());
  g.font.setFamily(ThemeControls().fontFamily());
  g.font.setPixelSize(g.labelSize);
  g.font.setWeight(static_cast<QFont::Weight>(g.labelWeight));
  return g;
}
}  // namespace

ButtonGeometry ButtonStyle::geometry(int size, int type) const { return buttonGeometry(size, type); }

ButtonGeometry buttonGeometry(int size, int type) {
  // The counts rely on ExtraLarge and Touch being the last enumerators. One added after them would
  // still work, but would take the uncached path below.
  constexpr int kSizeCount = static_cast<int>(ButtonSize::ExtraLarge) + 1;
  constexpr int kTypeCount = static_cast<int>(ButtonType::Touch) + 1;
  if (size < 0 || size >= kSizeCount || type < 0 || type >= kTypeCount) return geometryWithFont(size, type);
  // Every button asks at creation and the answers never change: built once, and the labels then share one font
  // (and its resolved font engine) per size instead of each building its own.
  static const auto table = [] {
    // Filled on the first call, which fixes the platform choice and the font family for the rest
    // of the process. The theme's font must therefore be settled before the first button asks.
    std::array<ButtonGeometry, kSizeCount * kTypeCount> t;
    for (int s = 0; s < kSizeCount; ++s)
      for (int k = 0; k < kTypeCount; ++k) t[s * kTypeCount + k] = geometryWithFont(s, k);
    return t;
  }();
  return table[size * kTypeCount + type];
}
qreal ButtonStyle::padding(int size) const { return sizePadding(static_cast<ButtonSize>(size), isDesktop()); }

QColor ButtonStyle::appOverlayColor(const KvlDesignTokensBundle& tokens, bool disabled, bool hovered, bool focused,
                                    bool pressed) const {
  return paintColor(tokens.colors(), appOverlay(states(disabled, hovered, focused, pressed)));
}

ButtonColors ButtonStyle::filled(const KvlDesignTokensBundle& tokens, int variant, bool disabled, bool hovered,
                                 bool focused, bool pressed) const {
  return toColors(tokens.colors(),
                  filledLook(static_cast<FilledVariant>(variant), states(disabled, hovered, focused, pressed)));
}

ButtonColors filledColors(const KvlDesignTokensBundle& tokens, int variant, bool disabled, bool hovered, bool focused,
                          bool pressed) {
  // At rest the colours are copied from the theme's palette, which avoids looking up each token by
  // name. Any interaction or disabled state needs other tokens and takes the full path below.
  if (!disabled && !hovered && !focused && !pressed) {
    const ButtonPalette& resting = tokens.buttons();
    switch (static_cast<FilledVariant>(variant)) {
      case FilledVariant::Tonal:
        return resting.filledTonal;
      case FilledVariant::Dangerous:
        return resting.filledDangerous;
      default:
        return resting.filledPrimary;
    }
  }
  return toColors(tokens.colors(),
                  filledLook(static_cast<FilledVariant>(variant), states(disabled, hovered, focused, pressed)));
}

ButtonColors ButtonStyle::outlined(const KvlDesignTokensBundle& tokens, bool disabled, bool hovered, bool focused,
                                   bool pressed, bool selected, bool loading, const QVariant& borderColor) const {
  ButtonColors out = toColors(
      tokens.colors(), outlinedLook(states(disabled, hovered, focused, pressed, selected, loading), isDesktop()));
  // An undefined or null value from QML, or one that is not a valid colour, keeps the theme's
  // border. Only the colour is replaced, so a selected button still has a border width of 0.
  if (borderColor.isValid() && !borderColor.isNull()) {
    const QColor given = borderColor.value<QColor>();
    if (given.isValid()) out.border = given;
  }
  return out;
}

ButtonColors ButtonStyle::text(const KvlDesignTokensBundle& tokens, int variant, bool disabled, bool hovered,
                               bool focused, bool pressed) const {
  return toColors(tokens.colors(),
                  textLook(static_cast<TextVariant>(variant), states(disabled, hovered, focused, pressed)));
}

ButtonColors ButtonStyle::link(const KvlDesignTokensBundle& tokens, bool dangerous, bool disabled, bool hovered,
                               bool focused, bool pressed) const {
  return toColors(tokens.colors(), linkLook(dangerous, states(disabled, hovered, focused, pressed)));
}

ButtonColors ButtonStyle::icon(const KvlDesignTokensBundle& tokens, int variant, bool disabled, bool hovered,
                               bool focused, bool pressed, bool selected, bool loading) const {
  return toColors(tokens.colors(),
                  iconButtonLook(static_cast<IconButtonVariant>(variant),
                                 states(disabled, hovered, focused, pressed, selected, loading), isDesktop()));
}

QColor ButtonStyle::translucent(const KvlDesignTokensBundle& tokens, bool disabled, bool hovered, bool focused,
                                bool pressed) const {
  return translucentBackground(tokens.colors(), states(disabled, hovered, focused, pressed));
}

QColor ButtonStyle::appIconColor(const KvlDesignTokensBundle& tokens, int variant) const {
  return paintColor(tokens.colors(), t(appIconVariantToken(static_cast<AppIconVariant>(variant))));
}

// The namespace is needed here and in the methods below: without it, the name would find the
// member function itself.
qreal ButtonStyle::iconButtonEdge(int size) const { return design::iconButtonEdge(static_cast<ButtonSize>(size)); }
qreal ButtonStyle::iconButtonIconSize(int size) const {
  return design::iconButtonIconSize(static_cast<ButtonSize>(size));
}
qreal ButtonStyle::appIconButton2Edge(int size) const {
  return design::appIconButton2Edge(static_cast<ButtonSize>(size));
}
qreal ButtonStyle::calculateWidth(const QString& text) const {
  return design::calculateWidth(text, ThemeControls().fontFamily(), isDesktop());
}

// A negative shape removes the item's own cursor, so the one from the items around it applies
// again.
void ButtonStyle::setCursor(QQuickItem* item, int shape) const {
  if (!item) return;
  if (shape < 0)
    item->unsetCursor();
  else
    item->setCursor(QCursor(static_cast<Qt::CursorShape>(shape)));
}

void ButtonStyle::reportUncaught(const QString& where, const QVariant& error) const {
  design::reportUncaught(where, error);
}

void reportUncaught(const QString& where, const QVariant& error) {
  // Both values go into a single arg call, so a percent marker inside `where` is not replaced by
  // the error text.
  log::error(QStringLiteral("Uncaught error in %1: %2").arg(where, error.toString()).toStdString());
}

namespace {

// Holds weak pointers, because a button may be destroyed before the pass runs. Nothing locks the
// list, so it must be used from the application's thread, where the pass runs.
QVector<QPointer<QObject>>& pendingEnterKeys() {
  static QVector<QPointer<QObject>> pending;
  return pending;
}

void hookEnterKeys() {
  // The list is emptied before the walk. A button queued by one of the hooks then starts a new
  // list and a new pass, and does not change the one being walked.
  const auto pending = std::exchange(pendingEnterKeys(), {});
  for (const auto& button : pending) {
    auto* item = qobject_cast<QQuickItem*>(button.data());
    // Skips buttons destroyed since they were queued, and objects that are not items.
    if (!item) continue;
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
      const QVariant mark = p->property("kvlOnEnterKey");
      // An ancestor without the property gives an invalid variant and is passed over, as is one
      // where it is false; the climb goes on to the next parent.
      if (mark.typeId() == QMetaType::Bool && mark.toBool()) {
        // Searches direct children only, so the core of another button nested deeper in this one
        // is not taken by mistake. A button without a core must offer a QML function named
        // hookEnterKey, called by name with a variant argument.
        if (auto* core = item->findChild<LoadingCore*>(QString(), Qt::FindDirectChildrenOnly))
          core->hookEnterKey(p);
        else
          QMetaObject::invokeMethod(item, "hookEnterKey", Q_ARG(QVariant, QVariant::fromValue<QObject*>(p)));
        // The nearest marked ancestor wins; outer ones are not told.
        break;
      }
    }
  }
}

}  // namespace

// The search for an ancestor is put off until the event loop runs, since a button may be queued
// before its parent chain is complete.
void queueEnterKey(QObject* button) {
  if (!button) return;
  auto& pending = pendingEnterKeys();
  // Must come before the append: an empty list means that no pass is waiting. Fifty buttons
  // created in one go therefore post one call, not fifty.
  if (pending.isEmpty()) QMetaObject::invokeMethod(QCoreApplication::instance(), &hookEnterKeys, Qt::QueuedConnection);
  pending.append(button);
}

}  // namespace korvella::design
