// The first frame of 100 media messages whose pictures are on disk, beside 100 plain rectangles of the same
// sizes in the same window: the cost of the grid layout, the cells and the decoding over bare boxes. And the
// resident memory that 100 different pictures scrolled past leave behind, beside their decoded size.
#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <unistd.h>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "app/components/im/message_items/bench/first_frame.h"
#include "app/components/im/src/im_rows.h"

// Statically linked QML plugins need these references, or the imports in the scenes below would
// not resolve at run time.
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

// The placeholder takes the delegate. Everything else is the same for both benchmarks, so the
// difference in their times comes from the delegate.
const char* kScene = R"(
import QtQuick
import Korvella.Im
Flow {
  width: 1900
  spacing: 4
  Repeater {
    model: messages
    %1
  }
}
)";
// One picture of 800 x 600 in a 296 block: 296 x 222.
const char* kMedias = R"(ImMedias { required property var modelData; message: modelData })";
const char* kBoxes = R"(Rectangle { required property var modelData; width: 296; height: 222; color: "#ddd" })";

// Builds 100 messages with one picture each and ids from 100000 up, going round the file list: one
// file serves all of them, 100 files give each its own. The list must not be empty, since the
// index is taken modulo its size.
QVariantList messages(const QStringList& files) {
  QVariantList out;
  for (int i = 0; i < 100; ++i) {
    const QString& file = files[i % files.size()];
    auto m = std::make_shared<models::MessageStruct>(100000 + i, "1", "", QDateTime::currentDateTimeUtc());
    auto a = std::make_shared<models::AttachmentStruct>();
    a->filename = "p.png";
    a->uploadedFilename = "https://files.test/p.png";
    a->contentType = "image/png";
    a->width = 800;
    a->height = 600;
    a->localFile = file;
    m->attachments = std::vector<models::AttachmentPtr>{a};
    out.append(QVariant::fromValue(im::ImMessage(m)));
  }
  return out;
}

// The picture, the messages and the component are prepared before the timed loop, so writing the
// file and compiling the QML are not part of the measured time.
void runFirstFrame(benchmark::State& state, const char* item) {
  QTemporaryDir dir;
  const QString file = dir.filePath("p.png");
  QImage picture(800, 600, QImage::Format_RGB32);
  picture.fill(QColor(40, 120, 200));
  picture.save(file);
  QQmlEngine engine;
  engine.rootContext()->setContextProperty("messages", messages({file}));
  QQmlComponent component(&engine);
  component.setData(QString::fromUtf8(kScene).arg(QLatin1String(item)).toUtf8(), QUrl());
  // A broken scene ends the run here; otherwise create would return null and the timing loop would
  // use it.
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  // Tall enough for the whole scene: six blocks of 296 with gaps of 4 fit in 1900, which makes 17
  // rows, or 3838 pixels in height.
  window.resize(1900, 6000);
  bench::timeFirstFrames(state, component, window);
}

void BM_FirstFrame100_PlainRectangles(benchmark::State& state) { runFirstFrame(state, kBoxes); }
void BM_FirstFrame100_CachedMediaMessages(benchmark::State& state) { runFirstFrame(state, kMedias); }

// The second field of statm is the number of resident pages, so 25000 pages of 4096 bytes give
// 102.4 MB. Where the file cannot be read the result is 0, and the growth computed from it is 0 as
// well.
long residentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

const char* kList = R"(
import QtQuick
import Korvella.Im
ListView {
  width: 400
  height: 900
  model: messages
  delegate: ImMedias { required property var modelData; message: modelData }
}
)";

// Pumps events until the deadline, so the pictures in view decode.
void pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Event processing returns at once when nothing is queued, so this short sleep keeps the loop
    // from spinning and leaves the processor to other threads.
    QThread::msleep(1);
  }
}

void BM_ResidentMemory100ScrolledPictures(benchmark::State& state) {
  QTemporaryDir dir;
  QStringList files;
  for (int i = 0; i < 100; ++i) {
    QImage picture(800, 600, QImage::Format_RGB32);
    // The hue runs from 0 to 297 in steps of 3, within the valid range, so no two pictures are
    // alike.
    picture.fill(QColor::fromHsv(i * 3, 200, 200));
    files.append(dir.filePath(QStringLiteral("p%1.png").arg(i)));
    picture.save(files.back());
  }
  QQmlEngine engine;
  engine.rootContext()->setContextProperty("messages", messages(files));
  QQmlComponent component(&engine);
  component.setData(kList, QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  window.resize(400, 900);
  const double dpr = window.devicePixelRatio();
  for (auto _ : state) {
    std::unique_ptr<QObject> root(component.create());
    auto* list = qobject_cast<QQuickItem*>(root.get());
    list->setParentItem(window.contentItem());
    window.grabWindow();
    // Lets the first view settle before the starting value is read, so the growth leaves out what
    // loading the scene itself took.
    pump(200);
    const long before = residentBytes();
    for (int step = 0; step < 100; ++step) {
      // Moves on by 226 pixels a step, up to 22374, and pauses after each so that pictures coming
      // into view have time to load before they scroll away.
      list->setProperty("contentY", step * 226.0);
      window.grabWindow();
      pump(20);
    }
    pump(200);
    // Holds the reading of one pass; with more iterations each would overwrite the last. It can be
    // negative if the process gives memory back.
    state.counters["resident_growth_MB"] = double(residentBytes() - before) / 1e6;
    list->setParentItem(nullptr);
  }
  // The pictures at the size shown: 320 x 320 x DPR^2 x 4 bytes each.
  state.counters["decoded_100_MB"] = 100 * 320.0 * 320.0 * dpr * dpr * 4 / 1e6;
}

// Benchmarks run in the order they are registered, so this one reads memory before the other two
// have added to it. The single iteration matters too: a second would start with the first one's
// memory already resident.
BENCHMARK(BM_ResidentMemory100ScrolledPictures)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstFrame100_PlainRectangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame100_CachedMediaMessages)->Unit(benchmark::kMillisecond);

}  // namespace
