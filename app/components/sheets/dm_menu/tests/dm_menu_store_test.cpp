// The menu's store actions against the loopback service, as user 42 with real boxes and database.
#include "app/components/sheets/dm_menu/src/dm_menu.h"

#include "app/components/dialogs/src/dialog_host.h"
#include "app/pages/chat/components/src/chat_views.h"
#include "app/pages/chat/group/src/group_quit.h"
#include "app/pages/chat/group_admin/src/group_admin_links.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/router.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"

namespace korvella::dm_menu {
namespace {

using bl::testing::ImTest;
using bl::testing::settle;

// Runs the menu against a real container and the fake service, with one conversation, "60",
// between user 42 and user 7. The group-quit confirmation is replaced by a stub that records its
// text in `asked` and replies with `answer`, which starts as false, so a test has to opt in to
// confirming.
class DmMenuStoreTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    // The controller is given only a channel id and finds its data through the root container, so
    // this has to be set before any menu call.
    provider::Container::setRoot(&container());
    bl::installImStoreLinks(container());
    // The callback is empty on purpose: what matters is the subscription, held in `watch` until
    // TearDown.
    watch = container().listen(bl::dmsProvider, [](const auto*, const auto&) {});
    chat::groupQuitPorts().confirm = [this](QString title, QString text,
                                            std::optional<QString>) -> QCoro::Task<std::optional<bool>> {
      asked.push_back(title + " / " + text);
      co_return answer;
    };
    // The conversation is set up twice, once in the service's state and once in the client's
    // store, so that an action can find it locally and the request it sends has a matching record.
    fx.state.dms["60"] = fake::Json{{"channel_id", "60"}, {"type", 3}, {"peer_ids", {"42", "7"}}};
    models::DmChannelStruct dm;
    dm.channelId = "60";
    dm.recipient = "7";
    container().notifier(bl::dmsProvider).add(dm);
  }
  // Undoes SetUp before the base class tears down: the stub captures this fixture, and the
  // subscription and the root pointer both refer to the container.
  void TearDown() override {
    chat::groupQuitPorts() = {};
    watch = {};
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  bool listed() { return container().read(bl::dmProvider("60")).has_value(); }

  provider::Subscription watch;
  std::vector<QString> asked;
  bool answer = false;
};

TEST_F(DmMenuStoreTest, DeleteConversationConfirmsThenClearsTheHistory) {
  DmMenuController menu;
  // The action travels as an int, the form in which `run` takes it. `answer` is still false here,
  // so this first run is the cancelled one.
  menu.run("60", int(DmMenuAction::deleteConversation));
  settle();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Delete Conversation / Deleting the conversation will clear all chat history in this conversation");
  EXPECT_TRUE(listed());  // cancelled
  answer = true;
  // Empties the log so that a PATCH found below can only come from the confirmed run.
  fx.clearLog();
  menu.run("60", int(DmMenuAction::deleteConversation));
  settle();
  EXPECT_FALSE(listed());
  bool cleared = false;
  // The other requests in the log don't matter; one PATCH whose body mentions init_message is
  // enough to show that the history was cleared.
  for (const auto& l : fx.log())
    if (l.request.method == "PATCH" && QString::fromUtf8(l.request.body).contains("init_message")) cleared = true;
  EXPECT_TRUE(cleared);
}

// Each entry that leads elsewhere reaches a page that exists: the group's settings page, the profile sheet of the
// partner for this conversation, and the add-friend route as the table reads it.
TEST_F(DmMenuStoreTest, EntriesThatLeadElsewhereReachTheirPages) {
  models::DmChannelStruct g;
  g.channelId = "50";
  g.type = models::ChannelType::groupChat;
  // 42 is the signed-in user, which makes them the owner, a role that is offered groupSettings.
  g.ownerId = "42";
  container().notifier(bl::dmsProvider).add(g);
  std::vector<std::string> settings;
  // This hook and the profile one below capture local vectors by reference, so both are removed
  // before the test returns.
  chat::groupAdminPorts().showSettings = [&](const std::string& id) { settings.push_back(id); };
  std::vector<QString> profiles;
  chat::ChatViews::installUserInfoSheet([&](const QString& user, const QString& channel) {
    profiles.push_back(user + "@" + channel);
  });
  router::Router router(routes::appRoutes());
  utils::setRootRouter(&router);
  router.go(QStringLiteral("/"));

  DmMenuController menu;
  menu.run("50", int(DmMenuAction::groupSettings));
  menu.run("60", int(DmMenuAction::profile));
  menu.run("60", int(DmMenuAction::addFriend));
  settle();
  EXPECT_EQ(settings, (std::vector<std::string>{"50"}));
  EXPECT_EQ(profiles, (std::vector<QString>{"7@60"}));
  const QString location = router.currentLocation();
  EXPECT_TRUE(location.startsWith("/friend/verification?")) << location.toStdString();
  // Checks only that some parameter carries the partner's id, without fixing the parameter's name.
  EXPECT_TRUE(location.contains("=7")) << location.toStdString();

  // The router is a local, so the root pointer to it is cleared before it is destroyed.
  utils::setRootRouter(nullptr);
  chat::ChatViews::installUserInfoSheet(nullptr);
  chat::groupAdminPorts() = {};
}

// The row menu's mute and burn-timer entries, as the service receives them.
class DmRowStoreTest : public DmMenuStoreTest {
 protected:
  void SetUp() override {
    DmMenuStoreTest::SetUp();
    // The row menu has no entries until the partner's record is loaded, so user 7 is put in the
    // store first.
    models::UserStruct seven;
    seven.userId = "7";
    seven.nickname = "Seven";
    container().notifier(bl::userProvider("7")).insertUser(seven);
    // Held as the client holds it, so the mute stays in the read preferences.
    prefs = container().listen(bl::userPrefsProvider, [](const auto*, const auto&) {});
    router.go(QStringLiteral("/"));
    utils::setRootRouter(&router);
  }
  void TearDown() override {
    // The router is a member and outlives this call, but the root pointer must not outlive the
    // fixture.
    utils::setRootRouter(nullptr);
    prefs = {};
    DmMenuStoreTest::TearDown();
  }
  // Presses OK on the confirmation the entry opened.
  void confirm() {
    // The dialog may open some time after the menu call returns, so this waits until the top route
    // is a DialogRoute. The pointer form of any_cast gives null for another type, which serves as
    // the condition.
    bl::testing::waitUntil([&] { return std::any_cast<routes::DialogRoute>(&router.configuration().back().match.route); });
    const auto* dialog = std::any_cast<routes::DialogRoute>(&router.configuration().back().match.route);
    ASSERT_NE(dialog, nullptr) << "no confirmation";
    const QVariantMap button = dialog->extra.view.properties.value("button").toMap();
    auto* ok = qobject_cast<components::DialogAction*>(button.value("onOk").value<QObject*>());
    ASSERT_NE(ok, nullptr);
    // Runs the button's action first, then closes the dialog with true as its result, as a press
    // on OK would.
    ok->run();
    router.pop(true);
  }
  // Parses the body of each logged request with exactly this method and path, in log order; an
  // empty result means none was sent.
  std::vector<fake::Json> bodies(const QString& method, const QString& path) const {
    std::vector<fake::Json> out;
    for (const auto& l : fx.log())
      if (l.request.method == method && l.request.path == path) out.push_back(fake::Json::parse(l.request.body.toStdString()));
    return out;
  }

  router::Router router{routes::appRoutes()};
  provider::Subscription prefs;
};

TEST_F(DmRowStoreTest, MuteAsksThenPostsForEverWithoutAnEndAndUnmutePostsZero) {
  DmMenuController menu;
  menu.runRow("60", "mute");
  confirm();
  bl::testing::waitUntil([&] { return !bodies("PATCH", "/v1/users/settings").empty(); });
  auto sent = bodies("PATCH", "/v1/users/settings");
  ASSERT_EQ(sent.size(), 1u);
  // The whole object is compared, so any additional key would fail the test.
  EXPECT_EQ(sent[0]["dm_mute"]["60"], fake::Json({{"duration", -1}}));  // no "end_time"

  // The menu now offers the opposite.
  auto offersUnmute = [&] {
    for (const auto& e : menu.rowEntries("60"))
      if (e.toMap().value("action").toString() == "unmute") return true;
    return false;
  };
  bl::testing::waitUntil(offersUnmute);
  ASSERT_TRUE(offersUnmute());
  // Without this, the earlier mute request would satisfy the wait below at once and also be
  // counted in the size check.
  fx.clearLog();
  menu.runRow("60", "unmute");
  confirm();
  bl::testing::waitUntil([&] { return !bodies("PATCH", "/v1/users/settings").empty(); });
  sent = bodies("PATCH", "/v1/users/settings");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["dm_mute"]["60"], fake::Json({{"duration", 0}}));
}

TEST_F(DmRowStoreTest, TheBurnTimerAlreadySetSendsNothingAnotherIsSent) {
  fx.state.dms["61"] = fake::Json{{"channel_id", "61"}, {"type", 14}, {"peer_ids", {"42", "7"}}};
  models::DmChannelStruct dm;
  dm.channelId = "61";
  dm.recipient = "7";
  dm.type = models::ChannelType::crypto;
  models::SecurityInfo security;
  security.channelId = "61";
  security.status = models::SecurityStatus::normal;
  // The timer starts at 300 seconds, so choosing 300 is no change while 3600 is.
  security.destructDuration = std::chrono::seconds(300);
  dm.security = security;
  container().notifier(bl::dmsProvider).add(dm);

  DmMenuController menu;
  menu.runRow("61", "burn", 300);
  // There is no request to wait for in this case, so pending work is allowed to finish before the
  // log is checked for absence.
  settle();
  EXPECT_TRUE(bodies("PATCH", "/v1/security/61/ttl").empty());
  menu.runRow("61", "burn", 3600);
  bl::testing::waitUntil([&] { return !bodies("PATCH", "/v1/security/61/ttl").empty(); });
  EXPECT_EQ(bodies("PATCH", "/v1/security/61/ttl").size(), 1u);
}

}  // namespace
}  // namespace korvella::dm_menu
