// A database file served by one worker thread with its own connection.
//
// Every operation is a QCoro::Task: the job runs on the worker, one at a time
// in the order queued, and the awaiting coroutine resumes on the thread that
// awaited (which must run a Qt event loop). The file opens on the first job:
// the worker opens it, runs Config::setup, then Config::onOpen; a failure
// there fails that job and every later one with the same error.
//
// runHere() is for short reads the caller awaits: when the worker is idle
// with nothing queued and the file is open, the job runs at once on the
// calling thread, which borrows the connection (the worker waits for it);
// the trip to the worker and back, and the caches of another core, would
// cost more than the read. Otherwise it queues like run(). runAndWait() is
// the same for a caller that cannot await: it blocks until the job has run.
//
// close() drains the jobs queued before it, then releases the file. A second
// SqlDatabase over the same file waits, before it opens, until every earlier
// one has closed, so no queued write is lost and two connections never race.
// The application's end (~QCoreApplication) closes every database still open
// the same way and ends its worker; what is queued after that fails as on a
// closed database.
//
// Inside a coroutine, build a SqlStatement in a named variable before
// co_await: GCC 12 destroys braced temporaries of a co_await expression twice.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/sql/connection.h"
#include "data_access_layer/src/database/sql/sql_types.h"

namespace korvella::db {

namespace detail {
struct WorkerCore;
// A QObject living on the calling thread, through which results come back.
QObject* callerContext();
void resumeOn(QObject* context, std::coroutine_handle<> handle);
}  // namespace detail

class SqlDatabase {
 public:
  struct Config {
    std::string path;                         // the file; its folder is created when missing
    std::function<void(Connection&)> setup;   // on every new connection, before anything else
    std::function<void(Connection&)> onOpen;  // schema creation or upgrade, then before-open work
    std::string label = "database";           // names the database in log lines
  };

  explicit SqlDatabase(Config config);
  // Drains and closes when close() was not awaited; blocks until the worker ends.
  ~SqlDatabase();
  SqlDatabase(const SqlDatabase&) = delete;
  SqlDatabase& operator=(const SqlDatabase&) = delete;

  // Runs `job(Connection&)` on the worker; the task yields its result or its
  // exception. Fails at once with SqlError when the database is closed.
  template <typename F>
  auto run(F job) -> QCoro::Task<std::invoke_result_t<F&, Connection&>>;
  // The same, run on the calling thread when the worker is idle (see above).
  // For short reads only: the calling thread is blocked while it runs.
  template <typename F>
  auto runHere(F job) -> QCoro::Task<std::invoke_result_t<F&, Connection&>>;
  // Runs `job` here when the worker is idle, else queues it and blocks until it
  // has run; yields its result or rethrows its exception. Never call it on the
  // worker. Throws SqlError when the database is closed or the job never ran.
  template <typename F>
  auto runAndWait(F job) -> std::invoke_result_t<F&, Connection&>;

  QCoro::Task<std::vector<Row>> query(SqlStatement statement);
  // Resolves to the number of rows changed.
  QCoro::Task<int64_t> execute(SqlStatement statement);
  // The statements in order in one transaction: all take effect or none.
  QCoro::Task<> batch(std::vector<SqlStatement> statements);
  // Raw SQL text without parameters (schema statements).
  QCoro::Task<> exec(std::string sql);

  // Queues a job nobody waits for; a failure is logged as "<what> failed: ...".
  void post(std::function<void(Connection&)> job, std::string what);

  // Drains the queue, then closes the file. Later operations fail.
  QCoro::Task<> close();
  bool isClosing() const;
  const std::string& path() const;

 private:
  template <typename R>
  struct JobAwaiter;
  template <typename R>
  QCoro::Task<R> runFunction(std::function<R(Connection&)> job, bool here);
  // Queues a job; false when the database no longer accepts work.
  bool enqueue(std::function<void(Connection&)> job);
  // The connection, lent to the calling thread, when the worker is idle with
  // nothing queued and the file open; null otherwise. Give it back with giveBack().
  Connection* borrowIdle();
  void giveBack();
  // Gives the borrowed connection back however the job ends.
  struct Loan {
    SqlDatabase* db;
    ~Loan() { db->giveBack(); }
  };

  std::shared_ptr<detail::WorkerCore> core_;
};

template <typename R>
struct SqlDatabase::JobAwaiter {
  SqlDatabase* db;
  std::function<R(Connection&)> job;

  JobAwaiter(SqlDatabase* database, std::function<R(Connection&)> f) : db(database), job(std::move(f)) {}
  // Never copied: a copy would copy the job and everything it captured.
  JobAwaiter(const JobAwaiter&) = delete;
  JobAwaiter(JobAwaiter&&) = default;

  std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> result{};
  std::exception_ptr error;
  QObject* context = nullptr;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    context = detail::callerContext();
    // Two words of capture: the queued function keeps them in place, with
    // no allocation of its own.
    const bool queued = db->enqueue([this, handle](Connection& c) {
      try {
        if constexpr (std::is_void_v<R>) {
          job(c);
        } else {
          result.emplace(job(c));
        }
      } catch (...) {
        error = std::current_exception();
      }
      detail::resumeOn(context, handle);
    });
    // Refused: resume later with the error, like any other failure.
    if (!queued) {
      error = std::make_exception_ptr(SqlError("The database is closed"));
      detail::resumeOn(context, handle);
    }
  }
  R await_resume() {
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<R>) return std::move(*result);
  }
};

template <typename F>
auto SqlDatabase::run(F job) -> QCoro::Task<std::invoke_result_t<F&, Connection&>> {
  using R = std::invoke_result_t<F&, Connection&>;
  // Wrapped before the coroutine starts: its frame then holds no lambda type.
  return runFunction<R>(std::function<R(Connection&)>(std::move(job)), false);
}

template <typename F>
auto SqlDatabase::runHere(F job) -> QCoro::Task<std::invoke_result_t<F&, Connection&>> {
  using R = std::invoke_result_t<F&, Connection&>;
  return runFunction<R>(std::function<R(Connection&)>(std::move(job)), true);
}

template <typename F>
auto SqlDatabase::runAndWait(F job) -> std::invoke_result_t<F&, Connection&> {
  using R = std::invoke_result_t<F&, Connection&>;
  if (isClosing()) throw SqlError("The database is closed");
  if (Connection* c = borrowIdle()) {
    const Loan loan{this};
    return job(*c);
  }
  // The promise lives in the job: a job that never runs (closed or failed
  // database) destroys it unset and the wait ends with an error.
  auto promise = std::make_shared<std::promise<R>>();
  auto future = promise->get_future();
  const bool queued = enqueue([promise = std::move(promise), job = std::move(job)](Connection& c) mutable {
    try {
      if constexpr (std::is_void_v<R>) {
        job(c);
        promise->set_value();
      } else {
        promise->set_value(job(c));
      }
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
  });
  if (!queued) throw SqlError("The database is closed");
  try {
    return future.get();
  } catch (const std::future_error&) {
    throw SqlError("The database is closed or could not be opened");
  }
}

template <typename R>
QCoro::Task<R> SqlDatabase::runFunction(std::function<R(Connection&)> job, bool here) {
  if (isClosing()) throw SqlError("The database is closed");
  if (here) {
    if (Connection* c = borrowIdle()) {
      // The loan ends when this scope does, before the awaiting coroutine resumes.
      const Loan loan{this};
      if constexpr (std::is_void_v<R>) {
        job(*c);
        co_return;
      } else {
        co_return job(*c);
      }
    }
  }
  JobAwaiter<R> awaiter{this, std::move(job)};
  // Awaited as an rvalue: GCC 12 copies an awaiter named by an lvalue.
  if constexpr (std::is_void_v<R>) {
    co_await std::move(awaiter);
  } else {
    co_return co_await std::move(awaiter);
  }
}

}  // namespace korvella::db
