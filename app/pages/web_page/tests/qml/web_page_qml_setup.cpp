// The in-app web page's QML tests: the real browser engine, set up before the application object, over pages the
// loopback service serves.
#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "host/src/mini_program/mini_program_channels.h"
#include "tools/fake_service/fake_service.h"
#include "tools/fake_service/routes_mini_programs.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPagePlugin)

namespace {

const bool browserReady = [] {
  korvella::host::mini_program::prepareMiniProgramBrowserForTests();
  return true;
}();

class WebPageTest : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QString base() {
    if (!service_) {
      service_ = std::make_unique<korvella::fake::FakeService>();
      korvella::fake::installMiniProgramPages(*service_);
      service_->start();
    }
    return service_->httpUrl().toString();
  }
  Q_INVOKABLE QString clipboard() const { return QGuiApplication::clipboard()->text(); }
  Q_INVOKABLE void setClipboard(const QString& text) const { QGuiApplication::clipboard()->setText(text); }
  Q_INVOKABLE int requests(const QString& path) const {
    return service_ ? static_cast<int>(service_->requests(QStringLiteral("GET"), path).size()) : 0;
  }

 private:
  std::unique_ptr<korvella::fake::FakeService> service_;
};

void setUpWebPageQml() {
  qmlRegisterSingletonInstance("Korvella.WebPageTest", 1, 0, "WebPageTest", new WebPageTest());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpWebPageQml)

#include "web_page_qml_setup.moc"
