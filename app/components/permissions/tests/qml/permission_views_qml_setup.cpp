// The permission gate, the role views and the community sheets on screen: user 42 owns community "own" (no
// channels), is a plain member of "m" (whose everyone role grants manageCommunity and sendContent; a bot role
// and a normal role beside it) with its category "mc" and text channel "mt", and of "g", officially verified
// with an exclusive code and a description; holds the conversation "dm1"; role changes land in a real database.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <memory>

#include "app/components/permissions/permission_watch.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_member_count.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/quest/community_guide_quests.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/http/env.h"
#include "provider/src/provider.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;

std::vector<std::string>& heardTriggers() {
  static std::vector<std::string> heard;
  return heard;
}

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
  // How often the custom quest trigger carried the guide's invite step for the community.
  Q_INVOKABLE int inviteStepsHeard(const QString& communityId) const {
    const std::string expected =
        quest::QuestTriggerData{
            bl::communityGuideQuestCondition(bl::CommunityGuideQuest::inviteFriend, communityId.toStdString())}
            .toString();
    return int(std::count(heardTriggers().begin(), heardTriggers().end(), expected));
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE void setMemberCount(const QString& communityId, int count) {
    [](std::string id, int64_t n) -> QCoro::Task<> {
      co_await gateContainer()->notifier(bl::communityMemberCountProvider(id)).saveCommunityCounts(id, n);
    }(communityId.toStdString(), count);
  }
};

models::CommunityStruct gateCommunity(const char* id, const char* owner) {
  models::CommunityStruct c;
  c.communityId = id;
  c.name = id;
  c.ownerId = owner;
  return c;
}

void setUpPermissionGateQml() {
  dal::setEnv(dal::Env::prod);
  auto user = std::make_shared<api::LoggedInUser>();
  user->userId = "42";
  bl::loggedInUser().setValue(bl::LoggedInUserValue{user});
  models::CommunityStruct guild = gateCommunity("g", "1");
  guild.name = "Korvella Guild";
  guild.description = "A guild for everyone\nwho builds";
  guild.flags = 0x40 | 0x100;
  guild.exclusiveCode = "guild";
  db::Preloader::communities = {gateCommunity("own", "42"), gateCommunity("m", "1"), guild};
  auto everyone = std::make_shared<models::RoleStruct>();
  everyone->communityId = "m";
  everyone->roleId = "m";
  everyone->name = "everyone";
  everyone->type = models::CommunityRoleType::everyone;
  everyone->permissions = bl::PermissionX::manageCommunity | bl::PermissionX::sendContent;
  auto bot = std::make_shared<models::RoleStruct>();
  bot->communityId = "m";
  bot->roleId = "mb";
  bot->name = "Helper bot";
  bot->color = Color::fromRgb(0x33, 0x99, 0xFF);
  bot->type = models::CommunityRoleType::bot;
  auto plain = std::make_shared<models::RoleStruct>();
  plain->communityId = "m";
  plain->roleId = "mn";
  plain->name = "Editors";
  plain->color = Color::fromRgb(0xE0, 0x60, 0x20);
  db::Preloader::roles = {everyone, bot, plain};
  auto text = std::make_shared<models::ChannelStruct>();
  text->communityId = "m";
  text->channelId = "mt";
  text->type = models::ChannelType::text;
  text->name = "general";
  auto category = std::make_shared<models::ChannelStruct>();
  category->communityId = "m";
  category->channelId = "mc";
  category->type = models::ChannelType::category;
  category->name = "Talk";
  db::Preloader::channels = {category, text};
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
  static auto heard = quest::CustomTrigger::instance()->on(
      [](const quest::QuestTriggerData& d) { heardTriggers().push_back(d.toString()); });
  static auto keep = gateContainer()->listen(bl::communitiesProvider, [](const auto*, const auto&) {});
  qmlRegisterSingletonType<PermissionGateTest>(
      "Korvella.PermissionGateTest", 1, 0, "PermissionGateTest",
      [](QQmlEngine*, QJSEngine*) -> QObject* { return new PermissionGateTest; });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpPermissionGateQml)

#include "permission_views_qml_setup.moc"
