// Scrolling the phone market's catalogue with 500 loaded apps (50 pages from the loopback service, all loaded
// before timing) in the market page itself, against a bare ListView of the same rows drawn with plain items, in
// the same run. Each iteration moves the list by one step and renders the window; "p95_ms" is the 95th percentile
// of the steps' times, the figure the two are compared by.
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
Q_IMPORT_QML_PLUGIN(Korvella_UserInfoPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RobotPlugin)

namespace {

using namespace korvella;

constexpr int kApps = 500;
constexpr int kWidth = 390, kHeight = 800;
constexpr double kStep = 61;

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

const char* kMarketPage = R"(
import QtQuick
import Korvella.Robot
AppIntegrationPage { width: 390; height: 800; communityId: "c1" }
)";

const char* kBareList = R"(
import QtQuick
ListView {
    width: 390; height: 800
    spacing: 8
    model: apps
    delegate: Rectangle {
        required property string display
        x: 16; width: 358; height: 80; radius: 12; color: "#ffffff"
        Rectangle {
            x: 16; y: 16; width: 48; height: 48; radius: 12; color: "#eeeeee"
            Text { anchors.centerIn: parent; text: display.charAt(0); font.pixelSize: 22; font.bold: true }
        }
        Column {
            x: 80; y: 14; width: 262
            Item {
                width: parent.width; height: 28
                Text { width: parent.width - 94; anchors.verticalCenter: parent.verticalCenter; elide: Text.ElideRight
                       text: display; font.pixelSize: 16; font.bold: true }
                Rectangle {
                    anchors.right: parent.right; width: 86; height: 28; radius: 8; color: "#00a060"
                    Text { anchors.centerIn: parent; text: "Add"; color: "white"; font.pixelSize: 12 }
                }
            }
            Text { width: parent.width; elide: Text.ElideRight; text: display + " for your community"; font.pixelSize: 12 }
        }
    }
}
)";

struct MarketScene {
  QStringListModel unused;
  std::unique_ptr<bench::ScrolledView> view;
  MarketScene() {
    view = std::make_unique<bench::ScrolledView>(kMarketPage, QStringLiteral("apps"), &unused, kWidth, kHeight, kStep,
                                                 "appMarketList");
    QObject* market = view->root()->property("market").value<QObject*>();
    if (!market) qFatal("the page has no market");
    if (!QTest::qWaitFor([market] { return !market->property("loading").toBool(); }, 10000))
      qFatal("the catalogue did not load");
    while (market->property("canLoadMore").toBool()) {
      const int before = market->property("count").toInt();
      QMetaObject::invokeMethod(market, "loadMore");
      if (!QTest::qWaitFor([&] { return market->property("count").toInt() > before ||
                                         !market->property("canLoadMore").toBool(); }, 10000))
        qFatal("the next page did not come");
    }
    if (market->property("count").toInt() != kApps) qFatal("loaded %d apps", market->property("count").toInt());
  }
};

struct BareScene {
  QStringListModel model;
  std::unique_ptr<bench::ScrolledView> view;
  BareScene() {
    QStringList names;
    for (int i = 0; i < kApps; ++i) names << QStringLiteral("App %1").arg(i + 3);
    model.setStringList(names);
    view = std::make_unique<bench::ScrolledView>(kBareList, QStringLiteral("apps"), &model, kWidth, kHeight, kStep);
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

void BM_ScrollMarketCatalogue(benchmark::State& state) { scroll<MarketScene>(state); }
void BM_ScrollBareList(benchmark::State& state) { scroll<BareScene>(state); }

BENCHMARK(BM_ScrollMarketCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBareList)->Unit(benchmark::kMillisecond);

}  // namespace
