/*
 * Holds the map of communities the user is in and carries changes onward to the channel and role
 * stores, the database and the listeners. It starts from the preloaded list; a ready event then
 * fetches the service's list, and applyFetched swaps the map in before the events and the catch-up
 * of offline messages. Joining, creating and previewing meet in add, while userLeave and disband
 * remove the entry once the service has agreed. Selection changes arrive through a listener and
 * become entered and left reports. Joins and leaves take the container before waiting on the
 * network and look the notifier up again afterwards.
 */
#include "business_layer/src/providers/community/communities.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>

#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/community/community_support.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/utils/http_header_utils.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/converter/converters.h"
#include "data_access_layer/src/database/dao/communities_dao.h"
#include "data_access_layer/src/database/dao/user_random_nickname_dao.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/report_bodies.h"
#include "data_access_layer/src/models/system_time.h"
#include "provider/src/microtask.h"
#include "report_sdk/src/report_sdk.h"

namespace korvella::bl {

const provider::NotifierProvider<Communities> communitiesProvider{"communitiesProvider"};

namespace {
using models::ChannelType;
using models::CommunityStruct;
using Json = nlohmann::ordered_json;

bool notBlankNorDm(const std::optional<QString>& id) { return id && !id->isEmpty() && *id != QStringLiteral("dm"); }
bool isVisitor(const std::string& id) { return isVisitorMode(QString::fromStdString(id)); }

db::CommunitiesDao& communitiesDao() { return db::currentDatabase().communitiesDao(); }

// Copies the entries out in map order and leaves out visitor ids, so the quests and the offline
// catch-up deal with joined communities alone.
std::vector<CommunityStruct> joinedOf(const CommunitiesMap& map) {
  std::vector<CommunityStruct> out;
  out.reserve(map.size());
  for (const auto& [id, c] : map)
    if (!isVisitor(id)) out.push_back(c);
  return out;
}

// The second and last attempt. It is started from a timer that does not keep its task, so a
// failure is logged here and goes no further.
QCoro::Task<> reportOnce(std::string event, Json body) {
  try {
    co_await communityReporting().report(event, body);
  } catch (const std::exception& e) {
    log::info(std::string("Failed to report ") + event + " again: " + e.what());
  }
}

// Sends once and, if that throws, schedules a single second try. The early co_return marks
// success, so reaching the code after the catch means the first send failed. With the default
// settings the second send starts 2000 ms after that failure.
QCoro::Task<> reportWithRetry(std::string event, Json body) {
  try {
    co_await communityReporting().report(event, body);
    co_return;
  } catch (const std::exception& e) {
    log::info(std::string("Failed to report ") + event + ": " + e.what());
  }
  auto& reporting = communityReporting();
  reporting.later(reporting.retryDelay, [event, body] { reportOnce(event, body); });
}

// The device model is awaited before the body is built, so the report leaves after that look-up.
// The id is taken by value because the caller does not wait and its own string may be gone by
// then.
QCoro::Task<> reportEntered(std::string communityId) {
  const QString model = co_await communityReporting().deviceModel();
  models::UserLoginCommunityBody body;
  body.communityId = communityId;
  body.deviceModel = model.toStdString();
  Json json = body.toJson();
  co_await reportWithRetry(std::string(models::kUserLoginCommunityEvent), std::move(json));
}

// Starts the store's work without waiting for it: the caller goes on while the roles may still be
// on their way to storage. A failure ends in the log under the given text.
void startRoles(provider::Container& c, std::vector<models::RolePtr> roles) {
  community_detail::startDetached(c.notifier(rolesProvider).addRoles(std::move(roles)), "Failed to store roles");
}
void startChannels(provider::Container& c, std::vector<models::ChannelPtr> channels) {
  community_detail::startDetached(c.notifier(channelsProvider).updateChannels(std::move(channels)),
                                  "Failed to update channels");
}
}  // namespace

// One instance, built on the first call and returned by reference, so a member replaced through it
// takes effect for later reports. A reporter that is not initialised throws, which reportWithRetry
// treats like a failed send; it then has the retry delay to come up.
CommunityReporting& communityReporting() {
  static CommunityReporting reporting{
      [](std::string event, Json body) -> QCoro::Task<> {
        auto* sdk = report::ReportSdk::instance();
        if (!sdk) throw std::runtime_error("the reporter is not initialised");
        co_await sdk->reportEvent(std::move(event), std::move(body));
      },
      [] { return getDeviceModel(); },
      [](std::chrono::milliseconds delay, std::function<void()> task) { QTimer::singleShot(delay, std::move(task)); },
      std::chrono::milliseconds(2000)};
  return reporting;
}

// The sink lives in a function-local static and is empty until somebody assigns it, so a caller
// has to test it before calling.
std::function<void(const std::vector<std::vector<std::string>>&)>& Communities::communityOrderSink() {
  static std::function<void(const std::vector<std::vector<std::string>>&)> sink;
  return sink;
}

// Gives an id only when exactly one entry is in visitor mode. With two such entries the count is 2
// and the answer is none, although `found` holds the later one.
std::optional<std::string> visitorCommunityOf(const CommunitiesMap& map) {
  std::optional<std::string> found;
  int count = 0;
  for (const auto& [id, c] : map)
    if (isVisitor(id)) {
      found = id;
      ++count;
    }
  return count == 1 ? found : std::nullopt;
}

// The id is tested first, which also makes it fit to dereference at the end. Before a root
// container exists the answer is false.
bool inCommunityList(const std::optional<QString>& communityId) {
  if (!notBlankNorDm(communityId) || isVisitorMode(communityId)) return false;
  auto* root = provider::Container::root();
  return root && root->read(communitiesProvider).contains(communityId->toStdString());
}

// Connects the selection and the ready event, then returns the preloaded communities in their
// stored order, so there is a list to show before the first fetch answers.
Communities::State Communities::build(provider::Ref& ref) {
  const auto listener = selectedCommunityAndChannel().addListener([this] { onCommunityChange(); });
  auto subscription = GlobalEvents::instance().listen<GlobalEventReady>(
      [this, alive = ref.mounted()](const GlobalEventReady&) {
        if (alive) onReady();
      });
  // The order matters: the ready subscription and the running fetch stop first, then the selection
  // is emptied while the listener is still attached, and the listener is removed after that.
  // Removing it earlier would lose the last left report.
  ref.onDispose([this, listener, subscription]() mutable {
    subscription.cancel();
    if (fetchCancelToken_) fetchCancelToken_->cancel();
    cancelReadStateSyncQueue();
    // Still listening: a selected community is reported as left.
    selectedCommunityAndChannel().setValue({});
    selectedCommunityAndChannel().removeListener(listener);
    preSelectedCommunityAndChannel() = {};
  });
  cacheUntilLogout(ref);
  installChannelLink();
  // What a fetch hands to the channel and role stores must last while the
  // joined list does, watched or not.
  ref.listen(channelsProvider, [](const ChannelsMap*, const ChannelsMap&) {});
  ref.listen(rolesProvider, [](const RolesMap*, const RolesMap&) {});
  // There is no earlier list to compare with at start-up, hence the empty second argument;
  // applyFetched passes the list it replaces.
  if (const auto& quests = storeLinks().initCommunityGuideQuests) quests(db::Preloader::communities, std::nullopt);
  State map;
  map.reserve(db::Preloader::communities.size());
  for (const auto& c : db::Preloader::communities) map.put(c.communityId, c);
  return map;
}

// Every ready event starts a fresh fetch and cancels the one before it, so two answers do not
// compete for the map. The token is shared by this field and the request. A cancelled request is
// expected here and is logged as a warning; other failures are logged as errors, and the held map
// stays as it was.
QCoro::Task<> Communities::onReady() {
  auto token = std::make_shared<dal::CancelToken>();
  if (fetchCancelToken_) fetchCancelToken_->cancel();
  fetchCancelToken_ = token;
  try {
    co_await fetchFromRemote(token);
  } catch (const dal::HttpError& e) {
    if (e.type == dal::HttpErrorType::cancel)
      log::warning("communities fetch canceled due to overlapping request");
    else
      log::error(std::string("communities error: ") + e.what());
  } catch (const std::exception& e) {
    log::error(std::string("communities error: ") + e.what());
  }
}

QCoro::Task<> Communities::fetchFromRemote(std::shared_ptr<dal::CancelToken> token) {
  // Taken before the first wait and tested right after it, because the notifier may be disposed
  // while the request is running and its state must not be touched then.
  const provider::MountedToken alive = ref().mounted();
  const api::CommunityApi api(dal::dio());
  dal::HttpResult<api::GetCommunitiesResult> result = co_await api.getCommunities(token);
  if (!alive) co_return;
  // A refusal is turned into an exception so that it ends in onReady's log with the network
  // failures. An answer without data leaves the present map alone.
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  if (!result.data) co_return;
  std::vector<CommunityStruct> joined = applyFetched(std::move(result.data->communities));
  if (joined.empty()) co_return;
  const auto& links = storeLinks();
  QElapsedTimer elapsed;
  elapsed.start();
  // Counted now because the list is moved into the catch-up call, and the log line after it still
  // needs the number.
  const size_t count = joined.size();
  if (links.fetchCommunityOfflineMessages) co_await links.fetchCommunityOfflineMessages(std::move(joined), token);
  log::info("offline communities：" + std::to_string(count) +
            ", inMilliseconds: " + std::to_string(elapsed.elapsed()));
}

// Runs without a wait from start to end, so no other task on this thread sees a half-applied
// fetch. The map is set first, then the role and channel stores are started, then the events fire.
std::vector<CommunityStruct> Communities::applyFetched(std::vector<models::GetCommunityStruct> fetched) {
  provider::Container& c = ref().container();

  // `old` refers to the live state, so everything needed from it (the visitor entry, the previous
  // list, the held guest channels) is read before setState replaces it.
  const State& old = state();
  const std::optional<std::string> visitor = visitorCommunityOf(old);
  std::optional<std::vector<CommunityStruct>> previous = joinedOf(old);

  std::vector<CommunityStruct> converted;
  converted.reserve(fetched.size());
  State next;
  // One place more than the answer has, for the visitor community that may be carried over.
  next.reserve(fetched.size() + 1);
  size_t channelCount = 0, roleCount = 0;
  for (const auto& f : fetched) {
    // The fetched entry replaces the held one whole, so the guest-visible channels already known
    // are handed to the conversion. A community not held before passes none.
    const CommunityStruct* held = old.find(f.communityId);
    converted.push_back(f.toCommunityStruct(held ? held->guestVisibleChannels : std::nullopt));
    next.put(converted.back().communityId, converted.back());
    channelCount += converted.back().channels.size();
    roleCount += converted.back().privateRoles ? converted.back().privateRoles->size() : 0;
  }
  // The service's list need not contain a community that is merely being visited; it is carried
  // over at the end so that the open preview does not vanish. If the answer does contain the id,
  // the fetched entry wins.
  if (visitor && !next.contains(*visitor) && isVisitor(*visitor)) next.put(*visitor, *old.find(*visitor));
  setState(std::move(next));

  // Roles and channels of all fetched communities are gathered first, so each store gets one call.
  // Three communities with 20 channels each become a single updateChannels with 60 records, not
  // three rounds of change.
  std::vector<models::RolePtr> roles;
  roles.reserve(roleCount);
  std::vector<models::ChannelPtr> channels;
  channels.reserve(channelCount);
  for (const auto& community : converted) {
    if (community.privateRoles) roles.insert(roles.end(), community.privateRoles->begin(), community.privateRoles->end());
    channels.insert(channels.end(), community.channels.begin(), community.channels.end());
  }
  startRoles(c, std::move(roles));
  startChannels(c, std::move(channels));
  // The stored channels were the store's first value, and it holds what it kept of them; in the preload's list
  // the records the answer replaced would stay alive until the next sign-in (thousands for a large account).
  db::Preloader::channels = {};
  // Fired after the new map is in place, so a listener that reads the communities finds the
  // fetched ones.
  GlobalEvents::instance().fire<GlobalEventCommunitiesLoaded>();
  // The answer is moved away here; the steps below work on `converted` and the state instead. The
  // map does not wait for the database.
  community_detail::startDetached(saveToDB(std::move(fetched)), "Failed to store communities");
  clearInvisibleChannelsReadState(converted);

  const auto& links = storeLinks();
  if (const auto& selected = selectedCommunityAndChannel().value().communityId; selected && !selected->isEmpty())
    if (links.invalidateQuickCommand) links.invalidateQuickCommand(selected->toStdString());
  // Read back from the state rather than taken from `converted`, and passed through joinedOf so
  // that a carried-over visitor community takes no part in the catch-up.
  std::vector<CommunityStruct> joined = joinedOf(state());
  if (links.initCommunityGuideQuests) links.initCommunityGuideQuests(joined, previous);
  GlobalEvents::instance().fire<GlobalEventCheckExternalParam>();

  return joined;
}

// Stores the list first, then hands on the user's own member record of each community. The
// container reference is taken before the wait.
QCoro::Task<> Communities::saveToDB(std::vector<models::GetCommunityStruct> fetched) {
  provider::Container& c = ref().container();
  std::vector<CommunityStruct> rows;
  rows.reserve(fetched.size());
  for (const auto& f : fetched) rows.push_back(f.toCommunityStruct());
  co_await communitiesDao().initCommunities(rows, true);
  const std::string me = loggedInUserId();
  for (const auto& community : rows) {
    // Without a member record in the answer, the stored one is left as it is.
    if (!community.member) continue;
    CommunityUserKey key;
    key.userId = me;
    key.communityId = community.communityId;
    // The update ignores the member held so far and puts the fetched one in its place. The record
    // is captured by value because the rows may be gone before the update runs.
    community_detail::startDetached(
        c.notifier(communityUserProvider(key))
            .updateFields([member = *community.member](const models::CommunityUserStruct&) {
              return CommunityUserState(member);
            }),
        "Failed to store the member");
  }
}

// Drops the unread state of channels the user may not view, so they do not count towards anything
// the user cannot open.
void Communities::clearInvisibleChannelsReadState(const std::vector<CommunityStruct>& communities) {
  for (const auto& community : communities) {
    std::vector<std::string> ids;
    ids.reserve(community.channels.size());
    for (const auto& channel : community.channels) ids.push_back(channel->channelId);
    // The result is read by index: bits[i] belongs to ids[i]. The two lists must keep the same
    // order and length.
    const std::vector<uint64_t> bits = PermissionCalculator::computeChannelPermissions(community.communityId, ids);
    for (size_t i = 0; i < ids.size(); ++i) {
      if (anyPermission(bits[i], {Permission::viewChannels})) continue;
      provider::Container* c = &ref().container();
      // Put off until after the next frame, so a large account does not do this work inside the
      // fetch. The container is held by plain pointer, which is why its token is tested before the
      // pointer is used; the id is copied because the list ends with this loop.
      provider::microtask::afterNextFrame([c, alive = c->aliveToken(), id = ids[i]] {
        if (alive.expired()) return;  // the container went before the frame
        community_detail::startDetached(c->notifier(readStateProvider(id)).clearReadState(), "Failed to clear a read state");
      });
    }
  }
}

// Compares communities, not channels: moving from channel 1 to channel 2 of community A returns
// early. Moving from A to B reports B as entered and A as left; moving from A to "dm" reports only
// that A was left.
void Communities::onCommunityChange() {
  const CommunityAndChannel selected = selectedCommunityAndChannel().value();
  const std::optional<QString> next = selected.communityId;
  // Copied before the last line overwrites the remembered selection, which is the sole record of
  // where the user came from.
  const std::optional<QString> previous = preSelectedCommunityAndChannel().communityId;
  if (next == previous) return;
  if (notBlankNorDm(next)) {
    const std::string id = next->toStdString();
    reportEntered(id);
    if (const auto& invalidate = storeLinks().invalidateMemberCount) invalidate(id);
  }
  if (notBlankNorDm(previous))
    reportWithRetry(std::string(models::kUserLeaveCommunityEvent),
                    models::UserLeaveCommunityBody{previous->toStdString()}.toJson());
  preSelectedCommunityAndChannel() = selected;
}

// Memory comes first and the database last, so the community shows at once. It is also the path
// for a visited community, which stops halfway.
QCoro::Task<> Communities::add(CommunityStruct community) {
  provider::Container& c = ref().container();
  State next = state();
  next.put(community.communityId, community);
  setState(std::move(next));
  startRoles(c, community.privateRoles.value_or(std::vector<models::RolePtr>{}));
  startChannels(c, community.channels);
  // A visited community lives in memory with its roles and channels; it gets no place in the
  // order, no row and no read marks.
  if (isVisitor(community.communityId)) co_return;
  // The map already holds the new entry, so more than one means there is another community to be
  // ordered against.
  if (c.read(communitiesProvider).size() > 1)
    if (const auto& order = storeLinks().userAddCommunity) order(community.communityId);
  std::vector<CommunityStruct> one(1, community);
  co_await communitiesDao().initCommunities(std::move(one), false);
  community_detail::startDetached(insertCommunity(community), "Failed to store the community");
  setupChannelIdsOnCommunityAdd(community);
}

// Lets a newly joined community start as read. One id made from the present time serves all its
// message-bearing channels; voice, category and link channels are skipped.
void Communities::setupChannelIdsOnCommunityAdd(const CommunityStruct& community) {
  const int64_t fresh = models::Snowflake::generateId(models::SystemTime::instance().now());
  provider::Container& c = ref().container();
  for (const auto& channel : community.channels) {
    const auto t = channel->type;
    if (t != ChannelType::text && t != ChannelType::announcement && t != ChannelType::circle &&
        t != ChannelType::forum)
      continue;
    // Reading up to the channel's last message with a count of 0 keeps older messages from showing
    // as unread. A channel without a last message needs no such mark but still gets its completed
    // id below.
    if (channel->lastMessageId) {
      SetReadStateArgs read;
      read.readId = *channel->lastMessageId;
      read.count = 0;
      read.immediateSync = true;
      c.notifier(readStateProvider(channel->channelId)).setReadState(read);
    }
    LastMessageId::setCompleted(channel->channelId, fresh);
  }
}

QCoro::Task<std::optional<CommunityStruct>> Communities::addCommunity(std::string communityId,
                                                                    std::function<bool()> keep) {
  provider::Container& c = ref().container();
  const api::CommunityApi api(dal::dio());
  auto result = co_await api.getCommunityById(communityId);
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  if (!result.data) co_return std::nullopt;
  // `keep` is asked after the answer, not before the request, since the user may have left the
  // preview meanwhile. If it says no, the community is still returned but not stored.
  if (!keep || keep()) co_await c.notifier(communitiesProvider).add(*result.data);
  co_return *result.data;
}

QCoro::Task<CommunityStruct> Communities::userCreate(Json body) {
  provider::Container& c = ref().container();
  const api::CommunityApi api(dal::dio());
  CommunityStruct created = co_await toastError(api.createCommunity(body));
  // Not awaited, so the caller gets the created community without waiting for the database.
  community_detail::startDetached(c.notifier(communitiesProvider).add(created), "Failed to add the community");
  co_return created;
}

// The shared end of the three ways to join. The event fires after add has finished, so its
// listeners find the community in the map and its roles and channels handed to their stores.
QCoro::Task<api::JoinCommunityResult> Communities::joined(api::JoinCommunityResult result) {
  provider::Container& c = ref().container();
  co_await c.notifier(communitiesProvider).add(result.community);
  GlobalEventJoinCommunity event;
  event.community = std::make_shared<const korvella::CommunityStruct>(korvella::CommunityStruct{{result.community}});
  GlobalEvents::instance().fire(std::move(event));
  co_return result;
}

QCoro::Task<api::JoinCommunityResult> Communities::userJoin(std::string codeOrLink) {
  std::string code = codeOrLink;
  const QUrl url(QString::fromStdString(codeOrLink), QUrl::StrictMode);
  // Plain text such as "abc123" has no scheme and is sent as the code itself. For a full address
  // the code is extracted; if that yields nothing, the text is sent unchanged.
  if (url.isValid() && !url.scheme().isEmpty())
    if (const auto& extract = storeLinks().extractInvitationCode)
      if (auto found = extract(codeOrLink)) code = *found;
  provider::Container& c = ref().container();
  const api::InviteApi api(dal::dio());
  api::JoinCommunityResult result = co_await toastError(api.joinCommunity(code));
  co_return co_await c.notifier(communitiesProvider).joined(std::move(result));
}

QCoro::Task<api::JoinCommunityResult> Communities::userJoinByWidget(std::string widgetCode) {
  provider::Container& c = ref().container();
  const api::InviteApi api(dal::dio());
  api::JoinCommunityResult result = co_await toastError(api.joinCommunityByWidget(widgetCode));
  co_return co_await c.notifier(communitiesProvider).joined(std::move(result));
}

QCoro::Task<api::JoinCommunityResult> Communities::userJoinCommunity(std::string communityId,
                                                                     std::function<void()> callback) {
  provider::Container& c = ref().container();
  const api::InviteApi api(dal::dio());
  api::JoinCommunityResult result = co_await toastError(api.joinCommunityById(communityId));
  // Runs once the service has accepted and before the community is added locally. A failed request
  // leaves by exception and does not reach it.
  if (callback) callback();
  co_return co_await c.notifier(communitiesProvider).joined(std::move(result));
}

QCoro::Task<> Communities::userLeave(std::string communityId) {
  provider::Container& c = ref().container();
  const api::CommunityApi api(dal::dio());
  // The service has to agree first: a refusal throws here, and the community stays in the local
  // list.
  co_await community_detail::toastErrorAck(api.leaveCommunity(communityId));
  c.notifier(communitiesProvider).leave(communityId);
}

void Communities::leave(const std::string& communityId) {
  provider::Container& c = ref().container();
  std::optional<CommunityStruct> remembered;
  // A copy, because the pointer leads into the map and the erase below ends it. The channel list
  // is still needed afterwards to clear the channels' own stores.
  if (const auto* held = state().find(communityId)) remembered = *held;
  // Erasing through mutableState tells nobody, so the notification has to follow.
  mutableState().erase(communityId);
  notifyListeners();
  auto& database = db::currentDatabase();
  database.communitiesDao().deleteCommunity(communityId);
  c.notifier(communityUserProvider({loggedInUserId(), communityId})).delete_();
  community_detail::startDetached(database.userRandomNicknameDao().deleteNamesById(communityId),
                                  "Failed to delete masked names");
  // For an id that was not held there is no channel list to walk, but the row, the member and the
  // masked names have been removed all the same.
  if (remembered)
    for (const auto& channel : remembered->channels) {
      community_detail::startDetached(c.notifier(channelsProvider).delete_(channel->channelId),
                                      "Failed to delete the channel");
      c.notifier(overwritesProvider(channel->channelId)).deleteThis();
    }
  if (const auto& recent = storeLinks().deleteRecentCommands) recent(communityId);
  if (state().empty() && DizuzuravEdarozizX::isMobileBrowser()) selectedCommunityAndChannel().setValue({});
}

QCoro::Task<> Communities::disband(std::string communityId) {
  provider::Container& c = ref().container();
  const api::CommunityApi api(dal::dio());
  co_await community_detail::toastErrorAck(api.disbandCommunity(communityId));
  c.notifier(communitiesProvider).disbandLocal(communityId);
}

// Narrower than leave: it takes away the row and the map entry, then tells the watchers.
void Communities::disbandLocal(const std::string& communityId) {
  db::currentDatabase().communitiesDao().deleteCommunity(communityId);
  if (DizuzuravEdarozizX::isMobileBrowser()) selectedCommunityAndChannel().setValue({});
  mutableState().erase(communityId);
  notifyListeners();
}

void Communities::ban(const std::string& communityId, std::optional<QDateTime> until) {
  const CommunityStruct* held = state().find(communityId);
  // An unknown id changes neither the map nor the database.
  if (!held) return;
  State next = state();
  models::CommunityChanges changes;
  // The wrapper lets a change carry "none" as a value of its own. An empty `until` therefore
  // clears the expiry in memory, and the statement below writes NULL.
  changes.banExpiryTime = Nullable<QDateTime>(until);
  next.put(communityId, held->copyWith(changes));
  setState(std::move(next));
  db::SqlValue value = until ? db::SqlDateConverter::toSql(*until) : db::SqlValue(nullptr);
  community_detail::startDetached(
      db::currentDatabase().sql().execute(db::SqlStatement{
          "UPDATE communities SET ban_expiry_time = ? WHERE community_id = ?", {value, communityId}}),
      "Failed to store the ban");
}

// Passes the order on without rearranging the map. While no sink is assigned the order is dropped.
void Communities::updateCommunities(const std::vector<std::vector<std::string>>& order) {
  if (const auto& sink = communityOrderSink()) sink(order);
}

void Communities::updateCommunity(const CommunityStruct& community) {
  mutableState().put(community.communityId, community);
}

void Communities::remove(const std::string& communityId) { mutableState().erase(communityId); }

// Watchers are told before the database work, so they see the new record without waiting for it.
// The record comes by value because the coroutine outlives the caller's copy.
QCoro::Task<> Communities::updateCommunityInfo(CommunityStruct community) {
  provider::Container& c = ref().container();
  mutableState().put(community.communityId, community);
  startRoles(c, community.privateRoles.value_or(std::vector<models::RolePtr>{}));
  startChannels(c, community.channels);
  notifyListeners();
  co_await insertCommunity(community);
  std::vector<CommunityStruct> one(1, community);
  co_await communitiesDao().initCommunities(std::move(one), false);
}

QCoro::Task<> Communities::insertCommunity(CommunityStruct community) {
  // The row of a visited community is not written, so a preview does not come back as a joined
  // community at the next start.
  if (isVisitor(community.communityId)) co_return;
  co_await communitiesDao().insertCommunity(std::move(community));
}

}  // namespace korvella::bl
