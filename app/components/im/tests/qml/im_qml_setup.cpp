// The message rows' QML tests: the static modules, a provider root, link hosts of our own, a fixed clock, a
// recording link handler and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <qcoro/qcorotimer.h>

#include "app/components/im/src/im_rows.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/utils/tests/link_test_hosts.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/fake_service/fake_service.h"
#include "tools/testing/screenshots.h"

// A plugin in a static library is linked in only if something refers to it. Without these lines
// the imports of the modules fail when the QML loads.
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

// Lets the QML tests see what the rows asked for: links handled, channels opened and jumps
// requested. The three records share one change signal, so a binding to one is also evaluated
// again when another changes.
class ImTestHooks : public QObject {
  Q_OBJECT
  Q_PROPERTY(int handled READ handled NOTIFY changed)
  Q_PROPERTY(QStringList opened READ opened NOTIFY changed)
  Q_PROPERTY(QStringList jumps READ jumps NOTIFY changed)
 public:
  ImTestHooks() {
    // The lambdas in setUp() have no other way to reach this object. The pointer is null until QML
    // first uses the singleton.
    instance = this;
    sub_ = korvella::GlobalEvents::instance().subscribe<korvella::GlobalEventRequestJumpToMessageId>(
        this, [this](const korvella::GlobalEventRequestJumpToMessageId& e) {
          // Recorded as channel, slash, message id, with 0 where the event has no message id.
          jumps_.append(QString::fromStdString(e.channelId) + "/" + QString::number(e.messageId.value_or(0)));
          emit changed();
        });
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // The loopback service: its address, and how often a path was asked for.
  Q_INVOKABLE QString serviceUrl() const { return service()->httpUrl().toString(); }
  Q_INVOKABLE int requests(const QString& path) const {
    return int(service()->requests(QStringLiteral("GET"), path).size());
  }
  static korvella::fake::FakeService* service() {
    // Started on the first call and kept until the process ends, so the tests in it share one
    // service and one request log.
    static auto* s = [] {
      auto* fake = new korvella::fake::FakeService;
      fake->start();
      return fake;
    }();
    return s;
  }
  int handled() const { return handled_; }
  QStringList opened() const { return opened_; }
  QStringList jumps() const { return jumps_; }
  // Clears the three records but not the service's request log, so requests() keeps counting
  // across a reset.
  Q_INVOKABLE void reset() {
    handled_ = 0;
    opened_.clear();
    jumps_.clear();
    emit changed();
  }
  static inline ImTestHooks* instance = nullptr;
  int handled_ = 0;
  QStringList opened_;
  QStringList jumps_;
  korvella::GlobalEventSubscription sub_;

 signals:
  void changed();
};

void setUp() {
  korvella::bl::testing::installLinkTestHosts();
  static auto* container = new korvella::provider::Container;
  korvella::provider::Container::setRoot(container);
  korvella::provider::ProviderBridge::registerQmlTypes();
  // A fixed "now": 2026-03-10 15:00 local time.
  korvella::im::ImRows::clock() = [] { return QDateTime(QDate(2026, 3, 10), QTime(15, 0), Qt::LocalTime); };
  // The link chain answers after a while, as a real handler that opens a page would.
  korvella::im::LinkGuard::handler() = [](QString, korvella::im::LinkOrigin) -> QCoro::Task<> {
    // Counts before the wait below, so a test sees the link as handled while the task still runs
    // for another 200 ms.
    if (ImTestHooks::instance) {
      ++ImTestHooks::instance->handled_;
      emit ImTestHooks::instance->changed();
    }
    // Lives in the coroutine's frame and so outlasts the suspension.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(200);
    co_await timer;
  };
  korvella::bl::storeLinks().openChannel = [](const std::string& channelId) {
    // A channel may be opened before QML has created the hooks; such a call is not recorded.
    if (!ImTestHooks::instance) return;
    ImTestHooks::instance->opened_.append(QString::fromStdString(channelId));
    emit ImTestHooks::instance->changed();
  };
  qmlRegisterSingletonType<ImTestHooks>("Korvella.ImTest", 1, 0, "ImTest",
                                        [](QQmlEngine*, QJSEngine*) -> QObject* { return new ImTestHooks; });
}

}  // namespace

// Runs setUp() while the application object is being constructed, so clock, handlers and types are
// in place before the first QML is loaded.
Q_COREAPP_STARTUP_FUNCTION(setUp)

#include "im_qml_setup.moc"
