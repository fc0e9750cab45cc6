// Scrolling 1,000 loaded transfers in the history's list, drawn by `WalletTransactionRow` (disc, icon, three
// texts), against a bare ListView of the same three texts as plain rows, in the same run. Each iteration moves the
// list by one step and renders the frame; "p95_ms" is the 95th percentile of the frame times.
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>
#include <vector>

#include "bench/scrolled_view.h"

Q_IMPORT_QML_PLUGIN(Korvella_Web3WalletPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

constexpr int kWidth = 480, kHeight = 640;
constexpr double kStep = 97;

// The roles the history's model gives its rows.
class Transfers : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1000; }
  QVariant data(const QModelIndex& index, int role) const override {
    const int i = index.row();
    switch (role) {
      case Qt::UserRole + 1: return i % 3 ? QStringLiteral("Send successfully") : QStringLiteral("Received successfully");
      case Qt::UserRole + 2: return QStringLiteral("0x2cff890f0378a11913b6129b2e97417a2c3026") + QString::number(10 + i % 90);
      case Qt::UserRole + 3: return QStringLiteral("January 2, 2027 00:%1:31").arg(i % 60, 2, 10, QChar('0'));
      case Qt::UserRole + 4: return i % 3 != 0;
      case Qt::UserRole + 5: return i % 17 == 0;
      default: return {};
    }
  }
  QHash<int, QByteArray> roleNames() const override {
    return {{Qt::UserRole + 1, "resultText"}, {Qt::UserRole + 2, "toAddress"}, {Qt::UserRole + 3, "timeText"},
            {Qt::UserRole + 4, "sent"},       {Qt::UserRole + 5, "alert"}};
  }
};

// As the history page holds it: a clipped list reusing its rows, each painting the page's colour under it.
const char* kHistoryList = R"(
import QtQuick
import Korvella.Design
import Korvella.Web3Wallet
ListView {
    width: 480; height: 640
    clip: true
    reuseItems: true
    model: transfers
    delegate: WalletTransactionRow { width: ListView.view.width; background: Theme.tokens.colors.background01 }
}
)";

const char* kBareList = R"(
import QtQuick
ListView {
    width: 480; height: 640
    clip: true
    model: transfers
    delegate: Item {
        required property string resultText
        required property string toAddress
        required property string timeText
        width: ListView.view.width; height: 76
        Text { x: 60; y: 10; text: resultText }
        Text { x: 60; y: 32; text: toAddress }
        Text { x: 60; y: 50; text: timeText }
    }
}
)";

struct Scene {
  Transfers transfers;
  korvella::bench::ScrolledView view;
  explicit Scene(const char* source) : view(source, QStringLiteral("transfers"), &transfers, kWidth, kHeight, kStep) {}
};

void scroll(benchmark::State& state, const char* source) {
  static std::unique_ptr<Scene> rows, bare;
  auto& scene = source == kHistoryList ? rows : bare;
  if (!scene) scene = std::make_unique<Scene>(source);
  korvella::bench::stepAndCountP95(state, scene->view);
}

void BM_ScrollHistoryRows(benchmark::State& state) { scroll(state, kHistoryList); }
void BM_ScrollBareRows(benchmark::State& state) { scroll(state, kBareList); }

BENCHMARK(BM_ScrollHistoryRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBareRows)->Unit(benchmark::kMillisecond);

}  // namespace
