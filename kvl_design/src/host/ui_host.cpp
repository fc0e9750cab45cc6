#include "kvl_design/src/host/ui_host.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include "extensions/src/logger.h"

namespace korvella::design {

UiHost* UiHost::instance() {
  static auto* host = new UiHost(qGuiApp);
  return host;
}

UiHost* UiHost::create(QQmlEngine*, QJSEngine*) {
  auto* host = instance();
  QJSEngine::setObjectOwnership(host, QJSEngine::CppOwnership);
  return host;
}

bool UiHost::install(QQuickWindow* window) {
  QQmlEngine* engine = window ? qmlEngine(window) : nullptr;
  if (!engine && window) engine = qmlEngine(window->contentItem());
  return installWith(window, engine);
}

bool UiHost::installFor(QQuickItem* item) {
  return installWith(item ? item->window() : nullptr, item ? qmlEngine(item) : nullptr);
}

bool UiHost::installWith(QQuickWindow* window, QQmlEngine* engine) {
  if (!window || !engine) {
    log::error("UiHost.install: the window has no QML engine");
    return false;
  }
  uninstall();
  QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Design/UiHostLayer.qml")));
  QObject* object =
      component.createWithInitialProperties({{QStringLiteral("parent"), QVariant::fromValue(window->contentItem())}});
  auto* item = qobject_cast<QQuickItem*>(object);
  if (!item) {
    log::error("UiHost.install: " + component.errorString().toStdString());
    delete object;
    return false;
  }
  QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
  item->setParent(window->contentItem());
  layer_ = item;
  connect(item, &QObject::destroyed, this, &UiHost::installedChanged);
  emit installedChanged();
  return true;
}

void UiHost::uninstall() {
  if (!layer_) return;
  delete layer_.data();
  emit installedChanged();
}

bool UiHost::showLoading(const QString& label) {
  if (!installed()) {
    log::error("Loading.show called with no UiHost installed in a window");
    return false;
  }
  loadingVisible_ = true;
  loadingLabel_ = label;
  emit loadingChanged();
  return true;
}

bool UiHost::hideLoading() {
  if (!installed()) {
    log::error("Loading.hide called with no UiHost installed in a window");
    return false;
  }
  if (!loadingVisible_) return true;
  loadingVisible_ = false;
  emit loadingChanged();
  return true;
}

}  // namespace korvella::design
