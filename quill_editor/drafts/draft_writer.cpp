/*
 * Keeps the newest draft producer until a timer or a flush drains it into the sink. write replaces
 * the pending producer and arms the timer, and both the timer and flush end in drain, which loops
 * until nothing is pending. A drain that finds another one writing waits on a shared Idle, which
 * the running drain completes when it ends or fails. The timer callback and drain check their own
 * copy of alive_ before touching members, since the writer may be destroyed while they are
 * outstanding.
 */
#include "quill_editor/drafts/draft_writer.h"

namespace korvella::quill {

// Completed once; every waiter resumes, with the failure when there is one.
struct DraftWriter::Idle {
  bool done = false;
  std::exception_ptr failure;
  std::vector<std::coroutine_handle<>> waiters;

  void complete(std::exception_ptr error) {
    if (done) return;
    done = true;
    failure = error;
    // A handle runs at once, inside this call, so done is set and the list moved out first; a
    // resumed coroutine can then reach this object without disturbing the loop.
    auto resumed = std::move(waiters);
    for (auto handle : resumed) handle.resume();
  }

  struct Wait {
    std::shared_ptr<Idle> idle;
    bool await_ready() const noexcept { return idle->done; }
    void await_suspend(std::coroutine_handle<> h) { idle->waiters.push_back(h); }
    void await_resume() const {
      if (idle->failure) std::rethrow_exception(idle->failure);
    }
  };
};

namespace {

std::chrono::milliseconds steadyNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

// Nobody awaits a drain started by the timer, so its exception ends here; flushes waiting on the
// same write get it through Idle.
QCoro::Task<> quietly(QCoro::Task<> task) {
  try {
    co_await std::move(task);
  } catch (...) {
  }
}

}  // namespace

DraftWriter::DraftWriter(Sink sink, std::shared_ptr<EditorTimers> timers, Clock clock)
    : sink_(std::move(sink)), timers_(std::move(timers)), clock_(clock ? std::move(clock) : Clock(steadyNow)) {}

DraftWriter::~DraftWriter() {
  *alive_ = false;
  stopTimer();
  releaseIdle(nullptr);
}

void DraftWriter::write(Producer producer) {
  if (disposed_) return;
  pending_ = std::move(producer);
  if (!firstPending_) firstPending_ = clock_();
  arm();
}

void DraftWriter::arm() {
  stopTimer();
  const auto elapsed = clock_() - firstPending_.value_or(clock_());
  // The delay counts from the first unstored change, so steady typing cannot postpone a write
  // forever. With changes at 1000 and 1180 ms, the second waits 250 - 180 = 70 ms and the timer
  // still fires at 1250; past the limit the wait is 0.
  const auto wait = std::max(std::chrono::milliseconds(0), kDelay - elapsed);
  timer_ = timers_->start(wait, [this, alive = alive_] {
    if (!*alive) return;
    timer_.reset();
    [[maybe_unused]] QCoro::Task<> running = quietly(drain());
  });
}

void DraftWriter::stopTimer() {
  if (timer_) timers_->cancel(*timer_);
  timer_.reset();
}

QCoro::Task<> DraftWriter::flush() {
  if (disposed_) co_return;
  stopTimer();
  co_await drain();
}

void DraftWriter::cancel() {
  stopTimer();
  pending_.reset();
  firstPending_.reset();
}

QCoro::Task<> DraftWriter::dispose() {
  if (disposed_) co_return;
  std::exception_ptr failure;
  // A failed last flush is held back so that the writer still becomes disposed, then rethrown to
  // the caller.
  try {
    co_await flush();
  } catch (...) {
    failure = std::current_exception();
  }
  disposed_ = true;
  stopTimer();
  if (failure) std::rethrow_exception(failure);
}

void DraftWriter::releaseIdle(std::exception_ptr failure) {
  if (!idle_) return;
  auto idle = std::move(idle_);
  idle_.reset();
  idle->complete(failure);
}

QCoro::Task<> DraftWriter::drain() {
  if (disposed_) co_return;
  if (writing_) {
    if (!idle_) idle_ = std::make_shared<Idle>();
    const auto alive = alive_;
    co_await Idle::Wait{idle_};
    if (*alive && pending_ && !disposed_) co_await drain();
    co_return;
  }
  const auto alive = alive_;
  while (!disposed_ && pending_) {
    // Taken out before it runs, so a write arriving during the sink call counts as new, with its
    // own delay, and the loop picks it up.
    Producer producer = std::move(*pending_);
    pending_.reset();
    firstPending_.reset();
    Value value;
    try {
      value = producer();
    } catch (...) {
      continue;  // a producer that fails is skipped
    }
    writing_ = true;
    try {
      co_await sink_(std::move(value));
    } catch (...) {
      if (!*alive) throw;
      writing_ = false;
      // Whoever waits on this write learns of its failure instead of waiting for a later one.
      releaseIdle(std::current_exception());
      throw;
    }
    if (!*alive) co_return;
    writing_ = false;
  }
  releaseIdle(nullptr);
}

QHash<QString, DraftWriter*>& RichTextDraftWriters::writers() {
  static QHash<QString, DraftWriter*> map;
  return map;
}

void RichTextDraftWriters::registerWriter(const QString& draftKey, DraftWriter* writer) {
  writers().insert(draftKey, writer);
}

// Registering a key again replaces its writer, so an older one leaving late must not remove its
// successor. The map holds plain pointers and the writer's destructor does not clear its entry, so
// unregister before destroying.
void RichTextDraftWriters::unregisterWriter(const QString& draftKey, DraftWriter* writer) {
  const auto it = writers().constFind(draftKey);
  if (it != writers().cend() && it.value() == writer) writers().erase(it);
}

void RichTextDraftWriters::cancelPending(const QString& draftKey) {
  if (DraftWriter* writer = writers().value(draftKey)) writer->cancel();
}

DraftWriter* RichTextDraftWriters::writerFor(const QString& draftKey) { return writers().value(draftKey); }

}  // namespace korvella::quill
