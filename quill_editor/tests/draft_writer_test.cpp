// The draft writer on a manual clock: coalescing windows, flush while a write runs, failures and disposal.
#include <gtest/gtest.h>

#include "quill_editor/drafts/draft_writer.h"
#include "quill_editor/tests/playing_page.h"

namespace korvella::quill {
namespace {

using namespace std::chrono_literals;

// A sink whose calls can be held open and then released or failed.
class HeldSink {
 public:
  struct Stored {
    DraftWriter::Value value;
    std::chrono::milliseconds at;
  };
  std::vector<Stored> stored;
  bool hold = false;

  // The returned sink refers to this object and to the clock, so both must outlive the writer that
  // uses it. `hold` is read when a call begins: a held call stays suspended until release(), and
  // one that starts with `hold` off stores its value at once.
  DraftWriter::Sink sink(const ManualTimers& clock) {
    return [this, &clock](DraftWriter::Value value) -> QCoro::Task<> {
      if (hold) {
        co_await Gate{this};
        if (failNext) {
          failNext = false;
          throw std::runtime_error("disk full");
        }
      }
      stored.push_back({std::move(value), clock.now()});
    };
  }
  // `hold` is cleared before resuming, because the writer may call the sink again from inside
  // resume(), and that call has to run through. The handle is taken out first, so running() is
  // already false and a handle is never resumed twice.
  void release(bool fail = false) {
    failNext = fail;
    hold = false;
    auto h = std::exchange(waiting_, nullptr);
    if (h) h.resume();
  }
  bool running() const { return bool(waiting_); }

 private:
  struct Gate {
    HeldSink* sink;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { sink->waiting_ = h; }
    void await_resume() const noexcept {}
  };
  std::coroutine_handle<> waiting_;
  bool failNext = false;
};

struct Finished {
  bool done = false;
  bool failed = false;
};

// Turns the end of a task into flags a test can read without blocking. An exception is caught here
// and recorded, so `done` becomes true in both cases; `out` must live until the task has ended.
QCoro::Task<> observe(QCoro::Task<> task, Finished* out) {
  try {
    co_await std::move(task);
  } catch (...) {
    out->failed = true;
  }
  out->done = true;
}

// The timers and the sink are declared before the writer because its sink and clock callbacks use
// them.
class DraftWriterTest : public ::testing::Test {
 protected:
  std::shared_ptr<ManualTimers> timers = std::make_shared<ManualTimers>();
  HeldSink sink;
  DraftWriter writer{sink.sink(*timers), timers, [this] { return timers->now(); }};

  static DraftWriter::Producer value(QString text) {
    return [text] { return std::optional(text); };
  }
};

// The window runs from the first change and is not extended by later ones. Ten writes go in at 0,
// 20 up to 180 ms; the window ends at 250 ms and stores "10". A producer runs only when its value
// is about to be stored, so nine of the ten never run.
TEST_F(DraftWriterTest, ABurstStoresItsNewestValueOnceAfterTheFirstChange) {
  int produced = 0;
  for (int i = 1; i <= 10; ++i) {
    writer.write([&produced, i] {
      ++produced;
      return std::optional(QString::number(i));
    });
    timers->advance(20ms);
  }
  timers->advance(100ms);
  ASSERT_EQ(sink.stored.size(), 1u);
  EXPECT_EQ(sink.stored[0].value, "10");
  EXPECT_EQ(sink.stored[0].at, 250ms);
  EXPECT_EQ(produced, 1);

  // 300 ms after a stored write, a new one waits its own full window.
  timers->advance(250ms);  // now 300 ms after the stored write
  // "b" is written at 550 ms and stored at 800 ms. The time already passed since the last store
  // gives it no shortcut.
  writer.write(value("b"));
  timers->advance(249ms);
  EXPECT_EQ(sink.stored.size(), 1u);
  timers->advance(1ms);
  ASSERT_EQ(sink.stored.size(), 2u);
  EXPECT_EQ(sink.stored[1].at, 800ms);
}

// "a" is held inside the sink while "b" is queued behind it. release() alone lets both finish: the
// clock does not move, so it is the flush, not a new window, that stores "b".
TEST_F(DraftWriterTest, FlushWhileTheSinkRunsWaitsAndStoresWhatWasQueued) {
  sink.hold = true;
  writer.write(value("a"));
  timers->advance(250ms);
  ASSERT_TRUE(sink.running());
  writer.write(value("b"));
  Finished flushed;
  [[maybe_unused]] auto task = observe(writer.flush(), &flushed);
  EXPECT_FALSE(flushed.done);
  sink.release();
  EXPECT_TRUE(flushed.done);
  EXPECT_FALSE(flushed.failed);
  ASSERT_EQ(sink.stored.size(), 2u);
  EXPECT_EQ(sink.stored[1].value, "b");

  Finished again;  // nothing pending: at once
  [[maybe_unused]] auto second = observe(writer.flush(), &again);
  EXPECT_TRUE(again.done);
}

// The sink's error reaches the caller of flush() instead of leaving it waiting. The failed value
// is not tried again: "a" never appears, and the next write gets a normal window.
TEST_F(DraftWriterTest, AFailingSinkReleasesTheWaitingFlush) {
  sink.hold = true;
  writer.write(value("a"));
  timers->advance(250ms);
  Finished flushed;
  [[maybe_unused]] auto task = observe(writer.flush(), &flushed);
  sink.release(/*fail=*/true);
  EXPECT_TRUE(flushed.done);
  EXPECT_TRUE(flushed.failed);
  // The writer goes on working afterwards.
  writer.write(value("c"));
  timers->advance(250ms);
  ASSERT_EQ(sink.stored.size(), 1u);
  EXPECT_EQ(sink.stored[0].value, "c");
}

TEST_F(DraftWriterTest, CancelDisposeAndNone) {
  bool ran = false;
  writer.write([&ran] {
    ran = true;
    return std::optional<QString>("x");
  });
  timers->advance(100ms);
  writer.cancel();
  // Written at 100 ms, so its window ends at 350 ms; the cancelled one would have ended at 250 ms.
  // The cancelled producer never runs.
  writer.write([] { return std::optional<QString>(); });  // a new window from here
  timers->advance(249ms);
  EXPECT_TRUE(sink.stored.empty());
  timers->advance(1ms);
  EXPECT_FALSE(ran);
  ASSERT_EQ(sink.stored.size(), 1u);
  // An empty value is still passed to the sink, which can tell it from having nothing to store.
  EXPECT_EQ(sink.stored[0].value, std::nullopt);

  // dispose() stores the pending value at once, without waiting for the window. Later writes are
  // ignored: their producers never run and no timer starts.
  writer.write(value("last"));
  Finished disposed;
  [[maybe_unused]] auto task = observe(writer.dispose(), &disposed);
  EXPECT_TRUE(disposed.done);
  ASSERT_EQ(sink.stored.size(), 2u);
  EXPECT_EQ(sink.stored[1].value, "last");
  bool afterDispose = false;
  writer.write([&afterDispose] {
    afterDispose = true;
    return std::optional<QString>("late");
  });
  timers->advance(1s);
  EXPECT_FALSE(afterDispose);
  EXPECT_EQ(timers->active(), 0u);
}

TEST(RichTextDraftWriters, UnregisterOfAnOldWriterKeepsTheNewOne) {
  auto timers = std::make_shared<ManualTimers>();
  DraftWriter::Sink none = [](DraftWriter::Value) -> QCoro::Task<> { co_return; };
  DraftWriter old(none, timers), fresh(none, timers);
  RichTextDraftWriters::registerWriter("rt-1", &old);
  RichTextDraftWriters::registerWriter("rt-1", &fresh);
  // Unregistering takes effect only if the given writer is the one currently registered for the
  // key. An old owner that goes away late therefore cannot remove its successor.
  RichTextDraftWriters::unregisterWriter("rt-1", &old);
  EXPECT_EQ(RichTextDraftWriters::writerFor("rt-1"), &fresh);
  fresh.write([] { return std::optional<QString>("x"); });
  RichTextDraftWriters::cancelPending("rt-1");
  EXPECT_EQ(timers->active(), 0u);
  // Cancelling for a key without a writer does nothing.
  RichTextDraftWriters::cancelPending("rt-none");
  RichTextDraftWriters::unregisterWriter("rt-1", &fresh);
  EXPECT_EQ(RichTextDraftWriters::writerFor("rt-1"), nullptr);
}

}  // namespace
}  // namespace korvella::quill
