#include "business_layer/src/providers/contacts/friend_model.h"

#include <algorithm>
#include <unordered_set>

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
  // The entries hold whole user records: order indexes, then move each entry once along its cycle, rather than swapping
  // records through the sort.
  std::vector<uint32_t> order(entries.size());
  std::vector<char> hashTag(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    order[i] = static_cast<uint32_t>(i);
    hashTag[i] = entries[i].tagIndex == QLatin1String("#");
  }
  std::sort(order.begin(), order.end(), [&](uint32_t ia, uint32_t ib) {
    const FriendSortEntry& a = entries[ia];
    const FriendSortEntry& b = entries[ib];
    if (hashTag[ia] != hashTag[ib]) return hashTag[ib] != 0;
    if (const int c = a.tagIndex.compare(b.tagIndex); c != 0) return c < 0;
    if (const int c = a.sortKey.compare(b.sortKey); c != 0) return c < 0;
    if (const int c = a.lowerName.compare(b.lowerName); c != 0) return c < 0;
    return a.friendResult.userId < b.friendResult.userId;
  });
  // In place, cycle by cycle: a second vector of entries this size costs page faults of its own.
  for (size_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    FriendSortEntry held = std::move(entries[start]);
    size_t at = start;
    while (order[at] != start) {
      const size_t from = order[at];
      entries[at] = std::move(entries[from]);
      order[at] = static_cast<uint32_t>(at);
      at = from;
    }
    entries[at] = std::move(held);
    order[at] = static_cast<uint32_t>(at);
  }
}

FriendKeyList lowerFriendKeys(const std::vector<FriendInfo>& friends) {
  FriendKeyList keys;
  keys.reserve(friends.size());
  for (const auto& f : friends)
    keys.push_back(QString::fromStdString(f.user.userId + '\0' + f.user.username + '\0' + f.user.nickname).toLower());
  return keys;
}

FriendList FriendModelState::shownFriends() const {
  FriendList out;
  out.reserve(shown.size());
  for (const uint32_t at : shown) out.push_back((*friends)[at]);
  return out;
}

namespace {
std::vector<uint32_t> everyPosition(std::size_t n) {
  std::vector<uint32_t> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<uint32_t>(i);
  return out;
}
}  // namespace

std::vector<uint32_t> matchFriends(const FriendList& friends, const FriendKeyList& keys, const QString& text,
                                   const RemarkMap& remarks) {
  const QString needle = text.toLower();
  // A needle holding the separator could match across two fields; no name holds it.
  const bool namesCanMatch = !needle.contains(QChar(0));
  // Remarks are few: the matching ones are found once rather than looked up for every friend.
  std::unordered_set<std::string> byRemark;
  for (const auto& [userId, remark] : remarks) {
    if (remark.remark.empty()) continue;
    if (QString::fromStdString(remark.remark).toLower().contains(needle)) byRemark.insert(userId);
  }
  std::vector<uint32_t> out;
  for (std::size_t i = 0; i < friends.size() && i < keys.size(); ++i) {
    if ((namesCanMatch && keys[i].contains(needle)) || (!byRemark.empty() && byRemark.count(friends[i].user.userId)))
      out.push_back(static_cast<uint32_t>(i));
  }
  return out;
}

FriendModelState searchedState(const FriendModelState& state, const FriendKeyList& keys, const QString& text,
                               const RemarkMap& remarks) {
  FriendModelState next{.friends = state.friends, .shown = {}};
  next.shown = text.isEmpty() ? everyPosition(state.friends->size()) : matchFriends(*state.friends, keys, text, remarks);
  return next;
}

FriendModelState FriendModel::build(provider::Ref& ref) {
  const auto friends = ref.watch(relationshipApplyProvider).friends;
  auto list = std::make_shared<const FriendList>(getMyFriendList(friends));
  keys_ = lowerFriendKeys(*list);
  return {.friends = list, .shown = everyPosition(list->size())};
}

FriendList FriendModel::getMyFriendList(const std::vector<std::string>& userIds) {
  std::vector<FriendSortEntry> entries;
  entries.reserve(userIds.size());
  for (const auto& id : userIds) {
    const DisplayName name = ref().watch(userDisplayNameProvider(UserDisplayNameKey{.userId = id}));
    const UserState& user = ref().read(userProvider(id));
    if (!user) throw FriendNotLoaded(id);
    entries.push_back(makeFriendSortEntry(name.value_or(QString()), *user));
  }
  sortFriends(entries);
  FriendList out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back({std::move(e.tagIndex), std::move(e.friendResult)});
  return out;
}

void FriendModel::search(const QString& text) {
  setState(searchedState(state(), keys_, text, ref().read(userRemarkProvider)));
}

const provider::NotifierProvider<FriendModel> friendModelProvider("friendModelProvider");

}  // namespace korvella::bl
