// The pointer over buttons: the pointing hand while one can be tapped, the forbidden sign without a handler
// (also when the handler goes while the pointer rests on it), the window's own arrow once it leaves.
#include <gtest/gtest.h>

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <memory>

// Puts a small QML scene with two buttons, one with a handler and one without, into a real window
// and moves a simulated mouse between them while reading the window's cursor shape. The design and
// l10n QML plugins are linked in statically, so they must be imported here for the engine to find
// them. The cursor follows hover through the event loop, so the expectations poll for a shape and
// do not read it straight after a move.
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

const char* kScene = R"(
import QtQuick
import Korvella.Design
Item {
  width: 400; height: 200
  AppFilledButton { objectName: "live"; x: 10; y: 10; width: 100; label: "Go"; pressHandler: () => {} }
  AppOutlinedButton { objectName: "idle"; x: 200; y: 10; width: 100; label: "Wait" }
}
)";

TEST(ButtonCursor, FollowsHoverAndHandler) {
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(kScene, QUrl());
  ASSERT_FALSE(component.isError()) << component.errorString().toStdString();
  QQuickWindow window;
  window.resize(400, 200);
  // Declared after the window, so it is destroyed first, while the content item it is shown in
  // still exists. setParentItem sets the visual parent and takes no ownership.
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root);
  auto* scene = qobject_cast<QQuickItem*>(root.get());
  scene->setParentItem(window.contentItem());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* live = scene->findChild<QQuickItem*>("live");
  auto* idle = scene->findChild<QQuickItem*>("idle");
  ASSERT_TRUE(live && idle);
  const auto centre = [](QQuickItem* item) { return item->mapToScene(item->boundingRect().center()).toPoint(); };

  // x = 5 is left of both buttons, which start at 10 and 200, so the next move enters the live
  // button from outside.
  QTest::mouseMove(&window, QPoint(5, 150));
  QTest::mouseMove(&window, centre(live));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.cursor().shape() == Qt::PointingHandCursor; }));
  QTest::mouseMove(&window, centre(idle));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.cursor().shape() == Qt::ForbiddenCursor; }));
  QTest::mouseMove(&window, QPoint(5, 150));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.cursor().shape() == Qt::ArrowCursor; }));

  QTest::mouseMove(&window, centre(live));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.cursor().shape() == Qt::PointingHandCursor; }));
  // The pointer stays where it is: no mouse event follows, so the new cursor has to come from the
  // property change alone. The empty QVariant takes the handler away.
  live->setProperty("pressHandler", QVariant());
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.cursor().shape() == Qt::ForbiddenCursor; }));
}

}  // namespace
