// Test parts of the call engine: a clock whose time only the test moves, a gate a scripted step waits on, the
// call log lines as written, and a scripted engine that implements the engine contract and plays whatever event
// order a test asks for (orders a real engine cannot be made to produce). Test code only.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <algorithm>
#include <coroutine>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "extensions/src/logger.h"
#include "provider/src/microtask.h"
#include "video_room/src/domain/call_clock.h"
#include "video_room/src/engine/audio_video_engine.h"

namespace korvella::video_room::testing {

// Runs queued deliveries and posted events until nothing is left to run.
inline void settle() {
  for (int i = 0; i < 20; ++i) {
    provider::microtask::drain();
    QCoreApplication::processEvents();
    provider::microtask::drain();
    if (!provider::microtask::pending()) return;
  }
}

// A task started now and followed by the test.
struct Started {
  bool done = false;
  std::exception_ptr error;
  void rethrow() const {
    if (error) std::rethrow_exception(error);
  }
};

inline std::shared_ptr<Started> start(QCoro::Task<> task) {
  auto state = std::make_shared<Started>();
  [](QCoro::Task<> t, std::shared_ptr<Started> s) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (...) {
      s->error = std::current_exception();
    }
    s->done = true;
  }(std::move(task), state);
  return state;
}

// Runs the task to its end (it must not wait on anything the test still has to do) and raises its failure.
inline void run(QCoro::Task<> task) {
  auto s = start(std::move(task));
  for (int i = 0; i < 50 && !s->done; ++i) settle();
  if (!s->done) throw std::logic_error("task did not finish");
  s->rethrow();
}

class ManualClock final : public CallClock {
 public:
  explicit ManualClock(std::int64_t startMs = 1'700'000'000'000) : now_(startMs) {}
  std::int64_t nowMs() const override { return now_; }
  std::unique_ptr<CallTimer> start(std::chrono::milliseconds interval, bool periodic,
                                   std::function<void()> fire) override {
    auto t = std::make_unique<Timer>(this, now_ + interval.count(), periodic ? interval.count() : 0, std::move(fire));
    timers_.push_back(t.get());
    return t;
  }
  // Moves time on, firing every timer that falls due, in time order.
  void advance(std::chrono::milliseconds by) {
    const std::int64_t until = now_ + by.count();
    for (;;) {
      Timer* next = nullptr;
      for (Timer* t : timers_)
        if (t->active && t->due <= until && (!next || t->due < next->due)) next = t;
      if (!next) break;
      now_ = next->due;
      if (next->period > 0)
        next->due += next->period;
      else
        next->active = false;
      auto fire = next->fire;
      fire();
      settle();
    }
    now_ = until;
  }
  int activeTimers() const {
    return int(std::count_if(timers_.begin(), timers_.end(), [](const Timer* t) { return t->active; }));
  }

 private:
  struct Timer final : CallTimer {
    Timer(ManualClock* c, std::int64_t d, std::int64_t p, std::function<void()> f)
        : clock(c), due(d), period(p), fire(std::move(f)) {}
    ~Timer() override { std::erase(clock->timers_, this); }
    void cancel() override { active = false; }
    bool isActive() const override { return active; }
    ManualClock* clock;
    std::int64_t due;
    std::int64_t period;
    std::function<void()> fire;
    bool active = true;
  };
  std::int64_t now_;
  std::vector<Timer*> timers_;
};

// A step that waits until the test opens it.
class Gate {
 public:
  bool await_ready() const noexcept { return state_->open; }
  void await_suspend(std::coroutine_handle<> h) { state_->waiting.push_back(h); }
  void await_resume() const noexcept {}
  void open() {
    state_->open = true;
    auto waiting = std::move(state_->waiting);
    for (auto h : waiting) h.resume();
  }
  bool waiting() const { return !state_->waiting.empty(); }

 private:
  struct State {
    bool open = false;
    std::vector<std::coroutine_handle<>> waiting;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The log lines written while it lives (after redaction), "[VideoRoom]" ones only.
class CapturedLog {
 public:
  CapturedLog() {
    previous_ = log::level();
    log::setLevel(log::Level::debug);
    log::addSink(&collect, this);
  }
  ~CapturedLog() {
    log::removeSink(&collect, this);
    log::setLevel(previous_);
  }
  std::vector<std::string> lines;
  std::vector<std::string> with(const std::string& part) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }

 private:
  static void collect(log::Level, std::string_view line, void* self) {
    if (line.find("[VideoRoom]") != std::string_view::npos) static_cast<CapturedLog*>(self)->lines.emplace_back(line);
  }
  log::Level previous_;
};

inline AttendeeModel attendee(const std::string& id, const std::string& userId, AttendeeExternals externals = {}) {
  return AttendeeModel(id, RoomMember{userId, "user " + userId, ""}, {.externals = externals});
}

inline EngineSnapshot snapshotOf(const std::string& roomId, std::optional<std::string> localId,
                                 const std::vector<AttendeeModel>& attendees, bool pushToTalkActive = false,
                                 bool screenShare = false) {
  EngineSnapshot s = EngineSnapshot::empty(EngineKind::chime, roomId);
  s.localParticipantId = std::move(localId);
  s.pushToTalkActive = pushToTalkActive;
  s.screenShareEnabled = screenShare;
  for (const auto& a : attendees) s.participants.push_back({a.clone(), std::nullopt});
  return s;
}

// Plays the engine contract from a script. By default `join` reports joining, the room with the local user alone
// (attendee id "local", the config's media flags) and joined; tests replace the room, fail steps or hold them.
class ScriptedEngine final : public EngineWithoutExtras {
 public:
  struct Script {
    std::exception_ptr joinFailure;      // thrown by join after its failure event
    std::exception_ptr leaveFailure;     // thrown by leave
    std::exception_ptr shareFailure;     // thrown by setScreenShareEnabled
    std::optional<EngineSnapshot> room;  // the joined room; default: the local user alone
    std::shared_ptr<Gate> joinGate;      // join waits on it after reporting joining
    std::shared_ptr<Gate> leaveGate;     // leave waits on it
    // What the engines did, across engines: "join <room>", "leave <room>", "deafen", "undeafen".
    std::vector<std::string> journal;
    // The journal's join entry; "join <room>" when unset.
    std::function<std::string(const EngineSessionConfig&)> describeJoin;
  };

  ScriptedEngine(EngineKind kind, std::shared_ptr<Script> script) : kind_(kind), script_(std::move(script)) {
    snapshot_ = EngineSnapshot::empty(kind, {});
  }

  std::vector<std::string> calls;
  std::optional<EngineSessionConfig> config;

  // Any event, now (delivered like the engine's own).
  void play(EngineEvent event) {
    if (auto* s = std::get_if<EngineSnapshotChanged>(&event)) snapshot_ = s->snapshot;
    if (!disposed_) events_.add(std::move(event));
  }

  Broadcast<EngineEvent>& events() override { return events_; }
  EngineSnapshot snapshot() const override { return snapshot_; }

  QCoro::Task<> initialize(EngineSessionConfig c) override {
    calls.push_back("initialize");
    config = c;
    snapshot_ = EngineSnapshot::empty(kind_, c.channelId);
    co_return;
  }
  QCoro::Task<> join() override {
    calls.push_back("join");
    if (!config) throw std::logic_error(kJoinWithoutConfig);
    play(EngineLifecycleChanged{CallLifecycleState::joining});
    if (script_->joinGate) co_await *script_->joinGate;
    if (script_->joinFailure) {
      CallFailure failure(kChimeJoinFailed, "Failed to join AWS Chime meeting", script_->joinFailure);
      try {
        std::rethrow_exception(script_->joinFailure);
      } catch (const CallFailure& f) {
        failure = f;
      } catch (...) {
      }
      play(EngineFailureOccurred{failure});
      std::rethrow_exception(script_->joinFailure);
    }
    if (config->resolveJoinInfo) (void)co_await config->resolveJoinInfo();
    script_->journal.push_back(script_->describeJoin ? script_->describeJoin(*config) : "join " + config->channelId);
    EngineSnapshot room =
        script_->room ? *script_->room
                      : snapshotOf(config->channelId, "local",
                                   {attendee("local", config->getCurrentUser ? config->getCurrentUser().userId : "me",
                                             {config->microphoneOn, config->cameraOn, config->pushToTalk})});
    room.engineKind = kind_;
    play(EngineSnapshotChanged{room});
    play(EngineLifecycleChanged{CallLifecycleState::joined});
  }
  QCoro::Task<> leave(LeavingReason reason) override {
    calls.push_back(std::string("leave:") + name(reason));
    if (script_->leaveGate) co_await *script_->leaveGate;
    if (script_->leaveFailure) std::rethrow_exception(script_->leaveFailure);
    script_->journal.push_back("leave " + (config ? config->channelId : std::string()));
    play(EngineLifecycleChanged{CallLifecycleState::ended});
  }
  QCoro::Task<> dispose() override {
    calls.push_back("dispose");
    disposed_ = true;
    events_.close();
    co_return;
  }
  QCoro::Task<> setMicrophoneEnabled(bool on) override {
    return local("microphone", on, [on](AttendeeModel& a) { a.externals.microphone = on; });
  }
  QCoro::Task<> setCameraEnabled(bool on) override {
    return local("camera", on, [on](AttendeeModel& a) { a.externals.camera = on; });
  }
  QCoro::Task<> setPushToTalkEnabled(bool on) override {
    return local("pushToTalk", on, [on](AttendeeModel& a) { a.externals.pushToTalk = on; });
  }
  QCoro::Task<> setSelfDeafened(bool on) override {
    script_->journal.push_back(on ? "deafen" : "undeafen");
    return local("deafen", on, [on](AttendeeModel& a) { a.deafen = on; });
  }
  // Host actions over another participant: recorded, and the room changes as a real one would report it.
  QCoro::Task<> muteParticipant(std::string attendeeId, bool mute) override {
    calls.push_back("mute:" + attendeeId + ":" + (mute ? "true" : "false"));
    EngineSnapshot s = snapshot_;
    for (auto& p : s.participants)
      if (p.attendee->id == attendeeId) {
        auto copy = p.attendee->clone();
        copy->mute = mute;
        p.attendee = std::move(copy);
      }
    play(EngineSnapshotChanged{s});
    co_return;
  }
  QCoro::Task<> kickParticipant(std::string attendeeId) override {
    calls.push_back("kick:" + attendeeId);
    EngineSnapshot s = snapshot_;
    std::erase_if(s.participants, [&](const auto& p) { return p.attendee->id == attendeeId; });
    play(EngineSnapshotChanged{s});
    co_return;
  }
  QCoro::Task<> startPushToTalk() override {
    calls.push_back("startPushToTalk");
    co_return;
  }
  QCoro::Task<> stopPushToTalk() override {
    calls.push_back("stopPushToTalk");
    co_return;
  }
  QCoro::Task<> setScreenShareEnabled(bool on, std::optional<std::string> reason) override {
    calls.push_back(std::string("share:") + (on ? "true" : "false") + (reason ? ":" + *reason : ""));
    if (script_->shareFailure) std::rethrow_exception(script_->shareFailure);
    EngineSnapshot s = snapshot_;
    s.screenShareEnabled = on;
    play(EngineSnapshotChanged{s});
    co_return;
  }
  QCoro::Task<> setAudioOutput(AudioOutputRoute route) override {
    calls.push_back("audio:" + route.id);
    co_return;
  }
  QCoro::Task<> handlePermissions(PermissionSnapshot) override {
    calls.push_back("permissions");
    co_return;
  }
  QCoro::Task<> handleNetworkChanged() override {
    calls.push_back("network");
    co_return;
  }

 private:
  template <class F>
  QCoro::Task<> local(const char* what, bool on, F change) {
    calls.push_back(std::string(what) + ":" + (on ? "true" : "false"));
    EngineSnapshot s = snapshot_;
    for (auto& p : s.participants)
      if (s.localParticipantId && p.attendee->id == *s.localParticipantId) {
        auto copy = p.attendee->clone();
        change(*copy);
        p.attendee = std::move(copy);
      }
    play(EngineSnapshotChanged{s});
    co_return;
  }

  EngineKind kind_;
  std::shared_ptr<Script> script_;
  Broadcast<EngineEvent> events_;
  EngineSnapshot snapshot_;
  bool disposed_ = false;
};

// A factory maker that hands out scripted engines and remembers the last one.
struct ScriptedEngines {
  std::shared_ptr<ScriptedEngine::Script> script = std::make_shared<ScriptedEngine::Script>();
  ScriptedEngine* last = nullptr;
  int created = 0;
  EngineFactory::Maker maker() {
    return [this](EngineKind kind, const CallLogger&) {
      auto e = std::make_unique<ScriptedEngine>(kind, script);
      last = e.get();
      ++created;
      return e;
    };
  }
};

}  // namespace korvella::video_room::testing
