/*
 * Keeps the pause of a community's invite codes in step with the service and counts it down once a
 * second. A pause end arrives through setPausedAt, either from outside or from a successful
 * choose; restart then derives the state and starts the timer, and tick derives it again until the
 * end has passed. The state comes from the stored end and the clock each time, so late timer
 * events cause no drift. Listeners learn of new states through changed().
 */
#include "app/mixins/invitation_pause.h"

#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::mixins {

InvitationPause::InvitationPause(std::string communityId, Clock clock, QObject* parent)
    : QObject(parent), communityId_(std::move(communityId)), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return models::SystemTime::instance().now(); };
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &InvitationPause::tick);
}

void InvitationPause::setPausedAt(const std::optional<QDateTime>& pausedAt) {
  pausedAt_ = pausedAt;
  restart();
}

void InvitationPause::restart() {
  const PauseState next = pauseStateAt(pausedAt_, clock_());
  // A missing or past end changes nothing at this point. If a countdown is already active, its
  // next tick reads the new end and stops it.
  if (!next.running()) return;
  state_ = next;
  timer_.start();
  emit changed();
}

void InvitationPause::tick() {
  state_ = pauseStateAt(pausedAt_, clock_());
  // The timer is stopped before the signal, so a listener that asks counting() gets the final
  // answer.
  if (!state_.running()) timer_.stop();
  emit changed();
}

// Members are used after the request returns, so this object must outlive the coroutine. Errors
// other than HttpBusinessError pass on to the caller.
QCoro::Task<> InvitationPause::choose(int hours) {
  const api::CommunityApi api(dal::dio());
  try {
    if (hours == 0) {
      // Toasts a refusal itself and raises.
      co_await bl::toastErrorStatus(api.deleteCommunityInvitesPause(communityId_));
      // The stored end goes together with the state; a later tick() would otherwise bring the
      // pause back from it.
      pausedAt_.reset();
      state_ = {};
      timer_.stop();
      emit changed();
      co_return;
    }
    // The service takes seconds: 2 hours are sent as 7200.
    const auto result = co_await api.communityInvitesPause(communityId_, Json{{"time", int64_t(hours) * 3600}});
    if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
    setPausedAt(result.data ? result.data->pausedAt : std::nullopt);
  } catch (const dal::HttpBusinessError& refused) {
    // A refused pause must not look like one that went through.
    if (hours != 0)
      if (const auto& toast = bl::toastFunc()) toast(refused.message);
  }
}

}  // namespace korvella::mixins
