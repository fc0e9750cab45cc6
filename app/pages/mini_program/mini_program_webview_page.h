// A mini program opened as a page of the navigation outside the desktop layout: full screen, or in a sheet that
// shows 90 % or 60 % of the screen. The page works out the runtime's environment from the screen and the sheet's
// visible height, and keeps the page informed once it has loaded.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pages/mini_program/mini_program_runtime.h"

namespace korvella::mini_program {

inline constexpr double kMiniProgramFullsizeSheetFraction = 0.9;
inline constexpr double kMiniProgramCompactSheetFraction = 0.6;

// What the page reads from the screen.
struct MiniProgramScreenMetrics {
  double screenHeight = 0;
  std::optional<double> laidOutHeight;  // none before the first layout
  MiniProgramInset viewInsets;
  MiniProgramInset paddingInsets;  // the system insets less any keyboard or overlay
  bool dark = false;
};

// The frame height used until the sheet's visible height is measured.
double resolveMiniProgramInitialFrameHeight(MiniProgramDisplayMode mode, double screenHeight);
// A sheet position notification's visible height, at least the header's; none when nothing is visible.
std::optional<double> miniProgramVisibleSheetHeight(const std::optional<QRectF>& visibleRect);
// The sheet area's margin: only the top one.
MiniProgramInset buildMiniProgramCompactViewportPadding(double top);
// The page's title, trimmed; a blank one falls back to the named bot's nickname, else its user name.
using MiniProgramUserLookup = std::function<std::optional<models::UserStruct>(const QString& userId)>;
QString resolveMiniProgramPageTitle(const QString& title, const QString& botId, const MiniProgramUserLookup& lookup);

class MiniProgramWebviewPageState {
 public:
  MiniProgramWebviewPageState(const QString& url, MiniProgramEmit emitter);

  MiniProgramDisplayMode mode() const { return mode_; }
  // Only the sheets follow the visible height of a surrounding sheet.
  bool followsSheet() const { return mode_ != MiniProgramDisplayMode::fullscreen; }
  bool ready() const { return !notReady_; }
  std::optional<double> measuredFrameHeight() const { return frameHeight_; }
  std::optional<double> measuredViewportHeight() const { return viewportHeight_; }
  double frameHeight(double screenHeight) const;
  MiniProgramRuntimeEnvironment environment(const MiniProgramScreenMetrics& metrics) const;

  void pageLoaded() { notReady_ = false; }
  void unmount() { mounted_ = false; }
  // The sheet's visible height changed (or was just subscribed to); true when the page must be laid out again.
  QCoro::Task<bool> visibleHeightChanged(std::optional<double> visibleHeight, MiniProgramScreenMetrics metrics);
  QCoro::Task<> brightnessChanged(MiniProgramScreenMetrics metrics);
  QCoro::Task<> screenMetricsChanged(MiniProgramScreenMetrics metrics);

 private:
  bool canEmit() const { return mounted_ && !notReady_; }

  MiniProgramDisplayMode mode_;
  MiniProgramEmit emitter_;
  bool notReady_ = true;
  bool mounted_ = true;
  std::optional<double> frameHeight_, viewportHeight_, stableHeight_;
};

}  // namespace korvella::mini_program
