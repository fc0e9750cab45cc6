// The program maps none of the browser engine until its first editor view is made, which loads the browser part
// and brings the page up.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <unistd.h>

#include "app/richtext_webview/host/rich_text_browser_loader.h"

// The QML modules are linked in as static plugins, so the import in the test's QML finds its types
// only when they are named here.
Q_IMPORT_QML_PLUGIN(Korvella_RichTextWebViewPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)

namespace {

// As the program does before its application object: what the engine needs of Qt then, and nothing more.
const bool onDemandBrowserPrepared = [] {
  // Chromium will not start its sandbox as root, so a root run, as in many containers, turns it
  // off.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // Flags already set in the environment win over this default.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  // Qt wants this attribute set before the application object exists, which is why a
  // namespace-scope initialiser does it.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
  return true;
}();

// The kernel lists each mapped library by path here. A failed open gives an empty string, which
// would let the checks for an absent library pass, so the test first looks for one that must be
// present.
QString memoryMaps() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) ? QString::fromLatin1(maps.readAll()) : QString();
}

TEST(OnDemandBrowser, TheEngineIsMappedOnlyOnceTheFirstEditorViewIsMade) {
  ASSERT_TRUE(memoryMaps().contains(QLatin1String("libQt6Quick"))) << "the maps were not read";
  EXPECT_FALSE(memoryMaps().contains(QLatin1String("libQt6WebEngine")));
  korvella::app::setRichTextBrowserModulePath(qEnvironmentVariable("KORVELLA_RICHTEXT_BROWSER"));

  QQuickView window;
  window.resize(640, 400);
  QQmlComponent component(window.engine());
  component.setData("import QtQuick\nimport Korvella.RichTextWebView\nRichTextWebView { width: 640; height: 400 }",
                    QUrl(QStringLiteral("qrc:/on_demand_browser_test/View.qml")));
  ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
  EXPECT_FALSE(memoryMaps().contains(QLatin1String("libQt6WebEngine"))) << "compiling the view loaded the engine";

  // Creation, not compilation, is the step that has to map the engine.
  auto* editor = qobject_cast<QQuickItem*>(component.create());
  ASSERT_NE(editor, nullptr) << component.errorString().toStdString();
  editor->setParentItem(window.contentItem());
  window.show();
  EXPECT_TRUE(memoryMaps().contains(QLatin1String("libQt6WebEngineCore")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return editor->property("editorReady").toBool(); }, 30000));
  EXPECT_FALSE(editor->property("failed").toBool());
  // The parent item is only a visual parent, so the test owns the editor and deletes it while the
  // window's QML engine still lives.
  delete editor;
}

}  // namespace
