#include "app/pages/mini_program/mini_program_webview_page.h"

#include <algorithm>

namespace korvella::mini_program {

double resolveMiniProgramInitialFrameHeight(MiniProgramDisplayMode mode, double screenHeight) {
  const double fraction =
      mode == MiniProgramDisplayMode::fullsize ? kMiniProgramFullsizeSheetFraction : kMiniProgramCompactSheetFraction;
  return std::max(kMiniProgramHeaderHeight, screenHeight * fraction);
}

std::optional<double> miniProgramVisibleSheetHeight(const std::optional<QRectF>& visibleRect) {
  if (!visibleRect) return std::nullopt;
  return std::max(kMiniProgramHeaderHeight, visibleRect->bottom() - visibleRect->top());
}

MiniProgramInset buildMiniProgramCompactViewportPadding(double top) { return MiniProgramInset{top, 0, 0, 0}; }

QString resolveMiniProgramPageTitle(const QString& title, const QString& botId, const MiniProgramUserLookup& lookup) {
  const QString trimmed = title.trimmed();
  if (!trimmed.isEmpty() || botId.isEmpty() || !lookup) return trimmed;
  const auto bot = lookup(botId);
  if (!bot) return trimmed;
  return QString::fromStdString(bot->nickname.empty() ? bot->username : bot->nickname);
}

MiniProgramWebviewPageState::MiniProgramWebviewPageState(const QString& url, MiniProgramEmit emitter)
    : mode_(resolveMiniProgramDisplayMode(url)), emitter_(std::move(emitter)) {}

double MiniProgramWebviewPageState::frameHeight(double screenHeight) const {
  return frameHeight_.value_or(resolveMiniProgramInitialFrameHeight(mode_, screenHeight));
}

MiniProgramRuntimeEnvironment MiniProgramWebviewPageState::environment(const MiniProgramScreenMetrics& m) const {
  const bool fullscreen = mode_ == MiniProgramDisplayMode::fullscreen;
  const double height = m.laidOutHeight.value_or(m.screenHeight);
  MiniProgramRuntimeEnvironment env;
  env.colorScheme = m.dark ? QStringLiteral("dark") : QStringLiteral("light");
  env.safeAreaInset = m.viewInsets;
  env.contentSafeAreaInset = m.paddingInsets;
  env.contentSafeAreaInset.top = fullscreen ? m.viewInsets.top : 0;
  env.viewportHeight = viewportHeight_.value_or(fullscreen ? height : height - kMiniProgramHeaderHeight);
  env.viewportStableHeight = stableHeight_.value_or(env.viewportHeight);
  env.isFullscreen = fullscreen;
  return env;
}

QCoro::Task<bool> MiniProgramWebviewPageState::visibleHeightChanged(std::optional<double> visibleHeight,
                                                                    MiniProgramScreenMetrics metrics) {
  if (!followsSheet() || !visibleHeight) co_return false;
  const double h = std::max(kMiniProgramHeaderHeight, *visibleHeight);
  const double viewport = std::max(0.0, h - kMiniProgramHeaderHeight);
  if (frameHeight_ == h && viewportHeight_ == viewport) co_return false;
  frameHeight_ = h;
  viewportHeight_ = stableHeight_ = viewport;
  if (canEmit()) co_await emitMiniProgramViewportChanged(emitter_, environment(metrics));
  co_return true;
}

QCoro::Task<> MiniProgramWebviewPageState::brightnessChanged(MiniProgramScreenMetrics metrics) {
  if (canEmit()) co_await emitMiniProgramThemeChanged(emitter_, environment(metrics));
}

QCoro::Task<> MiniProgramWebviewPageState::screenMetricsChanged(MiniProgramScreenMetrics metrics) {
  if (!canEmit()) co_return;
  const auto env = environment(metrics);
  co_await emitMiniProgramViewportChanged(emitter_, env);
  co_await emitMiniProgramSafeAreaChanged(emitter_, env);
  co_await emitMiniProgramContentSafeAreaChanged(emitter_, env);
}

}  // namespace korvella::mini_program
