/*
 * Loads a community's bots, then the commands of the chosen bot, and saves the ticked commands to
 * a channel. The ticks are held by the root container's command management, not by the form, so
 * toggling, canSave and saving all work on that shared state. Loading steps set their flags and
 * lists first and then call the rebuild callback. Code that resumes after an await checks a shared
 * flag before it touches the form.
 */
#include "app/mixins/command_add_state.h"

#include <QtCore/QTimer>

#include "business_layer/src/l10n/app_localizations.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"

namespace korvella::mixins {

namespace {
robot::CommandManagement& management() {
  return provider::Container::root()->notifier(robot::commandManagementProvider);
}
}  // namespace

// ---- the form ----

CommandAddState::CommandAddState(std::string communityId, std::string channelId, std::function<void()> rebuild)
    : communityId_(std::move(communityId)), channelId_(std::move(channelId)), rebuild_(std::move(rebuild)) {
  // The callback is empty, so a changed tick does not call rebuild_ from here.
  watching_ = provider::Container::root()->listen(
      robot::commandManagementProvider,
      [](const robot::CommandManagementState*, const robot::CommandManagementState&) {});
}

bool CommandAddState::canSave() const { return management().hasSelect(); }

CommandAddState::~CommandAddState() { *alive_ = false; }

void CommandAddState::refreshCommandAddState() {
  if (*alive_ && rebuild_) rebuild_();
}

QCoro::Task<> CommandAddState::queryBotData() {
  // This copy outlives the form; after an await, reading the member alive_ could touch freed
  // memory.
  auto alive = alive_;
  botsLoading = true;
  refreshCommandAddState();
  auto list = co_await management().queryAddedBots(communityId_);
  if (!*alive) co_return;
  bots = std::move(list);
  // With no bots this returns at once, and the loading state still ends below.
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
  // A copy, since bots may be replaced while the command list is awaited.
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
  auto list = co_await management().queryCommandList(communityId_, channelId_, bot.botId, bot.appId);
  if (!*alive) co_return;
  commandCache[bot.botId] = list;
  // If bot 1 is chosen while bot 0 still loads, bot 0's answer goes into the cache only and leaves
  // the shown list alone.
  if (chosenBot == index) commands = std::move(list);
  if (!isInit) {
    commandsLoading = false;
    refreshCommandAddState();
  }
}

void CommandAddState::toggleCommand(const BotCommandData& data) {
  models::BotCommand copy = data.command;
  copy.icon =
      chosenBot < bots.size() && !bots[chosenBot].icon.empty() ? std::optional(bots[chosenBot].icon) : std::nullopt;
  management().changeSel({copy, data.botId, data.appId});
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
    ok = co_await management().modifyCommands(communityId_, channelId_);
  } catch (const std::exception& e) {
    // ok is still false here, so an exception ends like a refusal and the user can save again.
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
  // The lambda captures nothing of the form, which may be gone by the time it runs.
  QTimer::singleShot(0, [] {
    auto* root = provider::Container::root();
    if (root && root->exists(robot::commandManagementProvider))
      root->notifier(robot::commandManagementProvider).clearSelDate();
  });
}

}  // namespace korvella::mixins
