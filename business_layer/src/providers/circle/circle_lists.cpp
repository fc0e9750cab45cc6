/*
 * Keeps the paged post lists of the circle screens and searches the posts they already hold.
 * CircleList loads a feed, prepares each page with topics and users, and is changed through its
 * own methods. The two lists built on EventFedCircleList supply fetch and accepts, while the base
 * does the paging and applies update and delete events. Paging works the same way in both kinds:
 * request the next page, check that the provider is still mounted, then merge into the state as it
 * is now, not as it was before the wait. CircleSearchList sends no request and filters the loaded
 * feeds after a delay.
 */
#include "business_layer/src/providers/circle/circle_lists.h"

#include <map>
#include <set>

#include <QtCore/QTimer>

#include <qcoro/qcorotimer.h>

#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/circle/circle_topics.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community_user.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<CircleList, CircleListKey> circleListProvider{"circleListProvider"};
const provider::AsyncNotifierFamily<CircleMyList, CircleMyListKey> circleMyListProvider{"circleMyListProvider"};
const provider::AsyncNotifierFamily<UserCircleList, UserCircleListKey> userCircleListProvider{
    "userCircleListProvider"};
// Unlike the three above, this is a plain notifier family: its build returns a state at once, with
// nothing to await.
const provider::NotifierFamily<CircleSearchList, std::string> circleSearchListProvider{"circleSearchListProvider"};

namespace {

// A full page is taken to mean that more may follow. With 40 posts, pages 1 and 2 each bring 20
// and give hasMore; page 3 comes back empty and gives noMore.
PageStatus statusOfPage(size_t received) {
  return received < static_cast<size_t>(kCirclePageSize) ? PageStatus::noMore : PageStatus::hasMore;
}

// The held posts followed by the received ones the list does not hold yet.
std::vector<models::PostPtr> appendUnseen(std::vector<models::PostPtr> held, const std::vector<models::PostPtr>& more) {
  // Holds the ids of both lists, so repeats within the new page are dropped too: held A, B and
  // received B, C, C give A, B, C. The held copy of B stays. Null entries are skipped only in the
  // received list.
  std::set<std::string> seen;
  for (const auto& p : held) seen.insert(p->postId);
  for (const auto& p : more)
    if (p && seen.insert(p->postId).second) held.push_back(p);
  return held;
}

// Works on a copy of the list and stops at the first match, as a list holds one post per id. An
// unknown id returns the list unchanged. The post must not be null.
std::vector<models::PostPtr> replaced(std::vector<models::PostPtr> list, const models::PostPtr& post) {
  for (auto& p : list)
    if (p->postId == post->postId) {
      p = post;
      break;
    }
  return list;
}

std::vector<models::PostPtr> without(const std::vector<models::PostPtr>& list, const std::string& postId) {
  std::vector<models::PostPtr> rest;
  for (const auto& p : list)
    if (p->postId != postId) rest.push_back(p);
  return rest;
}

// A rich-text post's text inserts; any other post's content as it is.
std::string plainContent(const models::PostModel& post) {
  if (!post.contentDelta) return post.content;
  std::string text;
  // Operations without a string insert add nothing to the text.
  for (const auto& op : post.contentDelta->operations())
    if (op.contains("insert") && op["insert"].is_string()) text += op["insert"].get<std::string>();
  return text;
}

}  // namespace

// An absent argument keeps the current value, while an empty vector is a real value and empties
// the list.
CircleListState CircleListState::copyWith(std::optional<std::vector<models::PostPtr>> nextList,
                                          std::optional<int64_t> nextPage,
                                          std::optional<PageStatus> nextStatus) const {
  return {nextList ? std::move(*nextList) : list, total, nextPage.value_or(page), nextStatus.value_or(pageStatus)};
}

std::string CircleListKey::toString() const {
  return circleId + ", " + models::circleListTypeName(type) + ", " + topicId.value_or("null");
}

// ---- CircleList ----

QCoro::Task<CircleListState> CircleList::build(provider::Ref& ref) {
  // Only the publish feed without a topic is kept until logout; the other tabs and the topic feeds
  // are not.
  if (isFirstTab()) cacheUntilLogout(ref);
  std::vector<models::PostPtr> posts = co_await loadRemoteData();
  // The first page is prepared like the later ones, so its authors' names and its topics show too.
  co_await prepare(posts);
  // Must be read before the posts are moved into the state, since the moved-from vector no longer
  // tells how many arrived.
  const PageStatus status = statusOfPage(posts.size());
  co_return CircleListState{std::move(posts), std::nullopt, 1, status};
}

// The feed type reaches the server only as a recommend flag; a topic feed is told apart by its
// topicId.
QCoro::Task<std::vector<models::PostPtr>> CircleList::loadRemoteData(std::optional<int64_t> page) {
  const api::CircleApi api(dal::dio());
  co_return co_await dal::maybeError(api.getPostList(key_.circleId, key_.type == models::CircleListType::recommend,
                                                     page, kCirclePageSize, key_.topicId));
}

// Edits the posts in place, so it has to finish before they are put into the state.
QCoro::Task<> CircleList::prepare(const std::vector<models::PostPtr>& posts) {
  // Copied: the list may be disposed while the authors are stored.
  const std::string circleId = key_.circleId;
  std::map<std::string, models::TopicModel> topics;
  // The topics are copied into the map before the first co_await, so nothing read through ref() is
  // used after a wait.
  const auto& held = ref().read(circleTopicListProvider(circleId));
  if (held.hasValue())
    for (const auto& t : held.value().topics) topics.emplace(t.topicId, t);
  for (const auto& post : posts) {
    if (!post) continue;
    if (post->mentionUsers)
      for (const auto& u : *post->mentionUsers) co_await StorageUtils::setUserAndRoles(u, circleId);
    co_await StorageUtils::setUserAndRoles(post->author, circleId);
    const auto found = post->topicId ? topics.find(*post->topicId) : topics.end();
    // Overwrites whatever topic the post had. If the topic list is not loaded or lacks the id, the
    // post ends up without a topic.
    post->topic = found == topics.end() ? std::nullopt : std::optional(found->second);
  }
}

// Loads the page after the held one. It does nothing before the first page has loaded or while the
// state is an error.
QCoro::Task<> CircleList::loadData() {
  if (!state().hasValue() || state().hasError()) co_return;
  const CircleListState current = state().value();
  const int64_t page = current.page + 1;
  // A page that comes back after the list was disposed or rebuilt is dropped.
  const provider::MountedToken token = ref().mounted();
  try {
    std::vector<models::PostPtr> posts = co_await loadRemoteData(page);
    if (!token) co_return;
    co_await prepare(posts);
    // Checked a second time because prepare also waits while it stores the users.
    if (!token) co_return;
    const PageStatus status = statusOfPage(posts.size());
    // The state is read again after the waits, so a post changed or removed meanwhile is not
    // brought back by the older snapshot. The snapshot serves only if no value is there.
    const CircleListState now = state().hasValue() ? state().value() : current;
    setData(now.copyWith(appendUnseen(now.list, posts), page, status));
  } catch (const std::exception& e) {
    log::warning(std::string("d-aze loadData ") + e.what());
    if (!token) co_return;
    const CircleListState now = state().hasValue() ? state().value() : current;
    // List and page number stay, so the next call repeats the failed page: with page 2 held and
    // page 3 failing, it asks for 3 again. The error is not passed to the caller.
    setData(now.copyWith(std::nullopt, std::nullopt, PageStatus::fail));
  }
}

QCoro::Task<> CircleList::updatePost(models::PostPtr post) {
  // A feed that failed to load hands its stored error to the caller instead of ignoring the
  // change; deletePost and keepOnlyFirstPage do the same.
  if (state().hasError()) std::rethrow_exception(state().error());
  if (!state().hasValue() || !post) co_return;
  setData(state().value().copyWith(replaced(state().value().list, post)));
}

QCoro::Task<> CircleList::deletePost(std::string postId) {
  if (state().hasError()) std::rethrow_exception(state().error());
  if (!state().hasValue()) co_return;
  setData(state().value().copyWith(without(state().value().list, postId)));
}

QCoro::Task<> CircleList::keepOnlyFirstPage() {
  if (state().hasError()) std::rethrow_exception(state().error());
  if (!state().hasValue()) co_return;
  auto list = state().value().list;
  // More than a page held means a further page exists: the trimmed feed can page again.
  const bool trimmed = list.size() > static_cast<size_t>(kCirclePageSize);
  // With 45 posts held, the first 20 stay and the page goes back to 1, so the next loadData asks
  // for page 2.
  if (trimmed) list.resize(kCirclePageSize);
  setData(state().value().copyWith(std::move(list), 1, trimmed ? PageStatus::hasMore : PageStatus::noMore));
}

// ---- lists fed by the content events ----

QCoro::Task<CircleListState> EventFedCircleList::buildFeed(provider::Ref& ref) {
  // Subscribes before the first fetch. Events that arrive while no value is held have no effect,
  // because both in-place methods return early.
  auto sub = GlobalEvents::instance().listen<GlobalEventCircleOperate>([this, &ref](const GlobalEventCircleOperate& e) {
    if (!accepts(ref, e)) return;
    if (e.operation == OperateType::delete_ && e.postId) deletePostInPlace(*e.postId);
    // The list gets its own copy of the event's post, so it does not point into the event.
    if (e.operation == OperateType::update && e.post) updatePostInPlace(std::make_shared<models::PostModel>(*e.post));
  });
  // The handler captures this and ref by address, so the subscription has to end with the
  // provider.
  ref.onDispose([sub]() mutable { sub.cancel(); });
  co_return co_await fetch(std::nullopt);
}

QCoro::Task<> EventFedCircleList::loadMore() {
  // An error is thrown only when there is no list to fall back on; with a list still held, paging
  // goes on, unlike CircleList::loadData.
  if (state().hasError() && !state().hasValue()) std::rethrow_exception(state().error());
  if (!state().hasValue()) co_return;
  const CircleListState current = state().value();
  const provider::MountedToken token = ref().mounted();
  try {
    CircleListState more = co_await fetch(current.page + 1);
    if (!token) co_return;
    const CircleListState now = state().hasValue() ? state().value() : current;
    CircleListState next = now.copyWith(appendUnseen(now.list, more.list), current.page + 1, more.pageStatus);
    // copyWith carries the old total over, so the total of the new answer is set separately.
    next.total = more.total;
    setData(std::move(next));
  } catch (const std::exception& e) {
    log::warning(std::string("d-aze loadMore ") + e.what());
    if (!token) co_return;
    const CircleListState now = state().hasValue() ? state().value() : current;
    setData(now.copyWith(std::nullopt, std::nullopt, PageStatus::fail));
  }
}

void EventFedCircleList::updatePostInPlace(const models::PostPtr& post) {
  if (!state().hasValue()) return;
  setData(state().value().copyWith(replaced(state().value().list, post)));
}

// Removes the post from the list but leaves total and page as they are.
void EventFedCircleList::deletePostInPlace(const std::string& postId) {
  if (!state().hasValue()) return;
  setData(state().value().copyWith(without(state().value().list, postId)));
}

namespace {
// Takes any answer type with a list and a total. More than 19 posts means a full page of 20, the
// same limit as in statusOfPage, and the size is read before the list is moved out.
template <class Answer>
CircleListState stateOfAnswer(Answer answer, int64_t page) {
  const PageStatus status = answer.list.size() > static_cast<size_t>(kCirclePageSize - 1) ? PageStatus::hasMore
                                                                                          : PageStatus::noMore;
  return CircleListState{std::move(answer.list), answer.total, page, status};
}
}  // namespace

QCoro::Task<CircleListState> CircleMyList::build(provider::Ref& ref) {
  // Only the list across all communities is kept until logout.
  if (!communityId_) cacheUntilLogout(ref);
  co_return co_await buildFeed(ref);
}

QCoro::Task<CircleListState> CircleMyList::fetch(std::optional<int64_t> page) {
  models::CircleMyPostModel answer =
      co_await dal::maybeError(api_.getMyPostList(communityId_.value_or(""), kCirclePageSize, page));
  // The first load passes no page, and the state then records it as page 1.
  co_return stateOfAnswer(std::move(answer), page.value_or(1));
}

// Without a community each event is accepted. Otherwise the event's channel must be known and
// belong to this community; an event without a channel, or with one that is not held, is refused.
bool CircleMyList::accepts(provider::Ref& ref, const GlobalEventCircleOperate& event) {
  if (!communityId_) return true;
  if (!event.channelId) return false;
  const auto* channel = ref.read(channelsProvider).find(*event.channelId);
  return channel && (*channel)->communityId == *communityId_;
}

QCoro::Task<CircleListState> UserCircleList::build(provider::Ref& ref) { co_return co_await buildFeed(ref); }

QCoro::Task<models::UserPostListResult> UserCircleList::loadRemoteData(std::optional<int64_t> page) {
  co_return co_await dal::maybeError(api_.getUserPostList(key_.circleId, key_.userId, page, kCirclePageSize));
}

QCoro::Task<CircleListState> UserCircleList::fetch(std::optional<int64_t> page) {
  models::UserPostListResult answer = co_await loadRemoteData(page);
  co_return stateOfAnswer(std::move(answer), page.value_or(1));
}

bool UserCircleList::accepts(provider::Ref&, const GlobalEventCircleOperate& event) {
  // channelId is optional, and an absent one is never equal to a circle id, so such events are
  // refused.
  return event.channelId == key_.circleId;
}

// ---- CircleSearchList ----

std::chrono::milliseconds& CircleSearchList::searchDelay() {
  // One value shared by all searches and returned by reference, so a change applies to each search
  // started afterwards.
  static std::chrono::milliseconds delay{1000};
  return delay;
}

CircleSearchListState CircleSearchList::build(provider::Ref&) { return {}; }

// Looks through the publish feed, then the recommend feed, then one feed for each loaded topic;
// results keep that order.
std::vector<models::PostPtr> CircleSearchList::heldMatches(const QString& keyword) {
  std::vector<CircleListKey> feeds{{circleId_, models::CircleListType::publish, std::nullopt},
                                   {circleId_, models::CircleListType::recommend, std::nullopt}};
  const auto topicsOf = circleTopicListProvider(circleId_);
  if (ref().exists(topicsOf) && ref().read(topicsOf).hasValue())
    for (const auto& t : ref().read(topicsOf).value().topics)
      feeds.push_back({circleId_, models::CircleListType::topic, t.topicId});
  // A missing text never matches, and case is ignored.
  const auto has = [&](const std::optional<std::string>& text) {
    return text && QString::fromStdString(*text).contains(keyword, Qt::CaseInsensitive);
  };
  std::vector<models::PostPtr> found;
  std::set<std::string> seen;
  for (const auto& key : feeds) {
    const auto feed = circleListProvider(key);
    // Feeds that do not exist or have no value yet are passed over, so the result covers only what
    // has been loaded so far.
    if (!ref().exists(feed) || !ref().read(feed).hasValue()) continue;
    for (const auto& post : ref().read(feed).value().list) {
      const std::optional<std::string> plain = plainContent(*post);
      const bool match = has(post->title) || has(plain) || (post->topic && has(post->topic->name));
      // A post held by several feeds appears once, as the first matching copy. Its id is recorded
      // only on a match, so a copy that does not match does not hide a later one that does.
      if (match && seen.insert(post->postId).second) found.push_back(post);
    }
  }
  return found;
}

// Stores the keyword at once, but the posts change only after the delay.
QCoro::Task<> CircleSearchList::searchData(std::string keyword, bool loadMore) {
  log::info("d-aze CircleSearchList key: " + keyword + ", loadMore: " + (loadMore ? "true" : "false"));
  mutableState().keyword = keyword;
  try {
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(searchDelay());
    co_await wait;
    // An empty keyword clears the results and never reaches heldMatches, where it would match any
    // text present. With loadMore and a keyword the posts stay as they are, since heldMatches
    // already returns all matches at once.
    if (keyword.empty()) {
      mutableState().posts = {};
    } else if (!loadMore) {
      mutableState().posts = heldMatches(QString::fromStdString(keyword));
    }
  } catch (const std::exception& e) {
    log::error(std::string("d-aze CircleSearchList error: ") + e.what());
  }
  // Reached after a failure as well, because the handler above logs the error and does not rethrow
  // it.
  notifyListeners();
}

}  // namespace korvella::bl
