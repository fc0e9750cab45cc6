// An application library that opens the editor view when a link arrives, as the composer does: a Loader in the
// host's view makes the view on demand, so the program's memory map can be read before and after from outside.
// Every step is printed as "app: ..." on stderr.
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

#include <cstdio>
#include <memory>

#include "engine/src/app_entry.h"
#include "engine/src/method_channel.h"

Q_IMPORT_QML_PLUGIN(Korvella_RichTextWebViewPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)

namespace {

using namespace korvella::engine;

void trace(const QString& line) {
  std::fprintf(stderr, "app: %s\n", line.toUtf8().constData());
  std::fflush(stderr);
}

// The composer's way of making the view: an inactive Loader, activated on the first open.
constexpr char kScreen[] = R"(import QtQuick
import Korvella.RichTextWebView
Item {
    function open() { editorLoader.active = true }
    Loader {
        id: editorLoader
        anchors.fill: parent
        active: false
        sourceComponent: RichTextWebView {
            onEditorReadyChanged: if (editorReady) console.info("editor ready")
            onFailedChanged: if (failed) console.info("editor failed")
        }
    }
}
)";

struct Driver {
  QQmlEngine* engine = nullptr;
  QQuickItem* screen = nullptr;
  std::unique_ptr<MethodChannel> appLinks;
  std::unique_ptr<MethodChannel> windowManager;
};

Driver& driver() {
  static Driver instance;
  return instance;
}

void printMessages(QtMsgType, const QMessageLogContext&, const QString& text) {
  trace(text == QLatin1String("editor ready") || text == QLatin1String("editor failed")
            ? text
            : QStringLiteral("log: ") + text);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int korvella_app_main(const KorvellaAppContext* context, int,
                                                                        const char* const*) {
  if (!context || context->version != KORVELLA_APP_CONTEXT_VERSION || !context->messenger || !context->view) return 2;
  auto* messenger = static_cast<Messenger*>(context->messenger);
  auto* view = static_cast<QQuickItem*>(context->view);
  Driver& d = driver();
  qInstallMessageHandler(printMessages);
  d.engine = new QQmlEngine(view);
  QQmlComponent component(d.engine);
  component.setData(kScreen, QUrl(QStringLiteral("qrc:/editor_app/Screen.qml")));
  d.screen = qobject_cast<QQuickItem*>(component.create());
  if (!d.screen) {
    trace(component.errorString());
    return 3;
  }
  d.screen->setParentItem(view);
  d.screen->setParent(view);
  d.screen->setSize(QSizeF(640, 400));
  d.appLinks = std::make_unique<MethodChannel>(messenger, QStringLiteral("korvella/app_links"), Messenger::Side::app);
  d.appLinks->setMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    if (call.method == QLatin1String("onAppLink")) {
      trace(QStringLiteral("opening the editor"));
      QMetaObject::invokeMethod(driver().screen, "open");
    }
    result->success();
  });
  d.windowManager =
      std::make_unique<MethodChannel>(messenger, QStringLiteral("korvella/window_manager"), Messenger::Side::app);
  d.windowManager->invokeMethod(QStringLiteral("show"));
  trace(QStringLiteral("started"));
  return 0;
}
