// Scrolling the community's app store with 500 loaded apps (50 pages from the loopback service, all loaded before
// timing) in the store page itself, against a bare GridView of the same cells drawn with plain items, in the same
// run. Each iteration moves the page by one step and renders the window; "p95_ms" is the 95th percentile of the
// steps' times, the figure the two are compared by.
#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QStringListModel>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/scrolled_view.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_community_extras.h"

Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_SettingsPlugin)

namespace {

using namespace korvella;

constexpr int kApps = 500;
constexpr int kWidth = 900, kHeight = 700;
constexpr double kStep = 97;

// User 42 signed in, community c1 of theirs, and 500 apps in the store.
struct Service {
  QTemporaryDir folder, keys;
  provider::Container root;
  api::testing::ApiFixture fx;
  Service() {
    fake::installChatAnswers(fx.opsOf(fake::Host::main), fx.state);
    fake::installCommunityExtrasAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::openPlatform), fx.state);
    fx.state.tokens["token-42"] = "42";
    fx.state.users["42"] = fake::Json{{"user_id", "42"}, {"nickname", "Me"}, {"username", "me42"}};
    bl::testing::openImSessionOf42(folder.path(), keys.path(), root);
    fx.state.communities["c1"] = fake::Json{{"community_id", "c1"}, {"name", "Korvella Demo"}, {"owner_id", "42"}};
    models::CommunityStruct c;
    c.communityId = "c1";
    c.name = "Korvella Demo";
    c.ownerId = "42";
    QCoro::waitFor(root.notifier(bl::communitiesProvider).add(std::move(c)));
    fake::seedStoreApps(fx.state, "7", kApps, "c1");
  }
};

const char* kStorePage = R"(
import QtQuick
import Korvella.WebPc.Settings
AppIntegrationWebPage {
    width: 900; height: 700
    dialogModel: QtObject { property string communityId: "c1" }
}
)";

const char* kBareGrid = R"(
import QtQuick
GridView {
    width: 900; height: 700
    cellWidth: 450; cellHeight: 159
    model: apps
    delegate: Item {
        required property string display
        width: 450; height: 159
        Rectangle {
            width: 430; height: 144; radius: 12; color: "#f5f5f5"
            Rectangle {
                x: 12; y: 12; width: 120; height: 120; radius: 8; color: "#eeeeee"
                Text { anchors.centerIn: parent; text: display.charAt(0); font.pixelSize: 56; font.bold: true }
            }
            Column {
                x: 144; y: 14; width: 274; spacing: 6
                Text { width: parent.width; elide: Text.ElideRight; text: display; font.pixelSize: 16; font.bold: true }
                Text { width: parent.width; maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                       text: display + " for your community"; font.pixelSize: 13 }
            }
            Rectangle {
                anchors { right: parent.right; bottom: parent.bottom; margins: 12 }
                width: 110; height: 32; radius: 8; color: "#00a060"
                Text { anchors.centerIn: parent; text: "Add App"; color: "white"; font.pixelSize: 13 }
            }
        }
    }
}
)";

struct StoreScene {
  QStringListModel unused;
  std::unique_ptr<bench::ScrolledView> view;
  StoreScene() {
    view = std::make_unique<bench::ScrolledView>(kStorePage, QStringLiteral("apps"), &unused, kWidth, kHeight, kStep,
                                                 "appStoreScroll");
    QObject* model = view->root()->property("model").value<QObject*>();
    if (!model) qFatal("the page has no model");
    const auto loaded = [model] { return !model->property("loading").toBool(); };
    if (!QTest::qWaitFor(loaded, 10000)) qFatal("the store did not load");
    while (model->property("canLoadMore").toBool()) {
      const int before = model->property("count").toInt();
      QMetaObject::invokeMethod(model, "loadMore");
      if (!QTest::qWaitFor([&] { return model->property("count").toInt() > before ||
                                        !model->property("canLoadMore").toBool(); }, 10000))
        qFatal("the next page did not come");
    }
    if (model->property("count").toInt() != kApps) qFatal("loaded %d apps", model->property("count").toInt());
  }
};

struct BareScene {
  QStringListModel model;
  std::unique_ptr<bench::ScrolledView> view;
  BareScene() {
    QStringList names;
    for (int i = 0; i < kApps; ++i) names << QStringLiteral("App %1").arg(i + 3);
    model.setStringList(names);
    view = std::make_unique<bench::ScrolledView>(kBareGrid, QStringLiteral("apps"), &model, kWidth, kHeight, kStep);
  }
};

// One for the process, kept to its end as the scenes are.
void serve() { static Service* service = new Service; (void)service; }

template <class Scene>
void scroll(benchmark::State& state) {
  serve();
  static Scene* scene = new Scene;
  std::vector<double> steps;
  QElapsedTimer timer;
  for (auto _ : state) {
    timer.start();
    scene->view->step();
    steps.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(steps.begin(), steps.end());
  state.counters["p95_ms"] = steps.empty() ? 0 : steps[std::min(steps.size() - 1, size_t(steps.size() * 0.95))];
}

void BM_ScrollAppStore(benchmark::State& state) { scroll<StoreScene>(state); }
void BM_ScrollBareGrid(benchmark::State& state) { scroll<BareScene>(state); }

BENCHMARK(BM_ScrollAppStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBareGrid)->Unit(benchmark::kMillisecond);

}  // namespace
