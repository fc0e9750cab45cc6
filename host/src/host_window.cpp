#include "host/src/host_window.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include "extensions/src/logger.h"
#include "host/src/plugin_registrant.h"

namespace korvella::host {

namespace {

QIcon programIcon() {
  QIcon fallback;
  const QDir icons(QCoreApplication::applicationDirPath() + QStringLiteral("/share/icons/hicolor"));
  for (int size : {16, 32, 48, 64, 96, 128, 256})
    fallback.addFile(icons.filePath(QStringLiteral("%1x%1/apps/korvella.png").arg(size)), QSize(size, size));
  return QIcon::fromTheme(QStringLiteral("korvella"), fallback);
}

}  // namespace

void MainQuickWindow::closeEvent(QCloseEvent* event) {
  QQuickWindow::closeEvent(event);
  if (event->isAccepted()) QMetaObject::invokeMethod(this, &MainQuickWindow::closeAccepted, Qt::QueuedConnection);
}

HostWindow::HostWindow(engine::EngineProject project) : project_(std::move(project)) {}

HostWindow::~HostWindow() { destroy(); }

bool HostWindow::create(const QString& title, QPoint origin, QSize size) {
  destroy();
  window_ = std::make_unique<MainQuickWindow>();
  window_->setTitle(title);
  window_->setIcon(programIcon());
  window_->setGeometry(QRect(origin, size));
  if (afterCreate()) return true;
  destroy();
  return false;
}

bool HostWindow::afterCreate() {
  const QSize client = window_->size();
  controller_ = std::make_unique<engine::ViewController>(client.width(), client.height(), project_, window_.get());
  if (!controller_->hasEngine() || !controller_->view()) {
    log::error("Cannot start the application: " + controller_->loadError().toStdString());
    return false;
  }
  // Plugins strictly before the host's own channels.
  registerNativePlugins(controller_.get());
  log::info("Registered native plugins: " + controller_->pluginNames().join(QStringLiteral(", ")).toStdString());
  miniProgramWindowChannel_ = std::make_unique<engine::MethodChannel>(
      controller_->messenger(), QStringLiteral("korvella/desktop_mini_program_window"), engine::Messenger::Side::host);
  miniProgramNativeWindowChannel_ = std::make_unique<engine::MethodChannel>(
      controller_->messenger(), QStringLiteral("korvella/desktop_mini_program_native_window"),
      engine::Messenger::Side::host);
  miniProgramChannels_ = std::make_unique<mini_program::OnDemandMiniProgramChannels>(
      miniProgramWindowChannel_.get(), miniProgramNativeWindowChannel_.get(), mini_program::browserModulePath());
  setContent(controller_->view());
  controller_->forceRedraw();
  return true;  // stays hidden: the application shows it through window management
}

void HostWindow::setContent(QQuickItem* child) {
  QQuickItem* content = window_->contentItem();
  // A clip to the window itself hides nothing, but it puts every draw under a scissor, as the lists' and panes'
  // clips already put most of them. The scene graph makes a pipeline (a GL program) per scissor state, so a
  // material drawn both inside and outside a clip is compiled twice, and a software GL driver keeps every
  // program's compiled variants on its heap.
  content->setClip(true);
  child->setParentItem(content);
  child->setPosition({0, 0});
  child->setSize(content->size());
  QObject::connect(content, &QQuickItem::widthChanged, child, [child, content] { child->setWidth(content->width()); });
  QObject::connect(content, &QQuickItem::heightChanged, child,
                   [child, content] { child->setHeight(content->height()); });
  child->forceActiveFocus();
}

void HostWindow::destroy() {
  // The mini-program windows close quietly before their channel goes.
  miniProgramChannels_.reset();
  miniProgramNativeWindowChannel_.reset();
  miniProgramWindowChannel_.reset();
  controller_.reset();
  window_.reset();
}

}  // namespace korvella::host
