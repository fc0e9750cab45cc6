/*
 * Tracks who is still being rung in a map from user id to expiry time, and runs two timers: a
 * repeating check for that map and a single-shot countdown to the automatic leave. Paths that
 * remove entries raise the stop flag, stop the check once nothing is left, and then report the new
 * map. Whether the leave countdown runs is decided in syncLeavePolicy from the participant count
 * and the network.
 */
#include "video_room/src/application/call_timeout_service.h"

#include <algorithm>

namespace korvella::video_room {

CallTimeoutService::CallTimeoutService(Callbacks callbacks, std::shared_ptr<CallClock> clock)
    : callbacks_(std::move(callbacks)), clock_(std::move(clock)) {}

CallTimeoutService::~CallTimeoutService() { dispose(); }

void CallTimeoutService::setStopFlag(bool value) {
  if (stopCallAudio_ == value) return;
  stopCallAudio_ = value;
  if (callbacks_.onStopCallAudioChanged) callbacks_.onStopCallAudioChanged(value);
}

void CallTimeoutService::report() {
  if (callbacks_.onPendingCallsChanged) callbacks_.onPendingCallsChanged(PendingCalls(pending_));
}

void CallTimeoutService::stopCheckTimerIfEmpty() {
  if (!pending_.empty() || !checkTimer_) return;
  checkTimer_->cancel();
  checkTimer_.reset();
}

void CallTimeoutService::setPendingCalls(const std::vector<std::string>& userIds) {
  const std::int64_t expiry = clock_->nowMs() + kPendingCallLifetime.count();
  // Setting an id again renews its minute; ids set earlier but not listed now stay pending.
  for (const auto& id : userIds) pending_[id] = expiry;
  if (!checkTimer_) checkTimer_ = clock_->start(kPendingCheckInterval, true, [this] { checkExpiries(); });
  report();
}

void CallTimeoutService::prunePendingCalls(const std::set<std::string>& userIds) {
  const PendingCalls before = pending_;
  std::erase_if(pending_, [&](const auto& entry) { return userIds.count(entry.first) > 0; });
  if (pending_ == before) return;
  // One answer silences the ringing for all: with a and b pending and a joined, b stays pending
  // but the flag goes up.
  setStopFlag(true);
  stopCheckTimerIfEmpty();
  report();
}

void CallTimeoutService::clearPendingCalls() {
  if (pending_.empty()) {
    stopCheckTimerIfEmpty();
    return;
  }
  pending_.clear();
  setStopFlag(true);
  stopCheckTimerIfEmpty();
  report();
}

void CallTimeoutService::setStopCallAudio() { setStopFlag(true); }

void CallTimeoutService::resetForSession() {
  cancelLeaveTimer();
  setStopFlag(false);
}

void CallTimeoutService::checkExpiries() {
  const std::int64_t now = clock_->nowMs();
  const bool anyExpired = std::any_of(pending_.begin(), pending_.end(), [&](const auto& e) { return e.second <= now; });
  if (!anyExpired) {
    stopCheckTimerIfEmpty();
    return;
  }
  // An entry set at 5000 ms goes at the first check from 65000 ms on.
  std::erase_if(pending_, [&](const auto& e) { return e.second <= now; });
  setStopFlag(true);
  stopCheckTimerIfEmpty();
  report();
}

void CallTimeoutService::startLeaveTimer(const std::string& localId) {
  if (leaveTimer_) return;  // the minute counts from the evaluation that started it
  leaveTimer_ = clock_->start(kLeaveTimeout, false, [this, localId] {
    cancelLeaveTimer();
    if (callbacks_.onLeaveTimeout) callbacks_.onLeaveTimeout(localId);
  });
}

// Offline or alone starts the countdown, two or more online cancel it, and a count of 0 while
// online reports the timeout at once.
void CallTimeoutService::syncLeavePolicy(int count, bool connected, const std::optional<std::string>& localId) {
  if (!localId) {
    cancelLeaveTimer();
    return;
  }
  if (!connected || count == 1) {
    startLeaveTimer(*localId);
  } else if (count >= 2) {
    cancelLeaveTimer();
  } else {
    cancelLeaveTimer();
    if (callbacks_.onLeaveTimeout) callbacks_.onLeaveTimeout(*localId);
  }
}

void CallTimeoutService::cancelLeaveTimer() {
  if (!leaveTimer_) return;
  // Moved out first, so leaveTimer_ is already null when cancel runs.
  auto timer = std::move(leaveTimer_);
  timer->cancel();
}

void CallTimeoutService::dispose() {
  cancelLeaveTimer();
  if (checkTimer_) checkTimer_->cancel();
  checkTimer_.reset();
}

}  // namespace korvella::video_room
