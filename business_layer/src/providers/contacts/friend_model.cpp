#include "business_layer/src/providers/contacts/friend_model.h"

#include <algorithm>

#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/text_utils.h"

namespace korvella::bl {

FriendSortEntry makeFriendSortEntry(QString displayName, models::UserStruct user) {
  FriendSortEntry e;
  e.tagIndex = contactAlphabetTag(displayName);
  e.sortKey = contactDisplayNameSortKey(displayName);
  e.lowerName = displayName.toLower();
  e.displayName = std::move(displayName);
  e.friendResult = std::move(user);
  return e;
}

void sortFriends(std::vector<FriendSortEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const FriendSortEntry& a, const FriendSortEntry& b) {
    const bool aHash = a.tagIndex == QLatin1String("#"), bHash = b.tagIndex == QLatin1String("#");
    if (aHash != bHash) return bHash;
    if (const int c = a.tagIndex.compare(b.tagIndex); c != 0) return c < 0;
    if (const int c = a.sortKey.compare(b.sortKey); c != 0) return c < 0;
    if (const int c = a.lowerName.compare(b.lowerName); c != 0) return c < 0;
    return a.friendResult.userId < b.friendResult.userId;
  });
}

bool searchMatchWithRemark(const models::UserStruct& user, const QString& text, const QString& remark) {
  if (searchMatch(user, text)) return true;
  return !remark.isEmpty() && fuzzyContains(remark, text);
}

FriendModelState FriendModel::build(provider::Ref& ref) {
  const auto friends = ref.watch(relationshipApplyProvider).friends;
  auto list = getMyFriendList(friends);
  return {list, list};
}

std::vector<FriendInfo> FriendModel::getMyFriendList(const std::vector<std::string>& userIds) {
  std::vector<FriendSortEntry> entries;
  entries.reserve(userIds.size());
  for (const auto& id : userIds) {
    const DisplayName name = ref().watch(userDisplayNameProvider(UserDisplayNameKey{.userId = id}));
    const UserState& user = ref().read(userProvider(id));
    if (!user) throw FriendNotLoaded(id);
    entries.push_back(makeFriendSortEntry(name.value_or(QString()), *user));
  }
  sortFriends(entries);
  std::vector<FriendInfo> out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back({std::move(e.tagIndex), std::move(e.friendResult)});
  return out;
}

void FriendModel::search(const QString& text) {
  FriendModelState next = state();
  if (text.isEmpty()) {
    next.shownFriends = next.allFriends;
  } else {
    const RemarkMap& remarks = ref().read(userRemarkProvider);
    next.shownFriends.clear();
    for (const auto& f : next.allFriends) {
      const auto it = remarks.find(f.user.userId);
      const QString remark = it == remarks.end() ? QString() : QString::fromStdString(it->second.remark);
      if (searchMatchWithRemark(f.user, text, remark)) next.shownFriends.push_back(f);
    }
  }
  setState(std::move(next));
}

const provider::NotifierProvider<FriendModel> friendModelProvider("friendModelProvider");

}  // namespace korvella::bl
