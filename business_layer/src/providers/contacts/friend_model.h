// The signed-in user's friends, sorted by alphabet tag and name for the
// friends screens, with a search over names and remarks.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "business_layer/src/providers/user/user_remarks.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::bl {

struct FriendInfo {
  QString tagIndex;  // "A" to "Z", or "#"
  models::UserStruct user;
  bool operator==(const FriendInfo&) const = default;
};

using FriendList = std::vector<FriendInfo>;

// The whole list is shared between states, so that a keystroke's state holds only the positions it shows.
struct FriendModelState {
  std::shared_ptr<const FriendList> friends = std::make_shared<const FriendList>();
  // Positions into `friends` of the rows the search shows, in list order.
  std::vector<uint32_t> shown;
  const FriendList& allFriends() const { return *friends; }
  // The shown rows as records: a copy, for callers that keep them.
  FriendList shownFriends() const;
  bool operator==(const FriendModelState& o) const {
    return (friends == o.friends || *friends == *o.friends) && shown == o.shown;
  }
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

// Each friend's lower-cased user id, user name and nickname joined by NUL, worked out once per list so that a
// keystroke makes one comparison per friend.
using FriendKeyList = std::vector<QString>;
FriendKeyList lowerFriendKeys(const std::vector<FriendInfo>& friends);
// The positions of the friends whose id or names contain `text` in any case, or whose remark does, in list order.
std::vector<uint32_t> matchFriends(const FriendList& friends, const FriendKeyList& keys, const QString& text,
                                   const RemarkMap& remarks);
// The state after searching `text` (everyone for an empty one): the list shared, not copied.
FriendModelState searchedState(const FriendModelState& state, const FriendKeyList& keys, const QString& text,
                               const RemarkMap& remarks);

class FriendModel : public provider::Notifier<FriendModelState> {
 public:
  using State = FriendModelState;
  State build(provider::Ref& ref) override;
  FriendList getMyFriendList(const std::vector<std::string>& userIds);
  void search(const QString& text);

 private:
  FriendKeyList keys_;  // of state().allFriends
};

extern const provider::NotifierProvider<FriendModel> friendModelProvider;

}  // namespace korvella::bl
