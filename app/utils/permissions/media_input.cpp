/*
 * Picks images and compresses them side by side, and lifts the headphone mute when the microphone
 * comes on. Picking passes the photo permission, then a picker port, then a compression port or
 * the business layer's compression. Lifting the mute touches the stored preference, the channel's
 * capabilities and the call session, in that order, and undoes the first when the second fails.
 * The call session is one process-wide object that can be replaced.
 */
#include "app/utils/permissions/media_input.h"

#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/storage/image_utils.h"
#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

#include <QtCore/QFileInfo>

namespace korvella::app::permissions {

namespace {

// The default until a session is installed: it is never joined, so the undeafen step is skipped.
class NotJoinedSession : public VoiceCallSession {
 public:
  bool joined() const override { return false; }
  QCoro::Task<> deafenMe(bool) override { co_return; }
};

std::shared_ptr<VoiceCallSession>& installedSession() {
  static std::shared_ptr<VoiceCallSession> session = std::make_shared<NotJoinedSession>();
  return session;
}

QCoro::Task<PickedFile> compressed(PickedFile file) {
  // Named tasks and arguments: temporaries inside co_await are destroyed twice by this compiler.
  if (imagePickingPorts().compress) {
    QCoro::Task<PickedFile> task = imagePickingPorts().compress(std::move(file));
    co_return co_await std::move(task);
  }
  bl::PickedFile input{file.path, file.mimeType, std::nullopt};
  QCoro::Task<bl::PickedFile> compressing = bl::ImageUtils::compressMedia(std::move(input));
  const bl::PickedFile out = co_await std::move(compressing);
  // The name is taken from the output path, so the picker's display name is not carried over.
  co_return PickedFile{out.path, QFileInfo(out.path).fileName(), out.mimeType};
}

// For false this builds {"media": {"mute_headphone": false}}, naming just the one setting to
// change.
Json muteHeadphoneFields(bool on) {
  Json media = Json::object();
  media["mute_headphone"] = on;
  Json fields = Json::object();
  fields["media"] = std::move(media);
  return fields;
}

QCoro::Task<> setMuteHeadphone(bl::UserPrefs& prefs, bool on) { return prefs.userUpdateFields(muteHeadphoneFields(on)); }

}  // namespace

ImagePickingPorts& imagePickingPorts() {
  static ImagePickingPorts ports;
  return ports;
}

QCoro::Task<std::vector<PickedFile>> ImagePickingX::pickMultiImage2(int maxImages) {
  if (!(co_await imagePickingPermission())) co_return {};
  std::vector<PickedFile> picked;
  // A limit of 1 or less takes the single picker. An unset port leaves the list empty, which gives
  // the same answer as a cancelled dialog.
  if (maxImages > 1) {
    if (imagePickingPorts().pickImages) {
      QCoro::Task<std::vector<PickedFile>> picking = imagePickingPorts().pickImages(maxImages);
      picked = co_await std::move(picking);
    }
  } else if (croppingPorts().pickImage) {
    QCoro::Task<std::optional<PickedFile>> picking = croppingPorts().pickImage();
    std::optional<PickedFile> one = co_await std::move(picking);
    if (one) picked.push_back(std::move(*one));
  }
  // Each compression starts at once; the answers are collected in the picked order.
  std::vector<QCoro::Task<PickedFile>> pending;
  pending.reserve(picked.size());
  for (PickedFile& f : picked) pending.push_back(compressed(std::move(f)));
  std::vector<PickedFile> out;
  out.reserve(pending.size());
  // Waiting in list order keeps the picked order even when a later image finishes first. If a
  // compression throws, the exception leaves here and no images are returned.
  for (auto& task : pending) out.push_back(co_await std::move(task));
  co_return out;
}

VoiceCallSession& VoiceCallSession::current() { return *installedSession(); }
void VoiceCallSession::install(std::shared_ptr<VoiceCallSession> session) {
  installedSession() = session ? std::move(session) : std::make_shared<NotJoinedSession>();
}

QCoro::Task<> unmuteHeadphoneOnMicrophoneOn(std::string channelId, provider::Container& container) {
  const provider::AsyncValue<bl::UserPrefsState> value = container.read(bl::userPrefsProvider);
  // Preferences without a value count as not muted, so nothing is written or sent.
  if (!value.valueOrNull() || !value.valueOrNull()->media.muteHeadphone) co_return;
  bl::UserPrefs& prefs = container.notifier(bl::userPrefsProvider);
  QCoro::Task<> clearing = setMuteHeadphone(prefs, false);
  // The preference write has to finish before the request starts; if it throws, no request is sent
  // and there is nothing to restore.
  co_await std::move(clearing);
  // C++ does not allow co_await inside a catch block, so the exception is kept here and the
  // restoring write runs after the handler.
  std::exception_ptr failure;
  try {
    const api::ChannelApi api(dal::dio());
    const api::ChannelCapabilitiesBody body{3, std::nullopt, std::nullopt};
    QCoro::Task<> sending = dal::maybeErrorWithoutData(api.updateChannelCapabilities(channelId, body));
    co_await std::move(sending);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // The headphones stay muted in the call, so the preference must say so again.
    try {
      QCoro::Task<> restoring = setMuteHeadphone(prefs, true);
      co_await std::move(restoring);
    } catch (...) {
      // Only logged, so that the caller still receives the capability failure and not this second
      // one.
      log::warning("headphone preference not restored after a failed capability update");
    }
    std::rethrow_exception(failure);
  }
  // Reached only once the capability update has succeeded; the session is asked now, since the
  // call may have changed during the waits above.
  if (VoiceCallSession::current().joined()) {
    QCoro::Task<> undeafen = VoiceCallSession::current().deafenMe(false);
    co_await std::move(undeafen);
  }
}

}  // namespace korvella::app::permissions
