// A fresh encrypted per-user file for each DAO test, with raw SQL helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_access_layer/src/database/tests/db_test_support.h"

namespace korvella::db::testing {

class DaoTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  TestClock clock;
  AppDatabase db{"42", testSettings(dir, clock)};

  void TearDown() override { await(db.close()); }

  std::vector<Row> rows(const std::string& sql, std::vector<SqlValue> args = {}) {
    SqlStatement s{sql, std::move(args)};
    return await(db.sql().query(std::move(s)));
  }
  Row one(const std::string& sql, std::vector<SqlValue> args = {}) {
    auto all = rows(sql, std::move(args));
    if (all.size() != 1) throw std::runtime_error("expected one row, got " + std::to_string(all.size()));
    return all.front();
  }
  void exec(const std::string& sql, std::vector<SqlValue> args = {}) {
    SqlStatement s{sql, std::move(args)};
    await(db.sql().execute(std::move(s)));
  }
  int64_t count(const std::string& table) {
    return std::get<int64_t>(one("SELECT COUNT(*) AS n FROM " + table)["n"]);
  }
  // Waits for every write queued before it (fire-and-forget ones included).
  void drain() { await(db.sql().exec("SELECT 1")); }
};

inline QDateTime secondsAt(int64_t epochSeconds, int ms = 0) {
  return QDateTime::fromMSecsSinceEpoch(epochSeconds * 1000 + ms);
}

}  // namespace korvella::db::testing
