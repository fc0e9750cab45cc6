/*
 * Creates a player controller for the first non-empty address, starts playback when it reports
 * itself initialized, and on destruction leaves it to a detached coroutine that pauses and
 * disposes of it.
 */
#include "circle_web_video.h"

#include <QtCore/QUrl>

#include <qcoro/qcorotask.h>

#include "business_layer/src/video/cached_video_player_controller.h"

namespace korvella::circle {
namespace {

QCoro::Task<> pauseThenDispose(QPointer<bl::CachedVideoPlayerController> controller) {
  if (!controller) co_return;
  const bl::VideoPlayerValue v = controller->value();
  if (v.playing || v.buffering) co_await controller->pause();
  // The controller may have been deleted while the pause was awaited; the QPointer is then null.
  if (controller) co_await controller->dispose();
}

}  // namespace

CircleWebVideo::CircleWebVideo(QObject* parent) : QObject(parent) {}

CircleWebVideo::~CircleWebVideo() {
  if (!controller_) return;
  // The controller outlives this object until its pause is through; dispose deletes it.
  controller_->setParent(nullptr);
  pauseThenDispose(controller_);
}

void CircleWebVideo::setUrl(const QString& url) {
  if (url.isEmpty() || controller_) return;
  url_ = url;
  emit urlChanged();
  controller_ = bl::CachedVideoPlayerController::networkUrl(QUrl(url), std::nullopt, this);
  // Both connections are made before startInitialize(), so that a signal sent during that call is
  // not missed.
  connect(controller_, &bl::CachedVideoPlayerController::readyChanged, this, &CircleWebVideo::playerChanged);
  connect(controller_, &bl::CachedVideoPlayerController::playerInitialized, this, [this] {
    if (controller_) controller_->startPlay();
  });
  controller_->startInitialize();
}

QObject* CircleWebVideo::player() const { return controller_ ? controller_->player() : nullptr; }

}  // namespace korvella::circle
