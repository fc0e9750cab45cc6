#include "app/pages/circle/src/circle_focus_recovery.h"

#include <utility>

namespace korvella::circle {

EditorFocusAction editorFocusAction(bool pointerBlocked, bool touched) {
  if (pointerBlocked) return EditorFocusAction::ignore;
  return touched ? EditorFocusAction::edit : EditorFocusAction::takeBack;
}

FocusRecovery::FocusRecovery(Actions actions, Schedule schedule)
    : actions_(std::move(actions)), schedule_(std::move(schedule)) {}

// A step scheduled before the recovery went away finds its flag orphaned and does nothing.
FocusRecovery::~FocusRecovery() { running_.reset(); }

void FocusRecovery::after(std::chrono::milliseconds delay, std::function<void()> step) {
  schedule_(delay, [alive = std::weak_ptr<bool>(running_), step = std::move(step)] {
    if (!alive.expired()) step();
  });
}

bool FocusRecovery::start() {
  if (*running_ || actions_.blocked()) return false;
  *running_ = true;
  actions_.reapplyGate();
  // Each step checks the gate again: a menu opened during the wait keeps its focus.
  after(kWait, [this] {
    after(kFrame, [this] {
      if (actions_.blocked()) return finish();
      actions_.focusSurface();
      after(kWait, [this] {
        if (actions_.blocked()) return finish();
        actions_.wake([this, alive = std::weak_ptr<bool>(running_)] {
          if (alive.expired()) return;
          after(kWait, [this] {
            if (!actions_.blocked()) actions_.focusEditor();
            finish();
          });
        });
      });
    });
  });
  return true;
}

}  // namespace korvella::circle
