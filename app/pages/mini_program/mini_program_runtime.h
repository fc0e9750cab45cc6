// The page-side runtime of a mini program: the environment it starts with, the configuration script injected
// after the core, the events pushed into the page later, and the back decision every host shares.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pages/mini_program/mini_program_bridge.h"

namespace korvella::mini_program {

enum class MiniProgramDisplayMode { fullscreen, fullsize, compact };
QString displayModeName(MiniProgramDisplayMode mode);
// The URL's "mode" query value, compared exactly: "compact", "fullsize", else fullscreen.
MiniProgramDisplayMode resolveMiniProgramDisplayMode(const QString& url);

inline constexpr double kMiniProgramHeaderHeight = 44;

struct MiniProgramInset {
  double top = 0, right = 0, bottom = 0, left = 0;
  Json toJson() const;
  bool operator==(const MiniProgramInset&) const = default;
};

struct MiniProgramRuntimeEnvironment {
  QString colorScheme = QStringLiteral("light");
  double viewportHeight = 0;
  double viewportStableHeight = 0;
  bool isFullscreen = false;
  MiniProgramInset safeAreaInset;
  MiniProgramInset contentSafeAreaInset;
  Json toJson() const;
};

// What "getSystemInfo" answers: the locale, the screen and the environment the host keeps the page in.
Json buildMiniProgramSystemInfo(const MiniProgramRuntimeEnvironment& environment, double width, double height,
                                const MiniProgramInset& viewPadding);

// The core source, then the configuration that creates the page's runtime once per document.
QString buildMiniProgramRuntimeSource(const QString& coreSource, const MiniProgramRuntimeEnvironment& environment);
// A no-op in a page without the runtime; without a payload the page's emit gets exactly one argument.
QString buildMiniProgramEmitEventScript(const QString& name, const std::optional<Json>& payload = std::nullopt);
QString buildMiniProgramHasEventHandlersScript();
QString buildMiniProgramBackButtonClickedScript();
// The probe's answer: true for the boolean true or the text "true" (script results come back as JSON text).
bool parseMiniProgramJavaScriptBooleanResult(const engine::ChannelValue& value);

// The host's emit operation: evaluates the event script in its page.
using MiniProgramEmit = std::function<QCoro::Task<>(QString name, std::optional<Json> payload)>;
QCoro::Task<> emitMiniProgramThemeChanged(MiniProgramEmit emitter, MiniProgramRuntimeEnvironment environment);
QCoro::Task<> emitMiniProgramViewportChanged(MiniProgramEmit emitter, MiniProgramRuntimeEnvironment environment);
QCoro::Task<> emitMiniProgramSafeAreaChanged(MiniProgramEmit emitter, MiniProgramRuntimeEnvironment environment);
QCoro::Task<> emitMiniProgramContentSafeAreaChanged(MiniProgramEmit emitter, MiniProgramRuntimeEnvironment environment);

enum class MiniProgramHostBackIntentResult { emittedToMiniProgram, webViewBack, pagePop, ignored };

struct MiniProgramBackIntentOperations {
  std::function<QCoro::Task<bool>()> hasBackButtonHandler;
  std::function<QCoro::Task<>()> emitBackButtonClicked;
  std::function<QCoro::Task<bool>()> webViewCanGoBack;
  std::function<QCoro::Task<>()> webViewGoBack;
  std::function<QCoro::Task<bool>()> hostCanPop;
  std::function<QCoro::Task<>()> hostPop;
};
// The page's own handler wins over the history, the history over closing.
QCoro::Task<MiniProgramHostBackIntentResult> handleMiniProgramHostBackIntent(MiniProgramBackIntentOperations ops);

}  // namespace korvella::mini_program
