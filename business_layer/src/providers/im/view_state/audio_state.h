// Inline playback of voice messages. `AudioState` holds what one message's
// view shows (playing, seconds left, progress, file ready); `ChannelAudioState`
// starts and stops playback for one channel, fetches and caches the files and
// chains playback through the channel's consecutive unheard voice messages.
// One shared player plays one file at a time for the whole process.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <QtCore/QString>

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

namespace korvella::bl {

struct AudioStateStruct {
  std::string id;
  std::optional<double> remainingDuration = 0.0;
  double progress = 0.0;
  std::optional<bool> finishCache = true;
  std::optional<bool> finishUpload = true;
  std::optional<bool> isPlaying = false;

  static AudioStateStruct fromJson(const nlohmann::ordered_json& json);
  // "id" and "progress" always; the other keys when present.
  nlohmann::ordered_json toJson() const;
  bool playing() const { return isPlaying.value_or(false); }
  bool operator==(const AudioStateStruct&) const = default;
};

class AudioState : public provider::Notifier<std::optional<AudioStateStruct>> {
 public:
  explicit AudioState(std::string messageId) : messageId_(std::move(messageId)) {}
  std::optional<AudioStateStruct> build(provider::Ref& ref) override;

  // Plays a local file through the shared player; not waited for.
  void playAudio(const QString& file, std::function<void()> onComplete, double durationSecs);
  void onFinish(const std::function<void()>& onComplete, double durationSecs);
  void setProgress(int64_t positionMs, double durationSecs);
  void updateProgress(double progress);
  // Merges JSON keys into the state; notifies even when nothing changed.
  void setSate(const nlohmann::ordered_json& changes);

 private:
  std::string messageId_;
};

struct ChannelAudioStateStruct {
  bool operator==(const ChannelAudioStateStruct&) const = default;
};

// A file the cache reported that is not on disk.
struct AudioFileMissing : std::runtime_error {
  AudioFileMissing(const std::string& what, QString p) : std::runtime_error(what), path(std::move(p)) {}
  QString path;
};

class ChannelAudioState : public provider::Notifier<ChannelAudioStateStruct> {
 public:
  explicit ChannelAudioState(std::string channelId) : channelId_(std::move(channelId)) {}
  ChannelAudioStateStruct build(provider::Ref& ref) override;

  // Starts the voice attachment of the message, or stops it while it plays.
  // With `autoPlayNext` the end of playback starts the next unheard voice
  // message of the channel.
  QCoro::Task<> togglePlay(models::AttachmentPtr attachment, bool autoPlayNext, models::MessagePtr message);
  // Fires GlobalEventAudioPlay for the next voice message after `messageId`
  // when that one is unheard.
  void playNextAudio(int64_t messageId);
  // Starts fetching a file in the background; the outcome is ignored.
  void preloadAudio(bool isCryptoChat, const std::string& address);
  // The file's local path; loads of one address in one channel share one fetch.
  QCoro::Task<QString> _loadAudioFile(std::string channelId, bool isCryptoChat, std::string address);

  // The message that togglePlay last started, for the whole process.
  static std::optional<std::string>& currentAudioMessageId();
  // How long one ask of a file cache may take.
  static constexpr std::chrono::seconds kFetchTimeout{15};

 private:
  std::string channelId_;
};

extern const provider::NotifierFamily<AudioState, std::string> audioStateProvider;
extern const provider::NotifierFamily<ChannelAudioState, std::string> channelAudioStateProvider;

}  // namespace korvella::bl
