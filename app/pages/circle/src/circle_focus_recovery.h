// The long article's focus recovery when the window comes back, run on a clock the caller gives so that its waits
// can be stepped by hand.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace korvella::circle {

// What the editor does with a body focus its page reports.
enum class EditorFocusAction { ignore, takeBack, edit };
// A held pointer gate (a menu or prompt is open) ignores it; focus before the user touched the editor goes back.
EditorFocusAction editorFocusAction(bool pointerBlocked, bool touched);

// The gate reapplied, 50 ms and a frame, the view's surface focused, 50 ms, the editing session woken, 50 ms, the
// editor focused. One run at a time; a run that finds the gate held (or `blocked` true) after a wait stops there.
class FocusRecovery {
 public:
  // Calls `then` once `delay` has passed; a scheduler that runs nothing after the recovery is gone is not needed.
  using Schedule = std::function<void(std::chrono::milliseconds delay, std::function<void()> then)>;
  struct Actions {
    std::function<bool()> blocked;  // a menu or the prompt holds the pointer gate, or the view is gone
    std::function<void()> reapplyGate;
    std::function<void()> focusSurface;
    std::function<void(std::function<void()> done)> wake;  // calls `done` when the session answered
    std::function<void()> focusEditor;
  };
  static constexpr std::chrono::milliseconds kWait{50};
  static constexpr std::chrono::milliseconds kFrame{16};

  FocusRecovery(Actions actions, Schedule schedule);
  ~FocusRecovery();
  FocusRecovery(const FocusRecovery&) = delete;
  FocusRecovery& operator=(const FocusRecovery&) = delete;

  // False (and nothing done) while a run is under way or the gate is held.
  bool start();
  bool running() const { return *running_; }

 private:
  void after(std::chrono::milliseconds delay, std::function<void()> step);
  void finish() { *running_ = false; }

  Actions actions_;
  Schedule schedule_;
  std::shared_ptr<bool> running_ = std::make_shared<bool>(false);
};

}  // namespace korvella::circle
