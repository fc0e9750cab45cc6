// Opening channels by id over user 42's real stores and database, the loopback service, and the application's
// route table in a real root router on the desktop layout.
#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/opening/link_handler.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/url_launcher.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "data_access_layer/src/http/env.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "tools/testing/await.h"

namespace korvella::opening {
namespace {

using models::ChannelType;
using P = bl::PermissionX;
using bl::testing::channel;
using bl::testing::overwrite;
using bl::testing::role;
using Everyone = models::CommunityRoleType;

// Given to the everyone role of each community in the set-up, so "secret" and "secret2" are closed
// only by their overwrites.
constexpr uint64_t kBase = P::viewChannel | P::readMessageHistory;

// Stands in for the platform's launcher: it reports success and keeps each address fully encoded,
// so that `%26` inside a wrapped link can be told from a plain `&`.
class RecordingLauncher final : public utils::UrlLauncher {
 public:
  QCoro::Task<bool> launch(QUrl url) override {
    launched.push_back(url.toString(QUrl::FullyEncoded));
    co_return true;
  }
  std::vector<QString> launched;
};

// The welcome channel is only an id and need not be loaded: "c2" names "gone", which the channel
// list does not contain.
models::CommunityStruct community(std::string id, std::optional<std::string> welcome = std::nullopt) {
  auto c = bl::testing::community(std::move(id), "1");
  c.welcomeChannel = std::move(welcome);
  return c;
}

// The shared helper takes no address, so its channel is copied and the address is set on the copy.
models::ChannelPtr link(std::string communityId, std::string id, std::string address) {
  auto c = std::make_shared<models::ChannelStruct>(*channel(std::move(communityId), std::move(id), ChannelType::link));
  c->link = std::move(address);
  return c;
}

// Each community covers one situation: "c" has the various channel types and a forbidden channel,
// "c2" a forbidden channel with no loaded welcome channel, "m" a mute of the user, and "v" is only
// visited. The ports write toasts, tab choices and reports into `events_` in the order they
// happen, so a test checks both what was called and the sequence.
class ChannelOpenerTest : public bl::testing::CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    router::setPlatform({true, false});
    router_ = std::make_unique<router::Router>(routes::appRoutes());
    utils::setRootRouter(router_.get());
    utils::setUrlLauncher(launcher_);
    auto& p = openingPorts();
    // Starts from empty ports, so a callback that a test does not set cannot come from an earlier
    // one.
    p = OpeningPorts{};
    p.infoToast = [this](const QString& text) { events_.push_back("toast " + text.toStdString()); };
    p.selectHomeTab = [this](int tab) { events_.push_back("tab " + std::to_string(tab)); };
    p.reportChannelView = [this](const models::ChannelStruct& c) { events_.push_back("view " + c.channelId); };
    p.reportChannelEvent = [this](models::ReportEnum kind, const std::string& id) {
      events_.push_back(std::string(models::reportEnumEventName(kind)) + " " + id);
    };
    // Reads `now_` on each call, which lets a test move time after the set-up.
    p.now = [this] { return now_; };

    auto visited = community("v");
    // "vhidden" is left out on purpose, and "vvoice" is listed although it is a voice channel: a
    // visitor is turned away from both, for different reasons.
    visited.guestVisibleChannels = std::vector<std::string>{"vt", "vvoice"};
    // The start-up copy must be filled before the first listener on the channels below.
    db::Preloader::communities = {community("c", "welcome"), community("c2", "gone"), community("m"), visited};
    db::Preloader::roles = {role("c", "c", kBase, 0, Everyone::everyone),
                            role("c2", "c2", kBase, 0, Everyone::everyone),
                            role("m", "m", kBase, 0, Everyone::everyone), role("v", "v", kBase, 0, Everyone::everyone)};
    db::Preloader::channels = {
        channel("c", "text"),
        channel("c", "ann", ChannelType::announcement),
        channel("c", "ev", ChannelType::event),
        channel("c", "circle", ChannelType::circle),
        channel("c", "forum", ChannelType::forum),
        channel("c", "voice", ChannelType::voice),
        channel("c", "cat", ChannelType::category),
        channel("c", "notice", ChannelType::activityNotice),
        channel("c", "secret"),
        channel("c", "welcome"),
        channel("c2", "secret2"),
        channel("m", "mvoice", ChannelType::voice),
        channel("m", "mtext"),
        channel("v", "vt"),
        channel("v", "vhidden"),
        channel("v", "vvoice", ChannelType::voice),
    };
    db::Preloader::channelOverwrites = db::OverwritesByChannel();
    // Takes the viewing right from the everyone role in this one channel; the other channels of
    // "c" stay open.
    db::Preloader::channelOverwrites.add(overwrite("secret", "c", 0, P::viewChannel));
    db::Preloader::channelOverwrites.add(overwrite("secret2", "c2", 0, P::viewChannel));

    keepChannels_ = c.listen(bl::channelsProvider, [](const auto*, const auto&) {});
    // Link channels come with the channel list, not from the start-up copy.
    korvella::testing::run([this] {
      return c.notifier(bl::channelsProvider)
          .updateChannels({link("c", "out", "  https://example.org/page?a=1&b=2  "),
                           link("c", "inapp", "korvella://korvella-share/circle/1/post/2")});
    });
    // Kept while the test runs, as the home screen keeps it.
    keepDms_ = c.listen(bl::dmsProvider, [](const auto*, const auto&) {});
    settle();
    // One conversation of each type, because each type leads to a different location: "/dm/dm1",
    // "/dm/group/g1" and the notification page of "n1".
    for (const auto& [id, type] : {std::pair{"dm1", ChannelType::directMessage},
                                   {"g1", ChannelType::groupChat},
                                   {"n1", ChannelType::systemMessage}}) {
      models::DmChannelStruct dm;
      dm.channelId = id;
      dm.recipient = "7";
      dm.type = type;
      c.notifier(bl::dmsProvider).add(dm);
    }
    models::CommunityUserStruct muted;
    // The mute ends 90 seconds after the fixture's starting time, so it is in force unless a test
    // moves `now_`.
    muted.communicationDisableExpire = now_.addSecs(90);
    c.notifier(bl::communityUserProvider({"42", "m"})).takeRemote(muted);
    settle();
  }
  // The ports, the launcher, the router pointer, the platform and the selections are process-wide,
  // so whatever stayed set would reach the next test.
  void TearDown() override {
    // The port callbacks capture this fixture and must not outlive it.
    openingPorts() = OpeningPorts{};
    keepDms_ = {};
    keepChannels_ = {};
    utils::setUrlLauncher(nullptr);
    // Cleared before the router is destroyed, or the global pointer would dangle.
    utils::setRootRouter(nullptr);
    router_.reset();
    router::setPlatform({});
    bl::selectedCommunityAndChannel().setValue({});
    bl::visitorCommunityAndChannel().setValue({});
    bl::selectedDirectMessage().setValue(std::nullopt);
    bl::setChannelIsDisplayed({});
    CommunityStateTest::TearDown();
  }

  // The QML file of the dialog on top, if a dialog is on top.
  QString topDialog() const {
    const auto& top = router_->configuration().back();
    // The pointer form of `any_cast` gives null for another route type instead of throwing, so a
    // page on top yields an empty name.
    const auto* route = std::any_cast<routes::DialogRoute>(&top.match.route);
    return route ? route->extra.view.component.fileName() : QString();
  }
  void open(const std::string& id, OpenChannelOptions options = {}) {
    // The opener runs to its end first, and `settle` then lets the work it left behind finish
    // before anything is checked.
    korvella::testing::run([&] { return openChannel(id, c, options); });
    settle();
  }

  QDateTime now_ = QDateTime::currentDateTimeUtc();
  std::unique_ptr<router::Router> router_;
  std::shared_ptr<RecordingLauncher> launcher_ = std::make_shared<RecordingLauncher>();
  std::vector<std::string> events_;
  provider::Subscription keepDms_, keepChannels_;
};

// Each row puts the user at `start`, opens one id and checks the location, the dialog on top, the
// recorded events and the launched address. A row without `launched` requires that nothing was
// launched at all.
TEST_F(ChannelOpenerTest, BranchTable) {
  const QString validator = dal::apiHost() + "/v1/url/redirect?url=";
  struct Row {
    const char* what;
    std::string id;
    OpenChannelOptions options;
    QString start;  // where the user is
    QString location;
    QString dialog;
    std::vector<std::string> events;
    std::optional<QString> launched = std::nullopt;
  };
  const std::string join = "toast Please join the community first";
  // Rows that differ in one input show what decides. With the tip turned off, "secret" leads to
  // the welcome channel instead of the dialog. The mute stops the user at a voice channel but not
  // at a text channel. The outside link is stored with two spaces at each end, yet the expected
  // address ends in `b%3D2`, so it is trimmed before it is encoded.
  const Row rows[] = {
      {"unknown id", "nowhere", {}, "/friend", "/friend", "", {}},
      {"group chat", "g1", {}, "/friend", "/dm/group/g1", "", {}},
      {"group chat already open",
       "g1",
       {.isCurrentShowToast = true},
       "/dm/group/g1",
       "/dm/group/g1",
       "",
       {"toast Already in conversation"}},
      {"group chat open, no toast asked", "g1", {}, "/dm/group/g1", "/dm/group/g1", "", {}},
      {"notice conversation", "n1", {}, "/friend", "/dm/n1/notification-message/systemMessage", "", {}},
      {"direct message", "dm1", {}, "/friend", "/dm/dm1", "", {}},
      {"category", "cat", {}, "/friend", "/dialog", "QrDownloadDialog.qml", {}},
      {"other type", "notice", {}, "/friend", "/dialog", "QrDownloadDialog.qml", {}},
      {"no permission, tip", "secret", {}, "/friend", "/dialog", "ChannelNoPermissionDialog.qml", {}},
      {"no permission, welcome channel",
       "secret",
       {.showNoPermissionTip = false},
       "/friend",
       "/channels/c/welcome",
       "",
       {"tab 0", "view welcome"}},
      {"no permission, welcome not loaded",
       "secret2",
       {.showNoPermissionTip = false},
       "/friend",
       "/channels/c2/",
       "",
       {}},
      {"muted member on voice", "mvoice", {}, "/friend", "/dialog", "MutedVoiceNotice.qml", {}},
      {"muted member on text", "mtext", {}, "/friend", "/channels/m/mtext", "", {"tab 0", "view mtext"}},
      {"voice", "voice", {}, "/friend", "/channels/c/voice", "", {}},
      {"text", "text", {}, "/friend", "/channels/c/text", "", {"tab 0", "view text"}},
      {"announcement", "ann", {}, "/friend", "/channels/c/ann", "", {"tab 0", "view ann"}},
      {"event", "ev", {}, "/friend", "/channels/c/ev", "", {"tab 0", "view ev"}},
      {"circle", "circle", {}, "/friend", "/channels/c/circle", "", {"tab 0", "view circle"}},
      {"forum", "forum", {}, "/friend", "/channels/c/forum", "", {"view forum"}},
      {"outside link",
       "out",
       {},
       "/friend",
       "/friend",
       "",
       {"link_channel_redirect out"},
       validator + "https%3A%2F%2Fexample.org%2Fpage%3Fa%3D1%26b%3D2"},
      {"in-app link", "inapp", {}, "/friend", "/friend", "", {"link_channel_redirect inapp"}},
      {"visitor, guest-visible", "vt", {}, "/friend", "/channels/v/vt?visitor=true", "", {}},
      {"visitor, not guest-visible", "vhidden", {}, "/friend", "/friend", "", {join}},
      {"visitor, voice", "vvoice", {}, "/friend", "/friend", "", {join}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    router_->go(row.start);
    // Cleared after the move to the start, so only what the opening itself causes is compared.
    events_.clear();
    launcher_->launched.clear();
    // Set again for each row because opening "vt" changes it, and opening a pair that is already
    // selected does nothing.
    bl::visitorCommunityAndChannel().setValue({std::nullopt, QString("v")});
    open(row.id, row.options);
    EXPECT_EQ(router_->currentLocation(), row.location);
    EXPECT_EQ(topDialog(), row.dialog);
    EXPECT_EQ(events_, row.events);
    if (row.launched) {
      // An assertion that stops the test, since the next line reads the first element.
      ASSERT_EQ(launcher_->launched.size(), 1u);
      EXPECT_EQ(launcher_->launched[0], *row.launched);
    } else {
      EXPECT_TRUE(launcher_->launched.empty());
    }
  }
}

// There are three separate selections: a member's channel, a direct message and a visited channel.
// Opening one kind must write to its own selection.
TEST_F(ChannelOpenerTest, SelectionFollowsTheOpenedChannel) {
  router_->go("/friend");
  open("text");
  EXPECT_EQ(bl::selectedCommunityAndChannel().value(), (bl::CommunityAndChannel{QString("text"), QString("c")}));
  open("dm1");
  EXPECT_EQ(bl::selectedDirectMessage().value(), QString("dm1"));
  bl::visitorCommunityAndChannel().setValue({std::nullopt, QString("v")});
  open("vt");
  EXPECT_EQ(bl::visitorCommunityAndChannel().value(), (bl::CommunityAndChannel{QString("vt"), QString("v")}));
  // The same pair again: nothing to do, the location stays.
  router_->go("/friend");
  open("vt");
  EXPECT_EQ(router_->currentLocation(), "/friend");
}

TEST_F(ChannelOpenerTest, AMuteThatHasEndedLetsTheUserIn) {
  // The mute lasts 90 seconds, so 120 seconds on it has been over for 30. With the clock unmoved
  // the same channel ends in the muted notice, as the branch table shows.
  now_ = now_.addSecs(120);
  router_->go("/friend");
  open("mvoice");
  EXPECT_EQ(router_->currentLocation(), "/channels/m/mvoice");
}

TEST_F(ChannelOpenerTest, InitialMessageGoesToTheShownListOrIsKept) {
  std::vector<std::pair<std::string, std::optional<int64_t>>> jumps;
  auto sub = GlobalEvents::instance().listen<GlobalEventRequestJumpToMessageId>(
      [&](const GlobalEventRequestJumpToMessageId& e) { jumps.emplace_back(e.channelId, e.messageId); });
  // Only "text" counts as on screen. Its message 77 therefore goes out as a jump request, while 78
  // for "ann" is stored for the list to pick up later.
  bl::setChannelIsDisplayed([](const std::optional<QString>& community, const QString& channel) {
    return community == QString("c") && channel == "text";
  });
  setChannelInitMessageId("text", 77, std::string("c"), c);
  setChannelInitMessageId("ann", 78, std::string("c"), c);
  // Without a message id there is neither a jump nor a stored value, so the expected list holds
  // one entry only.
  setChannelInitMessageId("text", std::nullopt, std::string("c"), c);
  // Requests are queued, so `jumps` is filled here and not during the calls above.
  GlobalEvents::instance().deliverPending();
  EXPECT_EQ(jumps, (std::vector<std::pair<std::string, std::optional<int64_t>>>{{"text", 77}}));
  EXPECT_EQ(c.read(bl::messagesProvider("ann")).initMessageId, 78);
  // Still empty, because 77 was sent to the visible list instead of being stored.
  EXPECT_EQ(c.read(bl::messagesProvider("text")).initMessageId, std::nullopt);
  // The callback writes to `jumps` by reference and has to stop before that variable goes away.
  sub.cancel();
}

// In the first half the conversation already lies under the settings page and is returned to; in
// the second the channel is nowhere in the stack and is opened.
TEST_F(ChannelOpenerTest, APickedMessageGoesBackToItsConversationOrOpensTheChannel) {
  router_->go("/friend");
  router_->pushLocation("/dm/group/g1");
  router_->pushLocation("/settings/about-us");
  toMessageListPage(c, std::nullopt, "g1", 5);
  settle();
  EXPECT_EQ(router_->currentLocation(), "/dm/group/g1");
  // Three pages become two: the settings page was closed, and no second copy of the conversation
  // was pushed.
  EXPECT_EQ(router_->configuration().size(), 2u);
  EXPECT_EQ(c.read(bl::messagesProvider("g1")).initMessageId, 5);

  router_->go("/friend");
  toMessageListPage(c, std::string("c"), "text", 6);
  settle();
  EXPECT_EQ(router_->currentLocation(), "/channels/c/text");
  EXPECT_EQ(c.read(bl::messagesProvider("text")).initMessageId, 6);
}

TEST_F(ChannelOpenerTest, ThePinPageOpensTheConversationAtThePickedMessageOnly) {
  router_->go("/friend");
  bool mounted = true;
  // The task is kept and not awaited, because it finishes only once the pin page is popped further
  // down. `mounted` is captured by reference, so the predicate sees its value at the time it is
  // asked.
  auto picked = openChatPinList(c, "text", std::string("c"), [&] { return mounted; });
  settle();
  EXPECT_EQ(router_->currentLocation(), "/pin-list/text?community-id=c");
  // The page answers with the id as text, and the opener stores it as the number 41.
  router_->pop(QVariant(QStringLiteral("41")));
  settle();
  EXPECT_EQ(router_->currentLocation(), "/channels/c/text");
  EXPECT_EQ(c.read(bl::messagesProvider("text")).initMessageId, 41);

  // Closed without a message id, or after the caller went away: nothing opens.
  for (const auto& [result, stillMounted] : {std::pair{QVariant(), true}, std::pair{QVariant(true), true},
                                             std::pair{QVariant(QStringLiteral("42")), false}}) {
    router_->go("/friend");
    // Set before the page closes, so the last round has a valid id, 42, but a caller that is gone.
    mounted = stillMounted;
    auto again = openChatPinList(c, "ann", std::string("c"), [&] { return mounted; });
    settle();
    router_->pop(result);
    settle();
    EXPECT_EQ(router_->currentLocation(), "/friend") << result.toString().toStdString();
    EXPECT_EQ(c.read(bl::messagesProvider("ann")).initMessageId, std::nullopt);
  }
}

// The third field of the context tells whether the user is a member. A null context has no
// community to check and passes.
TEST_F(ChannelOpenerTest, TheJoinCheckAsksForMembershipOnlyOfVisitors) {
  EXPECT_TRUE(checkCommunityOperate(nullptr));
  bl::CommunityAndChannelContext member{QString("c"), QString("text"), true};
  EXPECT_TRUE(checkCommunityOperate(&member));
  // Checked before the visitor's turn, so a toast wrongly shown to the member cannot be mistaken
  // for the visitor's.
  EXPECT_TRUE(events_.empty());
  bl::CommunityAndChannelContext visitor{QString("v"), QString("vt"), false};
  EXPECT_FALSE(checkCommunityOperate(&visitor));
  EXPECT_EQ(events_, std::vector<std::string>{"toast Please join the community first"});
}

TEST_F(ChannelOpenerTest, MediaPreviewerShowsNothingWithoutMediaOrContentType) {
  int shown = 0;
  // Starts at -1 so that the final 0 can only come from the gallery call.
  int lastIndex = -1;
  openingPorts().showDesktopGallery = [&](std::vector<models::AttachmentPtr> media, int index,
                                          models::MessagePtr) -> QCoro::Task<> {
    ++shown;
    lastIndex = index;
    EXPECT_EQ(media.size(), 2u);
    co_return;
  };
  auto attachment = [](std::optional<std::string> type) {
    auto a = std::make_shared<models::AttachmentStruct>();
    a->contentType = std::move(type);
    return a;
  };
  const std::vector<models::AttachmentPtr> list{attachment("image/png"), attachment(std::string())};
  korvella::testing::run([&] { return openMediaPreviewer(1, {.mediaList = list}); });
  // The list has two entries, so index 2 is one past the end and must open nothing.
  korvella::testing::run([&] { return openMediaPreviewer(2, {.mediaList = list}); });
  // Without options there is neither a message nor a media list to show.
  korvella::testing::run([&] { return openMediaPreviewer(0, {}); });
  EXPECT_EQ(shown, 0);
  korvella::testing::run([&] { return openMediaPreviewer(0, {.mediaList = list}); });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(lastIndex, 0);
}

// On the phone layout the same call pushes a gallery route and answers with the value that route
// is popped with. The message, the index and the key are checked on the route while it is open.
TEST_F(ChannelOpenerTest, MediaPreviewerOnThePhoneOpensTheChatGalleryWithTheKeyBesideTheLocation) {
  router::setPlatform({false, false});
  router_->go("/");
  auto message = std::make_shared<models::MessageStruct>();
  message->channelId = "c";
  for (const char* type : {"image/png", "video/mp4"}) {
    auto a = std::make_shared<models::AttachmentStruct>();
    a->contentType = std::string(type);
    // Creates the list on the first pass and keeps it on the second, so the sizes after the two
    // passes are 1 and 2.
    message->attachments = message->attachments.value_or(std::vector<models::AttachmentPtr>{});
    message->attachments->push_back(a);
  }
  // Awaiting here would never end, as the task waits for the gallery to close. It is held while
  // the route is examined and awaited after the pop.
  QCoro::Task<std::optional<QVariant>> opening =
      openMediaPreviewer(1, {.message = message, .heroPrefix = "chat", .base64Key = "a2V5"});
  const auto& top = router_->configuration().back();
  const auto* route = std::any_cast<routes::ImGalleryRoute>(&top.match.route);
  // Stops the test if another route is on top, because the lines below read through the pointer.
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(route->initIndex, 1);
  EXPECT_EQ(route->extra.base64Key, "a2V5");
  EXPECT_EQ(route->extra.message.attachments->size(), 2u);
  // The key belongs in the route's extra value only and must not become part of the address.
  EXPECT_FALSE(router_->currentLocation().contains("a2V5"));
  router_->pop(QStringLiteral("locateToMessage"));
  const std::optional<QVariant> result = korvella::testing::await(std::move(opening));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->toString(), "locateToMessage");
}

// ---- the link chain ----

class Recording final : public LinkHandler {
 public:
  // Accepts every link that begins with the given prefix and opens nothing; it only keeps a
  // record.
  explicit Recording(QString prefix) : prefix_(std::move(prefix)) {}
  bool canHandle(const QString& link) override { return link.startsWith(prefix_); }
  QCoro::Task<> onHandle(const bl::CommunityAndChannelContext*, QString link, bool replacePage) override {
    // The flag is written into the recorded text, so one string comparison covers both the link
    // and `replacePage`.
    handled.push_back(link + (replacePage ? " replace" : ""));
    co_return;
  }
  std::vector<QString> handled;

 private:
  QString prefix_;
};

// Three handlers stand in a fixed order: one for the app's own scheme, the fallback for web
// addresses, and one that takes what the others refuse. Each lookup and each handled link shows
// which of them was reached first.
TEST_F(ChannelOpenerTest, TheChainAsksItsHandlersInOrderAfterTheJoinCheck) {
  std::vector<std::unique_ptr<LinkHandler>> list;
  list.push_back(std::make_unique<Recording>("korvella://"));
  list.push_back(std::make_unique<FallbackLinkHandler>());
  list.push_back(std::make_unique<Recording>(""));
  // Plain pointers for the checks at the end; the list keeps owning the handlers and lives until
  // the test is over.
  auto* first = static_cast<Recording*>(list[0].get());
  auto* last = static_cast<Recording*>(list[2].get());
  LinkHandler* head = buildHandlerChain(list);
  EXPECT_EQ(head->findHandlerInChain("korvella://x"), list[0].get());
  EXPECT_EQ(head->findHandlerInChain("https://example.org"), list[1].get());
  EXPECT_EQ(head->findHandlerInChain("plain text"), list[2].get());
  korvella::testing::run([&] { return head->handle(nullptr, "korvella://x", true); });
  // The address stands among other words, so the fallback refuses the text because of its space
  // and the link reaches the last handler.
  korvella::testing::run([&] { return head->handle(nullptr, "see https://example.org"); });
  korvella::testing::run([&] { return head->handle(nullptr, "https://example.org/a"); });
  bl::CommunityAndChannelContext visitor{QString("v"), QString("vt"), false};
  korvella::testing::run([&] { return head->handle(&visitor, "korvella://y"); });
  EXPECT_EQ(first->handled, std::vector<QString>{"korvella://x replace"});
  EXPECT_EQ(last->handled, std::vector<QString>{"see https://example.org"});
  // The chain's fallback launches the address as it is; the redirect check is wrapped around it
  // only where `getUrlWithValidator` is called, as for a link channel.
  EXPECT_EQ(launcher_->launched, std::vector<QString>{"https://example.org/a"});
  EXPECT_EQ(events_, std::vector<std::string>{"toast Please join the community first"});
}

// Needs no fixture, since `canHandle` looks only at the text. Spaces around the address are
// trimmed and the scheme may be in capitals, but a space inside, a missing host or any scheme
// other than http and https is refused.
TEST(FallbackLinkHandler, AcceptsOnlyAWholeWebAddressWithAHost) {
  FallbackLinkHandler h;
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org", true},
      {"HTTP://Example.org/a?b=1#c", true},
      {" https://example.org/x ", true},
      {"https://", false},
      {"ftp://example.org", false},
      {"mailto:a@example.org", false},
      {"go to https://example.org", false},
      {"example.org", false},
      {"", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
  };
  // Prints the text of a failing case, which the loop would otherwise hide.
  for (const auto& [text, accepted] : cases) EXPECT_EQ(h.canHandle(text), accepted) << text;
}

TEST_F(ChannelOpenerTest, TheFallbackWrapsAddressesInTheRedirectCheckOnce) {
  const QString validator = dal::apiHost() + "/v1/url/redirect";
  // The link contains `?`, `&` and `#`, each of which would change the outer address if it were
  // left unencoded.
  const QUrl wrapped = FallbackLinkHandler::getUrlWithValidator("https://example.org/a?x=1&y=2#top");
  EXPECT_EQ(wrapped.toString(QUrl::RemoveQuery), validator);
  EXPECT_EQ(QUrlQuery(wrapped).queryItemValue("url", QUrl::FullyDecoded), "https://example.org/a?x=1&y=2#top");
  // With a bare `&`, `y=2` would have become a second item beside "url".
  EXPECT_EQ(QUrlQuery(wrapped).queryItems().size(), 1);
  // An address already behind the check comes back unchanged, so wrapping it again does not nest
  // it.
  const QString already = validator + "?url=https%3A%2F%2Fexample.org";
  EXPECT_EQ(FallbackLinkHandler::getUrlWithValidator(already).toString(QUrl::FullyEncoded), already);
}

}  // namespace
}  // namespace korvella::opening
