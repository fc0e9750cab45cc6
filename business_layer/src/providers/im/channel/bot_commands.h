// Bot commands offered in the composer: the quick commands of each channel
// of a community, the community's bots with the commands this user may see,
// and the commands the user ran last. Each is kept in the provider-state
// store so a dialog opens with the last known list while a fresh one loads.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/bot_command.h"
#include "data_access_layer/src/models/community_commands.h"
#include "provider/src/async.h"

namespace korvella::bl {

using QuickCommandMap = std::map<std::string, std::vector<models::BotCommand>>;

class QuickCommand : public provider::AsyncNotifier<QuickCommandMap> {
 public:
  explicit QuickCommand(std::string communityId) : communityId_(std::move(communityId)) {}
  QCoro::Task<QuickCommandMap> build(provider::Ref& ref) override;

  static QCoro::Task<QuickCommandMap> fetchFromServer(std::string communityId);
  // Discards every stored map (a new version) and reloads the community's.
  static void invalidate(provider::Container& container, const std::string& communityId);
  // Fails, changing nothing, when the map did not load.
  QCoro::Task<> setChannelCommands(std::string channelId, std::vector<models::BotCommand> commands);

 private:
  std::string communityId_;
  std::optional<QuickCommandMap> held_;  // restored or built before
  bool restored_ = false;
};
extern const provider::AsyncNotifierFamily<QuickCommand, std::string> quickCommandProvider;
// The version the stored maps carry; starts at 0.
int64_t quickCommandVersion();

// Whether a command of the given scope shows, for a manager or not, in a
// community or in a direct message.
bool checkCommandVisible(const models::BotCommand& command, bool isManager, bool isDm);

class CommunityCommands : public provider::AsyncNotifier<std::vector<models::RobotListResult>> {
 public:
  explicit CommunityCommands(std::string key) : key_(std::move(key)) {}
  QCoro::Task<std::vector<models::RobotListResult>> build(provider::Ref& ref) override;

  QCoro::Task<std::vector<models::RobotListResult>> fetchData(std::string communityId);
  bool checkCommandVisible(const models::BotCommand& command, bool isManager) const {
    return bl::checkCommandVisible(command, isManager, isDm());
  }
  bool isDm() const { return key_.empty() || key_ == "dm"; }

 private:
  std::string key_;
  bool restored_ = false;
};
// Keyed by community id; empty or "dm" in direct messages.
extern const provider::AsyncNotifierFamily<CommunityCommands, std::string> communityCommandsProvider;

using RecentCommandList = std::vector<models::RecentCommand>;
// Newest first, one entry per command, at most 6.
class RecentCommands : public provider::AsyncNotifier<RecentCommandList> {
 public:
  static constexpr size_t kMax = 6;
  explicit RecentCommands(std::string key) : key_(std::move(key)) {}
  QCoro::Task<RecentCommandList> build(provider::Ref& ref) override;

  QCoro::Task<> add(std::string commandId, std::string appId);
  void deleteAll();  // the list becomes empty at once

 private:
  std::string key_;
};
// Keyed by community id, or a direct message's channel id.
extern const provider::AsyncNotifierFamily<RecentCommands, std::string> recentCommandsProvider;
// The list with `command` in front, an older entry of it dropped, cut to 6.
RecentCommandList withRecentCommand(RecentCommandList list, models::RecentCommand command);

struct QuickCommandSelector {
  static std::vector<models::BotCommand> channelOf(const QuickCommandMap& map,
                                                   const std::optional<std::string>& channelId);
  // Once the community's map has loaded.
  static QCoro::Task<std::vector<models::BotCommand>> channel(provider::Container& container, std::string communityId,
                                                              std::optional<std::string> channelId);
};

struct CommunityCommandsSelector {
  // The bot's commands from the value held (the previous one while reloading
  // or after an error); empty when none is held or the bot is not listed.
  static std::vector<models::BotCommand> botCommands(provider::Container& container, const std::string& communityId,
                                                     const std::string& botId);
};

}  // namespace korvella::bl
