// Scrolling the phone market's catalogue with 500 loaded apps (50 pages from the loopback service, all loaded
// before timing) in the market page itself, against a bare ListView of the same rows drawn with plain items, in
// the same run. Each iteration moves the list by one step and renders the window; "p95_ms" is the 95th percentile
// of the steps' times, the figure the two are compared by.
#include <benchmark/benchmark.h>

#include <QtQml/QQmlExtensionPlugin>

#include "app/pages/web_pc/components/settings/bench/app_store_service.h"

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

// 500 apps, the window, the step.
constexpr bench::StoreSceneSize kSize{500, 390, 800, 61};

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

struct MarketScene : bench::StorePageScene {
  MarketScene() : StorePageScene(kMarketPage, "appMarketList", "market", kSize) {}
};
struct BareScene : bench::BareStoreScene {
  BareScene() : BareStoreScene(kBareList, kSize) {}
};

void BM_ScrollMarketCatalogue(benchmark::State& state) { bench::scrollStore<MarketScene>(state); }
void BM_ScrollBareList(benchmark::State& state) { bench::scrollStore<BareScene>(state); }

BENCHMARK(BM_ScrollMarketCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBareList)->Unit(benchmark::kMillisecond);

}  // namespace
