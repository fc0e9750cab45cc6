#include "data_access_layer/src/database/dao/provider_storage_dao.h"

#include <chrono>

#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db {

ProviderStorageDao::ProviderStorageDao(SqlDatabase& database, std::function<int64_t()> clock)
    : database_(database), clock_(clock ? std::move(clock) : &ProviderStorageDao::systemTimestamp) {}

int64_t ProviderStorageDao::systemTimestamp() {
  using namespace std::chrono;
  const auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  // Rounded down, also before the epoch.
  return us >= 0 ? us / 1000 : -((-us + 999) / 1000);
}

SqlStatement ProviderStorageDao::deleteOutOfDateStatement(int64_t now) {
  SqlStatement s;
  s.sql = "DELETE FROM \"provider_storage\" WHERE \"expire_at\" < ?";
  s.args.emplace_back(now);
  return s;
}

QCoro::Task<> ProviderStorageDao::insertRow(ProviderStorageCompanion row) {
  // Built on the caller's thread, so a missing field fails before any SQL.
  co_await database_.execute(upsertStatement(tables::providerStorage(), row.toValues()));
}

QCoro::Task<std::optional<ProviderStorageData>> ProviderStorageDao::getRow(std::string key) {
  SqlStatement s;
  s.sql = tables::providerStorage().selectAllSql() + " WHERE \"key\" = ?";
  s.args.emplace_back(std::move(key));
  const auto rows = co_await database_.query(std::move(s));
  if (rows.empty()) co_return std::nullopt;
  co_return ProviderStorageData::fromRow(rows.front());
}

QCoro::Task<> ProviderStorageDao::deleteRow(std::string key) {
  SqlStatement s;
  s.sql = "DELETE FROM \"provider_storage\" WHERE \"key\" = ?";
  s.args.emplace_back(std::move(key));
  co_await database_.execute(std::move(s));
}

QCoro::Task<> ProviderStorageDao::deleteOutOfDate() {
  co_await database_.execute(deleteOutOfDateStatement(currentTimestamp()));
}

void ProviderStorageDao::clear() {
  database_.post([](Connection& c) { c.execute("DELETE FROM \"provider_storage\""); }, "clearing provider state");
}

}  // namespace korvella::db
