// Schema upgrades: sixteen steps, each bringing a file from version n to n+1.
//
// Every step runs in its own transaction together with the write of the new
// user_version, so an interrupted upgrade leaves the file at the last step
// that completed and the next open resumes with the step after it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data_access_layer/src/database/migration/schema_history.h"
#include "data_access_layer/src/database/sql/connection.h"

namespace korvella::db::migration {

// What the steps need beyond the file itself.
struct UpgradeHooks {
  // Deletes one entry of the user's key-value box `box`. Called on the
  // database worker inside the step, so it must not wait for the UI thread:
  // queue the deletion there. Empty: nothing to delete.
  std::function<void(const std::string& box, const std::string& key)> deleteBoxEntry;
};

// The schema changes a step can make, all from shapes.
class SchemaOperations {
 public:
  explicit SchemaOperations(Connection& connection) : c_(connection) {}
  // CREATE TABLE IF NOT EXISTS from the shape.
  void createTable(const TableShape& shape);
  // ALTER TABLE ... ADD COLUMN with the shape's definition of `column`.
  void addColumn(const TableShape& shape, const std::string& column);
  // Rebuilds the table into `shape` (create under a temporary name, copy,
  // drop, rename, re-create its indices and triggers). A column in `fills`
  // takes that SQL expression; a column the old table lacks and `fills` does
  // not name takes its default; every other column is copied by name. Runs in
  // the caller's transaction; foreign keys must be off (the step runner does it).
  void rebuildTable(const TableShape& shape, const std::map<std::string, std::string>& fills);

 private:
  Connection& c_;
};

using MigrationStep = std::function<void(SchemaOperations&, const SchemaShapes& target, const UpgradeHooks&)>;

// The sixteen steps; element i brings version i+1 to i+2.
const std::vector<MigrationStep>& migrationStepList();

// Runs the step from `from` to from+1 in its own transaction, writing the new
// version with it, and returns from+1. std::invalid_argument "Unknown migration
// from n" for any `from` outside 1..16, before anything changes.
int64_t migrationSteps(Connection& connection, int64_t from, const UpgradeHooks& hooks);

// Brings the file from `from` to `to` one step at a time. A `from` above `to`
// fails with the downgrade error before any step runs.
void upgradeSchema(Connection& connection, int64_t from, int64_t to, const UpgradeHooks& hooks);

}  // namespace korvella::db::migration
