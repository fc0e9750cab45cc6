// Switching the activity shown in the Activity Center at 1392 px, the list of 14 activities beside it, against
// switching the same detail pane on its own. Each switch is timed up to its next drawn frame; a run whose list is
// fetched again while switching is refused.
#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>
#include <string>
#include <vector>

#include "app/pages/activity/src/activity_list_model.h"
#include "app/pages/activity/tests/activity_guild.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/provider.h"
#include "tools/fake_service/routes_content.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ActivityPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ExtensionPlugin)

namespace {

using namespace korvella;
using fake::Json;

constexpr int kActivities = 14;
constexpr int kWidth = 1392;

const char* kCenter = R"(
import QtQuick
import Korvella.Activity
LandscapeActivityHomePage { width: 1392; height: 900; channelId: "e1" }
)";

// The detail pane as wide as it is beside the list, with no list.
const char* kPaneAlone = R"(
import QtQuick
import Korvella.Activity
ActivityDetailPane { width: 696; height: 900 }
)";

// The list whose rows give the activities both scenes show.
const char* kList = R"(
import QtQuick
import Korvella.Activity
ActivityListModel { channelId: "e1" }
)";

struct World {
  QTemporaryDir folder;
  std::unique_ptr<api::testing::ApiFixture> fx = std::make_unique<api::testing::ApiFixture>();
  provider::Container root;
  std::shared_ptr<db::AppDatabase> database;
  provider::Subscription communities;
  QQmlEngine engine;

  World() {
    dal::setEnv(dal::Env::prod);
    fake::installContentState(fx->opsOf(fake::Host::main), fx->state);
    activity::testing::preloadActivityGuild();
    db::databaseSettings().folder = folder.path();
    database = db::AppDatabase::defaults("42");
    provider::Container::setRoot(&root);
    communities = root.listen(bl::communitiesProvider, [](const auto*, const auto&) {});
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < kActivities; ++i) {
      const std::string id = "a" + std::to_string(i);
      fx->state.tables["activities"][id] = Json{{"activity_id", id},
                                                {"channel_id", "e1"},
                                                {"community_id", "g1"},
                                                {"title", "Meet-up " + std::to_string(i)},
                                                {"start_time", now + 3600 * (i + 1)},
                                                {"end_time", now + 3600 * (i + 3)},
                                                {"status", 0},
                                                {"type", 2},
                                                {"target", "example.org/" + std::to_string(i)},
                                                {"user_id", "7"},
                                                {"attend_count", i},
                                                {"subscribe_count", 0},
                                                {"is_pinned", false},
                                                {"is_recommend", false}};
    }
  }

  int listRequests() const {
    int n = 0;
    for (const auto& r : fx->log()) n += r.request.path.endsWith(QLatin1String("/list/recent"));
    return n;
  }
};

World& world() {
  static World* w = new World;
  return *w;
}

std::unique_ptr<QObject> create(const char* source, std::string* error) {
  QQmlComponent component(&world().engine);
  component.setData(source, QUrl());
  std::unique_ptr<QObject> object(component.create());
  if (!object) *error = component.errorString().toStdString();
  return object;
}

bool turnUntil(const std::function<bool()>& done) {
  QElapsedTimer guard;
  guard.start();
  while (!done() && guard.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

// The activities of the channel's latest list, both pages, as a card hands them to the detail. The list stays
// held, so that the Activity Center finds it whole and asks for no page.
std::vector<QVariantMap> activities(std::string* error) {
  static std::unique_ptr<QObject> list;
  if (!list) list = create(kList, error);
  if (!list) return {};
  auto* model = qobject_cast<activity::ActivityListModel*>(list.get());
  if (!turnUntil([&] {
        if (model->count() > 0 && model->hasMore()) model->loadMore();
        return model->count() >= kActivities;
      })) {
    *error = "the list never filled (" + std::to_string(model->count()) + " rows, failed " +
             std::to_string(model->firstLoadFailed()) + ", " + std::to_string(world().listRequests()) + " requests)";
    return {};
  }
  std::vector<QVariantMap> out;
  for (int row = 0; row < model->count(); ++row) out.push_back(model->activity(row));
  return out;
}

// `show` puts the activity in the scene's detail; each switch is timed with the frame it draws. `redrawOnly`
// draws the frame without switching: what the frame of the scene costs alone. `paneOnly` hands the activity to the
// Activity Center's pane itself once it is built, leaving the list's selection as it is.
void switching(benchmark::State& state, const char* source, bool center, bool redrawOnly = false, bool paneOnly = false) {
  std::string error;
  const std::vector<QVariantMap> shown = activities(&error);
  if (shown.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  QQuickWindow window;
  window.resize(kWidth, 900);
  window.show();
  auto object = create(source, &error);
  auto* item = qobject_cast<QQuickItem*>(object.get());
  if (!item) {
    state.SkipWithError(error.c_str());
    return;
  }
  item->setParentItem(window.contentItem());
  const auto show = [&](const QVariantMap& activity) {
    QObject* side = center ? item->property("layout").value<QObject*>()->property("sideDetailItem").value<QObject*>() : nullptr;
    if (paneOnly && side)
      side->setProperty("activity", activity);
    else if (center)
      QMetaObject::invokeMethod(item, "openDetail", Q_ARG(QVariant, QVariant(activity)));
    else
      item->setProperty("activity", activity);
  };
  // Untimed: the list's first page, and each activity once, so that both panes are built and the glyphs of every
  // activity are drawn before the timed switches on either side: they are cached for the whole process, so the run
  // that came first would else draw them for the one after it.
  for (const QVariantMap& activity : shown) {
    show(activity);
    window.grabWindow();
  }
  if (center) {
    auto* layout = item->property("layout").value<QObject*>();
    if (!layout || !layout->property("sideDetailItem").value<QObject*>()) {
      state.SkipWithError("the detail is not beside the list");
      return;
    }
  }
  // The garbage of the scenes built before (the world's, an earlier run's) is collected here, untimed: else its
  // collection falls into whichever run comes next, most often into the Activity Center's, which runs first and
  // leaves the most. What this run's own switches leave is still collected as they go.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  world().engine.collectGarbage();
  const int before = world().listRequests();
  size_t next = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    if (!redrawOnly) show(shown[next++ % shown.size()]);
    else item->update();
    window.grabWindow();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
  if (world().listRequests() != before) state.SkipWithError("switching fetched the list again");
}

void BM_ActivityCenterSwitch(benchmark::State& state) { switching(state, kCenter, true); }
void BM_DetailPaneAloneSwitch(benchmark::State& state) { switching(state, kPaneAlone, false); }
// Where the difference lies: the Activity Center's frame drawn again with nothing switched.
void BM_ActivityCenterFrameAlone(benchmark::State& state) { switching(state, kCenter, true, true); }
// The Activity Center's pane given the next activity directly: the list keeps its highlight.
void BM_ActivityCenterPaneOnlySwitch(benchmark::State& state) { switching(state, kCenter, true, false, true); }

BENCHMARK(BM_ActivityCenterSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_DetailPaneAloneSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ActivityCenterPaneOnlySwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ActivityCenterFrameAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
