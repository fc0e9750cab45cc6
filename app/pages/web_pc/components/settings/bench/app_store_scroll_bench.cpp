// Scrolling the community's app store with 500 loaded apps (50 pages from the loopback service, all loaded before
// timing) in the store page itself, against a bare GridView of the same cells drawn with plain items, in the same
// run. Each iteration moves the page by one step and renders the window; "p95_ms" is the 95th percentile of the
// steps' times, the figure the two are compared by.
#include <benchmark/benchmark.h>

#include <QtQml/QQmlExtensionPlugin>

#include "app/pages/web_pc/components/settings/bench/app_store_service.h"

Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_SettingsPlugin)

namespace {

using namespace korvella;

// 500 apps, the window, the step.
constexpr bench::StoreSceneSize kSize{500, 900, 700, 97};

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

struct StoreScene : bench::StorePageScene {
  StoreScene() : StorePageScene(kStorePage, "appStoreScroll", "model", kSize) {}
};
struct BareScene : bench::BareStoreScene {
  BareScene() : BareStoreScene(kBareGrid, kSize) {}
};

void BM_ScrollAppStore(benchmark::State& state) { bench::scrollStore<StoreScene>(state); }
void BM_ScrollBareGrid(benchmark::State& state) { bench::scrollStore<BareScene>(state); }

BENCHMARK(BM_ScrollAppStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBareGrid)->Unit(benchmark::kMillisecond);

}  // namespace
