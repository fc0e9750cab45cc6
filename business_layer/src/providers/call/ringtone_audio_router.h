// Where the ringtone rings: an incoming call on the speaker, the caller's
// ring-back as the caller asks. One for the whole run.
#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/call/call_state_extensions.h"

namespace korvella::bl {

class RingtoneAudioRouter {
 public:
  static RingtoneAudioRouter& instance();
  QCoro::Task<> startCalleeRingtone();
  QCoro::Task<> startCallerRingtone(bool speaker);
  QCoro::Task<> stopRingtone();

  std::optional<RingtoneBaseRoute> route() const { return route_; }
  bool isRinging() const { return isRinging_; }

 private:
  RingtoneAudioRouter() = default;
  QCoro::Task<> startRingtone();
  std::optional<RingtoneBaseRoute> route_;
  bool isRinging_ = false;
};

}  // namespace korvella::bl
