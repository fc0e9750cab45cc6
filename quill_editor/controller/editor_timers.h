// One-shot timers of the editor controller, behind an interface so tests move time themselves.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace korvella::quill {

class EditorTimers {
 public:
  using Handle = uint64_t;
  virtual ~EditorTimers() = default;
  // Runs `fire` once after `delay` on the event loop, unless cancelled first.
  virtual Handle start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
  // Nothing when the timer already fired or was cancelled.
  virtual void cancel(Handle handle) = 0;
};

// QTimer on the calling thread's event loop.
std::shared_ptr<EditorTimers> makeQtEditorTimers();

}  // namespace korvella::quill
