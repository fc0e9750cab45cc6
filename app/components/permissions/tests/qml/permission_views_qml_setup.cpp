// The permission gate on screen: user 42 owns community "own", is a plain member of "m" (whose everyone
// role grants manageCommunity and sendContent) with its text channel "mt", and holds the conversation "dm1"; role
// changes land in a real database.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/components/permissions/permission_watch.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

provider::Container* gateContainer() {
  static auto* container = new provider::Container;
  return container;
}

class PermissionGateTest : public QObject {
  Q_OBJECT
 public:
  // The everyone role of "m" now grants exactly these permissions (values of the enumeration).
  Q_INVOKABLE void setEveryone(const QVariantList& permissions) {
    uint64_t bits = 0;
    for (const QVariant& p : permissions) bits = bl::PermissionX::addPermission(bl::Permission(p.toInt()), bits);
    gateContainer()->notifier(bl::rolesProvider).updateRole("m", std::nullopt, false, std::nullopt, bits);
  }
  Q_INVOKABLE int subscriptions() const { return app::permissions::activePermissionSubscriptions(); }
};

models::CommunityStruct gateCommunity(const char* id, const char* owner) {
  models::CommunityStruct c;
  c.communityId = id;
  c.name = id;
  c.ownerId = owner;
  return c;
}

void setUpPermissionGateQml() {
  auto user = std::make_shared<api::LoggedInUser>();
  user->userId = "42";
  bl::loggedInUser().setValue(bl::LoggedInUserValue{user});
  db::Preloader::communities = {gateCommunity("own", "42"), gateCommunity("m", "1")};
  auto everyone = std::make_shared<models::RoleStruct>();
  everyone->communityId = "m";
  everyone->roleId = "m";
  everyone->name = "everyone";
  everyone->type = models::CommunityRoleType::everyone;
  everyone->permissions = bl::PermissionX::manageCommunity | bl::PermissionX::sendContent;
  db::Preloader::roles = {everyone};
  auto text = std::make_shared<models::ChannelStruct>();
  text->communityId = "m";
  text->channelId = "mt";
  text->type = models::ChannelType::text;
  text->name = "general";
  db::Preloader::channels = {text};
  // The conversation list links itself in as the messaging state does.
  bl::storeLinks().dmChannelOf = [](const std::string& id) -> std::optional<models::DmChannelStruct> {
    if (id != "dm1") return std::nullopt;
    models::DmChannelStruct dm;
    dm.channelId = id;
    dm.recipient = "7";
    return dm;
  };
  // Role changes are written to a real user database.
  static QTemporaryDir folder;
  db::databaseSettings().folder = folder.path();
  static auto database = db::AppDatabase::defaults("42");
  provider::Container::setRoot(gateContainer());
  static auto keep = gateContainer()->listen(bl::communitiesProvider, [](const auto*, const auto&) {});
  qmlRegisterSingletonType<PermissionGateTest>(
      "Korvella.PermissionGateTest", 1, 0, "PermissionGateTest",
      [](QQmlEngine*, QJSEngine*) -> QObject* { return new PermissionGateTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpPermissionGateQml)

#include "permission_views_qml_setup.moc"
