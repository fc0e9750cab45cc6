// The clocks of a call that are not the media engine's: the outgoing invitations still ringing (each expires
// 60 s after it was set, checked every second), the flag that silences the outgoing ringing, and the automatic
// leave after a minute alone or offline. It touches no provider or engine: it reports through the three
// callbacks given at creation, synchronously, inside the operation that caused the change.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "video_room/src/domain/call_clock.h"
#include "video_room/src/domain/call_session.h"

namespace korvella::video_room {

class CallTimeoutService {
 public:
  static constexpr std::chrono::milliseconds kPendingCallLifetime{60000};
  static constexpr std::chrono::milliseconds kPendingCheckInterval{1000};
  static constexpr std::chrono::milliseconds kLeaveTimeout{60000};

  struct Callbacks {
    std::function<void(const std::string& localParticipantId)> onLeaveTimeout;
    std::function<void(const PendingCalls&)> onPendingCallsChanged;
    std::function<void(bool)> onStopCallAudioChanged;
  };

  CallTimeoutService(Callbacks callbacks, std::shared_ptr<CallClock> clock = CallClock::system());
  ~CallTimeoutService();

  const PendingCalls& pendingCalls() const { return pending_; }
  bool isStopCallAudio() const { return stopCallAudio_; }

  void setPendingCalls(const std::vector<std::string>& userIds);
  void prunePendingCalls(const std::set<std::string>& userIds);
  void clearPendingCalls();
  void setStopCallAudio();
  void resetForSession();
  void syncLeavePolicy(int participantCount, bool networkConnected, const std::optional<std::string>& localId);
  void cancelLeaveTimer();
  void dispose();

  bool leaveTimerRunning() const { return leaveTimer_ != nullptr; }
  bool checkTimerRunning() const { return checkTimer_ != nullptr; }

 private:
  void setStopFlag(bool value);
  void report();
  void stopCheckTimerIfEmpty();
  void checkExpiries();
  void startLeaveTimer(const std::string& localId);

  Callbacks callbacks_;
  std::shared_ptr<CallClock> clock_;
  PendingCalls pending_;
  bool stopCallAudio_ = false;
  std::unique_ptr<CallTimer> leaveTimer_;
  std::unique_ptr<CallTimer> checkTimer_;
};

}  // namespace korvella::video_room
