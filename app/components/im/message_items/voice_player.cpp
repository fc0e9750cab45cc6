/*
 * Plays voice clips one at a time and keeps their playing state by message id. togglePlay checks
 * the request, stops the running clip, records the new one and then plays a local file or fetches
 * one through the channel's audio cache. The output's signals come back into the current clip's
 * state, and each change is announced through bump(). finish() is the single way out of playing;
 * when an unread clip has run to its end, it also asks for the next unread one in the
 * conversation.
 */
#include "app/components/im/message_items/voice_player.h"

#include <QtQml/QJSEngine>
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaPlayer>

#include "app/components/im/message_items/im_items.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/view_state/audio_state.h"
#include "business_layer/src/providers/im/send/message_operations.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/storage/file_uploader.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::im {

namespace {

// Turns the media player's states into the four signals the voice player listens to. Both members
// have this object as parent, yet aren't deleted twice: members are destroyed before the QObject
// base and leave its child list.
class MediaOutput : public VoiceOutput {
 public:
  explicit MediaOutput(QObject* parent) : VoiceOutput(parent), player_(this), audio_(this) {
    // Without an audio output the player would run silently.
    player_.setAudioOutput(&audio_);
    connect(&player_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState s) {
      if (s == QMediaPlayer::PlayingState) emit started();
    });
    // Milliseconds become seconds, the unit of the clips' durations.
    connect(&player_, &QMediaPlayer::positionChanged, this, [this](qint64 ms) { emit position(double(ms) / 1000); });
    connect(&player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
      if (s == QMediaPlayer::EndOfMedia) emit finished();
      // One bad file can report both invalid media and an error. The second signal finds no
      // current clip and is dropped, so the user sees a single message.
      if (s == QMediaPlayer::InvalidMedia) emit failed();
    });
    connect(&player_, &QMediaPlayer::errorOccurred, this, [this] { emit failed(); });
  }
  void play(const QUrl& source) override {
    player_.setSource(source);
    player_.play();
  }
  void stop() override { player_.stop(); }

 private:
  QMediaPlayer player_;
  QAudioOutput audio_;
};

// A static inside the function is built on first use, so a factory can be set at any point of
// start-up.
std::function<VoiceOutput*(QObject*)>& outputFactory() {
  static std::function<VoiceOutput*(QObject*)> factory;
  return factory;
}

// A store set from outside goes before the box. A box that isn't open or throws reads as "not
// unread", which costs a marker but not the playback.
bool boxHas(const QString& id) {
  if (ImVoicePlayer::unreadStore().contains) return ImVoicePlayer::unreadStore().contains(id);
  try {
    return boxes::Boxes::unreadAudioMessages && boxes::Boxes::unreadAudioMessages.containsKey(id.toStdString());
  } catch (const std::exception&) {
    return false;
  }
}

// Starts the removal without waiting for it; a failure to start it is ignored.
void boxRemove(const QString& id) {
  if (ImVoicePlayer::unreadStore().remove) return ImVoicePlayer::unreadStore().remove(id);
  try {
    if (boxes::Boxes::unreadAudioMessages)
      QCoro::connect(boxes::Boxes::unreadAudioMessages.remove(id.toStdString()), qApp, [] {});
  } catch (const std::exception&) {
  }
}

bool isCryptoChat(const std::string& channelId) {
  auto* root = provider::Container::root();
  if (!root) return false;
  const auto& dm = root->read(bl::dmProvider(channelId));
  // A channel with no direct message record, such as a group, counts as not encrypted.
  return dm && dm->type == models::ChannelType::crypto;
}

std::string remoteAddress(const models::AttachmentPtr& a) {
  return bl::FileUploader::getFileUrl(QString::fromStdString(a->uploadedFilename)).toStdString();
}

}  // namespace

ImVoicePlayer::ImVoicePlayer(QObject* parent) : QObject(parent) {}

ImVoicePlayer::UnreadStore& ImVoicePlayer::unreadStore() {
  static UnreadStore store;
  return store;
}

ImVoicePlayer* ImVoicePlayer::instance() {
  // The application owns the player, and the pointer turns null by itself when it is destroyed, so
  // a stale address isn't handed out.
  static QPointer<ImVoicePlayer> player;
  if (!player) player = new ImVoicePlayer(qApp);
  return player;
}

ImVoicePlayer* ImVoicePlayer::create(QQmlEngine*, QJSEngine*) {
  ImVoicePlayer* p = instance();
  // Without this the QML engine would take over the shared object and delete it along with itself.
  QJSEngine::setObjectOwnership(p, QJSEngine::CppOwnership);
  return p;
}

void ImVoicePlayer::setOutputFactory(std::function<VoiceOutput*(QObject*)> factory) {
  outputFactory() = std::move(factory);
  if (instance()->output_) {
    // Deleted later, because the call may come from one of this output's own signals. Clearing the
    // pointer makes the next output() call use the new factory.
    instance()->output_->deleteLater();
    instance()->output_ = nullptr;
  }
}

VoiceOutput* ImVoicePlayer::output() {
  if (output_) return output_;
  output_ = outputFactory() ? outputFactory()(this) : new MediaOutput(this);
  connect(output_, &VoiceOutput::started, this, [this] {
    // A signal arriving after the clip ended finds an empty current_ and is ignored; indexing
    // without this check would add an entry for it.
    if (!clips_.contains(current_)) return;
    clips_[current_].finishCache = true;
    bump();
  });
  connect(output_, &VoiceOutput::position, this, [this](double seconds) {
    if (!clips_.contains(current_)) return;
    Clip& c = clips_[current_];
    c.finishCache = true;
    // At second 4 of a 10 second clip 6 seconds remain and the progress is 0.4. Both are clamped,
    // as a file can run longer than its stated duration, and an unknown duration of 0 shows as
    // full instead of dividing by zero.
    c.remaining = std::max(0.0, c.duration - seconds);
    c.progress = c.duration > 0 ? std::min(1.0, seconds / c.duration) : 1.0;
    bump();
  });
  connect(output_, &VoiceOutput::finished, this, [this] { finish(true); });
  connect(output_, &VoiceOutput::failed, this, [this] {
    if (current_.isEmpty()) return;
    ImItems::instance()->toast(QStringLiteral("error"), l10n::tr().fileDownloadFailed());
    finish(false);
  });
  return output_;
}

void ImVoicePlayer::bump() {
  ++version_;
  emit changed();
}

QVariantMap ImVoicePlayer::state(const QString& messageId) const {
  // An unknown id gives a default clip and adds no entry, so items can ask about clips that
  // haven't been played.
  const Clip c = clips_.value(messageId);
  return {{"isPlaying", c.isPlaying}, {"finishCache", c.finishCache}, {"remaining", c.remaining}, {"progress", c.progress}};
}

bool ImVoicePlayer::isUnread(const QString& messageId) const { return boxHas(messageId); }

void ImVoicePlayer::togglePlay(const ImMessage& message, int index, bool unread) {
  if (!message.valid() || message.get()->sendStatus == models::SendStatus::failed) return;
  const QString id = message.messageId();
  // Comes before the call check, so a playing clip can still be stopped during a call.
  if (current_ == id && clips_.value(id).isPlaying) {
    stop();
    return;
  }
  if (auto* root = provider::Container::root(); root && root->read(bl::currentRoomIdProvider)) {
    ImItems::instance()->toast(QStringLiteral("info"), l10n::tr().onACallTryLater());
    return;
  }
  const auto clips = bl::message_struct_x::audios(*message.get());
  if (index < 0 || index >= int(clips.size())) return;
  const auto& a = clips[size_t(index)];
  // Has to come before the new clip is filled in, since finish() resets the current clip and
  // clears current_. It comes after the checks, so a refused request leaves the running clip
  // alone.
  if (!current_.isEmpty()) stop();
  if (unread) boxRemove(id);
  const QString local = a->localFile.value_or(QString());
  const bool onDevice = !local.isEmpty() && QFileInfo::exists(local);
  Clip& c = clips_[id];
  c.duration = a->durationSecs.value_or(0);
  c.remaining = c.duration;
  c.progress = 0;
  c.isPlaying = true;
  // A file on the device has nothing to wait for. Otherwise this stays false until the output
  // reports sound.
  c.finishCache = onDevice;
  current_ = id;
  currentChannel_ = message.get()->channelId;
  // Remembered here because the unread mark was just removed, and finish() needs to know whether
  // to go on to the next clip.
  currentUnread_ = unread;
  // Tells two runs of the same clip apart. If it is started, stopped and started again during a
  // fetch, the id matches both times, but the first fetch carries the older number and drops out.
  const int serial = ++serial_;
  bump();
  if (onDevice) {
    output()->play(QUrl::fromLocalFile(local));
    return;
  }
  // Through the voice cache: it shares a fetch-ahead still running, and decrypts clips of encrypted chats.
  QCoro::connect(fetchAndPlay(id, serial, currentChannel_, isCryptoChat(currentChannel_), remoteAddress(a)), this,
                 [] {});
}

// Parameters are taken by value, because the coroutine outlives the caller's variables and
// references would dangle after the wait.
QCoro::Task<> ImVoicePlayer::fetchAndPlay(QString id, int serial, std::string channelId, bool crypto,
                                          std::string address) {
  // The player can be destroyed during the wait, so this is tested before serial_ or any other
  // member is read.
  QPointer<ImVoicePlayer> self(this);
  QString path;
  try {
    auto* root = provider::Container::root();
    if (!root) co_return;
    QCoro::Task<QString> loading =
        root->notifier(bl::channelAudioStateProvider(channelId))._loadAudioFile(channelId, crypto, address);
    path = co_await std::move(loading);
  } catch (const std::exception& e) {
    log::warning(std::string("voice fetch failed: ") + e.what());
    // A failed fetch then takes the same path as a missing file: message, reset, no playback.
    path.clear();
  }
  // Stopped, or another clip started, while the file was on its way.
  if (!self || serial != serial_ || current_ != id) co_return;
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    ImItems::instance()->toast(QStringLiteral("error"), l10n::tr().fileDownloadFailed());
    finish(false);
    co_return;
  }
  output()->play(QUrl::fromLocalFile(path));
}

// Fetches a clip ahead into the same channel cache that fetchAndPlay reads, without touching the
// playing state. An index out of range is ignored.
void ImVoicePlayer::preload(const ImMessage& message, int index) {
  auto* root = provider::Container::root();
  if (!root || !message.valid()) return;
  const auto clips = bl::message_struct_x::audios(*message.get());
  if (index < 0 || index >= int(clips.size())) return;
  const auto& a = clips[size_t(index)];
  // Unsent clips play from their own file.
  if ((a->localFile && !a->localFile->isEmpty()) || a->uploadedFilename.empty()) return;
  const std::string& channelId = message.get()->channelId;
  root->notifier(bl::channelAudioStateProvider(channelId)).preloadAudio(isCryptoChat(channelId), remoteAddress(a));
}

void ImVoicePlayer::stop() {
  if (current_.isEmpty()) return;
  // Uses the member, not output(), so stopping during a fetch doesn't create an output. The fetch
  // itself runs on and finds its clip no longer current.
  if (output_) output_->stop();
  finish(false);
}

// Does nothing without a current clip, so repeated end or error signals are harmless.
void ImVoicePlayer::finish(bool ended) {
  const QString id = current_;
  if (id.isEmpty()) return;
  Clip& c = clips_[id];
  c.isPlaying = false;
  // A clip stopped while still loading must not go on looking as if it waited.
  c.finishCache = true;
  c.remaining = c.duration;
  c.progress = 0;
  const bool wasUnread = currentUnread_;
  const std::string channel = currentChannel_;
  // Cleared before the signals go out, so a listener that starts the next clip straight away finds
  // none running. The values needed further down were copied first.
  current_.clear();
  currentUnread_ = false;
  bump();
  if (!ended || !wasUnread) return;
  // The next unplayed clip of the conversation after this one.
  auto* root = provider::Container::root();
  if (!root) return;
  const auto& list = root->read(bl::messagesProvider(channel)).list;
  // Starts strictly after the ended clip. With audio messages 10, 20, 30 and 40, where 20 ended
  // and 30 was already heard, the loop passes 30 and picks 40.
  for (auto it = list.upper_bound(id.toLongLong()); it != list.end(); ++it) {
    if (!it->second || it->second->type != models::MessageType::audio) continue;
    const QString next = QString::number(it->first);
    if (!boxHas(next)) continue;
    GlobalEventAudioPlay event;
    event.messageId = it->first;
    // Returns straight after the two notices, because their listeners may change the list this
    // loop walks over.
    GlobalEvents::instance().fire(std::move(event));
    emit playNext(next);
    return;
  }
}

void ImVoicePlayer::cancelUpload(const ImMessage& message, int index) {
  if (!message.valid()) return;
  const auto clips = bl::message_struct_x::audios(*message.get());
  // The upload is stopped before the message goes. A missing token or an index out of range skips
  // this step, but the message is deleted all the same.
  if (index >= 0 && index < int(clips.size()) && clips[size_t(index)]->uploadCancelToken)
    clips[size_t(index)]->uploadCancelToken->cancel();
  if (auto* root = provider::Container::root())
    bl::deleteMessage(*root, message.get()->channelId, message.get()->messageId);
}

}  // namespace korvella::im
