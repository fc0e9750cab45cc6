// 2,000 list rows of a live avatar and name beside 2,000 rows of a fixed picture and text, in one run: the first
// frame of the list and a frame after scrolling a screen further. The users are in the users store, their
// pictures in the media cache, as after a first visit.
#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "data_access_layer/src/database/preloader.h"
#include "kvl_design/src/components/image/app_image.h"
#include "kvl_design/src/components/image/media_image_cache.h"
#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

const char* kBase = "http://127.0.0.1:9/";

const char* kScene = R"(
import QtQuick
import Korvella.Design
import Korvella.Components
ListView {
  width: 400; height: 800
  model: 2000
  delegate: Row {
    required property int index
    height: 48; spacing: 8
    %1
  }
}
)";

const char* kLive = R"(
    RealtimeAvatar { userId: String(10000 + index); size: 32; showUserInfoOnTap: false; anchors.verticalCenter: parent.verticalCenter }
    RealtimeNickname { userId: String(10000 + index); showUserInfoOnTap: false; anchors.verticalCenter: parent.verticalCenter }
)";

const char* kLiveName = R"(
    Rectangle { width: 32; height: 32; radius: 16; color: "#4F9DDE" }
    RealtimeNickname { userId: String(10000 + index); showUserInfoOnTap: false; anchors.verticalCenter: parent.verticalCenter }
)";

const char* kLiveAvatar = R"(
    RealtimeAvatar { userId: String(10000 + index); size: 32; showUserInfoOnTap: false; anchors.verticalCenter: parent.verticalCenter }
    Text { text: "User " + index; font.pixelSize: 14; anchors.verticalCenter: parent.verticalCenter }
)";

const char* kFixed = R"(
    AppImage { file: "%1"; width: 32; height: 32; radius: 16; anchors.verticalCenter: parent.verticalCenter }
    Text { text: "User " + index; font.pixelSize: 14; anchors.verticalCenter: parent.verticalCenter }
)";

// The fixed rows again, with the parts a live row must have besides its lookups: a view item around the picture
// and the name, each with its (idle) profile opener, and the circle under the picture that shows through a
// transparent one. The fixed rows above lack them; the live rows are also measured against these.
const char* kFixedParts = R"(
    Item {
      width: 32; height: 32; anchors.verticalCenter: parent.verticalCenter
      TapHandler { enabled: false }
      Rectangle { width: 32; height: 32; radius: 16; color: "#F0F1F5" }
      AppImage { file: "%1"; width: 32; height: 32; radius: 16 }
    }
    Item {
      implicitWidth: name.implicitWidth; implicitHeight: name.implicitHeight; anchors.verticalCenter: parent.verticalCenter
      TapHandler { enabled: false }
      Text { id: name; text: "User " + index; font.pixelSize: 14 }
    }
)";

QByteArray png() {
  QImage image(240, 240, QImage::Format_ARGB32);
  image.fill(QColor(0x4F9DDE));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

struct World {
  QTemporaryDir dir;
  QString picture;
  std::unique_ptr<korvella::design::MediaImageCache> cache;
  korvella::provider::Container container;
  World() {
    korvella::bl::CacheStore::setRoot(dir.path());
    cache = std::make_unique<korvella::design::MediaImageCache>(korvella::bl::imageCacher());
    korvella::design::AppImage::setImageCacher(cache.get());
    korvella::design::AppImage::setCdnUrl(kBase);
    const QByteArray bytes = png();
    picture = dir.filePath("fixed.png");
    QFile f(picture);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    auto me = std::make_shared<korvella::api::LoggedInUser>();
    me->userId = "42";
    korvella::bl::loggedInUser().setValue({me});
    for (int i = 0; i < 2000; ++i) {
      korvella::models::UserStruct u;
      u.userId = std::to_string(10000 + i);
      u.nickname = "User " + std::to_string(i);
      u.username = "user" + std::to_string(i);
      u.bot = i % 10 == 0;
      u.avatar = "images/avatar/" + u.userId + ".png";
      korvella::db::Preloader::users.push_back(u);
      // The resized copy the avatar asks for, as a first visit leaves it.
      korvella::design::ImageAddressInput in{.url = QString::fromStdString(u.avatar), .cdnSize = {{240, 240}}};
      cache->store(*korvella::design::image_address::derive(in, 1, kBase, {}), bytes);
    }
    korvella::provider::Container::setRoot(&container);
  }
};

World& world() {
  static World w;
  return w;
}

// Whether a shown picture is still on its way from a decoding worker.
bool picturePending(const QQuickItem* item) {
  const auto* image = qobject_cast<const korvella::design::AppImage*>(item);
  if (image && image->isVisible() && image->status() == korvella::design::AppImage::Status::Loading) return true;
  for (const QQuickItem* child : item->childItems())
    if (picturePending(child)) return true;
  return false;
}

// The frames come from render() alone. The window otherwise renders at its update request, a timer a few
// milliseconds after a change: it lands in the timed part of a slow repetition only, which then draws twice.
class NoUpdateRequests : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::UpdateRequest; }
};

// The frame timed is the one the user waits for, with every row's picture in it. Pictures come from decoding
// workers (or, decoded before, a turn of the event loop later): a fixed number of turns lets a slow decode (a cold
// cache, a profiler) miss the frame and charges that scene less drawing. Looking for them is not timed; waiting is.
void render(benchmark::State& state, QQuickWindow& window, bool timed) {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  for (;;) {
    if (timed) state.PauseTiming();
    const bool pending = picturePending(window.contentItem());
    if (timed) state.ResumeTiming();
    if (!pending) break;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QImage frame = window.grabWindow();
  benchmark::DoNotOptimize(frame);
}

// What one round leaves goes before the next: the rows the list lets go of are deleted later, which no event loop
// of this program does unless told (they would pile up, and every turn of the loop would walk them), and their
// script objects are collected here rather than in whichever later round the collector picks.
void clear(QQmlEngine& engine) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  engine.collectGarbage();
  QCoreApplication::processEvents();
}

// One round: the list made, shown (and scrolled a screen) to its frame, and dropped. Only the timed part of the
// round is timed when `state` times.
void round(benchmark::State& state, QQmlComponent& component, QQuickWindow& window, bool scroll, bool timed) {
  std::unique_ptr<QQuickItem> list(qobject_cast<QQuickItem*>(component.create()));
  if (!list) qFatal("%s", qPrintable(component.errorString()));
  list->setParentItem(window.contentItem());
  if (scroll) {
    if (timed) state.PauseTiming();
    render(state, window, false);
    if (timed) state.ResumeTiming();
    list->setProperty("contentY", list->property("contentY").toReal() + 800);
  }
  render(state, window, timed);
  if (timed) state.PauseTiming();
  list.reset();
  clear(*component.engine());
  if (timed) state.ResumeTiming();
}

void runRows(benchmark::State& state, const QString& row, bool scroll) {
  World& w = world();
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(QString::fromUtf8(kScene).arg(row).toUtf8(), QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  NoUpdateRequests noUpdateRequests;
  window.installEventFilter(&noUpdateRequests);
  window.resize(400, 800);
  window.show();
  while (!window.isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // A first round untimed: its pictures decoded and kept, its fonts found, its lazily made parts compiled, as on
  // the list's second showing; each timed round then does the same work.
  round(state, component, window, scroll, false);
  for (auto _ : state) round(state, component, window, scroll, true);
  (void)w;
}

QString fixedRow() { return QString::fromUtf8(kFixed).arg(world().picture); }
QString fixedPartsRow() { return QString::fromUtf8(kFixedParts).arg(world().picture); }

void BM_FirstFrame_FixedRows(benchmark::State& s) { runRows(s, fixedRow(), false); }
void BM_FirstFrame_FixedRowsWithTheLiveParts(benchmark::State& s) { runRows(s, fixedPartsRow(), false); }
void BM_FirstFrame_LiveRows(benchmark::State& s) { runRows(s, QString::fromUtf8(kLive), false); }
void BM_ScrollFrame_FixedRows(benchmark::State& s) { runRows(s, fixedRow(), true); }
void BM_ScrollFrame_FixedRowsWithTheLiveParts(benchmark::State& s) { runRows(s, fixedPartsRow(), true); }
void BM_ScrollFrame_LiveRows(benchmark::State& s) { runRows(s, QString::fromUtf8(kLive), true); }

// Each half on its own, to see where the cost lies.
void BM_ScrollFrame_LiveNameOnly(benchmark::State& s) { runRows(s, QString::fromUtf8(kLiveName), true); }
void BM_ScrollFrame_LiveAvatarOnly(benchmark::State& s) { runRows(s, QString::fromUtf8(kLiveAvatar), true); }

BENCHMARK(BM_FirstFrame_FixedRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame_FixedRowsWithTheLiveParts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame_LiveRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFrame_FixedRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFrame_FixedRowsWithTheLiveParts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFrame_LiveRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFrame_LiveNameOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFrame_LiveAvatarOnly)->Unit(benchmark::kMillisecond);

}  // namespace
