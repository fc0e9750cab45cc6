// The process-wide network flag. Platform reports that list a connection set
// it at once; a report of "none" is confirmed by a HEAD to the service's
// health check, so a platform that wrongly reports no network is corrected.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtNetwork/QNetworkAccessManager>

#include <chrono>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/app_bound_network.h"

namespace korvella::dal {

// Where connectivity reports come from: a list of connection kinds, "none"
// when there is no connection.
class ConnectivitySource : public QObject {
  Q_OBJECT
 public:
  virtual QStringList current() = 0;
 signals:
  void changed(const QStringList& kinds);
};

// QNetworkInformation: disconnected -> ["none"], else the transport medium;
// without a backend nothing is ever "none".
class PlatformConnectivitySource : public ConnectivitySource {
  Q_OBJECT
 public:
  PlatformConnectivitySource();
  QStringList current() override;
};

class ConnectivityService : public QObject {
  Q_OBJECT
 public:
  static ConnectivityService& instance();
  // Usage events of the platform's analytics service; the default logs them locally.
  using UsageEventSink = std::function<void(const QString& name, const QVariantMap& parameters)>;
  static void setUsageEventSink(UsageEventSink sink);

  ConnectivityService(std::unique_ptr<ConnectivitySource> source, QUrl healthCheckUrl,
                      std::chrono::milliseconds healthCheckTimeout = std::chrono::seconds(5), QObject* parent = nullptr);

  bool connected() const { return connected_; }
  bool disconnected() const { return !connected_; }
  QCoro::Task<void> waitUtilConnected();

  // Re-asks the platform (the application came back to the foreground).
  void refresh();

 signals:
  void connectedChanged(bool connected);

 private:
  void update(const QStringList& kinds);
  QCoro::Task<void> healthCheck(QStringList kinds);
  void setConnected(bool connected);

  std::unique_ptr<ConnectivitySource> source_;
  QUrl healthCheckUrl_;
  std::chrono::milliseconds healthCheckTimeout_;
  // The shared service is never deleted: its manager goes with the application.
  AppBoundNetwork network_;
  std::optional<QStringList> last_;
  bool connected_ = true;
};

}  // namespace korvella::dal
