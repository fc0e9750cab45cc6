/*
 * Keeps the paged, searchable list of applications the user has authorized, and revokes them.
 * Building, refreshing and searching replace the list with a first page, fetched from cursor 0;
 * loading more appends the page that follows the last id shown; revoking drops the entry once the
 * request has gone through. The methods share keyword_ and loadingMore_, which can change while
 * one of them is suspended. Those that write state after a wait therefore take a mounted token
 * before it and check the token afterwards.
 */
#include "business_layer/src/providers/user/authorization_applications.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "data_access_layer/src/api/bot_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace {

using AppsState = AuthorizationApplicationsState;
using Value = provider::AsyncValue<AppsState>;

struct Page {
  std::vector<AuthorizedApplication> applications;
  bool hasMore = false;
};

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  // Text of nothing but whitespace ends here, as substr would throw on npos. Otherwise " ab "
  // gives first 1, last 2 and length 2.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

QCoro::Task<Page> loadApplications(int64_t cursor, std::string keyword) {
  keyword = trimmed(keyword);
  try {
    const api::BotApi api(dal::openApiDio());
    // A blank keyword is passed as absent, not as an empty string.
    std::vector<models::UserAuthorizedAppResult> records = co_await dal::maybeError(
        api.getUserAuthorizedApps(cursor, keyword.empty() ? std::nullopt : std::optional<std::string>(keyword)));
    Page page;
    // A full page is taken to mean that more may follow. When the total is an exact multiple of
    // the page size, one further load returns an empty page and turns this off.
    page.hasMore = records.size() >= std::size_t(AuthorizationApplicationsNotifier::kPageSize);
    for (auto& r : records) {
      // Read before the record is moved from on the next line.
      const QDateTime at = applicationCreatedAt(r.createdAt);
      page.applications.push_back(AuthorizedApplication{std::move(r), at});
    }
    co_return page;
  } catch (...) {
    // The stack of a resumed coroutine says nothing useful; the error's kind and text do.
    log::error("Authorization applications parsing failed: " + log::errorText(std::current_exception()) + "\n");
    throw;
  }
}

AppsState firstPageState(Page page) {
  AppsState s;
  s.applications = std::move(page.applications);
  s.hasMore = page.hasMore;
  return s;
}

// The first page for `keyword` as the provider's next value, a failure included.
QCoro::Task<Value> firstPageValue(std::string keyword) {
  // Turning a failure into a value lets the callers replace their loading state in either case,
  // instead of leaving it up when the request throws.
  try {
    co_return Value::data(firstPageState(co_await loadApplications(0, std::move(keyword))));
  } catch (...) {
    co_return Value::error(std::current_exception());
  }
}

// Holds the provider while an operation that must finish runs.
struct KeepAlive {
  explicit KeepAlive(provider::KeepAliveLink l) : link(std::move(l)) {}
  // Runs on every way out of the coroutine, exceptions included, so the provider is not held
  // longer than the operation.
  ~KeepAlive() { link.close(); }
  provider::KeepAliveLink link;
};

}  // namespace

// An absent field keeps its current value; a present but empty list does replace the old one.
AppsState AppsState::copyWith(const Changes& c) const {
  AppsState s = *this;
  if (c.applications) s.applications = *c.applications;
  if (c.hasMore) s.hasMore = *c.hasMore;
  if (c.isLoadingMore) s.isLoadingMore = *c.isLoadingMore;
  if (c.hasLoadMoreError) s.hasLoadMoreError = *c.hasLoadMoreError;
  return s;
}

QDateTime applicationCreatedAt(int64_t createdAt) {
  // Values below 10^12 are read as seconds: 1700000000 becomes 1700000000000, while 1700000000000
  // is already milliseconds and stays.
  const int64_t ms = createdAt < 1000000000000LL ? createdAt * 1000 : createdAt;
  return QDateTime::fromMSecsSinceEpoch(ms);
}

std::optional<int64_t> applicationIdNumber(const std::string& appId) {
  // The digit check comes first because from_chars would accept a leading minus, as in "-5".
  if (appId.empty() || !std::all_of(appId.begin(), appId.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return std::nullopt;
  int64_t n = 0;
  const auto [end, ec] = std::from_chars(appId.data(), appId.data() + appId.size(), n);
  // Too many digits end up here: 9223372036854775808 is one above the int64_t maximum and gives
  // none.
  if (ec != std::errc() || end != appId.data() + appId.size()) return std::nullopt;
  return n;
}

const provider::AsyncNotifierProvider<AuthorizationApplicationsNotifier> authorizationApplicationsProvider{
    "authorizationApplicationsProvider"};

QCoro::Task<AppsState> AuthorizationApplicationsNotifier::build(provider::Ref&) {
  loadingMore_ = false;
  Page page = co_await loadApplications(0, keyword_);
  co_return firstPageState(std::move(page));
}

QCoro::Task<> AuthorizationApplicationsNotifier::loadMore() {
  // No suspension lies between this check and setting loadingMore_, so a second call made during a
  // load returns at once.
  if (loadingMore_ || state().isLoading() || state().hasError() || !state().hasValue()) co_return;
  const AppsState before = state().value();
  if (!before.hasMore || before.applications.empty()) co_return;
  const std::string& lastId = before.applications.back().appResult.appId;
  const std::optional<int64_t> cursor = applicationIdNumber(lastId);
  if (!cursor) {
    // Without a numeric last id there is no cursor for the next page, so paging stops and the
    // error flag is raised; the entries already shown stay.
    setData(before.copyWith({.hasMore = false, .hasLoadMoreError = true}));
    log::error("Invalid authorization application ID: " + lastId);
    co_return;
  }
  loadingMore_ = true;
  setData(before.copyWith({.isLoadingMore = true, .hasLoadMoreError = false}));
  const std::string keyword = keyword_;
  const provider::MountedToken token = ref().mounted();
  try {
    Page page = co_await loadApplications(*cursor, keyword);
    if (!token) co_return;
    loadingMore_ = false;
    // The page belongs to an earlier search and must not be appended to the new one's list.
    if (keyword_ != keyword) co_return;
    std::vector<AuthorizedApplication> all = before.applications;
    for (auto& a : page.applications) all.push_back(std::move(a));
    setData(before.copyWith(
        {.applications = std::move(all), .hasMore = page.hasMore, .isLoadingMore = false, .hasLoadMoreError = false}));
  } catch (...) {
    if (token) {
      loadingMore_ = false;
      setData(before.copyWith({.isLoadingMore = false, .hasLoadMoreError = true}));
    }
    throw;
  }
}

QCoro::Task<> AuthorizationApplicationsNotifier::refresh() {
  KeepAlive hold(ref().keepAlive());
  loadingMore_ = false;
  // Set before the wait, which also makes loadMore return early while the first page is on its
  // way.
  setState(Value::loading());
  const provider::MountedToken token = ref().mounted();
  Value next = co_await firstPageValue(keyword_);
  if (token) setState(std::move(next));
}

QCoro::Task<> AuthorizationApplicationsNotifier::search(std::string keyword) {
  keyword = trimmed(keyword);
  // Compared after trimming, so adding a space to the current keyword sends no request.
  if (keyword == keyword_) co_return;
  keyword_ = keyword;
  loadingMore_ = false;
  setState(Value::loading());
  const provider::MountedToken token = ref().mounted();
  Value next = co_await firstPageValue(keyword);
  // Searching "a" and then "ab" leaves keyword_ at "ab", so a late answer for "a" is dropped.
  if (token && keyword_ == keyword) setState(std::move(next));
}

QCoro::Task<> AuthorizationApplicationsNotifier::revoke(AuthorizedApplication application) {
  KeepAlive hold(ref().keepAlive());
  const std::string appId = application.appResult.appId;
  // The id goes into the request's path: only decimal ids are sent.
  if (!applicationIdNumber(appId)) throw std::invalid_argument("Invalid authorization application ID: " + appId);
  const provider::MountedToken token = ref().mounted();
  const api::BotApi api(dal::openApiDio());
  co_await dal::maybeErrorWithoutData(api.removeUserAuthorizedApp(appId));
  if (!token || !state().hasValue()) co_return;
  // The list is read after the request, not before it, so entries loaded in the meantime are kept.
  std::vector<AuthorizedApplication> kept = state().value().applications;
  std::erase_if(kept, [&appId](const AuthorizedApplication& a) { return a.appResult.appId == appId; });
  setData(state().value().copyWith({.applications = std::move(kept)}));
}

}  // namespace korvella::bl
