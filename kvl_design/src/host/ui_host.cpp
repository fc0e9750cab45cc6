#include "kvl_design/src/host/ui_host.h"

#include <algorithm>

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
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
  window_ = window;
  window->installEventFilter(this);
  connect(item, &QObject::destroyed, this, &UiHost::installedChanged);
  emit installedChanged();
  return true;
}

void UiHost::uninstall() {
  if (window_) window_->removeEventFilter(this);
  window_.clear();
  if (!modals_.isEmpty()) {
    modals_.clear();
    emit modalCountChanged();
  }
  if (!layer_) return;
  delete layer_.data();
  emit installedChanged();
}

int UiHost::modalCount() const {
  return int(std::count_if(modals_.begin(), modals_.end(), [](const Entry& e) { return e.owned && e.item; }));
}

void UiHost::pruneModals() {
  const int before = modalCount();
  modals_.removeIf([](const Entry& e) { return e.item.isNull(); });
  if (modalCount() != before) emit modalCountChanged();
}

bool UiHost::remove(QQuickItem* item, bool owned) {
  return modals_.removeIf([&](const Entry& e) { return e.item == item && e.owned == owned; }) > 0;
}

bool UiHost::pushModal(QQuickItem* item) {
  if (!installed() || !item) {
    log::error("UiHost.pushModal called with no UiHost installed in a window");
    return false;
  }
  pruneModals();
  for (const Entry& e : modals_)
    if (e.item == item && e.owned) return true;
  modals_.append({item, true});
  emit modalCountChanged();
  return true;
}

bool UiHost::popModal() {
  pruneModals();
  for (qsizetype i = modals_.size() - 1; i >= 0; --i) {
    if (!modals_[i].owned) continue;
    QPointer<QQuickItem> top = modals_.takeAt(i).item;
    emit modalCountChanged();
    emit modalPopped(top);
    if (top) top->deleteLater();
    return true;
  }
  return false;
}

void UiHost::removeModal(QQuickItem* item) {
  if (remove(item, true)) emit modalCountChanged();
}

void UiHost::pushPopup(QQuickItem* item) {
  if (!item) return;
  remove(item, false);
  modals_.append({item, false});
}

void UiHost::removePopup(QQuickItem* item) { remove(item, false); }

bool UiHost::escape() {
  pruneModals();
  if (modals_.isEmpty()) return false;
  if (modals_.last().owned) return popModal();
  QPointer<QQuickItem> top = modals_.takeLast().item;
  emit popupEscaped(top);
  return true;
}

bool UiHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Escape || key == Qt::Key_Back) && escape()) return true;
  }
  return QObject::eventFilter(watched, event);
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
