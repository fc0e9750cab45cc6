// The signed-in user's friends, sorted by alphabet tag and name for the
// friends screens, with a search over names and remarks.
#pragma once

#include <QtCore/QString>

#include <stdexcept>
#include <string>
#include <vector>

#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::bl {

struct FriendInfo {
  QString tagIndex;  // "A" to "Z", or "#"
  models::UserStruct user;
  bool operator==(const FriendInfo&) const = default;
};

struct FriendModelState {
  std::vector<FriendInfo> allFriends;
  std::vector<FriendInfo> shownFriends;
  bool operator==(const FriendModelState&) const = default;
};

// A friend whose user record is not loaded yet.
struct FriendNotLoaded : std::runtime_error {
  explicit FriendNotLoaded(const std::string& userId) : std::runtime_error("friend not loaded: " + userId) {}
};

// One friend while sorting; the keys are worked out once.
struct FriendSortEntry {
  QString displayName;
  models::UserStruct friendResult;
  QString tagIndex;
  QString sortKey;
  QString lowerName;
};
FriendSortEntry makeFriendSortEntry(QString displayName, models::UserStruct user);
// Letters before "#"; then tag, sort key, lower-case name, user id.
void sortFriends(std::vector<FriendSortEntry>& entries);

// The user's own names match, or the remark given to them contains the text.
bool searchMatchWithRemark(const models::UserStruct& user, const QString& text, const QString& remark);

class FriendModel : public provider::Notifier<FriendModelState> {
 public:
  using State = FriendModelState;
  State build(provider::Ref& ref) override;
  std::vector<FriendInfo> getMyFriendList(const std::vector<std::string>& userIds);
  void search(const QString& text);
};

extern const provider::NotifierProvider<FriendModel> friendModelProvider;

}  // namespace korvella::bl
