// The editor view's QML tests: the browser engine made ready before the application object, and a helper that
// breaks the current load as a vanished loopback server does, and grabs the window with the page in it.
#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickWindow>
#include <QtWebEngineQuick/QtWebEngineQuick>

#include <unistd.h>

#include "app/richtext_webview/components/rich_text_web_view_item.h"
#include "app/richtext_webview/host/rich_text_browser_loader.h"
#include "provider/src/provider.h"
#include "quill_editor/host/windows_rich_text_web_view_host.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_RichTextWebViewPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

const bool richTextEngineReady = [] {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QtWebEngineQuick::initialize();
  return true;
}();

class RichTextTest : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // The server goes away and the page loads again: its main frame fails.
  Q_INVOKABLE void breakLoad(QQuickItem* item) const {
    auto* view = qobject_cast<korvella::app::RichTextWebViewItem*>(item);
    if (!view || !view->state() || !view->state()->runtimeLoader() || !view->state()->host()) return;
    auto* state = view->state();
    [[maybe_unused]] auto closing = state->runtimeLoader()->close();
    [[maybe_unused]] auto reloading = state->host()->runJavaScript(QStringLiteral("location.reload();"));
  }
  // A press in the page, as the browser reports it.
  Q_INVOKABLE void pagePointerDown(QQuickItem* item) const {
    auto* view = qobject_cast<korvella::app::RichTextWebViewItem*>(item);
    if (!view || !view->state() || !view->state()->host()) return;
    [[maybe_unused]] auto pressing = view->state()->host()->runJavaScript(
        QStringLiteral("document.body.dispatchEvent(new PointerEvent('pointerdown', {bubbles: true}));"));
  }
  Q_INVOKABLE bool grabWindow(QQuickItem* item, const QString& name) const {
    if (!item || !item->window()) return false;
    return item->window()->grabWindow().save(path(name));
  }
};

void setUpRichTextQml() {
  static auto* container = new korvella::provider::Container;
  korvella::provider::Container::setRoot(container);
  // The engine is part of this program already.
  korvella::app::setRichTextBrowser(&korvella::quill::inProcessRichTextBrowser());
  qmlRegisterSingletonInstance("Korvella.RichTextTest", 1, 0, "RichTextTest", new RichTextTest());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpRichTextQml)

#include "richtext_webview_qml_setup.moc"
