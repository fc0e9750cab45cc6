/*
 * Holds the reaction viewer's state for one message. initialize sets the tabs, loadData appends
 * users to a reaction's entry, and the removals ask the service first, then update the message's
 * reactions, then the viewer. The asynchronous methods hold a keep-alive link across their waits
 * and check the mounted token before they change the viewer's state.
 */
#include "business_layer/src/providers/im/view_state/reaction_users.h"

#include <algorithm>

#include "business_layer/src/providers/im/send/message_operations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::NotifierFamily<ReactionUsers, int64_t> reactionUsersProvider{"reactionUsersProvider"};

std::vector<models::UserStruct> ReactionUsersPaging::users() const {
  std::vector<models::UserStruct> out;
  for (const auto& page : pages) out.insert(out.end(), page.begin(), page.end());
  return out;
}

bool ReactionUsersState::operator==(const ReactionUsersState& other) const {
  const auto same = [](const models::ReactionStruct& a, const models::ReactionStruct& b) {
    return a.name == b.name && a.enable == b.enable && a.me == b.me && a.avatar == b.avatar && a.count == b.count;
  };
  // The order of the reactions counts, and passing both end iterators makes lists of different
  // length unequal.
  return selected == other.selected && usersByReaction == other.usersByReaction &&
         std::equal(reactions.begin(), reactions.end(), other.reactions.begin(), other.reactions.end(), same);
}

ReactionUsersState ReactionUsers::build(provider::Ref&) { return {}; }

void ReactionUsers::initialize(std::vector<models::ReactionStruct> reactions, std::optional<std::string> selected) {
  // Starts from an empty state, so users loaded earlier are dropped along with the old tabs.
  ReactionUsersState next;
  next.reactions = std::move(reactions);
  next.selected = std::move(selected);
  setStateForced(std::move(next));
}

void ReactionUsers::selectReaction(const std::string& name) {
  mutableState().selected = name;
  notifyListeners();
}

QCoro::Task<LoadMoreResult> ReactionUsers::loadData(std::string name) {
  auto link = ref().keepAlive();
  auto token = ref().mounted();
  // A copy of the entry as it was before loading. It supplies the cursor for the request and the
  // pages to restore after a failure.
  std::optional<ReactionUsersPaging> current;
  if (auto it = state().usersByReaction.find(name); it != state().usersByReaction.end()) current = it->second;
  ReactionUsersPaging loading;
  if (current) {
    loading.pages = current->pages;
    loading.error = current->error;
    loading.hasNextPage = current->hasNextPage;
  }
  // Published before the request with the earlier users still in it, so the list does not go blank
  // while more are fetched.
  loading.isLoading = true;
  mutableState().usersByReaction[name] = loading;
  notifyListeners();
  const std::vector<models::UserStruct> loaded = current ? current->users() : std::vector<models::UserStruct>{};
  // The last loaded user's id is the cursor; the first request has none.
  const std::optional<std::string> after =
      loaded.empty() ? std::nullopt : std::optional<std::string>(loaded.back().userId);
  // Remains failed when the viewer is gone by the time the answer arrives, even if the request
  // itself succeeded.
  LoadMoreResult outcome = LoadMoreResult::failed;
  std::optional<std::string> failure;
  try {
    const api::MessageApi api(dal::dio());
    auto result = co_await api.reactionsUsers(std::to_string(messageId_), name, after);
    if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
    const auto fetched = result.data.value_or(std::vector<models::UserStruct>{});
    if (token) {
      std::vector<models::UserStruct> users = loaded;
      users.insert(users.end(), fetched.begin(), fetched.end());
      // A full page means there may be more: 50 fetched is above 49, while 49 is not. With exactly
      // 100 users the third request returns none and ends with noMore.
      const bool hasNext = fetched.size() > size_t(kPageSize - 1);
      ReactionUsersPaging done;
      // Old and new users become one page under key 0: 50 loaded and 20 fetched give a single page
      // of 70. The new entry's defaults also clear the loading flag and any earlier error.
      done.pages = {std::move(users)};
      done.keys = {0};
      done.hasNextPage = hasNext;
      mutableState().usersByReaction[name] = std::move(done);
      notifyListeners();
      outcome = hasNext ? LoadMoreResult::success : LoadMoreResult::noMore;
    }
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (failure && token) {
    log::warning("reaction users not loaded: " + *failure);
    ReactionUsersPaging failed;
    // The earlier users and hasNextPage come back, so a retry continues from the same cursor.
    if (current) {
      failed.pages = current->pages;
      failed.keys = current->keys;
      failed.hasNextPage = current->hasNextPage;
    }
    failed.error = failure;
    mutableState().usersByReaction[name] = std::move(failed);
    notifyListeners();
  }
  link.close();
  co_return outcome;
}

// Does not notify; its callers do so once their change is complete. The selected tab is left as it
// is.
void ReactionUsers::dropReaction(const std::string& name) {
  auto& s = mutableState();
  std::erase_if(s.reactions, [&](const models::ReactionStruct& r) { return r.name == name; });
  s.usersByReaction.erase(name);
}

QCoro::Task<> ReactionUsers::removeReaction(std::string channelId, std::string name) {
  auto link = ref().keepAlive();
  auto token = ref().mounted();
  try {
    const api::MessageApi api(dal::dio());
    co_await dal::maybeErrorWithoutData(api.reactionsRemove(true, "", channelId, std::to_string(messageId_), name));
  } catch (...) {
    // The link is closed by hand on this path too, before the error reaches the caller with the
    // state still unchanged.
    link.close();
    throw;
  }
  // This step does not depend on the token, so the message's reactions are updated even when the
  // viewer has closed. The bl:: prefix is needed because the member of the same name hides the
  // free function.
  models::ReactionStruct reaction;
  reaction.name = name;
  reaction.count = 1;
  (void)bl::removeReaction(ref().container(), channelId, messageId_, reaction, true);
  if (token) {
    dropReaction(name);
    notifyListeners();
  }
  link.close();
}

QCoro::Task<> ReactionUsers::removeReactionUser(std::string channelId, std::string name, std::string userId) {
  auto link = ref().keepAlive();
  auto token = ref().mounted();
  try {
    const api::MessageApi api(dal::dio());
    api::MessageApi::ReactionsRemoveArgs args;
    args.userId = userId;
    co_await dal::maybeErrorWithoutData(
        api.reactionsRemove(false, "", channelId, std::to_string(messageId_), name, args));
  } catch (...) {
    link.close();
    throw;
  }
  models::ReactionStruct reaction;
  reaction.name = name;
  // Tells the shared removal whether the signed-in user's own reaction is the one going away.
  reaction.me = userId == loggedInUserId();
  reaction.count = 1;
  (void)bl::removeReaction(ref().container(), channelId, messageId_, reaction, false, userId);
  if (token) {
    auto& byReaction = mutableState().usersByReaction;
    const auto it = byReaction.find(name);
    std::vector<models::UserStruct> remaining =
        it == byReaction.end() ? std::vector<models::UserStruct>{} : it->second.users();
    std::erase_if(remaining, [&](const models::UserStruct& u) { return u.userId == userId; });
    // Users can only remain if the entry was found, so the iterator is valid in this branch. If
    // the last user was the one removed, the next loadData uses the new last user as its cursor.
    if (!remaining.empty()) {
      ReactionUsersPaging kept;
      kept.pages = {std::move(remaining)};
      kept.keys = {0};
      kept.hasNextPage = it->second.hasNextPage;
      it->second = std::move(kept);
    } else {
      dropReaction(name);
    }
    notifyListeners();
  }
  link.close();
}

}  // namespace korvella::bl
