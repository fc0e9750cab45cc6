// The album page's first screen: 80 thumbnails of a library of 2,000 pictures of 4000 x 3000, against bare
// scaled reads of the same 80 files. The 2,000 names are hard links to 80 files, so the disk holds 80.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <functional>
#include <memory>

#include "app/asset_picker/src/asset_picker_state.h"
#include "business_layer/src/l10n/app_localizations.h"

// Static QML plugins are linked in only when something refers to them. Without these imports the
// engine could not resolve the page's import of Korvella.Components.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using korvella::app::asset_picker::AssetPickerState;

constexpr int kFiles = 2000;
constexpr int kDistinct = 80;

// Builds the folder on the first call and hands out the same path afterwards. Both benchmarks make
// that call before their timed loop, so writing the pictures is not measured. The temporary folder
// is static as well, because it deletes its contents when destroyed and the path must stay valid
// for the whole process.
const QString& library() {
  static QTemporaryDir dir;
  static const QString root = [] {
    const QString originals = dir.filePath(QStringLiteral("originals"));
    const QString lib = dir.filePath(QStringLiteral("library"));
    QDir().mkpath(originals);
    QDir().mkpath(lib);
    for (int i = 0; i < kDistinct; ++i) {
      QImage image(4000, 3000, QImage::Format_RGB32);
      for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The picture's number shifts the gradient, so the files differ: the top left pixel is (0,
        // 0, 0) in picture 0 and (7, 3, 0) in picture 1.
        for (int x = 0; x < image.width(); ++x) row[x] = qRgb((x + i * 7) % 256, (y + i * 3) % 256, (x + y) % 256);
      }
      if (!image.save(QDir(originals).filePath(QStringLiteral("%1.jpg").arg(i)), "JPEG", 85))
        qFatal("the picture could not be written");
    }
    for (int i = 0; i < kFiles; ++i) {
      // The names go round the originals, 25 to each: p0080 is 0.jpg again, and p1999 is 79.jpg,
      // as 1999 % 80 = 79.
      const QByteArray from = QDir(originals).filePath(QStringLiteral("%1.jpg").arg(i % kDistinct)).toLocal8Bit();
      const QByteArray to = QDir(lib).filePath(QStringLiteral("p%1.jpg").arg(i, 4, 10, QLatin1Char('0'))).toLocal8Bit();
      // A hard link needs both names on one file system, which holds because the two folders share
      // a temporary folder.
      if (::link(from.constData(), to.constData()) != 0) qFatal("the library could not be linked");
    }
    return lib;
  }();
  return root;
}

const char* kPage = R"(
import QtQuick
import Korvella.Components
AssetAlbumPage { picker: AssetPickerState { root: "%1" } }
)";

// Runs the event loop in short slices, so that loading and layout can progress while the caller
// waits. The wait ends after 60 seconds even when the condition never holds.
void spinUntil(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Each run at another width: the cells change size, so no decoded picture of an earlier run is reused.
int widthOf(int run) { return 400 + 4 * (run % 200); }

// The thumbnails shown and decoded under `item` (a view's rows are its items' children, not QObject children).
int readyImages(QQuickItem* item) {
  int ready = 0;
  for (QQuickItem* child : item->childItems()) {
    if (child->inherits("korvella::design::AppImage") && child->property("status").toInt() == 2) ++ready;
    ready += readyImages(child);
  }
  return ready;
}

void BM_FirstScreen_BareScaledReads(benchmark::State& state) {
  AssetPickerState picker;
  picker.setRoot(library());
  QStringList paths;
  // setRoot has already loaded the first page of 80 rows, so these indexes are valid without
  // calling loadMore.
  for (int i = 0; i < kDistinct; ++i) paths << picker.data(picker.index(i), AssetPickerState::PathRole).toString();
  int run = 0;
  for (auto _ : state) {
    // Three gaps' worth of arithmetic in whole pixels: a width of 400 gives (400 - 2) / 4 - 2 =
    // 97.
    const int side = (widthOf(run++) - 2) / 4 - 2;
    for (const QString& p : paths) {
      QImageReader reader(p);
      const QSize size = reader.size();
      // The larger ratio makes the picture cover the square. For a side of 97 it is 97 / 3000, so
      // 4000 x 3000 is read at 129 x 97.
      const double scale = std::max(double(side) / size.width(), double(side) / size.height());
      reader.setScaledSize((QSizeF(size) * scale).toSize());
      benchmark::DoNotOptimize(reader.read());
    }
  }
}

// Engine setup and parsing the QML stay outside the loop. Timed are creating the page, filling it,
// drawing it and destroying it again.
void BM_FirstScreen_AlbumPage(benchmark::State& state) {
  korvella::l10n::setLanguage(korvella::l10n::Language::en);
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(QString::fromUtf8(kPage).arg(library()).toUtf8(), QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  int run = 0;
  for (auto _ : state) {
    const int width = widthOf(run++);
    // Tall enough for 20 rows of 4: the first screen is 80 thumbnails.
    window.resize(width, (width / 4) * 20 + 160);
    window.show();
    std::unique_ptr<QObject> made(component.create());
    auto* page = qobject_cast<QQuickItem*>(made.get());
    if (!page) qFatal("%s", qPrintable(component.errorString()));
    // An item made by a component has no visual parent, and without one it would not be part of
    // the window's scene.
    page->setParentItem(window.contentItem());
    page->setSize(window.size());
    spinUntil([&] { return readyImages(page) >= kDistinct; });
    // Grabbing the window renders a frame, so drawing the thumbnails counts as well as decoding
    // them.
    benchmark::DoNotOptimize(window.grabWindow());
  }
}

BENCHMARK(BM_FirstScreen_BareScaledReads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstScreen_AlbumPage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
