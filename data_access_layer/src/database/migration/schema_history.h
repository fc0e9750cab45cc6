// The shape of every table at every schema version from 2 to 17.
//
// The upgrade steps build what they create or add from these shapes, never
// from the current table definitions, so a later change of a table cannot
// change what an old step does. No column was ever removed, renamed or given
// another type or constraint; a table at version n is its current columns
// minus those added after n.
#pragma once

#include <string>
#include <vector>

namespace korvella::db::migration {

struct ColumnShape {
  std::string name;        // SQL name
  std::string type;        // storage type
  std::string constraint;  // "NULL", "NOT NULL DEFAULT 0", ... as written in the DDL
  // "name type constraint"
  std::string definition() const;
};

struct TableShape {
  std::string name;
  std::vector<ColumnShape> columns;  // declaration order
  std::string primaryKey;            // the one table constraint, e.g. "PRIMARY KEY (channel_id)"
  bool withoutRowid = false;

  const ColumnShape& column(const std::string& columnName) const;  // std::out_of_range when missing
  bool hasColumn(const std::string& columnName) const;
  // CREATE TABLE IF NOT EXISTS under `asName` (the table's own name when empty).
  std::string createSql(const std::string& asName = {}) const;
};

// The tables of one version, in registry order, then the three indices.
class SchemaShapes {
 public:
  explicit SchemaShapes(int version);  // 2..17; std::invalid_argument otherwise
  int version() const { return version_; }
  const std::vector<TableShape>& tables() const { return tables_; }
  const TableShape& table(const std::string& name) const;  // std::out_of_range when the version lacks it
  bool hasTable(const std::string& name) const;
  // The CREATE INDEX statements, the same at every version.
  static const std::vector<std::string>& indexStatements();

 private:
  int version_;
  std::vector<TableShape> tables_;
};

}  // namespace korvella::db::migration
