#include "app/mixins/command_add_state.h"

#include <QtCore/QTimer>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/channels.h"
#include "data_access_layer/src/api/bot_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"

namespace korvella::mixins {

CommandManagement& CommandManagement::instance() {
  static CommandManagement management;
  return management;
}

bool CommandManagement::isSelected(const std::string& commandId) const {
  for (const auto& d : selection_)
    if (d.command.commandId == commandId) return true;
  return false;
}

void CommandManagement::changeSel(BotCommandData data) {
  for (auto it = selection_.begin(); it != selection_.end(); ++it)
    if (it->command.commandId == data.command.commandId) {
      selection_.erase(it);
      return;
    }
  selection_.push_back(std::move(data));
}

namespace {
std::vector<models::SimpleCommand> channelCommands(const std::string& channelId) {
  auto& m = CommandManagement::instance();
  if (m.pinnedCommands) return m.pinnedCommands(channelId);
  auto* root = provider::Container::root();
  if (!root) return {};
  const auto* channel = root->read(bl::channelsProvider).find(channelId);
  return channel ? (*channel)->commands : std::vector<models::SimpleCommand>{};
}
}  // namespace

QCoro::Task<std::vector<models::RobotListResult>> CommandManagement::queryAddedBots(std::string communityId) {
  try {
    const api::BotApi main(dal::dio());
    auto added = co_await main.getAddedApp(communityId);
    if (!added.status || !added.data || added.data->empty()) co_return {};
    std::string ids;
    for (const auto& a : *added.data) ids += (ids.empty() ? "" : ",") + a.appid;
    const api::BotApi open(dal::openApiDio());
    auto apps = co_await open.getAppStoreApps(ids);
    if (!apps.status || !apps.data) co_return {};
    // The service's order of the added apps.
    std::vector<models::RobotListResult> out;
    for (const auto& a : *added.data)
      for (const auto& app : *apps.data)
        if (app.appId == a.appid) out.push_back(app);
    co_return out;
  } catch (const std::exception& e) {
    log::error(std::string("queryAddedBots error: ") + e.what());
    co_return {};
  }
}

QCoro::Task<std::vector<BotCommandData>> CommandManagement::queryCommandList(std::string communityId,
                                                                           std::string channelId,
                                                                           models::RobotListResult bot) {
  (void)communityId;
  const api::BotApi open(dal::openApiDio());
  auto result = co_await open.getCommandList(bot.appId);
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  const auto pinned = channelCommands(channelId);
  std::vector<BotCommandData> out;
  for (const auto& c : result.data.value_or(std::vector<models::BotCommand>{})) {
    bool isPinned = false;
    for (const auto& p : pinned) isPinned = isPinned || p.commandId == c.commandId;
    if (!isPinned) out.push_back({c, bot.botId});
  }
  co_return out;
}

QCoro::Task<bool> CommandManagement::modifyCommands(std::string communityId, std::string channelId) {
  std::vector<models::SimpleCommand> next = channelCommands(channelId);
  if (next.size() + selection_.size() > kMaxChannelCommands) {
    if (auto* t = design::Toast::instance()) t->warning(l10n::tr().cmdLimit());
    co_return false;
  }
  for (const auto& d : selection_) next.push_back(models::SimpleCommand{d.command.commandId, d.command.appId});
  if (!saveChannelCommands) throw std::runtime_error("no writer for the channel's commands");
  co_await saveChannelCommands(communityId, channelId, next);
  clearSelDate();
  co_return true;
}

// ---- the form ----

CommandAddState::CommandAddState(std::string communityId, std::string channelId, std::function<void()> rebuild)
    : communityId_(std::move(communityId)), channelId_(std::move(channelId)), rebuild_(std::move(rebuild)) {}

CommandAddState::~CommandAddState() { *alive_ = false; }

void CommandAddState::refreshCommandAddState() {
  if (*alive_ && rebuild_) rebuild_();
}

QCoro::Task<> CommandAddState::queryBotData() {
  auto alive = alive_;
  botsLoading = true;
  refreshCommandAddState();
  auto list = co_await CommandManagement::instance().queryAddedBots(communityId_);
  if (!*alive) co_return;
  bots = std::move(list);
  co_await queryBotCommandData(0, true);
  if (!*alive) co_return;
  botsLoading = false;
  refreshCommandAddState();
}

QCoro::Task<> CommandAddState::queryBotCommandData(size_t index, bool isInit) {
  if (index >= bots.size()) co_return;
  auto alive = alive_;
  chosenBot = index;
  commands.clear();
  const models::RobotListResult bot = bots[index];
  if (auto it = commandCache.find(bot.botId); it != commandCache.end()) {
    commands = it->second;
    commandsLoading = false;
    refreshCommandAddState();
    co_return;
  }
  if (!isInit) {
    commandsLoading = true;
    refreshCommandAddState();
  }
  auto list = co_await CommandManagement::instance().queryCommandList(communityId_, channelId_, bot);
  if (!*alive) co_return;
  commandCache[bot.botId] = list;
  if (chosenBot == index) commands = std::move(list);
  if (!isInit) {
    commandsLoading = false;
    refreshCommandAddState();
  }
}

void CommandAddState::toggleCommand(const BotCommandData& data) {
  models::BotCommand copy = data.command;
  copy.icon = chosenBot < bots.size() && !bots[chosenBot].icon.empty() ? std::optional(bots[chosenBot].icon)
                                                                        : std::nullopt;
  CommandManagement::instance().changeSel({copy, data.botId});
}

QCoro::Task<bool> CommandAddState::saveCommand() {
  if (!canSave()) {
    if (auto* t = design::Toast::instance()) t->info(l10n::tr().cmdSelectFirst());
    co_return false;
  }
  if (saving) co_return false;
  auto alive = alive_;
  saving = true;
  refreshCommandAddState();
  bool ok = false;
  try {
    ok = co_await CommandManagement::instance().modifyCommands(communityId_, channelId_);
  } catch (const std::exception& e) {
    log::error(std::string("modifyCommands save error: ") + e.what());
  }
  if (ok) {
    if (auto* t = design::Toast::instance()) t->success(l10n::tr().cmdAdded());
    co_return true;  // the form closes; saving stays set
  }
  if (*alive) {
    saving = false;
    refreshCommandAddState();
  }
  co_return false;
}

void CommandAddState::disposeCommandAddState() {
  QTimer::singleShot(0, [] { CommandManagement::instance().clearSelDate(); });
}

}  // namespace korvella::mixins
