#include "app/utils/src/window_resize_hook.h"

#include <QtGui/QScreen>

namespace korvella::app::utils {

OnWindowsResize::OnWindowsResize(QObject* parent, std::chrono::milliseconds quiet) : QObject(parent) {
  quiet_.setSingleShot(true);
  quiet_.setInterval(quiet);
  connect(&quiet_, &QTimer::timeout, this, &OnWindowsResize::resized);
}

void OnWindowsResize::setWindow(QWindow* window) {
  if (window == window_) return;
  for (auto& c : connections_) disconnect(c);
  quiet_.stop();
  window_ = window;
  if (!window) return;
  connections_[0] = connect(window, &QWindow::widthChanged, this, &OnWindowsResize::onMetricsChanged);
  connections_[1] = connect(window, &QWindow::heightChanged, this, &OnWindowsResize::onMetricsChanged);
  connections_[2] = connect(window, &QWindow::screenChanged, this, &OnWindowsResize::onMetricsChanged);
}

void OnWindowsResize::onMetricsChanged() { quiet_.start(); }

}  // namespace korvella::app::utils
