// The desktop gallery over a 20 MP picture: the first frame after opening, and a frame after a zoom step,
// each beside a bare Image of the same file in the same window.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <functional>
#include <memory>

#include "business_layer/src/l10n/app_localizations.h"

// Static QML plugins have to be imported by name, or the engine cannot resolve the modules used in
// the snippets below.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

// 5472 x 3648, about 20 MP.
const QString& picture() {
  // Static, so the directory and its file last until the process ends and the costly picture is
  // made only once.
  static QTemporaryDir dir;
  static const QString path = [] {
    QImage image(5472, 3648, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      // Each channel repeats every 256 pixels: the pixel at x 300, y 10 is (44, 10, 54). The cast
      // above fits because RGB32 stores one 32-bit QRgb per pixel.
      for (int x = 0; x < image.width(); ++x) row[x] = qRgb(x % 256, y % 256, (x + y) % 256);
    }
    const QString file = dir.filePath(QStringLiteral("20mp.jpg"));
    if (!image.save(file, "JPEG", 90)) qFatal("the picture could not be written");
    return file;
  }();
  return path;
}

// The placeholder takes the path of the picture. The width and height repeat the size it is
// generated with and must change together with it.
const char* kGallery = R"(
import QtQuick
import Korvella.Components
DesktopGallery {
  medias: [{ url: "", file: "%1", isVideo: false, width: 5472, height: 3648 }]
}
)";

// Carries the objectName that is also looked up in the gallery, so one search serves both scenes.
const char* kBare = R"(
import QtQuick
Item {
  anchors.fill: parent
  Image { objectName: "galleryImage"; anchors.fill: parent; source: "file://%1"; asynchronous: true
          fillMode: Image.PreserveAspectFit }
}
)";

// Processes events while waiting, because the image loads asynchronously and reports its status
// through the event loop. It gives up after 30 seconds.
void spinUntil(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Image.Ready.
bool ready(QObject* image) { return image && image->property("status").toInt() == 1; }

// Holds what both variants share: engine, compiled component and window. It is built outside the
// timed loops, so compiling the QML does not count.
struct Scene {
  explicit Scene(bool bare) : bare(bare) {
    korvella::l10n::setLanguage(korvella::l10n::Language::en);
    component = std::make_unique<QQmlComponent>(&engine);
    component->setData(QString::fromUtf8(bare ? kBare : kGallery).arg(picture()).toUtf8(), QUrl());
    if (component->isError()) qFatal("%s", qPrintable(component->errorString()));
    window.resize(1440, 900);
    window.show();
  }
  QQuickItem* open() {
    made.reset(component->create());
    auto* item = qobject_cast<QQuickItem*>(made.get());
    if (!item) qFatal("%s", qPrintable(component->errorString()));
    // This sets only the visual parent, which puts the item into the window's scene; ownership
    // stays with made.
    item->setParentItem(window.contentItem());
    item->setSize(window.size());
    QObject* image = item->findChild<QObject*>(QStringLiteral("galleryImage"));
    // Waits for the full picture to be loaded, so the grab that follows does not draw an empty
    // frame.
    spinUntil([&] { return ready(image); });
    return item;
  }
  bool bare;
  // Members are destroyed in reverse order, so the created item goes first, then the window and
  // the component, and the engine they depend on last.
  QQmlEngine engine;
  std::unique_ptr<QQmlComponent> component;
  QQuickWindow window;
  std::unique_ptr<QObject> made;
};

void runOpen(benchmark::State& state, bool bare) {
  Scene scene(bare);
  for (auto _ : state) {
    scene.open();
    benchmark::DoNotOptimize(scene.window.grabWindow());
    // Destroying the item is inside the timed loop, so the result covers opening, loading, the
    // first frame and the teardown.
    scene.made.reset();
  }
}

void runZoom(benchmark::State& state, bool bare) {
  Scene scene(bare);
  QQuickItem* root = scene.open();
  // Null for the bare image, which makes the loop scale the item directly instead of calling zoom.
  QObject* galleryState = bare ? nullptr : root->property("galleryState").value<QObject*>();
  QQuickItem* image = root->findChild<QQuickItem*>(QStringLiteral("galleryImage"));
  int step = 0;
  for (auto _ : state) {
    // Five steps enlarge by 1.2 and five shrink by the same factor. The bare image thus peaks at
    // about 2.49 times its size and is back at the start after ten steps, however many iterations
    // run.
    const double factor = (step++ % 10) < 5 ? 1.2 : 1 / 1.2;
    if (galleryState)
      QMetaObject::invokeMethod(galleryState, "zoom", Q_ARG(double, factor));
    else
      image->setScale(image->scale() * factor);
    benchmark::DoNotOptimize(scene.window.grabWindow());
  }
}

void BM_OpenToFirstFrame_BareImage(benchmark::State& state) { runOpen(state, true); }
void BM_OpenToFirstFrame_DesktopGallery(benchmark::State& state) { runOpen(state, false); }
void BM_ZoomFrame_BareImage(benchmark::State& state) { runZoom(state, true); }
void BM_ZoomFrame_DesktopGallery(benchmark::State& state) { runZoom(state, false); }

BENCHMARK(BM_OpenToFirstFrame_BareImage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenToFirstFrame_DesktopGallery)->Unit(benchmark::kMillisecond)->Iterations(5);
// Without a fixed count the library picks the number of iterations, which suits a single short
// frame; the openings above are held to five.
BENCHMARK(BM_ZoomFrame_BareImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomFrame_DesktopGallery)->Unit(benchmark::kMillisecond);

}  // namespace
