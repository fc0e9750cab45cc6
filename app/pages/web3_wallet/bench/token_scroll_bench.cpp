// Scrolling the wallet's token list: 252 rows (two Bitcoin, 200 reply tokens, 50 custom) drawn by `WalletTokenRow`
// (icon, tag, four texts), held as the assets home holds them, against a bare ListView of the same four texts as
// plain rows, in the same run; between them the same rows in a list that makes only those in view. Each
// iteration moves the list by one step and renders the frame; besides the mean, "p95_ms" is the 95th percentile of
// the iterations' frame times, the figure the two lists are compared by.
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QElapsedTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/pages/web3_wallet/src/token_list.h"
#include "bench/scrolled_view.h"

Q_IMPORT_QML_PLUGIN(Korvella_Web3WalletPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella::wallet_screens;

constexpr int kWidth = 480, kHeight = 640;
constexpr double kStep = 97;

// The roles the row asks for, with the texts the list's model gives them.
class Tokens : public QAbstractListModel {
 public:
  Tokens() {
    const char* chains[] = {"bitcoinSegWit", "bitcoinLegacy"};
    for (const char* chain : chains) rows_.push_back({"BTC", "bitcoin", chain, 0.1, 60000.0, 6000.0});
    for (int i = 0; i < 250; ++i) {
      const bool custom = i >= 200;
      rows_.push_back({(custom ? "C" : "T") + QString::number(i), "0xcontract" + QString::number(i),
                       i % 3 == 0 ? "solana" : "ethereum", 1000.0 + i, 1.25, (1000.0 + i) * 1.25});
    }
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    const Row& r = rows_[size_t(index.row())];
    switch (role) {
      case Qt::UserRole + 1: return r.symbol;
      case Qt::UserRole + 2: return r.address;
      case Qt::UserRole + 3: return r.chain;
      case Qt::UserRole + 4: return QString();
      case Qt::UserRole + 5: return true;
      case Qt::UserRole + 6: return r.chain.contains(QLatin1String("bitcoin")) ? tokenTagText({}, r.chain) : QString();
      case Qt::UserRole + 7: return QStringLiteral("$") + currencyText(r.unit);
      case Qt::UserRole + 8: return quantityText(r.balance);
      case Qt::UserRole + 9: return priceText(r.total);
      default: return {};
    }
  }
  QHash<int, QByteArray> roleNames() const override {
    return {{Qt::UserRole + 1, "symbol"},        {Qt::UserRole + 2, "address"},      {Qt::UserRole + 3, "blockchain"},
            {Qt::UserRole + 4, "thumbnail"},     {Qt::UserRole + 5, "showBadge"},    {Qt::UserRole + 6, "tag"},
            {Qt::UserRole + 7, "unitPriceText"}, {Qt::UserRole + 8, "quantityText"}, {Qt::UserRole + 9, "totalText"}};
  }

 private:
  struct Row {
    QString symbol, address, chain;
    double balance, unit, total;
  };
  std::vector<Row> rows_;
};

// As the assets home holds it (`WalletTokenDashboard`): a box as tall as all rows inside the page's scroller, which
// is what moves, the rows' list lying over the box's part in the scroller's view, each row painting the page's colour under it.
const char* kTokenList = R"(
import QtQuick
import Korvella.Design
import Korvella.Web3Wallet
Flickable {
    id: page
    width: 480; height: 640
    contentHeight: box.height
    clip: true
    Item {
        id: box
        width: parent.width
        height: rows.contentHeight
        WalletTokenRows {
            id: rows; box: box; scroller: page; model: tokens
            rowBackground: Theme.tokens.colors.background01
        }
    }
}
)";

// The same rows in a list that makes only the rows in view, for the rows' own cost.
const char* kTokenRowsInView = R"(
import QtQuick
import Korvella.Design
import Korvella.Web3Wallet
ListView {
    width: 480; height: 640
    model: tokens
    reuseItems: true
    delegate: WalletTokenRow { width: ListView.view.width; background: Theme.tokens.colors.background01 }
}
)";

const char* kBareList = R"(
import QtQuick
ListView {
    width: 480; height: 640
    model: tokens
    delegate: Item {
        required property string symbol
        required property string unitPriceText
        required property string quantityText
        required property string totalText
        width: ListView.view.width; height: 64
        Text { x: 60; y: 12; text: symbol }
        Text { x: 60; y: 34; text: unitPriceText }
        Text { anchors.right: parent.right; y: 12; text: quantityText }
        Text { anchors.right: parent.right; y: 34; text: totalText }
    }
}
)";

struct Scene {
  Tokens tokens;
  korvella::bench::ScrolledView view;
  explicit Scene(const char* source) : view(source, QStringLiteral("tokens"), &tokens, kWidth, kHeight, kStep) {}
};

void scroll(benchmark::State& state, const char* source) {
  static std::unique_ptr<Scene> rows, inView, bare;
  auto& scene = source == kTokenList ? rows : source == kTokenRowsInView ? inView : bare;
  if (!scene) scene = std::make_unique<Scene>(source);
  korvella::bench::stepAndCountP95(state, scene->view);
}

void BM_ScrollTokenRows(benchmark::State& state) { scroll(state, kTokenList); }
void BM_ScrollTokenRowsInView(benchmark::State& state) { scroll(state, kTokenRowsInView); }
void BM_ScrollBareRows(benchmark::State& state) { scroll(state, kBareList); }

BENCHMARK(BM_ScrollTokenRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollTokenRowsInView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBareRows)->Unit(benchmark::kMillisecond);

}  // namespace
