/*
 * Keeps one community's market state and pages the store into it. A refresh started by
 * `AppMarketPaging` takes a new generation, reads the added apps when no keyword is set, then
 * fetches page one through `AppIntegration::loadData`; `loadAt` publishes the rows and settles the
 * indicators. Added apps come first because rows are marked against `addedList` as they are made.
 * After a wait, a `MountedToken` or `alive_` is checked before the holder's state or the page is
 * touched, since either can go while a request runs.
 */
#include "app/pages/robot/providers/app_integration.h"

#include <exception>
#include <string_view>
#include <unordered_set>

#include "data_access_layer/src/api/bot_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"

namespace korvella::robot {

using mixins::IndicatorResult;
using models::RobotListResult;

const provider::NotifierFamily<AppIntegration, std::string> appIntegrationProvider{"appIntegrationProvider"};

// A change left unset keeps the old value, while one set to an empty list clears it. `refreshing`
// has no entry in `Changes`, so copying the whole state is what carries a running refresh through
// each publish.
AppIntegrationPageState AppIntegrationPageState::copyWith(Changes c) const {
  AppIntegrationPageState out = *this;
  if (c.addedList) out.addedList = std::move(*c.addedList);
  if (c.allList) out.allList = std::move(*c.allList);
  if (c.hasFocus) out.hasFocus = *c.hasFocus;
  if (c.isSearch) out.isSearch = *c.isSearch;
  if (c.isShowAddedList) out.isShowAddedList = *c.isShowAddedList;
  if (c.isShowAllButton) out.isShowAllButton = *c.isShowAllButton;
  if (c.search) out.search = std::move(*c.search);
  return out;
}

AppIntegrationPageState AppIntegration::build(provider::Ref&) { return {}; }

QCoro::Task<std::vector<RobotListResult>> AppIntegration::getAppStore(bool refresh) {
  // `rows` refers into the current state, so the cursor and keyword are copied out before
  // `updateFlag` publishes a new one. With rows ending in app id "42" a load-more sends "42"; a
  // refresh sends "0" whatever is loaded.
  const auto& rows = state().allList;
  const std::string after = refresh || rows.empty() ? std::string("0") : rows.back()->robot.appId;
  const std::string keyword = state().search;
  const bool isSearch = !keyword.empty();
  updateFlag(isSearch, !isSearch);
  const api::BotApi open(dal::openApiDio());
  co_return co_await dal::maybeError(
      open.getAppStore(after, isSearch ? std::optional(keyword) : std::nullopt, communityId_));
}

QCoro::Task<std::vector<RobotRow>> AppIntegration::loadData(bool refresh, std::function<void()> onStart) {
  const provider::MountedToken token = ref().mounted();
  if (onStart) onStart();
  std::vector<RobotListResult> page;
  try {
    page = co_await getAppStore(refresh);
  } catch (const std::exception& e) {
    log::error(std::string("getAppStore error：") + e.what());
  }
  // With the holder gone its state is not read, and the rows are marked against an empty list. A
  // failed request arrives here too, with `page` still empty.
  if (!token) co_return updateAllAppState(page, {});
  co_return updateAllAppState(page, state().addedList);
}

namespace {

// Builds new row objects even when the input is rows, because a row is const and its mark can't
// change in place. `ids` holds views into the strings of `added`, which must stay unchanged until
// the loop ends.
template <class Entries, class RobotOf>
std::vector<RobotRow> markedRows(const Entries& entries, const std::vector<RobotListResult>& added, RobotOf robotOf) {
  std::unordered_set<std::string_view> ids;
  ids.reserve(added.size());
  for (const auto& a : added) ids.insert(a.appId);
  std::vector<RobotRow> rows;
  rows.reserve(entries.size());
  for (const auto& e : entries) {
    const RobotListResult& app = robotOf(e);
    rows.push_back(std::make_shared<const RobotDataState>(RobotDataState{app, ids.count(app.appId) > 0}));
  }
  return rows;
}

}  // namespace

std::vector<RobotRow> AppIntegration::updateAllAppState(const std::vector<RobotListResult>& page,
                                                        const std::vector<RobotListResult>& added) {
  return markedRows(page, added, [](const RobotListResult& a) -> const RobotListResult& { return a; });
}

std::vector<RobotRow> AppIntegration::remarkRows(const std::vector<RobotRow>& rows,
                                                 const std::vector<RobotListResult>& added) {
  return markedRows(rows, added, [](const RobotRow& r) -> const RobotListResult& { return r->robot; });
}

void AppIntegration::refreshAllList(std::vector<RobotRow> rows) {
  setState(state().copyWith({.allList = std::move(rows)}));
}

// Identity is the object's address, not the app id. With A and B loaded, appending the objects B,
// C, C gives A, B, C, as each insert also catches repeats within `rows`.
void AppIntegration::addListToAllList(const std::vector<RobotRow>& rows) {
  std::vector<RobotRow> all = state().allList;
  std::unordered_set<const RobotDataState*> present;
  for (const auto& r : all) present.insert(r.get());
  for (const auto& r : rows)
    if (present.insert(r.get()).second) all.push_back(r);
  setState(state().copyWith({.allList = std::move(all)}));
}

void AppIntegration::updateFlag(bool isSearch, bool showAdded) {
  setState(state().copyWith({.isSearch = isSearch, .isShowAddedList = showAdded && !state().addedList.empty()}));
}

QCoro::Task<std::vector<models::AppsAddedResult>> AppIntegration::getAddedApp() {
  const api::BotApi main(dal::dio());
  co_return co_await dal::maybeError(main.getAddedApp(communityId_));
}

QCoro::Task<std::optional<std::vector<RobotListResult>>> AppIntegration::queryAdded() {
  const provider::MountedToken token = ref().mounted();
  try {
    const std::vector<models::AppsAddedResult> added = co_await getAddedApp();
    if (!token) co_return std::nullopt;
    // No added apps means no ids to ask the store for, so the section is cleared and the second
    // request skipped.
    if (added.empty()) {
      setState(state().copyWith({.addedList = std::vector<RobotListResult>{}, .isShowAddedList = false}));
      co_return std::nullopt;
    }
    std::string ids;
    for (const auto& a : added) ids += (ids.empty() ? "" : ",") + a.appid;
    const api::BotApi open(dal::openApiDio());
    std::vector<RobotListResult> apps = co_await dal::maybeError(open.getAppStoreApps(ids));
    if (!token) co_return apps;
    if (!apps.empty())
      updateAll(apps, apps.size() > 4);
    else
      setState(state().copyWith({.addedList = std::vector<RobotListResult>{}, .isShowAddedList = false}));
    co_return apps;
  } catch (const std::exception&) {
    if (token) refreshAllList({});
    co_return std::nullopt;
  }
}

// Four apps pass false for `moreThanFour`, five pass true.
void AppIntegration::updateAll(std::vector<RobotListResult> added, bool moreThanFour) {
  setState(state().copyWith({.addedList = std::move(added), .isShowAddedList = true, .isShowAllButton = moreThanFour}));
}

void AppIntegration::updateShowAddedListFlag() { setState(state().copyWith({.isShowAddedList = false})); }

void AppIntegration::refreshAddedList(std::vector<RobotListResult> added) {
  setState(state().copyWith({.addedList = std::move(added)}));
}

void AppIntegration::updateFocus(bool focus) { setState(state().copyWith({.hasFocus = focus})); }

void AppIntegration::updateSearch(std::string search) { setState(state().copyWith({.search = std::move(search)})); }

QCoro::Task<> AppIntegration::refreshAddedApp() {
  const provider::MountedToken token = ref().mounted();
  const std::optional<std::vector<RobotListResult>> added = co_await queryAdded();
  if (!token) co_return;
  // No value covers two cases: with no added apps the rows are re-marked as not added, and after a
  // failure `queryAdded` has already emptied them, so nothing is left to re-mark.
  refreshAllList(remarkRows(state().allList, added.value_or(std::vector<RobotListResult>{})));
}

// ---- the market page's paging ----

AppMarketPaging::AppMarketPaging(provider::Container& container, std::string communityId,
                                 mixins::ListController& controller)
    : container_(container), communityId_(std::move(communityId)), controller_(controller) {
  // The listener does nothing; the subscription is what counts, as an unwatched market is dropped
  // together with its rows and generation.
  watching_ = container_.listen(appIntegrationProvider(communityId_),
                                [](const AppIntegrationPageState*, const AppIntegrationPageState&) {});
}

// Running coroutines hold their own copy of the pointer, so they can read the flag after this
// object is gone.
AppMarketPaging::~AppMarketPaging() { *alive_ = false; }

AppIntegration& AppMarketPaging::market() { return container_.notifier(appIntegrationProvider(communityId_)); }

QCoro::Task<IndicatorResult> AppMarketPaging::refresh() {
  if (const auto& running = container_.read(appIntegrationProvider(communityId_)).refreshing)
    co_return co_await RefreshRun(*running);
  // The run is stored before it starts, so a second call made while the first waits finds it. It
  // runs detached and takes the handle by value, so it still answers other waiters if this page
  // closes.
  RefreshRun run;
  market().setRefreshing(run);
  korvella::runDetached(runRefresh(run));
  co_return co_await run;
}

QCoro::Task<> AppMarketPaging::runRefresh(RefreshRun run) {
  // Copied up front: after a wait `this` may be gone, and the clean-up at the end uses only these
  // locals.
  const auto alive = alive_;
  provider::Container* container = &container_;  // outlives the page
  const std::string communityId = communityId_;
  // Pages asked for before this refresh are stale from here on.
  const uint64_t generation = market().nextGeneration();
  IndicatorResult result = IndicatorResult::fail;
  try {
    if (container_.read(appIntegrationProvider(communityId_)).search.empty()) co_await market().queryAdded();
    if (*alive) result = co_await loadAt(true, generation);
  } catch (const std::exception& e) {
    log::error(std::string("app market refresh error: ") + e.what());
  }
  // Cleared even when this page is gone: another watcher's next refresh must run anew.
  const auto market = appIntegrationProvider(communityId);
  if (container->exists(market) && container->read(market).refreshing == run)
    container->notifier(market).setRefreshing(std::nullopt);
  // Set last, so a waiter that refreshes again on waking finds no run in progress and starts a new
  // one.
  run.set(result);
}

QCoro::Task<IndicatorResult> AppMarketPaging::load(bool refresh) {
  co_return co_await loadAt(refresh, market().generation());
}

QCoro::Task<std::vector<RobotRow>> AppMarketPaging::loadData(bool refresh) {
  co_return co_await market().loadData(refresh, [this] {
    controller_.finishRefresh(IndicatorResult::none);
    controller_.finishLoad(IndicatorResult::none);
  });
}

QCoro::Task<IndicatorResult> AppMarketPaging::loadAt(bool refresh, uint64_t generation) {
  const auto alive = alive_;
  try {
    std::vector<RobotRow> rows = co_await loadData(refresh);
    if (!*alive) co_return IndicatorResult::none;
    AppIntegration& m = market();
    // A trace: a refresh moves the generation from 0 to 1, and a load-more begun meanwhile also
    // carries 1. When the refresh publishes, the number becomes 2, so the load-more coming back
    // with 1 adds no rows and returns `none`.
    if (m.generation() != generation) {
      // A refresh began or replaced the catalogue meanwhile: this page belongs to an older list.
      loading = false;
      co_return IndicatorResult::none;
    }
    const size_t count = rows.size();
    if (refresh) {
      m.refreshAllList(std::move(rows));
      m.nextGeneration();  // load-mores started during this refresh paged the old list
    } else {
      m.addListToAllList(rows);
    }
    loading = false;
    // Only a full page can have a successor: 10 rows give `success`, 9 give `noMore`. A short page
    // settles both indicators, whether it came from a refresh or a load-more.
    if (count >= size_t(AppIntegrationPageState::pageSize)) {
      if (refresh)
        controller_.finishRefresh(IndicatorResult::success);
      else
        controller_.finishLoad(IndicatorResult::success);
      co_return IndicatorResult::success;
    }
    controller_.finishRefresh(IndicatorResult::success);
    controller_.finishLoad(IndicatorResult::noMore);
    co_return IndicatorResult::noMore;
  } catch (const std::exception& e) {
    log::error(std::string("app market load error: ") + e.what());
  }
  if (*alive) market().refreshAllList({});
  co_return IndicatorResult::fail;
}

}  // namespace korvella::robot
