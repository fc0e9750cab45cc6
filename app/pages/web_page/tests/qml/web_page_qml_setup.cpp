// The in-app web page's QML tests: the real browser engine, set up before the application object, over pages the
// loopback service serves.
#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "tools/testing/mini_program_pages.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPagePlugin)

namespace {

// Initialising this constant calls prepareBrowser before main runs, and so before the application
// object exists. The variable is there for that call.
const bool browserReady = korvella::testing::MiniProgramPages::prepareBrowser();

class WebPageTest : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QString base() { return pages_.base(); }
  Q_INVOKABLE QString clipboard() const { return QGuiApplication::clipboard()->text(); }
  Q_INVOKABLE void setClipboard(const QString& text) const { QGuiApplication::clipboard()->setText(text); }
  // Counts the GET requests the service has recorded for this path, so a test can tell a reload
  // from a page left alone. Without a service the count is 0.
  Q_INVOKABLE int requests(const QString& path) const {
    const auto* service = pages_.service();
    return service ? static_cast<int>(service->requests(QStringLiteral("GET"), path).size()) : 0;
  }

 private:
  korvella::testing::MiniProgramPages pages_;
};

// The object is handed to QML as a singleton and has to outlive the engine, so it is never deleted
// here.
void setUpWebPageQml() {
  qmlRegisterSingletonInstance("Korvella.WebPageTest", 1, 0, "WebPageTest", new WebPageTest());
}

}  // namespace

// Runs as the application object is constructed, so the singleton is registered before a test file
// imports it.
Q_COREAPP_STARTUP_FUNCTION(setUpWebPageQml)

#include "web_page_qml_setup.moc"
