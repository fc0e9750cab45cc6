// The five observer slots through which meeting events reach the meeting-service room. The room fills every
// slot each time it configures a meeting; slots are replaced, never cleared. A slot whose observer is gone, or
// that was never set, takes events and does nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "chime_bridge/models/chime_models.h"

namespace korvella::chime {

class RealtimeObserver {
 public:
  virtual ~RealtimeObserver() = default;
  virtual void attendeeDidJoin(const AttendeeModel& attendee) = 0;
  // `drop` tells a lost connection from a leave.
  virtual void attendeeDidLeave(const AttendeeModel& attendee, bool drop) = 0;
  virtual void attendeeDidMute(const AttendeeModel& attendee) = 0;
  virtual void attendeeDidUnmute(const AttendeeModel& attendee) = 0;
  virtual void messageDidReceive(const MessageModel& message) = 0;
};

class VideoTileObserver {
 public:
  virtual ~VideoTileObserver() = default;
  virtual void videoTileDidAdd(const std::string& attendeeId, const VideoTileModel& tile) = 0;
  virtual void videoTileDidRemove(const std::string& attendeeId, const VideoTileModel& tile) = 0;
};

class AudioVideoObserver {
 public:
  virtual ~AudioVideoObserver() = default;
  virtual void audioSessionDidStop(const std::optional<Json>& details) = 0;
};

class ContentShareObserver {
 public:
  virtual ~ContentShareObserver() = default;
  virtual void contentShareStateDidChange(ContentShareState state, const std::optional<std::string>& error) = 0;
};

class ActiveSpeakerObserver {
 public:
  virtual ~ActiveSpeakerObserver() = default;
  virtual void speakingStateDidChange(const AttendeeModel& attendee) = 0;
};

class ChimeObserverRegistry {
 public:
  void initializeRealtimeObserver(std::weak_ptr<RealtimeObserver> observer) { realtime_ = std::move(observer); }
  void initializeVideoTileObserver(std::weak_ptr<VideoTileObserver> observer) { videoTile_ = std::move(observer); }
  void initializeAudioVideoObserver(std::weak_ptr<AudioVideoObserver> observer) { audioVideo_ = std::move(observer); }
  void initializeContentShareStateObserver(std::weak_ptr<ContentShareObserver> observer) {
    contentShare_ = std::move(observer);
  }
  void initializeActiveSpeakerObserver(std::weak_ptr<ActiveSpeakerObserver> observer) {
    activeSpeaker_ = std::move(observer);
  }

  void attendeeDidJoin(const AttendeeModel& attendee) const {
    if (auto o = realtime_.lock()) o->attendeeDidJoin(attendee);
  }
  void attendeeDidLeave(const AttendeeModel& attendee, bool drop) const {
    if (auto o = realtime_.lock()) o->attendeeDidLeave(attendee, drop);
  }
  void attendeeDidMute(const AttendeeModel& attendee) const {
    if (auto o = realtime_.lock()) o->attendeeDidMute(attendee);
  }
  void attendeeDidUnmute(const AttendeeModel& attendee) const {
    if (auto o = realtime_.lock()) o->attendeeDidUnmute(attendee);
  }
  void messageDidReceive(const MessageModel& message) const {
    if (auto o = realtime_.lock()) o->messageDidReceive(message);
  }
  void videoTileDidAdd(const std::string& attendeeId, const VideoTileModel& tile) const {
    if (auto o = videoTile_.lock()) o->videoTileDidAdd(attendeeId, tile);
  }
  void videoTileDidRemove(const std::string& attendeeId, const VideoTileModel& tile) const {
    if (auto o = videoTile_.lock()) o->videoTileDidRemove(attendeeId, tile);
  }
  void audioSessionDidStop(const std::optional<Json>& details) const {
    if (auto o = audioVideo_.lock()) o->audioSessionDidStop(details);
  }
  void contentShareStateDidChange(ContentShareState state, const std::optional<std::string>& error) const {
    if (auto o = contentShare_.lock()) o->contentShareStateDidChange(state, error);
  }
  void speakingStateDidChange(const AttendeeModel& attendee) const {
    if (auto o = activeSpeaker_.lock()) o->speakingStateDidChange(attendee);
  }

 private:
  std::weak_ptr<RealtimeObserver> realtime_;
  std::weak_ptr<VideoTileObserver> videoTile_;
  std::weak_ptr<AudioVideoObserver> audioVideo_;
  std::weak_ptr<ContentShareObserver> contentShare_;
  std::weak_ptr<ActiveSpeakerObserver> activeSpeaker_;
};

}  // namespace korvella::chime
