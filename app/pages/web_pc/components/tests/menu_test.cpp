// The window's anchored popup in a real offscreen window with the UI host's layers: one popup at a time, the
// gate held once per popup, outside presses consumed, placement from the content's measured height.
#include "app/pages/web_pc/components/src/menu.h"

#include "kvl_design/src/host/ui_host.h"
#include "quill_editor/src/desktop_platform_view_pointer_gate.h"

#include <gtest/gtest.h>

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

// The QML modules are linked statically, so nothing would register them if these imports did not
// pull their plugins in.
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)

namespace korvella::webpc {
namespace {

using quill::DesktopPlatformViewPointerGate;

// The full-size MouseArea lies under the popup, so pressesBelow counts the presses that get past
// it. Each Component is also a property, which is how content() fetches one by name. The heights
// pick the placement cases: 120 fits below the anchor, 300 does not, and 8 stays under the
// ten-pixel threshold.
const char* kScene = R"(
import QtQuick
Item {
  width: 800; height: 600
  property int pressesBelow: 0
  MouseArea { anchors.fill: parent; onPressed: parent.pressesBelow++ }
  Item { objectName: "anchor"; x: 100; y: 300; width: 50; height: 20 }
  Component { id: small; Rectangle { objectName: "content"; implicitHeight: 120; color: "steelblue" } }
  Component { id: tall; Rectangle { objectName: "content"; implicitHeight: 300; color: "tomato" } }
  Component { id: tiny; Rectangle { objectName: "content"; implicitHeight: 8; color: "gold" } }
  property Component small: small
  property Component tall: tall
  property Component tiny: tiny
}
)";

// Members are destroyed in reverse order, so root goes before the window that shows it and the
// engine that made it. The menu and the gate are shared instances that outlive each test, so a
// test must leave them closed and released.
struct MenuFixture : ::testing::Test {
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QObject> root;
  QQuickItem* scene = nullptr;
  Menu* menu = Menu::instance();
  DesktopPlatformViewPointerGate* gate = DesktopPlatformViewPointerGate::instance();

  void SetUp() override {
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl());
    ASSERT_FALSE(component.isError()) << component.errorString().toStdString();
    root.reset(component.create());
    scene = qobject_cast<QQuickItem*>(root.get());
    window.resize(800, 600);
    scene->setParentItem(window.contentItem());
    ASSERT_TRUE(design::UiHost::instance()->installFor(scene));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // Closes the popup before the layers go away. The hold check stops a leaked hold from passing
  // unnoticed into the next test.
  void TearDown() override {
    menu->hide(false);
    design::UiHost::instance()->uninstall();
    EXPECT_EQ(gate->holdCount(), 0);
  }
  QQmlComponent* content(const char* name) { return scene->property(name).value<QQmlComponent*>(); }
  QQuickItem* box() { return menu->entry() ? menu->entry()->findChild<QQuickItem*>("menuBox") : nullptr; }
  // Counts overlays by object name in the host's popup layer, so an old overlay still parented
  // there is counted too.
  int popupsInLayer() {
    auto* layer = design::UiHost::instance()->layer()->property("popupLayer").value<QQuickItem*>();
    int n = 0;
    for (auto* child : layer->childItems()) n += child->objectName() == QLatin1String("menuOverlay");
    return n;
  }
  // The rectangle repeats the scene's anchor: x 100 to 150, y 300 to 320.
  QFuture<bool> open(const char* name, Menu::Options o = {}, QPointF at = {100, 0}) {
    return menu->show(scene, QRectF(100, 300, 50, 20), content(name), at, 360, 200, o);
  }
};

TEST_F(MenuFixture, SecondShowClosesTheFirstWithFalseAndHoldsTheGateOnce) {
  int blockedChanges = 0, mostHolds = 0;
  // The slot runs inside each change, so it would see a second hold even if that hold were gone
  // again by the time show() returned.
  auto link = QObject::connect(gate, &DesktopPlatformViewPointerGate::pointerBlockedChanged, [&] {
    ++blockedChanges;
    mostHolds = std::max(mostHolds, gate->holdCount());
  });
  auto first = open("small");
  ASSERT_TRUE(menu->isOpen());
  EXPECT_EQ(gate->holdCount(), 1);
  EXPECT_TRUE(gate->focusBlocked());
  auto second = open("tall", {false, MenuVerticalDirection::below});
  ASSERT_TRUE(first.isFinished());
  EXPECT_FALSE(first.result());
  EXPECT_FALSE(second.isFinished());
  EXPECT_EQ(gate->holdCount(), 1);
  EXPECT_FALSE(gate->focusBlocked());  // the second popup lets the browser keep its focus
  QCoreApplication::processEvents();
  EXPECT_EQ(popupsInLayer(), 1);
  menu->hide(true);
  ASSERT_TRUE(second.isFinished());
  EXPECT_TRUE(second.result());
  EXPECT_EQ(gate->holdCount(), 0);
  // hide when closed does nothing: no second release, no signal.
  menu->hide(true);
  EXPECT_EQ(gate->holdCount(), 0);
  // Released for the first popup before the second took it: never two holds.
  EXPECT_EQ(blockedChanges, 4);
  // The four changes are: blocked by the first show, released and blocked again by the second,
  // released by hide.
  EXPECT_EQ(mostHolds, 1);
  QObject::disconnect(link);
}

TEST_F(MenuFixture, OutsidePressClosesWithFalseAndDoesNotReachTheItemBelow) {
  auto result = open("small");
  // Waits for the measured height, since the press below is aimed through the box's own geometry.
  ASSERT_TRUE(QTest::qWaitFor([&] { return box() && box()->height() == 120; }));
  // A press inside the popup keeps it open and goes nowhere else.
  QTest::mouseClick(&window, Qt::LeftButton, {}, box()->mapToScene(QPointF(10, 10)).toPoint());
  EXPECT_TRUE(menu->isOpen());
  // The box covers x 100 to 300 and y 320 to 440, so this point is outside it.
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(600, 50));
  ASSERT_TRUE(result.isFinished());
  EXPECT_FALSE(result.result());
  EXPECT_EQ(scene->property("pressesBelow").toInt(), 0);
  // The same press with the popup closed reaches the MouseArea, which proves that the zero above
  // came from the popup and not from a missed target.
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(600, 50));
  EXPECT_EQ(scene->property("pressesBelow").toInt(), 1);
}

TEST_F(MenuFixture, PressInsideABrowserViewClosesIt) {
  auto result = open("small");
  // Stands in for a press that the Qt window does not receive itself. The result is checked
  // without running events, so closing has to happen within the call.
  gate->notifyOutsidePointer();
  ASSERT_TRUE(result.isFinished());
  EXPECT_FALSE(result.result());
  EXPECT_EQ(gate->holdCount(), 0);
  EXPECT_FALSE(menu->isOpen());
}

TEST_F(MenuFixture, PlacedBelowThenAgainWithTheMeasuredHeight) {
  open("small");
  ASSERT_TRUE(QTest::qWaitFor([&] { return box() && box()->height() == 120; }));
  EXPECT_DOUBLE_EQ(box()->x(), 100);
  EXPECT_DOUBLE_EQ(box()->y(), 320);
  EXPECT_DOUBLE_EQ(box()->width(), 200);
  // Auto: 300 px does not fit between the anchor's bottom (320) and 8 px above the edge (592): above.
  open("tall", {true, MenuVerticalDirection::automatic});
  // With automatic direction the box is shown only once its height is known, so the position is
  // read after that.
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->boxShown(); }));
  EXPECT_DOUBLE_EQ(box()->y(), 0 + 8);  // 300 - 300 clamped to the margin
  EXPECT_TRUE(menu->above());
  // Resized: re-clamped, same side.
  window.resize(800, 1200);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.height() == 1200; }));
  // At 1200 high there are 872 px free below the anchor (1192 - 320), enough for the 300 px box.
  // It stays above because the side is not chosen again for an open popup.
  EXPECT_TRUE(menu->above());
  EXPECT_DOUBLE_EQ(menu->boxTop(), 8);
}

TEST_F(MenuFixture, AutoContentNeverOverTenPixelsStaysHiddenButOutsidePressCloses) {
  auto result = open("tiny", {true, MenuVerticalDirection::automatic});
  // There is no event to wait for when something must not happen, so this gives the layout time to
  // measure the 8 px content.
  QTest::qWait(50);
  ASSERT_TRUE(box());
  EXPECT_FALSE(menu->boxShown());
  EXPECT_EQ(box()->opacity(), 0);
  EXPECT_FALSE(box()->isEnabled());
  // The overlay still takes presses while its box is hidden, so the popup can be dismissed and its
  // future finishes.
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(600, 50));
  ASSERT_TRUE(result.isFinished());
  EXPECT_FALSE(result.result());
}

}  // namespace
}  // namespace korvella::webpc
