/*
 * Carries a SQLite file up the schema versions, one step at a time. upgradeSchema loops over
 * migrationSteps, which picks a step by its position in a fixed list, switches foreign keys off
 * around a transaction and, inside it, runs the step and writes the new user_version. The step
 * gets the shapes of the version it leads to and changes the schema through SchemaOperations,
 * which works on the same connection and so inside that transaction.
 */
#include "data_access_layer/src/database/migration/schema_steps.h"

#include <stdexcept>

#include "data_access_layer/src/database/sql/table.h"

namespace korvella::db::migration {

namespace {

std::vector<std::string> stepsExistingColumns(Connection& c, const std::string& table) {
  std::vector<std::string> names;
  c.each("SELECT name FROM pragma_table_info(?)", {table},
         [&](const Row& row) { names.push_back(std::get<std::string>(row["name"])); });
  if (names.empty()) throw SqlError("no such table: " + table);
  return names;
}

bool stepsForeignKeysOn(Connection& c) {
  return std::get<int64_t>(c.query("PRAGMA foreign_keys").at(0).values().at(0)) != 0;
}

void stepsAdd(SchemaOperations& ops, const SchemaShapes& target, const std::string& table,
              const std::vector<std::string>& columns) {
  for (const auto& column : columns) ops.addColumn(target.table(table), column);
}

}  // namespace

void SchemaOperations::createTable(const TableShape& shape) { c_.exec(shape.createSql()); }

// SQLite puts an added column last and gives existing rows its default, so a NOT NULL definition
// needs a non-NULL default or the statement fails.
void SchemaOperations::addColumn(const TableShape& shape, const std::string& column) {
  c_.exec("ALTER TABLE " + quoteIdentifier(shape.name) + " ADD COLUMN " + shape.column(column).definition());
}

void SchemaOperations::rebuildTable(const TableShape& shape, const std::map<std::string, std::string>& fills) {
  const auto existing = stepsExistingColumns(c_, shape.name);
  auto had = [&](const std::string& name) {
    for (const auto& e : existing)
      if (e == name) return true;
    return false;
  };
  std::vector<std::string> recreate;
  // DROP TABLE takes the table's indices and triggers with it, so their SQL is read first.
  // Automatic indices have a NULL sql and come back with CREATE TABLE.
  c_.each("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger', 'view') "
          "AND sql IS NOT NULL",
          {shape.name}, [&](const Row& row) { recreate.push_back(std::get<std::string>(row["sql"])); });

  const std::string temporary = shape.name + "_upgrade_new";
  // createSql says IF NOT EXISTS, so a leftover table of this name would otherwise be kept with
  // its old columns and rows.
  c_.exec("DROP TABLE IF EXISTS " + quoteIdentifier(temporary));
  c_.exec(shape.createSql(temporary));
  std::string into, select;
  for (const auto& column : shape.columns) {
    std::string value;
    // A fill wins even over an existing column and goes into the SELECT as raw SQL: {"flags", "0"}
    // adds flags to the column list and 0 to the select list, at the same position in both.
    if (auto fill = fills.find(column.name); fill != fills.end()) {
      value = fill->second;
    } else if (had(column.name)) {
      value = quoteIdentifier(column.name);
    } else {
      continue;  // new without a fill: takes its default
    }
    into += (into.empty() ? "" : ", ") + quoteIdentifier(column.name);
    select += (select.empty() ? "" : ", ") + value;
  }
  c_.exec("INSERT INTO " + quoteIdentifier(temporary) + " (" + into + ") SELECT " + select + " FROM " +
          quoteIdentifier(shape.name));
  // The old name must be free before the rename, and the saved statements name the original table,
  // so they run last.
  c_.exec("DROP TABLE " + quoteIdentifier(shape.name));
  c_.exec("ALTER TABLE " + quoteIdentifier(temporary) + " RENAME TO " + quoteIdentifier(shape.name));
  for (const auto& sql : recreate) c_.exec(sql);
}

// The list is built once, on the first call, and its length bounds what migrationSteps accepts. A
// new step goes at the end, and SchemaShapes must accept its target version, or migrationSteps
// throws before running it.
const std::vector<MigrationStep>& migrationStepList() {
  static const std::vector<MigrationStep> steps{
      // 1 -> 2
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        ops.rebuildTable(t.table("dm_channels"), {{"admin_ids", "NULL"}});
      },
      // 2 -> 3
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        ops.createTable(t.table("provider_storage"));
      },
      // 3 -> 4
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        ops.rebuildTable(t.table("communities"), {{"claim_role", "NULL"}, {"joined_at", "NULL"}});
      },
      // 4 -> 5
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        ops.rebuildTable(t.table("communities"), {{"flags", "0"}});
      },
      // 5 -> 6
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        ops.rebuildTable(t.table("channels"), {});
      },
      // 6 -> 7
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        ops.rebuildTable(t.table("dm_channels"), {});
      },
      // 7 -> 8
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        ops.rebuildTable(t.table("communities"), {});
      },
      // 8 -> 9
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        stepsAdd(ops, t, "messages", {"destruct_at", "destruct_ttl"});
      },
      // 9 -> 10
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        stepsAdd(ops, t, "drafts", {"update_at"});
      },
      // 10 -> 11
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        stepsAdd(ops, t, "dm_channels", {"hide"});
      },
      // 11 -> 12
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        stepsAdd(ops, t, "dm_channels", {"host_only_share", "preemptive_disabled"});
      },
      // 12 -> 13: the saved list time predates the new column, so the next
      // direct-message load must fetch the whole list.
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks& hooks) {
        stepsAdd(ops, t, "dm_channels", {"last_update_time"});
        // An empty std::function throws when called, hence the test. A later rollback of the step
        // does not take the call back.
        if (hooks.deleteBoxEntry) hooks.deleteBoxEntry("user-prefs-2", "dmListTime");
      },
      // 13 -> 14
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        stepsAdd(ops, t, "users", {"flags"});
      },
      // 14 -> 15
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        stepsAdd(ops, t, "users", {"phone_discoverable"});
        ops.createTable(t.table("contact_local_entries"));
        ops.createTable(t.table("contact_matched_results"));
        ops.createTable(t.table("contact_sync_metas"));
      },
      // 15 -> 16
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        stepsAdd(ops, t, "messages", {"msg_time"});
      },
      // 16 -> 17
      [](SchemaOperations& ops, const SchemaShapes& t, const UpgradeHooks&) {
        stepsAdd(ops, t, "communities", {"exclusive_code"});
        stepsAdd(ops, t, "drafts", {"extra"});
      },
  };
  return steps;
}

int64_t migrationSteps(Connection& c, int64_t from, const UpgradeHooks& hooks) {
  const auto& steps = migrationStepList();
  if (from < 1 || from > int64_t(steps.size())) throw std::invalid_argument("Unknown migration from " + std::to_string(from));
  const int64_t next = from + 1;
  const SchemaShapes target{int(next)};
  // A rebuild must not run with foreign keys on, and the pragma has no effect
  // inside a transaction: switch it off around the step.
  const bool foreignKeys = stepsForeignKeysOn(c);
  if (foreignKeys) c.exec("PRAGMA foreign_keys = OFF");
  try {
    c.transaction([&] {
      SchemaOperations ops(c);
      steps[size_t(from - 1)](ops, target, hooks);
      // foreign_key_check lists one row per violation. Throwing here, before the commit, undoes
      // the step. The check is skipped when enforcement was off at the start.
      if (foreignKeys && !c.query("PRAGMA foreign_key_check").empty())
        throw SqlError("The upgrade to schema version " + std::to_string(next) + " broke a foreign key");
      c.exec("PRAGMA user_version = " + std::to_string(next));
    });
  } catch (...) {
    if (foreignKeys) c.exec("PRAGMA foreign_keys = ON");
    throw;
  }
  if (foreignKeys) c.exec("PRAGMA foreign_keys = ON");
  return next;
}

void upgradeSchema(Connection& c, int64_t from, int64_t to, const UpgradeHooks& hooks) {
  if (from > to)
    throw SqlError("Migration steps can only upgrade: the file has schema version " + std::to_string(from) +
                   ", newer than this build's " + std::to_string(to));
  // From 14 to 17 this runs the steps from 14, 15 and 16; when both versions are equal it does
  // nothing. A start at 0 gets the invalid_argument of migrationSteps.
  for (int64_t v = from; v < to;) v = migrationSteps(c, v, hooks);
}

}  // namespace korvella::db::migration
