/*
 * Keeps community member records in step between memory, the local database and the service, and
 * derives shown names and rank checks from them. A member's state starts as none, is filled by the
 * local row or a service answer, and is written back to the database on each edit. Names combine
 * the remark, the member record and the users store, and listeners replace the name as later
 * answers arrive. Rank checks reduce a member's role ids to the highest loaded role and compare
 * positions. Work that outlives a call carries a token, checked before it touches a provider
 * again.
 */
#include "business_layer/src/providers/community/community_user.h"

#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_privacy.h"
#include "business_layer/src/providers/community/community_support.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/community_users_dao.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::NotifierFamily<CommunityUser, CommunityUserKey> communityUserProvider{"communityUserProvider"};
const provider::AsyncNotifierFamily<UserFromRemote, UserFromRemoteKey> userFromRemoteProvider{
    "userFromRemoteProvider"};
const provider::NotifierFamily<UserDisplayName, UserDisplayNameKey> userDisplayNameProvider{"userDisplayNameProvider"};

namespace {
std::string opt(const std::optional<std::string>& v) { return v ? *v : "null"; }
// An empty id or nickname counts as absent, so callers need only this one test for both cases.
bool notEmpty(const std::optional<std::string>& v) { return v && !v->empty(); }

// The arguments are taken by value so that the coroutine owns them: detached callers return before
// the write is done.
QCoro::Task<> saveCommunityUser(models::CommunityUserStruct member, std::string userId, std::string communityId) {
  co_await db::currentDatabase().communityUsersDao().insertCommunityUser(std::move(member), std::move(userId),
                                                                          std::move(communityId));
}

// Takes the container and the key instead of the notifier, and looks the notifier up again after
// the wait, because the provider may have been disposed meanwhile; the token tells. If the read
// fails, `row` stays none and takeLocalRow ignores it.
QCoro::Task<> readLocalRow(provider::Container* c, CommunityUserKey key, provider::MountedToken token) {
  CommunityUserState row;
  try {
    row = co_await db::currentDatabase().communityUsersDao().getCommunityUser(key.userId, key.communityId);
  } catch (const std::exception& e) {
    log::info(std::string("[dao] getCommunityUser failed: ") + e.what());
  }
  if (token) c->notifier(communityUserProvider(key)).takeLocalRow(std::move(row));
}

// Failures end here with a log line and leave the state as it was, since nobody awaits this task.
QCoro::Task<> fetchRemoteMember(provider::Container* c, CommunityUserKey key, provider::MountedToken token) {
  try {
    const api::AccountApi api(dal::dio());
    api::GetUserInfoOptions options;
    options.communityId = key.communityId;
    models::UserStruct user = co_await dal::toFutureValue(api.getUserInfo(key.userId, options));
    models::CommunityUserStruct member;
    member.nickname = user.communityNickname;
    // An answer without role ids becomes an empty list, so the record then says "no roles" rather
    // than "roles unknown".
    member.roles = user.roleIds.value_or(std::vector<std::string>{});
    if (token) c->notifier(communityUserProvider(key)).takeRemote(std::move(member));
  } catch (const std::exception& e) {
    log::info(std::string("Failed to fetch the member: ") + e.what());
  }
}

// A change that ignores the current record: the given member replaces it whole, and an absent
// member becomes the empty record, not none.
CommunityUser::Change replaceWith(std::optional<models::CommunityUserStruct> member) {
  return [member = std::move(member)](const models::CommunityUserStruct&) {
    return CommunityUserState(member.value_or(models::CommunityUserStruct{}));
  };
}

QString maskText(const std::string& scope, const std::string& userId, const QString& text) {
  try {
    return db::Preloader::randomNicknames().getRandomNickname(scope, userId, text);
  } catch (const std::exception&) {
    return models::maskNickname(text);  // no database: the same mask, not remembered
  }
}
}  // namespace

std::string CommunityUserKey::toString() const {
  return "(" + userId + ", " + communityId + ", allowRequest: " + (allowRequest ? "true" : "false") + ")";
}

// Returns none at once and lets the two tasks fill the state later. QCoro tasks start when called,
// so neither needs to be awaited. An empty community id starts neither of them, as there is no
// membership to look up.
CommunityUser::State CommunityUser::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  if (key_.communityId.empty()) return std::nullopt;
  auto* c = &ref.container();
  readLocalRow(c, key_, ref.mounted());
  if (key_.allowRequest) fetchRemoteMember(c, key_, ref.mounted());
  return std::nullopt;
}

// Both conditions matter: a record already set is newer than the row, and a missing row must not
// trigger a pointless state change.
void CommunityUser::takeLocalRow(State row) {
  if (!state() && row) setState(std::move(row));
}

// Unlike the local row, the service's answer replaces whatever is held. The state is set from a
// copy first, because the save then moves `member` away.
void CommunityUser::takeRemote(models::CommunityUserStruct member) {
  setState(member);
  community_detail::startDetached(saveCommunityUser(std::move(member), key_.userId, key_.communityId),
                                  "Failed to store the member");
}

// The state changes before the first wait, so edits made in quick succession build on each other:
// with roles {a}, adding b and then c gives {a, b, c} even while the first write is still running.
// A failed write reaches the awaiting caller, but the new state stays. A change that returns none
// stores the empty record.
QCoro::Task<> CommunityUser::updateFields(Change change) {
  const models::CommunityUserStruct current = state().value_or(models::CommunityUserStruct{});
  models::CommunityUserStruct next = change(current).value_or(models::CommunityUserStruct{});
  setState(next);
  co_await saveCommunityUser(std::move(next), key_.userId, key_.communityId);
}

void CommunityUser::setUserRoles(std::vector<std::string> roleIds) {
  community_detail::startDetached(updateFields([ids = std::move(roleIds)](const models::CommunityUserStruct& m) {
                                    return State(m.copyWith({}, ids));
                                  }),
                                  "Failed to store the member");
}

void CommunityUser::addUserRole(const std::string& roleId) {
  community_detail::startDetached(updateFields([roleId](const models::CommunityUserStruct& m) {
                                    auto roles = m.roles.value_or(std::vector<std::string>{});
                                    roles.push_back(roleId);
                                    return State(m.copyWith({}, roles));
                                  }),
                                  "Failed to store the member");
}

void CommunityUser::removeUserRole(const std::string& roleId) {
  // Without this check an unknown role list would be turned into an empty one and stored.
  if (!state() || !state()->roles) return;
  community_detail::startDetached(updateFields([roleId](const models::CommunityUserStruct& m) {
                                    auto roles = m.roles.value_or(std::vector<std::string>{});
                                    // Only one occurrence goes: removing a from {a, b, a} leaves
                                    // {b, a}.
                                    if (auto it = std::find(roles.begin(), roles.end(), roleId); it != roles.end())
                                      roles.erase(it);
                                    return State(m.copyWith({}, roles));
                                  }),
                                  "Failed to store the member");
}

// No record and a record without a role list both give an empty list; callers that must tell them
// apart need the state itself.
std::vector<std::string> CommunityUser::getUserRoles() const {
  return state() && state()->roles ? *state()->roles : std::vector<std::string>{};
}

void CommunityUser::setCommunityNickname(std::optional<std::string> nickname) {
  models::CommunityUserStruct stored;
  if (state()) {
    stored = state()->copyWith(Nullable<std::string>(nickname));
    setState(stored);
  } else {
    stored.nickname = std::move(nickname);
  }
  community_detail::startDetached(saveCommunityUser(std::move(stored), key_.userId, key_.communityId),
                                  "Failed to store the member");
}

void CommunityUser::delete_() {
  db::currentDatabase().communityUsersDao().deleteCommunityUser(loggedInUserId(), key_.communityId);
  ref().invalidateSelf();
}

// ---- the user from the service ----

std::string UserFromRemoteKey::toString() const {
  return "(" + userId + ", communityId: " + opt(communityId) + ", groupId: " + opt(groupId) +
         ", showNft: " + (showNft ? "true" : "false") + ", upToDate: " + (upToDate ? "true" : "false") + ")";
}

namespace {
// Fetches the user, puts it into the users store and, when a community is given, replaces the
// member record too. The member save is awaited, so the result arrives only after that write, and
// a failed write fails the fetch as well. An empty user id gives none without a request.
QCoro::Task<RemoteUser> fetchRemoteUser(provider::Container* c, UserFromRemoteKey key) {
  if (key.userId.empty()) co_return std::nullopt;
  const api::AccountApi api(dal::dio());
  api::GetUserInfoOptions options;
  options.communityId = key.communityId;
  options.groupId = key.groupId;
  options.showNft = key.showNft;
  const std::weak_ptr<bool> alive = c->aliveToken();
  models::UserStruct user = co_await dal::toFutureValue(api.getUserInfo(key.userId, options));
  // The container may be gone by the answer (sign-out, a test's teardown): store nothing into it.
  if (alive.expired()) co_return user;
  c->notifier(userProvider(key.userId)).insertUser(user);
  if (notEmpty(key.communityId)) {
    // `allowRequest` stays false in this key, so the record goes to the state that does not fetch
    // the member by itself.
    CommunityUserKey memberKey;
    memberKey.userId = key.userId;
    memberKey.communityId = *key.communityId;
    co_await c->notifier(communityUserProvider(memberKey)).updateFields(replaceWith(user.communityMember));
  }
  co_return user;
}

QCoro::Task<RemoteUser> ready(RemoteUser user) { co_return user; }
}  // namespace

// The listener is set up first, so a change to the users store during the fetch is not missed. A
// stored user is shown at once; without `upToDate` it is also the final answer and no request is
// made, while with it the request still runs behind the shown value.
QCoro::Task<RemoteUser> UserFromRemote::build(provider::Ref& ref) {
  ref.listen(userProvider(key_.userId), [this](const UserState*, const UserState& next) { setData(next); });
  const UserState current = ref.read(userProvider(key_.userId));
  if (current) {
    setData(current);
    if (!key_.upToDate) return ready(current);
  }
  return fetchRemoteUser(&ref.container(), key_);
}

// ---- display names ----

std::string UserDisplayNameKey::toString() const {
  return "(" + userId + ", allowRequest: " + (allowRequest ? "true" : "false") + ", channelId: " + opt(channelId) +
         ", communityId: " + opt(communityId) + ", remark: " + (remark ? "true" : "false") +
         (user ? ", user: " + user->userId : std::string()) + ")";
}

DisplayName UserDisplayName::display(const DisplayName& text) const {
  if (!masking_ || !text || text->isEmpty()) return text;
  // Picks the scope of the mask: the community id if there is one, else the channel id, else the
  // empty text.
  const std::string scope = key_.communityId ? *key_.communityId : key_.channelId.value_or("");
  return maskText(scope, key_.userId, *text);
}

// Works down the name sources and returns the best one known now, while the listeners below cover
// later changes. `masking_` is a field because those listeners call display() after build has
// returned; it must be settled before the first display() call.
UserDisplayName::State UserDisplayName::build(provider::Ref& ref) {
  const std::string& userId = key_.userId;
  const UserState user = key_.user ? UserState(key_.user) : ref.watch(userProvider(userId));
  const bool privacy = ref.watch(communityUserPrivateProvider({key_.communityId, key_.channelId}));
  masking_ = false;
  // Bots and the signed-in user are never masked. In a private community everyone else is; in a
  // private channel without a community only those who are not friends, so a friend there keeps
  // the real name.
  if (privacy && !(user && user->bot) && userId != loggedInUserId())
    masking_ = notEmpty(key_.communityId) ? true : !ref.read(isFriendProvider(userId));

  // Selecting the single remark keeps changes to other users' remarks from rebuilding this name.
  const std::string remark = ref.watch(provider::select(userRemarkProvider, [userId](const RemarkMap& m) {
    auto it = m.find(userId);
    return it == m.end() ? std::string() : it->second.remark;
  }));
  // Returning here also skips the listeners below, so a name settled by a remark starts no user
  // fetch.
  if (!remark.empty() && key_.remark) return display(QString::fromStdString(remark));

  DisplayName name;
  if (user) name = displayName(*user);
  if (notEmpty(key_.communityId)) {
    const std::string communityId = *key_.communityId;
    // Keys that differ in `allowRequest` hold separate states, so this one, with the caller's
    // flag, is the one that may ask the service for the member.
    ref.listen(communityUserProvider({userId, communityId, key_.allowRequest}),
               [this, &ref](const CommunityUserState*, const CommunityUserState& next) {
                 if (!next) return;
                 if (notEmpty(next->nickname)) {
                   setState(display(QString::fromStdString(*next->nickname)));
                   return;
                 }
                 // Reads the store again instead of using the user seen during build, which may be
                 // outdated by the time a nickname is cleared.
                 const UserState current = ref.read(userProvider(key_.userId));
                 setState(display(current ? DisplayName(displayName(*current)) : DisplayName()));
               });
    const CommunityUserState member = ref.watch(communityUserProvider({userId, communityId}));
    if (member && notEmpty(member->nickname)) name = display(QString::fromStdString(*member->nickname));
  }
  // Group, `showNft` and `upToDate` keep their defaults, so a user already in the store is
  // answered without a request.
  UserFromRemoteKey remoteKey;
  remoteKey.userId = userId;
  remoteKey.communityId = key_.communityId;
  ref.listen(userFromRemoteProvider(remoteKey),
             [this, &ref](const provider::AsyncValue<RemoteUser>*, const provider::AsyncValue<RemoteUser>& next) {
               // Loading, failed and empty results are skipped, which keeps the name already
               // shown.
               if (!next.hasValue() || !next.value()) return;
               DisplayName shown = displayName(*next.value());
               if (notEmpty(key_.communityId)) {
                 const CommunityUserState member = ref.read(communityUserProvider({key_.userId, *key_.communityId}));
                 // The community nickname still wins over the name in the fetched user record.
                 if (member && notEmpty(member->nickname)) shown = QString::fromStdString(*member->nickname);
               }
               setState(display(shown));
             });
  return display(name);
}

// ---- ranks ----

const provider::ProviderFamily<models::RolePtr, std::pair<std::string, std::string>> highestRoleProvider{
    "highestRoleProvider", [](provider::Ref& ref, const std::pair<std::string, std::string>& key) -> models::RolePtr {
      // Only the role ids are selected, so a changed nickname does not recompute the role.
      const auto roleIds =
          ref.watch(provider::select(communityUserProvider({key.first, key.second}),
                                     [](const CommunityUserState& m) {
                                       return m ? m->roles : std::optional<std::vector<std::string>>();
                                     }));
      if (!roleIds) return nullptr;
      const RolesMap& roles = ref.read(rolesProvider);
      models::RolePtr best;
      for (const auto& id : *roleIds) {
        const auto* role = roles.find(id);
        // Ids without a loaded role are passed over. The strict comparison keeps the earlier of
        // two equals: positions 3, 5, 5 give the second role.
        if (role && (!best || (*role)->position > best->position)) best = *role;
      }
      return best;
    }};

// The order of the checks is the rule: an owner outranks everyone but themselves, a viewer without
// a role outranks nobody, and any role beats none. Otherwise 5 against 3 is true, and 5 against 5
// is false.
bool outranks(bool viewerIsOwner, bool otherIsViewer, const models::RolePtr& viewerHighest,
              const models::RolePtr& otherHighest) {
  if (viewerIsOwner) return !otherIsViewer;
  if (!viewerHighest) return false;
  if (!otherHighest) return true;
  return viewerHighest->position > otherHighest->position;
}

std::string RoleComparisonKey::toString() const {
  return "(communityId: " + opt(communityId) + ", compareToUserId: " + compareToUserId + ")";
}

// Answers false until the community is loaded. The owner's answer needs no roles, so it returns
// before any are watched.
const provider::ProviderFamily<bool, RoleComparisonKey> communityUserRoleComparisionProvider{
    "communityUserRoleComparisionProvider", [](provider::Ref& ref, const RoleComparisonKey& key) {
      const std::string communityId = key.communityId.value_or("");
      const CommunityState community = ref.read(communityProvider({communityId}));
      if (!community) return false;
      const std::string me = loggedInUserId();
      const bool owner = community->ownerId == me;
      if (owner) return outranks(true, key.compareToUserId == me, nullptr, nullptr);
      const auto mine = ref.watch(highestRoleProvider({me, communityId}));
      const auto theirs = ref.watch(highestRoleProvider({key.compareToUserId, communityId}));
      // `otherIsViewer` matters only to owners, so false is enough here: comparing a member with
      // themselves meets equal positions, or no role, and gives false.
      return outranks(false, false, mine, theirs);
    }};

// ---- helpers ----

QCoro::Task<> StorageUtils::setUserAndRoles(models::UserStruct user, std::optional<std::string> channelId) {
  auto& root = provider::globalRef();
  co_await root.notifier(userProvider(user.userId)).setUserPartial(user);
  setRoles(user, channelId);
}

// The community comes from the loaded channel, so without a channel id, or with an unknown one,
// nothing is copied. Fields absent from the user record are not passed on, so a partial record
// does not clear them.
void StorageUtils::setRoles(const models::UserStruct& user, const std::optional<std::string>& channelId) {
  if (!channelId) return;
  auto& root = provider::globalRef();
  const auto* channel = root.read(channelsProvider).find(*channelId);
  if (!channel) return;
  auto& member = root.notifier(communityUserProvider({user.userId, (*channel)->communityId}));
  if (user.communityNickname) member.setCommunityNickname(user.communityNickname);
  if (user.roleIds) member.setUserRoles(*user.roleIds);
}

// The key carries only the user id, so the name comes from the stored data and not from `user`,
// which serves as the fallback while no name is known.
QString UserStructExtension::name(provider::Ref& ref, const models::UserStruct& user) {
  UserDisplayNameKey key;
  key.userId = user.userId;
  const DisplayName shown = ref.watch(userDisplayNameProvider(key));
  return shown ? *shown : displayName(user);
}

}  // namespace korvella::bl
