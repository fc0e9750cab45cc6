// A community's app market: the store's catalogue page by page (optionally by keyword), each row marked added
// or not, and the apps the community has added. One holder per community id, made when first watched and
// dropped when unwatched, so every visit starts from the initial state. Failures never reach the user here: a
// failed store page reads as an empty page (logged), a failed added-apps read empties the catalogue.
//
// `AppMarketPaging` is the driver the market page runs on top of it: refresh (concurrent refreshes share one
// run), load more, and the end-of-list test. Every page it asks for carries the market's generation; a page
// that comes back after a refresh began or replaced the catalogue is dropped, so a load-more never appends
// rows of an older keyword.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/mixins/list_indicator.h"
#include "app/mixins/shared_result.h"
#include "data_access_layer/src/models/app_store.h"
#include "provider/src/provider.h"

namespace korvella::robot {

// One catalogue row. Rows are the same row only when they are the same object.
struct RobotDataState {
  models::RobotListResult robot;
  bool isAdded = false;  // among the community's added apps when the row was made
};
using RobotRow = std::shared_ptr<const RobotDataState>;

using RefreshRun = mixins::SharedResult<mixins::IndicatorResult>;

struct AppIntegrationPageState {
  std::vector<models::RobotListResult> addedList;  // in the store's order
  std::vector<RobotRow> allList;                   // in page order
  bool isShowAddedList = false;
  bool isSearch = false;         // the last store query carried a keyword
  bool isShowAllButton = false;  // more than 4 apps are added
  std::string search;            // assigned in place by the market page (AppIntegration::assignSearch)
  static constexpr int pageSize = 10;
  bool hasFocus = false;
  std::optional<RefreshRun> refreshing;  // the refresh now running; carried by every copy

  struct Changes {
    std::optional<std::vector<models::RobotListResult>> addedList;
    std::optional<std::vector<RobotRow>> allList;
    std::optional<bool> hasFocus, isSearch, isShowAddedList, isShowAllButton;
    std::optional<std::string> search;
  };
  AppIntegrationPageState copyWith(Changes c) const;
  bool operator==(const AppIntegrationPageState&) const = default;
};

class AppIntegration : public provider::Notifier<AppIntegrationPageState> {
 public:
  using State = AppIntegrationPageState;
  explicit AppIntegration(std::string communityId) : communityId_(std::move(communityId)) {}
  State build(provider::Ref& ref) override;
  const std::string& communityId() const { return communityId_; }

  // Calls `onStart`, reads one store page and marks each entry against `addedList`.
  QCoro::Task<std::vector<RobotRow>> loadData(bool refresh, std::function<void()> onStart = {});
  // Cursor "0" on a refresh, else the last row's app id ("0" with no rows); fails as the service does.
  QCoro::Task<std::vector<models::RobotListResult>> getAppStore(bool refresh);
  static std::vector<RobotRow> updateAllAppState(const std::vector<models::RobotListResult>& page,
                                                 const std::vector<models::RobotListResult>& added);
  // New rows of the same entries, in order, marked against `added`.
  static std::vector<RobotRow> remarkRows(const std::vector<RobotRow>& rows,
                                          const std::vector<models::RobotListResult>& added);
  void refreshAllList(std::vector<RobotRow> rows);
  // Appends, leaving out rows already present (the same object).
  void addListToAllList(const std::vector<RobotRow>& rows);
  void updateFlag(bool isSearch, bool showAdded);
  // Reloads the added apps; none when the community has none or the read failed.
  QCoro::Task<std::optional<std::vector<models::RobotListResult>>> queryAdded();
  void updateAll(std::vector<models::RobotListResult> added, bool moreThanFour);
  void updateShowAddedListFlag();
  void refreshAddedList(std::vector<models::RobotListResult> added);
  QCoro::Task<std::vector<models::AppsAddedResult>> getAddedApp();
  void updateFocus(bool focus);
  void updateSearch(std::string search);
  // The keyword for the next refresh, told to nobody until that refresh publishes.
  void assignSearch(std::string search) { mutableState().search = std::move(search); }
  // Reloads the added apps and re-marks the loaded rows, in order; no store request.
  QCoro::Task<> refreshAddedApp();

  // The paging generation: a page asked for under an older one is stale.
  uint64_t generation() const { return generation_; }
  uint64_t nextGeneration() { return ++generation_; }
  void setRefreshing(std::optional<RefreshRun> run) { mutableState().refreshing = std::move(run); }

 private:
  std::string communityId_;
  uint64_t generation_ = 0;
};

// Keyed by community id; prints as "appIntegrationProvider(<id>)".
extern const provider::NotifierFamily<AppIntegration, std::string> appIntegrationProvider;

// The market page's paging. It watches the community's market for its own life; the page owns `controller`
// and reads `loading`.
class AppMarketPaging {
 public:
  AppMarketPaging(provider::Container& container, std::string communityId, mixins::ListController& controller);
  ~AppMarketPaging();
  AppMarketPaging(const AppMarketPaging&) = delete;
  AppMarketPaging& operator=(const AppMarketPaging&) = delete;

  // The running refresh when there is one; otherwise added apps first (without a keyword), then page one.
  QCoro::Task<mixins::IndicatorResult> refresh();
  QCoro::Task<mixins::IndicatorResult> load(bool refresh);
  // A page, with the indicators' header and footer reset as it starts.
  QCoro::Task<std::vector<RobotRow>> loadData(bool refresh);

  bool loading = false;
  AppIntegration& market();

 private:
  QCoro::Task<> runRefresh(RefreshRun run);
  QCoro::Task<mixins::IndicatorResult> loadAt(bool refresh, uint64_t generation);

  provider::Container& container_;
  std::string communityId_;
  mixins::ListController& controller_;
  provider::Subscription watching_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::robot
