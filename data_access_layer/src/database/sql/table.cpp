/*
 * Builds SQL text from table definitions and partial rows, with cell values bound as "?" arguments
 * while names go into the text as quoted identifiers. The insert path checks the row against its
 * definition, fetches or builds the text in a per-thread cache, then lists the arguments in the
 * same cell order as the placeholders. Updates run a lighter check and build their text afresh on
 * every call. Both paths throw before a statement exists, so a refused row reaches no database.
 */
#include "data_access_layer/src/database/sql/table.h"

namespace korvella::db {

// Wraps the name in double quotes and doubles a quote inside it, so that it cannot end the
// identifier early: a"b becomes "a""b".
std::string quoteIdentifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

const std::string& entityName(const SchemaEntity& entity) {
  // The lambda spells out its reference return type because a deduced one would return a copy, and
  // the function would then hand back a dangling reference.
  return std::visit([](const auto& e) -> const std::string& { return e.name; }, entity);
}

// The pointer aims into `columns`, so it is valid only while that vector stays unchanged. An
// unknown name gives nullptr, which tableCheckColumns turns into an error.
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
    // The default and the check are pasted in as they stand, so they must already be valid SQL; a
    // text default needs its own quotes.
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

// Looks at the name alone, so a column present with NULL counts as given and satisfies the
// required check of an insert.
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

namespace {

std::string tableInsertSql(const TableSpec& table, const RowValues& row, OnConflict mode) {
  std::string sql = mode == OnConflict::replace ? "INSERT OR REPLACE INTO " : "INSERT INTO ";
  sql += quoteIdentifier(table.name);
  // An empty column list with empty VALUES is not valid SQLite syntax, so a row without cells
  // takes every default this way.
  if (row.empty()) {
    sql += " DEFAULT VALUES";
  } else {
    std::string names, marks;
    for (const auto& [name, value] : row.cells()) {
      names += (names.empty() ? "" : ", ") + quoteIdentifier(name);
      // One mark per cell, in cell order; insertStatement pushes its arguments in that same order,
      // and the two must stay in step.
      marks += marks.empty() ? "?" : ", ?";
    }
    sql += " (" + names + ") VALUES (" + marks + ")";
  }
  if (mode == OnConflict::upsert || mode == OnConflict::doNothing) {
    std::string key;
    for (const auto& k : table.primaryKey) key += (key.empty() ? "" : ", ") + quoteIdentifier(k);
    std::string updates;
    if (mode == OnConflict::upsert) {
      for (const auto& [name, value] : row.cells()) {
        bool isKey = false;
        for (const auto& k : table.primaryKey) isKey = isKey || k == name;
        // Key columns identify the conflicting row and are not reassigned. With key id, a row of
        // id and name gives ON CONFLICT ("id") DO UPDATE SET "name" = excluded."name". A row of id
        // alone leaves `updates` empty and falls back to DO NOTHING.
        if (isKey) continue;
        updates += (updates.empty() ? "" : ", ") + quoteIdentifier(name) + " = excluded." + quoteIdentifier(name);
      }
    }
    sql += " ON CONFLICT (" + key + ")";
    sql += updates.empty() ? " DO NOTHING" : " DO UPDATE SET " + updates;
  }
  return sql;
}

void tableCheckInsert(const TableSpec& table, const RowValues& row) {
  for (const auto& c : table.columns)
    if (c.required && !row.has(c.name)) throw MissingFieldError(table.name, c.field.empty() ? c.name : c.field);
  tableCheckColumns(table, row);
}

// Insert texts built lately on this thread: a batch of rows of one shape
// builds its text once, and its statements share it. Keyed by everything the
// text depends on.
struct TableInsertText {
  std::string table;
  std::vector<std::string> primaryKey;
  OnConflict mode;
  std::vector<std::string> columns;
  SqlText sql;
  // The definition these columns were last checked against: a row of the
  // same columns for the same definition passes the same checks.
  const TableSpec* checkedFor = nullptr;
  // Compared along with the address, so a definition that gained or lost columns in place is
  // checked again.
  size_t checkedColumnCount = 0;

  // Column order matters: rows (a, b) and (b, a) need separate texts, since the arguments follow
  // the cell order.
  bool matches(const TableSpec& t, const RowValues& row, OnConflict m) const {
    if (m != mode || columns.size() != row.cells().size() || t.name != table || t.primaryKey != primaryKey)
      return false;
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i] != row.cells()[i].first) return false;
    return true;
  }
};

constexpr size_t kInsertTexts = 32;

// The insert text of the row, after its checks (skipped when these columns
// passed them for this definition already).
const SqlText& tableCheckedInsertSql(const TableSpec& table, const RowValues& row, OnConflict mode) {
  // Being per thread, the cache needs no lock. The returned reference points into this vector, and
  // a later call on the thread may grow it or overwrite the slot, so callers must use it at once.
  thread_local std::vector<TableInsertText> texts;
  thread_local size_t next = 0;
  for (auto& t : texts) {
    if (!t.matches(table, row, mode)) continue;
    if (t.checkedFor != &table || t.checkedColumnCount != table.columns.size()) {
      // A throw here leaves the entry unmarked, so the next row of this shape is checked again.
      tableCheckInsert(table, row);
      t.checkedFor = &table;
      t.checkedColumnCount = table.columns.size();
    }
    return t.sql;
  }
  // Checking before building keeps a refused row from taking up a cache slot.
  tableCheckInsert(table, row);
  TableInsertText entry{table.name, table.primaryKey,    mode, {}, tableInsertSql(table, row, mode),
                        &table,     table.columns.size()};
  entry.columns.reserve(row.cells().size());
  for (const auto& [name, value] : row.cells()) entry.columns.push_back(name);
  if (texts.size() < kInsertTexts) {
    texts.push_back(std::move(entry));
    return texts.back().sql;
  }
  // Once full, the slots are reused in turn: the 33rd distinct text replaces slot 0, the 34th slot
  // 1, whether or not the old text is still in demand.
  TableInsertText& slot = texts[next];
  next = (next + 1) % kInsertTexts;
  slot = std::move(entry);
  return slot.sql;
}

}  // namespace

SqlStatement insertStatement(const TableSpec& table, const RowValues& row, OnConflict mode) {
  SqlStatement s{tableCheckedInsertSql(table, row, mode), {}};
  s.args.reserve(row.cells().size());
  for (const auto& [name, value] : row.cells()) s.args.push_back(value);
  return s;
}

SqlStatement insertStatement(const TableSpec& table, RowValues&& row, OnConflict mode) {
  SqlStatement s{tableCheckedInsertSql(table, row, mode), {}};
  s.args.reserve(row.cells().size());
  // The values may be moved out by now because the SQL text depends on the names alone. The
  // caller's row keeps its column names but should not be read for values afterwards.
  for (auto& [name, value] : row.cells()) s.args.push_back(std::move(value));
  return s;
}

// Required columns are not demanded here, since an update may touch just some of them. An empty
// `where` leaves the clause out and updates every row of the table.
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
  // These follow the SET values because the WHERE marks come later in the text: setting name with
  // "id = ?" binds the name first, then the id.
  for (auto& a : whereArgs) s.args.push_back(std::move(a));
  return s;
}

}  // namespace korvella::db
