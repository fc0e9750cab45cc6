// Picked pictures to the files-send dialog's first frame with every thumbnail drawn, beside a bare ListView of
// the same pictures decoded at 36 pixels, in the same window. A pick holds at most nine files, so the dialog is
// offered nine. Each round copies the pictures under new names, so neither side is served from the picture
// cache; the time runs from the pick (or the bare model's reset) to the end of the drawn frame.
#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "app/components/im/input/bench/event_turns.h"
#include "app/components/im/input/src/im_attach_controller.h"

// Two benchmarks run against one World that lives as long as the process and holds the QML engine,
// the attach controller and the source pictures. Each builds its own Scene from a QML string, then
// in a round empties the list, draws that empty state, copies the pictures, starts the clock,
// hands the copies over and turns the event loop until allShown holds. A last grabWindow ends the
// timed span. The QML reaches the C++ side through the context properties attach and bareFiles,
// which are set before a component is created.
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;
using im::ImAttachController;

constexpr int kPictures = im::kSendFileLimit;

const char* kDialog = R"(
import QtQuick
import Korvella.Im.Input
Item {
  width: 420; height: 700
  FilesSendPanel { objectName: "panel"; width: 372; x: 24; y: 28; controller: attach }
}
)";

// The list creates delegates only for rows in or near its view, so the rows have to fit: nine of
// 36 pixels take 324 of the 700 available. The objectName has to match the one passed to allShown.
const char* kBare = R"(
import QtQuick
ListView {
  width: 420; height: 700
  model: bareFiles
  delegate: Image {
    required property string modelData
    objectName: "bareThumbnail"
    width: 36; height: 36
    source: modelData
    sourceSize: Qt.size(36, 36)
    fillMode: Image.PreserveAspectCrop
    asynchronous: true
  }
}
)";

struct World {
  QTemporaryDir folder;
  QQmlEngine engine;
  ImAttachController attach;
  QStringList originals;
  int round = 0;

  World() {
    for (int i = 0; i < kPictures; ++i) {
      QImage image(1280, 960, QImage::Format_RGB32);
      image.fill(QColor::fromHsv(i * 36 % 360, 160, 220));
      // The temporary painter ends with this statement, so painting is finished before the image
      // is saved.
      QPainter(&image).fillRect(200, 150, 600, 400, QColor::fromHsv(i * 36 % 360, 220, 120));
      const QString path = folder.filePath(QStringLiteral("picture_%1.png").arg(i));
      image.save(path);
      originals << path;
    }
    engine.rootContext()->setContextProperty(QStringLiteral("attach"), &attach);
    engine.rootContext()->setContextProperty(QStringLiteral("bareFiles"), QStringList());
  }
  // The pictures under names no earlier round used.
  QStringList freshCopies() {
    QStringList out;
    // Both benchmarks share this counter, so the names stay new across them as well: the first
    // call gives r1_0.png, r1_1.png and so on, the next r2_0.png.
    ++round;
    for (int i = 0; i < originals.size(); ++i) {
      const QString copy = folder.filePath(QStringLiteral("r%1_%2.png").arg(round).arg(i));
      QFile::copy(originals[i], copy);
      out << copy;
    }
    return out;
  }
};

World& world() {
  // Built on the first call and not at load time, since its Qt objects need the running
  // application. It is never deleted, so none of them is destroyed after the application.
  static World* w = new World;
  return *w;
}

void collect(QQuickItem* item, const char* name, QList<QQuickItem*>& out) {
  if (item->objectName() == QLatin1String(name)) out << item;
  // Walks the visual tree, because a ListView's delegates hang under its content item and need not
  // be QObject children of the root.
  for (QQuickItem* child : item->childItems()) collect(child, name, out);
}

using bench::turnUntil;

// Every thumbnail of `name` under `root` is decoded and shown.
bool allShown(QQuickItem* root, const char* name, int count) {
  QList<QQuickItem*> images;
  collect(root, name, images);
  // Status 1 is Image.Ready. An item without a status property reads as 0 and is not counted. The
  // count has to match exactly, so leftover pictures of an earlier round fail the test just as
  // missing ones do.
  int ready = 0;
  for (QQuickItem* image : images)
    if (image->property("status").toInt() == 1 && image->isVisible()) ++ready;
  return ready == count;
}

// Members are destroyed in reverse order, so the item goes before the window whose content item is
// its visual parent.
struct Scene {
  QQuickWindow window;
  std::unique_ptr<QQuickItem> item;
};

std::unique_ptr<Scene> build(const char* source) {
  World& w = world();
  auto s = std::make_unique<Scene>();
  s->window.resize(420, 700);
  s->window.show();
  QQmlComponent component(&w.engine);
  component.setData(QByteArray(source), QUrl());
  s->item.reset(qobject_cast<QQuickItem*>(component.create()));
  if (!s->item) qFatal("%s", qPrintable(component.errorString()));
  s->item->setParentItem(s->window.contentItem());
  // Draws once here so that the first frame's setup does not fall into the first timed round.
  s->window.grabWindow();
  return s;
}

void BM_PickToDialogFrame(benchmark::State& state) {
  World& w = world();
  auto s = build(kDialog);
  for (auto _ : state) {
    w.attach.discard();
    // The old thumbnails have to be gone before the clock starts; otherwise allShown could hold at
    // once on last round's pictures.
    turnUntil([&] { return w.attach.files().isEmpty(); });
    s->window.grabWindow();
    QVariantList picked;
    for (const QString& p : w.freshCopies()) picked << p;
    QElapsedTimer t;
    t.start();
    w.attach.openFileSendDialog(picked, true);
    if (!turnUntil([&] { return allShown(s->item.get(), "filesSendThumbnail", kPictures); })) {
      state.SkipWithError("the thumbnails never showed");
      // SkipWithError does not leave a range-based loop by itself, hence the return.
      return;
    }
    s->window.grabWindow();
    // Manual time is given in seconds: 25,000,000 ns becomes 0.025 and is reported as 25 ms.
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_PickToDialogFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BareListOfThumbnails(benchmark::State& state) {
  World& w = world();
  auto s = build(kBare);
  for (auto _ : state) {
    w.engine.rootContext()->setContextProperty(QStringLiteral("bareFiles"), QStringList());
    s->window.grabWindow();
    QStringList urls;
    // An Image source is a URL, while freshCopies returns plain paths; the conversion stays before
    // the clock starts.
    for (const QString& p : w.freshCopies()) urls << QUrl::fromLocalFile(p).toString();
    QElapsedTimer t;
    t.start();
    w.engine.rootContext()->setContextProperty(QStringLiteral("bareFiles"), urls);
    if (!turnUntil([&] { return allShown(s->item.get(), "bareThumbnail", kPictures); })) {
      state.SkipWithError("the bare thumbnails never showed");
      return;
    }
    s->window.grabWindow();
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_BareListOfThumbnails)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
