/*
 * Tracks which commands the user has ticked and writes a channel's new command list.
 * `queryAddedBots` and `queryCommandList` supply what can be ticked, `changeSel` records the
 * ticks, and `modifyCommands` either appends them to the list the channel carries or removes one
 * command from it. A save goes to the service first, then to the channel record, then to the
 * command cache, and the ticks are dropped last, so a refusal leaves the local copies untouched.
 */
#include "app/pages/robot/providers/command_management.h"

#include <algorithm>
#include <exception>
#include <set>

#include "app/pages/robot/providers/robot_toast.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/im/channel/bot_commands.h"
#include "data_access_layer/src/api/bot_api.h"
#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::robot {

const provider::NotifierProvider<CommandManagement> commandManagementProvider{"commandManagementProvider"};

bool CommandSelection::contains(const std::string& commandId) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == commandId; });
}

// Commands A, B toggled with A give B; toggling A again gives B, A, so a command ticked anew moves
// to the end.
CommandSelection CommandSelection::toggled(const BotCommandData& data) const {
  if (contains(data.command.commandId)) return without(data.command.commandId);
  CommandSelection out = *this;
  out.entries_.emplace_back(data.command.commandId, data);
  return out;
}

CommandSelection CommandSelection::without(const std::string& commandId) const {
  CommandSelection out = *this;
  std::erase_if(out.entries_, [&](const Entry& e) { return e.first == commandId; });
  return out;
}

std::optional<std::vector<models::BotCommand>> commandsWithSelection(std::vector<models::BotCommand> current,
                                                                     const CommandSelection& selection) {
  // Checked before anything is appended: 18 carried and 2 picked make 20 and pass, 18 and 3 make
  // 21 and give nullopt. Ids are not compared here; `queryCommandList` is what leaves out commands
  // already carried.
  if (current.size() + selection.size() > CommandManagement::kMaxChannelCommands) return std::nullopt;
  for (const auto& [id, picked] : selection) {
    models::BotCommand c = picked.command;
    c.appId = picked.storedAppId();  // the app the user picked it from, whatever the record said
    current.push_back(std::move(c));
  }
  return current;
}

CommandManagementState CommandManagement::build(provider::Ref&) { return {}; }

void CommandManagement::changeSel(const BotCommandData& data) { setState({state().selection.toggled(data)}); }

// Publishes a default state, which means an empty selection.
void CommandManagement::clearSelDate() { setState({}); }

QCoro::Task<std::vector<BotCommandData>> CommandManagement::queryCommandList(std::string communityId,
                                                                             std::string channelId, std::string botId,
                                                                             std::string appId) {
  provider::Container& container = ref().container();
  const std::vector<models::BotCommand> pinned =
      co_await bl::QuickCommandSelector::channel(container, communityId, channelId);
  // A command is left out by its id alone, whichever app it was pinned with. A profile without a
  // command list gives an empty result.
  std::set<std::string> carried;
  for (const auto& c : pinned) carried.insert(c.commandId);
  const api::BotApi open(dal::openApiDio());
  const models::BotProfile profile = co_await dal::maybeError(open.botProfile(botId));
  std::vector<BotCommandData> out;
  for (const auto& c : profile.commands.value_or(std::vector<models::BotCommand>{}))
    if (!carried.count(c.commandId)) out.push_back({c, botId, appId});
  co_return out;
}

QCoro::Task<std::vector<models::AppsAddedResult>> CommandManagement::getAddedApp(std::string communityId) {
  const api::BotApi main(dal::dio());
  co_return co_await dal::maybeError(main.getAddedApp(communityId));
}

QCoro::Task<std::vector<models::RobotListResult>> CommandManagement::getAppStoreApps(std::string ids) {
  const api::BotApi open(dal::openApiDio());
  co_return co_await dal::maybeError(open.getAppStoreApps(ids));
}

QCoro::Task<std::vector<models::RobotListResult>> CommandManagement::queryAddedBots(std::string communityId) {
  try {
    const std::vector<models::AppsAddedResult> added = co_await getAddedApp(communityId);
    // With no ids there is nothing to ask the store for.
    if (added.empty()) co_return {};
    std::string ids;
    for (const auto& a : added) ids += (ids.empty() ? "" : ",") + a.appid;
    co_return co_await getAppStoreApps(ids);
  } catch (const std::exception& e) {
    log::error(std::string("queryAddedBots error: ") + e.what());
    co_return {};
  }
}

QCoro::Task<bool> CommandManagement::modifyCommands(std::string communityId, std::string channelId,
                                                    std::optional<std::string> deleteId) {
  provider::Container& container = ref().container();
  const provider::MountedToken token = ref().mounted();
  const auto* held = container.read(bl::channelsProvider).find(channelId);
  if (!held || !*held) throw std::runtime_error("channel " + channelId + " is not in the channel state");
  // Holds the record itself across the waits; `held` points into the channel state, which may
  // change meanwhile.
  const models::ChannelPtr channel = *held;
  std::vector<models::BotCommand> next = co_await bl::QuickCommandSelector::channel(container, communityId, channelId);
  if (!deleteId) {
    if (!token) co_return false;  // the screen that ticked them is gone
    // Read after the wait: ticks made meanwhile belong to this save.
    auto added = commandsWithSelection(std::move(next), state().selection);
    if (!added) {
      showRobotToast(RobotToastStyle::info, l10n::tr().shortcutCommandsLimit());
      co_return false;
    }
    next = std::move(*added);
  } else {
    // A delete doesn't need the selection, so it goes on even when the screen has closed. An id
    // the channel lacks removes nothing, and the same list is sent.
    std::erase_if(next, [&](const models::BotCommand& c) { return c.commandId == *deleteId; });
  }
  // The same list in two shapes: `reduced` for the channel record, `commands` for the request.
  // `next` itself keeps the full commands for the cache.
  std::vector<models::SimpleCommand> reduced;
  Json commands = Json::array();
  for (const auto& c : next) {
    reduced.push_back({c.commandId, c.appId});
    commands.push_back(Json{{"command_id", c.commandId}, {"app_id", c.appId}});
  }
  const api::ChannelApi channels(dal::dio());
  co_await dal::maybeErrorWithoutData(
      channels.updateChannel(communityId, Json{{"channel_id", channelId}, {"commands", std::move(commands)}}));

  models::ChannelStruct::Changes change;
  change.commands = reduced;
  container.notifier(bl::communityProvider(bl::CommunityKey{communityId})).updateChannel(channel->copyWith(change));
  co_await container.notifier(bl::quickCommandProvider(communityId)).setChannelCommands(channelId, std::move(next));
  // A delete unticks just the removed command and leaves the other ticks; an add clears the whole
  // selection. With the screen gone there is no state to publish to.
  if (token) {
    if (deleteId)
      setState({state().selection.without(*deleteId)});
    else
      clearSelDate();
  }
  co_return true;
}

}  // namespace korvella::robot
