// Per-view state and effects bound to the lifetime of the QML object that declares them: created with it,
// released with it (timers stopped, subscriptions dropped, locks given back).
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QDateTime>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtDBus/QDBusConnection>
#include <QtQml/QJSValue>
#include <QtQml/QQmlParserStatus>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <functional>
#include <optional>

#include "app/utils/src/window_resize_hook.h"

namespace korvella::router {
class Router;
}

namespace korvella::hooks {

// The clocks the hooks read; tests put fixed ones in.
struct HookClock {
  static QDateTime deviceNow();
  // The service-aligned clock.
  static QDateTime serverNow();
  static void setDeviceClock(std::function<QDateTime()> clock);
  static void setServerClock(std::function<QDateTime()> clock);
};

// The remaining time until `expireAt`, ticking each second; `finished` once when it runs out.
class Countdown : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(QDateTime expireAt READ expireAt WRITE setExpireAt NOTIFY expireAtChanged)
  // Milliseconds left.
  Q_PROPERTY(qint64 remaining READ remaining NOTIFY remainingChanged)
  Q_PROPERTY(bool running READ running NOTIFY remainingChanged)
  Q_PROPERTY(int tickInterval READ tickInterval WRITE setTickInterval)
 public:
  explicit Countdown(QObject* parent = nullptr);
  QDateTime expireAt() const { return expireAt_; }
  void setExpireAt(const QDateTime& expireAt);
  qint64 remaining() const { return remaining_; }
  bool running() const { return timer_.isActive(); }
  int tickInterval() const { return timer_.interval(); }
  void setTickInterval(int ms) { timer_.setInterval(ms); }

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void expireAtChanged();
  void remainingChanged();
  void finished();

 private:
  void restart();
  void tick();
  void setRemaining(qint64 ms);
  QDateTime expireAt_;
  qint64 remaining_ = 0;
  bool complete_ = false;
  QTimer timer_;
};

// Whether `expireAt` has passed; `expiredNow` when it passes while the view lives. A change of `keys`
// starts over; a change of `expireAt` alone does not.
class Expiration : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(QDateTime expireAt READ expireAt WRITE setExpireAt NOTIFY changed)
  Q_PROPERTY(bool useServerTime READ useServerTime WRITE setUseServerTime)
  Q_PROPERTY(QVariant keys READ keys WRITE setKeys NOTIFY keysChanged)
  Q_PROPERTY(bool expired READ expired NOTIFY changed)
  Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
 public:
  explicit Expiration(QObject* parent = nullptr);
  QDateTime expireAt() const { return expireAt_; }
  void setExpireAt(const QDateTime& expireAt);
  bool useServerTime() const { return useServerTime_; }
  void setUseServerTime(bool on) { useServerTime_ = on; }
  QVariant keys() const { return keys_; }
  void setKeys(const QVariant& keys);
  // By the device clock, as every build reads it.
  bool expired() const;
  bool waiting() const { return timer_.isActive(); }

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void changed();
  void keysChanged();
  void expiredNow();

 private:
  void start();
  QDateTime expireAt_;
  bool useServerTime_ = false;
  QVariant keys_;
  bool complete_ = false;
  QTimer timer_;
};

// The router the route hooks follow: the root one unless set (tests).
router::Router* hookRouter();
void setHookRouter(router::Router* router);

// Whether an entry of the router's current matches satisfies `predicate` (called with {name, path,
// location, params}); false until the router first changes after creation.
class RouteOpened : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(QJSValue predicate READ predicate WRITE setPredicate)
  Q_PROPERTY(bool opened READ opened NOTIFY openedChanged)
 public:
  explicit RouteOpened(QObject* parent = nullptr);
  ~RouteOpened() override;
  QJSValue predicate() const { return predicate_; }
  void setPredicate(const QJSValue& predicate) { predicate_ = predicate; }
  bool opened() const { return opened_; }
  void classBegin() override {}
  void componentComplete() override;

 signals:
  void openedChanged();

 private:
  void onRouterChanged();
  QJSValue predicate_;
  bool opened_ = false;
  QMetaObject::Connection connection_;
};

// `covered` when another page is pushed on top of the page with `pageKey` (the page the view is shown in).
class RouteCovered : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY pageKeyChanged)
 public:
  explicit RouteCovered(QObject* parent = nullptr);
  ~RouteCovered() override;
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& pageKey);

 signals:
  void pageKeyChanged();
  void covered();

 private:
  void onRouterChanged();
  // How many pages lie above ours; -1 when ours is not on the stack.
  int pagesAbove() const;
  QString pageKey_;
  int above_ = -1;
  QMetaObject::Connection connection_;
};

// How a list's refresh and load end once it stopped loading.
enum class LoadOutcome { none, success, failed, noMoreData };
struct RefreshOutcome {
  bool refreshFinished = false;  // with success
  LoadOutcome load = LoadOutcome::none;
  bool operator==(const RefreshOutcome&) const = default;
};
RefreshOutcome refreshOutcome(bool hasError, bool hasMore, bool isLoading);

// Ends the pull-to-refresh and the load-more of a list from its loading state.
class RefreshController : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(bool hasError READ hasError WRITE setHasError)
  Q_PROPERTY(bool hasMore READ hasMore WRITE setHasMore)
  Q_PROPERTY(bool isLoading READ isLoading WRITE setIsLoading)
  // "idle", "success", "failed" or "noMoreData": how the last load ended.
  Q_PROPERTY(QString loadState READ loadState NOTIFY finished)
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY finished)
 public:
  explicit RefreshController(QObject* parent = nullptr);
  bool hasError() const { return hasError_; }
  void setHasError(bool v);
  bool hasMore() const { return hasMore_; }
  void setHasMore(bool v);
  bool isLoading() const { return isLoading_; }
  void setIsLoading(bool v);
  QString loadState() const;
  bool refreshing() const { return refreshing_; }
  // The list asks for a refresh (pulled down) or for more rows; both stay open until loading ends.
  Q_INVOKABLE void beginRefresh();
  Q_INVOKABLE void beginLoad();
  void classBegin() override {}
  void componentComplete() override {
    complete_ = true;
    apply();
  }

 signals:
  void finished();
  void refreshFinished();
  void loadFinished(const QString& state);

 private:
  void apply();
  bool hasError_ = false, hasMore_ = true, isLoading_ = false;
  bool refreshing_ = false;
  bool complete_ = false;
  LoadOutcome load_ = LoadOutcome::none;
};

// Keeps the display on while it exists (the desktop's screen saver is inhibited); nothing without one.
class KeepAwake : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(bool inhibiting READ inhibiting NOTIFY inhibitingChanged)
 public:
  explicit KeepAwake(QObject* parent = nullptr);
  ~KeepAwake() override;
  bool inhibiting() const { return cookie_.has_value(); }
  void classBegin() override {}
  void componentComplete() override { enable(); }
  void enable();
  void disable();
  static void setBus(std::optional<QDBusConnection> bus);

 signals:
  void inhibitingChanged();

 private:
  std::optional<uint> cookie_;
  bool wanted_ = false;
};

// Calls `changed(value)` whenever `property` of `target` changes; not at creation.
class ObservableValueChanged : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(QString property READ property WRITE setProperty)
 public:
  using QObject::QObject;
  QObject* target() const { return target_; }
  void setTarget(QObject* target);
  QString property() const { return property_; }
  void setProperty(const QString& name);

 signals:
  void targetChanged();
  void changed(const QVariant& value);

 private slots:
  void notify();

 private:
  void listen();
  QPointer<QObject> target_;
  QString property_;
  QMetaObject::Connection connection_;
};

// A key made once per view, through which the view's state is reached.
class ViewKey : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString key READ key CONSTANT)
 public:
  explicit ViewKey(QObject* parent = nullptr);
  QString key() const { return key_; }

 private:
  QString key_;
};

// The key of the view's form state, the same for the life of the view.
class Form : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString formKey READ formKey CONSTANT)
 public:
  explicit Form(QObject* parent = nullptr);
  QString formKey() const { return key_; }

 private:
  QString key_;
};

// Hides the system bars of a phone; desktop windows have none.
class HideStatusBar : public QObject {
  Q_OBJECT
  QML_ELEMENT
 public:
  using QObject::QObject;
};

// `resized` once the window of its item has kept its size for 100 ms.
class WindowsResize : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
 public:
  explicit WindowsResize(QQuickItem* parent = nullptr);
  // The item leaves its window while it is destroyed, after the hook is gone: stop following first.
  ~WindowsResize() override { disconnect(windowWatch_); }

 signals:
  void resized();

 private:
  app::utils::OnWindowsResize hook_;
  QMetaObject::Connection windowWatch_;
};

}  // namespace korvella::hooks
