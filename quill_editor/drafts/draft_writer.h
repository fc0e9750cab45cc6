// Coalesces a composer's draft writes: only the newest producer runs, at most 250 ms after the first change not
// yet stored, one sink call at a time. Values are computed when written, not when queued.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "quill_editor/controller/editor_timers.h"

namespace korvella::quill {

class DraftWriter {
 public:
  using Value = std::optional<QString>;  // none: the owner removes the draft
  using Sink = std::function<QCoro::Task<>(Value)>;
  using Producer = std::function<Value()>;
  using Clock = std::function<std::chrono::milliseconds()>;
  static constexpr std::chrono::milliseconds kDelay{250};

  explicit DraftWriter(Sink sink, std::shared_ptr<EditorTimers> timers = makeQtEditorTimers(), Clock clock = {});
  ~DraftWriter();
  DraftWriter(const DraftWriter&) = delete;
  DraftWriter& operator=(const DraftWriter&) = delete;

  void write(Producer producer);
  // Stores what is pending now and ends when no write runs; a failing sink call fails every waiter.
  QCoro::Task<> flush();
  void cancel();
  // A last flush, then nothing more is written.
  QCoro::Task<> dispose();
  bool isDisposed() const { return disposed_; }

 private:
  struct Idle;
  void arm();
  void stopTimer();
  QCoro::Task<> drain();
  void releaseIdle(std::exception_ptr failure);

  Sink sink_;
  std::shared_ptr<EditorTimers> timers_;
  Clock clock_;
  std::optional<Producer> pending_;
  std::optional<std::chrono::milliseconds> firstPending_;
  std::optional<EditorTimers::Handle> timer_;
  std::shared_ptr<Idle> idle_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool writing_ = false;
  bool disposed_ = false;
};

// The live writers by draft key, so that a send can stop a write queued a moment earlier.
class RichTextDraftWriters {
 public:
  static void registerWriter(const QString& draftKey, DraftWriter* writer);
  // Only when the key still holds this very writer.
  static void unregisterWriter(const QString& draftKey, DraftWriter* writer);
  static void cancelPending(const QString& draftKey);
  static DraftWriter* writerFor(const QString& draftKey);

 private:
  static QHash<QString, DraftWriter*>& writers();
};

}  // namespace korvella::quill
