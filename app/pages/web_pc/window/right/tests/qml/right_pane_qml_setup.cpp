// The member table on screen: user 42 signed in with real boxes and database, owning community "c1" on the
// loopback service with the roles Mods (3), Helpers (2), Artists (1) and Bots (a bot role); members 7 (three
// roles), 8 (muted for a few seconds), 9 and 42, and 25 more for a second page; channels made by the tests.
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "router/src/router.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/screenshots.h"

// Statically linked QML modules must be imported by name; otherwise their plugins are not
// registered and the QML imports of the test files fail.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_RightPlugin)

namespace {

using namespace korvella;
using fake::Json;

// The callers pass type 1 for the everyone role, 0 for the ordinary ones and 4 for the bot role.
// Permissions are a string, not a number.
Json memberRole(const char* id, const char* name, int64_t color, int position, int type) {
  return Json{{"community_id", "c1"}, {"role_id", id}, {"name", name},         {"color", color}, {"permissions", "0"},
              {"position", position}, {"type", type},  {"mentionable", false}, {"visible", true}};
}

class RightPaneTest : public QObject {
  Q_OBJECT

 public:
  RightPaneTest() {
    // Comes first because everything below writes into this fixture's service state, which has to
    // be filled before the app side asks for it.
    fx_ = std::make_unique<api::testing::ApiFixture>();
    fake::installChatAnswers(fx_->opsOf(fake::Host::main), fx_->state);
    auto& s = fx_->state;
    s.tokens["token-42"] = "42";
    s.communities["c1"] = Json{{"community_id", "c1"}, {"name", "Korvella Demo"}, {"owner_id", "42"}};
    // The everyone role carries the community's own id as its role id, here "c1".
    s.roles["c1"] = memberRole("c1", "everyone", 0, 0, 1);
    s.roles["mods"] = memberRole("mods", "Mods", 0x3BA55C, 3, 0);
    s.roles["helpers"] = memberRole("helpers", "Helpers", 0xE67E22, 2, 0);
    s.roles["artists"] = memberRole("artists", "Artists", 0x9B59B6, 1, 0);
    s.roles["bots"] = memberRole("bots", "Bots", 0x5B88F9, 0, 4);
    // Writes a user record and a membership together, so each person put here can be found both by
    // user id and as a member of "c1".
    auto put = [&s](const std::string& id, const std::string& name, Json roles) {
      s.users[id]["user_id"] = id;
      s.users[id]["nickname"] = name;
      s.users[id]["username"] = "user" + id;
      s.members[fake::FakeState::memberKey("c1", id)] = Json{{"user_id", id}, {"community_id", "c1"}, {"roles", roles}};
    };
    put("42", "Me", Json::array());
    // The roles are not in order of position: helpers is 2, mods 3, artists 1. A view that shows
    // the highest role first has to sort them.
    put("7", "Seven", Json::array({"helpers", "mods", "artists"}));
    put("8", "Eight", Json::array({"helpers"}));
    put("9", "Nine", Json::array());
    // Ids 900 to 924, which with the four above makes 29 members.
    for (int i = 0; i < 25; ++i) put(std::to_string(900 + i), "Extra " + std::to_string(900 + i), Json::array());
    bl::testing::openImSessionOf42(folder_.path(), keys_.path(), root_);
    // The handler does nothing; the subscription is kept as a member so that the roles state has a
    // listener for the fixture's whole life, whichever pane is open.
    keepRoles_ = root_.listen(bl::rolesProvider, [](const auto*, const auto&) {});
    // Seeds the client state from the same JSON the service answers with, so the two sides cannot
    // disagree about a role.
    for (const char* id : {"c1", "mods", "helpers", "artists", "bots"})
      root_.notifier(bl::rolesProvider).addRole(models::RoleStruct::fromJson(s.roles[id]));
    models::CommunityStruct c;
    c.communityId = "c1";
    c.name = "Korvella Demo";
    c.ownerId = "42";
    keepCommunities_ = root_.listen(bl::communitiesProvider, [](const auto*, const auto&) {});
    // Started without being awaited, as a constructor cannot suspend. The container is passed by
    // reference and must outlive the coroutine; the community is moved into its frame.
    [](provider::Container& root, models::CommunityStruct community) -> QCoro::Task<> {
      co_await root.notifier(bl::communitiesProvider).add(std::move(community));
    }(root_, std::move(c));
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    utils::setRootRouter(router_.get());
    // The starting page, and the one back() returns to between tests.
    router_->go(QStringLiteral("/friend"));
    // Replaces the app's toast hook. The text is recorded even when no toast component exists yet,
    // so refusals() does not depend on what is on screen; a missing text is recorded as an empty
    // string.
    bl::toastFunc() = [this](const std::optional<QString>& text) {
      refusals_ << text.value_or(QString());
      if (auto* t = design::Toast::instance()) t->warning(text.value_or(QString()));
    };
  }

  Q_INVOKABLE QString location() const { return router_->currentLocation(); }
  Q_INVOKABLE void back() { router_->go(QStringLiteral("/friend")); }
  // The user record the store holds, by id: its user name.
  Q_INVOKABLE QString storedUsername(const QString& userId) {
    const auto& u = root_.read(bl::userProvider(userId.toStdString()));
    // An empty string stands for a user the store does not hold.
    return u ? QString::fromStdString(u->username) : QString();
  }
  Q_INVOKABLE QString path(const QString& name) const { return korvella::testing::screenshotPath(name); }
  Q_INVOKABLE QStringList refusals() const { return refusals_; }
  // "METHOD path?query body" of every request whose path holds `part`, in order.
  Q_INVOKABLE QStringList requests(const QString& part) const {
    QStringList out;
    for (const auto& l : fx_->log()) {
      if (!l.request.path.contains(part)) continue;
      QString line = l.request.method + " " + l.request.path;
      // All three keys are written for every request, sent or not, so an expected line has to
      // contain each of them in this order.
      for (const char* key : {"keyword", "limit", "after"})
        line += QStringLiteral(" %1=%2").arg(QLatin1String(key), l.request.queryValue(QLatin1String(key)));
      if (!l.request.body.isEmpty()) line += " " + QString::fromStdString(l.request.json().dump());
      out << line;
    }
    return out;
  }
  Q_INVOKABLE void clearRequests() { fx_->clearLog(); }
  // While held, the service keeps its answers until let go.
  Q_INVOKABLE void holdAnswers(bool hold) { fx_->fakeOf(fake::Host::main).holdAnswers(hold); }
  Q_INVOKABLE int heldAnswers() const { return fx_->fakeOf(fake::Host::main).heldAnswers(); }
  Q_INVOKABLE void refuse(const QString& operation, const QString& message) {
    const std::string op = operation.toStdString();
    // Scripts a refusal for the named operation, with `message` as the text the app should toast.
    // reset() clears it again.
    fx_->answer(op.c_str(), fake::Answer::fail(1012, message));
  }
  Q_INVOKABLE void reset() {
    // Answers still held back are let go first, so no request of the last test stays waiting. The
    // request log, channels, overwrites and the mute of member 8 are left as they are;
    // clearRequests() empties the log.
    holdAnswers(false);
    fx_->clearScriptedAnswers();
    refusals_.clear();
  }
  // Member 8's speaking ban ends `seconds` from now.
  Q_INVOKABLE void muteEight(int seconds) {
    // Stored as an absolute time in epoch seconds: with 5 at second 1000 the mute ends at 1005.
    // Zero or less gives a mute that is already over. Only the service's record changes here, so
    // the app sees it with its next load of the member.
    fx_->state.members[fake::FakeState::memberKey("c1", "8")]["communication_disable_expire"] =
        QDateTime::currentSecsSinceEpoch() + seconds;
  }
  // Channel `channelId` of c1 whose overwrites hold role `roleId`.
  Q_INVOKABLE void putChannelWith(const QString& channelId, const QString& roleId) {
    const std::string id = channelId.toStdString();
    // The channel goes into the service's state, the overwrites straight into the client's, so a
    // test need not load them before opening the page.
    fx_->state.channels[id] = Json{{"channel_id", id}, {"community_id", "c1"}, {"name", id}, {"type", 0}};
    models::ChannelOverwrites overwrites;
    // Zero for both masks makes the overwrite neutral, and false marks it as belonging to a role,
    // not a user.
    overwrites.insertOrAssign(roleId.toStdString(), models::ChannelOverwrite{0, 0, false, roleId.toStdString(), id});
    // Listens before the notifier is used and keeps the subscription, one more per call, so the
    // state is held while a test goes from page to page.
    keepOverwrites_.push_back(root_.listen(bl::overwritesProvider(id), [](const auto*, const auto&) {}));
    root_.notifier(bl::overwritesProvider(id)).updateOverwrites(overwrites);
  }
  Q_INVOKABLE bool hasOverwrite(const QString& channelId, const QString& id) {
    // Reads the client state, not the service, so it tells what the app believes after an addition
    // or a refusal.
    return root_.read(bl::overwritesProvider(channelId.toStdString())).contains(id.toStdString());
  }
  // The role ids the state holds for a member of c1.
  Q_INVOKABLE QStringList memberRoles(const QString& userId) {
    QStringList out;
    const auto& m = root_.read(bl::communityUserProvider(bl::CommunityUserKey{userId.toStdString(), "c1"}));
    // A member that is not loaded and one without roles both give an empty list; a test that needs
    // the difference has to wait for the load first.
    if (m && m->roles)
      for (const auto& id : *m->roles) out << QString::fromStdString(id);
    return out;
  }

 private:
  QTemporaryDir folder_;
  QTemporaryDir keys_;
  // Declared ahead of the subscriptions and the router, so members that refer to it would be
  // destroyed before it.
  provider::Container root_;
  std::unique_ptr<api::testing::ApiFixture> fx_;
  std::unique_ptr<router::Router> router_;
  provider::Subscription keepRoles_;
  provider::Subscription keepCommunities_;
  std::vector<provider::Subscription> keepOverwrites_;
  QStringList refusals_;
};

void setUpRightPaneQml() {
  // One signed-in session for every test file (each has its own engine).
  qmlRegisterSingletonType<RightPaneTest>("Korvella.RightPaneTest", 1, 0, "RightPaneTest",
                                          [](QQmlEngine*, QJSEngine*) -> QObject* {
                                            // Built when the first engine asks for the singleton,
                                            // then handed to every later one, so requests, roles
                                            // and overwrites carry over between test files.
                                            static RightPaneTest* test = new RightPaneTest;
                                            // Without this an engine could delete the object when
                                            // it shuts down and leave the next test file with a
                                            // dangling pointer.
                                            QQmlEngine::setObjectOwnership(test, QQmlEngine::CppOwnership);
                                            return test;
                                          });
}

}  // namespace

// Runs the registration while the application object is being constructed, before any test file is
// loaded. The fixture itself is not built until QML first uses it.
Q_COREAPP_STARTUP_FUNCTION(setUpRightPaneQml)

#include "right_pane_qml_setup.moc"
