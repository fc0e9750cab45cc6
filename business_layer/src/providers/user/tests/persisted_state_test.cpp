// Persisted notifier state across two containers on one database file.
#include <QtCore/QTemporaryDir>

#include "boxes/src/provider_json_storage.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "provider/src/microtask.h"

#include <qcoro/qcorotimer.h>

namespace korvella::bl {
namespace {

using korvella::testing::run;
using provider::Container;

// Both constants are in milliseconds, the unit of the fake clock and of expireAt. Two days come to
// 172,800,000 ms, the same span as the 172800 seconds that putRow passes.
constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kTwoDaysMs = 2 * kDayMs;

// An asynchronous persisted notifier whose build fails on demand.
bool g_failBuild = false;
class Counter : public provider::AsyncNotifier<int> {
 public:
  // The body has to follow counterProvider, because it names that provider, and the provider's
  // type in turn needs Counter to be declared.
  QCoro::Task<int> build(provider::Ref& ref) override;
};
const provider::AsyncNotifierProvider<Counter> counterProvider{"counterProvider"};
QCoro::Task<int> Counter::build(provider::Ref& ref) {
  // Registering comes before the first co_await, so the stored row can be restored while the build
  // is still waiting. The two lambdas turn 1 into "1" and back.
  provider::persist(
      ref, counterProvider, watchStorage(ref), "counter", [](const std::string& j) { return std::stoi(j); },
      [](int v) { return std::to_string(v); });
  co_await QCoro::sleepFor(std::chrono::milliseconds(50));  // answers after the local restore, as a fetch does
  // The throw comes after persist() has been called, so the error reaches a notifier that is
  // already tied to its stored row.
  if (g_failBuild) throw std::runtime_error("no counter");
  co_return 1;
}

class PersistedStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    ASSERT_TRUE(folder.isValid());
    // All three folders point into the temporary directory, which keeps the database file private
    // to one test.
    db::databaseSettings().folder = folder.path();
    db::databaseSettings().supportFolder = folder.path();
    db::databaseSettings().documentsFolder = folder.path();
    // The clock reads the member on each call, so a test moves time forward just by adding to now.
    db::databaseSettings().clock = [this] { return now; };
    db::AppDatabase::defaults("42");
  }
  void TearDown() override {
    // The database is closed while its settings still stand. Resetting them afterwards also drops
    // the clock lambda, which holds a pointer to this fixture.
    run([] { return db::currentDatabase().close(); });
    db::databaseSettings() = db::DatabaseSettings{};
    // The flag is a global and would otherwise make Counter fail in whichever test runs next.
    g_failBuild = false;
  }

  // Reads through a storage object of its own rather than a container's, so it shows what reached
  // the database. An absent row gives nullopt.
  std::optional<provider::StoredState> row(const std::string& key) {
    auto storage = std::make_shared<boxes::ProviderJsonStorage>();
    return run([storage, key] { return storage->read(key); });
  }
  void putRow(const std::string& key, const std::string& json, std::optional<std::string> destroyKey) {
    auto storage = std::make_shared<boxes::ProviderJsonStorage>();
    // 172800 seconds are two days, so a row put at time now expires at now + kTwoDaysMs.
    provider::PersistOptions options{std::move(destroyKey), std::chrono::seconds(172800)};
    run([storage, key, json, options] { return storage->write(key, json, options); });
  }
  // Lets the storage build, the restore and the writes land.
  static void settle() {
    // Forty rounds of 5 ms wait at least about 200 ms, well past the 50 ms of Counter::build.
    // Microtasks are drained in each round because event loop work can queue new ones.
    for (int i = 0; i < 40; ++i) {
      provider::microtask::drain();
      QTest::qWait(5);
    }
  }

  api::testing::ApiFixture fx;
  QTemporaryDir folder;
  std::int64_t now = 1'800'000'000'000;
};

TEST_F(PersistedStateTest, ToggledSwitchIsRestoredByTheNextContainerAndWrittenBackWithAFreshExpiry) {
  {
    // The inner scope destroys this container before the second one exists, so the switch can
    // reach the second only through the database.
    Container first;
    auto sub = first.listen(experimentalFeaturesProvider, [](const FeatureSwitches*, const FeatureSwitches&) {});
    settle();
    first.notifier(experimentalFeaturesProvider).toggle(ExperimentalFeature::debugDock, true);
    settle();
  }
  ASSERT_TRUE(row("experimental_features"));
  EXPECT_EQ(row("experimental_features")->json, R"({"debugDock":true})");
  EXPECT_EQ(row("experimental_features")->expireAt, now + kTwoDaysMs);

  // The row still has one day left here, so it is restored. Its expiry then moves from two to
  // three days after the start, which shows that the restored state was written again.
  now += kDayMs;
  Container second;
  auto sub = second.listen(experimentalFeaturesProvider, [](const FeatureSwitches*, const FeatureSwitches&) {});
  settle();
  EXPECT_TRUE(second.notifier(experimentalFeaturesProvider).isOn(ExperimentalFeature::debugDock));
  EXPECT_FALSE(second.notifier(experimentalFeaturesProvider).isOn(ExperimentalFeature::highlightMentionMe));
  EXPECT_EQ(row("experimental_features")->expireAt, now + kTwoDaysMs);
}

TEST_F(PersistedStateTest, ExpiredRowIsDeletedAndTheInitialStateKept) {
  putRow("experimental_features", R"({"debugDock":true})", std::nullopt);
  // One millisecond past the expiry, 172,800,001 ms after the row was written.
  now += kTwoDaysMs + 1;
  Container c;
  auto sub = c.listen(experimentalFeaturesProvider, [](const FeatureSwitches*, const FeatureSwitches&) {});
  settle();
  EXPECT_TRUE(c.read(experimentalFeaturesProvider).empty());
  EXPECT_FALSE(row("experimental_features"));
}

TEST_F(PersistedStateTest, CommonSettingIsReadOnlyUnderItsVersionTagThenReplacedByTheFetchedOne) {
  struct Row {
    std::optional<std::string> destroyKey;
    bool applied;
  };
  // The same stored value under a matching tag, another tag and no tag. Only "v2" lets it through;
  // the other two must lose the row before the fetch answers.
  for (const Row& r : {Row{std::string("v2"), true}, Row{std::string("v1"), false}, Row{std::nullopt, false}}) {
    SCOPED_TRACE(r.destroyKey.value_or("(none)"));
    fake::Answer slow = fake::Answer::ok(nlohmann::ordered_json{{"media_enable", false}});
    // Long enough that the stored row is read and checked first, even on a loaded machine.
    slow.delay = std::chrono::milliseconds(2000);
    fx.answer("CommonApi.getCommonSettingsInfo", slow);
    putRow("CommonSetting", R"({"media_enable":true})", r.destroyKey);

    Container c;
    auto sub =
        c.listen(commonSettingProvider, [](const models::CommonSettingsInfo*, const models::CommonSettingsInfo&) {});
    settle();
    // The fetch is still held back, so true can only have come from the stored row, and a rejected
    // row leaves the field unset.
    EXPECT_EQ(c.read(commonSettingProvider).mediaEnable, r.applied ? std::optional<bool>(true) : std::nullopt);
    EXPECT_EQ(row("CommonSetting").has_value(), r.applied);
    // An unset optional does not compare equal to false, so the wait ends only once the fetched
    // value has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(commonSettingProvider).mediaEnable == false; }, 10000));
    settle();
    ASSERT_TRUE(row("CommonSetting"));
    EXPECT_EQ(row("CommonSetting")->destroyKey, "v2");
    // The fallback is true, so a missing key fails the check instead of passing for the fetched
    // false.
    EXPECT_EQ(nlohmann::ordered_json::parse(row("CommonSetting")->json).value("media_enable", true), false);
  }
}

TEST_F(PersistedStateTest, AsynchronousNotifierWritesItsDataAndAnErrorDeletesTheRow) {
  // Gets the storage ready before Counter is first built. The returned subscription must be kept
  // by the caller so that the storage stays watched.
  const auto watchStorageFirst = [](Container& c) {
    auto sub = c.listen(storageProvider,
                        [](const provider::AsyncValue<StoragePtr>*, const provider::AsyncValue<StoragePtr>&) {});
    settle();
    return sub;
  };
  {
    Container c;
    auto storage = watchStorageFirst(c);
    auto sub = c.listen(counterProvider, [](const provider::AsyncValue<int>*, const provider::AsyncValue<int>&) {});
    settle();
  }
  ASSERT_TRUE(row("counter"));
  EXPECT_EQ(row("counter")->json, "1");

  // The row "1" from the first container is still there. The second build fails after its 50 ms
  // wait, and the resulting error state has to remove that row.
  g_failBuild = true;
  Container c;
  auto storage = watchStorageFirst(c);
  auto sub = c.listen(counterProvider, [](const provider::AsyncValue<int>*, const provider::AsyncValue<int>&) {});
  settle();
  EXPECT_FALSE(row("counter"));
}

}  // namespace
}  // namespace korvella::bl
