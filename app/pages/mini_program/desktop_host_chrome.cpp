/*
 * Builds the JavaScript and JSON that give a mini-program page its header, from the design tokens,
 * the page's host state and the desktop's brightness. One script installs the header with its
 * defaults; later, small update scripts carry the title, back button and colours. Both are plain
 * text built here and run elsewhere. PlatformBrightness is the one piece of shared state: it
 * watches the application palette, or holds a fixed answer, and signals when the effective
 * brightness flips.
 */
#include "app/pages/mini_program/desktop_host_chrome.h"

#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

#include <charconv>

#include "kvl_design/src/design_token/tokens_bundle.h"

namespace korvella::mini_program {

// Created on the first call, which must come after the QGuiApplication exists: the constructor
// installs its event filter just once, and without an application it would never see a palette
// change.
PlatformBrightness& PlatformBrightness::instance() {
  static PlatformBrightness brightness;
  return brightness;
}

PlatformBrightness::PlatformBrightness() {
  lastPaletteDark_ = paletteDark();
  // The desktop's theme reaches the application as a new palette.
  if (qGuiApp) qGuiApp->installEventFilter(this);
}

// Judges by the window background's lightness on a 0 to 255 scale: a grey of 32 is dark, one of
// 240 is light. Without an application the answer is light.
bool PlatformBrightness::paletteDark() const {
  return qGuiApp && QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

bool PlatformBrightness::eventFilter(QObject* watched, QEvent* event) {
  // A fixed answer in dark_ outranks the palette, so palette changes are then ignored.
  if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange && !dark_) {
    const bool now = paletteDark();
    // A new palette that stays on the same side of the threshold sends no signal.
    if (now != lastPaletteDark_) {
      lastPaletteDark_ = now;
      emit changed();
    }
  }
  return QObject::eventFilter(watched, event);
}

bool PlatformBrightness::dark() const { return dark_ ? *dark_ : paletteDark(); }

// Compares the effective answers, so fixing dark on a desktop that is already dark pins the value
// without a signal.
void PlatformBrightness::setDark(bool dark) {
  const bool before = this->dark();
  dark_ = dark;
  if (before != dark) emit changed();
}

QString toDesktopMiniProgramHexColor(const QColor& colour) {
  // The mask drops the alpha byte and the padding keeps six digits: red 0, green 128, blue 10
  // gives #00800A.
  return QStringLiteral("#%1").arg(colour.rgba() & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

QString toDesktopMiniProgramCssColor(const QColor& colour) {
  if (colour.alpha() == 255) return toDesktopMiniProgramHexColor(colour);
  // Three decimals, then trailing zeros and a bare point are cut: alpha 128 gives 0.502, 51 gives
  // 0.200 and so 0.2, and 0 gives 0.000 and so 0.
  QString alpha = QString::number(colour.alpha() / 255.0, 'f', 3);
  while (alpha.endsWith(QLatin1Char('0'))) alpha.chop(1);
  if (alpha.endsWith(QLatin1Char('.'))) alpha.chop(1);
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

namespace {

// The shortest text that reads back as the same double, always with a fraction.
QString shortestDouble(double value) {
  // to_chars writes no terminator, so the length comes from the end pointer; 64 bytes are ample
  // for a shortest double.
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  QString text = QString::fromLatin1(buffer, int(end - buffer));
  // 8 becomes 8.0, while 0.5 and exponent forms stay as they are.
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
  return text;
}

const design::KvlDesignTokensBundle& tokensFor(bool dark) {
  return dark ? design::KvlDesignTokensBundle::dark() : design::KvlDesignTokensBundle::light();
}

// A resource that can't be opened gives empty text instead of an error.
QString resourceText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// CSS order is x, y, blur, spread, colour, as in "0.0px 8.0px 24.0px 0.0px #000000".
QString toDesktopMiniProgramCssBoxShadow(const design::BoxShadow& shadow) {
  return shortestDouble(shadow.offset().x()) + QStringLiteral("px ") + shortestDouble(shadow.offset().y()) +
         QStringLiteral("px ") + shortestDouble(shadow.blurRadius()) + QStringLiteral("px ") +
         shortestDouble(shadow.spreadRadius()) + QStringLiteral("px ") + toDesktopMiniProgramCssColor(shadow.color());
}

Json buildDesktopMiniProgramHostColorPayload(bool dark) {
  // The hover background goes through the CSS form because it is translucent; the hex form used
  // for the others would lose its alpha.
  const auto colours = tokensFor(dark).colors();
  return Json{{"background02", toDesktopMiniProgramHexColor(colours.background02()).toStdString()},
              {"text01", toDesktopMiniProgramHexColor(colours.text01()).toStdString()},
              {"icon02", toDesktopMiniProgramHexColor(colours.icon02()).toStdString()},
              {"fill04", toDesktopMiniProgramHexColor(colours.fill04()).toStdString()},
              {"line03", toDesktopMiniProgramHexColor(colours.line03()).toStdString()},
              {"buttonHoverBg", toDesktopMiniProgramCssColor(colours.stateLayersScrimOpacity08()).toStdString()}};
}

Json buildDesktopMiniProgramHostEffectPayload(bool dark) {
  return Json{{"menuShadow", toDesktopMiniProgramCssBoxShadow(tokensFor(dark).effects().shadowDialog()).toStdString()}};
}

// A colour set in the host state wins over the theme's default.
QColor resolveDesktopMiniProgramHeaderColor(const QColor& defaultColour, const MiniProgramHostState& state) {
  return state.headerColor().value_or(defaultColour);
}

QString desktopMiniProgramTitle(const QString& title) {
  const QString trimmed = title.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("mini app") : trimmed;
}

QString loadKvlIconsFontDataUri() {
  QFile font(QStringLiteral(":/qt-project.org/imports/Korvella/Design/assets/fonts/icons.ttf"));
  const QByteArray bytes = font.open(QIODevice::ReadOnly) ? font.readAll() : QByteArray();
  return QStringLiteral("data:font/ttf;base64,") + QString::fromLatin1(bytes.toBase64());
}

QString buildDesktopHostChromeScript(const QString& hostChromeAsset, MiniProgramDisplayMode mode,
                                     const QString& iconFontDataUri, const QString& title) {
  const bool dark = PlatformBrightness::instance().dark();
  const Json options{{"chromeHeight", 44},
                     {"defaultTitle", desktopMiniProgramTitle(title).toStdString()},
                     {"iconFontDataUri", iconFontDataUri.toStdString()},
                     // Our icon font has the back glyph at U+F132 but "more" and "close" at U+F182 and U+F1F2.
                     {"icons", Json{{"back", "F132"}, {"more", "F182"}, {"close", "F1F2"}}},
                     {"displayMode", displayModeName(mode).toStdString()},
                     {"defaultHostColors", buildDesktopMiniProgramHostColorPayload(dark)},
                     {"defaultHostEffects", buildDesktopMiniProgramHostEffectPayload(dark)}};
  // The newline and semicolon end whatever the asset finishes with, even a line comment. The &&
  // test makes the call a no-op when the asset is empty and defined no installer.
  return hostChromeAsset +
         QStringLiteral("\n;window.__kvl_install_desktop_host_chrome &&\n  window.__kvl_install_desktop_host_chrome(") +
         QString::fromStdString(jsonText(options)) + QStringLiteral(");\n");
}

Json buildDesktopHostChromeUpdate(const QString& title, const MiniProgramHostState& state, bool dark) {
  // The header colour is resolved on each update, so a page that set none follows the theme's
  // fill04 when the brightness changes.
  const QColor header = resolveDesktopMiniProgramHeaderColor(tokensFor(dark).colors().fill04(), state);
  return Json{{"title", desktopMiniProgramTitle(title).toStdString()},
              {"backButtonVisible", state.backButtonVisible()},
              {"headerColor", toDesktopMiniProgramHexColor(header).toStdString()},
              {"colorScheme", dark ? "dark" : "light"},
              {"hostColors", buildDesktopMiniProgramHostColorPayload(dark)},
              {"hostEffects", buildDesktopMiniProgramHostEffectPayload(dark)}};
}

QString buildDesktopHostChromeUpdateScript(const Json& update) {
  // A page without the header's update function skips the call instead of raising a script error.
  return QStringLiteral("window.__kvl_desktop_host_chrome_update && window.__kvl_desktop_host_chrome_update(") +
         QString::fromStdString(jsonText(update)) + QStringLiteral(");");
}

QString miniProgramCoreAsset() { return resourceText(QStringLiteral(":/mini_program/assets/js/core.min.js")); }
QString desktopHostChromeAsset() {
  return resourceText(QStringLiteral(":/mini_program/assets/js/desktop_host_chrome.js"));
}

}  // namespace korvella::mini_program
