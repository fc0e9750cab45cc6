/*
 * Holds the signed-in user's friend and block lists, stores them as one JSON row and answers
 * per-user questions about them. A build restores the row, shows it while the service is asked,
 * and returns lists made from the answer. Requests such as block go to the service first and then
 * change the lists through applyLocally, which also updates the other user's record. Since a
 * notifier can be replaced during a wait, most operations go through the container to reach the
 * current one. The providers at the end read the lists through a synchronous view.
 */
#include "business_layer/src/providers/user/relations.h"

#include <algorithm>

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/user_relation_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "ws/src/socket_connection.h"

namespace korvella::bl {

using Json = nlohmann::ordered_json;
using models::RelationType;

namespace {
constexpr const char* kRelationshipKey = "relationship";

// Throws on anything but an array, which restore turns into the empty state. An entry that is not
// a string is kept as its JSON text, so the number 42 becomes "42".
std::vector<std::string> stringsOf(const Json& array) {
  if (!array.is_array()) throw std::invalid_argument("relationship: list expected");
  std::vector<std::string> out;
  for (const auto& v : array) out.push_back(v.is_string() ? v.get<std::string>() : v.dump());
  return out;
}

// Removes one entry at most; a duplicate further on stays, unlike with eraseAll.
void eraseFirst(std::vector<std::string>& list, const std::string& id) {
  if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
}
void eraseAll(std::vector<std::string>& list, const std::string& id) { std::erase(list, id); }
bool contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// The stored lists when the row is current; nothing otherwise (and a stale
// row is deleted).
QCoro::Task<std::optional<RelatioshipState>> restore(StoragePtr storage) {
  std::optional<provider::StoredState> row;
  try {
    row = co_await storage->read(kRelationshipKey);
  } catch (const std::exception& e) {
    log::info(std::string("persist read failed: ") + e.what());
  }
  if (!row) co_return std::nullopt;
  // A row with a destroy key is dropped whatever its age. One that expires exactly now still
  // counts as current.
  if (row->destroyKey || row->expireAt < storage->nowMs()) {
    try {
      co_await storage->remove(kRelationshipKey);
    } catch (const std::exception& e) {
      log::info(std::string("persist delete failed: ") + e.what());
    }
    co_return std::nullopt;
  }
  try {
    co_return RelatioshipState::fromJson(Json::parse(row->json));
  } catch (const std::exception&) {
    co_return RelatioshipState{};  // unreadable: the empty state
  }
}

// Started without being awaited, so an exception has no caller to reach and ends in the log.
// Storage and text are taken by value because they must last until the write is over.
QCoro::Task<> writeDetached(StoragePtr storage, std::string json) {
  try {
    const provider::PersistOptions options;  // named first: GCC 12 destroys a braced temporary in co_await twice
    co_await storage->write(kRelationshipKey, std::move(json), options);
  } catch (const std::exception& e) {
    log::info(std::string("persist write failed: ") + e.what());
  }
}
QCoro::Task<> removeDetached(StoragePtr storage) {
  try {
    co_await storage->remove(kRelationshipKey);
  } catch (const std::exception& e) {
    log::info(std::string("persist delete failed: ") + e.what());
  }
}

QCoro::Task<> setPartialDetached(provider::Container* c, models::UserStruct user) {
  try {
    // The id is copied first because the same expression that needs it also moves the user away.
    const std::string id = user.userId;
    co_await c->notifier(userProvider(id)).setUserPartial(std::move(user));
  } catch (const std::exception& e) {
    log::info(std::string("Failed to store a related user: ") + e.what());
  }
}
QCoro::Task<> savePatchDetached(provider::Container* c, std::vector<std::string> ids) {
  try {
    co_await c->notifier(userProvider(loggedInUserId())).saveUserInfoPatch(std::move(ids));
  } catch (const std::exception& e) {
    log::info(std::string("Failed to store related users: ") + e.what());
  }
}
// The callable is a by-value parameter, so it and its captures live in this coroutine until the
// task it made has finished. Calling it inside the try also catches what it throws before
// returning a task.
QCoro::Task<> detached(std::function<QCoro::Task<>()> make) {
  try {
    co_await make();
  } catch (const std::exception& e) {
    log::info(std::string("Relation update failed: ") + e.what());
  }
}

api::UserRelationApi relationApi() { return api::UserRelationApi(dal::dio()); }

QCoro::Task<std::vector<models::UserStruct>> buildMutualFriends(provider::Ref& ref, const std::string& userId) {
  cacheFor(ref, std::chrono::seconds(300));
  const auto api = relationApi();
  co_return co_await dal::maybeError(api.getMutualFriends(userId));
}
}  // namespace

// Both lists are required and at() throws without them; a missing search text becomes empty, so a
// row without it still loads.
RelatioshipState RelatioshipState::fromJson(const Json& json) {
  RelatioshipState s;
  s.blockedUsers = stringsOf(json.at("blocked_users"));
  s.friends = stringsOf(json.at("friends"));
  const auto it = json.find("search");
  s.search = it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
  return s;
}

// The names must match those fromJson reads, since stored rows come back through it.
Json RelatioshipState::toJson() const {
  return Json{{"blocked_users", blockedUsers}, {"friends", friends}, {"search", search}};
}

RelationHooks& relationHooks() {
  static RelationHooks hooks;
  return hooks;
}

const provider::AsyncNotifierProvider<Relationship> relationshipProvider{"relationshipProvider"};

QCoro::Task<RelatioshipState> Relationship::build(provider::Ref& ref) {
  provider::Container* container = &ref.container();
  // The ready event invalidates the provider and so starts a new build. The handler captures the
  // container and not the notifier, which may be gone by then.
  auto subscription = GlobalEvents::instance().subscribe<GlobalEventReady>(
      nullptr, [container](const GlobalEventReady&) { container->invalidate(relationshipProvider); });
  // Each build subscribes anew, so the old subscription has to be cancelled or the handlers would
  // pile up.
  ref.onDispose([subscription]() mutable { subscription.cancel(); });
  // Taken before the first wait. After the waits for the storage, the row and the service, it
  // tells whether this build still counts.
  const provider::MountedToken token = ref.mounted();

  StoragePtr storage = watchStorage(ref);
  if (!storage) storage = co_await provider::futureOf(*container, storageProvider);
  if (!token) co_return RelatioshipState{};  // rebuilt meanwhile; that build does the work
  ref.observe(relationshipProvider, [storage](const provider::AsyncValue<RelatioshipState>*,
                                              const provider::AsyncValue<RelatioshipState>& next) {
    // Loading states are not stored, so the restored lists published below are not written
    // straight back. An error deletes the row, a value replaces it.
    if (next.isLoading()) return;
    if (next.hasError())
      removeDetached(storage);
    else
      writeDetached(storage, next.value().toJson().dump());
  });
  const std::optional<RelatioshipState> restored = co_await restore(storage);
  if (!token) co_return restored.value_or(RelatioshipState{});
  // Shows the stored lists while the request is still running.
  if (restored) setState(provider::AsyncValue<RelatioshipState>::loading(*restored));

  // An installed hook replaces the check of the real socket. Without a connection the build ends
  // with the stored lists, or empty ones, and a later ready event runs it again.
  const auto& connected = relationHooks().socketConnected;
  if (!(connected ? connected() : ws::SocketConnection::instance().connected()))
    co_return restored.value_or(RelatioshipState{});

  // With stored friends, ids are enough and the user records are patched from them. Stored friends
  // {"7"} give true; a row with blocked users but no friends gives false, and full records are
  // requested.
  const bool onlyIds = restored && !restored->friends.empty();
  const auto api = relationApi();
  std::vector<models::RelationshipStruct> list = co_await dal::maybeError(api.getRelation(onlyIds));
  if (!token) co_return restored.value_or(RelatioshipState{});
  if (onlyIds) {
    std::vector<std::string> ids;
    for (const auto& entry : list) ids.push_back(entry.userId);
    savePatchDetached(container, std::move(ids));
  } else {
    for (const auto& entry : list)
      if (entry.user) setPartialDetached(container, *entry.user);
  }
  // The lists come from the answer alone and are not merged with the restored ones. Entries of
  // other relation types are left out.
  RelatioshipState next;
  for (const auto& entry : list) {
    if (entry.type == RelationType::blockedByMe) next.blockedUsers.push_back(entry.userId);
    if (entry.type == RelationType::friend_) next.friends.push_back(entry.userId);
  }
  co_return next;
}

QCoro::Task<> Relationship::applyLocally(std::string userId, Change change, std::optional<RelationType> relation) {
  provider::Container* container = &ref().container();
  // Waits for a build to finish, so the change is applied to complete lists and not to a state
  // still loading.
  RelatioshipState next = co_await provider::futureOf(*container, relationshipProvider);
  change(next);
  // This notifier may have gone during the wait: the state goes to the current one.
  container->notifier(relationshipProvider).setData(next);
  // The lists and the user's own record both hold the relation, so every local change has to
  // update the two together.
  co_await container->notifier(userProvider(userId)).updateRelation(relation);
}

QCoro::Task<> Relationship::addFriend(std::string userId) {
  Change change = [userId](RelatioshipState& s) {
    // Keeps the first of each duplicate and adds the new friend once: [a, b, a] with c becomes [a,
    // b, c], with b it becomes [a, b]. The user also leaves the block list.
    std::vector<std::string> distinct;
    for (const auto& id : s.friends)
      if (!contains(distinct, id)) distinct.push_back(id);
    if (!contains(distinct, userId)) distinct.push_back(userId);
    s.friends = std::move(distinct);
    eraseAll(s.blockedUsers, userId);
  };
  co_await applyLocally(userId, std::move(change), RelationType::friend_);
}

QCoro::Task<> Relationship::deleteFriend(std::string userId) {
  // The block list is left alone, although the user's record is set to stranger.
  Change change = [userId](RelatioshipState& s) { eraseFirst(s.friends, userId); };
  co_await applyLocally(userId, std::move(change), RelationType::stranger);
}

QCoro::Task<> Relationship::unblock(std::string userId) {
  Change change = [userId](RelatioshipState& s) { eraseAll(s.blockedUsers, userId); };
  co_await applyLocally(userId, std::move(change), RelationType::stranger);
}

QCoro::Task<> Relationship::updateBlockUser(models::UserStruct user) {
  const std::string userId = user.userId;
  Change change = [userId](RelatioshipState& s) {
    // The user has to leave the friends, because relationshipWithUserProvider tests that list
    // first. Blocking twice adds two entries, and unblock erases both.
    eraseFirst(s.friends, userId);
    s.blockedUsers.push_back(userId);
  };
  co_await applyLocally(userId, std::move(change), RelationType::blockedByMe);
}

void Relationship::updateBlockUserId(const std::string& userId) {
  const UserState& user = ref().container().read(userProvider(userId));
  // A user whose record is not loaded is skipped, since updateBlockUser needs the whole record.
  if (!user) return;
  models::UserStruct record = *user;
  detached([this, record]() { return updateBlockUser(record); });
}

// The requests below outlive a notifier nobody watches any more: after each wait the container's current one is
// asked, never `this`.
QCoro::Task<> Relationship::updateBlockMeByUserId(std::string userId) {
  provider::Container* container = &ref().container();
  co_await deleteFriend(userId);
  // Has to follow deleteFriend, which stores stranger in the same record; in the other order
  // stranger would remain.
  co_await container->notifier(userProvider(userId)).updateRelation(RelationType::blockedByOther);
}

QCoro::Task<> Relationship::block(models::UserStruct user) {
  provider::Container* container = &ref().container();
  models::HandleFriendBody body;
  body.userId = user.userId;
  body.block = true;
  const auto api = relationApi();
  QCoro::Task<dal::HttpResult<Json>> pending = api.handleFriendRequest(body);
  co_await toastError(std::move(pending));
  // The hook runs after the wait for the service and before the local lists change.
  if (const auto& after = relationHooks().afterBlock) after(*container, user.userId);
  // Not awaited, so a caller of block can continue before the lists have changed. userUnblock does
  // wait for its local update.
  detached([container, user]() { return container->notifier(relationshipProvider).updateBlockUser(user); });
}

QCoro::Task<> Relationship::userUnblock(std::string userId) {
  provider::Container* container = &ref().container();
  const auto api = relationApi();
  QCoro::Task<dal::HttpResult<Json>> pending = api.deleteBlocks(userId);
  // The answer carries nothing to read: an accepted unblock has no "data".
  co_await toastErrorStatus(std::move(pending));
  co_await container->notifier(relationshipProvider).unblock(userId);
}

QCoro::Task<> Relationship::userDeleteFriend(std::string userId) {
  provider::Container* container = &ref().container();
  const auto api = relationApi();
  QCoro::Task<dal::HttpResult<Json>> pending = api.deleteFriend(userId);
  co_await toastError(std::move(pending));
  detached([container, userId]() { return container->notifier(relationshipProvider).deleteFriend(userId); });
}

const provider::NotifierProvider<RelationshipApply> relationshipApplyProvider{"relationshipApplyProvider"};

RelationshipApply::State RelationshipApply::build(provider::Ref& ref) {
  const auto& value = ref.watch(relationshipProvider);
  // Without a value the empty state stands in, so the providers below have lists to search from
  // the start.
  return value.valueOrNull().value_or(RelatioshipState{});
}

const provider::ProviderFamily<bool, std::string> isFriendProvider{
    "isFriendProvider", [](provider::Ref& ref, const std::string& id) {
      return contains(ref.watch(relationshipApplyProvider).friends, id);
    }};

const provider::ProviderFamily<bool, std::string> isBlockedProvider{
    "isBlockedProvider", [](provider::Ref& ref, const std::string& id) {
      return contains(ref.watch(relationshipApplyProvider).blockedUsers, id);
    }};

// The lists decide before the user's record, and friends before blocked users. Someone in neither
// list gets the relation in the record, which is how blockedByOther appears here, and stranger
// when there is none.
const provider::ProviderFamily<RelationType, std::string> relationshipWithUserProvider{
    "relationshipWithUserProvider", [](provider::Ref& ref, const std::string& id) {
      const RelatioshipState& s = ref.watch(relationshipApplyProvider);
      if (contains(s.friends, id)) return RelationType::friend_;
      if (contains(s.blockedUsers, id)) return RelationType::blockedByMe;
      const std::optional<RelationType> stored = ref.watch(provider::select(
          userProvider(id), [](const UserState& u) { return u ? u->relation : std::optional<RelationType>(); }));
      return stored.value_or(RelationType::stranger);
    }};

const provider::FutureProviderFamily<std::vector<models::UserStruct>, std::string> mutualFriendsProvider{
    "mutualFriendsProvider", buildMutualFriends};

}  // namespace korvella::bl
