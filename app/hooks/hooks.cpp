#include "app/hooks/hooks.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QUuid>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>

#include "app/utils/sign_in_ports.h"
#include "data_access_layer/src/models/system_time.h"
#include "router/src/router.h"

namespace korvella::hooks {

namespace {

std::function<QDateTime()>& deviceClock() {
  static std::function<QDateTime()> clock;
  return clock;
}
std::function<QDateTime()>& serverClock() {
  static std::function<QDateTime()> clock;
  return clock;
}
router::Router*& routerOverride() {
  static router::Router* router = nullptr;
  return router;
}
std::optional<QDBusConnection>& keepAwakeBus() {
  static std::optional<QDBusConnection> bus;
  return bus;
}

}  // namespace

QDateTime HookClock::deviceNow() { return deviceClock() ? deviceClock()() : QDateTime::currentDateTime(); }
QDateTime HookClock::serverNow() { return serverClock() ? serverClock()() : models::SystemTime::instance().now(); }
void HookClock::setDeviceClock(std::function<QDateTime()> clock) { deviceClock() = std::move(clock); }
void HookClock::setServerClock(std::function<QDateTime()> clock) { serverClock() = std::move(clock); }

// Countdown

Countdown::Countdown(QObject* parent) : QObject(parent) {
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &Countdown::tick);
}

void Countdown::setExpireAt(const QDateTime& expireAt) {
  // An equal time keeps the running timer.
  if (expireAt == expireAt_ && expireAt.isValid() == expireAt_.isValid()) return;
  expireAt_ = expireAt;
  emit expireAtChanged();
  if (complete_) restart();
}

void Countdown::componentComplete() {
  complete_ = true;
  restart();
}

void Countdown::restart() {
  timer_.stop();
  const qint64 left = expireAt_.isValid() ? HookClock::deviceNow().msecsTo(expireAt_) : 0;
  if (left <= 0) return setRemaining(0);
  setRemaining(left);
  timer_.start();
  emit remainingChanged();
}

void Countdown::tick() {
  const qint64 left = HookClock::deviceNow().msecsTo(expireAt_);
  // What is left of the last whole second counts as nothing.
  if (left / 1000 > 0) return setRemaining(left);
  timer_.stop();
  setRemaining(0);
  emit remainingChanged();
  emit finished();
}

void Countdown::setRemaining(qint64 ms) {
  if (ms == remaining_) return;
  remaining_ = ms;
  emit remainingChanged();
}

// Expiration

Expiration::Expiration(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] {
    emit expiredNow();
    emit changed();
  });
}

void Expiration::setExpireAt(const QDateTime& expireAt) {
  expireAt_ = expireAt;
  emit changed();
}

void Expiration::setKeys(const QVariant& keys) {
  if (keys == keys_) return;
  keys_ = keys;
  emit keysChanged();
  // New keys make the hook anew: the timer starts over from the current expireAt.
  if (complete_) start();
}

bool Expiration::expired() const { return !expireAt_.isValid() || expireAt_ < HookClock::deviceNow(); }

void Expiration::componentComplete() {
  complete_ = true;
  start();
}

void Expiration::start() {
  timer_.stop();
  if (expireAt_.isValid()) {
    const QDateTime now = useServerTime_ ? HookClock::serverNow() : HookClock::deviceNow();
    const qint64 delay = now.msecsTo(expireAt_);
    if (delay > 0) timer_.start(int(std::min<qint64>(delay, std::numeric_limits<int>::max())));
  }
  emit changed();
}

// Route hooks

router::Router* hookRouter() { return routerOverride() ? routerOverride() : utils::rootRouter(); }
void setHookRouter(router::Router* router) { routerOverride() = router; }

RouteOpened::RouteOpened(QObject* parent) : QObject(parent) {}

RouteOpened::~RouteOpened() { disconnect(connection_); }

void RouteOpened::componentComplete() {
  if (auto* router = hookRouter())
    connection_ = connect(router, &router::Router::configurationChanged, this, &RouteOpened::onRouterChanged);
}

void RouteOpened::onRouterChanged() {
  auto* router = hookRouter();
  if (!router || !predicate_.isCallable()) return;
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return;
  bool answer = false;
  for (const auto& entry : router->configuration()) {
    const auto& match = entry.match;
    if (match.isError()) continue;
    QJSValue value = engine->newObject();
    value.setProperty(QStringLiteral("name"), match.node->name);
    value.setProperty(QStringLiteral("path"), match.state.fullPath);
    value.setProperty(QStringLiteral("location"), match.state.matchedLocation);
    QJSValue params = engine->newObject();
    for (auto it = match.state.pathParameters.begin(); it != match.state.pathParameters.end(); ++it)
      params.setProperty(it.key(), it.value());
    value.setProperty(QStringLiteral("params"), params);
    if (predicate_.call({value}).toBool()) {
      answer = true;
      break;
    }
  }
  if (answer == opened_) return;
  opened_ = answer;
  emit openedChanged();
}

RouteCovered::RouteCovered(QObject* parent) : QObject(parent) {}

RouteCovered::~RouteCovered() { disconnect(connection_); }

void RouteCovered::setPageKey(const QString& pageKey) {
  if (pageKey == pageKey_) return;
  disconnect(connection_);
  pageKey_ = pageKey;
  emit pageKeyChanged();
  auto* router = hookRouter();
  if (pageKey_.isEmpty() || !router) return;
  above_ = pagesAbove();
  connection_ = connect(router, &router::Router::configurationChanged, this, &RouteCovered::onRouterChanged);
}

int RouteCovered::pagesAbove() const {
  auto* router = hookRouter();
  if (!router) return -1;
  const auto& stack = router->configuration();
  for (size_t i = 0; i < stack.size(); ++i)
    if (stack[i].pageKey == pageKey_) return int(stack.size() - 1 - i);
  return -1;
}

void RouteCovered::onRouterChanged() {
  const int before = std::exchange(above_, pagesAbove());
  // Only a page pushed over ours counts: not ours going, nor pages above it closing.
  if (above_ > before && before >= 0) emit covered();
}

// RefreshController

RefreshOutcome refreshOutcome(bool hasError, bool hasMore, bool isLoading) {
  if (isLoading) return {};
  return {true, hasError ? LoadOutcome::failed : !hasMore ? LoadOutcome::noMoreData : LoadOutcome::success};
}

RefreshController::RefreshController(QObject* parent) : QObject(parent) {}

void RefreshController::setHasError(bool v) {
  if (std::exchange(hasError_, v) != v) apply();
}
void RefreshController::setHasMore(bool v) {
  if (std::exchange(hasMore_, v) != v) apply();
}
void RefreshController::setIsLoading(bool v) {
  if (std::exchange(isLoading_, v) != v) apply();
}

void RefreshController::beginRefresh() {
  refreshing_ = true;
  emit finished();
}
void RefreshController::beginLoad() {
  load_ = LoadOutcome::none;
  emit finished();
}

QString RefreshController::loadState() const {
  switch (load_) {
    case LoadOutcome::success:
      return QStringLiteral("success");
    case LoadOutcome::failed:
      return QStringLiteral("failed");
    case LoadOutcome::noMoreData:
      return QStringLiteral("noMoreData");
    case LoadOutcome::none:
      break;
  }
  return QStringLiteral("idle");
}

void RefreshController::apply() {
  if (!complete_) return;
  const RefreshOutcome outcome = refreshOutcome(hasError_, hasMore_, isLoading_);
  if (!outcome.refreshFinished) return;
  refreshing_ = false;
  emit refreshFinished();
  load_ = outcome.load;
  emit loadFinished(loadState());
  emit finished();
}

// KeepAwake

namespace {
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
QDBusConnection keepAwakeConnection() { return keepAwakeBus() ? *keepAwakeBus() : QDBusConnection::sessionBus(); }
}  // namespace

void KeepAwake::setBus(std::optional<QDBusConnection> bus) { keepAwakeBus() = std::move(bus); }

KeepAwake::KeepAwake(QObject* parent) : QObject(parent) {}

KeepAwake::~KeepAwake() { disable(); }

void KeepAwake::enable() {
  if (wanted_) return;
  wanted_ = true;
  QDBusConnection bus = keepAwakeConnection();
  if (!bus.isConnected()) return;
  auto call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                             QStringLiteral("Inhibit"));
  call << QStringLiteral("korvella") << QStringLiteral("Keeping the display on");
  // Asynchronous: a missing service must not hold the screen up, and the answer may come from this process.
  auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
  QPointer<KeepAwake> self(this);
  connect(pending, &QDBusPendingCallWatcher::finished, pending, [self, pending] {
    pending->deleteLater();
    const QDBusMessage reply = pending->reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
    const uint cookie = reply.arguments().first().toUInt();
    if (!self || !self->wanted_) {
      // Released before the lock was granted: give it back at once.
      auto un = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                               QStringLiteral("UnInhibit"));
      un << cookie;
      keepAwakeConnection().asyncCall(un);
      return;
    }
    self->cookie_ = cookie;
    emit self->inhibitingChanged();
  });
}

void KeepAwake::disable() {
  wanted_ = false;
  if (!cookie_) return;
  auto un = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                           QStringLiteral("UnInhibit"));
  un << *cookie_;
  keepAwakeConnection().asyncCall(un);
  cookie_.reset();
  emit inhibitingChanged();
}

// ObservableValueChanged

void ObservableValueChanged::setTarget(QObject* target) {
  if (target == target_) return;
  target_ = target;
  emit targetChanged();
  listen();
}

void ObservableValueChanged::setProperty(const QString& name) {
  if (name == property_) return;
  property_ = name;
  listen();
}

void ObservableValueChanged::listen() {
  disconnect(connection_);
  if (!target_ || property_.isEmpty()) return;
  const QMetaObject* meta = target_->metaObject();
  const int index = meta->indexOfProperty(property_.toUtf8().constData());
  if (index < 0) return;
  const QMetaProperty prop = meta->property(index);
  if (!prop.hasNotifySignal()) return;
  const int slot = metaObject()->indexOfSlot("notify()");
  connection_ = QMetaObject::connect(target_, prop.notifySignalIndex(), this, slot);
}

void ObservableValueChanged::notify() {
  if (target_) emit changed(target_->property(property_.toUtf8().constData()));
}

// Keys

ViewKey::ViewKey(QObject* parent) : QObject(parent), key_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}
Form::Form(QObject* parent) : QObject(parent), key_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

// WindowsResize

WindowsResize::WindowsResize(QQuickItem* parent) : QQuickItem(parent) {
  connect(&hook_, &app::utils::OnWindowsResize::resized, this, &WindowsResize::resized);
  windowWatch_ =
      connect(this, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) { hook_.setWindow(window); });
}

}  // namespace korvella::hooks
