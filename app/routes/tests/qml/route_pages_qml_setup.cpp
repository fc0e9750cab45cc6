// The route page tests: the application's route table in a real router on the desktop, its QML host with
// the dialog frame registered and no screens (every route shows the placeholder), and the static modules.
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QTimeZone>
#include <QtCore/QVariantList>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/routes/generated/app_routes.h"
#include "business_layer/src/global/global_selection.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_RoutesPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

class RoutePagesTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)
 public:
  explicit RoutePagesTest(QObject* parent) : QObject(parent) {
    router::setPlatform({true, false});
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    host_ = std::make_unique<router::RouterHost>(*router_);
    const QString frame = QStringLiteral("GeneralDialogFrame");
    host_->registerScreen(frame, routes::builtScreens().value(frame));
  }
  QObject* routerHost() const { return host_.get(); }

  // Every location of the table: name, location and whether it needs an extra value.
  Q_INVOKABLE QVariantList samples() const {
    QVariantList out;
    for (const auto& s : routes::routeSamples())
      out.append(QVariantMap{{QStringLiteral("name"), s.name},
                             {QStringLiteral("location"), s.fullLocation},
                             {QStringLiteral("needsExtra"), s.needsExtra},
                             {QStringLiteral("built"), s.name == QStringLiteral("LogoutAlertDialogRoute") &&
                                                           used_.contains(QStringLiteral("LogoutAlertDialog"))}});
    return out;
  }
  // Shows a built screen of the table from now on instead of its placeholder.
  Q_INVOKABLE void useBuiltScreen(const QString& name) {
    used_.insert(name);
    host_->registerScreen(name, routes::builtScreens().value(name));
  }
  // The banned account the logged-out dialog reads; until -1000 is permanent.
  Q_INVOKABLE void setBannedAccount(const QString& userId, double untilMs) {
    bl::setBannedAccount(userId, QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(untilMs), QTimeZone::utc()));
  }
  Q_INVOKABLE QString screenshot(const QString& name) const {
    return testing::screenshotPath(name + QStringLiteral(".png"));
  }

 private:
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
  QSet<QString> used_;
};

void setUpRoutePagesQml() {
  qmlRegisterSingletonInstance("Korvella.RoutePagesTest", 1, 0, "RoutePagesTest",
                               new RoutePagesTest(QCoreApplication::instance()));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpRoutePagesQml)

#include "route_pages_qml_setup.moc"
