// The program's main window: one top-level Qt Quick window that runs the application inside its view.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QSize>

#include <memory>

#include "engine/src/method_channel.h"
#include "engine/src/view_controller.h"
#include "host/src/mini_program/on_demand_channels.h"

#include <QtQuick/QQuickWindow>

namespace korvella::host {

// Tells when a close request went through (the application did not keep it), so the program can end.
class MainQuickWindow : public QQuickWindow {
  Q_OBJECT
 signals:
  void closeAccepted();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

class HostWindow {
 public:
  explicit HostWindow(engine::EngineProject project);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // Creates the window hidden at `origin` with `size` (logical pixels; Qt applies the screen's scale), starts the
  // engine, registers the plugins and opens the host channels. False when there is no engine or view.
  bool create(const QString& title, QPoint origin, QSize size);
  void destroy();

  MainQuickWindow* window() const { return window_.get(); }
  engine::ViewController* controller() const { return controller_.get(); }

 private:
  bool afterCreate();
  void setContent(QQuickItem* child);

  engine::EngineProject project_;
  std::unique_ptr<MainQuickWindow> window_;
  std::unique_ptr<engine::ViewController> controller_;
  std::unique_ptr<engine::MethodChannel> miniProgramWindowChannel_;
  std::unique_ptr<engine::MethodChannel> miniProgramNativeWindowChannel_;
  std::unique_ptr<mini_program::OnDemandMiniProgramChannels> miniProgramChannels_;
};

}  // namespace korvella::host
