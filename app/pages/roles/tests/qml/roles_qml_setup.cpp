// The role pages on screen: user 42 signed in with real boxes and database, owning community "c1" on the
// loopback service with the roles Mods (3), Helpers (2) and Bots (1, a bot role) and members 7, 8 and 9; the
// application's routes in a root router, so every page opens as the running client opens it.
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/role_settings.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "router/src/router.h"
#include "router/src/router_host.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_community_extras.h"
#include "tools/testing/screenshots.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_RolesPlugin)

namespace {

using namespace korvella;
using fake::Json;

// The everyone role is the entry whose role id equals the community id, "c1" here, and putChannel
// relies on that. Colours are passed as plain RRGGBB without alpha. Permissions are "0" for every
// role, so a role grants nothing until setStanding gives it bits locally.
Json roleJson(const char* id, const char* name, int64_t color, int position, int type) {
  return Json{{"community_id", "c1"}, {"role_id", id}, {"name", name},         {"color", color}, {"permissions", "0"},
              {"position", position}, {"type", type},  {"mentionable", false}, {"visible", true}};
}

// Two stores sit side by side: fx_->state is what the service answers from, root_ is what the
// client already knows. They agree on "c1" after construction, but most helpers then change only
// one of them. putRoleHolders writes to the service alone, for instance, and becomeMember to the
// local store alone.
class RolesTest : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* routerHost READ routerHost CONSTANT)

 public:
  // The order matters: the service is filled first because the local roles are parsed from its
  // records, and the session is open before the pages' providers are written. The router comes
  // last, so the first page finds everything in place.
  RolesTest() {
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    fake::installCommunityExtrasAnswers(fx_->opsOf(fake::Host::main), fx_->opsOf(fake::Host::openPlatform), fx_->state);
    auto& s = fx_->state;
    s.tokens["token-42"] = "42";
    s.communities["c1"] = Json{{"community_id", "c1"}, {"name", "Korvella Demo"}, {"owner_id", "42"}};
    s.roles["c1"] = roleJson("c1", "everyone", 0, 0, 1);
    s.roles["mods"] = roleJson("mods", "Mods", 0x3BA55C, 3, 0);
    s.roles["helpers"] = roleJson("helpers", "Helpers", 0xE67E22, 2, 0);
    s.roles["bots"] = roleJson("bots", "Bots", 0x5B88F9, 1, 4);
    // Every member record starts with an empty "roles" array, not without one, because
    // putRoleHolders searches and appends to that array.
    for (const auto& [id, name] :
         {std::pair{"42", "Me"}, std::pair{"7", "Seven"}, std::pair{"8", "Eight"}, std::pair{"9", "Nine"}}) {
      s.users[id]["user_id"] = id;
      s.users[id]["nickname"] = name;
      s.members[fake::FakeState::memberKey("c1", id)] =
          Json{{"user_id", id}, {"community_id", "c1"}, {"roles", Json::array()}};
    }
    bl::testing::openImSessionOf42(folder_.path(), keys_.path(), root_);
    std::vector<models::RolePtr> roles;
    for (const char* id : {"c1", "mods", "helpers", "bots"}) roles.push_back(models::RoleStruct::fromJson(s.roles[id]));
    // The callback does nothing; what counts is the subscription, held in a member so that the
    // provider has a listener from before the first write until the fixture goes. The other keep
    // members serve the same way.
    keepRoles_ = root_.listen(bl::rolesProvider, [](const auto*, const auto&) {});
    for (const auto& r : roles) root_.notifier(bl::rolesProvider).addRole(r);
    models::CommunityStruct c;
    c.communityId = "c1";
    c.name = "Korvella Demo";
    c.ownerId = "42";
    keepCommunities_ = root_.listen(bl::communitiesProvider, [](const auto*, const auto&) {});
    // The lambda captures nothing and takes the community by value, so the coroutine frame owns
    // what it needs after the temporary lambda is gone. A QCoro task starts at once and is not
    // awaited here: add runs up to its first suspension, then the constructor goes on.
    [](provider::Container& root, models::CommunityStruct community) -> QCoro::Task<> {
      co_await root.notifier(bl::communitiesProvider).add(std::move(community));
    }(root_, std::move(c));
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    // The host refers to the router, so the router is made first, and the screens are registered
    // before the first location is opened.
    host_ = std::make_unique<router::RouterHost>(*router_);
    for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
      host_->registerScreen(it.key(), it.value());
    utils::setRootRouter(router_.get());
    router_->go(QStringLiteral("/friend"));
    // Every text handed to the toast hook is recorded before it is shown, so a test can read it
    // even when no Toast instance exists. An absent text is recorded as an empty string and still
    // counts as one entry.
    bl::toastFunc() = [this](const std::optional<QString>& text) {
      refusals_ << text.value_or(QString());
      if (auto* t = design::Toast::instance()) t->warning(text.value_or(QString()));
    };
  }

  QObject* routerHost() { return host_.get(); }
  Q_INVOKABLE void push(const QString& location) { router_->pushLocation(location); }
  Q_INVOKABLE QString topPageKey() const {
    return router_->configuration().empty() ? QString() : router_->configuration().back().pageKey;
  }
  Q_INVOKABLE int depth() const { return int(router_->configuration().size()); }
  Q_INVOKABLE QString location() const { return router_->currentLocation(); }
  // Returns to the start location the constructor opened, however many pages a test has pushed,
  // instead of popping one page.
  Q_INVOKABLE void back() { router_->go(QStringLiteral("/friend")); }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QStringList refusals() const { return refusals_; }
  // "METHOD path body" of every request whose path holds `part`, in order.
  Q_INVOKABLE QStringList requests(const QString& part) const {
    QStringList out;
    // The body is parsed only when there is one. A request without a body therefore ends in a
    // space, as in "GET /path ", which an exact comparison has to allow for.
    for (const auto& l : fx_->log())
      if (l.request.path.contains(part))
        out << l.request.method + " " + l.request.path + " " +
                   (l.request.body.isEmpty() ? QString() : QString::fromStdString(l.request.json().dump()));
    return out;
  }
  // Community "c2" on the service with 60 members.
  Q_INVOKABLE void putLargeCommunity() {
    auto& s = fx_->state;
    s.communities["c2"] = Json{{"community_id", "c2"}, {"name", "Large"}, {"owner_id", "9"}};
    // The ids run from 1000 to 1059. Sixty members exceed one page of 50, so the list has to ask
    // for a second page to show them all. User 42 is neither owner nor member here.
    for (int i = 0; i < 60; ++i) {
      const std::string id = std::to_string(1000 + i);
      s.users[id]["user_id"] = id;
      s.users[id]["nickname"] = "Member " + id;
      s.members[fake::FakeState::memberKey("c2", id)] =
          Json{{"user_id", id}, {"community_id", "c2"}, {"roles", Json::array()}};
    }
  }
  // The "after" of every member search, in order.
  Q_INVOKABLE QStringList memberSearchAfters() const {
    QStringList out;
    for (const auto& l : fx_->log())
      if (l.request.path.endsWith(QStringLiteral("/members/search")))
        out << l.request.queryValue(QStringLiteral("after"));
    return out;
  }
  Q_INVOKABLE void clearRequests() { fx_->clearLog(); }
  // The service refuses `operation` until reset().
  Q_INVOKABLE void refuse(const QString& operation, const QString& message) {
    const std::string op = operation.toStdString();
    fx_->answer(op.c_str(), fake::Answer::fail(1012, message));
  }
  Q_INVOKABLE void reset() {
    // Drops the scripted answers, those of answerRoleMembersByKeyword included, and the recorded
    // texts. The request log and the seeded data stay; clearRequests empties the log.
    fx_->clearScriptedAnswers();
    refusals_.clear();
  }
  Q_INVOKABLE QString rolePosition(const QString& roleId) {
    // Reads the local store, not the service, so it shows what a page's change left in the client.
    // The position is returned as text so that "0" differs from an unknown role, which gives an
    // empty string.
    const auto role = bl::RolesSelector::role(root_.read(bl::rolesProvider), roleId.toStdString());
    return role ? QString::number(role->position) : QString();
  }
  Q_INVOKABLE QString roleColor(const QString& roleId) {
    const auto role = bl::RolesSelector::role(root_.read(bl::rolesProvider), roleId.toStdString());
    // The mask drops the alpha byte and the field is padded to six digits, so 0x3BA55C reads
    // "#3BA55C" and a colour with a leading zero keeps it.
    return role ? QStringLiteral("#%1").arg(role->color.argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper()
                : QString();
  }
  // Channel `channelId` of c1, private (its everyone overwrite denies viewing) or public.
  Q_INVOKABLE void putChannel(const QString& channelId, bool isPrivate) {
    const std::string id = channelId.toStdString();
    fx_->state.channels[id] = Json{{"channel_id", id}, {"community_id", "c1"}, {"name", id}, {"type", 0}};
    models::ChannelOverwrites overwrites;
    // The overwrite is keyed by "c1", the id of the everyone role. The first number is what it
    // allows and the second what it denies, so nothing is allowed and 1024 is denied. A public
    // channel passes an empty set.
    if (isPrivate) overwrites.insertOrAssign("c1", models::ChannelOverwrite{0, 1024, false, "c1", id});
    keepOverwrites_.push_back(root_.listen(bl::overwritesProvider(id), [](const auto*, const auto&) {}));
    root_.notifier(bl::overwritesProvider(id)).updateOverwrites(overwrites);
  }
  // 42 as a plain member holding only `roleId`, which grants manageRoles and kickMembers; or back to owner.
  Q_INVOKABLE void becomeMember(const QString& roleId) { setStanding("9", {roleId.toStdString()}); }
  // Restores the owner and empties 42's role list. The permissions an earlier becomeMember wrote
  // into a role stay there.
  Q_INVOKABLE void becomeOwner() { setStanding("42", {}); }
  // A direct conversation "dm7" between 42 and 7, who is known locally.
  Q_INVOKABLE void putDirectConversation() {
    models::UserStruct seven;
    seven.userId = "7";
    seven.nickname = "Seven";
    keepUsers_.push_back(root_.listen(bl::userProvider("7"), [](const auto*, const auto&) {}));
    keepUsers_.push_back(root_.listen(bl::userProvider("42"), [](const auto*, const auto&) {}));
    root_.notifier(bl::userProvider("7")).insertUser(seven);
    models::UserStruct me;
    me.userId = "42";
    me.nickname = "Me";
    root_.notifier(bl::userProvider("42")).insertUser(me);
    // The conversation and both parties exist only in the local store, which is enough because the
    // member list matches a direct conversation's parties locally.
    models::DmChannelStruct dm;
    dm.channelId = "dm7";
    dm.recipient = "7";
    dm.type = models::ChannelType::directMessage;
    keepUsers_.push_back(root_.listen(bl::dmsProvider, [](const auto*, const auto&) {}));
    root_.notifier(bl::dmsProvider).add(dm);
  }
  // The member count the community's role counts hold for `roleId` (-1 before they loaded).
  Q_INVOKABLE int roleMemberCount(const QString& roleId) {
    // The new subscription is made before the assignment releases the previous one, so repeated
    // calls never leave the provider without a listener. A test can thus poll until the result is
    // no longer -1.
    keepCounts_ = root_.listen(bl::communityRolesSettingsProvider("c1"), [](const auto*, const auto&) {});
    const auto& counts = root_.read(bl::communityRolesSettingsProvider("c1"));
    if (!counts.hasValue()) return -1;
    const auto it = counts.value().find(roleId.toStdString());
    // Once the counts are loaded, a role without an entry counts as 0 members.
    return it == counts.value().end() ? 0 : int(it->second);
  }
  // Members `first` .. `first` + n - 1 of `communityId` given `roleId` on the service, besides their other roles.
  Q_INVOKABLE void putRoleHolders(const QString& communityId, const QString& roleId, int first, int n) {
    // With "c1", "mods", 7 and 3 this gives Mods to members 7, 8 and 9. Ids that are not members
    // are skipped, not created, and a second call adds no duplicate.
    for (int i = first; i < first + n; ++i) {
      auto it = fx_->state.members.find(fake::FakeState::memberKey(communityId.toStdString(), std::to_string(i)));
      if (it == fx_->state.members.end()) continue;
      Json& roles = it->second["roles"];
      if (std::find(roles.begin(), roles.end(), roleId.toStdString()) == roles.end())
        roles.push_back(roleId.toStdString());
    }
  }
  // Role members: the keyword "slow" answered late with Nine, any other at once with Seven.
  Q_INVOKABLE void answerRoleMembersByKeyword() {
    // Lets a test overtake a request: after "slow", another keyword typed within 800 ms gets Seven
    // first, and Nine arrives afterwards. A list that accepted the late answer would end up
    // showing Nine. The user records are read when the request comes in.
    fx_->answer("RoleApi.getRoleMembers", [this](const fake::Request& r) {
      const bool slow = r.queryValue(QStringLiteral("keyword")) == QLatin1String("slow");
      const char* id = slow ? "9" : "7";
      fake::Answer a = fake::Answer::ok(Json::array({fx_->state.users[id]}));
      if (slow) a.delay = std::chrono::milliseconds(800);
      return a;
    });
  }
  // The "after" of every role member page asked for, in order.
  Q_INVOKABLE QStringList roleMemberAfters() const {
    QStringList out;
    // The method check leaves out writes to the same path, and the ending keeps "/members/search"
    // out.
    for (const auto& l : fx_->log())
      if (l.request.path.endsWith(QStringLiteral("/members")) && l.request.method == QLatin1String("GET"))
        out << l.request.queryValue(QStringLiteral("after"));
    return out;
  }
  Q_INVOKABLE int memberRoleCount(const QString& userId) {
    // Gives 0 both for a member who is not known locally and for one without roles.
    const auto& m = root_.read(bl::communityUserProvider(bl::CommunityUserKey{userId.toStdString(), "c1"}));
    return m && m->roles ? int(m->roles->size()) : 0;
  }

 private:
  // Changes the local store only; the service still has 42 as owner. The roles get their
  // permissions first, then 42 gets the roles, then the community its owner. A role id unknown
  // locally gets no permissions but is still set on the member.
  void setStanding(const std::string& owner, std::vector<std::string> roleIds) {
    for (const auto& id : roleIds) {
      const auto role = bl::RolesSelector::role(root_.read(bl::rolesProvider), id);
      if (role)
        root_.notifier(bl::rolesProvider)
            .addRole(role->copyWith({.permissions = bl::PermissionX::manageRoles | bl::PermissionX::kickMembers}));
    }
    keepMember_ =
        root_.listen(bl::communityUserProvider(bl::CommunityUserKey{"42", "c1"}), [](const auto*, const auto&) {});
    root_.notifier(bl::communityUserProvider(bl::CommunityUserKey{"42", "c1"})).setUserRoles(std::move(roleIds));
    models::CommunityStruct c;
    c.communityId = "c1";
    c.name = "Korvella Demo";
    c.ownerId = owner;
    [](provider::Container& root, models::CommunityStruct community) -> QCoro::Task<> {
      co_await root.notifier(bl::communitiesProvider).add(std::move(community));
    }(root_, std::move(c));
  }

  // Members are destroyed from the last to the first: the subscriptions go before the container
  // they listen to, the host before the router it refers to, and the temporary folders after
  // everything that was opened in them.
  QTemporaryDir folder_;
  QTemporaryDir keys_;
  provider::Container root_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  std::unique_ptr<router::Router> router_;
  std::unique_ptr<router::RouterHost> host_;
  provider::Subscription keepRoles_;
  provider::Subscription keepCommunities_;
  std::vector<provider::Subscription> keepOverwrites_;
  provider::Subscription keepMember_;
  provider::Subscription keepCounts_;
  std::vector<provider::Subscription> keepUsers_;
  QStringList refusals_;
};

void setUpRolesQml() {
  // The callback runs when QML first uses the singleton, not at registration, so the fixture is
  // built with the application already running. The engine owns the object, and each engine that
  // uses it gets its own.
  qmlRegisterSingletonType<RolesTest>("Korvella.RolesTest", 1, 0, "RolesTest",
                                      [](QQmlEngine*, QJSEngine*) -> QObject* { return new RolesTest; });
}

}  // namespace

// Runs the registration from the QCoreApplication constructor, before any QML is loaded, so the
// import of Korvella.RolesTest resolves.
Q_COREAPP_STARTUP_FUNCTION(setUpRolesQml)

#include "roles_qml_setup.moc"
