// Scrolling the conversation search's media grid: 1,000 thumbnails in `SearchMediaCell`s (picture, play mark,
// author's avatar, the dissolve wrapper) in reused rows of three, against a bare GridView of the same pictures as
// plain Images, in the same run. Each iteration moves the grid by one step and renders the window; the ratio of
// the two frame times is what counts. The pictures come from local files through the image cache, so no network
// is in the measure.
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/QQmlExtensionPlugin>

#include <optional>

#include "bench/scrolled_view.h"
#include "kvl_design/src/components/image/app_image.h"
#include "kvl_design/src/components/image/image_cache.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Home_SearchPlugin)

namespace {

constexpr int kCells = 1000;
constexpr int kPictures = 12;
constexpr int kWidth = 900, kHeight = 640;
constexpr double kStep = 97;

// A few distinct pictures, written once; cell i shows picture i % kPictures.
struct Pictures {
  QTemporaryDir dir;
  Pictures() {
    for (int i = 0; i < kPictures; ++i) {
      QImage image(480, 360, QImage::Format_RGB32);
      image.fill(QColor::fromHsv(i * 360 / kPictures, 160, 220));
      image.save(path(i));
    }
  }
  QString path(int i) const { return dir.filePath(QStringLiteral("thumb-%1.png").arg(i % kPictures)); }
};

Pictures& pictures() {
  static Pictures p;
  return p;
}

QString addressOf(int i) { return QStringLiteral("https://media.bench.invalid/thumb-%1.png").arg(i % kPictures); }

// Every address of the grid is already kept: the cells decode from disk as a cached thumbnail would.
class KeptPictures : public korvella::design::ImageCache {
 public:
  std::optional<QString> lookup(const QString& address) override {
    const QString name = QUrl(address).fileName();
    if (!name.startsWith(QLatin1String("thumb-"))) return std::nullopt;
    return pictures().dir.filePath(name);
  }
  std::optional<QString> store(const QString&, const QByteArray&) override { return std::nullopt; }
};

// The roles the media cell asks for; the bare grid reads only `file`.
class Cells : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kCells; }
  QVariant data(const QModelIndex& index, int role) const override {
    const int i = index.row();
    switch (role) {
      case Qt::UserRole + 1:
        return QStringLiteral("m%1:0").arg(i);
      case Qt::UserRole + 2:
        return i % 5 == 0 ? QStringLiteral("video") : QStringLiteral("image");
      case Qt::UserRole + 3:
        return addressOf(i);
      case Qt::UserRole + 4:
        return QStringLiteral("u%1").arg(i % 7);
      case Qt::UserRole + 5:
        return QStringLiteral("m%1").arg(i);
      case Qt::UserRole + 6:
        return false;
      case Qt::UserRole + 7:
        return QUrl::fromLocalFile(pictures().path(i));
      case Qt::UserRole + 8:
        return QString();
      default:
        return {};
    }
  }
  QHash<int, QByteArray> roleNames() const override {
    return {{Qt::UserRole + 1, "key"},      {Qt::UserRole + 2, "kind"},      {Qt::UserRole + 3, "url"},
            {Qt::UserRole + 4, "authorId"}, {Qt::UserRole + 5, "messageId"}, {Qt::UserRole + 6, "selfDestruct"},
            {Qt::UserRole + 7, "file"},     {Qt::UserRole + 8, "localFile"}};
  }
};

const char* kMediaGrid = R"(
import QtQuick
import Korvella.Home.Search
// As the media tab's own grid: rows of three, the rows scrolled out reused for the rows scrolling in.
ListView {
    width: 900; height: 640
    model: GridRows { source: cells; columns: 3 }
    reuseItems: true
    delegate: SearchMediaRow {}
}
)";

const char* kBareGrid = R"(
import QtQuick
GridView {
    width: 900; height: 640
    cellWidth: Math.floor(width / 3); cellHeight: cellWidth
    model: cells
    delegate: Image {
        required property url file
        width: GridView.view.cellWidth; height: GridView.view.cellHeight
        source: file; fillMode: Image.PreserveAspectCrop; asynchronous: true
        sourceSize.width: width; sourceSize.height: height
    }
}
)";

struct Scene {
  Cells cells;
  korvella::bench::ScrolledView view;
  explicit Scene(const char* source) : view(source, QStringLiteral("cells"), &cells, kWidth, kHeight, kStep) {}
};

void scroll(benchmark::State& state, const char* source) {
  static KeptPictures kept;
  korvella::design::AppImage::setImageCacher(&kept);
  // Kept to the end of the process: a window destroyed after the application has gone crashes the exit.
  static Scene *media = nullptr, *bare = nullptr;
  Scene*& scene = source == kMediaGrid ? media : bare;
  if (!scene) scene = new Scene(source);
  for (auto _ : state) scene->view.step();
}

void BM_ScrollMediaGrid(benchmark::State& state) { scroll(state, kMediaGrid); }
void BM_ScrollBareGrid(benchmark::State& state) { scroll(state, kBareGrid); }

BENCHMARK(BM_ScrollMediaGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBareGrid)->Unit(benchmark::kMillisecond);

}  // namespace
