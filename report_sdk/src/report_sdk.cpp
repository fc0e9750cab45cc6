#include "report_sdk/src/report_sdk.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimeZone>
#include <QtNetwork/QNetworkReply>

#include <sqlite3.h>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

#include "extensions/src/logger.h"
#include "extensions/src/private_files.h"
#include "tray/src/app_lifecycle.h"

namespace korvella::report {

using namespace std::chrono;

namespace {

ReportSdkDatabase*& currentDatabase() {
  static ReportSdkDatabase* db = nullptr;
  return db;
}

std::unique_ptr<ReportSdk>& sdkInstance() {
  static std::unique_ptr<ReportSdk> sdk;
  return sdk;
}

struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
      throw ReportError(std::string("report database: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(s); }
  void bindText(int i, const QString& v) {
    const QByteArray u = v.toUtf8();
    sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
  }
};

QString columnText(sqlite3_stmt* s, int i) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
  return QString::fromUtf8(p, sqlite3_column_bytes(s, i));
}

}  // namespace

QString timeBasedUuid() {
  // 100 ns intervals since 1582-10-15, the UUID epoch.
  static quint64 last = 0;
  quint64 ticks = quint64(duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100) +
                  0x01B21DD213814000ULL;
  if (ticks <= last) ticks = last + 1;  // unique within the process
  last = ticks;
  static const quint16 clockSeq = quint16(QRandomGenerator::global()->generate() & 0x3FFF);
  static const quint64 node = (QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFFULL) | 0x010000000000ULL;
  const quint32 timeLow = quint32(ticks);
  const quint16 timeMid = quint16(ticks >> 32);
  const quint16 timeHi = quint16((ticks >> 48) & 0x0FFF) | 0x1000;
  return QString::asprintf("%08x-%04x-%04x-%04x-%012llx", timeLow, timeMid, timeHi, (clockSeq | 0x8000) & 0xBFFF,
                           static_cast<unsigned long long>(node));
}

Json Event::toJson() const {
  Json out;
  out["name"] = name.toStdString();
  if (userId) out["user_id"] = userId->toStdString();
  out["timestamp_micros"] = std::to_string(time.toSecsSinceEpoch() * 1000000LL);
  out["params"] = params ? *params : Json(nullptr);
  return out;
}

ReportSdkDatabase::ReportSdkDatabase(const QString& path) {
  if (ReportSdkDatabase* previous = currentDatabase()) {
    sqlite3_close_v2(previous->db_);
    previous->db_ = nullptr;
  }
  // The reports name what the user did: the file is the account's alone (SQLite's own default is world-readable).
  (void)files::makePrivateFolder(QFileInfo(path).absolutePath());
  (void)files::makePrivateFile(path);
  for (const char* suffix : {"-wal", "-shm", "-journal"}) files::narrowFile(path + QLatin1String(suffix));
  if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw ReportError("Unable to open the report database: " + message);
  }
  currentDatabase() = this;
  exec("CREATE TABLE IF NOT EXISTS reports ("
       "id TEXT NOT NULL PRIMARY KEY, user_id TEXT NULL, name TEXT NOT NULL, params TEXT NULL, "
       "timestamp_micros INTEGER NOT NULL)");
}

ReportSdkDatabase::~ReportSdkDatabase() {
  if (currentDatabase() == this) currentDatabase() = nullptr;
  if (db_) sqlite3_close_v2(db_);
}

void ReportSdkDatabase::exec(const char* sql) {
  if (!db_) throw ReportError("The report database is closed");
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw ReportError("report database: " + message);
  }
}

void ReportSdkDatabase::insertEvent(const Event& e) {
  if (!db_) throw ReportError("The report database is closed");
  if (e.id.isEmpty() || e.name.isEmpty() || !e.time.isValid())
    throw ReportError("A report row needs id, name and timestamp_micros");
  Statement st(db_, "INSERT INTO reports (id, user_id, name, params, timestamp_micros) VALUES (?, ?, ?, ?, ?)");
  st.bindText(1, e.id);
  if (e.userId) st.bindText(2, *e.userId);
  st.bindText(3, e.name);
  if (e.params) st.bindText(4, QString::fromStdString(e.params->dump()));
  sqlite3_bind_int64(st.s, 5, e.time.toSecsSinceEpoch());
  if (sqlite3_step(st.s) != SQLITE_DONE) throw ReportError(std::string("report database: ") + sqlite3_errmsg(db_));
}

std::vector<Event> ReportSdkDatabase::pendingEvents(int limit) {
  if (!db_) throw ReportError("The report database is closed");
  Statement st(db_, "SELECT id, user_id, name, params, timestamp_micros FROM reports ORDER BY id ASC LIMIT ?");
  sqlite3_bind_int(st.s, 1, limit);
  std::vector<Event> out;
  int rc;
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    Event e;
    e.id = columnText(st.s, 0);
    if (sqlite3_column_type(st.s, 1) != SQLITE_NULL) e.userId = columnText(st.s, 1);
    e.name = columnText(st.s, 2);
    if (sqlite3_column_type(st.s, 3) != SQLITE_NULL) {
      const QByteArray text = columnText(st.s, 3).toUtf8();
      Json params = Json::parse(text.begin(), text.end(), nullptr, false);
      if (params.is_discarded() || params.is_null()) params = Json::object();
      e.params = params;
    }
    e.time = QDateTime::fromSecsSinceEpoch(sqlite3_column_int64(st.s, 4), Qt::UTC);
    out.push_back(std::move(e));
  }
  if (rc != SQLITE_DONE) throw ReportError(std::string("report database: ") + sqlite3_errmsg(db_));
  return out;
}

void ReportSdkDatabase::deleteEventsByIds(const std::vector<QString>& ids) {
  if (ids.empty()) return;
  exec("BEGIN IMMEDIATE");
  try {
    Statement st(db_, "DELETE FROM reports WHERE id = ?");
    for (const auto& id : ids) {
      sqlite3_reset(st.s);
      st.bindText(1, id);
      if (sqlite3_step(st.s) != SQLITE_DONE) throw ReportError(std::string("report database: ") + sqlite3_errmsg(db_));
    }
    exec("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

QString ReportSdk::defaultDatabasePath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/report-3.sqlite");
}

void ReportSdk::init(ReportSdkConfig config) {
  if (sdkInstance()) return;
  sdkInstance().reset(new ReportSdk(std::move(config)));
}

ReportSdk* ReportSdk::instance() { return sdkInstance().get(); }

ReportSdk::ReportSdk(ReportSdkConfig config) : config_(std::move(config)) {
  if (!config_.clock) config_.clock = [] { return QDateTime::currentDateTimeUtc(); };
  if (config_.databasePath.isEmpty()) config_.databasePath = defaultDatabasePath();
  if (config_.retryDelays.empty()) config_.retryDelays = {seconds(1)};
  db_ = std::make_unique<ReportSdkDatabase>(config_.databasePath);
  debounce_.setSingleShot(true);
  connect(&debounce_, &QTimer::timeout, this, [this] {
    [](ReportSdk* self) -> QCoro::Task<void> {
      try {
        co_await self->triggerReport();
      } catch (const std::exception& e) {
        log::warning(std::string("[ReportSdk] report run failed: ") + e.what());
      }
    }(this);
  });
  connect(&lifecycle::AppLifecycleBinding::instance(), &lifecycle::AppLifecycleBinding::stateChanged, this,
          [this](lifecycle::AppLifecycleState s) {
            if (s == lifecycle::AppLifecycleState::inactive) debounce_.start(0);
          });
}

QCoro::Task<void> ReportSdk::reportEvent(std::string name, Json params) {
  storeEvent(name, std::move(params));
  co_return;
}

void ReportSdk::storeEvent(const std::string& name, Json params) {
  Event e;
  e.id = timeBasedUuid();
  e.userId = userId_;
  e.name = QString::fromStdString(name);
  e.time = config_.clock();
  e.params = std::move(params);
  db_->insertEvent(e);
  debounce_.start(config_.debounce);
}

void ReportSdk::reportEventDetached(const std::string& name, const Json& params) {
  try {
    storeEvent(name, params);
  } catch (const std::exception& e) {
    log::warning("[ReportSdk] unable to store event " + name + ": " + e.what());
  }
}

QCoro::Task<void> ReportSdk::triggerReport() {
  if (running_) co_return;
  co_await reportPendingEvents();
}

QCoro::Task<void> ReportSdk::reportPendingEvents() {
  if (running_) co_return;
  running_ = true;
  try {
    while (true) {
      const auto batch = db_->pendingEvents(config_.batchSize);
      if (batch.empty()) break;
      co_await retrySendBatch(batch);
      std::vector<QString> ids;
      for (const auto& e : batch) ids.push_back(e.id);
      db_->deleteEventsByIds(ids);
    }
  } catch (...) {
    running_ = false;
    throw;
  }
  running_ = false;
}

QCoro::Task<void> ReportSdk::retrySendBatch(const std::vector<Event>& events) {
  for (size_t tries = 0;; ++tries) {
    if (co_await sendBatch(events)) co_return;
    co_await QCoro::sleepFor(config_.retryDelays[std::min(tries, config_.retryDelays.size() - 1)]);
  }
}

QCoro::Task<bool> ReportSdk::sendBatch(const std::vector<Event>& events) {
  Json body;
  body["timestamp_micros"] = std::to_string(config_.clock().toMSecsSinceEpoch() * 1000LL);
  Json list = Json::array();
  for (const auto& e : events) list.push_back(e.toJson());
  body["events"] = std::move(list);

  QNetworkRequest request(config_.url);
  request.setRawHeader("Content-Type", "application/json");
  if (config_.extraHeaders)
    for (const auto& [k, v] : config_.extraHeaders()) request.setRawHeader(k, v);
  QNetworkAccessManager* network = http_.get();
  if (!network) co_return false;  // the application has ended
  QNetworkReply* reply = network->post(request, QByteArray::fromStdString(body.dump()));
  co_await qCoro(reply, &QNetworkReply::finished);
  reply->deleteLater();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status != 200)
    log::warning("[ReportSdk] batch of " + std::to_string(events.size()) + " not accepted: " +
                 (status ? "HTTP " + std::to_string(status) : reply->errorString().toStdString()));
  co_return status == 200;
}

}  // namespace korvella::report
