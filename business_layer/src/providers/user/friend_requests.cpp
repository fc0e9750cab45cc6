/*
 * Keeps a paged list of friend requests for each direction, the pending counts and the users'
 * relations in step. The static methods are the entry points: they call the service where needed,
 * then recordPendingRequest or syncRequestResult updates the counts, the relation and, if it is
 * alive, the open list. A list starts loading in build and grows through fetchNextPage. The counts
 * can come from a stored row, from the service or from a local step up or down.
 * installFriendRequestLinks has to run before a block reaches the counts and lists.
 */
#include "business_layer/src/providers/user/friend_requests.h"

#include <algorithm>
#include <unordered_set>

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/providers/user/relations.h"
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
// The observer in NumFriendRequest::build writes under this key and the restore there reads it, so
// both must share it.
constexpr const char* kCountsKey = "NumFriendRequest";

// Built for each call, so a request uses the client that dal::dio() returns at that moment; logout
// reinitialises the clients.
api::UserRelationApi requestApi() { return api::UserRelationApi(dal::dio()); }

// Keeps the first item of each user: the earlier entry wins.
std::vector<FriendRequestStruct> uniqueByUser(std::vector<FriendRequestStruct> items) {
  // insert() yields false for an id already seen, which drops the item: users A, B, A give the
  // first A, then B.
  std::unordered_set<std::string> seen;
  std::vector<FriendRequestStruct> out;
  for (auto& item : items)
    if (seen.insert(item.user.userId).second) out.push_back(std::move(item));
  return out;
}

// Runs a task its caller does not wait for, and logs a std::exception because no caller would see
// it. The factory is taken by value, so the lambda and its captures live in this coroutine until
// the task it made has finished.
QCoro::Task<> requestDetached(std::function<QCoro::Task<>()> make) {
  try {
    co_await make();
  } catch (const std::exception& e) {
    log::info(std::string("Friend request update failed: ") + e.what());
  }
}

// Loads one page for build or fetchNextPage and reports through a callback. The callbacks hold the
// notifier's this, so the token is tested after the wait and before either call; without it, an
// answer arriving after disposal would touch a dead notifier.
QCoro::Task<> fetchPage(provider::MountedToken token, FriendRequestDirection direction, int64_t page,
                        std::function<void(std::vector<FriendRequestStruct>)> done,
                        std::function<void(std::exception_ptr)> failed) {
  try {
    const auto api = requestApi();
    auto result = co_await dal::maybeError(api.getRelationRecords(models::isSender(direction), page));
    // Runs inside the try, so an exception thrown by done is passed to failed as well.
    if (token) done(std::move(result.list));
  } catch (...) {
    if (token) failed(std::current_exception());
  }
}

// A hook set in relationHooks takes the place of the real socket's answer.
bool socketUp() {
  const auto& hook = relationHooks().socketConnected;
  return hook ? hook() : ws::SocketConnection::instance().connected();
}

// Shares ownership of the cancel token with the notifier, which can cancel this fetch when a newer
// one starts.
QCoro::Task<models::NumFriendRequestStruct> fetchCounts(std::shared_ptr<dal::CancelToken> cancel) {
  const auto api = requestApi();
  co_return co_await dal::maybeError(api.getNumFriendRequest(std::move(cancel)));
}
}  // namespace

const provider::NotifierFamily<FriendRequest, FriendRequestDirection> friendRequestProvider{"friendRequestProvider"};

// Returns a loading state at once; the first page follows later through setState. A rebuild starts
// again at page 1.
FriendRequest::State FriendRequest::build(provider::Ref& ref) {
  nextPage_ = 1;
  fetchPage(
      ref.mounted(), direction_, 1,
      [this](std::vector<FriendRequestStruct> list) {
        nextPage_ = 2;
        persistUsers(list);
        State s;
        // Has to be read before the list is moved on the next line. A full page of 50 suggests
        // more and 49 ends the list; with exactly 50 requests in total, page 2 comes back empty
        // and ends it.
        s.hasNextPage = list.size() == kPageSize;
        s.pages = {std::move(list)};
        s.keys = {0};
        setState(std::move(s));
      },
      [this](std::exception_ptr e) {
        // A fresh State has hasNextPage true, and nextPage_ is still 1, so fetchNextPage can try
        // the first page again.
        State s;
        s.error = e;
        setState(std::move(s));
      });
  State loading;
  loading.isLoading = true;
  return loading;
}

void FriendRequest::fetchNextPage() {
  // isLoading keeps two requests for the same page from overlapping. After a failure it is false
  // again and hasNextPage is unchanged, so another call retries that page.
  if (state().isLoading || !state().hasNextPage) return;
  State s = state();
  s.isLoading = true;
  s.error = nullptr;
  setState(std::move(s));
  fetchPage(
      ref().mounted(), direction_, nextPage_,
      [this](std::vector<FriendRequestStruct> list) {
        // Advanced only on success, so a failed page is not skipped.
        ++nextPage_;
        persistUsers(list);
        // Read again instead of reusing the state from before the request: addItem, removeItem or
        // updateItemType may have changed the list meanwhile.
        State s = state();
        // Counts what the service sent, before duplicates go: 50 items of which 3 are already
        // listed add 47 rows, yet still mean that another page may follow.
        const bool full = list.size() == kPageSize;
        std::vector<FriendRequestStruct> items = s.items();
        items.insert(items.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
        // New items stand last, so a user who is already listed keeps the existing entry.
        s.pages = {uniqueByUser(std::move(items))};
        s.keys = {0};
        s.hasNextPage = full;
        s.isLoading = false;
        setState(std::move(s));
      },
      [this](std::exception_ptr e) {
        State s = state();
        s.error = e;
        s.isLoading = false;
        setState(std::move(s));
      });
}

// Copies the users that came with the requests into their own userProvider entries, so other
// readers of those providers get them too.
void FriendRequest::persistUsers(const std::vector<FriendRequestStruct>& requests) {
  auto& c = ref().container();
  for (const auto& r : requests) c.notifier(userProvider(r.user.userId)).insertUser(r.user);
}

// A received request from the blocked user stays in the list, marked refused; a request sent to
// them disappears. The hook set by installFriendRequestLinks calls this.
void FriendRequest::block(const std::string& userId) {
  if (direction_ == FriendRequestDirection::received)
    updateItemType(userId, RelationshipStatus::refused);
  else
    removeItem(userId);
}

void FriendRequest::addItem(const models::UserStruct& user, models::AddFriendFrom from,
                            std::optional<std::string> validation) {
  FriendRequestStruct request;
  request.type = RelationshipStatus::pending;
  request.user = user;
  request.from = from;
  request.createdAt = QDateTime::currentDateTime();
  request.validation = std::move(validation);
  // The new request goes first, so uniqueByUser keeps it and drops an older one of the same user:
  // adding B to A, B gives B, A.
  std::vector<FriendRequestStruct> items{request};
  for (auto& old : state().items()) items.push_back(old);
  // Starts from a copy of the state, so isLoading, hasNextPage and error survive the change.
  State s = state();
  s.pages = {uniqueByUser(std::move(items))};
  s.keys = {0};
  setState(std::move(s));
}

// With no page loaded there is nothing to mark, and the state is not published again.
void FriendRequest::updateItemType(const std::string& userId, RelationshipStatus status) {
  if (state().pages.empty()) return;
  State s = state();
  for (auto& page : s.pages)
    for (auto& item : page)
      if (item.user.userId == userId) item.type = status;
  setState(std::move(s));
}

// The page stays even when its last item goes, so pages can hold one empty list. hasNextPage and
// nextPage_ are not adjusted.
void FriendRequest::removeItem(const std::string& userId) {
  if (state().pages.empty()) return;
  State s = state();
  for (auto& page : s.pages) std::erase_if(page, [&](const FriendRequestStruct& r) { return r.user.userId == userId; });
  setState(std::move(s));
}

// With callService false no request goes out and only the local record is made; remark is used for
// the service alone.
QCoro::Task<> FriendRequest::sendRequest(provider::Container& c, models::UserStruct user, bool callService,
                                         models::AddFriendFrom from, std::optional<std::string> remark,
                                         std::optional<std::string> verification) {
  if (callService) {
    // The detached lambda keeps this pointer, so the container has to outlive that task.
    provider::Container* container = &c;
    requestDetached(
        [container, user]() { return container->notifier(userProvider(user.userId)).setUserPartial(user); });
    models::AddFriendBody body;
    body.userId = user.userId;
    // A missing verification goes to the service as an empty string, while the local record keeps
    // it as absent.
    body.validation = verification.value_or(std::string());
    body.from = from;
    body.remark = std::move(remark);
    const auto api = requestApi();
    QCoro::Task<dal::HttpResult<Json>> pending = api.addFriend(body);
    // An exception from this await leaves before the record step, so a failed request changes
    // neither the counts nor the list.
    co_await toastError(std::move(pending));
  }
  co_await recordPendingRequest(c, std::move(user), std::move(verification), FriendRequestDirection::sent, from);
}

// Makes no service call: it only records the request, with its source as unknown.
QCoro::Task<> FriendRequest::receiveRequest(provider::Container& c, models::UserStruct user,
                                            std::optional<std::string> verification) {
  co_await recordPendingRequest(c, std::move(user), std::move(verification), FriendRequestDirection::received,
                                models::AddFriendFrom::unknown);
}

QCoro::Task<> FriendRequest::recordPendingRequest(provider::Container& c, models::UserStruct user,
                                                  std::optional<std::string> verification,
                                                  FriendRequestDirection direction, models::AddFriendFrom from) {
  provider::Container* container = &c;
  const bool sent = direction == FriendRequestDirection::sent;
  // Not awaited: the increase waits until the counts have loaded, which would hold up the relation
  // and the list below.
  requestDetached([container, sent]() -> QCoro::Task<> {
    auto& counts = container->notifier(numFriendRequestProvider);
    return sent ? counts.increaseSent() : counts.increaseReceived();
  });
  // Awaited before the relation is set, so whatever unblock does to this user comes first and the
  // pending relation is written after it.
  if (sent) co_await c.notifier(relationshipProvider).unblock(user.userId);
  user.relation = sent ? RelationType::friendRequestSent : RelationType::friendRequestReceived;
  co_await c.notifier(userProvider(user.userId)).setUserPartial(user);
  // Only a list that is already alive is changed; one built later loads its first page from the
  // service.
  if (c.exists(friendRequestProvider(direction)))
    c.notifier(friendRequestProvider(direction)).addItem(user, from, verification);
}

// Applies the end of a request to the relation, the count and the list, in that order. Only
// accepted makes a friend; refused and cancelled both turn the user back into a stranger.
QCoro::Task<> FriendRequest::syncRequestResult(provider::Container& c, std::string userId,
                                               FriendRequestDirection direction, RelationshipStatus status) {
  if (status == RelationshipStatus::accepted)
    co_await c.notifier(relationshipProvider).addFriend(userId);
  else
    co_await c.notifier(userProvider(userId)).updateRelation(RelationType::stranger);
  auto& counts = c.notifier(numFriendRequestProvider);
  if (direction == FriendRequestDirection::received)
    co_await counts.decreaseReceived();
  else
    co_await counts.decreaseSent();
  // Tested after the awaits above and with no suspension before the list is used, because the list
  // can be disposed while they run.
  if (!c.exists(friendRequestProvider(direction))) co_return;
  auto& list = c.notifier(friendRequestProvider(direction));
  // A sent request leaves the list whatever its status; a received one stays and shows the new
  // status.
  if (direction == FriendRequestDirection::sent)
    list.removeItem(userId);
  else
    list.updateItemType(userId, status);
}

QCoro::Task<> FriendRequest::cancelSentRequest(provider::Container& c, std::string userId) {
  // A refused withdrawal keeps the request: the service still holds it.
  const auto api = requestApi();
  QCoro::Task<dal::HttpResult<Json>> pending = api.cancelAdd(userId);
  // The service answers a withdrawal without data: only the status counts.
  co_await toastErrorStatus(std::move(pending));
  co_await syncRequestResult(c, std::move(userId), FriendRequestDirection::sent, RelationshipStatus::cancelled);
}

// The service gets the answer first, and local state follows only if that await does not throw.
QCoro::Task<> FriendRequest::handleReceivedFriendRequest(provider::Container& c, std::string userId, bool accept) {
  models::HandleFriendBody body;
  body.userId = userId;
  body.accept = accept;
  const auto api = requestApi();
  QCoro::Task<dal::HttpResult<Json>> pending = api.handleFriendRequest(body);
  co_await toastError(std::move(pending));
  co_await syncRequestResult(c, std::move(userId), FriendRequestDirection::received,
                             accept ? RelationshipStatus::accepted : RelationshipStatus::refused);
}

const provider::AsyncNotifierProvider<NumFriendRequest> numFriendRequestProvider{"numFriendRequestProvider"};

QCoro::Task<models::NumFriendRequestStruct> NumFriendRequest::build(provider::Ref& ref) {
  using Counts = models::NumFriendRequestStruct;
  using Value = provider::AsyncValue<Counts>;
  // Taken once for the restore and the event handler, which can both run after this call has
  // returned.
  const provider::MountedToken token = ref.mounted();
  if (StoragePtr storage = watchStorage(ref)) {
    ref.observe(numFriendRequestProvider, [storage](const Value*, const Value& next) {
      // Loading leaves the stored row alone; only a settled value or an error changes it.
      if (next.isLoading()) return;
      if (next.hasError()) {
        // After an error the row goes, so a later build cannot restore it.
        requestDetached([storage]() { return storage->remove(kCountsKey); });
        return;
      }
      // 3 received and 1 sent are stored as {"get_nums":3,"send_nums":1}. The restore feeds this
      // text to fromJson, so the keys have to match what that reads.
      const Json json{{"get_nums", next.value().numReceived}, {"send_nums", next.value().numSent}};
      requestDetached(
          [storage, text = json.dump()]() { return storage->write(kCountsKey, text, provider::PersistOptions{}); });
    });
    // The restore is not waited for; once a fetched value is there it is stale.
    requestDetached([this, storage, token]() -> QCoro::Task<> {
      std::optional<provider::StoredState> row = co_await storage->read(kCountsKey);
      if (!token || !row) co_return;
      // A row is still good at the very moment it expires: with expireAt 1000 it is used at 1000
      // and removed at 1001.
      if (row->destroyKey || row->expireAt < storage->nowMs()) {
        co_await storage->remove(kCountsKey);
        co_return;
      }
      // An error ends loading too, so the row is not shown over a failure either.
      if (!state().isLoading() || state().hasValue()) co_return;
      setData(Counts::fromJson(Json::parse(row->json)));
    });
  }
  auto subscription =
      GlobalEvents::instance().subscribe<GlobalEventReady>(nullptr, [this, token](const GlobalEventReady&) {
        if (!token) return;
        // cancel_ belongs to the latest fetch, whether build or an earlier event started it.
        if (cancel_) cancel_->cancel();
        cancel_ = std::make_shared<dal::CancelToken>();
        // The token is captured separately, because cancel_ may already belong to a newer fetch
        // when this one ends. The checks below then drop the outdated result or error.
        requestDetached([this, token, cancel = cancel_]() -> QCoro::Task<> {
          try {
            Counts counts = co_await fetchCounts(cancel);
            if (token && !cancel->isCancelled()) setData(counts);
          } catch (...) {
            if (token && !cancel->isCancelled())
              setState(provider::AsyncValue<Counts>::error(std::current_exception()));
          }
        });
      });
  // Ends the subscription together with this build; a rebuild subscribes again, so handlers do not
  // pile up.
  ref.onDispose([subscription]() mutable { subscription.cancel(); });
  // With the socket down the counts start at their defaults without a request; a later
  // GlobalEventReady fetches them.
  if (!socketUp()) co_return Counts{};
  cancel_ = std::make_shared<dal::CancelToken>();
  co_return co_await fetchCounts(cancel_);
}

// Waits for the loaded value first, so a step made during loading is applied to the real counts.
// If that future fails, the exception reaches the caller and no count changes.
QCoro::Task<> NumFriendRequest::update(
    std::function<models::NumFriendRequestStruct(models::NumFriendRequestStruct)> change) {
  models::NumFriendRequestStruct current = co_await provider::futureOf(ref().container(), numFriendRequestProvider);
  setData(change(current));
}

QCoro::Task<> NumFriendRequest::increaseReceived() {
  std::function<models::NumFriendRequestStruct(models::NumFriendRequestStruct)> change =
      [](models::NumFriendRequestStruct n) {
        ++n.numReceived;
        return n;
      };
  co_await update(std::move(change));
}
QCoro::Task<> NumFriendRequest::increaseSent() {
  std::function<models::NumFriendRequestStruct(models::NumFriendRequestStruct)> change =
      [](models::NumFriendRequestStruct n) {
        ++n.numSent;
        return n;
      };
  co_await update(std::move(change));
}
QCoro::Task<> NumFriendRequest::decreaseReceived() {
  std::function<models::NumFriendRequestStruct(models::NumFriendRequestStruct)> change =
      [](models::NumFriendRequestStruct n) {
        // Stops at zero: 3 becomes 2 and 0 stays 0, so a request missing from the counts cannot
        // push them negative.
        n.numReceived = std::max<int64_t>(0, n.numReceived - 1);
        return n;
      };
  co_await update(std::move(change));
}
QCoro::Task<> NumFriendRequest::decreaseSent() {
  std::function<models::NumFriendRequestStruct(models::NumFriendRequestStruct)> change =
      [](models::NumFriendRequestStruct n) {
        // Same floor at zero as decreaseReceived.
        n.numSent = std::max<int64_t>(0, n.numSent - 1);
        return n;
      };
  co_await update(std::move(change));
}

void installFriendRequestLinks() {
  // Assignment replaces the previous handler, so installing twice does not run it twice.
  relationHooks().afterBlock = [](provider::Container& c, const std::string& userId) {
    // The counts are built again instead of decreased, as the hook knows only the user id and not
    // whether a request was pending.
    c.invalidate(numFriendRequestProvider);
    for (auto direction : {FriendRequestDirection::received, FriendRequestDirection::sent})
      if (c.exists(friendRequestProvider(direction))) c.notifier(friendRequestProvider(direction)).block(userId);
  };
}

}  // namespace korvella::bl
