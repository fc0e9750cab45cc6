#include "data_access_layer/src/database/sql/sql_database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "extensions/src/logger.h"
#include "extensions/src/private_files.h"

namespace korvella::db {

namespace detail {

namespace {

// A finished job's awaiting coroutine, posted to the thread that awaited.
// One small event: no slot object or meta-call around the resume.
class ResumeEvent : public QEvent {
 public:
  explicit ResumeEvent(std::coroutine_handle<> handle) : QEvent(type()), handle_(handle) {}
  static QEvent::Type type() {
    static const auto id = QEvent::Type(QEvent::registerEventType());
    return id;
  }
  void resume() const { handle_.resume(); }

 private:
  std::coroutine_handle<> handle_;
};

// The contexts alive now. A thread's context goes with its thread-local storage, before the statics that may
// still hold a database (and a worker finishing a job for it): the worker must not post to a context that is
// gone, so it checks and posts under this lock, which a context takes to leave.
std::mutex contextsMutex;
std::set<const QObject*>& liveContexts() {
  static std::set<const QObject*> contexts;
  return contexts;
}

class ResumeContext : public QObject {
 public:
  ResumeContext() {
    std::lock_guard lock(contextsMutex);
    liveContexts().insert(this);
  }
  ~ResumeContext() override {
    std::lock_guard lock(contextsMutex);
    liveContexts().erase(this);
  }
  bool event(QEvent* e) override {
    if (e->type() != ResumeEvent::type()) return QObject::event(e);
    static_cast<ResumeEvent*>(e)->resume();
    return true;
  }
};

}  // namespace

QObject* callerContext() {
  thread_local std::unique_ptr<QObject> context = std::make_unique<ResumeContext>();
  return context.get();
}

void resumeOn(QObject* context, std::coroutine_handle<> handle) {
  std::lock_guard lock(contextsMutex);
  // A caller whose thread has ended is never resumed.
  if (liveContexts().contains(context)) QCoreApplication::postEvent(context, new ResumeEvent(handle));
}

// Released once a connection to a file has closed; the next connection to the
// same file waits for it before opening.
struct CloseLatch {
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;

  void release() {
    {
      std::lock_guard lock(mutex);
      released = true;
    }
    changed.notify_all();
  }
  bool waitFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, [this] { return released; });
  }
};

namespace {

std::mutex latchRegistryMutex;
std::map<std::string, std::shared_ptr<CloseLatch>>& latchRegistry() {
  static std::map<std::string, std::shared_ptr<CloseLatch>> registry;
  return registry;
}

// How long an open waits for an earlier connection to the same file to close.
constexpr std::chrono::seconds kEarlierCloseWait{30};

}  // namespace

struct WorkerCore {
  // A queued job; the close jobs skip the open that every other job passes.
  struct Job {
    std::function<void(Connection&)> run;
    bool opens = true;
  };

  SqlDatabase::Config config;
  std::shared_ptr<CloseLatch> previous;  // earlier connection to the same file, if any
  std::shared_ptr<CloseLatch> mine = std::make_shared<CloseLatch>();

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> queue;
  bool accepting = true;  // false once close was asked for
  bool stopping = false;  // the thread leaves its loop once the queue is empty
  bool sleeping = false;  // the worker waits on `wake`: a new job must notify it
  bool busy = false;      // the worker runs a job it took from the queue
  bool lent = false;      // another thread holds the connection; the worker waits for it
  bool lendable = false;  // the file is open, so a borrower need not open it

  // Worker-side state.
  Connection connection;
  bool openAttempted = false;

  std::unique_ptr<QThread> thread;

  // Queues a job, waking the worker only when it sleeps. Call with `mutex` held.
  bool pushLocked(Job job) {
    queue.push_back(std::move(job));
    return sleeping;
  }

  void loop() {
    Job job;
    while (true) {
      {
        std::unique_lock lock(mutex);
        busy = false;
        lendable = connection.isOpen();
        if (lent || (queue.empty() && !stopping)) {
          sleeping = true;
          wake.wait(lock, [this] { return !lent && (stopping || !queue.empty()); });
          sleeping = false;
        }
        if (queue.empty()) return;
        job = std::move(queue.front());
        queue.pop_front();
        busy = true;
      }
      // Every job passes the open first; a failed open makes every
      // connection call rethrow its error.
      if (job.opens) ensureOpen();
      job.run(connection);
      job.run = nullptr;
    }
  }

  // Opens the file on the first job. A failure stays with the connection,
  // which rethrows it on every later call.
  void ensureOpen() {
    if (openAttempted) return;
    openAttempted = true;
    try {
      open();
    } catch (...) {
      connection.close();
      connection.setFailure(std::current_exception());
    }
  }

  void open() {
    if (previous && !previous->waitFor(kEarlierCloseWait))
      throw SqlError("The database file is still in use by an earlier connection that has not closed");
    previous.reset();
    const QFileInfo file(QString::fromStdString(config.path));
    if (!files::makePrivateFolder(file.absolutePath()))
      throw SqlError("Cannot create the database folder " + file.absolutePath().toStdString());
    connection.open(config.path);
    if (config.setup) config.setup(connection);
    if (config.onOpen) config.onOpen(connection);
  }

  // The thread drains what is queued, closes the file and ends; asking again changes nothing.
  void askToFinish() {
    {
      std::lock_guard lock(mutex);
      if (accepting) {
        accepting = false;
        pushLocked({[this](Connection&) { closeConnection(); }, false});
      }
      stopping = true;
    }
    wake.notify_all();
  }
  // Never on the worker: waits for it.
  void finish() {
    askToFinish();
    thread->wait();
  }

  void closeConnection() {
    connection.close();
    mine->release();
    std::lock_guard lock(latchRegistryMutex);
    auto& registry = latchRegistry();
    if (auto it = registry.find(config.path); it != registry.end() && it->second == mine) registry.erase(it);
  }
};

namespace {

class SqlWorkerThread : public QThread {
 public:
  explicit SqlWorkerThread(WorkerCore* core) : core_(core) {}

 protected:
  void run() override { core_->loop(); }

 private:
  WorkerCore* core_;
};

// The workers still running. A database held by a static outlives the application, and its worker would run on
// into the process's exit, using statics (this file's registries, the logger's) that exit is destroying: every
// worker ends with the application instead, its queued writes landed. Never destroyed, for the same statics.
std::mutex workersMutex;
std::map<const WorkerCore*, std::weak_ptr<WorkerCore>>& runningWorkers() {
  static auto* workers = new std::map<const WorkerCore*, std::weak_ptr<WorkerCore>>;
  return *workers;
}

// Runs in ~QCoreApplication, while the application still exists.
void finishAllWorkers() {
  std::vector<std::shared_ptr<WorkerCore>> cores;
  {
    std::lock_guard lock(workersMutex);
    for (const auto& [key, weak] : std::exchange(runningWorkers(), {}))
      if (auto core = weak.lock()) cores.push_back(std::move(core));
  }
  // All told first: a worker whose open waits for another's close must not be the one waited for alone.
  for (const auto& core : cores) core->askToFinish();
  for (const auto& core : cores) core->finish();
}

}  // namespace

}  // namespace detail

SqlDatabase::SqlDatabase(Config config) : core_(std::make_shared<detail::WorkerCore>()) {
  core_->config = std::move(config);
  // Normalise so that two spellings of one file share a latch.
  core_->config.path = QFileInfo(QString::fromStdString(core_->config.path)).absoluteFilePath().toStdString();
  {
    std::lock_guard lock(detail::latchRegistryMutex);
    auto& slot = detail::latchRegistry()[core_->config.path];
    core_->previous = slot;
    slot = core_->mine;
  }
  core_->thread = std::make_unique<detail::SqlWorkerThread>(core_.get());
  core_->thread->setObjectName(QStringLiteral("sql-worker"));
  core_->thread->start();
  {
    std::lock_guard lock(detail::workersMutex);
    detail::runningWorkers()[core_.get()] = core_;
  }
  // Post routines are forgotten once run: the next database registers it again (once: it ends them all).
  qRemovePostRoutine(detail::finishAllWorkers);
  qAddPostRoutine(detail::finishAllWorkers);
}

SqlDatabase::~SqlDatabase() {
  {
    std::lock_guard lock(detail::workersMutex);
    detail::runningWorkers().erase(core_.get());
  }
  core_->finish();
}

bool SqlDatabase::enqueue(std::function<void(Connection&)> job) {
  bool wakeWorker = false;
  {
    std::lock_guard lock(core_->mutex);
    if (!core_->accepting) return false;
    wakeWorker = core_->pushLocked({std::move(job), true});
  }
  if (wakeWorker) core_->wake.notify_one();
  return true;
}

Connection* SqlDatabase::borrowIdle() {
  std::lock_guard lock(core_->mutex);
  if (!core_->accepting || !core_->lendable || core_->busy || core_->lent || !core_->queue.empty()) return nullptr;
  core_->lent = true;
  return &core_->connection;
}

void SqlDatabase::giveBack() {
  bool wakeWorker = false;
  {
    std::lock_guard lock(core_->mutex);
    core_->lent = false;
    wakeWorker = core_->sleeping && (core_->stopping || !core_->queue.empty());
  }
  if (wakeWorker) core_->wake.notify_one();
}

void SqlDatabase::post(std::function<void(Connection&)> job, std::string what) {
  const bool queued = enqueue([job = std::move(job), what, label = core_->config.label](Connection& c) {
    try {
      job(c);
    } catch (const std::exception& e) {
      log::error(label + ": " + what + " failed: " + e.what());
    }
  });
  if (!queued) log::error(core_->config.label + ": " + what + " failed: the database is closed");
}

QCoro::Task<std::vector<Row>> SqlDatabase::query(SqlStatement statement) {
  return run([s = std::move(statement)](Connection& c) { return c.query(s); });
}

QCoro::Task<int64_t> SqlDatabase::execute(SqlStatement statement) {
  return run([s = std::move(statement)](Connection& c) { return c.execute(s); });
}

namespace {

// Made outside the coroutine below: a lambda in its frame would give the frame a type of no linkage.
std::function<void(Connection&)> batchJob(std::shared_ptr<const std::vector<SqlStatement>> statements) {
  return [statements = std::move(statements)](Connection& c) { c.batch(*statements); };
}

void freeOnNextTurn(std::shared_ptr<const std::vector<SqlStatement>> statements) {
  QMetaObject::invokeMethod(detail::callerContext(), [statements = std::move(statements)] {}, Qt::QueuedConnection);
}

}  // namespace

QCoro::Task<> SqlDatabase::batch(std::vector<SqlStatement> statements) {
  // The statements are freed on the caller's thread, which allocated them
  // (freed on the worker, they contended for the caller's allocator lock
  // while it built the next batch), and only once its event loop turns again:
  // the awaiting code goes on first, and what it queues next runs meanwhile.
  auto held = std::make_shared<const std::vector<SqlStatement>>(std::move(statements));
  co_await run(batchJob(held));
  freeOnNextTurn(std::move(held));
}

QCoro::Task<> SqlDatabase::exec(std::string sql) {
  return run([sql = std::move(sql)](Connection& c) { c.exec(sql); });
}

namespace detail {

// Queues the close behind every earlier job, so those are drained first. A
// second close finds the connection closed and only waits its turn.
struct CloseAwaiter {
  std::shared_ptr<WorkerCore> core;
  QObject* context;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    {
      std::lock_guard lock(core->mutex);
      core->accepting = false;
      core->pushLocked({CloseJob{core.get(), handle, context}, false});
    }
    core->wake.notify_one();
  }
  void await_resume() const noexcept {}

  struct CloseJob {
    WorkerCore* core;
    std::coroutine_handle<> handle;
    QObject* context;
    void operator()(Connection&) const {
      core->closeConnection();
      resumeOn(context, handle);
    }
  };
};

}  // namespace detail

QCoro::Task<> SqlDatabase::close() {
  detail::CloseAwaiter awaiter{core_, detail::callerContext()};
  co_await awaiter;
}

bool SqlDatabase::isClosing() const {
  std::lock_guard lock(core_->mutex);
  return !core_->accepting;
}

const std::string& SqlDatabase::path() const { return core_->config.path; }

}  // namespace korvella::db
