#include "app/pages/home/src/home_session.h"

#include "app/components/im/message_items/im_items.h"
#include "app/components/im/message_list/list_extras.h"
#include "app/global_events/src/global_processors.h"
#include "app/pages/home/src/video_room_opener.h"
#include "app/utils/opening/channel_opener.h"

#include <exception>
#include <string>

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/send_gate.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/socket/socket_provider.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/quest/quest_utils.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "tray/src/tray.h"
#include "ws/src/socket_connection.h"

namespace korvella::home {

namespace {

void logDisposeError(const char* what) { log::error(std::string("dispose home page error: ") + what); }

QCoro::Task<> closeStep(const std::function<QCoro::Task<>()>& step) {
  if (!step) co_return;
  try {
    co_await step();
  } catch (const std::exception& e) {
    logDisposeError(e.what());
  } catch (...) {
    logDisposeError("unknown error");
  }
}

// Started, not awaited; the opener shows its own refusals.
void startCallOpening(std::function<QCoro::Task<bool>(VideoRoomOpener&)> open) {
  [](std::function<QCoro::Task<bool>(VideoRoomOpener&)> f) -> QCoro::Task<> {
    try {
      co_await f(VideoRoomOpener::instance());
    } catch (const std::exception& e) {
      log::warning(std::string("Call opening failed: ") + e.what());
    }
  }(std::move(open));
}

}  // namespace

HomeDisposalSteps defaultDisposalSteps() {
  HomeDisposalSteps steps;
  steps.clearTray = [] { tray::setTray(0, false); };
  steps.destroySocket = [] { ws::SocketConnection::instance().destroy(); };
  steps.runWaitingWrites = [] { bl::runWaitingSendJobs(); };
  steps.closeBoxes = [] { return boxes::Boxes::close(); };
  steps.closeDatabase = []() -> QCoro::Task<> {
    if (auto db = db::currentDatabasePointer()) co_await db->close();
  };
  steps.closeWalletDatabase = []() -> QCoro::Task<> {
    if (const auto& close = bl::accountHooks().closeWalletDatabase) co_await close();
  };
  return steps;
}

QCoro::Task<> disposeHomePage(HomeDisposalSteps steps) {
  try {
    if (steps.clearTray) steps.clearTray();
  } catch (const std::exception& e) {
    logDisposeError(e.what());
  }
  try {
    if (steps.destroySocket) steps.destroySocket();
  } catch (const std::exception& e) {
    logDisposeError(e.what());
  }
  try {
    if (steps.runWaitingWrites) steps.runWaitingWrites();
  } catch (const std::exception& e) {
    logDisposeError(e.what());
  }
  co_await closeStep(steps.closeBoxes);
  co_await closeStep(steps.closeDatabase);
  co_await closeStep(steps.closeWalletDatabase);
}

HomeSession::HomeSession(provider::Container& container) {
  const auto& user = bl::loggedInUser().value().user;
  if (!user) return;
  VideoRoomOpener::initialize(container);
  dal::setAuthorization(QString::fromStdString(user->token));
  // Keeps the application badge computed, and with it the tray, while the user is signed in.
  log::info("jump currentUserId\uFF1A" + bl::loggedInUserId());
  // The owner's guide progress is saved after each change from here on.
  bl::initQuestData();
  kept_.push_back(container.listen(bl::appBadgeProvider, [](const auto*, const auto&) {}, true));
  // These stores live, and keep their socket handlers subscribed, while the user is signed in.
  kept_.push_back(container.listen(bl::socketProvider, [](const auto*, const auto&) {}));
  kept_.push_back(container.listen(bl::communitiesProvider, [](const auto*, const auto&) {}));
  kept_.push_back(container.listen(bl::dmsProvider, [](const auto*, const auto&) {}));
  // Badges count nothing for muted channels and switched-off notices: they follow the preferences as they load
  // and change.
  kept_.push_back(container.listen(
      bl::userPrefsProvider,
      [&container](const auto*, const provider::AsyncValue<bl::UserPrefsState>& prefs) {
        const auto state = prefs.valueOrNull();
        if (!state) return;
        models::GetUserPrefs badgePrefs;
        badgePrefs.appNotice = state->appNotice;
        badgePrefs.dmMute = state->dmMute;
        container.read(bl::badgeUserPrefsProvider);  // built first, so the value set is kept
        container.notifier(bl::badgeUserPrefsProvider).set(std::move(badgePrefs));
      },
      true));
  // Channel links, mentions and conversation openings from the stores all open through the one opener.
  bl::storeLinks().openChannel = [&container](const std::string& channelId) {
    opening::openChannel(channelId, container);
  };
  // A phone layout goes back into the voice room it is in instead of listing the room's members.
  opening::openingPorts().isCallIn = [](const std::string& channelId) {
    auto* root = provider::Container::root();
    const auto room = root ? root->read(bl::currentRoomIdProvider) : std::nullopt;
    return room && *room == channelId;
  };
  opening::openingPorts().reenterVoiceRoom = [](const std::string& channelId) {
    VideoRoomOpener::instance().restoreSceneVideoRoom(channelId, call::VideoRoomSceneKind::channel);
  };
  opening::openingPorts().showVoiceMemberListSheet = [](const std::string& channelId) {
    call::showVoiceMemberListSheet(channelId);
  };
  // The call items and the group-call member dialog open their rooms through the opener.
  im::itemHooks().openDirectMessageCall = [](const std::string& channelId, bool cameraOn, bool microphoneOn) {
    startCallOpening([=](VideoRoomOpener& opener) {
      return opener.openDirectMessageVideoRoom(cameraOn, channelId, microphoneOn);
    });
  };
  im::GroupCallState::openGroupVideoRoom() = [](const std::string& channelId, bool microphoneOn) {
    startCallOpening([=](VideoRoomOpener& opener) { return opener.openGroupVideoRoom(channelId, microphoneOn); });
  };
  // Renewal, the socket, the user refresh, sign-out, notifications and the other session processors.
  processors_ = global_events::installGlobalProcessors(container);
}

HomeSession::~HomeSession() = default;

}  // namespace korvella::home
