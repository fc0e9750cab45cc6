// The maintenance dialog's tests: the static modules, the real route table on a root router with its QML host,
// and a place for screenshots.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/global_events/src/service_checks.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "data_access_layer/src/http/preferences.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_GlobalEventsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)

namespace {

using namespace korvella;

class GlobalEventsTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  explicit GlobalEventsTest(QObject* parent = nullptr) : QObject(parent) {
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    // Only the dialog's screen: the sign-in page below shows as its placeholder.
    const QString screen = QStringLiteral("DialogContentHost");
    host_->registerScreen(screen, routes::builtScreens().value(screen));
    utils::setRootRouter(router_.get());
    router_->go(QStringLiteral("/"));
  }
  ~GlobalEventsTest() override { utils::setRootRouter(nullptr); }
  QObject* routerHost() { return host_.get(); }

  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  // The sign-in root page under the real maintenance dialog, as the notice leaves the application.
  Q_INVOKABLE void showMaintenance(const QString& title, const QString& content) {
    router_->go(routes::LoginSignupRootPageRoute{}.location());
    global_events::showMaintenanceDialog(title, content);
  }
  Q_INVOKABLE int depth() const { return static_cast<int>(router_->configuration().size()); }
  Q_INVOKABLE QString topPageKey() const {
    return router_->configuration().empty() ? QString() : router_->configuration().back().pageKey;
  }
  // The router's back as the app's back buttons take it.
  Q_INVOKABLE int back() const { return components::DialogHost().popRoutes(1); }

 private:
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
};

void setUpGlobalEventsQml() {
  korvella::dal::Preferences::loadFrom({});
  qmlRegisterSingletonType<GlobalEventsTest>("Korvella.GlobalEventsTest", 1, 0, "GlobalEventsTest",
                                             [](QQmlEngine*, QJSEngine*) -> QObject* { return new GlobalEventsTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpGlobalEventsQml)

#include "global_events_qml_setup.moc"
