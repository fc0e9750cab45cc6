// The real chain of eleven handlers over user 42's stores and database, the loopback service (invite codes, bot
// callbacks) and the application's route table in a real root router on the desktop layout.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>

#include "app/components/im/message_items/im_items.h"
#include "app/components/im/src/im_rows.h"
#include "app/link_handler/link_handlers.h"
#include "app/src/scheme_links.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/url_launcher.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/user/relations.h"
#include "data_access_layer/src/http/env.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"

namespace korvella::links {
namespace {

using models::ChannelType;
using P = bl::PermissionX;

// Keeps each address in fully encoded form and reports success, so a test can tell that a link was
// sent outside the client while nothing is really opened.
class RecordingLauncher final : public utils::UrlLauncher {
 public:
  QCoro::Task<bool> launch(QUrl url) override {
    launched.push_back(url.toString(QUrl::FullyEncoded));
    co_return true;
  }
  std::vector<QString> launched;
};

// The name is derived from the id, so user 7 is called "user 7"; the expectations below look at
// ids alone.
api::Json user(const std::string& id) {
  models::UserStruct u;
  u.userId = id;
  u.username = "user " + id;
  return u.toJson();
}

// A code's answer: a personal code of `inviter`, with a community or a group chat when given.
fake::Answer codeInfo(const std::string& code, const std::string& inviter, const api::Json& community = nullptr,
                      const api::Json& group = nullptr) {
  // A part left null adds no key at all, so a code with neither community nor group is a purely
  // personal one.
  api::Json data{{"code", code}, {"inviter", user(inviter)}};
  if (!community.is_null()) data["community"] = community;
  if (!group.is_null()) data["group"] = group;
  return fake::Answer::ok(data);
}

// The group part of a code's answer. The rows use invite mode 2 for a group that needs the owner's
// approval; applied says that a request was already made, and comes out as has-apply=true in the
// expected location.
api::Json group(const std::string& channelId, bool joined, int inviteMode, bool applied) {
  return api::Json{{"channel_id", channelId},
                   {"type", models::channelTypeValue(ChannelType::groupChat)},
                   {"group", {{"group_joined", joined}, {"invite_mode", inviteMode}, {"group_applied", applied}}}};
}

// Builds the whole chain for each test and watches its effects in three places: the router's
// location, the events_ list that the toast, dialog and window ports append to, and the launcher's
// list of addresses. SetUp installs the router and the ports first, then fills the stores, and
// builds the handlers last. Much of what it sets is global, so whatever is added there needs its
// counterpart in TearDown.
class LinkChainTest : public bl::testing::CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    router::setPlatform({true, false});
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    // The setter gets a raw pointer while router_ keeps ownership, which is why TearDown clears it
    // before it resets router_.
    utils::setRootRouter(router_.get());
    utils::setUrlLauncher(launcher_);
    // Assigning an empty value drops ports left by an earlier test, so a port not set below stays
    // unset.
    opening::openingPorts() = {};
    opening::openingPorts().infoToast = [this](const QString& t) { events_.push_back("toast " + t); };
    linkPorts() = {};
    linkPorts().infoToast = [this](const QString& t) { events_.push_back("toast " + t); };
    linkPorts().errorToast = [this](const QString& t) { events_.push_back("error " + t); };
    // Records both the code asked for and the code in the service's answer, hence "dialog new new"
    // in the rows; a mix-up of the two would show.
    linkPorts().showInvitationDialog = [this](QString code, api::CodeInfoResult info) {
      events_.push_back("dialog " + code + " " + QString::fromStdString(info.code));
    };
    // The title is left out of the event; the check-in test installs its own port to capture it.
    linkPorts().openMiniProgramWindow = [this](QString bot, QString channel, QString community, QString,
                                               QString url, bool withUser) -> QCoro::Task<bool> {
      events_.push_back(QString("window %1 bot=%2 channel=%3 community=%4 user=%5")
                            .arg(url, bot, channel, community, withUser ? "yes" : "no"));
      co_return true;
    };
    bl::relationHooks().socketConnected = [] { return true; };
    // User 7 is the one friend. A personal code of 7 therefore leads to a conversation, while one
    // of user 8 brings up the dialog.
    fx.answer("UserRelationApi.getRelation",
              fake::Answer::ok(api::Json::array({{{"type", models::relationTypeValue(models::RelationType::friend_)},
                                                  {"user_id", "7"}}})));

    // Community c is the one the user belongs to; community x in the tests is missing here and so
    // counts as not joined. The preloaded data is put in place before the providers are first
    // listened to.
    db::Preloader::communities = {bl::testing::community("c")};
    db::Preloader::roles = {bl::testing::role("c", "c", P::viewChannel | P::readMessageHistory, 0,
                                              models::CommunityRoleType::everyone)};
    // These two are the channels the client holds. The forum qa is there for question links:
    // /question/qa/thread/6/answer/7/x finds its channel and ends at /channels/c/qa. Any other id,
    // such as "hidden" or "gone", acts as a channel the user cannot see.
    db::Preloader::channels = {bl::testing::channel("c", "text"), bl::testing::channel("c", "qa", ChannelType::forum)};
    // The callbacks are empty on purpose: the subscriptions are held so that the providers stay in
    // use for the length of the test.
    keepChannels_ = c.listen(bl::channelsProvider, [](const auto*, const auto&) {});
    keepDms_ = c.listen(bl::dmsProvider, [](const auto*, const auto&) {});
    keepFriends_ = c.listen(bl::relationshipApplyProvider, [](const auto*, const auto&) {});
    settle();
    // Group g1 is added by hand, so the client already has the conversation that the code g1code
    // leads to.
    models::DmChannelStruct g1;
    g1.channelId = "g1";
    g1.type = ChannelType::groupChat;
    c.notifier(bl::dmsProvider).add(g1);
    // The relation arrives asynchronously. Without this wait a row could run while user 7 still
    // counts as a stranger, and get the dialog in place of the conversation.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(bl::isFriendProvider("7")); }, 10000));

    // handlers_ owns the handlers; head_ is a plain pointer into the chain made from them, so it
    // must not be used once handlers_ is cleared or rebuilt.
    handlers_ = inAppLinkHandlers();
    head_ = opening::buildHandlerChain(handlers_);
  }
  void TearDown() override {
    // The subscriptions are released first and the base class is torn down last, because the
    // container they belong to comes from the base class. The ports in between hold lambdas that
    // capture this and must not outlive the fixture.
    keepChannels_ = {};
    keepDms_ = {};
    keepFriends_ = {};
    bl::relationHooks() = {};
    linkPorts() = {};
    opening::openingPorts() = {};
    utils::setUrlLauncher(nullptr);
    utils::setRootRouter(nullptr);
    router_.reset();
    router::setPlatform({});
    // The selections outlive the fixture as well: the question handler, for one, leaves a question
    // id in selectedOther, which the next test would otherwise start with.
    bl::selectedDirectMessage().setValue(std::nullopt);
    bl::selectedOther().setValue(std::nullopt);
    CommunityStateTest::TearDown();
  }

  // The index of the handler in chain order that accepts the link.
  int handlerIndex(const QString& link) {
    // Compares addresses, so the result is a position in handlers_ that can be held against the
    // Handler enum; -1 means that the chain gave no handler from that list.
    LinkHandler* h = head_->findHandlerInChain(link);
    for (size_t i = 0; i < handlers_.size(); ++i)
      if (handlers_[i].get() == h) return int(i);
    return -1;
  }

  std::unique_ptr<router::Router> router_;
  std::shared_ptr<RecordingLauncher> launcher_ = std::make_shared<RecordingLauncher>();
  std::vector<QString> events_;
  provider::Subscription keepChannels_, keepDms_, keepFriends_;
  std::vector<std::unique_ptr<LinkHandler>> handlers_;
  LinkHandler* head_ = nullptr;
};

// The values are positions in the chain and are compared directly with handlerIndex, so their
// order must follow that of inAppLinkHandlers. A handler inserted before miniProgram, which is 7,
// shifts it and all later ones by one.
enum Handler { botCallback, botInstall, invitation, circleHome, circle, question, activity, miniProgram,
               openPlatformLogin, webDeep, fallback, textual };
// Where a row's link is tapped: none passes no context at all, community passes community c with
// channel text, visitor passes the same ids for a user who has not joined, and botMessage adds the
// scope of a bot's message to the community.
enum class Where { none, community, visitor, botMessage };
const QString kStart = QStringLiteral("/community/explore");

TEST_F(LinkChainTest, ABotInstallationReadOutsideACommunityAddsToTheOneOnScreen) {
  // The pair holds the channel first and the community second, the reverse of the context built in
  // the table test. Since handle gets no context here, the c in the expected location can come
  // only from this selection.
  bl::selectedCommunityAndChannel().setValue({QString("text"), QString("c")});
  korvella::testing::run([&] {
    return head_->handle(nullptr, QStringLiteral("https://open.korvella.app/oauth2/authorize?client_id=55"), false);
  });
  settle();
  EXPECT_EQ(router_->currentLocation().toStdString(), "/app-add-page?bot-id=55&initialize-community-id=c");
  // Cleared by hand because the fixture's TearDown resets the other two selections but not this
  // one.
  bl::selectedCommunityAndChannel().setValue({});
}

// Runs one table against one fixture. For each row it checks which handler accepts the link, then
// handles the link and compares location, events and launched addresses in full, so an extra toast
// or launch fails the row as much as a missing one does.
TEST_F(LinkChainTest, EveryLinkEndsAtItsHandlerAndOpensItsPlace) {
  const QString web = "https://korvella.app", share = "https://share.korvella.app",
                invite = "https://invite.korvella.app", open = "https://open.korvella.app";
  const api::Json joinedCommunity = bl::testing::community("c").toJson();
  const api::Json otherCommunity = bl::testing::community("x").toJson();
  // Two variants of the joined community: the welcome channel of the first is one the client
  // holds, that of the second is not.
  api::Json welcoming = joinedCommunity, hiddenWelcome = joinedCommunity;
  welcoming["welcome_channel"] = "text";
  hiddenWelcome["welcome_channel"] = "gone";
  // A code of user 8 naming a channel of the community.
  const auto withChannel = [](const std::string& code, const api::Json& community, const std::string& channelId) {
    // The channel is built from any id, preloaded or not, which lets a row name one that the
    // client does not hold.
    return fake::Answer::ok(api::Json{{"code", code}, {"inviter", user("8")}, {"community", community},
                                      {"channel", bl::testing::channel("c", channelId)->toJson()}});
  };
  const QString kOpenedText = "/channels/c/text";
  struct Row {
    const char* what;
    QString link;
    Where where;
    bool replace;
    // Runs after the common reset, so it can script answers of its own and even move the router
    // away from kStart before the link is handled.
    std::function<void()> arrange;
    int handler;
    QString location;  // where the router is afterwards (kStart: nothing opened)
    std::vector<QString> events;
    QString launched = {};
    QString request = {};  // the one request body sent, when any
  };
  // A link that one handler refuses moves on to a later one, and the rows follow it to its end. An
  // installation link with an empty client id, or a page that deep links may not open, falls
  // through to the fallback and is launched outside. What the fallback refuses too, such as a file
  // address or a sentence, ends as text on the result page. The sign-in row depends on order: its
  // host is also served by the deep links, but openPlatformLogin comes first.
  const std::vector<Row> rows = {
      {"bot callback first, even for a web-like link", "bot://callback?a=1&b=2", Where::botMessage, false, {},
       botCallback, kStart, {}, {}, R"({"bot_id":"99","channel_id":"text","community_id":"c","data":"a=1&b=2","message_id":"123"})"},
      {"bot callback without a query", "bot://callback", Where::botMessage, false, {}, botCallback, kStart, {}, {},
       R"({"bot_id":"99","channel_id":"text","community_id":"c","data":"","message_id":"123"})"},
      {"a web site's sign-in, even on the service's own host", web + "/qr/login?c=q1&g=g1&site_name=A%20Site",
       Where::none, false, {}, openPlatformLogin, "/open-platform-login?c=q1&g=g1&site-name=A+Site", {}},
      {"bot installation", open + "/oauth2/authorize?client_id=55", Where::community, false, {}, botInstall,
       "/app-add-page?bot-id=55&initialize-community-id=c", {}},
      {"bot installation with an empty client id", open + "/oauth2/authorize?client_id=", Where::none, false, {},
       fallback, kStart, {}, open + "/oauth2/authorize?client_id="},
      {"group already joined and open", invite + "/g1code", Where::none, false,
       [&] {
         fx.answer("InviteApi.getCodeInfo", codeInfo("g1code", "7", nullptr, group("g1", true, 0, false)));
         // The group is already on screen, so the code has nowhere to go and a toast is the
         // expected result.
         router_->go("/dm/group/g1");
       },
       invitation, "/dm/group/g1", {"toast Already in conversation"}},
      {"group needing the owner's approval, applied before", invite + "/ask", Where::none, false,
       [&] { fx.answer("InviteApi.getCodeInfo", codeInfo("ask", "7", nullptr, group("g2", false, 2, true))); },
       invitation, "/group-apply-join?code=ask&has-apply=true", {}},
      {"personal code of a friend", invite + "/pal", Where::none, false,
       [&] {
         fx.answer("InviteApi.getCodeInfo", codeInfo("pal", "7"));
         // The code itself names just the inviter. This second answer supplies the conversation
         // with user 7, and its channel id becomes the last part of /dm/dm7.
         fx.answer("DmApi.getDirectMessageByRecipientId", fake::Answer::ok({{"channel_id", "dm7"}, {"type", 0},
                                                                       {"user", user("7")}}));
       },
       invitation, "/dm/dm7", {}},
      {"personal code of a stranger", invite + "/stranger", Where::none, false,
       [&] { fx.answer("InviteApi.getCodeInfo", codeInfo("stranger", "8")); }, invitation, kStart,
       {"dialog stranger stranger"}},
      {"personal code of oneself", invite + "/me", Where::none, false,
       [&] { fx.answer("InviteApi.getCodeInfo", codeInfo("me", "42")); }, invitation, kStart, {"dialog me me"}},
      {"community already joined", invite + "/joined", Where::none, false,
       [&] { fx.answer("InviteApi.getCodeInfo", codeInfo("joined", "8", joinedCommunity)); }, invitation,
       "/channels/c", {}},
      // A joined community's channel the user may not see (the client holds only the channels it may see) falls
      // back to the welcome channel, then to the community.
      {"community joined, a channel the user sees", invite + "/seen", Where::none, false,
       [&] { fx.answer("InviteApi.getCodeInfo", withChannel("seen", joinedCommunity, "text")); },
       invitation, kOpenedText, {}},
      {"community joined, a hidden channel: the welcome channel", invite + "/welcome", Where::none, false,
       [&] { fx.answer("InviteApi.getCodeInfo", withChannel("welcome", welcoming, "hidden")); },
       invitation, kOpenedText, {}},
      {"community joined, a hidden channel and a hidden welcome channel: the community", invite + "/neither",
       Where::none, false,
       [&] { fx.answer("InviteApi.getCodeInfo", withChannel("neither", hiddenWelcome, "hidden")); },
       invitation, "/channels/c", {}},
      {"community not joined: the desktop dialog", invite + "/new", Where::none, false,
       [&] { fx.answer("InviteApi.getCodeInfo", codeInfo("new", "8", otherCommunity)); }, invitation, kStart,
       {"dialog new new"}},
      {"rejected code", invite + "/expired", Where::none, false,
       [&] { fx.answer("InviteApi.getCodeInfo", fake::Answer::fail(1404, "The invitation has expired")); },
       invitation, kStart, {"error The invitation has expired"}},
      {"invitation link with two segments", invite + "/a/b", Where::none, false, {}, fallback, kStart, {},
       invite + "/a/b"},
      {"circle home, /channel/", web + "/channel/12/circle/34", Where::none, false, {}, circleHome,
       "/channels/12/34", {}},
      {"circle home, /channels/", "HTTPS://KORVELLA.APP/channels/12/circle/34", Where::none, false, {}, circleHome,
       "/channels/12/34", {}},
      {"circle home with a fifth segment", web + "/channels/12/circle/34/x", Where::none, false, {}, fallback, kStart,
       {}, web + "/channels/12/circle/34/x"},
      {"share link of 3 segments", share + "/circle/5/post", Where::none, false, {}, fallback, kStart, {},
       share + "/circle/5/post"},
      {"share link of 4 segments: an event", share + "/channels/5/activities/6", Where::none, false, {}, activity,
       "/activity_detail/5/6", {}},
      {"share link of 6 segments: an answer", share + "/question/5/thread/6/answer/7", Where::none, true, {},
       question, "/answer_detail?post-id=6&answer-id=7&channel-id=5", {}},
      {"share link of 7 segments: still a question", share + "/question/qa/thread/6/answer/7/x", Where::none, false,
       {}, question, "/channels/c/qa", {}},
      {"mps becomes https, without the user", "mps://mini.example/app?x=1", Where::community, false, {},
       miniProgram, kStart, {"window https://mini.example/app?x=1 bot= channel=text community=c user=no"}},
      {"deep link: slashes folded, fragment dropped", web + "//channels///c?k=1#f", Where::none, false, {},
       webDeep, "/channels/c?k=1", {}},
      {"deep link: .well-known", web + "/.well-known/x", Where::none, false, {}, fallback, kStart, {},
       web + "/.well-known/x"},
      {"deep link allowed: the friend list", web + "/friend", Where::none, false, {}, webDeep, "/friend", {}},
      {"deep link refused: a web view", web + "/web-view-page?url=x", Where::none, false, {}, fallback, kStart, {},
       web + "/web-view-page?url=x"},
      {"deep link refused: a call with the camera on", web + "/video-room/channel", Where::none, false, {}, fallback,
       kStart, {}, web + "/video-room/channel"},
      {"deep link refused: the signed-out dialog", web + "/dialog/loggedout", Where::none, false, {}, fallback, kStart,
       {}, web + "/dialog/loggedout"},
      {"fallback: an outside address", "https://example.org/a?b=1", Where::none, false, {}, fallback, kStart, {},
       "https://example.org/a?b=1"},
      {"fallback refuses a file address with a web one inside", "file:///x#http://a.bc", Where::none, false, {},
       textual, "/textual-qr-code-result?content=file%3A%2F%2F%2Fx%23http%3A%2F%2Fa.bc", {}},
      {"fallback refuses a sentence with an address", "see https://example.org", Where::none, false, {}, textual,
       "/textual-qr-code-result?content=see+https%3A%2F%2Fexample.org", {}},
      {"plain text", "a scanned note", Where::none, false, {}, textual,
       "/textual-qr-code-result?content=a+scanned+note", {}},
      {"a visitor: nothing opens", web + "/friend", Where::visitor, false, {}, webDeep, kStart,
       {"toast Please join the community first"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The fixture is built once for the whole table, so location, events and launched addresses
    // are put back by hand. Otherwise a row that opens nothing would still show the page of the
    // row before.
    router_->go(kStart);
    events_.clear();
    launcher_->launched.clear();
    // This also drops the relation answer from SetUp, so the answer is scripted again right after;
    // a repeated request must still find user 7 to be a friend.
    fx.clearScriptedAnswers();
    fx.answer("UserRelationApi.getRelation",
              fake::Answer::ok(api::Json::array({{{"type", models::relationTypeValue(models::RelationType::friend_)},
                                                  {"user_id", "7"}}})));
    if (row.arrange) row.arrange();
    // Comes after arrange, so the log holds no request that the preparation itself caused.
    fx.clearLog();
    // Asks who would take the link before anything is handled, so a wrong choice of handler and a
    // wrong effect are reported separately.
    EXPECT_EQ(handlerIndex(row.link), row.handler);

    // The last field is false for the visitor rows alone; there the friend list's link yields the
    // toast about joining first and no page.
    bl::CommunityAndChannelContext context{QString("c"), QString("text"), row.where != Where::visitor};
    // Holds a scope for the botMessage rows and stays empty for the others. The scope is given the
    // address of context, so context is declared first and is destroyed after it. Message id 123
    // is a number here and the string "123" in the request body.
    std::optional<BotCallbackScope> bot;
    if (row.where == Where::botMessage) bot.emplace(&context, BotCallbackContext{"99", QString("c"), "text", 123});
    const bl::CommunityAndChannelContext* given = row.where == Where::none ? nullptr : &context;
    korvella::testing::run([&] { return head_->handle(given, row.link, row.replace); });
    settle();

    EXPECT_EQ(router_->currentLocation().toStdString(), row.location.toStdString());
    // Joining the lists makes a failure print them as readable text. An empty list joins to an
    // empty string, which is how a row expects that nothing happened.
    EXPECT_EQ(QStringList(events_.begin(), events_.end()).join(" | ").toStdString(),
              QStringList(row.events.begin(), row.events.end()).join(" | ").toStdString());
    EXPECT_EQ(QStringList(launcher_->launched.begin(), launcher_->launched.end()).join(" | ").toStdString(),
              row.launched.toStdString());
    // Rows without an expected request skip this check. The loop keeps the last callback body it
    // finds, and the assertion fails when there was none.
    if (!row.request.isEmpty()) {
      std::optional<QByteArray> body;
      for (const auto& r : fx.log())
        if (r.request.path.endsWith("/v1/messages/callback")) body = r.request.body;
      ASSERT_TRUE(body);
      // Both sides are parsed, so the order of keys and the spacing do not matter.
      EXPECT_EQ(nlohmann::json::parse(body->toStdString()), nlohmann::json::parse(row.request.toStdString()));
    }
  }
}

// A plain coroutine with its test in a variable: GCC 12 destroyed the capturing temporary of a co_await
// expression in a coroutine lambda twice, releasing `shown` once too often.
QCoro::Task<> handleCodeThenMark(QString code, std::shared_ptr<std::atomic<bool>> shown, std::shared_ptr<bool> done) {
  // Captures the shared pointer by value, so the flag stays alive for as long as the handler may
  // ask about the page, even across its wait for the answer.
  std::function<bool()> mounted = [shown] { return shown->load(); };
  co_await handleInvitationCode(std::move(code), std::move(mounted));
  *done = true;
}

// A scheme link's code reaches the invitation handler as a tapped link does; when the page that received the link
// has gone by the time the code's answer arrives, nothing opens over whatever is shown now.
TEST_F(LinkChainTest, AnInvitationCodeOfASchemeLinkOpensOnlyWhileItsPageIsShown) {
  const api::Json otherCommunity = bl::testing::community("x").toJson();
  struct Row {
    const char* what;
    fake::Answer answer;
    bool goneWhenAnswered;
    std::vector<QString> events;
    QString location;
  };
  // The first two rows differ only in whether the page goes, so the missing dialog in the second
  // is due to that alone. The last two show the same for the two other outcomes of a code, the
  // page for joining a group and the conversation with a friend.
  const Row rows[] = {
      {"community not joined: the dialog", codeInfo("new", "8", otherCommunity), false, {"dialog new new"}, kStart},
      {"community not joined, page gone", codeInfo("new", "8", otherCommunity), true, {}, kStart},
      {"group needing approval, page gone", codeInfo("new", "7", nullptr, group("g9", false, 2, false)), true, {},
       kStart},
      {"code of a friend, page gone", codeInfo("new", "7"), true, {}, kStart},
  };
  auto& scheme = app::SchemeLinks::instance();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    router_->go(kStart);
    events_.clear();
    auto shown = std::make_shared<std::atomic<bool>>(true);
    fx.answer("InviteApi.getCodeInfo", [shown, row](const fake::Request& r) {
      // Any other code is refused, so a code lost or changed on its way from the scheme link
      // cannot bring up the dialog the first row expects.
      if (r.params.value("code") != QLatin1String("new")) return fake::Answer::fail(3100, "invalid invitation");
      // Switching the flag while the answer is being made places the page's end between request
      // and reply: the page was there when the code was sent and is gone when the handler
      // continues. The flag is atomic, so this does not depend on which thread answers.
      if (row.goneWhenAnswered) *shown = false;
      return row.answer;
    });
    QObject home;
    app::SchemeLinkPorts ports;
    ports.contextMounted = [shown] { return shown->load(); };
    auto done = std::make_shared<bool>(false);
    // The task is started but not awaited, so done is the one sign that it has finished; the wait
    // below polls it.
    ports.handleInvitationCode = [shown, done](const QString& code) { handleCodeThenMark(code, shown, done); };
    // SchemeLinks is a single shared instance, so what the previous row left is reset before this
    // row's ports go in.
    scheme.reset();
    scheme.checkScheme(ports, &home);
    GlobalEvents::instance().fire<GlobalEventCheckExternalParam>();
    GlobalEvents::instance().deliverPending();
    fx.clearLog();
    scheme.onIncomingLink("korvella://invite-code?code=new");
    // Waiting for done matters most in the rows where the page has gone: nothing visible happens
    // there, and checking too early would pass without the handler having reached its decision.
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }, 10000));
    settle();
    EXPECT_EQ(router_->currentLocation().toStdString(), row.location.toStdString());
    EXPECT_EQ(QStringList(events_.begin(), events_.end()).join(" | ").toStdString(),
              QStringList(row.events.begin(), row.events.end()).join(" | ").toStdString());
  }
  scheme.reset();
}

// Links a second start hands over, through the scheme processor wired as the home page wires it: a link the client
// understands opens its page on top (back returns), any other leaves the page as it was and says so.
TEST_F(LinkChainTest, ASecondStartsLinkOpensItsPageOnTopOrLeavesThePage) {
  // Two oversized links: a code of 100000 characters that must arrive at full length, and a query
  // of 12000 items for an unknown target that must be refused just as a short one is.
  const QString longCode(100000, QLatin1Char('A'));
  QString manyItems = QStringLiteral("korvella://elsewhere?");
  for (int i = 0; i < 12000; ++i) manyItems += QStringLiteral("k%1=v&").arg(i);
  struct Row {
    QString link;
    QString location;  // kStart: the page stays
    std::vector<QString> events;
  };
  // One row for each way out of the scheme processor: the web link goes to the in-app chain, an
  // invitation code to its port, and the widget link to jumpCommunity because c is joined. The
  // rest must reach unhandledLink, including a well-formed invitation under a foreign scheme.
  const std::vector<Row> rows = {
      {"https://korvella.app/friend", "/friend", {}},
      {"korvella://invite-code?code=ABCDEF", kStart, {"invite 6"}},
      {"korvella://invite-code?code=" + longCode, kStart, {"invite 100000"}},
      {"korvella://widget?communityId=c", kStart, {"jump c"}},
      {"korvella://web3/unknown", kStart, {"refused"}},
      {"korvella://", kStart, {"refused"}},
      {"korvella://elsewhere?code=1", kStart, {"refused"}},
      {"javascript:alert(1)", kStart, {"refused"}},
      {"file:///etc/passwd", kStart, {"refused"}},
      {"other://invite-code?code=ABCDEF", kStart, {"refused"}},
      {manyItems, kStart, {"refused"}},
  };
  auto& scheme = app::SchemeLinks::instance();
  QObject home;
  app::SchemeLinkPorts ports;
  ports.contextMounted = [] { return true; };
  // The chain's textual handler accepts even plain text, so finding some handler would prove
  // little. understandsLink is asked instead, and a link such as javascript:alert(1) has to come
  // out as refused.
  ports.inAppCanHandle = [this](const QString& link) { return understandsLink(link, *head_); };
  ports.inAppHandle = [this](const QString& link, bool replace) {
    korvella::testing::run([&] { return head_->handle(nullptr, link, replace); });
  };
  ports.handleInvitationCode = [this](const QString& code) {
    // Records the length in place of the code, so ABCDEF gives "invite 6" and the long code does
    // not flood a failure message.
    events_.push_back(QString("invite %1").arg(code.size()));
  };
  ports.isJoinedCommunity = [](const QString& id) { return id == QLatin1String("c"); };
  ports.jumpCommunity = [this](const QString& id) { events_.push_back("jump " + id); };
  ports.unhandledLink = [this] { events_.push_back("refused"); };
  scheme.reset();
  scheme.checkScheme(ports, &home);
  // Fired and delivered after checkScheme and before the first link, the same sequence as in the
  // test above.
  GlobalEvents::instance().fire<GlobalEventCheckExternalParam>();
  GlobalEvents::instance().deliverPending();
  for (const Row& row : rows) {
    // Cut to 60 characters because two of the links are huge.
    SCOPED_TRACE(row.link.left(60).toStdString());
    router_->go(kStart);
    events_.clear();
    scheme.onIncomingLink(row.link);
    settle();
    EXPECT_EQ(router_->currentLocation().toStdString(), row.location.toStdString());
    EXPECT_EQ(QStringList(events_.begin(), events_.end()).join(" | ").toStdString(),
              QStringList(row.events.begin(), row.events.end()).join(" | ").toStdString());
    if (row.location != kStart) {
      // Going back must land on kStart, which holds only if the page was pushed on top; had it
      // replaced the start page, there would be no such entry to return to.
      EXPECT_TRUE(router_->pop());
      EXPECT_EQ(router_->currentLocation().toStdString(), kStart.toStdString());
    }
  }
  // The shared instance outlives this test, while the ports given to it capture the fixture and
  // its chain.
  scheme.reset();
}

// With neither a context nor a bot scope there is no bot, channel or message to name in a
// callback. The check forbids just the callback path, so unrelated requests in the log do not fail
// the test.
TEST_F(LinkChainTest, ABotCallbackOutsideABotMessageSendsNothing) {
  fx.clearLog();
  korvella::testing::run([&] { return head_->handle(nullptr, "bot://callback?x=1"); });
  settle();
  for (const auto& r : fx.log()) EXPECT_FALSE(r.request.path.endsWith("/v1/messages/callback"));
}

TEST_F(LinkChainTest, ACheckInCardOpensItsMissionAsItsBotsMiniProgramWindow) {
  installLinkChain();
  QString title;
  // Replaces the fixture's port in order to keep the title. The lambda holds references to locals,
  // so the test waits for the window before it returns.
  linkPorts().openMiniProgramWindow = [&](QString bot, QString channel, QString community, QString t, QString url,
                                          bool withUser) -> QCoro::Task<bool> {
    title = t;
    events_.push_back(QString("window %1 bot=%2 channel=%3 community=%4 user=%5")
                          .arg(url, bot, channel, community, withUser ? "yes" : "no"));
    co_return true;
  };
  // Stops the test here if installLinkChain did not set the hook, since calling an empty function
  // would throw.
  ASSERT_TRUE(im::itemHooks().openMiniProgram);
  // The escapes have to reach the window unchanged. Decoded, a%26b%3D1%23c is a&b=1#c, which would
  // cut missionId down to "a", add an item b and turn the rest into a fragment.
  const QString url = dal::getRobotHost() + "/check-in?mode=compact&missionId=a%26b%3D1%23c";
  // The hook takes bot, community, channel, whereas the window port takes the channel before the
  // community. Because a bot is named, the mini-program handler passes withUser as true, hence
  // user=yes below.
  im::itemHooks().openMiniProgram(QUrl(url), "99", "c", "text");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !events_.empty(); }, 10000));
  EXPECT_EQ(events_, std::vector<QString>{"window " + url + " bot=99 channel=text community=c user=yes"});
  // The call above gives no title, so this one is supplied on the way from the hook to the window.
  EXPECT_EQ(title, "Daily Check-In Reminder");
}

TEST_F(LinkChainTest, ALinkTappedInABotsMessageCallsThatBotBack) {
  installLinkChain();
  // The message's own fields feed the callback: the author becomes bot_id, channel and community
  // keep their names, and the number 777 is sent as the string "777". They are set before the
  // guard gets the message.
  auto message = std::make_shared<models::MessageStruct>(int64_t(777), "text", "press me", QDateTime::currentDateTime());
  message->author = "99";
  message->communityId = "c";
  im::LinkGuard guard;
  // The message reaches the guard as a property looked up by this name, and has to be there before
  // activate.
  guard.setProperty("message", QVariant::fromValue(im::ImMessage(message)));
  fx.clearLog();
  guard.activate("bot://callback?choice=2");
  // activate returns before the callback is through, so the request log is read only once the
  // guard is no longer busy.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !guard.busy(); }, 10000));
  std::optional<QByteArray> body;
  for (const auto& r : fx.log())
    if (r.request.path.endsWith("/v1/messages/callback")) body = r.request.body;
  ASSERT_TRUE(body);
  EXPECT_EQ(nlohmann::json::parse(body->toStdString()),
            nlohmann::json::parse(R"({"bot_id":"99","channel_id":"text","community_id":"c","data":"choice=2",
                                      "message_id":"777"})"));
  // The handler is shared by all guards and the fixture's TearDown does not touch it, so the test
  // clears it itself.
  im::LinkGuard::handler() = {};
}

TEST(WebDeepLinkMatcher, NormalisesPathsAndKeepsTheQueryBeforeTheFragment) {
  const WebDeepLinkMatcher m({"korvella.app"});
  // nullopt means that the matcher does not take the link. A question mark with nothing after it
  // is dropped, so /friend? and /friend?#f both give /friend. In ?a=1&b=2#x?y the second question
  // mark belongs to the fragment and goes with it. The two tissue pages show that a similar name
  // is not enough to be accepted.
  const std::pair<const char*, std::optional<QString>> cases[] = {
      {"https://korvella.app", "/"},
      {"http://KORVELLA.app/friend?", "/friend"},
      {"https://korvella.app/friend?#f", "/friend"},
      {"https://korvella.app/dm/5?a=1&b=2#x?y", "/dm/5?a=1&b=2"},
      {"https://korvella.app/category-notification-settings-page", "/category-notification-settings-page"},
      {"https://korvella.app/tissue-transformation-page?community-id=7", "/tissue-transformation-page?community-id=7"},
      {"https://korvella.app/tissue-transformation-one-page?community-id=7", std::nullopt},
      {"https://korvella.app/.well-known", std::nullopt},
      {"https://korvella.app/my-stickers", "/my-stickers"},
      {"https://korvella.app/circle_search_page?circle-id=9", "/circle_search_page?circle-id=9"},
      {"https://korvella.app/mp/x", std::nullopt},
      {"https://korvella.app/open-platform-login?c=1", std::nullopt},
      {"ftp://korvella.app/friend", std::nullopt},
      {"https://other.example/friend", std::nullopt},
  };
  for (const auto& [link, location] : cases) EXPECT_EQ(m.toRouterLocation(QUrl(link)), location) << link;
  // Runs of slashes fold into one and a missing leading slash is added, so even an empty path
  // becomes a location the router can take.
  EXPECT_EQ(WebDeepLinkMatcher::normalizePath("//a///b"), "/a/b");
  EXPECT_EQ(WebDeepLinkMatcher::normalizePath("a//b"), "/a/b");
  EXPECT_EQ(WebDeepLinkMatcher::normalizePath(""), "/");
}

}  // namespace
}  // namespace korvella::links
