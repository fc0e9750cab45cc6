// Choosing bot commands to pin to a channel's input: the process-wide selection and its save, and the state
// of the form that lists the community's bots and their commands.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/bot_command.h"
#include "data_access_layer/src/models/community_commands.h"

namespace korvella::mixins {

struct BotCommandData {
  models::BotCommand command;
  std::string botId;
};

// The quick commands ticked so far, across bots, until saved or cleared.
class CommandManagement {
 public:
  static CommandManagement& instance();
  static constexpr size_t kMaxChannelCommands = 20;

  const std::vector<BotCommandData>& selection() const { return selection_; }
  bool hasSelect() const { return !selection_.empty(); }
  bool isSelected(const std::string& commandId) const;
  // A command already ticked (by id) is unticked; otherwise it is ticked.
  void changeSel(BotCommandData data);
  void clearSelDate() { selection_.clear(); }

  // The bots added to the community, in the service's order; a failure gives none.
  QCoro::Task<std::vector<models::RobotListResult>> queryAddedBots(std::string communityId);
  // The bot's commands not yet pinned in the channel.
  QCoro::Task<std::vector<BotCommandData>> queryCommandList(std::string communityId, std::string channelId,
                                                            models::RobotListResult bot);
  // False, with a toast, when the channel would hold more than 20; otherwise writes the channel's new list and
  // clears the selection. A failed write raises and keeps the selection.
  QCoro::Task<bool> modifyCommands(std::string communityId, std::string channelId);

  // The channel's pinned commands; by default from the channel state.
  std::function<std::vector<models::SimpleCommand>(const std::string& channelId)> pinnedCommands;
  // Writes the channel's command list; the owner of the channel settings supplies it.
  std::function<QCoro::Task<>(std::string communityId, std::string channelId, std::vector<models::SimpleCommand>)>
      saveChannelCommands;

 private:
  std::vector<BotCommandData> selection_;
};

// The state and logic of the form that adds quick commands.
class CommandAddState {
 public:
  CommandAddState(std::string communityId, std::string channelId, std::function<void()> rebuild = {});
  ~CommandAddState();

  QCoro::Task<> queryBotData();
  QCoro::Task<> queryBotCommandData(size_t index = 0, bool isInit = true);
  void toggleCommand(const BotCommandData& data);
  bool canSave() const { return CommandManagement::instance().hasSelect(); }
  QCoro::Task<bool> saveCommand();
  void refreshCommandAddState();
  // After the current event, so the next form starts with nothing ticked.
  void disposeCommandAddState();

  bool botsLoading = false;
  bool commandsLoading = false;
  bool saving = false;
  std::vector<models::RobotListResult> bots;
  std::vector<BotCommandData> commands;
  std::map<std::string, std::vector<BotCommandData>> commandCache;
  size_t chosenBot = 0;

 private:
  std::string communityId_, channelId_;
  std::function<void()> rebuild_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::mixins
