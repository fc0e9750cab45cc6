// Re-marking 1,000 loaded market rows after the added apps changed, against rebuilding a plain vector of the
// same rows with a hash-set lookup.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/pages/robot/providers/app_integration.h"
#include "provider/src/provider.h"

namespace {

using korvella::models::RobotListResult;

// Times two ways to set the added mark on 1,000 market rows when every seventh app is added. One
// re-marks the rows held in the market's provider state and stores them back; the other copies
// them into a new vector with a set of ids. Both start from the same generated apps with no row
// marked.
std::vector<RobotListResult> catalogue(int n) {
  std::vector<RobotListResult> out;
  for (int i = 0; i < n; ++i) {
    RobotListResult a;
    a.appId = std::to_string(700000000000000000LL + i);
    a.botId = std::to_string(710000000000000000LL + i);
    a.name = "App " + std::to_string(i);
    a.icon = "https://files.example/icons/" + a.appId + ".png";
    a.description = "An app of the store";
    a.scopes = std::vector<std::string>{"commands"};
    out.push_back(std::move(a));
  }
  return out;
}

std::vector<RobotListResult> addedOf(const std::vector<RobotListResult>& all) {
  std::vector<RobotListResult> added;
  // For 1,000 apps this takes indexes 0, 7 and so on up to 994, which makes 143 added apps.
  for (size_t i = 0; i < all.size(); i += 7) added.push_back(all[i]);
  return added;
}

void BM_RefreshAddedAppRows(benchmark::State& state) {
  using namespace korvella::robot;
  korvella::provider::Container container;
  const auto all = catalogue(1000);
  const auto added = addedOf(all);
  // Kept until the function ends, so the provider has a listener throughout the timed loop.
  auto sub = container.listen(appIntegrationProvider(std::string("c1")),
                              [](const AppIntegrationPageState*, const AppIntegrationPageState&) {});
  AppIntegration& market = container.notifier(appIntegrationProvider(std::string("c1")));
  market.refreshAllList(AppIntegration::updateAllAppState(all, {}));
  for (auto _ : state) {
    // What refreshAddedApp does once the added apps are back.
    market.refreshAllList(
        AppIntegration::remarkRows(container.read(appIntegrationProvider(std::string("c1"))).allList, added));
    benchmark::DoNotOptimize(container.read(appIntegrationProvider(std::string("c1"))).allList.data());
  }
}
BENCHMARK(BM_RefreshAddedAppRows);

void BM_PlainVectorRebuild(benchmark::State& state) {
  struct Row {
    RobotListResult robot;
    bool isAdded;
  };
  const auto all = catalogue(1000);
  const auto added = addedOf(all);
  std::vector<Row> rows;
  for (const auto& a : all) rows.push_back({a, false});
  for (auto _ : state) {
    // The set is rebuilt in each iteration, so its cost is part of the measured time.
    std::unordered_set<std::string> ids;
    for (const auto& a : added) ids.insert(a.appId);
    std::vector<Row> next;
    next.reserve(rows.size());
    // Each row's app is copied, strings included; just the finished vector is moved.
    for (const auto& r : rows) next.push_back({r.robot, ids.count(r.robot.appId) > 0});
    rows = std::move(next);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_PlainVectorRebuild);

}  // namespace

BENCHMARK_MAIN();
