// Scrolling the collectible grid: 500 collectibles drawn by `NftCollectionItem` (its picture through the image
// cache, decoded at the tile's size, with the title and subtitle), against a bare GridView of the same 500 PNG
// tiles with `sourceSize` set, in the same run. Each iteration moves the grid by one step and renders the frame;
// "p95_ms" is the 95th percentile of the frame times, "rss_mb" the process's resident memory after the run,
// "scene_mb" what making the grid and its first frame added (the engine, the modules and fonts it loads, the first
// screen's pictures) and "scroll_mb" what scrolling through all 500 added: the decoded pictures either grid keeps.
// Each tile is its own file, as a real grid's are, so neither grid can share one decoded picture among all.
// Run each grid in a process of its own (--benchmark_filter) for the memory figures.
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/cached_avatars.h"
#include "bench/scrolled_view.h"

Q_IMPORT_QML_PLUGIN(Korvella_Web3WalletPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

constexpr int kWidth = 480, kHeight = 640;
constexpr double kStep = 131;

class Collectibles : public QAbstractListModel {
 public:
  explicit Collectibles(korvella::bench::CachedAvatars& pictures) {
    QFile picture(QUrl(pictures.fileUrl()).toLocalFile());
    picture.open(QIODevice::ReadOnly);
    const QByteArray bytes = picture.readAll();
    for (int i = 0; i < 500; ++i) {
      keys_.push_back(QString::fromStdString(pictures.keyFor("nft" + std::to_string(i))));
      QFile file(files_.filePath(QStringLiteral("nft%1.png").arg(i)));
      file.open(QIODevice::WriteOnly);
      file.write(bytes);
      fileUrls_.push_back(QUrl::fromLocalFile(file.fileName()).toString());
    }
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(keys_.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    switch (role) {
      case Qt::UserRole + 1: return QStringLiteral("Harbour Key #%1").arg(index.row());
      case Qt::UserRole + 2: return QStringLiteral("ERC721");
      case Qt::UserRole + 3: return keys_[size_t(index.row())];
      case Qt::UserRole + 4: return fileUrls_[size_t(index.row())];
      default: return {};
    }
  }
  QHash<int, QByteArray> roleNames() const override {
    return {{Qt::UserRole + 1, "name"}, {Qt::UserRole + 2, "subtitle"}, {Qt::UserRole + 3, "image"},
            {Qt::UserRole + 4, "file"}};
  }

 private:
  QTemporaryDir files_;
  std::vector<QString> keys_, fileUrls_;
};

const char* kNftGrid = R"(
import QtQuick
import Korvella.Web3Wallet
GridView {
    width: 480; height: 640
    model: nfts
    cellWidth: 240; cellHeight: 300
    reuseItems: true
    delegate: Item {
        required property string name
        required property string subtitle
        required property string image
        width: 240; height: 300
        NftCollectionItem { width: 227; image: parent.image; title: parent.name; subtitle: parent.subtitle }
    }
}
)";

const char* kBareGrid = R"(
import QtQuick
GridView {
    width: 480; height: 640
    model: nfts
    cellWidth: 240; cellHeight: 300
    delegate: Item {
        required property string name
        required property string subtitle
        required property string file
        width: 240; height: 300
        Image { width: 227; height: 227; source: parent.file; sourceSize: Qt.size(227, 227); asynchronous: true }
        Text { y: 235; text: parent.name }
        Text { y: 257; text: parent.subtitle }
    }
}
)";

long residentMb() {
  QFile status(QStringLiteral("/proc/self/statm"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  const auto parts = status.readAll().split(' ');
  return parts.size() > 1 ? parts[1].toLong() * 4096 / (1024 * 1024) : 0;
}

struct Scene {
  korvella::bench::CachedAvatars pictures;
  Collectibles nfts{pictures};
  korvella::bench::ScrolledView view;
  explicit Scene(const char* source) : view(source, QStringLiteral("nfts"), &nfts, kWidth, kHeight, kStep) {}
};

void scroll(benchmark::State& state, const char* source) {
  static std::unique_ptr<Scene> tiles, bare;
  static long before = 0, made = 0;
  auto& scene = source == kNftGrid ? tiles : bare;
  if (!scene) {
    before = residentMb();
    scene = std::make_unique<Scene>(source);
    made = residentMb();
  }
  korvella::bench::stepAndCountP95(state, scene->view);
  const long after = residentMb();
  state.counters["rss_mb"] = double(after);
  state.counters["scene_mb"] = double(made - before);
  state.counters["scroll_mb"] = double(after - made);
}

void BM_ScrollNftGrid(benchmark::State& state) { scroll(state, kNftGrid); }
void BM_ScrollBareGrid(benchmark::State& state) { scroll(state, kBareGrid); }

BENCHMARK(BM_ScrollNftGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBareGrid)->Unit(benchmark::kMillisecond);

}  // namespace
