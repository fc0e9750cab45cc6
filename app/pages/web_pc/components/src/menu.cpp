/*
 * Runs one popup from request to result: show sets the layout, builds the overlay item, takes the
 * pointer gate and returns a future that hide completes. The overlay takes its box from the
 * placement and reports its height through reportSize, which, like a change of window size, runs
 * place again. The item, promise, script callback, gate hold and window links all belong to the
 * open popup, so a second show must pass through hide first.
 */
#include "app/pages/web_pc/components/src/menu.h"

#include "kvl_design/src/host/ui_host.h"
#include "quill_editor/src/desktop_platform_view_pointer_gate.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>

#include <cmath>

namespace korvella::webpc {

namespace {
Q_LOGGING_CATEGORY(lcMenu, "korvella.webpc.menu")

using quill::DesktopPlatformViewPointerGate;

const QUrl kOverlayUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/WebPc/Components/MenuOverlay.qml"));

// The menu's address serves as its id, so hide removes the same listener that show added.
DesktopPlatformViewPointerGate::ListenerId listenerId(const Menu* menu) {
  return reinterpret_cast<DesktopPlatformViewPointerGate::ListenerId>(menu);
}

// The root overlay of the context's window: the UI host's popup layer when it is in that window.
QQuickItem* rootOverlay(QQuickItem* context) {
  auto* host = design::UiHost::instance();
  if (QQuickItem* layer = host->layer(); layer && layer->window() == context->window()) {
    if (auto* popups = layer->property("popupLayer").value<QQuickItem*>()) return popups;
  }
  // Null for an item without a window, which makes show refuse.
  return context->window() ? context->window()->contentItem() : nullptr;
}

// An already finished future, so a refused show can be awaited like any other.
QFuture<bool> closedWith(bool result) {
  QPromise<bool> done;
  done.start();
  done.addResult(result);
  done.finish();
  return done.future();
}

// Anything unrecognised, including a missing property that reads as undefined, means below.
MenuVerticalDirection directionFrom(const QJSValue& v) {
  const QString s = v.toString();
  if (s == QLatin1String("above")) return MenuVerticalDirection::above;
  if (s == QLatin1String("auto")) return MenuVerticalDirection::automatic;
  return MenuVerticalDirection::below;
}
}  // namespace

Menu* Menu::instance() {
  static Menu* menu = [] {
    auto* m = new Menu();
    QJSEngine::setObjectOwnership(m, QJSEngine::CppOwnership);
    return m;
  }();
  return menu;
}

QFuture<bool> Menu::show(QQuickItem* context, std::optional<QRectF> anchorRect, QQmlComponent* child, QPointF position,
                         qreal maxHeight, qreal width, Options options) {
  if (isOpen() || completer_) hide(false);
  QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
  QQuickItem* overlay = context ? rootOverlay(context) : nullptr;
  if (!engine || !overlay || !child) {
    qCWarning(lcMenu) << "Menu.show needs a context item in a QML window and a content component";
    return closedWith(false);
  }
  // Comes before place(), which reads the size of the window stored here.
  registerMetrics(context->window());
  completer_ = std::make_unique<QPromise<bool>>();
  completer_->start();

  layout_ = MenuPlacementInput{QSizeF(), anchorRect, position, maxHeight, width, options.verticalDirection, 0};
  sides_ = MenuSides{};
  place();
  // Current before it completes: the content's first size report comes from its completion.
  QQmlComponent frame(engine, kOverlayUrl);
  QObject* made = frame.beginCreate(engine->rootContext());
  auto* item = qobject_cast<QQuickItem*>(made);
  if (!item) {
    qCWarning(lcMenu) << "the popup frame failed:" << frame.errorString();
    delete made;
    unregisterMetrics();
    completer_.reset();
    return closedWith(false);
  }
  QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
  frame.setInitialProperties(item, {{QStringLiteral("child"), QVariant::fromValue(child)}});
  entry_ = item;
  blockPlatformViewFocus_ = options.blockPlatformViewFocus;
  // Parented before completion, so completion handlers in the frame already run inside the window.
  item->setParentItem(overlay);
  frame.completeCreate();
  auto* gate = DesktopPlatformViewPointerGate::instance();
  // Taken only once the frame exists, so the failure path above has no hold to release.
  gate->acquire(blockPlatformViewFocus_);
  gate->addOutsidePointerListener(listenerId(this), [this] { dismissFromPlatformView(); });
  emit openChanged();
  return completer_->future();
}

void Menu::show(QQuickItem* context, const QVariant& anchorRect, QQmlComponent* child, QPointF position,
                qreal maxHeight, qreal width, const QJSValue& options) {
  Options o;
  QJSValue onClosed;
  if (options.isObject()) {
    if (options.hasProperty(QStringLiteral("blockPlatformViewFocus")))
      o.blockPlatformViewFocus = options.property(QStringLiteral("blockPlatformViewFocus")).toBool();
    o.verticalDirection = directionFrom(options.property(QStringLiteral("verticalDirection")));
    onClosed = options.property(QStringLiteral("onClosed"));
  }
  std::optional<QRectF> rect;
  if (anchorRect.isValid() && !anchorRect.isNull() && anchorRect.canConvert<QRectF>()) rect = anchorRect.toRectF();
  show(context, rect, child, position, maxHeight, width, o);
  // Stored after the other overload has closed the previous popup, so that closing can't call the
  // new callback. When nothing opened, the callback is dropped uncalled.
  if (onClosed.isCallable() && completer_) onClosed_ = onClosed;
}

void Menu::hide(bool result) {
  const bool had = !entry_.isNull();
  if (QQuickItem* item = entry_) {
    // Cleared first, so isOpen() is already false for whatever hiding the item triggers. The
    // deferred delete lets one of the item's own handlers call hide.
    entry_.clear();
    item->setVisible(false);
    item->setParentItem(nullptr);
    item->deleteLater();
  }
  unregisterMetrics();
  if (had) {
    auto* gate = DesktopPlatformViewPointerGate::instance();
    gate->removeOutsidePointerListener(listenerId(this));
    // Must pass the same flag as the acquire in show, hence the stored copy.
    gate->release(blockPlatformViewFocus_);
  }
  // Moved out before any signal, so a handler that calls show again gets its own promise and
  // callback, while the closed popup still finishes with its own result.
  auto done = std::move(completer_);
  QJSValue callback = onClosed_;
  onClosed_ = QJSValue();
  if (had) emit openChanged();
  if (done) {
    done->addResult(result);
    done->finish();
    emit closed(result);
    if (callback.isCallable()) {
      const QJSValue r = callback.call({QJSValue(result)});
      if (r.isError()) qCWarning(lcMenu) << "the popup's close callback failed:" << r.toString();
    }
  }
}

void Menu::reportSize(QQuickItem* entry, qreal height) {
  // Zero is dropped because it stands for a height not yet reported. The comparison is with the
  // height last placed, so small changes add up: after 120, 120.3 is ignored but 120.6 passes.
  if (height <= 0 || entry != entry_ || std::abs(height - layout_.measuredHeight) < 0.5) return;
  // After this frame, and only for the popup that reported: a replaced one changes nothing.
  QTimer::singleShot(0, this, [this, guard = QPointer<QQuickItem>(entry), height] {
    if (!guard || guard != entry_) return;
    layout_.measuredHeight = height;
    place();
  });
}

void Menu::didChangeMetrics() {
  if (isOpen()) place();
}

void Menu::place() {
  // Once the window is gone, the last known size stays in use.
  if (window_) layout_.window = QSizeF(window_->width(), window_->height());
  placement_ = placeMenu(layout_, sides_);
  emit placed();
}

void Menu::registerMetrics(QQuickWindow* window) {
  // Connecting to the same window again would place the popup twice per change.
  if (registered_ && window_ == window) return;
  unregisterMetrics();
  window_ = window;
  registered_ = true;
  if (window) {
    widthLink_ = connect(window, &QWindow::widthChanged, this, &Menu::didChangeMetrics);
    heightLink_ = connect(window, &QWindow::heightChanged, this, &Menu::didChangeMetrics);
  }
}

void Menu::unregisterMetrics() {
  if (!registered_) return;
  registered_ = false;
  disconnect(widthLink_);
  disconnect(heightLink_);
}

}  // namespace korvella::webpc
