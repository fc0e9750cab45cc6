// Scrolling a community's management log in the log's own list, against bare ListViews in the same run: 5,000
// entries (100 pages from the loopback service, all loaded before timing) in the phone column, and the desktop
// settings page's case, 1,000 entries (50 pages) in its 764-wide column. Two bare lists: one plain Text of the
// entry's title a row (`BareRows`), and the entry's same three texts (operator, date, title) as plain Texts where
// the log row shows them (`BareTextRows`), with no avatar, glyphs or divider. Each iteration moves the list by
// one step and renders the window; the ratio of the frame times (mean and "p95_ms") is what counts.
// "scene_mib" is the resident memory each scene added: its model, view and loaded rows.
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QFile>
#include <QtCore/QStringListModel>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest/QTest>

#include <array>
#include <memory>
#include <vector>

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
constexpr int kDesktopEntries = 1000;
constexpr int kWidth = 480, kDesktopWidth = 764, kHeight = 800;
constexpr double kStep = 97;
const char* const kOperations[][2] = {{"BanUser", "banned a member"},  {"MuteUser", "muted a member"},
                                      {"KickUser", "removed a member"}, {"CreateChannel", "created a channel"},
                                      {"UpdateRole", "changed a role"}};

std::string nicknameOf(int i) { return "Operator " + std::to_string(i % 3); }
QString dateOf(int i) { return QStringLiteral("11/%1").arg(1 + i % 28); }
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
    // Community 700 holds 5,000 entries, 701 the desktop case's 1,000: each list reaches its own end.
    for (const auto& [community, entries] : {std::pair{"700", kEntries}, std::pair{"701", kDesktopEntries}}) {
      Json& logs = out->state.tables["operationLogs"][community];
      logs = Json::array();
      for (int i = entries; i >= 1; --i)
        logs.push_back(Json{{"id", std::to_string(i)}, {"community_id", community}, {"user_id", std::to_string(i % 3)},
                            {"nickname", nicknameOf(i)}, {"avatar", ""}, {"title", titleOf(i)},
                            {"icon_type", kOperations[i % 5][0]}, {"created_at", 1700000000 + i},
                            {"target_type", 5}, {"operate", 3}, {"items", Json::array({Json{{"text", "detail"}}})}});
    }
    return out;
  }();
  return *fx;
}

// The list fills the window's width, as the page's column does.
const char* kLogList = R"(
import QtQuick
import Korvella.ManagementLog
ManagementLogList { width: parent ? parent.width : 0; height: 800; log: entries }
)";

const char* kBareList = R"(
import QtQuick
ListView {
    width: parent ? parent.width : 0; height: 800
    model: entries
    delegate: Text { required property string display; width: ListView.view.width; height: 68; text: display }
}
)";

// The log row's texts where it shows them, in the same sizes, reused as the log list reuses its rows.
const char* kBareTextList = R"(
import QtQuick
ListView {
    width: parent ? parent.width : 0; height: 800
    model: entries
    reuseItems: true
    delegate: Item {
        required property string nickname
        required property string date
        required property string title
        width: ListView.view.width; height: 76
        Text { id: nick; x: 60; y: 12; text: nickname; font.pixelSize: 14 }
        Text { x: nick.x + nick.width + 8; y: 14; text: date; font.pixelSize: 12 }
        Text { x: 82; y: 38; width: parent.width - 126; wrapMode: Text.Wrap; text: title; font.pixelSize: 14 }
    }
}
)";

// Three plain texts a row.
class TextRows : public QAbstractListModel {
 public:
  explicit TextRows(int entries) {
    for (int i = entries; i >= 1; --i)
      rows_.push_back({QString::fromStdString(nicknameOf(i)), dateOf(i), QString::fromStdString(titleOf(i))});
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    const auto& r = rows_[size_t(index.row())];
    return role == Qt::UserRole ? r[0] : role == Qt::UserRole + 1 ? r[1] : r[2];
  }
  QHash<int, QByteArray> roleNames() const override {
    return {{Qt::UserRole, "nickname"}, {Qt::UserRole + 1, "date"}, {Qt::UserRole + 2, "title"}};
  }

 private:
  std::vector<std::array<QString, 3>> rows_;
};

struct BareTextScene {
  TextRows model;
  std::unique_ptr<bench::ScrolledView> view;
  BareTextScene(int entries, int width) : model(entries) {
    view = std::make_unique<bench::ScrolledView>(kBareTextList, QStringLiteral("entries"), &model, width, kHeight,
                                                 kStep);
  }
};

struct LogScene {
  app::management_log::ManagementLogModel model;
  std::unique_ptr<bench::ScrolledView> view;
  LogScene(const char* communityId, int entries, int width) {
    model.setCommunityId(QString::fromLatin1(communityId));
    // Every page loaded first: the timed frames scroll rows, not requests.
    while (model.status() != QLatin1String("noMore")) {
      if (!QTest::qWaitFor([&] { return !model.status().endsWith(QLatin1String("Loading")); }, 10000))
        qFatal("the log did not load");
      if (model.status() == QLatin1String("hasMore")) model.loadMore();
      else if (model.status() != QLatin1String("noMore")) qFatal("log status %s", qPrintable(model.status()));
    }
    if (model.count() != entries) qFatal("loaded %d entries", model.count());
    view = std::make_unique<bench::ScrolledView>(kLogList, QStringLiteral("entries"), &model, width, kHeight, kStep,
                                                 "logList");
  }
};

struct BareScene {
  QStringListModel model;
  std::unique_ptr<bench::ScrolledView> view;
  BareScene(int entries, int width) {
    QStringList rows;
    for (int i = entries; i >= 1; --i) rows << QString::fromStdString(titleOf(i));
    model.setStringList(rows);
    view = std::make_unique<bench::ScrolledView>(kBareList, QStringLiteral("entries"), &model, width, kHeight, kStep);
  }
};

// Kept to the end of the process (never destroyed after the application). Each bare scene is made before its log
// scene, so the log scene's memory leaves out what any first QML scene costs; the service's table is filled before
// either.
struct Scenes {
  BareScene* bare = nullptr;
  BareTextScene* bareText = nullptr;
  LogScene* log = nullptr;
  double bareMiB = 0, bareTextMiB = 0, logMiB = 0;
};

Scenes makeScenes(const char* communityId, int entries, int width) {
  Scenes out;
  service();
  double before = residentMiB();
  out.bare = new BareScene(entries, width);
  out.bareMiB = residentMiB() - before;
  before = residentMiB();
  out.bareText = new BareTextScene(entries, width);
  out.bareTextMiB = residentMiB() - before;
  before = residentMiB();
  out.log = new LogScene(communityId, entries, width);
  out.logMiB = residentMiB() - before;
  return out;
}

Scenes& scenes() {
  static Scenes s = makeScenes("700", kEntries, kWidth);
  return s;
}
Scenes& desktopScenes() {
  static Scenes s = makeScenes("701", kDesktopEntries, kDesktopWidth);
  return s;
}

void BM_ScrollManagementLog(benchmark::State& state) {
  auto& s = scenes();
  bench::stepAndCountP95(state, *s.log->view);
  state.counters["scene_mib"] = s.logMiB;
}
void BM_ScrollBareRows(benchmark::State& state) {
  auto& s = scenes();
  bench::stepAndCountP95(state, *s.bare->view);
  state.counters["scene_mib"] = s.bareMiB;
}
void BM_ScrollBareTextRows(benchmark::State& state) {
  auto& s = scenes();
  bench::stepAndCountP95(state, *s.bareText->view);
  state.counters["scene_mib"] = s.bareTextMiB;
}
void BM_ScrollDesktopLog1000(benchmark::State& state) {
  auto& s = desktopScenes();
  bench::stepAndCountP95(state, *s.log->view);
  state.counters["scene_mib"] = s.logMiB;
}
void BM_ScrollDesktopBareRows1000(benchmark::State& state) {
  auto& s = desktopScenes();
  bench::stepAndCountP95(state, *s.bare->view);
  state.counters["scene_mib"] = s.bareMiB;
}
void BM_ScrollDesktopBareTextRows1000(benchmark::State& state) {
  auto& s = desktopScenes();
  bench::stepAndCountP95(state, *s.bareText->view);
  state.counters["scene_mib"] = s.bareTextMiB;
}

BENCHMARK(BM_ScrollManagementLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBareRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBareTextRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollDesktopLog1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollDesktopBareRows1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollDesktopBareTextRows1000)->Unit(benchmark::kMillisecond);

}  // namespace
