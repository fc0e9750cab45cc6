// The form that pins bot commands to a channel's input: the community's bots, each bot's commands the channel
// lacks, and the save. The ticks live in the shortcut command state, which the form keeps watched for its life.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pages/robot/providers/command_management.h"
#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/bot_command.h"
#include "data_access_layer/src/models/community_commands.h"

namespace korvella::mixins {

using robot::BotCommandData;

// The state and logic of the form that adds quick commands.
class CommandAddState {
 public:
  CommandAddState(std::string communityId, std::string channelId, std::function<void()> rebuild = {});
  ~CommandAddState();

  QCoro::Task<> queryBotData();
  QCoro::Task<> queryBotCommandData(size_t index = 0, bool isInit = true);
  void toggleCommand(const BotCommandData& data);
  bool canSave() const;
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
  provider::Subscription watching_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::mixins
