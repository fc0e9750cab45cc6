// Two costs of the chat rows, each beside its bare baseline in the same window:
// - the first frame of one rich-text message of 5,000 operations (headings, lists, quotes, bold and linked runs)
//   against a bare Text holding the same characters;
// - the pointer sweeping 100 message rows, each with its menu area and hover toolbar, against the same rows
//   without them: the mean and the 95th percentile of a frame (the move, the events it posts, the drawing).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/components/im/message_items/bench/first_frame.h"
#include "app/components/im/src/im_rows.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"

namespace {

using namespace korvella;
using Json = nlohmann::ordered_json;

constexpr int kOperations = 5000;

// The rows read names and menus from the stores of a root container, as in the client.
void ensureRoot() {
  if (provider::Container::root()) return;
  static auto* container = new provider::Container;
  provider::Container::setRoot(container);
  provider::ProviderBridge::registerQmlTypes();
}

// The rich-text document and the plain characters it holds.
struct RichDocument {
  std::string content;
  QString plain;
};

RichDocument richDocument() {
  Json ops = Json::array();
  QString plain;
  int line = 0;
  while (int(ops.size()) < kOperations) {
    const QString words = QStringLiteral("Trail notes %1: meet at the north gate, bring water and a map. ").arg(line);
    switch (line % 4) {
      case 0:
        ops.push_back({{"insert", words.toStdString()}, {"attributes", {{"bold", true}}}});
        break;
      case 1:
        ops.push_back({{"insert", words.toStdString()}, {"attributes", {{"link", "https://korvella.test/trail"}}}});
        break;
      default:
        ops.push_back({{"insert", words.toStdString()}});
    }
    plain += words;
    Json attributes = Json::object();
    if (line % 10 == 0) attributes["header"] = 1 + line % 3;
    else if (line % 3 == 0) attributes["list"] = line % 2 ? "ordered" : "bullet";
    else if (line % 7 == 0) attributes["blockquote"] = true;
    Json end = {{"insert", "\n"}};
    if (!attributes.empty()) end["attributes"] = attributes;
    ops.push_back(end);
    plain += QLatin1Char('\n');
    ++line;
  }
  return {Json{{"content", ops}}.dump(), plain};
}

QVariant richMessage(const std::string& content) {
  auto m = std::make_shared<models::MessageStruct>(int64_t(9001), "61", content, QDateTime::currentDateTimeUtc());
  m->type = models::MessageType::richText;
  return QVariant::fromValue(im::ImMessage(m));
}

const char* kRichScene = R"(
import QtQuick
import Korvella.Im
Item {
  width: 900
  %1
}
)";
const char* kRichText = R"(ImRichText { message: longMessage; maxWidth: 600 })";
const char* kBareText = R"(Text { width: 600; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: plainText })";

void runRichFirstFrame(benchmark::State& state, const char* item) {
  ensureRoot();
  const RichDocument doc = richDocument();
  QQmlEngine engine;
  engine.rootContext()->setContextProperty("longMessage", richMessage(doc.content));
  engine.rootContext()->setContextProperty("plainText", doc.plain);
  QQmlComponent component(&engine);
  component.setData(QString::fromUtf8(kRichScene).arg(QLatin1String(item)).toUtf8(), QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  window.resize(900, 2000);
  bench::timeFirstFrames(state, component, window);
}

void BM_FirstFrame5000Ops_BareText(benchmark::State& state) { runRichFirstFrame(state, kBareText); }

void BM_FirstFrame5000Ops_RichTextMessage(benchmark::State& state) { runRichFirstFrame(state, kRichText); }

constexpr int kRows = 100, kRowHeight = 64, kWidth = 900, kHeight = 640;

QVariantList sentMessages() {
  QVariantList out;
  for (int i = 0; i < kRows; ++i) {
    auto m = std::make_shared<models::MessageStruct>(int64_t(20000 + i), "61",
                                                     "Row " + std::to_string(i) + ": see you at the gate",
                                                     QDateTime::currentDateTimeUtc());
    m->author = i % 2 ? "42" : "7";
    out.append(QVariant::fromValue(im::ImMessage(m)));
  }
  return out;
}

const char* kRowsScene = R"(
import QtQuick
import Korvella.Im
ListView {
  id: list
  width: %2
  height: %3
  model: messages
  %5
  delegate: Item {
    id: row
    required property var modelData
    width: ListView.view.width
    height: %4
    Rectangle {
      id: bubble
      x: 56; y: 8; width: 420; height: 48; radius: 8
      color: "#eeeeee"
      Text { anchors.centerIn: parent; text: row.modelData.content }
    }
    %1
  }
}
)";
const char* kWithToolbars =
    R"(MessageMenuArea { anchors.fill: parent; message: row.modelData; bubbleItem: bubble; onDemand: true })";
const char* kWithout = "";
// As the message list does it: one pointer handler for the list tells the row under the pointer where it is.
const char* kFedRows =
    R"(MessageMenuArea { id: area; anchors.fill: parent; message: row.modelData; bubbleItem: bubble; onDemand: true; fed: true }
    readonly property Item pointTarget: area
    function openMenuAt(p) { const q = area.mapFromItem(row, p.x, p.y); return area.openMenuAt(q.x, q.y) })";
const char* kFedList = R"(ListPointerFeed { id: feed; view: list }
  HoverHandler {
    onPointChanged: if (hovered) feed.pointTo(parent, point.position); else feed.leave()
    onHoveredChanged: if (!hovered) feed.leave()
  }
  MouseArea {
    anchors.fill: parent
    acceptedButtons: Qt.RightButton
    onPressed: (mouse) => {
      const r = feed.rowAt(this, Qt.point(mouse.x, mouse.y))
      mouse.accepted = r !== null && r.openMenuAt(mapToItem(r, mouse.x, mouse.y))
    }
  })";

void pointerTo(QQuickWindow& window, QPointF at) {
  QMouseEvent event(QEvent::MouseMove, at, window.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &event);
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Items of the visual tree under `item` (loaders' items are not its object children).
qsizetype itemsNamed(QQuickItem* item, const QString& name) {
  qsizetype n = item->objectName() == name ? 1 : 0;
  for (QQuickItem* child : item->childItems()) n += itemsNamed(child, name);
  return n;
}

// The pointer goes down each shown row in four steps, the list turns a page, and again, until it has passed all
// 100 rows.
void runSweep(benchmark::State& state, const char* extra, const char* listExtra = "") {
  ensureRoot();
  QQmlEngine engine;
  engine.rootContext()->setContextProperty("messages", sentMessages());
  QQmlComponent component(&engine);
  component.setData(QString::fromUtf8(kRowsScene)
                        .arg(QLatin1String(extra))
                        .arg(kWidth)
                        .arg(kHeight)
                        .arg(kRowHeight)
                        .arg(QLatin1String(listExtra))
                        .toUtf8(),
                    QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  window.resize(kWidth, kHeight);
  window.show();
  std::vector<double> frames;
  qsizetype toolbars = 0;
  for (auto _ : state) {
    std::unique_ptr<QObject> root(component.create());
    auto* list = qobject_cast<QQuickItem*>(root.get());
    list->setParentItem(window.contentItem());
    window.grabWindow();
    const int perPage = kHeight / kRowHeight;
    for (int page = 0; page * perPage < kRows; ++page) {
      list->setProperty("contentY", double(page * perPage * kRowHeight));
      for (int step = 0; step < perPage * 4; ++step) {
        QElapsedTimer t;
        t.start();
        pointerTo(window, QPointF(240, 8 + step * kRowHeight / 4.0));
        QCoreApplication::processEvents();
        window.grabWindow();
        frames.push_back(double(t.nsecsElapsed()) / 1e6);
      }
    }
    pointerTo(window, QPointF(-10, -10));
    // Proof that the sweep made the toolbars it is meant to measure.
    toolbars = itemsNamed(list, QStringLiteral("hoverToolbar"));
    list->setParentItem(nullptr);
  }
  double sum = 0;
  for (double f : frames) sum += f;
  state.counters["mean_frame_ms"] = frames.empty() ? 0 : sum / double(frames.size());
  state.counters["p95_frame_ms"] = percentile(frames, 0.95);
  state.counters["toolbars_made"] = double(toolbars);
}

void BM_PointerSweep100Rows_WithoutToolbars(benchmark::State& state) { runSweep(state, kWithout); }
void BM_PointerSweep100Rows_WithHoverToolbars(benchmark::State& state) { runSweep(state, kWithToolbars); }
void BM_PointerSweep100Rows_WithListFedToolbars(benchmark::State& state) { runSweep(state, kFedRows, kFedList); }

BENCHMARK(BM_FirstFrame5000Ops_BareText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame5000Ops_RichTextMessage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointerSweep100Rows_WithoutToolbars)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PointerSweep100Rows_WithHoverToolbars)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PointerSweep100Rows_WithListFedToolbars)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
