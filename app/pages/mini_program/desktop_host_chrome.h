// The header that a desktop mini-program window draws inside its page: the script installed with the window, the
// state pushed to it on every change, and the colours and shadow it is drawn with.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>

#include "app/pages/mini_program/mini_program_bridge.h"
#include "app/pages/mini_program/mini_program_runtime.h"
#include "kvl_design/src/design_token/token_base.h"

namespace korvella::mini_program {

// Whether the desktop is in dark mode, as mini programs are told; not the application's own theme choice.
class PlatformBrightness : public QObject {
  Q_OBJECT
 public:
  static PlatformBrightness& instance();
  bool dark() const;
  // Fixes the answer (tests, or a platform service that knows better than the palette).
  void setDark(bool dark);
  // Back to the desktop's palette.
  void followDesktop() { dark_.reset(); }
  QString colorScheme() const { return dark() ? QStringLiteral("dark") : QStringLiteral("light"); }

 signals:
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PlatformBrightness();
  bool paletteDark() const;
  std::optional<bool> dark_;
  bool lastPaletteDark_ = false;
};

QString toDesktopMiniProgramHexColor(const QColor& colour);
QString toDesktopMiniProgramCssColor(const QColor& colour);
QString toDesktopMiniProgramCssBoxShadow(const design::BoxShadow& shadow);
Json buildDesktopMiniProgramHostColorPayload(bool dark);
Json buildDesktopMiniProgramHostEffectPayload(bool dark);
QColor resolveDesktopMiniProgramHeaderColor(const QColor& defaultColour, const MiniProgramHostState& state);
// The title trimmed, "mini app" when blank.
QString desktopMiniProgramTitle(const QString& title);

// "data:font/ttf;base64," and the design package's icon font.
QString loadKvlIconsFontDataUri();
QString buildDesktopHostChromeScript(const QString& hostChromeAsset, MiniProgramDisplayMode mode,
                                     const QString& iconFontDataUri, const QString& title);
Json buildDesktopHostChromeUpdate(const QString& title, const MiniProgramHostState& state, bool dark);
QString buildDesktopHostChromeUpdateScript(const Json& update);

// The two page assets, from the application's resources.
QString miniProgramCoreAsset();
QString desktopHostChromeAsset();

}  // namespace korvella::mini_program
