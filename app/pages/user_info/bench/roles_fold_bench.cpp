// A member's 100 roles to the roles card's first folded frame (the offstage measuring pass, the fold and the two
// lines drawn) beside a bare Flow of the same 100 tags in the same window, all of them shown.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariantList>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

Q_IMPORT_QML_PLUGIN(Korvella_UserInfoPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

constexpr int kRoles = 100;

QVariantList roles() {
  QVariantList out;
  for (int i = 0; i < kRoles; ++i)
    out.append(QVariantMap{{"id", QString::number(1000 + i)},
                           {"name", QStringLiteral("Role %1 %2").arg(i).arg(i % 3 ? "Guide" : "Trail keeper")},
                           {"color", i % 2 ? "#2f80ed" : ""}});
  return out;
}

const char* kCard = R"(
import QtQuick
import Korvella.UserInfo
UserRolesCard { width: 328; roles: memberRoles; readonly property bool ready: sizes.length === roles.length }
)";
const char* kBareFlow = R"(
import QtQuick
Flow {
  width: 328
  spacing: 8
  readonly property bool ready: true
  Repeater {
    model: memberRoles
    Rectangle {
      required property var modelData
      height: 24; width: label.implicitWidth + 34; radius: 4; border.width: 1; border.color: "#ddd"
      Text { id: label; x: 26; anchors.verticalCenter: parent.verticalCenter; text: modelData.name; font.pixelSize: 12 }
    }
  }
}
)";

void runFirstFoldedFrame(benchmark::State& state, const char* scene) {
  QQmlEngine engine;
  engine.rootContext()->setContextProperty("memberRoles", roles());
  QQmlComponent component(&engine);
  component.setData(scene, QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  window.resize(360, 640);
  for (auto _ : state) {
    std::unique_ptr<QObject> root(component.create());
    auto* content = qobject_cast<QQuickItem*>(root.get());
    content->setParentItem(window.contentItem());
    // The card folds once its measuring pass has reported, a posted call away.
    while (!content->property("ready").toBool()) QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.grabWindow());
    content->setParentItem(nullptr);
  }
}

void BM_FirstFrame100Roles_BareFlow(benchmark::State& state) { runFirstFoldedFrame(state, kBareFlow); }
void BM_FirstFrame100Roles_FoldedRolesCard(benchmark::State& state) { runFirstFoldedFrame(state, kCard); }

BENCHMARK(BM_FirstFrame100Roles_BareFlow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame100Roles_FoldedRolesCard)->Unit(benchmark::kMillisecond);

}  // namespace
