// The first frame of a settings page of 200 rows in 20 sections (three rows of ten bound switches) beside the same
// texts in bare rectangles: the cost of sections, rows and the form over plain items. The third scene draws what the
// page must draw with plain items: a titled card per section, a divider under each row, a chevron and its text on
// seven rows and a switch on three, checked from a value, and each text in the page's font, weight and line height,
// cut to the room the row leaves it (the switch rows' subtitles wrapping to two lines). Every scene has its posted
// calls delivered before the grab, as a shown page would at its next turn of the event loop: the sections take their
// rows (and draw their dividers) in a posted call.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include <sys/resource.h>

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)

namespace {

const char* kSettings = R"(
import QtQuick
import Korvella.PowerForm
import Korvella.Components
PowerForm {
  width: 1080
  initValue: ({})
  Column {
    width: 1080
    Repeater {
      model: 20
      FormSection {
        id: section
        required property int index
        width: 1080
        title: "Section " + index
        Repeater {
          model: 7
          ListItemWithChevron {
            required property int index
            title: "Setting " + index; subtitle: "What it does"; trailingText: "On"; tapHandler: () => {}
          }
        }
        Repeater {
          model: 3
          SwitchListItem {
            required property int index
            title: "Setting " + (7 + index); subtitle: "What it does"; name: "s" + section.index + "_" + index
          }
        }
      }
    }
  }
}
)";

const char* kBare = R"(
import QtQuick
Column {
  width: 1080
  Repeater {
    model: 20
    Column {
      required property int index
      width: 1080
      Text { text: "Section " + index; font.pixelSize: 14; height: 36 }
      Repeater {
        model: 10
        Rectangle {
          required property int index
          width: 1080; height: 62; color: "white"; border.color: "#e4e7e5"
          Text { x: 16; y: 12; text: "Setting " + index; font.pixelSize: 14 }
          Text { x: 16; y: 34; text: "What it does"; font.pixelSize: 12 }
          Text { x: 1000; y: 22; text: "On"; font.pixelSize: 12 }
        }
      }
    }
  }
}
)";

const char* kBareWithControls = R"(
import QtQuick
import QtQuick.Templates as T
Column {
  width: 1080
  readonly property var values: ({})
  Repeater {
    model: 20
    Column {
      id: section
      required property int index
      width: 1080
      Text {
        text: "Section " + section.index; height: 36
        font.family: "Microsoft YaHei"; font.pixelSize: 14; font.weight: 600; lineHeight: 1.43; elide: Text.ElideRight
      }
      Rectangle {
        width: 1080; height: rows.height; radius: 8; color: "white"; border.color: "#e4e7e5"
        Column {
          id: rows
          width: 1080
          Repeater {
            model: 10
            Rectangle {
              required property int index
              width: 1080; height: 62; color: "white"
              Text {
                x: 16; y: 12; width: index < 7 ? 1005 : 996; text: "Setting " + index
                font.family: "Microsoft YaHei"; font.pixelSize: 14; font.weight: 600; lineHeight: 1.43
                elide: Text.ElideRight
              }
              Text {
                x: 16; y: 34; width: index < 7 ? 1005 : 996; text: "What it does"
                font.family: "Microsoft YaHei"; font.pixelSize: 12; font.weight: index < 7 ? 500 : 400; lineHeight: 1.33
                elide: Text.ElideRight; wrapMode: index < 7 ? Text.NoWrap : Text.Wrap; maximumLineCount: index < 7 ? 1 : 2
              }
              Text {
                x: 1000; y: 22; width: Math.min(implicitWidth, 160); visible: index < 7; text: "On"
                font.family: "Microsoft YaHei"; font.pixelSize: 12; font.weight: 500; lineHeight: 1.33
                elide: Text.ElideRight
              }
              Text { x: 1040; y: 20; visible: index < 7; text: "›"; font.pixelSize: 16 }
              Loader {
                x: 1020; y: 18
                active: index >= 7
                sourceComponent: T.Switch {
                  implicitWidth: 44; implicitHeight: 25
                  checked: values["s" + section.index + "_" + index] === true
                  indicator: Rectangle {
                    width: 44; height: 25; radius: 12.5; color: parent.checked ? "green" : "#d0d0d0"
                    Rectangle { x: parent.parent.checked ? 22 : 5; y: 5; width: 15; height: 15; radius: 7.5 }
                  }
                }
              }
              Rectangle {
                objectName: "sectionDivider"; y: 61; width: 1080; height: 1; color: "#eeeeee"; visible: index < 9
              }
            }
          }
        }
      }
    }
  }
}
)";

// Over the item tree: a Repeater's rows are not the QObject children of the scene.
int visibleDividers(const QQuickItem* item) {
  int n = item->isVisible() && item->objectName() == QLatin1String("sectionDivider") ? 1 : 0;
  for (const QQuickItem* child : item->childItems()) n += visibleDividers(child);
  return n;
}

void runFirstFrame(benchmark::State& state, const char* scene, int dividers) {
  QQmlEngine engine;
  QQuickWindow window;
  window.resize(1080, 720);
  window.show();
  QQmlComponent component(&engine);
  component.setData(QByteArray(scene), QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  // Outside an event loop deleteLater() waits for an explicit delivery: without one, each round's queued
  // deletions would pile up and every later deletion would scan them. The scene goes, and its deletions are
  // delivered, between rounds and untimed, on every side alike.
  const auto clearAway = [](std::unique_ptr<QObject>& root) {
    root.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  {
    // The timed frame must draw what the scene stands for: a page whose sections never took their rows shows
    // no dividers.
    std::unique_ptr<QObject> root(component.create());
    if (!root) qFatal("%s", qPrintable(component.errorString()));
    qobject_cast<QQuickItem*>(root.get())->setParentItem(window.contentItem());
    QCoreApplication::sendPostedEvents();
    (void)window.grabWindow();
    const int drawn = visibleDividers(qobject_cast<QQuickItem*>(root.get()));
    if (drawn != dividers) qFatal("%d dividers drawn, %d expected", drawn, dividers);
    clearAway(root);
  }
  // Minor page faults in the timed part: memory a round hands back and the next one faults in again costs wall
  // time that instruction counts do not show.
  const auto minorFaults = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
  };
  long faults = 0;
  for (auto _ : state) {
    const long faultsBefore = minorFaults();
    std::unique_ptr<QObject> root(component.create());
    if (!root) qFatal("%s", qPrintable(component.errorString()));
    qobject_cast<QQuickItem*>(root.get())->setParentItem(window.contentItem());
    QCoreApplication::sendPostedEvents();
    const QImage frame = window.grabWindow();
    benchmark::DoNotOptimize(frame.constBits());
    faults += minorFaults() - faultsBefore;
    state.PauseTiming();
    clearAway(root);
    state.ResumeTiming();
  }
  state.counters["faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}

void BM_FirstFrame200Rows_BareRectangles(benchmark::State& state) { runFirstFrame(state, kBare, 0); }
void BM_FirstFrame200Rows_BareRowsWithControls(benchmark::State& state) {
  runFirstFrame(state, kBareWithControls, 180);
}
void BM_FirstFrame200Rows_SettingsPage(benchmark::State& state) { runFirstFrame(state, kSettings, 180); }

BENCHMARK(BM_FirstFrame200Rows_BareRectangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame200Rows_BareRowsWithControls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame200Rows_SettingsPage)->Unit(benchmark::kMillisecond);

}  // namespace
