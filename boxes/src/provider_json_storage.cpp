/*
 * Carries provider state between the containers' storage interface and the rows of a user
 * database. Each operation first resolves the data-access object through dao(), so none is held
 * from one call to the next. Reading and writing turn a missing database or an exception into a
 * log line, while remove lets both reach its caller. Write stamps the expiry from the data-access
 * object's clock, and read hands it back without judging it.
 */
#include "boxes/src/provider_json_storage.h"

#include <chrono>
#include <limits>

#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/provider_storage_dao.h"
#include "extensions/src/logger.h"

namespace korvella::boxes {

ProviderJsonStorage::ProviderJsonStorage(DaoLookup dao) : dao_(std::move(dao)) {}

// Before sign-in every container's storage is asked for its state with no database open: that answer comes
// without an exception, whose unwinding pages in tables no later start-up step reads.
db::ProviderStorageDao* ProviderJsonStorage::dao() const {
  // An injected lookup returns a reference, so this branch never yields null; it can report a
  // missing database only by throwing.
  if (dao_) return &dao_();
  const auto database = db::currentDatabasePointer();
  return database ? &database->providerStorageDao() : nullptr;
}

namespace {
// Builds the exception for its text alone, so the line reads as if it had been thrown and caught.
void logNoDatabase(const char* what) {
  log::info(std::string("ProviderJsonStorage ") + what + " error: " + db::NoCurrentDatabaseError().what());
}
}  // namespace

QCoro::Task<std::optional<provider::StoredState>> ProviderJsonStorage::read(std::string key) {
  try {
    auto* dao = this->dao();
    if (!dao) {
      logNoDatabase("read");
      co_return std::nullopt;
    }
    auto row = co_await dao->getRow(std::move(key));
    if (!row) co_return std::nullopt;
    provider::StoredState state;
    state.json = std::move(row->json);
    state.destroyKey = std::move(row->destroyKey);
    // A row without expiry never goes stale.
    state.expireAt = row->expireAt.value_or(std::numeric_limits<std::int64_t>::max());
    co_return state;
  } catch (const std::exception& e) {
    log::info(std::string("ProviderJsonStorage read error: ") + e.what());
  }
  co_return std::nullopt;
}

QCoro::Task<> ProviderJsonStorage::write(std::string key, std::string json, provider::PersistOptions options) {
  try {
    auto* found = this->dao();
    if (!found) {
      logNoDatabase("write");
      co_return;
    }
    auto& dao = *found;
    // Both casts drop fractions: 1,999 microseconds count as 1 ms, while the two-day default gives
    // 172,800,000 ms.
    const auto cacheMs = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration_cast<std::chrono::microseconds>(options.cacheTime));
    db::ProviderStorageCompanion row;
    row.key = std::move(key);
    row.json = std::move(json);
    row.expireAt = dao.currentTimestamp() + cacheMs.count();
    row.destroyKey = db::Slot<std::string>::of(options.destroyKey);
    co_await dao.insertRow(std::move(row));
  } catch (const std::exception& e) {
    log::info(std::string("ProviderJsonStorage write error: ") + e.what());
  }
}

QCoro::Task<> ProviderJsonStorage::remove(std::string key) {
  auto* dao = this->dao();
  if (!dao) throw db::NoCurrentDatabaseError();
  co_await dao->deleteRow(std::move(key));
}

QCoro::Task<> ProviderJsonStorage::deleteOutOfDate() {
  try {
    if (auto* dao = this->dao()) co_await dao->deleteOutOfDate();
  } catch (const std::exception&) {
    // the next container's purge tries again
  }
}

std::int64_t ProviderJsonStorage::nowMs() const {
  try {
    if (auto* dao = this->dao()) return dao->currentTimestamp();
    return db::ProviderStorageDao::systemTimestamp();
  } catch (const std::exception&) {
    // Reached when the lookup or its clock throws, so the caller still gets a time.
    return db::ProviderStorageDao::systemTimestamp();
  }
}

std::shared_ptr<ProviderJsonStorage> createProviderJsonStorage(ProviderJsonStorage::DaoLookup dao) {
  auto storage = std::make_shared<ProviderJsonStorage>(std::move(dao));
  // The task runs at once up to its first suspension. Dropping it loses no error, because the
  // purge swallows its own exceptions.
  storage->deleteOutOfDate();  // not awaited
  return storage;
}

}  // namespace korvella::boxes
