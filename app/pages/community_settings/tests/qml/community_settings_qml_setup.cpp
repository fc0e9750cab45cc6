// The settings hub on screen: user 42 owns "own", is a plain member of "m" and holds only manageCommunity
// in "mc"; the app's route table backs the root router, so a row's push lands on its route's location.
#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/provider.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CommunitySettingsPlugin)

namespace {

using namespace korvella;

provider::Container* hubContainer() {
  static auto* container = new provider::Container;
  return container;
}

router::Router* hubRouter() {
  static auto* router = new router::Router(routes::appRoutes());
  return router;
}

class CommunitySettingsTest : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QString location() const { return hubRouter()->currentLocation(); }
  Q_INVOKABLE void go(const QString& location) { hubRouter()->go(location); }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
};

models::CommunityStruct hubCommunity(const char* id, const char* owner, const char* name) {
  models::CommunityStruct c;
  c.communityId = id;
  c.name = name;
  c.ownerId = owner;
  return c;
}

void setUpCommunitySettingsQml() {
  auto user = std::make_shared<api::LoggedInUser>();
  user->userId = "42";
  user->token = "tok";
  bl::loggedInUser().setValue(bl::LoggedInUserValue{user});
  db::Preloader::communities = {hubCommunity("own", "42", "Korvella Demo"), hubCommunity("m", "1", "Readers"),
                                hubCommunity("mc", "1", "Curators")};
  auto everyone = std::make_shared<models::RoleStruct>();
  everyone->communityId = "mc";
  everyone->roleId = "mc";
  everyone->name = "everyone";
  everyone->type = models::CommunityRoleType::everyone;
  everyone->permissions = bl::PermissionX::manageCommunity;
  db::Preloader::roles = {everyone};
  utils::setRootRouter(hubRouter());
  hubRouter()->go(QStringLiteral("/friend"));
  provider::Container::setRoot(hubContainer());
  static auto keep = hubContainer()->listen(bl::communitiesProvider, [](const auto*, const auto&) {});
  qmlRegisterSingletonType<CommunitySettingsTest>(
      "Korvella.CommunitySettingsTest", 1, 0, "CommunitySettingsTest",
      [](QQmlEngine*, QJSEngine*) -> QObject* { return new CommunitySettingsTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpCommunitySettingsQml)

#include "community_settings_qml_setup.moc"
