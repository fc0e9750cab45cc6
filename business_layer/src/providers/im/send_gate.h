// Holding a send's request, and the bookkeeping its key or click does not need before the frame that shows the
// pending row, until that frame is out.
#pragma once

#include <functional>
#include <memory>

namespace korvella::bl {

// While one is alive on the calling thread, a send made there holds its request once its pending row is in the
// window, and hands `hold` the call that starts it: a caller that draws the row starts it after the frame that
// shows the row, which then does not wait for the request. Without one the request starts at the next turn of the
// event loop. Requests start in the order of the sends either way.
class SendRequestGate {
 public:
  explicit SendRequestGate(std::function<void(std::function<void()> start)> hold);
  ~SendRequestGate();
  SendRequestGate(const SendRequestGate&) = delete;
  SendRequestGate& operator=(const SendRequestGate&) = delete;

  struct State;

 private:
  std::shared_ptr<State> state_;
  State* outer_;
};

// Runs `job` when the requests of the sends made under the calling thread's gate start, after them; without a gate,
// now. For a send's bookkeeping that the frame showing its row does not need (a draft's delete, say). Jobs run in
// the order given; those given while no request is held yet go with the next one the gate holds, or with its last
// one when it ends.
void whenSendsStart(std::function<void()> job);

// Runs now, in the order given, the jobs on this thread still waiting for held starts (the starts stay held): for
// a sign-out, a quit or a sign-in over a user whose stores are still open, before the stores those jobs write to
// close.
void runWaitingSendJobs();

namespace send_gate {
// How a send made now holds the start of its request: what it keeps to call later, even after the gate has gone;
// empty without a gate.
std::function<void(std::function<void()> start)> currentHold();
// True while whenSendsStart would hold its job.
bool holding();
}  // namespace send_gate

}  // namespace korvella::bl
