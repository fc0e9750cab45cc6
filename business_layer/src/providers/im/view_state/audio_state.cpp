/*
 * Takes a voice message from tap to sound. togglePlay stops the shared player, marks the message
 * as playing, obtains a local file and hands it to playAudio, whose callbacks write the remaining
 * time and the end of playback into that message's state. File loads go through a process-wide
 * table, so equal requests join one fetch, and each ask of a cache has a time limit. Because
 * togglePlay waits in between, it compares the process-wide current id and the message's state
 * again before it plays.
 */
#include "business_layer/src/providers/im/view_state/audio_state.h"

#include <QtCore/QFileInfo>
#include <QtCore/QFuture>
#include <QtCore/QPromise>

#include <qcoro/qcorofuture.h>

#include <cmath>
#include <map>

#include "boxes/src/boxes.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/im_timer.h"
#include "business_layer/src/providers/im/message_x.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/storage/crypto_cache_manager.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/utils/api_future.h"
#include "extensions/src/logger.h"
#include "video_room/src/app_audio_player.h"

namespace korvella::bl {

using Json = nlohmann::ordered_json;

const provider::NotifierFamily<AudioState, std::string> audioStateProvider{"audioStateProvider"};
const provider::NotifierFamily<ChannelAudioState, std::string> channelAudioStateProvider{"channelAudioStateProvider"};

namespace audio_detail {

// One outcome that several waiters share; the future only says it is there.
template <class T>
struct Shared {
  Shared() {
    promise.start();
    future = promise.future();
  }
  void succeed(T v) {
    // The first outcome wins. A fetch and its timer can both report here, and whichever comes
    // second is dropped.
    if (done) return;
    value = std::move(v);
    finish();
  }
  void fail(std::exception_ptr e) {
    if (done) return;
    error = std::move(e);
    finish();
  }
  // Called after value or error is stored, because finishing the promise lets waiters go on and
  // read them.
  void finish() {
    done = true;
    if (timer) timer->stop();
    promise.finish();
  }
  QPromise<void> promise;
  QFuture<void> future;
  std::optional<T> value;
  std::exception_ptr error;
  bool done = false;
  std::unique_ptr<ImTimer> timer;
};

// Holds the outcome alive while waiting for it.
template <class T>
QCoro::Task<T> resultOf(std::shared_ptr<Shared<T>> shared) {
  // A load that has already ended needs no wait, and its outcome is read directly.
  if (!shared->done) {
    QFuture<void> pending = shared->future;
    co_await pending;
  }
  // The error is looked at first, since value is empty after a failure and must not be
  // dereferenced.
  if (shared->error) std::rethrow_exception(shared->error);
  T copy = *shared->value;  // every waiter gets its own
  co_return copy;
}

// Its text holds neither phrase that looksLikeMissingFile searches for, so a timeout on an
// encrypted file is passed on and not retried.
struct FetchTimeout : std::runtime_error {
  FetchTimeout() : std::runtime_error("voice file fetch timed out") {}
};

// Moves the task's result or exception into the shared outcome and lets nothing escape, because
// within does not await it. A timeout does not cancel the task: it runs on, and its late result is
// ignored by succeed or fail.
QCoro::Task<> settle(QCoro::Task<FileInfo> task, std::shared_ptr<Shared<FileInfo>> shared) {
  try {
    FileInfo info = co_await std::move(task);
    shared->succeed(std::move(info));
  } catch (...) {
    shared->fail(std::current_exception());
  }
}

// The cache's answer, or FetchTimeout after `limit`.
QCoro::Task<FileInfo> within(std::chrono::milliseconds limit, QCoro::Task<FileInfo> task) {
  auto shared = std::make_shared<Shared<FileInfo>>();
  shared->timer = makeImTimer();
  // The outcome owns the timer, so a strong pointer in the timer's callback would form a cycle.
  std::weak_ptr<Shared<FileInfo>> weak = shared;
  shared->timer->start(limit, [weak] {
    if (auto s = weak.lock()) s->fail(std::make_exception_ptr(FetchTimeout()));
  });
  settle(std::move(task), shared);
  co_return co_await resultOf(shared);
}

using PendingLoads = std::map<std::string, std::shared_ptr<Shared<QString>>>;
// Keyed by channel and address. An entry exists only while its load runs, so finished paths and
// failures are not remembered here.
PendingLoads& inFlightAudioDownloads() {
  static PendingLoads loads;
  return loads;
}

// Besides the dedicated type it matches on the message text, so missing-file errors thrown as
// other exception types also lead to the retry.
bool looksLikeMissingFile(const std::exception& e) {
  if (dynamic_cast<const AudioFileMissing*>(&e)) return true;
  const std::string text = e.what();
  return text.find("PathNotFoundException") != std::string::npos || text.find("No such file") != std::string::npos;
}

QCoro::Task<QString> loadAudioFileInternal(std::string channelId, bool isCryptoChat, std::string address) {
  const QString url = QString::fromStdString(address);
  if (!isCryptoChat) {
    auto& cache = fileCacher();
    FileInfo info = co_await within(ChannelAudioState::kFetchTimeout, cache.getSingleFile(url));
    // The cache may name a file that has since left the disk. Its entry is then dropped and asked
    // for once more, so with 15 seconds for each ask a load can take about 30 seconds.
    if (QFileInfo::exists(info.file)) co_return info.file;
    cache.removeFile(url);
    info = co_await within(ChannelAudioState::kFetchTimeout, cache.getSingleFile(url));
    co_return info.file;
  }
  const auto secret = getCryptoChatSecret(channelId);
  // Without the channel's secret no cache can be opened for it, so the load fails before any fetch
  // starts.
  if (!secret || secret->empty()) throw std::runtime_error("Crypto chat secret is not ready for channel: " + channelId);
  auto cache = CryptoCacheManager::forSecret(QString::fromStdString(*secret));
  // C++ forbids co_await inside a catch handler, so the handler only notes the retry and the
  // second fetch happens after it.
  bool again = false;
  try {
    FileInfo info = co_await within(ChannelAudioState::kFetchTimeout, cache->getSingleFile(url));
    if (!QFileInfo::exists(info.file)) throw AudioFileMissing("Decrypted file not found on disk", info.file);
    co_return info.file;
  } catch (const std::exception& e) {
    if (!looksLikeMissingFile(e)) throw;
    again = true;
  }
  if (again) {
    // Both entries go, the one under the plain address and the one under the address with the
    // suffix, before the cache is asked again.
    cache->removeFile(url);
    cache->removeFile(url + QStringLiteral("#decrypted"));
  }
  FileInfo retried = co_await within(ChannelAudioState::kFetchTimeout, cache->getSingleFile(url));
  co_return retried.file;
}

QCoro::Task<> runLoad(std::string key, std::string channelId, bool isCryptoChat, std::string address,
                      std::shared_ptr<Shared<QString>> shared) {
  try {
    QString path = co_await loadAudioFileInternal(std::move(channelId), isCryptoChat, std::move(address));
    // The entry leaves the table before the outcome is announced. A waiter that reacts by asking
    // again then starts a new load and does not join the finished one.
    inFlightAudioDownloads().erase(key);
    shared->succeed(std::move(path));
  } catch (...) {
    inFlightAudioDownloads().erase(key);
    shared->fail(std::current_exception());
  }
}

// Awaits the load so that its failure ends in the log. A later togglePlay can still try the same
// address, as failed loads are not kept.
QCoro::Task<> ignoreOutcome(QCoro::Task<QString> load) {
  try {
    co_await std::move(load);
  } catch (const std::exception& e) {
    log::info(std::string("voice preload failed: ") + e.what());
  }
}

QCoro::Task<> startPlayer(std::function<void()> onComplete, std::function<void(int64_t)> onPosition, QString file,
                          std::function<void()> onFailure) {
  try {
    // Named first: GCC 12 destroys a braced temporary inside a co_await expression twice.
    video_room::VoiceSource source{file, QStringLiteral("audio/mp4")};
    co_await video_room::AppAudioPlayer::instance().play(std::move(onComplete), std::move(onPosition),
                                                         std::move(source));
  } catch (const std::exception& e) {
    log::error(std::string("AppAudioPlayer play failed: ") + e.what() + ", stack: (not recorded)");
    // Lets the caller take back the playing state it has already shown, since no completion
    // callback can be counted on after a failed start.
    if (onFailure) onFailure();
  }
}

// Keeps the channel player alive while a toggle runs.
struct HeldLink {
  explicit HeldLink(provider::KeepAliveLink l) : link(std::move(l)) {}
  // Closing in the destructor covers every way out of togglePlay, including the early returns and
  // exceptions.
  ~HeldLink() { link.close(); }
  provider::KeepAliveLink link;
};

AudioState& audioOf(provider::Container* container, const std::string& id) {
  return container->notifier(audioStateProvider(id));
}

// The changes that return a message to its resting look with the full duration. It has no
// "finish_upload" key, so setSate keeps that field's value.
Json idle(double duration) {
  return Json{{"is_playing", false}, {"finish_cache", true}, {"remaining_duration", duration}};
}

}  // namespace audio_detail

using namespace audio_detail;

AudioStateStruct AudioStateStruct::fromJson(const Json& json) {
  AudioStateStruct s;
  s.id = json.value("id", std::string());
  s.progress = json.value("progress", 0.0);
  // A missing or null key empties the field, overriding the struct's default: JSON without
  // "finish_cache" gives an empty optional, not true. setSate treats a missing key differently.
  const auto opt = [&](const char* key, auto& field) {
    using V = typename std::decay_t<decltype(field)>::value_type;
    if (const auto it = json.find(key); it != json.end() && !it->is_null())
      field = it->template get<V>();
    else
      field.reset();
  };
  opt("remaining_duration", s.remainingDuration);
  opt("finish_cache", s.finishCache);
  opt("finish_upload", s.finishUpload);
  opt("is_playing", s.isPlaying);
  return s;
}

Json AudioStateStruct::toJson() const {
  Json out{{"id", id}};
  if (remainingDuration) out["remaining_duration"] = *remainingDuration;
  out["progress"] = progress;
  if (finishCache) out["finish_cache"] = *finishCache;
  if (finishUpload) out["finish_upload"] = *finishUpload;
  if (isPlaying) out["is_playing"] = *isPlaying;
  return out;
}

// Starts with a filled struct, not an empty optional, because setSate and updateProgress ignore
// changes while the state is empty. The id stays blank until togglePlay sets it.
std::optional<AudioStateStruct> AudioState::build(provider::Ref& ref) {
  cacheForChannelExit(ref);
  return AudioStateStruct{};
}

void AudioState::playAudio(const QString& file, std::function<void()> onComplete, double durationSecs) {
  auto* container = &ref().container();
  const std::string id = messageId_;
  // The callbacks keep the container and the id, not this, and look the notifier up when they run.
  // A normal end passes onComplete on; a failed start passes null, so the state resets but no next
  // message follows.
  auto finish = [container, id, durationSecs](std::function<void()> then) {
    container->notifier(audioStateProvider(id)).onFinish(then, durationSecs);
  };
  (void)startPlayer([finish, onComplete] { finish(onComplete); },
                    [container, id, durationSecs](int64_t ms) {
                      container->notifier(audioStateProvider(id)).setProgress(ms, durationSecs);
                    },
                    file, [finish] { finish(nullptr); });
}

void AudioState::onFinish(const std::function<void()>& onComplete, double durationSecs) {
  // The state settles before the callback runs, since that callback may go on to the next voice
  // message.
  setSate(Json{{"remaining_duration", durationSecs}, {"is_playing", false}});
  if (onComplete) onComplete();
}

void AudioState::setProgress(int64_t positionMs, double durationSecs) {
  // Whole seconds left, rounded to the nearest: 12.4 seconds with 5000 ms played leaves 7.4,
  // stored as 7.
  setSate(Json{{"remaining_duration", std::round(durationSecs - double(positionMs) / 1000.0)}});
}

void AudioState::updateProgress(double progress) {
  if (!state()) return;
  AudioStateStruct next = *state();
  next.progress = progress;
  setState(std::move(next));
}

// A key that is absent keeps its field, null empties it, and a value replaces it. The id is the
// exception: anything but a string is ignored. "progress" is not merged here and changes through
// updateProgress.
void AudioState::setSate(const Json& changes) {
  if (!state()) return;
  const AudioStateStruct& current = *state();
  AudioStateStruct next = current;
  if (const auto it = changes.find("id"); it != changes.end() && it->is_string()) next.id = it->get<std::string>();
  const auto take = [&](const char* key, auto& field) {
    using V = typename std::decay_t<decltype(field)>::value_type;
    if (const auto it = changes.find(key); it != changes.end()) {
      if (it->is_null())
        field.reset();
      else
        field = it->template get<V>();
    }
  };
  take("remaining_duration", next.remainingDuration);
  take("finish_cache", next.finishCache);
  take("finish_upload", next.finishUpload);
  take("is_playing", next.isPlaying);
  setStateForced(std::move(next));
}

ChannelAudioStateStruct ChannelAudioState::build(provider::Ref& ref) {
  cacheForChannelExit(ref, channelId_);
  return {};
}

// One value for all channels, because they share the player. The end of playback does not clear
// it, so it can name a message that is no longer playing.
std::optional<std::string>& ChannelAudioState::currentAudioMessageId() {
  static std::optional<std::string> id;
  return id;
}

QCoro::Task<QString> ChannelAudioState::_loadAudioFile(std::string channelId, bool isCryptoChat, std::string address) {
  // The same address in two channels gives two keys and two loads, as the encrypted path depends
  // on the channel's secret.
  const std::string key = channelId + ":" + address;
  auto& loads = inFlightAudioDownloads();
  if (const auto it = loads.find(key); it != loads.end()) co_return co_await resultOf(it->second);
  auto shared = std::make_shared<Shared<QString>>();
  // Must be stored before runLoad starts. runLoad may finish without suspending and erase the key
  // at once; storing it afterwards would leave a finished load in the table.
  loads[key] = shared;
  runLoad(key, std::move(channelId), isCryptoChat, std::move(address), shared);
  co_return co_await resultOf(shared);
}

void ChannelAudioState::preloadAudio(bool isCryptoChat, const std::string& address) {
  if (QString::fromStdString(address).trimmed().isEmpty()) return;
  ignoreOutcome(_loadAudioFile(channelId_, isCryptoChat, address));
}

void ChannelAudioState::playNextAudio(int64_t messageId) {
  const auto& list = ref().container().read(messagesProvider(channelId_)).list;
  // Starts behind the given message and stops at the first voice message, heard or not. With 6
  // text, 7 heard audio and 9 unheard audio after message 5, the search skips 6 and ends at 7
  // without firing for 9.
  for (auto it = list.upper_bound(messageId); it != list.end(); ++it) {
    if (!it->second || it->second->type != models::MessageType::audio) continue;
    const std::string next = std::to_string(it->first);
    if (boxes::Boxes::unreadAudioMessages && boxes::Boxes::unreadAudioMessages.containsKey(next))
      GlobalEvents::instance().fire(GlobalEventAudioPlay{.messageId = it->first});
    return;
  }
}

QCoro::Task<> ChannelAudioState::togglePlay(models::AttachmentPtr attachment, bool autoPlayNext,
                                            models::MessagePtr message) {
  if (!attachment || !message) co_return;
  const HeldLink held(ref().keepAlive());
  // The container and the ids are taken before the first wait, and the code after it works with
  // these copies.
  provider::Container* container = &ref().container();
  const std::string channelId = channelId_;
  const int64_t messageId = message->messageId;
  const std::string id = std::to_string(messageId);
  const double duration = attachment->durationSecs.value_or(0.0);
  auto& current = currentAudioMessageId();
  auto& player = video_room::AppAudioPlayer::instance();

  // Comes before the call check, so a playing message can still be stopped during a call.
  const auto before = container->read(audioStateProvider(id));
  if (before && before->playing()) {
    co_await player.stop();
    // Another toggle may have set a new id during the wait, and that one must stay.
    if (current == id) current.reset();
    audioOf(container, id).setSate(idle(duration));
    co_return;
  }
  // Refusing here, before the player is stopped, leaves any other message's playback as it is.
  if (container->read(currentRoomIdProvider)) {
    if (const auto& toast = toastFunc()) toast(l10n::tr().voiceOnACall());
    co_return;
  }
  co_await player.stop(false);
  // Resets the view of the message that played before. Its remaining time is not among the keys,
  // so it stays where playback stopped.
  if (current && !current->empty() && *current != id)
    container->notifier(audioStateProvider(*current))
        .setSate(Json{{"finish_cache", true}, {"finish_upload", true}, {"is_playing", false}});
  // Marked as playing before the file is there, so a second tap during the download takes the stop
  // branch above.
  audioOf(container, id)
      .setSate(Json{{"id", id},
                    {"remaining_duration", duration},
                    {"finish_cache", false},
                    {"finish_upload", true},
                    {"is_playing", true}});
  current = id;

  std::optional<std::string> failure;
  try {
    QString file;
    if (attachment->localFile && QFileInfo::exists(*attachment->localFile)) {
      file = *attachment->localFile;
    } else {
      // A blank address joins the failure path below, with its toast and reset, and no cache is
      // asked.
      if (QString::fromStdString(attachment->uploadedFilename).trimmed().isEmpty())
        throw std::runtime_error("Voice message URL is empty");
      const auto dm = container->read(dmProvider(channelId));
      const bool crypto = dm && dm->type == models::ChannelType::crypto;
      file = co_await container->notifier(channelAudioStateProvider(channelId))
                 ._loadAudioFile(channelId, crypto, attachment->uploadedFilename);
      // Kept on the attachment, so the next toggle finds the file on disk and skips the cache.
      attachment->localFile = file;
    }
    const auto now = container->read(audioStateProvider(id));
    // The load may have taken seconds. If the user stopped this message or started another one
    // meanwhile, the file must not play; a state that still says playing is put back to idle.
    if (current != id || !now || !now->playing()) {
      if (now && now->playing()) audioOf(container, id).setSate(idle(duration));
      co_return;
    }
    audioOf(container, id).setSate(Json{{"finish_cache", true}});
    // Heard once it really starts: a refused or failed start leaves it unheard.
    if (boxes::Boxes::unreadAudioMessages) (void)boxes::Boxes::unreadAudioMessages.remove(id);
    // Stays empty without autoPlayNext, and onFinish skips an empty callback.
    std::function<void()> next;
    if (autoPlayNext)
      next = [container, channelId, messageId] {
        container->notifier(channelAudioStateProvider(channelId)).playNextAudio(messageId);
      };
    audioOf(container, id).playAudio(file, std::move(next), duration);
    if (message_x::isSelfDestructMessage(*message))
      container->notifier(messagesProvider(channelId))
          .revealSelfDestructMessage(messageId, message->author != loggedInUserId());
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // Covers failures up to the handover to the player. A start that fails inside the player is
  // handled in startPlayer, which resets the state without a toast.
  if (failure) {
    log::error("playAudio failed: " + *failure + ", stack: (not recorded)");
    if (const auto& toast = toastFunc()) toast(l10n::tr().voiceFileDownloadFailed());
    audioOf(container, id).setSate(idle(duration));
  }
}

}  // namespace korvella::bl
