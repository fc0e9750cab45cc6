// Test doubles of the editor controller's surroundings, for every suite that drives a controller: timers that
// fire only when the test moves time on, and an in-process page that records what the host sent and answers
// when, how and in the order the test says (late, reordered, failed, of the wrong type, never).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "quill_editor/controller/rich_text_editor_controller.h"

namespace korvella::quill {

class ManualTimers final : public EditorTimers {
 public:
  Handle start(std::chrono::milliseconds delay, std::function<void()> fire) override {
    timers_.push_back({++last_, now_ + delay, std::move(fire)});
    return last_;
  }
  void cancel(Handle handle) override {
    std::erase_if(timers_, [&](const Timer& t) { return t.handle == handle; });
  }
  void advance(std::chrono::milliseconds by) {
    const auto end = now_ + by;
    while (true) {
      auto next = std::min_element(timers_.begin(), timers_.end(),
                                   [](const Timer& a, const Timer& b) { return a.due < b.due; });
      if (next == timers_.end() || next->due > end) break;
      now_ = next->due;
      auto fire = std::move(next->fire);
      timers_.erase(next);
      fire();
    }
    now_ = end;
  }
  std::size_t active() const { return timers_.size(); }
  std::chrono::milliseconds now() const { return now_; }

 private:
  struct Timer {
    Handle handle;
    std::chrono::milliseconds due;
    std::function<void()> fire;
  };
  std::vector<Timer> timers_;
  std::chrono::milliseconds now_{0};
  Handle last_ = 0;
};

// Plays the editor page.
class PlayingPage final : public RichTextTransport {
 public:
  QCoro::Task<> send(std::string text) override {
    if (failSends) throw StateError("HostedRichTextTransport has been disposed.");
    sent.push_back(Json::parse(text));
    texts.push_back(std::move(text));
    co_return;
  }
  QCoro::Task<> wakeEditingSession(bool keepTitle) override {
    wakes.push_back(keepTitle);
    co_return;
  }
  BroadcastStream<std::string>& inbound() override { return inbound_; }
  void dispose() override { inbound_.close(); }

  void deliver(const Json& message) { inbound_.add(message.dump()); }
  void ready() { deliver(ReadyEvent().toJson()); }
  // Answers the i-th command sent with success of its own type, or of the type given.
  void answer(std::size_t i, Json value = Json::object(), std::string type = {}) {
    const Json& command = sent.at(i);
    deliver(ProtocolSuccessResponse(command["id"], type.empty() ? command["type"].get<std::string>() : type,
                                    std::move(value))
                .toJson());
  }
  void refuse(std::size_t i, ProtocolErrorCode code, std::string message) {
    deliver(
        ProtocolFailureResponse(sent.at(i)["id"], ProtocolFailureError{code, std::move(message), nullptr}).toJson());
  }

  std::vector<Json> sent;
  std::vector<std::string> texts;
  std::vector<bool> wakes;
  bool failSends = false;

 private:
  BroadcastStream<std::string> inbound_;
};

// Starts a command and keeps what it ends with.
template <class T>
struct Outcome {
  bool done = false;
  std::optional<T> value;
  std::exception_ptr error;

  RichTextEditorException editorError() const {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const RichTextEditorException& e) {
      return e;
    } catch (...) {
    }
    ADD_FAILURE() << "no editor error";
    return RichTextEditorException(ProtocolErrorCode::invalidJson, "none");
  }
};

template <class T>
std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task) {
  auto outcome = std::make_shared<Outcome<T>>();
  [](QCoro::Task<T> t, std::shared_ptr<Outcome<T>> o) -> QCoro::Task<> {
    try {
      o->value.emplace(co_await std::move(t));
    } catch (...) {
      o->error = std::current_exception();
    }
    o->done = true;
  }(std::move(task), outcome);
  return outcome;
}

inline std::shared_ptr<Outcome<bool>> start(QCoro::Task<> task) {
  return start([](QCoro::Task<> t) -> QCoro::Task<bool> {
    co_await std::move(t);
    co_return true;
  }(std::move(task)));
}

}  // namespace korvella::quill
