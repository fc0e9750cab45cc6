// The worker-side SQLite connection. Only the database's worker thread touches
// it: jobs given to SqlDatabase::run receive it as their argument.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data_access_layer/src/database/sql/sql_types.h"

struct sqlite3;
struct sqlite3_stmt;

namespace korvella::db {

// A result row read in place from its statement, for a reader that takes each
// cell once: no cell is copied before the reader asks for it. Valid only
// inside the callback it is handed to.
class StatementRow {
 public:
  // The statement's columns, as Row::columns().
  const std::shared_ptr<const Columns>& columns() const { return columns_; }
  // The cell at `index` (from columns()->find(column)); SqlError naming
  // `column` when the index is -1.
  SqlValue at(int index, std::string_view column) const;
  // Typed reads with no SqlValue in between; false when the cell holds
  // another storage class or the index is -1, for the caller to fall back
  // to at() and its converters.
  bool isNullAt(int index) const;
  bool intAt(int index, int64_t& out) const;
  // Overwrites `out`, keeping its buffer.
  bool textAt(int index, std::string& out) const;
  // A NULL or INTEGER cell, or a NULL or TEXT one (its buffer kept), in one
  // lookup of the cell; false for any other storage class or index -1.
  bool optIntAt(int index, std::optional<int64_t>& out) const;
  bool optTextAt(int index, std::optional<std::string>& out) const;

 private:
  friend class Connection;
  StatementRow(sqlite3_stmt* stmt, const std::shared_ptr<const Columns>& columns) : stmt_(stmt), columns_(columns) {}
  sqlite3_stmt* stmt_;
  const std::shared_ptr<const Columns>& columns_;
};

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens (or creates) the file. SqlError on failure.
  void open(const std::string& path);
  // Finalises every cached statement and closes the file. Idempotent.
  void close();
  bool isOpen() const { return handle_ != nullptr; }
  // After a failed open: every later call rethrows this error.
  void setFailure(std::exception_ptr failure) { failure_ = std::move(failure); }
  sqlite3* handle() const { return handle_; }

  // Runs SQL text without parameters, possibly several statements (DDL, pragmas).
  void exec(const std::string& sql);
  // Runs one statement; returns its rows. Statements are prepared once per
  // distinct SQL text and kept for the life of the connection.
  std::vector<Row> query(const std::string& sql, const std::vector<SqlValue>& args = {});
  std::vector<Row> query(const SqlStatement& s) { return query(s.sql.str(), s.args); }
  // Runs one statement for its effect; returns the number of rows changed.
  int64_t execute(const std::string& sql, const std::vector<SqlValue>& args = {});
  int64_t execute(const SqlStatement& s) { return execute(s.sql.str(), s.args); }
  // Calls `onRow` per result row without collecting them.
  void each(const std::string& sql, const std::vector<SqlValue>& args, const std::function<void(const Row&)>& onRow);
  // The same, the row handed over for the caller to take cells from.
  void eachTaking(const std::string& sql, const std::vector<SqlValue>& args, const std::function<void(Row&)>& onRow);
  // The same, each row read in place from the statement.
  void eachInPlace(const std::string& sql, const std::vector<SqlValue>& args,
                   const std::function<void(const StatementRow&)>& onRow);
  // The same until `onRow` returns false; false when it stopped the read.
  bool eachInPlaceWhile(const std::string& sql, const std::vector<SqlValue>& args,
                        const std::function<bool(const StatementRow&)>& onRow);

  // Runs `body` in one transaction (a savepoint when one is open already):
  // committed when it returns, rolled back when it throws.
  void transaction(const std::function<void()>& body);
  // Runs `body` in one read transaction, so every statement it runs sees the
  // same state of the file; inside an open transaction it just runs.
  void readTransaction(const std::function<void()>& body);
  bool inTransaction() const;

  // Runs the statements in order in one transaction: all take effect or none.
  // Statements of the same SQL text share one prepared statement.
  void batch(const std::vector<SqlStatement>& statements);

  int64_t lastInsertRowId() const;
  // Statements stepped on this connection so far (for tests that count work).
  uint64_t statementsRun() const { return statementsRun_; }

  // Throws SqlError carrying SQLite's message and codes when rc is an error.
  void check(int rc, std::string_view what) const;

 private:
  struct Cached {
    sqlite3_stmt* stmt = nullptr;
    std::shared_ptr<const Columns> columns;
  };
  const Cached& prepared(const std::string& sql);
  void requireOpen() const;
  void bindAll(sqlite3_stmt* stmt, const std::vector<SqlValue>& args);
  // Binds `args` and steps the statement to its end, calling `onStep` at each row it yields.
  template <typename OnStep>
  void stepAll(const Cached& cached, const std::vector<SqlValue>& args, OnStep&& onStep);
  template <typename OnRow>
  void stepRows(const Cached& cached, const std::vector<SqlValue>& args, OnRow&& onRow);
  // Binds and steps a statement that yields no rows the caller wants.
  void run(const Cached& cached, const std::vector<SqlValue>& args);

  sqlite3* handle_ = nullptr;
  std::unordered_map<std::string, Cached> cache_;
  uint64_t statementsRun_ = 0;
  int savepointDepth_ = 0;
  std::exception_ptr failure_;
};

}  // namespace korvella::db
