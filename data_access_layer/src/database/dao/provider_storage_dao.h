// Data access to `provider_storage`. Every statement runs on the database's
// worker; failures reach the awaiting caller, except in clear().
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/entity/provider_storage.h"
#include "data_access_layer/src/database/sql/sql_database.h"

namespace korvella::db {

class ProviderStorageDao {
 public:
  // `clock` gives the current UTC time in whole ms since the epoch.
  ProviderStorageDao(SqlDatabase& database, std::function<int64_t()> clock);

  // Upsert on `key`: the present columns are written, nulls included.
  QCoro::Task<> insertRow(ProviderStorageCompanion row);
  QCoro::Task<std::optional<ProviderStorageData>> getRow(std::string key);
  QCoro::Task<> deleteRow(std::string key);
  // Deletes the rows whose expire_at lies strictly before now; NULL never goes.
  QCoro::Task<> deleteOutOfDate();
  // Starts deleting every row and returns at once; a failure is only logged.
  void clear();

  int64_t currentTimestamp() const { return clock_(); }

  // The purge as a statement, for the open procedure, which runs it directly.
  static SqlStatement deleteOutOfDateStatement(int64_t now);
  // The system clock as `clock` expects it.
  static int64_t systemTimestamp();

 private:
  SqlDatabase& database_;
  std::function<int64_t()> clock_;
};

}  // namespace korvella::db
