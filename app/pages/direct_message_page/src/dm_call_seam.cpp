/*
 * Carries the page's navigation and its call traffic: a process-wide table of link functions turns
 * ids into routes or dialogs, and two free functions start and end calls. Both call functions
 * return at once and let a coroutine finish the work, so a later failure reaches the log and not
 * the caller.
 */
#include "app/pages/direct_message_page/src/dm_call_seam.h"

#include <optional>
#include <stdexcept>

#include "app/pages/chat/group_admin/src/group_admin_links.h"
#include "app/pages/chat/group_chat/src/group_create.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/call/video_room.h"
#include "app/utils/call/video_room_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/call/current_room.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "router/src/router.h"

namespace korvella::dm_page {

namespace {

void push(const QString& location) {
  // Without a root router the request is dropped silently.
  if (auto* router = utils::rootRouter()) router->pushLocation(location);
}

}  // namespace

// The table is a function-local static returned by reference, so a member assigned by one caller
// stays replaced for later callers.
DmPageLinks& dmPageLinks() {
  // The title opens the conversation's settings, or a group's info beside the conversation (a dialog on the
  // desktop); the search, the conversation's message search; a group's phone, when no call runs, the picker of
  // members to ring; its invite action, the group's invite dialog.
  static DmPageLinks links{
      .openConversationSettings =
          [](const std::string& id) {
            routes::DirectMessageSettingsRoute route;
            route.channelId = QString::fromStdString(id);
            push(route.location());
          },
      .openGroupInfo = [](const std::string& id) { chat::showGroupChatInfo(id); },
      .openSearch =
          [](const std::string& id) {
            routes::ChannelSearchPageRoute route;
            route.channelId = QString::fromStdString(id);
            push(route.location());
          },
      .createGroupCall =
          [](const std::string& id) {
            routes::CreateGroupChatCallRoute route;
            route.channelId = QString::fromStdString(id);
            chat::openGroupRoute(route.location());
          },
      .inviteFriends = [](const std::string& id) { chat::openGroupInviteFriends(id); },
      .createGroupWith =
          [](const std::vector<std::string>& userIds) {
            korvella::runDetached(chat::showCreateGroupChatDialog(userIds));
          }};
  return links;
}

void openDirectMessageVideoRoom(const std::string& channelId, bool cameraOn, bool microphoneOn) {
  // The lambda captures nothing and takes its arguments by value: they are copied into the
  // coroutine frame, while a capture or the caller's reference could be gone after the first
  // suspension.
  [](std::string id, bool camera, bool microphone) -> QCoro::Task<> {
    try {
      (void)co_await call::VideoRoomOpener::instance().openDirectMessageVideoRoom(camera, std::move(id), microphone);
    } catch (const std::exception& e) {
      log::warning(std::string("Direct-message call did not open: ") + e.what());
    }
  }(channelId, cameraOn, microphoneOn);
}

bool userHangUp(provider::Container& container, const std::string& channelId) {
  const std::optional<std::string> room = container.read(bl::currentRoomIdProvider);
  // With no current room, or with "b" current and "a" asked for, nothing is started.
  if (!room || *room != channelId) return false;
  // The container travels as a raw pointer, so it has to outlive the hang-up.
  [](provider::Container* c, std::string id) -> QCoro::Task<> {
    try {
      (void)co_await call::HangupCoordinator::userHangUp(*c, std::move(id));
    } catch (const std::exception& e) {
      log::warning(std::string("Hang-up failed: ") + e.what());
    }
  }(&container, channelId);
  // True means the hang-up was started, not that it has finished.
  return true;
}

}  // namespace korvella::dm_page
