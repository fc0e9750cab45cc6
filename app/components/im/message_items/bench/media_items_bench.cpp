// The first frame of 100 media messages whose pictures are on disk, beside 100 plain rectangles of the same
// sizes in the same window: the cost of the grid layout, the cells and the decoding over bare boxes.
#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "app/components/im/src/im_rows.h"

Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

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

QVariantList messages(const QString& file) {
  QVariantList out;
  for (int i = 0; i < 100; ++i) {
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

void runFirstFrame(benchmark::State& state, const char* item) {
  QTemporaryDir dir;
  const QString file = dir.filePath("p.png");
  QImage picture(800, 600, QImage::Format_RGB32);
  picture.fill(QColor(40, 120, 200));
  picture.save(file);
  QQmlEngine engine;
  engine.rootContext()->setContextProperty("messages", messages(file));
  QQmlComponent component(&engine);
  component.setData(QString::fromUtf8(kScene).arg(QLatin1String(item)).toUtf8(), QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  window.resize(1900, 6000);
  for (auto _ : state) {
    std::unique_ptr<QObject> root(component.create());
    auto* content = qobject_cast<QQuickItem*>(root.get());
    content->setParentItem(window.contentItem());
    benchmark::DoNotOptimize(window.grabWindow());
    content->setParentItem(nullptr);
  }
}

void BM_FirstFrame100_PlainRectangles(benchmark::State& state) { runFirstFrame(state, kBoxes); }
void BM_FirstFrame100_CachedMediaMessages(benchmark::State& state) { runFirstFrame(state, kMedias); }

BENCHMARK(BM_FirstFrame100_PlainRectangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame100_CachedMediaMessages)->Unit(benchmark::kMillisecond);

}  // namespace
