// Table definitions, companions and the statement builders over them.
//
// A TableSpec describes one table (columns, primary key, WITHOUT ROWID) and
// yields its CREATE TABLE text. A companion is a partial row: each column slot
// is absent, present with a value, or present with null (Slot<T>); it turns
// into RowValues, the ordered present columns with their stored cells, which
// the builders make into statements with every value bound as a parameter.
// Table and column names come only from TableSpecs written in code.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "data_access_layer/src/database/sql/sql_types.h"

namespace korvella::db {

struct ColumnSpec {
  std::string name;   // SQL name, e.g. "expire_at"
  std::string field;  // the row record's field, e.g. "expireAt"; names a missing required value
  std::string type;   // "TEXT", "INTEGER", "REAL", "BLOB"
  bool notNull = true;
  std::string defaultSql;  // SQL text of the DEFAULT, empty for none, e.g. "0", "''"
  std::string check;       // full constraint text, e.g. "CHECK (\"hide\" IN (0, 1))"
  bool required = false;   // an insert must give it (checked before any SQL runs)
};

struct TableSpec {
  std::string name;
  std::vector<ColumnSpec> columns;
  std::vector<std::string> primaryKey;  // column names in key order
  bool withoutRowid = false;

  const ColumnSpec* column(const std::string& name) const;
  // CREATE TABLE IF NOT EXISTS with columns, constraints and the key.
  std::string createSql() const;
  // SELECT of every column, for "SELECT ... FROM table" reads by name.
  std::string selectAllSql() const;
};

struct IndexSpec {
  std::string name;
  std::string table;
  std::string createSql;  // the CREATE INDEX statement as registered
};

// One entry of a database's registry: a table or an index.
using SchemaEntity = std::variant<TableSpec, IndexSpec>;
const std::string& entityName(const SchemaEntity& entity);

// Double-quoted SQL identifier.
std::string quoteIdentifier(const std::string& name);

// One companion slot: absent (not written), a value, or null (writes NULL).
template <typename T>
class Slot {
 public:
  Slot() = default;                                                  // absent
  Slot(T value) : state_(State::value), value_(std::move(value)) {}  // NOLINT: implicit by design
  Slot(std::nullopt_t) : state_(State::null) {}                      // NOLINT: present null
  // Present either way: a value, or null for an empty optional.
  static Slot of(std::optional<T> value) { return value ? Slot(std::move(*value)) : Slot(std::nullopt); }
  static Slot absent() { return Slot(); }

  bool present() const { return state_ != State::absent; }
  bool isNull() const { return state_ == State::null; }
  // The value of a present non-null slot.
  const T& value() const { return *value_; }
  // Present: the value or nullopt.
  std::optional<T> optional() const { return value_; }

  bool operator==(const Slot&) const = default;

 private:
  enum class State { absent, value, null };
  State state_ = State::absent;
  std::optional<T> value_;
};

// The present columns of a partial row, in column order, as stored cells.
class RowValues {
 public:
  // Adds the slot when present, through the converter (converter/converters.h);
  // a present null is NULL without calling the converter.
  template <typename Converter, typename T>
  RowValues& put(std::string column, const Slot<T>& slot) {
    if (!slot.present()) return *this;
    reserveFirst();
    cells_.emplace_back(std::move(column), slot.isNull() ? SqlValue(nullptr) : Converter::toSql(slot.value()));
    return *this;
  }
  RowValues& set(std::string column, SqlValue value) {
    reserveFirst();
    cells_.emplace_back(std::move(column), std::move(value));
    return *this;
  }
  bool has(const std::string& column) const;
  bool empty() const { return cells_.empty(); }
  const std::vector<std::pair<std::string, SqlValue>>& cells() const { return cells_; }
  // The cells for a statement builder to move its values out of.
  std::vector<std::pair<std::string, SqlValue>>& cells() { return cells_; }

 private:
  // Room for a typical row at the first cell, not one regrowth per few cells.
  void reserveFirst() {
    if (cells_.capacity() == 0) cells_.reserve(8);
  }

  std::vector<std::pair<std::string, SqlValue>> cells_;
};

enum class OnConflict {
  fail,       // plain INSERT
  upsert,     // ON CONFLICT (primary key) DO UPDATE SET each written column
  doNothing,  // insert-if-absent: ON CONFLICT (primary key) DO NOTHING
  replace,    // INSERT OR REPLACE
};

// INSERT of the present columns. Refuses (MissingFieldError, before any SQL)
// a row lacking a required column, and rejects columns the table lacks.
// The SQL text is built once per table, column list and mode on each thread.
SqlStatement insertStatement(const TableSpec& table, const RowValues& row, OnConflict mode = OnConflict::fail);
// The same, the values moved out of `row`.
SqlStatement insertStatement(const TableSpec& table, RowValues&& row, OnConflict mode = OnConflict::fail);
inline SqlStatement upsertStatement(const TableSpec& table, const RowValues& row) {
  return insertStatement(table, row, OnConflict::upsert);
}
inline SqlStatement upsertStatement(const TableSpec& table, RowValues&& row) {
  return insertStatement(table, std::move(row), OnConflict::upsert);
}
inline SqlStatement insertIfAbsentStatement(const TableSpec& table, const RowValues& row) {
  return insertStatement(table, row, OnConflict::doNothing);
}
inline SqlStatement insertIfAbsentStatement(const TableSpec& table, RowValues&& row) {
  return insertStatement(table, std::move(row), OnConflict::doNothing);
}
// UPDATE of the present columns; `where` is SQL with "?" placeholders bound
// to `whereArgs` after the column values.
SqlStatement updateStatement(const TableSpec& table, const RowValues& row, const std::string& where,
                             std::vector<SqlValue> whereArgs);

}  // namespace korvella::db
