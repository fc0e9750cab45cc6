#include "data_access_layer/src/database/sql/table.h"

namespace korvella::db {

std::string quoteIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

const std::string& entityName(const SchemaEntity& entity) {
  return std::visit([](const auto& e) -> const std::string& { return e.name; }, entity);
}

const ColumnSpec* TableSpec::column(const std::string& columnName) const {
  for (const auto& c : columns)
    if (c.name == columnName) return &c;
  return nullptr;
}

std::string TableSpec::createSql() const {
  std::string sql = "CREATE TABLE IF NOT EXISTS " + quoteIdentifier(name) + " (";
  bool first = true;
  for (const auto& c : columns) {
    if (!first) sql += ", ";
    first = false;
    sql += quoteIdentifier(c.name) + " " + c.type;
    if (c.notNull) sql += " NOT NULL";
    if (!c.defaultSql.empty()) sql += " DEFAULT " + c.defaultSql;
    if (!c.check.empty()) sql += " " + c.check;
  }
  if (!primaryKey.empty()) {
    sql += ", PRIMARY KEY (";
    for (size_t i = 0; i < primaryKey.size(); ++i) sql += (i ? ", " : "") + quoteIdentifier(primaryKey[i]);
    sql += ")";
  }
  sql += ")";
  if (withoutRowid) sql += " WITHOUT ROWID";
  return sql;
}

std::string TableSpec::selectAllSql() const {
  std::string sql = "SELECT ";
  for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + quoteIdentifier(columns[i].name);
  return sql + " FROM " + quoteIdentifier(name);
}

bool RowValues::has(const std::string& column) const {
  for (const auto& [name, value] : cells_)
    if (name == column) return true;
  return false;
}

namespace {

void tableCheckColumns(const TableSpec& table, const RowValues& row) {
  for (const auto& [name, value] : row.cells())
    if (!table.column(name)) throw SqlError("The table " + table.name + " has no column " + name);
}

}  // namespace

SqlStatement insertStatement(const TableSpec& table, const RowValues& row, OnConflict mode) {
  for (const auto& c : table.columns)
    if (c.required && !row.has(c.name)) throw MissingFieldError(table.name, c.field.empty() ? c.name : c.field);
  tableCheckColumns(table, row);
  SqlStatement s;
  s.sql = mode == OnConflict::replace ? "INSERT OR REPLACE INTO " : "INSERT INTO ";
  s.sql += quoteIdentifier(table.name);
  if (row.empty()) {
    s.sql += " DEFAULT VALUES";
  } else {
    std::string names, marks;
    for (const auto& [name, value] : row.cells()) {
      names += (names.empty() ? "" : ", ") + quoteIdentifier(name);
      marks += marks.empty() ? "?" : ", ?";
      s.args.push_back(value);
    }
    s.sql += " (" + names + ") VALUES (" + marks + ")";
  }
  if (mode == OnConflict::upsert || mode == OnConflict::doNothing) {
    std::string key;
    for (const auto& k : table.primaryKey) key += (key.empty() ? "" : ", ") + quoteIdentifier(k);
    std::string updates;
    if (mode == OnConflict::upsert) {
      for (const auto& [name, value] : row.cells()) {
        bool isKey = false;
        for (const auto& k : table.primaryKey) isKey = isKey || k == name;
        if (isKey) continue;
        updates += (updates.empty() ? "" : ", ") + quoteIdentifier(name) + " = excluded." + quoteIdentifier(name);
      }
    }
    s.sql += " ON CONFLICT (" + key + ")";
    s.sql += updates.empty() ? " DO NOTHING" : " DO UPDATE SET " + updates;
  }
  return s;
}

SqlStatement updateStatement(const TableSpec& table, const RowValues& row, const std::string& where,
                             std::vector<SqlValue> whereArgs) {
  if (row.empty()) throw SqlError("An update of " + table.name + " names no column");
  tableCheckColumns(table, row);
  SqlStatement s;
  s.sql = "UPDATE " + quoteIdentifier(table.name) + " SET ";
  bool first = true;
  for (const auto& [name, value] : row.cells()) {
    s.sql += (first ? "" : ", ") + quoteIdentifier(name) + " = ?";
    first = false;
    s.args.push_back(value);
  }
  if (!where.empty()) s.sql += " WHERE " + where;
  for (auto& a : whereArgs) s.args.push_back(std::move(a));
  return s;
}

}  // namespace korvella::db
