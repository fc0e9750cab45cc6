// The sign-in confirmation's QML tests: the static modules, the loopback service with answers the tests
// script, and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include "data_access_layer/src/api/tests/api_test_support.h"
#include "provider/src/provider.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_OpenPlatformLoginPlugin)

namespace {

class LoginTest : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // An envelope answer for one operation: accepted, or refused with a code and message.
  Q_INVOKABLE void answer(const QString& op, bool accepted, int code, const QString& message) {
    fx().answer(op.toUtf8().constData(), accepted ? korvella::fake::Answer::ok(korvella::Json::object())
                                                  : korvella::fake::Answer::fail(code, message));
  }
  Q_INVOKABLE void drop(const QString& op) {
    korvella::fake::Answer a;
    a.dropConnection = true;
    fx().answer(op.toUtf8().constData(), a);
  }
  Q_INVOKABLE int requests(const QString& method, const QString& path) const {
    int n = 0;
    for (const auto& r : fx().log()) n += r.request.method == method && r.request.path.endsWith(path);
    return n;
  }
  Q_INVOKABLE void clearLog() { fx().clearLog(); }

 private:
  static korvella::api::testing::ApiFixture& fx() {
    static korvella::api::testing::ApiFixture fixture;
    return fixture;
  }
};

void setUpOpenPlatformLoginQml() {
  static korvella::provider::Container root;
  korvella::provider::Container::setRoot(&root);
  qmlRegisterSingletonInstance("Korvella.OpenPlatformLoginTest", 1, 0, "LoginTest", new LoginTest());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpOpenPlatformLoginQml)

#include "open_platform_login_qml_setup.moc"
