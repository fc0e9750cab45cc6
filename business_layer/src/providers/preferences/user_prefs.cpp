/*
 * Loads, keeps and changes the account-wide preferences and derives the sorted community list from
 * them. A build shows the stored row first, then fetches the document and hands its community and
 * channel parts to their own stores. Changes wait for that load, apply locally, send, and undo
 * themselves on failure. Community order has its own path, since a synced order must be applied
 * without being sent back. Selectors read the async value and supply fallbacks while there is
 * none.
 */
#include "business_layer/src/providers/preferences/user_prefs.h"

#include <set>

#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/preferences/prefs_json.h"
#include "business_layer/src/providers/preferences/prefs_send.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "data_access_layer/src/api/user_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {


namespace {
constexpr const char* kStorageKey = "UserPrefs";

// Keeps the grouping: {{a, b}, {c}} becomes [["a","b"],["c"]], and an empty order becomes an empty
// array rather than null.
Json orderJson(const CommunityOrder& order) {
  Json out = Json::array();
  for (const auto& group : order) out.push_back(group);
  return out;
}

// Takes its arguments by value because the caller drops the task; the coroutine has to own the
// storage pointer and the text across the wait.
QCoro::Task<> writeDetached(StoragePtr storage, std::string json) {
  try {
    const provider::PersistOptions options;  // named first: GCC 12 destroys a braced temporary in co_await twice
    co_await storage->write(kStorageKey, std::move(json), options);
  } catch (const std::exception& e) {
    log::info(std::string("persist write failed: ") + e.what());
  }
}

QCoro::Task<std::optional<UserPrefsState>> restore(StoragePtr storage) {
  try {
    std::optional<provider::StoredState> row = co_await storage->read(kStorageKey);
    // A row marked with a destroy key or past its expiry counts as absent, so the build goes on to
    // the fetch without a restored value.
    if (!row || row->destroyKey || row->expireAt < storage->nowMs()) co_return std::nullopt;
    co_return UserPrefsState::fromJson(Json::parse(row->json));
  } catch (const std::exception& e) {
    // Malformed JSON ends here as well, so a damaged row costs the early value but does not stop
    // the load.
    log::info(std::string("persist read failed: ") + e.what());
  }
  co_return std::nullopt;
}

// Starts a task nobody waits for; its failure ends in the log.
QCoro::Task<> detached(QCoro::Task<> task) {
  // The failure has to be caught inside the task, as no caller is left to receive it.
  try {
    co_await std::move(task);
  } catch (const std::exception& e) {
    log::error(std::string("Failed to update the user preferences: ") + e.what());
  }
}
}  // namespace

// Keys that are missing leave the member defaults in place, which is how an empty document gives
// friendRequest 7.
UserPrefsState UserPrefsState::fromJson(const Json& json) {
  UserPrefsState s;
  if (!json.is_object()) return s;
  if (auto it = json.find("community_sort"); it != json.end() && it->is_array()) {
    for (const auto& group : *it) {
      // A group that is not an array still adds an empty group, and ids that are not strings are
      // skipped.
      std::vector<std::string> ids;
      if (group.is_array())
        for (const auto& id : group)
          if (id.is_string()) ids.push_back(id.get<std::string>());
      s.communitySort.push_back(std::move(ids));
    }
  }
  // A fractional number is cut towards zero, so 5.0 reads as 5.
  if (auto it = json.find("friend_request"); it != json.end() && it->is_number())
    s.friendRequest = it->is_number_float() ? static_cast<int64_t>(it->get<double>()) : it->get<int64_t>();
  if (auto it = json.find("app_notice"); it != json.end()) s.appNotice = models::appNoticeFromJson(*it);
  if (auto it = json.find("media"); it != json.end()) s.media = models::userMediaFromJson(*it);
  if (auto it = json.find("dm_mute"); it != json.end()) s.dmMute = models::mutePrefsFromJson(*it);
  return s;
}

Json UserPrefsState::toJson() const {
  Json out = Json::object();
  out["community_sort"] = orderJson(communitySort);
  out["friend_request"] = friendRequest;
  out["app_notice"] = appNotice.toJson();
  out["media"] = media.toJson();
  // Starts as an object so that having no mutes is written as {} and not as null.
  Json mutes = Json::object();
  for (const auto& [id, mute] : dmMute) mutes[id] = mute.toJson();
  out["dm_mute"] = std::move(mutes);
  return out;
}

UserPrefsState UserPrefsState::fromHttp(const models::GetUserPrefs& d) {
  // Filled by position, so the order here must follow the struct's declaration.
  return {d.communitySort, d.friendRequest, d.appNotice, d.media, d.dmMute};
}

const provider::AsyncNotifierProvider<UserPrefs> userPrefsProvider{"userPrefsProvider"};

// The order matters: the subscription comes before the first wait so that a failed fetch can still
// be retried by the next event, and the observer comes before the fetch so that the fetched value
// gets stored.
QCoro::Task<UserPrefsState> UserPrefs::build(provider::Ref& ref) {
  provider::Container* container = &ref.container();
  // Every wait below can outlast this build. The token is checked after each one, before the ref,
  // the state or the other stores are touched.
  const provider::MountedToken token = ref.mounted();
  // Every socket binding fetches the document again, after a failed fetch too.
  auto subscription = GlobalEvents::instance().subscribe<GlobalEventReady>(
      nullptr, [container](const GlobalEventReady&) { container->invalidate(userPrefsProvider); });
  // Ends the subscription with this ref, so an old build's callback does not go on invalidating
  // the provider.
  ref.onDispose([subscription]() mutable { subscription.cancel(); });

  StoragePtr storage = watchStorage(ref);
  // The storage may not be open yet at the first watch; the build then waits for it.
  if (!storage) storage = co_await provider::futureOf(*container, storageProvider);
  if (!token) co_return UserPrefsState{};
  ref.observe(userPrefsProvider, [storage](const provider::AsyncValue<UserPrefsState>*,
                                           const provider::AsyncValue<UserPrefsState>& next) {
    // A restored value arrives as loading and a failed fetch as an error; neither is written, so
    // the row changes only with settled values.
    if (next.isLoading() || next.hasError()) return;
    writeDetached(storage, next.value().toJson().dump());
  });
  const std::optional<UserPrefsState> restored = co_await restore(storage);
  if (!token) co_return restored.value_or(UserPrefsState{});
  // Published as loading with a value, so that selectors can show it while loaded() still waits
  // for the fetch.
  if (restored) setState(provider::AsyncValue<UserPrefsState>::loading(*restored));

  const api::UserApi api(dal::dio());
  auto pending = api.getUserPref();
  models::GetUserPrefs document = co_await dal::maybeError(std::move(pending));
  if (!token) co_return UserPrefsState::fromHttp(document);

  // Done before returning, so whoever waits for this provider finds the community and channel
  // stores already filled.
  for (const auto& [communityId, prefs] : document.communities) {
    container->notifier(userCommunityPrefsProvider(communityId)).set(UserCommunityPrefsState::fromHttp(prefs));
    for (const auto& [channelId, channelPrefs] : prefs.channelOverride)
      container->notifier(userChannelPrefsProvider(channelId)).set(channelPrefs);
  }

  co_return UserPrefsState::fromHttp(document);
}

// A settled value is returned directly; otherwise the caller waits for the provider's future,
// whose failure is raised here before any change is made.
QCoro::Task<UserPrefsState> UserPrefs::loaded() {
  if (const auto& v = state(); !v.isLoading() && v.hasValue()) co_return v.value();
  co_return co_await provider::futureOf(ref().container(), userPrefsProvider);
}

// The state change and the request body are separate because the body may carry keys the state
// does not have, such as communities. With deep set, nested objects merge field by field; without
// it, a changed key replaces the whole value.
QCoro::Task<> UserPrefs::change(Json stateChanges, Json body, bool deep) {
  co_await loaded();
  const Json before = state().value().toJson();
  const UserPrefsState next = UserPrefsState::fromJson(prefs_json::merged(before, stateChanges, deep));
  const Json applied = next.toJson();
  setData(next);
  try {
    co_await sendUserPref(std::move(body));
  } catch (...) {
    if (state().hasValue()) {
      const Json now = state().value().toJson();
      // If friendRequest went from 5 to 1 and is still 1, it returns to 5; if something else has
      // set it to 3 meanwhile, it stays 3.
      setData(UserPrefsState::fromJson(prefs_json::restored(now, applied, before, prefs_json::keysOf(stateChanges))));
    }
    throw;
  }
}

// The state is read after the wait, so the merge builds on the loaded value and not on one from
// before the load.
QCoro::Task<> UserPrefs::applyWhenLoaded(Json stateChanges) {
  co_await loaded();
  setData(UserPrefsState::fromJson(prefs_json::merged(state().value().toJson(), stateChanges)));
}

QCoro::Task<> UserPrefs::userUpdateFields(Json fields) {
  // Copied before communities is added, so that key goes into the request but not into the local
  // merge.
  Json body = fields;
  body["communities"] = Json::object();
  co_await change(std::move(fields), std::move(body), true);
}

QCoro::Task<> UserPrefs::userUpdateDMMute(std::string channelId, models::MutePrefs mute) {
  const UserPrefsState current = co_await loaded();
  // Starts from the full current map because the change replaces dm_mute as a whole; other
  // channels' mutes would vanish otherwise.
  Json mutes = current.toJson()["dm_mute"];
  mutes[channelId] = mute.toJson();
  Json changes = Json::object();
  changes["dm_mute"] = mutes;
  Json body = changes;
  body["communities"] = Json::object();
  co_await change(std::move(changes), std::move(body), false);
}

QCoro::Task<> UserPrefs::userUpdateAppNotice(bool on, AppNotification notification) {
  const UserPrefsState current = co_await loaded();
  const auto bit = static_cast<int64_t>(notification);
  // Clearing uses the inverted bit: 14 without 4 gives 10, and setting 4 again gives 14. The voip
  // value is passed along below because the record is replaced whole.
  const int64_t flags = on ? (current.appNotice.flags | bit) : (current.appNotice.flags & ~bit);
  Json changes = Json::object();
  changes["app_notice"] = models::AppNotice{flags, current.appNotice.voip}.toJson();
  Json body = changes;
  body["communities"] = Json::object();
  co_await change(std::move(changes), std::move(body), false);
}

// The normalised order is returned at once, while the state may change later if the first load is
// still running.
CommunityOrder UserPrefs::updateCommunityOrder(const CommunityOrder& order) {
  std::vector<std::string> joined;
  for (const auto& [id, community] : ref().container().read(communitiesProvider)) joined.push_back(id);
  CommunityOrder normalised;
  // Each id gets a group of its own, so {{a, b}, {c}} with d also joined becomes {{d}, {a}, {c}}.
  for (const auto& id : sortCommunityIds(joined, std::nullopt, order)) normalised.push_back({id});
  Json changes = Json::object();
  changes["community_sort"] = orderJson(normalised);
  // Applied once the first build is done; nothing is sent.
  detached(applyWhenLoaded(std::move(changes)));
  return normalised;
}

QCoro::Task<> UserPrefs::userUpdateCommunityOrder(CommunityOrder order) {
  co_await loaded();
  // Must be read before updateCommunityOrder, which can already change the state; a later snapshot
  // would make the rollback restore the new order.
  const Json before = state().value().toJson();
  const CommunityOrder normalised = updateCommunityOrder(order);
  Json changes = Json::object();
  changes["community_sort"] = orderJson(normalised);
  const UserPrefsState next = UserPrefsState::fromJson(prefs_json::merged(before, changes));
  const Json applied = next.toJson();
  // Sets the order here too, without relying on the detached task having run by now.
  setData(next);
  Json body = changes;
  try {
    co_await sendUserPref(std::move(body));
  } catch (...) {
    if (state().hasValue())
      setData(UserPrefsState::fromJson(prefs_json::restored(state().value().toJson(), applied, before, {"community_sort"})));
    throw;
  }
}

// The id goes in front without looking for an older entry, since normalising keeps the first
// occurrence. The send is not awaited, so its failure is logged and does not reach the caller.
QCoro::Task<> UserPrefs::userAddCommunity(std::string communityId) {
  const UserPrefsState current = co_await loaded();
  CommunityOrder order = current.communitySort;
  order.insert(order.begin(), std::vector<std::string>{communityId});
  detached(userUpdateCommunityOrder(std::move(order)));
}

// ---- selectors ----

namespace {
// Null while there is no value, neither fetched nor restored; an error that still carries a value
// gives that value.
const UserPrefsState* valueOf(const provider::AsyncValue<UserPrefsState>& v) {
  return v.valueOrNull() ? &*v.valueOrNull() : nullptr;
}
}  // namespace

models::AudioInputMethod UserPrefsSelector::audioInputMode(const provider::AsyncValue<UserPrefsState>& v) {
  const auto* s = valueOf(v);
  return s ? s->media.inputMode : models::AudioInputMethod::sensing;
}

// Without a value the flags count as 0, so the three notice types give false, while other channel
// types give true in either case.
bool UserPrefsSelector::notificationFlag(const provider::AsyncValue<UserPrefsState>& v, models::ChannelType type) {
  const auto* s = valueOf(v);
  const int64_t flags = s ? s->appNotice.flags : 0;
  switch (type) {
    case models::ChannelType::systemMessage:
      return flags & static_cast<int64_t>(AppNotification::system);
    case models::ChannelType::communityNotice:
      return flags & static_cast<int64_t>(AppNotification::community);
    case models::ChannelType::circleNotice:
      return flags & static_cast<int64_t>(AppNotification::circle);
    default:
      return true;
  }
}

// A channel without an entry gets a default MutePrefs, the same as when nothing is loaded.
models::MutePrefs UserPrefsSelector::dmMute(const provider::AsyncValue<UserPrefsState>& v, const std::string& channelId) {
  const auto* s = valueOf(v);
  const models::MutePrefs* mute = s ? s->dmMute.find(channelId) : nullptr;
  return mute ? *mute : models::MutePrefs{};
}

models::AppNotice UserPrefsSelector::appNotice(const provider::AsyncValue<UserPrefsState>& v) {
  const auto* s = valueOf(v);
  return s ? s->appNotice : models::AppNotice{};
}

bool UserPrefsSelector::videoEnabledMembers(const provider::AsyncValue<UserPrefsState>& v) {
  const auto* s = valueOf(v);
  // Tests the lowest bit: the fallback 14 has it clear and gives false, while 15 would give true.
  return ((s ? s->media.flags : 14) & 1) != 0;
}

int64_t UserPrefsSelector::friendRequest(const provider::AsyncValue<UserPrefsState>& v) {
  const auto* s = valueOf(v);
  return s ? s->friendRequest : 7;
}

// ---- community order ----

std::vector<std::string> sortCommunityIds(const std::vector<std::string>& joined,
                                          const std::optional<std::string>& visitor, const CommunityOrder& order) {
  const std::set<std::string> joinedSet(joined.begin(), joined.end());
  // Does two jobs: it drops repeats within the order, and afterwards tells which joined ids the
  // order did not name.
  std::set<std::string> seen;
  std::vector<std::string> ordered;
  for (const auto& group : order)
    for (const auto& id : group)
      if (joinedSet.count(id) && seen.insert(id).second) ordered.push_back(id);
  // Joined A, B, C with the order C, A gives B first and then C, A. The visitor is held back only
  // here, so an order that names it still shows it. With no visitor given, the comparison lets
  // every id through.
  std::vector<std::string> out;
  for (const auto& id : joined)
    if (!seen.count(id) && id != visitor) out.push_back(id);
  out.insert(out.end(), ordered.begin(), ordered.end());
  return out;
}

const provider::Provider<std::vector<models::CommunityStruct>> sortedCommunitiesProvider{
    "sortedCommunitiesProvider", [](provider::Ref& ref) {
      const CommunitiesMap& map = ref.watch(communitiesProvider);
      // Selecting just the sort keeps changes to other preferences, such as a mute, from
      // recomputing the list.
      const CommunityOrder order = ref.watch(provider::select(userPrefsProvider, [](const provider::AsyncValue<UserPrefsState>& v) {
        return v.valueOrNull() ? v.valueOrNull()->communitySort : CommunityOrder{};
      }));
      std::vector<std::string> joined;
      for (const auto& [id, community] : map) joined.push_back(id);
      std::vector<models::CommunityStruct> out;
      // The lookup finds an entry for each id, since the ids come from this same map and sorting
      // adds none of its own.
      for (const auto& id : sortCommunityIds(joined, visitorCommunityOf(map), order)) out.push_back(*map.find(id));
      return out;
    }};

// The root is looked up at each call and not at installation, so the links may be set before a
// root exists; calls made without one do nothing.
void installUserPrefsLinks() {
  Communities::communityOrderSink() = [](const CommunityOrder& order) {
    if (auto* root = provider::Container::root()) root->notifier(userPrefsProvider).updateCommunityOrder(order);
  };
  storeLinks().userAddCommunity = [](const std::string& communityId) {
    if (auto* root = provider::Container::root()) detached(root->notifier(userPrefsProvider).userAddCommunity(communityId));
  };
}

}  // namespace korvella::bl
