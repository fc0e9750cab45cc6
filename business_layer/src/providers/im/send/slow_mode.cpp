/*
 * Works out whether a channel's wait between sends is still running and keeps the composer's hint
 * up to date. A pure decision takes the limit, the channel type, the administrator bit and the
 * last send time; the notifier gathers these, starts a timer while a wait remains and replaces its
 * state at each tick. Recording a send first fires an event, on which the channel's live notifier
 * restarts its countdown from the present time, and then holds the time for a later box write. A
 * rebuilt notifier looks in the held times before the box, since the box may lag behind.
 */
#include "business_layer/src/providers/im/send/slow_mode.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimer>

#include "boxes/src/boxes.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/held_writes.h"
#include "business_layer/src/utils/text_utils.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::NotifierFamily<ChannelSlowMode, std::string> channelSlowModeProvider{"channelSlowModeProvider"};

namespace {

void putSendTime(std::string channelId, int64_t at) {
  // The id and time are parameters, not captures: parameters are copied into the coroutine's
  // frame, while captures would go with the temporary lambda at the first wait. Nobody awaits the
  // task, so a failed write is logged here.
  [](std::string id, int64_t at) -> QCoro::Task<> {
    try {
      co_await boxes::Boxes::lastSendMessageTime.put(id, at);
    } catch (const std::exception& e) {
      log::warning(std::string("slow mode: last send time not kept: ") + e.what());
    }
  }(std::move(channelId), at);
}

// Send times whose box write waits for the held sends' requests: a rebuild of the channel's state in between reads
// them from here. The latest time is written.
HeldWrites<int64_t>& heldSendTimes() {
  static HeldWrites<int64_t> held{[] { return static_cast<const void*>(boxes::Boxes::store()); },
                                  [](const std::string& channelId, const int64_t& at) { putSendTime(channelId, at); },
                                  [](const std::string& channelId, const int64_t& at) {
                                    if (boxes::Boxes::lastSendMessageTime) putSendTime(channelId, at);
                                  }};
  return held;
}

std::optional<int64_t> heldSendTime(const std::string& channelId) {
  if (const auto* at = heldSendTimes().find(channelId)) return *at;
  return std::nullopt;
}

}  // namespace

SlowModeClock& slowModeClock() {
  static SlowModeClock clock;
  return clock;
}

int64_t slowModeNowMs() {
  const auto& clock = slowModeClock();
  return clock.nowMs ? clock.nowMs() : QDateTime::currentMSecsSinceEpoch();
}

QString formatTimeSection(std::chrono::seconds duration) {
  const int64_t total = duration.count();
  // 3725 seconds give 1 hour, 2 minutes (62 % 60) and 5 seconds. Hours do not carry into days:
  // 90000 seconds are 25 hours.
  const int64_t h = total / 3600, m = total / 60 % 60, s = total % 60;
  const auto& t = l10n::tr();
  // The parts follow one another without a separator, in every language ("1 hour30 minutes").
  QString out;
  if (h >= 1) out += t.slowModeHours(int(h));
  if (m > 0) out += t.slowModeMinutes(int(m));
  if (s >= 1) out += t.slowModeSeconds(int(s));
  return out;
}

QString slowModeIntervalText(std::chrono::seconds limit) {
  return l10n::tr().slowModeInterval(formatTimeSection(limit));
}

QString slowModeCountdownText(std::chrono::seconds remaining) {
  const Duration d = remaining;
  const QString clock = remaining < std::chrono::hours(1) ? formatMmSs(d) : formatHhMmSs(d);
  return l10n::tr().slowModeCountdown(clock);
}

SlowModeDecision decideSlowMode(std::optional<int64_t> limit, bool slowChannelType, bool administrator,
                                std::optional<int64_t> lastSendMs, int64_t nowMs) {
  SlowModeDecision out;
  if (!slowChannelType || !limit || *limit <= 0) return out;
  out.data.isSlowMode = true;
  if (administrator) {
    out.data.text = l10n::tr().slowModeEnabled();
    out.data.isAdministrator = true;
    return out;
  }
  out.data.text = slowModeIntervalText(std::chrono::seconds(*limit));
  if (!lastSendMs) return out;
  // Both times are cut to whole seconds before the subtraction. With a limit of 5, a send at 10900
  // ms and a present time of 12100 ms give 12 - 10 = 2 elapsed and 3 remaining.
  const int64_t elapsed = nowMs / 1000 - *lastSendMs / 1000;
  // A wait that has just reached the limit is over, so the remaining time is at least 1 when it is
  // set.
  if (elapsed >= *limit) return out;
  const int64_t remaining = *limit - elapsed;
  out.remaining = remaining;
  out.data.text = slowModeCountdownText(std::chrono::seconds(remaining));
  out.data.noLimit = false;
  return out;
}

namespace {

bool slowType(models::ChannelType type) {
  return type == models::ChannelType::text || type == models::ChannelType::announcement;
}

struct LimitAndType {
  std::optional<int64_t> limit;
  std::optional<models::ChannelType> type;
  bool operator==(const LimitAndType&) const = default;
};

}  // namespace

ChannelSlowMode::~ChannelSlowMode() = default;

ChannelSlowMode::State ChannelSlowMode::build(provider::Ref& ref) {
  cancelTimer();
  const LimitAndType watched = ref.watch(provider::select(channelsProvider, [id = channelId_](const ChannelsMap& m) {
    const auto* held = m.find(id);
    if (!held || !*held) return LimitAndType{};
    return LimitAndType{(*held)->rateLimitPerUser, (*held)->type};
  }));
  if (!watched.limit || !watched.type || !slowType(*watched.type)) return SlowModeData{};

  auto subscription = GlobalEvents::instance().subscribe<GlobalEventShowSlowModeTip>(
      nullptr, [this, token = ref.mounted()](const GlobalEventShowSlowModeTip& e) {
        if (!token || e.channelId != channelId_) return;
        // The event is fired before the send time is held or stored, so true makes the present
        // time count as the last send.
        setState(getSlowModeData(true));
      });
  ref.onDispose([this, subscription]() mutable {
    subscription.cancel();
    cancelTimer();
  });
  // Must be set before getSlowModeData runs, which passes the field on to the decision.
  administrator_ = ref.watch(provider::select(permissionProvider(PermissionKey{channelId_, std::nullopt}),
                                              [](const uint64_t& bits) { return (bits & PermissionX::admin) != 0; }));
  return getSlowModeData();
}

SlowModeData ChannelSlowMode::getSlowModeData(bool onSendMsg) {
  cancelTimer();
  std::optional<int64_t> limit;
  bool typeOk = false;
  if (const auto* held = ref().read(channelsProvider).find(channelId_); held && *held) {
    limit = (*held)->rateLimitPerUser;
    typeOk = slowType((*held)->type);
  }
  const int64_t now = slowModeNowMs();
  std::optional<int64_t> last;
  if (onSendMsg) {
    last = now;
  } else if (const auto held = heldSendTime(channelId_)) {
    last = held;
  } else if (boxes::Boxes::lastSendMessageTime) {
    try {
      last = boxes::Boxes::lastSendMessageTime.get(channelId_);
    } catch (const std::exception& e) {
      log::warning(std::string("slow mode: last send time unreadable: ") + e.what());
    }
  }
  const SlowModeDecision decision = decideSlowMode(limit, typeOk, administrator_, last, now);
  if (decision.remaining) {
    remaining_ = *decision.remaining;
    ticks_ = 0;
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(int(slowModeClock().tick.count()));
    // Counts ticks, not clock time: with 3 remaining, the ticks show 2, then 1, and the third
    // restores the interval text and allows sending again.
    QObject::connect(timer_.get(), &QTimer::timeout, [this, limit] {
      ++ticks_;
      if (remaining_ - ticks_ > 0) {
        refresh(slowModeCountdownText(std::chrono::seconds(remaining_ - ticks_)), false);
      } else {
        // The captured limit belongs to the timer's connection and is read after this call, which
        // works because the timer's deletion is deferred.
        cancelTimer();
        refresh(slowModeIntervalText(std::chrono::seconds(limit.value_or(0))));
      }
    });
    timer_->start();
  }
  return decision.data;
}

void ChannelSlowMode::refresh(QString text, bool noLimit) {
  // decideSlowMode gives an administrator no remaining time, so no countdown gets here for one and
  // the last field can stay false.
  setState(SlowModeData{std::move(text), true, noLimit, false});
}

void ChannelSlowMode::cancelTimer() {
  if (!timer_) return;
  timer_->stop();
  // The tick may be what cancels: the timer goes once its signal has returned.
  timer_.release()->deleteLater();
}

void saveLastSendMessageTime(const std::string& channelId) {
  const int64_t now = slowModeNowMs();
  GlobalEvents::instance().fire(GlobalEventShowSlowModeTip{.channelId = channelId});
  // Without the box the countdown has still restarted, but the time is not kept.
  if (!boxes::Boxes::lastSendMessageTime) return;
  heldSendTimes().put(channelId, now);
}

}  // namespace korvella::bl
