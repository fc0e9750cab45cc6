#include "app/pages/community/claim_roles/claim_roles.h"
#include "app/src/app_main_hooks.h"

#include "app/components/dialogs/src/update_dialog.h"
#include "app/components/im/message_items/im_items.h"
#include "app/components/media/src/common_gallery.h"
#include "app/components/media/src/media_gallery.h"
#include "app/components/media/src/permission_hooks.h"
#include "app/components/search/src/invite_friends_panel.h"
#include "app/global_events/src/service_checks.h"
#include "app/pages/chat/group_chat/src/invite_link_settings.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/permissions/cropper/crop_dialog_seam.h"
#include "app/utils/post/file_picking.h"
#include "app/utils/post/share_to_channel.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/online_handler/room_sounds.h"
#include "video_room/src/app_audio_player.h"

#ifdef KORVELLA_DEVELOPER_TOOLS
#include <QtQml/QQmlExtensionPlugin>

#include "app/pages/debug_page/src/debug_tools.h"

Q_IMPORT_QML_PLUGIN(Korvella_DeveloperPlugin)
#endif

namespace korvella::app {

namespace {

// The service's update record as the update prompt takes it.
components::Upgrade promptRecord(const models::Upgrade& u) {
  components::Upgrade record;
  record.isUpgrade = u.isUpgrade;
  record.version = QString::fromStdString(u.version);
  record.isEnforce = u.isEnforce;
  record.content = QString::fromStdString(u.content);
  if (u.download) record.download = QString::fromStdString(*u.download);
  return record;
}

// An encrypted conversation's media key; empty for any other conversation.
QString conversationMediaKey(const std::string& channelId) {
  auto* root = provider::Container::root();
  if (!root) return {};
  const auto& dm = root->read(bl::dmProvider(channelId));
  if (!dm || dm->type != models::ChannelType::crypto) return {};
  const auto secret = bl::getCryptoChatSecret(channelId);
  return secret ? QString::fromStdString(*secret) : QString();
}

// The gallery behind the message items: the desktop one, or the chat gallery on the phone layout.
QCoro::Task<bool> openMessageGallery(im::ImMessage message, int index, QString heroPrefix) {
  if (!message.valid()) co_return false;
  const QString key = conversationMediaKey(message.get()->channelId);
  if (!router::platform().isLandscape()) {
    const std::optional<QVariant> result = co_await opening::openMediaPreviewer(
        index, {.message = message.ptr(), .heroPrefix = heroPrefix, .base64Key = key});
    co_return result && result->toString() == QLatin1String(components::kLocateToMessage);
  }
  const QVariantList media = components::galleryMedia(bl::message_struct_x::medias(*message.get()));
  // The chat's low-quality copies are those of its landscape chat gallery.
  const QSizeF lowQuality = components::mobile_gallery::imGallerySettings(false, true).lowQualitySize;
  co_return co_await components::MediaGallery::instance()->show(
      media, {.index = index, .showLocate = true, .base64Key = key, .placeholderCdnSize = lowQuality});
}

QCoro::Task<> openDesktopGallery(std::vector<models::AttachmentPtr> media, int index, models::MessagePtr) {
  (void)co_await components::MediaGallery::instance()->show(components::galleryMedia(media), {.index = index});
}

}  // namespace

void installApplicationHooks() {
  // A picture or video of a message, or of the media previewer, opens the desktop gallery.
  im::itemHooks().openGallery = openMessageGallery;
  opening::openingPorts().showDesktopGallery = openDesktopGallery;
  // Someone joining or leaving the user's call room is heard.
  bl::roomSounds() = {.playJoinRoom = [] { video_room::AppAudioPlayer::instance().playJoinRoom(); },
                      .playLeaveRoom = [] { video_room::AppAudioPlayer::instance().playLeaveRoom(); }};
  // The home page's update check prompts in the window's top layer.
  global_events::checkPorts().showUpdateDialog = [](const models::Upgrade& u) {
    components::UpdateDialogs::instance()->show(promptRecord(u));
  };
  // Joining a community whose claim-role questions apply opens them.
  claim_roles::installClaimRolePorts();
  // Picked avatars, icons and banners are cropped in the program's own dialog.
  permissions::installDesktopImageCropper();
  // Permission prompts show their dialog and toasts; the scanner is refused while a call holds the camera.
  components::installPermissionHooks();
  // The share sheet's "Channel" and "Friend" open their pickers and send the link.
  post::installSharePorts();
  // The report form's evidence images come through the program's file picking.
  post::installReportImagePicking();
  // The invite panel's edit control opens the link settings of the channel it invites to.
  components::invitePanelPorts().openLinkSettings = [](std::string channelId) {
    [](std::string id) -> QCoro::Task<> {
      auto shown = chat::openInviteLinkSettings(std::move(id));
      co_await std::move(shown);
    }(std::move(channelId));
  };
#ifdef KORVELLA_DEVELOPER_TOOLS
  // The debug page, reached by the hidden long press and the debug dock.
  developer::installDeveloperPages();
#endif
}

}  // namespace korvella::app
