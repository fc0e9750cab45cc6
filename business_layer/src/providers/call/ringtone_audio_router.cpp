/*
 * Starts and stops the ringtone on the shared audio player, and keeps the route and the ringing
 * flag that others can read. Both public starts set the route before the common start, which logs
 * it and then plays.
 */
#include "business_layer/src/providers/call/ringtone_audio_router.h"

#include "extensions/src/logger.h"
#include "video_room/src/app_audio_player.h"

namespace korvella::bl {

RingtoneAudioRouter& RingtoneAudioRouter::instance() {
  static RingtoneAudioRouter router;
  return router;
}

QCoro::Task<> RingtoneAudioRouter::startCalleeRingtone() {
  route_ = RingtoneBaseRoute::speaker;
  co_await startRingtone();
}

QCoro::Task<> RingtoneAudioRouter::startCallerRingtone(bool speaker) {
  route_ = speaker ? RingtoneBaseRoute::speaker : RingtoneBaseRoute::earpiece;
  co_await startRingtone();
}

QCoro::Task<> RingtoneAudioRouter::startRingtone() {
  isRinging_ = true;
  const std::string shown = route_ ? toString(*route_) : std::string("null");
  log::info("RingtoneAudioRouter: start, route=" + shown);
  // The desktop has one output for the ringtone; the route is only recorded.
  if (route_) log::info("RingtoneAudioRouter: applying route: " + shown);
  if (!isRinging_) {
    log::info("RingtoneAudioRouter: start aborted, isRinging is false");
    co_return;
  }
  co_await video_room::AppAudioPlayer::instance().avAudioPlay();
}

QCoro::Task<> RingtoneAudioRouter::stopRingtone() {
  // Both fields are reset before the player is awaited, so a reader sees "not ringing" and no
  // route even while the stop is still under way.
  isRinging_ = false;
  route_.reset();
  co_await video_room::AppAudioPlayer::instance().avAudioStop();
}

}  // namespace korvella::bl
