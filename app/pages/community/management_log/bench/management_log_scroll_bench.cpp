// Scrolling a community's management log of 5,000 entries (100 pages from the loopback service, all loaded before
// timing) in the log's own list, against a bare ListView of 5,000 plain rows of the same texts, in the same run. Each
// iteration moves the list by one step and renders the window; the ratio of the two frame times is what counts.
// "scene_mib" is the resident memory each scene added: its model, view and loaded rows.
#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QStringListModel>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest/QTest>

#include <memory>

#include "app/pages/community/management_log/management_log.h"
#include "bench/scrolled_view.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_community_extras.h"

Q_IMPORT_QML_PLUGIN(Korvella_ManagementLogPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;
using fake::Json;

constexpr int kEntries = 5000;
constexpr int kWidth = 480, kHeight = 800;
constexpr double kStep = 97;
const char* const kOperations[][2] = {{"BanUser", "banned a member"},  {"MuteUser", "muted a member"},
                                      {"KickUser", "removed a member"}, {"CreateChannel", "created a channel"},
                                      {"UpdateRole", "changed a role"}};

std::string nicknameOf(int i) { return "Operator " + std::to_string(i % 3); }
std::string titleOf(int i) { return nicknameOf(i) + " " + kOperations[i % 5][1] + " (entry " + std::to_string(i) + ")"; }

double residentMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

api::testing::ApiFixture& service() {
  static auto* fx = [] {
    auto* out = new api::testing::ApiFixture;
    fake::installCommunityExtrasAnswers(out->opsOf(fake::Host::main), out->opsOf(fake::Host::openPlatform),
                                        out->state);
    Json& logs = out->state.tables["operationLogs"]["700"];
    logs = Json::array();
    for (int i = kEntries; i >= 1; --i)
      logs.push_back(Json{{"id", std::to_string(i)}, {"community_id", "700"}, {"user_id", std::to_string(i % 3)},
                          {"nickname", nicknameOf(i)}, {"avatar", ""}, {"title", titleOf(i)},
                          {"icon_type", kOperations[i % 5][0]}, {"created_at", 1700000000 + i},
                          {"target_type", 5}, {"operate", 3}, {"items", Json::array({Json{{"text", "detail"}}})}});
    return out;
  }();
  return *fx;
}

const char* kLogList = R"(
import QtQuick
import Korvella.ManagementLog
ManagementLogList { width: 480; height: 800; log: entries }
)";

const char* kBareList = R"(
import QtQuick
ListView {
    width: 480; height: 800
    model: entries
    delegate: Text { required property string display; width: ListView.view.width; height: 68; text: display }
}
)";

struct LogScene {
  app::management_log::ManagementLogModel model;
  std::unique_ptr<bench::ScrolledView> view;
  LogScene() {
    model.setCommunityId(QStringLiteral("700"));
    // Every page loaded first: the timed frames scroll rows, not requests.
    while (model.status() != QLatin1String("noMore")) {
      if (!QTest::qWaitFor([&] { return !model.status().endsWith(QLatin1String("Loading")); }, 10000))
        qFatal("the log did not load");
      if (model.status() == QLatin1String("hasMore")) model.loadMore();
      else if (model.status() != QLatin1String("noMore")) qFatal("log status %s", qPrintable(model.status()));
    }
    if (model.count() != kEntries) qFatal("loaded %d entries", model.count());
    view = std::make_unique<bench::ScrolledView>(kLogList, QStringLiteral("entries"), &model, kWidth, kHeight, kStep,
                                                 "logList");
  }
};

struct BareScene {
  QStringListModel model;
  std::unique_ptr<bench::ScrolledView> view;
  BareScene() {
    QStringList rows;
    for (int i = kEntries; i >= 1; --i) rows << QString::fromStdString(titleOf(i));
    model.setStringList(rows);
    view = std::make_unique<bench::ScrolledView>(kBareList, QStringLiteral("entries"), &model, kWidth, kHeight, kStep);
  }
};

// Kept to the end of the process (never destroyed after the application). The bare scene is made first, so the
// log scene's memory leaves out what any first QML scene costs; the service's table is filled before either.
struct Scenes {
  BareScene* bare = nullptr;
  LogScene* log = nullptr;
  double bareMiB = 0, logMiB = 0;
};

Scenes& scenes() {
  static Scenes s = [] {
    Scenes out;
    service();
    double before = residentMiB();
    out.bare = new BareScene;
    out.bareMiB = residentMiB() - before;
    before = residentMiB();
    out.log = new LogScene;
    out.logMiB = residentMiB() - before;
    return out;
  }();
  return s;
}

void BM_ScrollManagementLog(benchmark::State& state) {
  auto& s = scenes();
  for (auto _ : state) s.log->view->step();
  state.counters["scene_mib"] = s.logMiB;
}
void BM_ScrollBareRows(benchmark::State& state) {
  auto& s = scenes();
  for (auto _ : state) s.bare->view->step();
  state.counters["scene_mib"] = s.bareMiB;
}

BENCHMARK(BM_ScrollManagementLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBareRows)->Unit(benchmark::kMillisecond);

}  // namespace
