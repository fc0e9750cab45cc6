// The shortcut commands a channel carries (at most 20): which bots of the community offer commands, which of a
// bot's commands the channel lacks, the commands the user has ticked, and the write of the channel's new list.
// The state lives while a screen watches it; the selection is an insertion-ordered map by command id whose
// published copies never change. `modifyCommands` changes nothing local before the service accepted the list:
// a refusal (HttpBusinessError) or a channel the state does not hold fails it with the selection, the channel
// record and the command cache as they were.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/bot_command.h"
#include "provider/src/provider.h"

namespace korvella::robot {

// A command as the user picked it, with the bot it was picked from and that bot's app (the id a channel
// stores; the bot id when empty).
struct BotCommandData {
  models::BotCommand command;
  std::string botId;
  std::string appId;
  const std::string& storedAppId() const { return appId.empty() ? botId : appId; }
  bool operator==(const BotCommandData&) const = default;
};

// Command id -> picked command, in the order ticked.
class CommandSelection {
 public:
  using Entry = std::pair<std::string, BotCommandData>;
  bool contains(const std::string& commandId) const;
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  // A copy with the command added at the end, or removed when present.
  CommandSelection toggled(const BotCommandData& data) const;
  CommandSelection without(const std::string& commandId) const;
  bool operator==(const CommandSelection&) const = default;

 private:
  std::vector<Entry> entries_;
};

struct CommandManagementState {
  CommandSelection selection;
  bool operator==(const CommandManagementState&) const = default;
};

class CommandManagement : public provider::Notifier<CommandManagementState> {
 public:
  using State = CommandManagementState;
  static constexpr size_t kMaxChannelCommands = 20;

  State build(provider::Ref& ref) override;

  void changeSel(const BotCommandData& data);
  bool hasSelect() const { return !state().selection.empty(); }
  void clearSelDate();

  // The bot's commands (from its profile) that the channel does not carry yet, each with the bot's `appId`;
  // a failed profile read fails.
  QCoro::Task<std::vector<BotCommandData>> queryCommandList(std::string communityId, std::string channelId,
                                                            std::string botId, std::string appId = {});
  // The community's added bots as store entries; empty, with a log line, on any failure.
  QCoro::Task<std::vector<models::RobotListResult>> queryAddedBots(std::string communityId);
  QCoro::Task<std::vector<models::AppsAddedResult>> getAddedApp(std::string communityId);
  // `ids`: app ids joined by ",".
  QCoro::Task<std::vector<models::RobotListResult>> getAppStoreApps(std::string ids);
  // Without `deleteId` appends the selection (each stored with the app of the bot it was picked from);
  // false, with a toast and nothing sent, when the channel would carry more than 20. With `deleteId` drops
  // that command. True once the service, the channel state and the command cache hold the new list.
  QCoro::Task<bool> modifyCommands(std::string communityId, std::string channelId,
                                   std::optional<std::string> deleteId = std::nullopt);
};

// Not keyed; dropped when nothing watches it.
extern const provider::NotifierProvider<CommandManagement> commandManagementProvider;

// The channel's list after adding the selection, or nullopt past the limit (pure: tests).
std::optional<std::vector<models::BotCommand>> commandsWithSelection(std::vector<models::BotCommand> current,
                                                                     const CommandSelection& selection);

}  // namespace korvella::robot
