/*
 * Turns connection reports into one flag, connected_, and announces its changes. A report goes
 * from the source to update, which either sets the flag at once or starts healthCheck; both routes
 * end in setConnected. The constructor runs the first report through this path after applying the
 * proxy, and later ones arrive by the source's changed signal or by refresh. last_ keeps the
 * latest report so that a repeated signal is not checked again.
 */
#include "data_access_layer/src/http/connectivity_service.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtNetwork/QNetworkInformation>
#include <QtNetwork/QNetworkReply>

#include <qcoro/qcorosignal.h>

#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/http/proxy.h"
#include "extensions/src/logger.h"

namespace korvella::dal {

namespace {

QStringList kindsOf(QNetworkInformation* info) {
  // A missing backend must not look like a missing network, so it yields "other", which update
  // takes as connected.
  if (!info) return {QStringLiteral("other")};
  using R = QNetworkInformation::Reachability;
  if (info->reachability() == R::Disconnected) return {QStringLiteral("none")};
  using M = QNetworkInformation::TransportMedium;
  switch (info->transportMedium()) {
    case M::Ethernet: return {QStringLiteral("ethernet")};
    case M::WiFi: return {QStringLiteral("wifi")};
    case M::Cellular: return {QStringLiteral("mobile")};
    case M::Bluetooth: return {QStringLiteral("bluetooth")};
    default: return {QStringLiteral("other")};
  }
}

ConnectivityService::UsageEventSink& usageSink() {
  static ConnectivityService::UsageEventSink sink = [](const QString& name, const QVariantMap& parameters) {
    QStringList parts;
    for (auto it = parameters.begin(); it != parameters.end(); ++it) parts << it.key() + "=" + it.value().toString();
    log::info("Usage event " + name.toStdString() + " " + parts.join(' ').toStdString());
  };
  return sink;
}

}  // namespace

PlatformConnectivitySource::PlatformConnectivitySource() {
  if (!QNetworkInformation::instance()) QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
  if (auto* info = QNetworkInformation::instance()) {
    connect(info, &QNetworkInformation::reachabilityChanged, this, [this] { emit changed(current()); });
    connect(info, &QNetworkInformation::transportMediumChanged, this, [this] { emit changed(current()); });
  }
}

QStringList PlatformConnectivitySource::current() { return kindsOf(QNetworkInformation::instance()); }

ConnectivityService& ConnectivityService::instance() {
  // The health check address is taken at the first call, so a host configuration set later does
  // not reach the shared service.
  static ConnectivityService* service =
      new ConnectivityService(std::make_unique<PlatformConnectivitySource>(), healthCheckUrl());
  return *service;
}

void ConnectivityService::setUsageEventSink(UsageEventSink sink) { usageSink() = std::move(sink); }

ConnectivityService::ConnectivityService(std::unique_ptr<ConnectivitySource> source, QUrl healthCheckUrl,
                                         std::chrono::milliseconds healthCheckTimeout, QObject* parent)
    : QObject(parent), source_(std::move(source)), healthCheckUrl_(std::move(healthCheckUrl)),
      healthCheckTimeout_(healthCheckTimeout) {
  const auto applyProxy = [this] {
    if (QNetworkAccessManager* network = network_.get()) ProcessProxy::instance().applyTo(*network);
  };
  // This has to come before the first update at the end of the constructor, which may send a HEAD
  // straight away.
  applyProxy();
  connect(&ProcessProxy::instance(), &ProcessProxy::changed, this, applyProxy);
  connect(source_.get(), &ConnectivitySource::changed, this, [this](const QStringList& kinds) {
    // Two signals in a row with "none" lead to one HEAD, whereas refresh calls update directly and
    // checks again even when the kinds are unchanged.
    if (last_ && *last_ == kinds) return;
    update(kinds);
  });
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
      if (state == Qt::ApplicationActive) refresh();
    });
  }
  // connected_ starts as true, so a first report of "wifi" emits nothing, and a first "none"
  // leaves the flag true until the check has failed.
  update(source_->current());
}

void ConnectivityService::refresh() { update(source_->current()); }

// all_of is true for an empty list, hence the isEmpty test: an empty report counts as connected.
// ["none", "wifi"] does too, while ["none"] alone goes to the check.
void ConnectivityService::update(const QStringList& kinds) {
  last_ = kinds;
  // Any reported connection counts; only a report of nothing but "none" is checked.
  const bool onlyNone = !kinds.isEmpty() && std::all_of(kinds.begin(), kinds.end(), [](const QString& k) {
    return k == QLatin1String("none");
  });
  if (!onlyNone) {
    setConnected(true);
    return;
  }
  healthCheck(kinds);
}

QCoro::Task<void> ConnectivityService::healthCheck(QStringList kinds) {
  QNetworkAccessManager* network = network_.get();
  if (!network) co_return;  // the application has ended: nobody is left to tell
  QNetworkRequest request(healthCheckUrl_);
  request.setTransferTimeout(int(healthCheckTimeout_.count()));
  QNetworkReply* reply = network->head(request);
  // The service may be destroyed while the coroutine is suspended, so after the wait members are
  // touched only once this guard has been tested.
  QPointer<ConnectivityService> self(this);
  co_await qCoro(reply, &QNetworkReply::finished);
  reply->deleteLater();
  if (!self) co_return;
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) {  // time-out or request error
    setConnected(false);
    co_return;
  }
  usageSink()(QStringLiteral("net_check"), QVariantMap{{QStringLiteral("connectivity"), kinds.join(',')}});
  setConnected(status.toInt() == 200);
}

void ConnectivityService::setConnected(bool connected) {
  if (connected_ == connected) return;
  connected_ = connected;
  emit connectedChanged(connected);
}

QCoro::Task<void> ConnectivityService::waitUtilConnected() {
  // The wait begins with connected_ false and setConnected emits only on a change, so the next
  // emission carries true and one wait is enough.
  if (connected_) co_return;
  co_await qCoro(this, &ConnectivityService::connectedChanged);
}

}  // namespace korvella::dal
