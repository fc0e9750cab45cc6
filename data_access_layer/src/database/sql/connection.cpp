#include "data_access_layer/src/database/sql/connection.h"

#include <sqlite3.h>

#include <type_traits>

#include "extensions/src/private_files.h"

namespace korvella::db {

namespace {

// How many distinct SQL texts a batch remembers; later ones go through the cache.
constexpr size_t kBatchTexts = 16;

// Resets a cached statement whatever way the step loop is left.
struct StatementReset {
  sqlite3_stmt* stmt;
  ~StatementReset() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

// A cell read through its value object: one call resolves the column, where
// each sqlite3_column_* call checks the index and the error state again. The
// value is unprotected, which is sound here: only the worker uses the
// connection, and the value is read before the statement steps on.
SqlValue connectionColumnValue(sqlite3_stmt* stmt, int i) {
  sqlite3_value* value = sqlite3_column_value(stmt, i);
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return int64_t(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
      return sqlite3_value_double(value);
    case SQLITE_TEXT: {
      auto text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      return std::string(text, size_t(sqlite3_value_bytes(value)));
    }
    case SQLITE_BLOB: {
      auto data = static_cast<const char*>(sqlite3_value_blob(value));
      return Blob{std::string(data ? data : "", size_t(sqlite3_value_bytes(value)))};
    }
    default:
      return nullptr;
  }
}

// Overwrites a cell in place: a text cell keeps its buffer for the next row.
void connectionAssignColumn(SqlValue& cell, sqlite3_stmt* stmt, int i) {
  sqlite3_value* value = sqlite3_column_value(stmt, i);
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      cell = int64_t(sqlite3_value_int64(value));
      return;
    case SQLITE_NULL:
      cell = nullptr;
      return;
    case SQLITE_TEXT: {
      auto text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      const size_t size = size_t(sqlite3_value_bytes(value));
      if (auto* s = std::get_if<std::string>(&cell)) {
        s->assign(text, size);
      } else {
        cell.emplace<std::string>(text, size);
      }
      return;
    }
    default:
      cell = connectionColumnValue(stmt, i);
  }
}

}  // namespace

SqlValue StatementRow::at(int index, std::string_view column) const {
  if (index < 0) throw SqlError("The result has no column named " + std::string(column));
  return connectionColumnValue(stmt_, index);
}

namespace {
// A text cell into `out`, keeping its buffer.
void connectionAssignText(sqlite3_value* value, std::string& out) {
  out.assign(reinterpret_cast<const char*>(sqlite3_value_text(value)), size_t(sqlite3_value_bytes(value)));
}
// In one lookup of the cell: NULL clears `out`, a cell of storage class `type` is read into it by `read`; false
// for any other class or index -1.
template <typename T, typename Read>
bool connectionOptionalCell(sqlite3_stmt* stmt, int index, int type, std::optional<T>& out, Read read) {
  if (index < 0) return false;
  sqlite3_value* value = sqlite3_column_value(stmt, index);
  const int found = sqlite3_value_type(value);
  if (found == SQLITE_NULL) {
    out.reset();
    return true;
  }
  if (found != type) return false;
  read(value, out ? *out : out.emplace());
  return true;
}
}  // namespace

bool StatementRow::isNullAt(int index) const {
  return index >= 0 && sqlite3_column_type(stmt_, index) == SQLITE_NULL;
}

bool StatementRow::intAt(int index, int64_t& out) const {
  if (index < 0) return false;
  sqlite3_value* value = sqlite3_column_value(stmt_, index);
  if (sqlite3_value_type(value) != SQLITE_INTEGER) return false;
  out = sqlite3_value_int64(value);
  return true;
}

bool StatementRow::textAt(int index, std::string& out) const {
  if (index < 0) return false;
  sqlite3_value* value = sqlite3_column_value(stmt_, index);
  if (sqlite3_value_type(value) != SQLITE_TEXT) return false;
  connectionAssignText(value, out);
  return true;
}

bool StatementRow::optIntAt(int index, std::optional<int64_t>& out) const {
  return connectionOptionalCell(stmt_, index, SQLITE_INTEGER, out,
                                [](sqlite3_value* value, int64_t& into) { into = sqlite3_value_int64(value); });
}

bool StatementRow::optTextAt(int index, std::optional<std::string>& out) const {
  return connectionOptionalCell(stmt_, index, SQLITE_TEXT, out, connectionAssignText);
}

Connection::~Connection() { close(); }

void Connection::open(const std::string& path) {
  if (handle_) return;
  // SQLite makes new files world-readable and gives its -wal, -shm and -journal files the database file's mode:
  // the file is made (or narrowed) 0600 first, and side files an older build left wider are narrowed.
  if (!path.empty() && path != ":memory:" && path.rfind("file:", 0) != 0) {
    const QString file = QString::fromStdString(path);
    (void)files::makePrivateFile(file);  // where it cannot, SQLite's open below fails and says why
    for (const char* suffix : {"-wal", "-shm", "-journal"}) files::narrowFile(file + QLatin1String(suffix));
  }
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    throw SqlError("Cannot open the database file: " + message, rc & 0xff, rc);
  }
  sqlite3_extended_result_codes(db, 1);
  // Plans must not depend on bound values: a planner that reads a bound
  // LIMIT marks the statement expired on every new binding, and each run
  // then parses and plans it again.
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);
  handle_ = db;
}

void Connection::close() {
  if (!handle_) return;
  for (auto& [sql, cached] : cache_) sqlite3_finalize(cached.stmt);
  cache_.clear();
  sqlite3_close_v2(handle_);
  handle_ = nullptr;
}

void Connection::requireOpen() const {
  if (handle_) return;
  if (failure_) std::rethrow_exception(failure_);
  throw SqlError("The database is closed");
}

void Connection::check(int rc, std::string_view what) const {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  std::string message = handle_ ? sqlite3_errmsg(handle_) : sqlite3_errstr(rc);
  throw SqlError(message + " (while " + std::string(what) + ")", rc & 0xff, rc);
}

void Connection::exec(const std::string& sql) {
  requireOpen();
  char* error = nullptr;
  const int rc = sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &error);
  ++statementsRun_;
  if (rc != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    throw SqlError(message + " (while running: " + sql + ")", rc & 0xff, sqlite3_extended_errcode(handle_));
  }
}

const Connection::Cached& Connection::prepared(const std::string& sql) {
  requireOpen();
  if (auto it = cache_.find(sql); it != cache_.end()) return it->second;
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  check(sqlite3_prepare_v3(handle_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail),
        "preparing: " + sql);
  if (!stmt) throw SqlError("Empty statement: " + sql);
  if (tail && *tail) {
    std::string rest(tail);
    if (rest.find_first_not_of(" \t\r\n;") != std::string::npos) {
      sqlite3_finalize(stmt);
      throw SqlError("More than one statement in: " + sql);
    }
  }
  std::vector<std::string> names;
  const int n = sqlite3_column_count(stmt);
  names.reserve(size_t(n));
  for (int i = 0; i < n; ++i) names.emplace_back(sqlite3_column_name(stmt, i));
  return cache_.emplace(sql, Cached{stmt, std::make_shared<const Columns>(std::move(names))}).first->second;
}

void Connection::bindAll(sqlite3_stmt* stmt, const std::vector<SqlValue>& args) {
  const int expected = sqlite3_bind_parameter_count(stmt);
  if (expected != int(args.size()))
    throw SqlError("The statement takes " + std::to_string(expected) + " values but got " +
                   std::to_string(args.size()) + ": " + sqlite3_sql(stmt));
  // The values outlive the step (the statement is reset before they go), so
  // SQLite may read them in place.
  for (int i = 0; i < int(args.size()); ++i) {
    const int index = i + 1;
    const auto& v = args[size_t(i)];
    int rc = SQLITE_OK;
    switch (v.index()) {
      case 0:
        rc = sqlite3_bind_null(stmt, index);
        break;
      case 1:
        rc = sqlite3_bind_int64(stmt, index, std::get<int64_t>(v));
        break;
      case 2:
        rc = sqlite3_bind_double(stmt, index, std::get<double>(v));
        break;
      case 3: {
        const auto& s = std::get<std::string>(v);
        rc = sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        break;
      }
      default: {
        const auto& b = std::get<Blob>(v).bytes;
        rc = sqlite3_bind_blob64(stmt, index, b.data(), b.size(), SQLITE_STATIC);
      }
    }
    check(rc, "binding a value");
  }
}

template <typename OnStep>
void Connection::stepAll(const Cached& cached, const std::vector<SqlValue>& args, OnStep&& onStep) {
  sqlite3_stmt* stmt = cached.stmt;
  StatementReset reset{stmt};
  bindAll(stmt, args);
  ++statementsRun_;
  while (true) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) check(rc, std::string("running: ") + sqlite3_sql(stmt));
    if constexpr (std::is_same_v<decltype(onStep(stmt)), bool>) {
      if (!onStep(stmt)) break;
    } else {
      onStep(stmt);
    }
  }
}

template <typename OnRow>
void Connection::stepRows(const Cached& cached, const std::vector<SqlValue>& args, OnRow&& onRow) {
  const int n = int(cached.columns->names().size());
  stepAll(cached, args, [&](sqlite3_stmt* stmt) {
    std::vector<SqlValue> values;
    values.reserve(size_t(n));
    for (int i = 0; i < n; ++i) values.push_back(connectionColumnValue(stmt, i));
    onRow(Row(cached.columns, std::move(values)));
  });
}

void Connection::run(const Cached& cached, const std::vector<SqlValue>& args) {
  stepAll(cached, args, [](sqlite3_stmt*) {});
}

void Connection::each(const std::string& sql, const std::vector<SqlValue>& args,
                      const std::function<void(const Row&)>& onRow) {
  if (!onRow) return run(prepared(sql), args);
  eachTaking(sql, args, [&](Row& row) { onRow(row); });
}

void Connection::eachTaking(const std::string& sql, const std::vector<SqlValue>& args,
                            const std::function<void(Row&)>& onRow) {
  const Cached& cached = prepared(sql);
  if (!onRow) return run(cached, args);
  // One row refilled for every step: nothing the caller does not keep is
  // allocated again.
  const int n = int(cached.columns->names().size());
  Row row(cached.columns, std::vector<SqlValue>(size_t(n)));
  stepAll(cached, args, [&](sqlite3_stmt* stmt) {
    for (int i = 0; i < n; ++i) connectionAssignColumn(row.values_[size_t(i)], stmt, i);
    onRow(row);
  });
}

void Connection::eachInPlace(const std::string& sql, const std::vector<SqlValue>& args,
                             const std::function<void(const StatementRow&)>& onRow) {
  const Cached& cached = prepared(sql);
  if (!onRow) return run(cached, args);
  const StatementRow row(cached.stmt, cached.columns);
  stepAll(cached, args, [&](sqlite3_stmt*) { onRow(row); });
}

bool Connection::eachInPlaceWhile(const std::string& sql, const std::vector<SqlValue>& args,
                                  const std::function<bool(const StatementRow&)>& onRow) {
  const Cached& cached = prepared(sql);
  const StatementRow row(cached.stmt, cached.columns);
  bool whole = true;
  stepAll(cached, args, [&](sqlite3_stmt*) { return whole = onRow(row); });
  return whole;
}

std::vector<Row> Connection::query(const std::string& sql, const std::vector<SqlValue>& args) {
  std::vector<Row> rows;
  stepRows(prepared(sql), args, [&](Row&& row) { rows.push_back(std::move(row)); });
  return rows;
}

int64_t Connection::execute(const std::string& sql, const std::vector<SqlValue>& args) {
  run(prepared(sql), args);
  return sqlite3_changes64(handle_);
}

bool Connection::inTransaction() const { return handle_ && !sqlite3_get_autocommit(handle_); }

void Connection::transaction(const std::function<void()>& body) {
  requireOpen();
  const bool nested = inTransaction();
  const std::string savepoint = "korvella_sp" + std::to_string(savepointDepth_);
  if (nested) {
    exec("SAVEPOINT " + savepoint);
    ++savepointDepth_;
  } else {
    execute("BEGIN IMMEDIATE");
  }
  try {
    body();
  } catch (...) {
    if (nested) {
      --savepointDepth_;
      sqlite3_exec(handle_, ("ROLLBACK TO " + savepoint + "; RELEASE " + savepoint).c_str(), nullptr, nullptr, nullptr);
    } else if (inTransaction()) {
      sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    throw;
  }
  if (nested) {
    --savepointDepth_;
    exec("RELEASE " + savepoint);
  } else {
    try {
      execute("COMMIT");
    } catch (...) {
      if (inTransaction()) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }
}

void Connection::readTransaction(const std::function<void()>& body) {
  requireOpen();
  if (inTransaction()) return body();
  execute("BEGIN");
  try {
    body();
  } catch (...) {
    if (inTransaction()) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  // A read-only transaction: ending it cannot lose work, so its result is
  // not checked. The kept statement spares a parse per read.
  if (inTransaction()) {
    sqlite3_stmt* commit = prepared("COMMIT").stmt;
    sqlite3_step(commit);
    sqlite3_reset(commit);
  }
}

void Connection::batch(const std::vector<SqlStatement>& statements) {
  // Each distinct SQL text is looked up once per batch: the few texts of a
  // batch are compared with the ones seen so far instead of hashed again
  // (rows of one shape share their text, which spares the comparison).
  std::vector<std::pair<const SqlText*, const Cached*>> seen;
  // The remembered statements keep their bindings from row to row (every
  // row binds all of them again); they are cleared once the batch ends.
  struct ClearSeen {
    std::vector<std::pair<const SqlText*, const Cached*>>& seen;
    ~ClearSeen() {
      for (const auto& [sql, cached] : seen) sqlite3_clear_bindings(cached->stmt);
    }
  } clearSeen{seen};
  transaction([&] {
    for (const auto& s : statements) {
      const Cached* last = nullptr;
      for (const auto& [sql, cached] : seen)
        if (sql->shares(s.sql) || sql->str() == s.sql.str()) {
          last = cached;
          break;
        }
      if (!last) {
        last = &prepared(s.sql);
        if (seen.size() >= kBatchTexts) {
          run(*last, s.args);
          continue;
        }
        seen.emplace_back(&s.sql, last);
      }
      sqlite3_stmt* stmt = last->stmt;
      bindAll(stmt, s.args);
      ++statementsRun_;
      int rc;
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      }
      if (rc != SQLITE_DONE) {
        StatementReset reset{stmt};
        check(rc, std::string("running: ") + sqlite3_sql(stmt));
      }
      sqlite3_reset(stmt);
    }
  });
}

int64_t Connection::lastInsertRowId() const { return handle_ ? sqlite3_last_insert_rowid(handle_) : 0; }

}  // namespace korvella::db
