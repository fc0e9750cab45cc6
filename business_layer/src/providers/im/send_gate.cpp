#include "business_layer/src/providers/im/send_gate.h"

#include <utility>
#include <vector>

#include "business_layer/src/providers/user/login_state.h"

namespace korvella::bl {

namespace {

using Jobs = std::vector<std::function<void()>>;

void runAll(Jobs jobs) {
  for (auto& job : jobs) job();
}

// The jobs that go with one held start, run after it.
struct CarriedJobs {
  Jobs jobs;
  bool ran = false;
};

// The batches handed over and not yet run, oldest first, for runWaitingSendJobs.
thread_local std::vector<std::weak_ptr<CarriedJobs>> handedOver;

void track(const std::shared_ptr<CarriedJobs>& carried) {
  std::erase_if(handedOver, [](const std::weak_ptr<CarriedJobs>& w) {
    const auto c = w.lock();
    return !c || c->ran;
  });
  handedOver.push_back(carried);
  // bl_user cannot reach this library; a sign-in over a user whose stores are still open runs the batches first.
  // Set on every hand-over: a reset of the hooks (tests) must not lose it.
  auto& hook = accountHooks().beforePreviousStoresClose;
  if (!hook) hook = [] { runWaitingSendJobs(); };
}

}  // namespace

// Shared with the holds the gate's sends keep, which may outlive it. One hand-over to the caller's hold per start:
// each hand-over is a wait for a frame, so the jobs ride along with the starts instead of waiting on their own.
struct SendRequestGate::State : std::enable_shared_from_this<State> {
  std::function<void(std::function<void()>)> hold;
  Jobs waiting;                         // given and not yet handed over
  std::shared_ptr<CarriedJobs> latest;  // what the latest handed start carries
  bool open = true;

  void holdStart(std::function<void()> start) {
    auto carried = std::make_shared<CarriedJobs>();
    carried->jobs = std::exchange(waiting, {});
    if (open) latest = carried;
    track(carried);
    hold([start = std::move(start), carried] {
      start();
      carried->ran = true;
      runAll(std::exchange(carried->jobs, {}));
    });
  }

  void close() {
    open = false;
    if (waiting.empty()) {
      latest.reset();
      return;
    }
    if (latest && !latest->ran) {
      for (auto& job : waiting) latest->jobs.push_back(std::move(job));
      waiting.clear();
    } else {
      auto carried = std::make_shared<CarriedJobs>();
      carried->jobs = std::exchange(waiting, {});
      track(carried);
      hold([carried] {
        carried->ran = true;
        runAll(std::exchange(carried->jobs, {}));
      });
    }
    latest.reset();
  }
};

namespace {
thread_local SendRequestGate::State* currentGate = nullptr;
}  // namespace

SendRequestGate::SendRequestGate(std::function<void(std::function<void()> start)> hold)
    : state_(std::make_shared<State>()), outer_(currentGate) {
  state_->hold = std::move(hold);
  currentGate = state_.get();
}

SendRequestGate::~SendRequestGate() {
  currentGate = outer_;
  state_->close();
}

void whenSendsStart(std::function<void()> job) {
  if (send_gate::holding())
    currentGate->waiting.push_back(std::move(job));
  else
    job();
}

void runWaitingSendJobs() {
  // A copy: a batch the gate still fills later stays tracked.
  const auto batches = handedOver;
  for (const auto& weak : batches)
    if (const auto carried = weak.lock()) runAll(std::exchange(carried->jobs, {}));
}

namespace send_gate {
std::function<void(std::function<void()>)> currentHold() {
  if (!currentGate || !currentGate->hold) return nullptr;
  return [state = currentGate->shared_from_this()](std::function<void()> start) { state->holdStart(std::move(start)); };
}
bool holding() { return currentGate && currentGate->hold; }
}  // namespace send_gate

}  // namespace korvella::bl
