// The product's own analytics: every event is stored in the reporter's own
// SQLite file first, then posted in batches, oldest identifiers first; rows
// leave the file only once the service has accepted their batch.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/app_bound_network.h"

struct sqlite3;

namespace korvella::report {

using Json = nlohmann::ordered_json;
using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct ReportSdkConfig {
  QUrl url;                               // apiHost + "/v1/mp/collect"
  std::function<QDateTime()> clock;       // the server-aligned clock
  int batchSize = 25;
  std::chrono::milliseconds debounce{10000};
  std::function<HeaderList()> extraHeaders;  // read at every post
  // Waits before the second, third and every later try of a batch.
  std::vector<std::chrono::milliseconds> retryDelays{std::chrono::seconds(1), std::chrono::seconds(3),
                                                     std::chrono::seconds(5)};
  QString databasePath;  // "<app data>/report-3.sqlite" unless set
};

struct Event {
  QString id;  // time-based UUID
  std::optional<QString> userId;
  QString name;
  QDateTime time;
  std::optional<Json> params;  // an object

  // "timestamp_micros" is the time in whole seconds, in microseconds, as text.
  Json toJson() const;
  bool operator==(const Event&) const = default;
};

// Version 1 UUID (time and a random node), lower-case text.
QString timeBasedUuid();

class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The "reports" table of the reporter's own file.
class ReportSdkDatabase {
 public:
  // Opening a second database closes the one opened before.
  explicit ReportSdkDatabase(const QString& path);
  ~ReportSdkDatabase();
  ReportSdkDatabase(const ReportSdkDatabase&) = delete;
  ReportSdkDatabase& operator=(const ReportSdkDatabase&) = delete;

  void insertEvent(const Event& event);
  std::vector<Event> pendingEvents(int limit);  // ascending "id"
  void deleteEventsByIds(const std::vector<QString>& ids);
  bool isOpen() const { return db_ != nullptr; }

 private:
  void exec(const char* sql);
  sqlite3* db_ = nullptr;
};

class ReportSdk : public QObject {
  Q_OBJECT
 public:
  static QString defaultDatabasePath();
  // Once per process; later calls change nothing.
  static void init(ReportSdkConfig config);
  static ReportSdk* instance();  // null before init

  void setUserId(std::optional<QString> userId) { userId_ = std::move(userId); }
  const std::optional<QString>& userId() const { return userId_; }

  // Stores the event and (re)starts the debounce; throws when it cannot be stored.
  QCoro::Task<void> reportEvent(std::string name, Json params);
  // For callers that do not wait: failures are logged.
  void reportEventDetached(const std::string& name, const Json& params);
  // Posts everything pending unless a run is in progress.
  QCoro::Task<void> triggerReport();
  bool reporting() const { return running_; }

  // One post of a batch; true only on HTTP 200.
  QCoro::Task<bool> sendBatch(const std::vector<Event>& events);

 private:
  explicit ReportSdk(ReportSdkConfig config);
  void storeEvent(const std::string& name, Json params);
  QCoro::Task<void> reportPendingEvents();
  QCoro::Task<void> retrySendBatch(const std::vector<Event>& events);

  ReportSdkConfig config_;
  std::unique_ptr<ReportSdkDatabase> db_;
  // The reporter lives in a static: its manager goes with the application.
  dal::AppBoundNetwork http_;
  QTimer debounce_;
  std::optional<QString> userId_;
  bool running_ = false;
};

}  // namespace korvella::report
