// Slow mode of a channel: whether the signed-in user may send now, and the
// hint the composer shows; after a send it counts the wait down once a second.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QtCore/QString>
#include <QtCore/QTimer>

#include "business_layer/src/global_events/global_events.h"
#include "provider/src/provider.h"


namespace korvella::bl {

struct SlowModeData {
  QString text;
  bool isSlowMode = false;
  bool noLimit = true;  // the user may send now
  bool isAdministrator = false;
  bool operator==(const SlowModeData&) const = default;
};

// The clock (milliseconds since the epoch) and the countdown's tick; tests
// replace them. Unset: the system clock and one second.
struct SlowModeClock {
  std::function<int64_t()> nowMs;
  std::chrono::milliseconds tick{1000};
};
SlowModeClock& slowModeClock();
int64_t slowModeNowMs();

// "1 hour 30 minutes" and so on (no space in Chinese); empty for zero.
QString formatTimeSection(std::chrono::seconds duration);
QString slowModeIntervalText(std::chrono::seconds limit);
QString slowModeCountdownText(std::chrono::seconds remaining);

// The pure decision: limit in seconds (none or <= 0: no slow mode), the last
// send in ms (none: never), now in ms. `remaining` is set while waiting.
struct SlowModeDecision {
  SlowModeData data;
  std::optional<int64_t> remaining;  // seconds
};
SlowModeDecision decideSlowMode(std::optional<int64_t> limit, bool slowChannelType, bool administrator,
                                std::optional<int64_t> lastSendMs, int64_t nowMs);

class ChannelSlowMode : public provider::Notifier<SlowModeData> {
 public:
  using State = SlowModeData;
  explicit ChannelSlowMode(std::string channelId) : channelId_(std::move(channelId)) {}
  ~ChannelSlowMode() override;
  State build(provider::Ref& ref) override;

  SlowModeData getSlowModeData(bool onSendMsg = false);
  void refresh(QString text, bool noLimit = true);
  void cancelTimer();

 private:
  std::string channelId_;
  bool administrator_ = false;
  std::unique_ptr<QTimer> timer_;
  int64_t remaining_ = 0;
  int ticks_ = 0;
};

extern const provider::NotifierFamily<ChannelSlowMode, std::string> channelSlowModeProvider;

// The composer's record of a send: the channel's countdown restarts and the
// time (ms) is kept in "last-send-message-time" for the next visit.
void saveLastSendMessageTime(const std::string& channelId);

}  // namespace korvella::bl
