// A microtask queue for the UI thread: tasks run after the current code has
// returned, before ordinary events, drained by one high-priority posted event.
// Plus a hook that runs work after the next rendered frame.
#pragma once

#include <functional>

class QQuickWindow;

namespace korvella::provider {

namespace microtask {

// Queues `task`; every queued task runs, in order, on a later pass of the
// event loop ahead of normal-priority events. Tasks queued while draining run
// in the same drain.
void post(std::function<void()> task);

// Runs every queued task now (tests, and code that must settle state at once).
void drain();

bool pending();

// Runs `task` once after the next frame of the frame window has been shown;
// without a frame window it runs on the next turn of the event loop.
void afterNextFrame(std::function<void()> task);

// The window whose frames drive afterNextFrame (null detaches it).
void setFrameWindow(QQuickWindow* window);

}  // namespace microtask

}  // namespace korvella::provider
