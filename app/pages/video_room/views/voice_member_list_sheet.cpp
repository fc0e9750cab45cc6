/*
 * Holds the state behind the member sheet of one call. Setting the channel id or the container
 * restarts one subscription, whose callback rebuilds the member list and the in-call flag, and a
 * single change signal then makes the view re-read every property. Whether a channel record was
 * found decides between group and voice channel throughout: the title, the caption, how the room
 * is opened and whether an invitation is possible.
 */
#include "app/pages/video_room/views/voice_member_list_sheet.h"

#include <qcoro/qcorotask.h>

#include "app/pages/video_room/scenes/shared/video_room_scene_context.h"
#include "app/pages/video_room/views/desktop_video_room_scene.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/call/video_room.h"
#include "app/utils/call/video_room_opener.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/call_state_extensions.h"
#include "business_layer/src/providers/store_links.h"
#include "extensions/src/logger.h"
#include "report_sdk/src/report_sdk.h"
#include "router/src/router.h"

namespace korvella::call {

// With three rows the results are 1, 0 and 2; a single row is both first and last and gets 3. An
// index outside the list gives 0.
int memberRowCorners(int index, int count) {
  if (count <= 0 || index < 0 || index >= count) return 0;
  return (index == 0 ? 1 : 0) | (index == count - 1 ? 2 : 0);
}

VoiceMemberListSheetState::VoiceMemberListSheetState(QObject* parent)
    : QObject(parent), container_(provider::Container::root()) {}

void VoiceMemberListSheetState::setContainer(provider::Container* container) {
  container_ = container;
  watch();
}

void VoiceMemberListSheetState::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  watch();
}

// Starts from nothing each time: the old subscription goes first, so a previous channel's
// attendees can't refill the list. With no container or an empty id the sheet just stays without
// members and channel.
void VoiceMemberListSheetState::watch() {
  attendeesWatch_ = {};
  members_.clear();
  channel_ = nullptr;
  if (container_ && !channelId_.isEmpty()) {
    const std::string id = channelId_.toStdString();
    channel_ = bl::channelOf(id);
    attendeesWatch_ = container_->listen(
        bl::callAttendeesProvider(id),
        [this, id](const bl::CallAttendeesState*, const bl::CallAttendeesState& next) {
          members_.clear();
          // A missing user id becomes an empty string, and a missing video or audio flag counts as
          // off; only the value 1 is on.
          for (const auto& user : next.users)
            members_.push_back(QVariantMap{{QStringLiteral("userId"), QString::fromStdString(user.userId.value_or(""))},
                                           {QStringLiteral("video"), user.videoActive.value_or(0) == 1},
                                           {QStringLiteral("audio"), user.audioActive.value_or(0) == 1}});
          // Set before the signal, because the caption reads both this flag and the member count.
          inCall_ = bl::CallStateExtensions::isInCallNow(id, *container_);
          emit changed();
        },
        true);
  }
  emit changed();
}

QString VoiceMemberListSheetState::title() const {
  return channel_ ? QString::fromStdString(channel_->name) : l10n::tr().groupVoiceCall();
}

QString VoiceMemberListSheetState::caption() const {
  if (!inCall_) return {};
  if (!channel_) return l10n::tr().groupVoiceCall();
  return l10n::tr().voiceChannelMembers() + "-" + QString::number(members_.size());
}

bool VoiceMemberListSheetState::join() {
  if (channelId_.isEmpty()) return false;
  // With a limit of 10, nine listed members still let the user in and ten do not.
  if (int(members_.size()) >= userLimitOf(channel_.get())) {
    showSceneRefusal(SceneRefusal::roomFull);
    return false;
  }
  // The values go in as parameters, not captures: the coroutine keeps its own copies, while the
  // lambda object is gone after this statement and the sheet may be gone before the room opens.
  [](std::string id, bool group, bool microphone) -> QCoro::Task<> {
    bool opened = false;
    try {
      auto& opener = VideoRoomOpener::instance();
      opened = group ? co_await opener.openGroupVideoRoom(id, microphone)
                     : co_await opener.openChannelVideoRoom(id, false, microphone);
    } catch (const std::exception& e) {
      log::warning(std::string("[voiceMemberList] join: ") + e.what());
    }
    // A refused or failed opening leaves this false, so only real joins are reported.
    if (opened)
      if (auto* sdk = report::ReportSdk::instance())
        sdk->reportEventDetached("channel_media_join", report::Json{{"channel_id", id}});
  }(channelId_.toStdString(), group(), microphoneOn_);
  // True means the attempt has started, not that the room opened; a later failure is only logged.
  return true;
}

QString VoiceMemberListSheetState::titleLocation() const {
  if (channelId_.isEmpty()) return {};
  return callTitleDetailsLocation(channelId_, channel_.get(), bl::loggedInUserId());
}

namespace {
// Does nothing without a router or with an empty location, so callers needn't check either.
void pushFromSheet(const QString& location) {
  const VideoRoomPorts p = videoRoomSeams();
  router::Router* router = p.router ? p.router() : nullptr;
  if (router && !location.isEmpty()) router->pushLocation(location);
}
}  // namespace

void VoiceMemberListSheetState::openTitle() const {
  GlobalEvents::instance().fire(GlobalEventIMUnfocus{});
  pushFromSheet(titleLocation());
}

void VoiceMemberListSheetState::invite() const {
  if (!channel_) return;
  routes::CommunityInvitePageRoute route;
  route.communityId = QString::fromStdString(channel_->communityId);
  route.channelId = channelId_;
  pushFromSheet(route.location());
}

}  // namespace korvella::call
