/*
 * Loads a question list page by page into a shared state object that build creates and the other
 * methods change in place. loadData takes page, order and filter from that state, appends what
 * addData finds new, and reports the row changes before it notifies listeners. updateOrder writes
 * the filter into the state first and then reloads from page 1. updatePost and deletePost work on
 * the held rows alone and send no request. Without a state value, loadData gives `fail` and the
 * other three return at once.
 */
#include "business_layer/src/providers/question_answer/question_list.h"

#include <set>

#include "business_layer/src/extensions/content_extension.h"
#include "data_access_layer/src/api/question_answer_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<QuestionList, QuestionListKey> questionListProvider{"questionListProvider"};

// There is no default case, so a compiler that checks enum switches can point out a new order that
// has no text here.
std::string questionOrderText(QuestionOrderType order) {
  switch (order) {
    case QuestionOrderType::earliest: return "earliest";
    case QuestionOrderType::mostAsk: return "most_ask";
    case QuestionOrderType::latest: break;
  }
  return "latest";
}

std::string QuestionListKey::toString() const {
  return channelId + ", " + std::to_string(static_cast<int>(type));
}

// A failed request leaves as an exception; build and loadData each catch it in their own way. An
// absent `resolve` stays out of the query, which is not the same as sending false.
QCoro::Task<models::QuestionPostList> QuestionList::loadRemoteData(QuestionOrderType order, int64_t page,
                                                                   std::optional<bool> resolve) {
  const api::QuestionAnswerApi api(dal::dio());
  const std::string text = questionOrderText(order);
  switch (key_.type) {
    case models::QuestionListType::featured:
      // The page size of 20, the same in all three requests, belongs with the `> 19` test in
      // loadData: change them together.
      co_return co_await dal::maybeError(api.getRecommendPostList(key_.channelId, 20, text, page, resolve));
    case models::QuestionListType::favorite:
      co_return co_await dal::maybeError(api.getFavoritesPostList(key_.channelId, 20, text, page, resolve));
    case models::QuestionListType::all: break;
  }
  co_return co_await dal::maybeError(api.getAllPostList(key_.channelId, 20, text, page, resolve));
}

// insert().second is true only for an id not seen before, so null entries and repeats within
// `more` are dropped too. With ids 1, 2 held and 2, 3, 3 coming in, one question is appended and 1
// returned. Entries of `target` must not be null.
size_t QuestionList::addData(std::vector<models::QuestionPostPtr>& target,
                             const std::vector<models::QuestionPostPtr>& more) {
  std::set<std::string> held;
  for (const auto& q : target) held.insert(q->postId);
  const size_t before = target.size();
  for (const auto& q : more)
    if (q && held.insert(q->postId).second) target.push_back(q);
  return target.size() - before;
}

QCoro::Task<std::shared_ptr<QuestionListState>> QuestionList::build(provider::Ref&) {
  auto state = std::make_shared<QuestionListState>();
  try {
    const models::QuestionPostList first = co_await loadRemoteData(QuestionOrderType::latest, 1);
    // Set only once page 1 is in, as `page` names the next page to request.
    state->page = 2;
    log::info("d-aze QuestionList build: " + std::to_string(first.list.size()));
    addData(state->list, first.list);
  } catch (const std::exception& e) {
    log::error(std::string("d-aze QuestionList build error: ") + e.what());
    // Thrown on after logging, so the failure reaches whoever awaits build.
    throw;
  }
  co_return state;
}

QCoro::Task<LoadResult> QuestionList::loadData(bool isInit) {
  if (!state().hasValue()) co_return LoadResult::fail;
  // A copy of the shared pointer, which keeps the state alive across the await even if the
  // notifier goes away.
  const auto s = state().value();
  const std::weak_ptr<int> life = life_;
  try {
    const models::QuestionPostList got = co_await loadRemoteData(s->order, isInit ? 1 : s->page, s->resolve);
    // The notifier may be gone after the await, and notifyListeners below needs it. `life` is a
    // local of the coroutine, so it can be asked without touching the notifier.
    if (life.expired()) co_return LoadResult::fail;
    if (isInit) {
      // The old rows go only now, with the new page in hand, so a failed refresh leaves the list
      // as it was. The count is taken before clear(): five rows are told as removed from 0, count
      // 5.
      const int n = static_cast<int>(s->list.size());
      s->list.clear();
      s->tell({RowChange::Kind::removed, 0, n});
      s->page = 2;
    } else {
      // Counts pages answered, not rows gained: a page of questions already held still moves it
      // on.
      s->page += 1;
    }
    const int first = static_cast<int>(s->list.size());
    // addData runs as an argument, so the rows are in the list before the callback hears of them.
    // If it adds nothing the count is 0 and tell() stays silent.
    s->tell({RowChange::Kind::inserted, first, static_cast<int>(addData(s->list, got.list))});
    notifyListeners();
    // A refresh gives success however short its page is. For a next page the received count
    // decides, not the appended one: 20 means there may be more, 19 or fewer means the end.
    co_return isInit || got.list.size() > 19 ? LoadResult::success : LoadResult::noMore;
  } catch (const std::exception& e) {
    log::error(std::string("d-aze loadData error: ") + e.what());
    co_return LoadResult::fail;
  }
}

// The two absent values differ: no `resolve` removes the filter, no `order` keeps the current one.
// After (true, mostAsk), a call with only nullopt asks for every question, still by mostAsk.
QCoro::Task<> QuestionList::updateOrder(std::optional<bool> resolve, std::optional<QuestionOrderType> order) {
  if (!state().hasValue()) co_return;
  const auto s = state().value();
  s->resolve = resolve;
  if (order) s->order = *order;
  // Awaited, so whoever holds the list for this call holds it until the page is in.
  (void)co_await loadData(true);
}

QCoro::Task<> QuestionList::updatePost(models::QuestionPostPtr question) {
  if (!state().hasValue() || !question) co_return;
  const auto s = state().value();
  for (size_t i = 0; i < s->list.size(); ++i) {
    // A reference into the list, so the assignment below replaces the row's pointer. Ids are
    // unique thanks to addData, so the search ends at the first match.
    auto& held = s->list[i];
    if (held->postId != question->postId) continue;
    log::info("d-aze QuestionList updatePost: " + question->postId);
    // A copy keeps the record other holders see unchanged.
    auto next = std::make_shared<models::QuestionPostModel>(*held);
    updateByOther(*next, *question);
    held = std::move(next);
    s->tell({RowChange::Kind::changed, static_cast<int>(i), 1});
    notifyListeners();
    co_return;
  }
  log::info("d-aze QuestionList updatePost: not held " + question->postId);
}

QCoro::Task<> QuestionList::deletePost(std::string postId) {
  if (!state().hasValue()) co_return;
  const auto s = state().value();
  // Walks from the end, so an erase shifts only rows already looked at and each told index fits
  // the list at that moment. Matches at 1 and 3 are told as 3, then 1.
  for (size_t i = s->list.size(); i-- > 0;)
    if (s->list[i]->postId == postId) {
      s->list.erase(s->list.begin() + static_cast<std::ptrdiff_t>(i));
      s->tell({RowChange::Kind::removed, static_cast<int>(i), 1});
    }
  // Unlike updatePost, this notifies even when no row matched.
  notifyListeners();
}

}  // namespace korvella::bl
