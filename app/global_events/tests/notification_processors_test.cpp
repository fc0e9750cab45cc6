// Message notifications through the real desktop notifications on a private
// bus with a recording Notifications service, and their clicks back.
#include "app/global_events/tests/session_fixture.h"

#include <QtCore/QProcess>
#include <QtDBus/QDBusConnection>

#include "app/components/desktop/src/desktop_chrome.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/notification/local_notification.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/database/app_database.h"
#include "platform/src/desktop_notifications.h"
#include "tools/testing/notification_recorder.h"
#include "tools/testing/private_bus.h"
#include "router/src/page_kind.h"

namespace korvella::global_events::testing {
namespace {

using models::ChannelType;
using models::MessageType;

TEST(NotificationTexts, RemoveMarkdownSymbolsAndCircleNoticeBodies) {
  const std::pair<const char*, const char*> markdown[] = {
      {"**bold** and __under__", "bold and under"},
      {"*it* and _em_", "it and em"},
      {"[smile_face] **[big_grin]**", "[smile_face] [big_grin]"},
      {"plain", "plain"},
  };
  for (const auto& [in, out] : markdown) EXPECT_EQ(removeMarkdownSymbols(in), out) << in;
  const std::pair<const char*, const char*> notices[] = {
      {"#tag Title the body text ", "the body text"},
      {"  #tag Title", ""},
      {"no tag here", "no tag here"},
  };
  for (const auto& [in, out] : notices) EXPECT_EQ(extractCircleNoticeBody(in), out) << in;
}

class NotificationTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    bl::testing::openDatabaseOf42(home.path());
    ASSERT_TRUE(bus.ok());
    ASSERT_TRUE(recorder.serve(bus.connect("recorder")));
    auto& s = bl::localNotificationSettings();
    s = bl::LocalNotificationSettings{};
    s.facility = std::make_shared<platform::DesktopNotifications>(bus.connect("client"));
    s.tempFolder = home.path();
    s.fallbackPicture = [] { return QByteArray("ico"); };
    bl::LocalNotification::instance().reset();
    run([] { return bl::LocalNotification::instance().init(); });
    auto& p = notificationPorts();
    p = NotificationPorts{};
    p.windowFocused = [this] { return focused; };
    p.showForWindows = [this]() -> QCoro::Task<> {
      steps.push_back("raise");
      co_return;
    };
    p.selectHomeTab = [this](int tab) { steps.push_back("tab " + std::to_string(tab)); };
    p.setChannelInitMessageId = [this](const std::string& c, std::optional<int64_t> m, std::optional<std::string> g) {
      steps.push_back("at " + c + " " + (m ? std::to_string(*m) : "-") + " " + g.value_or("-"));
    };
    p.openChannel = [this](const std::string& c) { steps.push_back("open " + c); };
    p.activeDmByChannelId = [this](std::string c) -> QCoro::Task<> {
      steps.push_back("fetch " + c);
      if (auto it = remote.find(c); it != remote.end()) container.notifier(bl::dmsProvider).add(it->second);
      co_return;
    };
    backHome = GlobalEvents::instance().listen<GlobalEventBackHome>(
        [this](const GlobalEventBackHome&) { steps.push_back("back home"); });

    // Ann in community "Rivers", channel "general"; Bob's direct messages; a group "Hikers" owned by Ann.
    provider::Container::setRoot(&container);
    addUser(annId, "Ann");
    addUser("200", "Bob");
    models::CommunityStruct rivers;
    rivers.communityId = "c1";
    rivers.name = "Rivers";
    container.notifier(bl::communitiesProvider).updateCommunity(rivers);
    channel("general", ChannelType::text);
    channel("voice", ChannelType::voice);
    dm("bob-dm", ChannelType::directMessage, std::nullopt);
    dm("hikers", ChannelType::groupChat, "Hikers");
    dm("crypto-dm", ChannelType::crypto, std::nullopt);
    dm("notices", ChannelType::circleNotice, std::nullopt);
  }
  void TearDown() override {
    backHome.cancel();
    provider::Container::setRoot(nullptr);
    notificationPorts() = NotificationPorts{};
    bl::LocalNotification::instance().reset();
    bl::localNotificationSettings() = bl::LocalNotificationSettings{};
    bl::selectedCommunityAndChannel().setValue({});
    bl::selectedDirectMessage().setValue(std::nullopt);
    run([] { return db::currentDatabase().close(); });
    db::databaseSettings() = db::DatabaseSettings{};
    SessionTest::TearDown();
  }
  void addUser(const std::string& id, const std::string& nickname) {
    models::UserStruct u;
    u.userId = id;
    u.nickname = nickname;
    u.username = nickname;
    container.notifier(bl::userProvider(id)).insertUser(u);
  }
  void channel(const std::string& id, ChannelType type) {
    auto c = std::make_shared<models::ChannelStruct>();
    c->channelId = id;
    c->communityId = "c1";
    c->name = id;
    c->type = type;
    run([this, c] { return container.notifier(bl::channelsProvider).updateChannels({c}); });
  }
  models::DmChannelStruct dmRecord(const std::string& id, ChannelType type, std::optional<std::string> name) {
    models::DmChannelStruct d;
    d.channelId = id;
    d.recipient = "200";
    d.type = type;
    d.name = std::move(name);
    d.ownerId = annId;
    return d;
  }
  void dm(const std::string& id, ChannelType type, std::optional<std::string> name) {
    container.notifier(bl::dmsProvider).add(dmRecord(id, type, std::move(name)));
  }
  static std::shared_ptr<const models::MessageStruct> message(const std::string& channel, std::string author,
                                                              std::string text, MessageType type,
                                                              std::optional<ChannelType> channelType) {
    auto m = std::make_shared<models::MessageStruct>(42, channel, std::move(text), QDateTime::currentDateTime());
    m->author = std::move(author);
    m->type = type;
    m->channelType = channelType;
    return m;
  }
  void notify(bool isDm, std::shared_ptr<const models::MessageStruct> m) {
    GlobalEventIMSendNotification e;
    e.isDm = isDm;
    e.message = std::move(m);
    run([this, e] { return sendNotificationIfNecessary(container, e); });
  }
  void waitForSteps(size_t n) {
    ASSERT_TRUE(QTest::qWaitFor([&] {
      GlobalEvents::instance().deliverPending();
      return steps.size() >= n;
    }, 5000)) << steps.size();
  }

  korvella::testing::PrivateBus bus;
  korvella::testing::NotificationRecorder recorder;
  bool focused = false;
  std::vector<std::string> steps;
  std::map<std::string, models::DmChannelStruct> remote;
  GlobalEventSubscription backHome;
};

TEST_F(NotificationTest, TitleAndBodyTable) {
  struct Case {
    const char* what;
    bool isDm;
    std::shared_ptr<const models::MessageStruct> m;
    const char* title;
    const char* body;
  };
  const Case cases[] = {
      {"community", false, message("general", "200", "hello", MessageType::text, ChannelType::text), "Rivers-general",
       "Bob: hello"},
      {"direct", true, message("bob-dm", "200", "hello", MessageType::text, ChannelType::directMessage), "Bob", "hello"},
      {"encrypted", true, message("crypto-dm", "200", "secret", MessageType::text, ChannelType::crypto), "Bob",
       "Received a new message"},
      {"join request", true, message("hikers", "200", "let me in", MessageType::friend_, ChannelType::groupChat),
       "Group entry application", "Bob Apply to join Hikers"},
      {"group", true, message("hikers", "200", "hi all", MessageType::text, ChannelType::groupChat), "Hikers",
       "Bob: hi all"},
      {"check-in", true, message("bob-dm", "200", "in", MessageType::checkIn, ChannelType::directMessage), "Bob",
       "Received a check-in message"},
      {"circle notice", true,
       message("notices", "200", "#news Title **big** day", MessageType::text, ChannelType::circleNotice), "Bob",
       "big day"},
  };
  for (const auto& c : cases) {
    const auto [title, body] = run([&] { return getTitleAndBody(container, c.isDm, *c.m); });
    EXPECT_EQ(title, c.title) << c.what;
    EXPECT_EQ(body, c.body) << c.what;
  }
  const auto payload = notificationPayloadOf(*cases[3].m);
  EXPECT_EQ(models::PushNotification(payload).toJson(),
            ws::Json::parse(R"({"channel_id":"hikers","msg_id":"42","channel_type":"4","p_type":"group_apply","action":"im"})"));
  EXPECT_EQ(models::PushNotification(notificationPayloadOf(*message("x", "200", "", MessageType::text, std::nullopt)))
                .toJson()
                .contains("channel_type"),
            false);
}

TEST_F(NotificationTest, FocusSelectionAndCallsDecideWhetherOneIsShown) {
  bl::selectedCommunityAndChannel().setValue({QString("general"), QString("c1")});
  const auto inGeneral = message("general", "200", "hello", MessageType::text, ChannelType::text);
  focused = true;
  notify(false, inGeneral);
  EXPECT_TRUE(recorder.calls.empty());  // looking at it
  notify(false, message("voice", "200", "hello", MessageType::text, ChannelType::voice));
  EXPECT_EQ(recorder.calls.size(), 1u);  // another channel
  focused = false;
  notify(false, inGeneral);
  ASSERT_EQ(recorder.calls.size(), 2u);  // not focused: even the selected one
  EXPECT_EQ(recorder.calls.back().title, "Rivers-general");
  EXPECT_EQ(recorder.calls.back().body, "Bob: hello");
  notify(true, message("bob-dm", "200", "", MessageType::call, ChannelType::directMessage));
  notify(true, message("bob-dm", "200", "", MessageType::awsCall, ChannelType::directMessage));
  EXPECT_EQ(recorder.calls.size(), 2u);
}

TEST_F(NotificationTest, AClickRaisesGoesHomeAndJumps) {
  NotificationSubscriptions subs;
  listenGlobalEvents(subs, container);
  GlobalEvents::instance().fire(GlobalEventIMSendNotification{
      .isDm = false, .message = message("general", "200", "hello", MessageType::text, ChannelType::text)});
  ASSERT_TRUE(QTest::qWaitFor([&] {
    GlobalEvents::instance().deliverPending();
    return !recorder.calls.empty();
  }, 5000));
  recorder.click(recorder.lastId());
  waitForSteps(5);
  // The bus delivers "back home" on a later turn, so it is seen after the jump it precedes.
  const auto home = std::find(steps.begin(), steps.end(), "back home");
  ASSERT_NE(home, steps.end());
  steps.erase(home);
  EXPECT_EQ(steps, (std::vector<std::string>{"raise", "tab 0", "at general 42 c1", "open general"}));
}

TEST_F(NotificationTest, JumpTable) {
  remote["unloaded"] = dmRecord("unloaded", ChannelType::directMessage, std::nullopt);
  auto memberGroup = dmRecord("their-group", ChannelType::groupChat, "Theirs");
  memberGroup.ownerId = "200";
  container.notifier(bl::dmsProvider).add(memberGroup);
  auto adminGroup = dmRecord("admin-group", ChannelType::groupChat, "Helped");
  adminGroup.ownerId = "200";
  adminGroup.adminIds = std::vector<std::string>{annId};
  container.notifier(bl::dmsProvider).add(adminGroup);
  struct Case {
    const char* what;
    std::string channel, message;
    std::optional<ChannelType> type;
    std::optional<models::PushPType> pType;
    std::vector<std::string> steps;
    QString location;
  };
  const Case cases[] = {
      {"voice channel, no position", "voice", "42", ChannelType::voice, std::nullopt, {"tab 0", "open voice"}, ""},
      {"unloaded conversation", "unloaded", "", ChannelType::directMessage, std::nullopt,
       {"fetch unloaded", "at unloaded - -"}, "/dm/unloaded"},
      {"join request, owner", "hikers", "42", ChannelType::groupChat, models::PushPType::groupApply,
       {"at hikers 42 -"}, "/dm/group-apply-manage/hikers"},
      {"join request, administrator", "admin-group", "42", ChannelType::groupChat, models::PushPType::groupApply,
       {"at admin-group 42 -"}, "/dm/group-apply-manage/admin-group"},
      {"owner, a plain group message", "hikers", "42", ChannelType::groupChat, std::nullopt, {"at hikers 42 -"},
       "/dm/group/hikers"},
      {"join request, member", "their-group", "42", ChannelType::groupChat, models::PushPType::groupApply,
       {"at their-group 42 -"}, "/dm/group/their-group"},
      {"unknown channel without a type", "nowhere", "1", std::nullopt, std::nullopt, {}, ""},
      {"unknown channel of a community type", "nowhere", "1", ChannelType::text, std::nullopt, {}, ""},
      {"conversation the service does not return", "gone", "1", ChannelType::directMessage, std::nullopt,
       {"fetch gone"}, ""},
  };
  router->go(QStringLiteral("/"));
  const QString home = location();
  for (const auto& c : cases) {
    steps.clear();
    router->go(QStringLiteral("/"));
    run([&] { return jumpToMessage(c.channel, c.message, container, c.type, c.pType); });
    EXPECT_EQ(steps, c.steps) << c.what;
    EXPECT_EQ(location(), c.location.isEmpty() ? home : c.location) << c.what;
  }
}

TEST_F(NotificationTest, AFriendRequestClickOpensTheRequests) {
  const models::PushNotification click(models::PushNotificationFriendRequest{});
  router::setPlatform({true, false});
  router->go(QStringLiteral("/"));
  run([&] { return processPushNotification(click, container); });
  const auto* friends = std::any_cast<routes::FriendRoute>(&router->configuration().back().match.route);
  ASSERT_TRUE(friends) << location().toStdString();
  EXPECT_EQ(friends->extra, routes::FriendPageType::request);
  // A phone-sized layout pushes the processing page instead.
  router::setPlatform({false, false});
  router->go(QStringLiteral("/"));
  run([&] { return processPushNotification(click, container); });
  EXPECT_EQ(location(), routes::FriendRequestProcessingRoute{}.location());
  EXPECT_EQ(router->configuration().size(), 2u);
  router::setPlatform({});
}

TEST_F(NotificationTest, AnEncryptedConversationClickWaitsForHttp) {
  const models::PushNotification click(models::PushNotificationSecurityCreate{.channelId = "crypto-dm", .channelType = "14"});
  dal::resetDataAccessLayer();  // the clients are not set up yet
  run([&] { return processPushNotification(click, container); });
  EXPECT_TRUE(steps.empty());
  const dal::HeaderMap common{{"X-Locale", "en_US"}};
  dal::initializeDio(common);
  ASSERT_TRUE(QTest::qWaitFor([&] { return location() == "/dm/crypto-dm"; }, 10000)) << location().toStdString();
  EXPECT_EQ(steps, std::vector<std::string>{"at crypto-dm - -"});
}

TEST_F(NotificationTest, AClickOpensTheConversationAtItsMessage) {
  // The conversations stay loaded while the clicks arrive, as the home screen keeps them.
  auto keepDms = container.listen(bl::dmsProvider, [](const auto*, const auto&) {});
  // The real start position, opener and home tab instead of the recorded steps.
  auto& p = notificationPorts();
  p.selectHomeTab = nullptr;
  p.setChannelInitMessageId = nullptr;
  p.openChannel = nullptr;
  router::setPlatform({true, false});
  models::CommunityStruct rivers;
  rivers.communityId = "c1";
  rivers.name = "Rivers";
  rivers.ownerId = annId;
  container.notifier(bl::communitiesProvider).updateCommunity(rivers);
  app::desktop::HomeIndexWindow::instance()->setSelectedTab(2);
  router->go(QStringLiteral("/friend"));
  NotificationSubscriptions subs;
  listenGlobalEvents(subs, container);
  auto arrive = [&](const std::string& channel, int64_t id, bool isDm, ChannelType type) {
    auto m = std::make_shared<models::MessageStruct>(id, channel, "hello", QDateTime::currentDateTime());
    m->author = "200";
    m->channelType = type;
    const size_t before = recorder.calls.size();
    GlobalEvents::instance().fire(GlobalEventIMSendNotification{.isDm = isDm, .message = m});
    ASSERT_TRUE(QTest::qWaitFor([&] {
      GlobalEvents::instance().deliverPending();
      return recorder.calls.size() > before;
    }, 10000));
    recorder.click(recorder.lastId());
  };

  arrive("general", 1001, false, ChannelType::text);
  settle([&] { return location() == "/channels/c1/general"; });
  EXPECT_EQ(container.read(bl::messagesProvider("general")).initMessageId, 1001);
  EXPECT_EQ(bl::selectedCommunityAndChannel().value(), (bl::CommunityAndChannel{QString("general"), QString("c1")}));
  EXPECT_EQ(app::desktop::HomeIndexWindow::instance()->selectedTab(), 0);

  // With its list on screen the list itself jumps.
  std::vector<std::optional<int64_t>> jumps;
  auto jumped = GlobalEvents::instance().listen<GlobalEventRequestJumpToMessageId>(
      [&](const GlobalEventRequestJumpToMessageId& e) {
        if (e.channelId == "general") jumps.push_back(e.messageId);
      });
  bl::setChannelIsDisplayed([](const std::optional<QString>& community, const QString& channel) {
    return community == QString("c1") && channel == "general";
  });
  arrive("general", 1002, false, ChannelType::text);
  settle([&] { return !jumps.empty(); });
  EXPECT_EQ(jumps, std::vector<std::optional<int64_t>>{1002});
  EXPECT_EQ(container.read(bl::messagesProvider("general")).initMessageId, 1001);
  bl::setChannelIsDisplayed({});
  jumped.cancel();

  arrive("bob-dm", 1003, true, ChannelType::directMessage);
  settle([&] { return location() == "/dm/bob-dm"; });
  EXPECT_EQ(container.read(bl::messagesProvider("bob-dm")).initMessageId, 1003);
  EXPECT_EQ(bl::selectedDirectMessage().value(), QString("bob-dm"));
  router::setPlatform({});
}

}  // namespace
}  // namespace korvella::global_events::testing
