/*
 * Works out what a frame's status strip shows and hands it to the base strip. Most setters call
 * apply() themselves; the user id and name go to the live name, whose changed signal leads there.
 * apply() ends by comparing what shows with the last time, so shownChanged is not sent for
 * nothing.
 */
#include "app/pages/video_room/views/video_frame_strip.h"

#include <QtQml/QQmlParserStatus>

#include "app/pages/video_room/components/video_frame_rules.h"

namespace korvella::call {

VideoFrameStrip::VideoFrameStrip(QQuickItem* parent) : VideoTileStrip(parent), live_(this) {
  live_.setColorByRole(false);
  live_.setAllowRequest(true);
  connect(&live_, &components::LiveBase::changed, this, &VideoFrameStrip::apply);
}

void VideoFrameStrip::setUserId(const QString& v) {
  if (v == userId_) return;
  userId_ = v;
  live_.setUserId(v);
  emit inputsChanged();
}

void VideoFrameStrip::setUserName(const QString& v) {
  if (v == userName_) return;
  userName_ = v;
  live_.setFallbackName(v);
  emit inputsChanged();
}

bool VideoFrameStrip::showsNickname() const {
  return !desktop_ || desktopStatusShowsNickname(wideEnough(), alwaysShowNickname_, hudVisible_);
}

bool VideoFrameStrip::showsDevice() const {
  return videoFrameShowsDeviceIcon(!clientType_.isEmpty(), isBig_, isContentShare_, isLocalUser_) &&
         (!desktop_ || showsNickname() || hudVisible_);
}

void VideoFrameStrip::componentComplete() {
  // The live name subscribes once every value is in, before the strip lays itself out.
  static_cast<QQmlParserStatus&>(live_).componentComplete();
  apply();
  VideoTileStrip::componentComplete();
}

void VideoFrameStrip::apply() {
  setStatusCodePoint(videoFrameStatusIcon(isContentShare_, mute_, microphoneOn_));
  setStatusColor(mute_ ? mutedColor_ : QColor(Qt::white));
  setDeafened(deafen_);
  // Any type but "pc" gets the second glyph; 0 stands for no device shown.
  setDeviceCodePoint(showsDevice() ? (clientType_ == QLatin1String("pc") ? 0xF17B : 0xF1EB) : 0);
  // Must come before the comparison below: wantsTag() reads name(), so a name hidden here takes
  // its tag away in the same pass.
  setName(showsNickname() ? shownName() : QString());
  // Told only when something shown changed: the owner's tag follows this.
  const Shown now{wideEnough(), showsNickname(), showsDevice(), wantsTag(), reserved(), isOfficial(), shownName()};
  if (now == shown_) return;
  shown_ = now;
  emit shownChanged();
}

}  // namespace korvella::call
