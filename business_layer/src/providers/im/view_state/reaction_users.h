// The reaction viewer of one message: its reactions, one tab each, and per
// reaction the users who reacted, loaded 50 at a time and always kept as one
// page; moderators remove a whole reaction or one user's reaction from there.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/message_parts.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::bl {

struct ReactionUsersPaging {
  std::vector<std::vector<models::UserStruct>> pages;
  std::vector<int> keys;
  std::optional<std::string> error;
  bool hasNextPage = true;
  bool isLoading = false;

  // Every loaded user, page after page.
  std::vector<models::UserStruct> users() const;
  bool operator==(const ReactionUsersPaging&) const = default;
};

struct ReactionUsersState {
  std::optional<std::string> selected;
  std::vector<models::ReactionStruct> reactions;
  std::map<std::string, ReactionUsersPaging> usersByReaction;
  bool operator==(const ReactionUsersState& other) const;
};

enum class LoadMoreResult { success, noMore, failed };

class ReactionUsers : public provider::Notifier<ReactionUsersState> {
 public:
  explicit ReactionUsers(int64_t messageId) : messageId_(messageId) {}
  ReactionUsersState build(provider::Ref& ref) override;

  void initialize(std::vector<models::ReactionStruct> reactions, std::optional<std::string> selected);
  // Notifies even when the tab was selected already.
  void selectReaction(const std::string& name);
  // The next 50 users of the reaction; never raises.
  QCoro::Task<LoadMoreResult> loadData(std::string name);
  // Raise the service's refusal and then change nothing.
  QCoro::Task<> removeReaction(std::string channelId, std::string name);
  QCoro::Task<> removeReactionUser(std::string channelId, std::string name, std::string userId);

  static constexpr int kPageSize = 50;

 private:
  void dropReaction(const std::string& name);
  int64_t messageId_;
};

extern const provider::NotifierFamily<ReactionUsers, int64_t> reactionUsersProvider;

}  // namespace korvella::bl
