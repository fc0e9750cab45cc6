// The invite panel against the loopback service as user 42, with real stores: the code it asks for, the
// conversations it offers and finds, and one link message per press.
#include "app/components/search/src/invite_friends_panel.h"

#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/providers/user/users_store.h"

namespace korvella::components {
namespace {

using bl::testing::ImTest;
using Json = fake::Json;

// Every record is set up twice: in fx.state, from which the loopback service answers, and in the
// container's stores, which the panel reads. A test can then change one side alone, as when a
// conversation is gone on the service but still offered.
class InvitePanelTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    // The panel is constructed without a container, so the fixture's own is made the root before
    // any panel exists.
    provider::Container::setRoot(&container());
    bl::installImStoreLinks(container());
    invitePanelPorts().toast = [this](bool, const QString& text) { toasts.push_back(text); };
    // The callback does nothing; the subscription is held until TearDown so that the conversations
    // have a listener during the whole test.
    watches.push_back(container().listen(bl::dmsProvider, [](const auto*, const auto&) {}));
    // 501 is the community's welcome channel below and 502 is a circle channel, so opening the
    // panel on 502 has to lead to 501.
    channel("501", models::ChannelType::text, "welcome");
    channel("502", models::ChannelType::circle, "circle");
    models::CommunityStruct c;
    c.communityId = "9";
    c.name = "Demo";
    c.welcomeChannel = "501";
    korvella::testing::run([&] { return container().notifier(bl::communitiesProvider).add(c); });
    person("43", "Mira", "mira_k", "743", models::ChannelType::directMessage);
    person("44", "Bea", "bea", "744", models::ChannelType::crypto);
    models::DmChannelStruct g;
    g.channelId = "900";
    g.type = models::ChannelType::groupChat;
    g.name = "Crew";
    fx.state.dms["900"] = Json{{"channel_id", "900"}, {"type", 4}, {"name", "Crew"}, {"member_ids", {"42", "43"}}};
    container().notifier(bl::dmsProvider).add(g);
  }
  // The panel goes first, while the root container and the ports are still in place. The ports
  // outlive the fixture and their toast captures this, so they are emptied before the fixture
  // goes.
  void TearDown() override {
    panel.reset();
    invitePanelPorts() = {};
    watches.clear();
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  void channel(const std::string& id, models::ChannelType type, const std::string& name) {
    fx.state.channels[id] = Json{{"channel_id", id}, {"guild_id", "9"}, {"name", name}, {"type", int(type)}};
    auto c = std::make_shared<models::ChannelStruct>();
    c->channelId = id;
    c->communityId = "9";
    c->name = name;
    c->type = type;
    korvella::testing::run([&] { return container().notifier(bl::channelsProvider).updateChannels({c}); });
  }
  // The conversation gets no name of its own, so a search can find it only through the user's
  // names. The service record has type 3 whatever type is passed; only the store's record carries
  // the given one.
  void person(const std::string& id, const std::string& nickname, const std::string& username,
              const std::string& channelId, models::ChannelType type) {
    fx.state.users[id] = Json{{"user_id", id}, {"nickname", nickname}, {"username", username}};
    models::UserStruct u;
    u.userId = id;
    u.nickname = nickname;
    u.username = username;
    korvella::testing::run([&] { return container().notifier(bl::userProvider(id)).setUserPartial(u); });
    fx.state.dms[channelId] = Json{{"channel_id", channelId}, {"type", 3}, {"peer_ids", {"42", id}}};
    models::DmChannelStruct dm;
    dm.channelId = channelId;
    dm.type = type;
    dm.recipient = id;
    container().notifier(bl::dmsProvider).add(dm);
  }
  // Follows the order QML uses: properties first, then componentComplete. The wait ends on state 1
  // as well as 2, so tests of a failed code can use it too.
  void open(const QString& channelId) {
    panel = std::make_unique<InviteFriendsPanel>();
    panel->setCommunityId(QStringLiteral("9"));
    panel->setChannelId(channelId);
    panel->componentComplete();
    bl::testing::waitUntil([&] { return panel->linkState() != 0; });
  }
  // Channel ids in the order of the rows, so comparisons check the order as well as the content.
  std::vector<QString> shown() const {
    std::vector<QString> out;
    for (const auto* i : panel->invitees()->rows()) out.push_back(QString::fromStdString(i->dm.channelId));
    return out;
  }
  // Matches the whole path, so a request for another channel is not counted.
  std::vector<fake::Request> posts(const QString& path) const {
    std::vector<fake::Request> out;
    for (const auto& l : fx.log())
      if (l.request.method == QLatin1String("POST") && l.request.path == path) out.push_back(l.request);
    return out;
  }
  InviteRowState state(const char* id) const { return panel->rowState(id); }

  std::vector<provider::Subscription> watches;
  std::unique_ptr<InviteFriendsPanel> panel;
  std::vector<QString> toasts;
};

TEST_F(InvitePanelTest, ACircleChannelInvitesToTheWelcomeChannelWithTheDefaultCodeAndAnnouncesIt) {
  std::vector<std::string> generated;
  // Listens before the panel opens, so the event cannot be missed.
  auto events = GlobalEvents::instance().listen<GlobalEventInviteGenerated>(
      [&](const GlobalEventInviteGenerated& e) { generated.push_back(e.communityId.value_or("")); });
  open(QStringLiteral("502"));
  ASSERT_EQ(panel->linkState(), 2);
  EXPECT_EQ(panel->inviteChannelId(), QStringLiteral("501"));
  // The request names 501 although the panel was given 502.
  const auto sent = posts(QStringLiteral("/v1/channels/501/invites"));
  ASSERT_EQ(sent.size(), 1u);
  // 604800 seconds are 7 × 86400, which is the "7 days" expected below.
  EXPECT_EQ(Json::parse(sent[0].body.toStdString()), (Json{{"max_age", 604800}, {"max_uses", 0}}));
  EXPECT_FALSE(panel->code().isEmpty());
  EXPECT_EQ(panel->expiryText(), QStringLiteral("7 days"));
  // The link state alone does not show that the event has been delivered, so it is awaited
  // separately.
  bl::testing::waitUntil([&] { return !generated.empty(); });
  EXPECT_EQ(generated, (std::vector<std::string>{"9"}));
  // GlobalEvents is a shared instance and the listener refers to the local vector, so it must be
  // cancelled before the test returns.
  events.cancel();
}

TEST_F(InvitePanelTest, ACodeWithoutAgeReadsNever) {
  // Installed before open, because opening the panel is what sends the request.
  fx.answer("InviteApi.createInviteCode", [](const fake::Request&) {
    return fake::Answer::ok(Json{{"code", "k0"}, {"created_at", 1}, {"uses", 0}, {"max_age", 0}, {"max_uses", 0},
                                 {"expired_at", 0}});
  });
  open(QStringLiteral("501"));
  EXPECT_EQ(panel->expiryText(), QStringLiteral("never"));
}

TEST_F(InvitePanelTest, TheSearchFindsPeopleByUsernameAndGroupsOnlyByName) {
  open(QStringLiteral("501"));
  EXPECT_EQ(shown(), (std::vector<QString>{"743", "744", "900"}));
  EXPECT_TRUE(panel->emptyText().isEmpty());
  // "MIRA_" matches mira_k regardless of case, and the underscore rules out the nickname Mira.
  // "43" is the recipient of 743 and a member of 900, yet it finds neither, since ids are not
  // searched.
  const std::vector<std::pair<QString, std::vector<QString>>> cases{
      {"MIRA_", {"743"}},  // the username only
      {"bea", {"744"}},    // an encrypted conversation's recipient
      {"cre", {"900"}},
      {"43", {}},          // a member's id or name does not find the group
      {"zzz", {}}};
  // The rows are read right after setKeyword, so filtering has to finish within the call.
  for (const auto& [keyword, expected] : cases) {
    panel->setKeyword(keyword);
    EXPECT_EQ(shown(), expected) << keyword.toStdString();
  }
  // The keyword is still "zzz" from the last case; an empty list without a keyword has a different
  // text, checked in the next test.
  EXPECT_EQ(panel->emptyText(), QStringLiteral("No content was found in the search"));
}

TEST_F(InvitePanelTest, NoConversationsAskToShareTheLink) {
  // Closed before the panel opens, so it starts with no conversations at all.
  for (const char* id : {"743", "744", "900"}) korvella::testing::run([&] {
      return container().notifier(bl::dmsProvider).closeDm(id);
    });
  open(QStringLiteral("501"));
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(panel->emptyText(), QStringLiteral("No available invitees. Try sharing the invitation link!"));
}

TEST_F(InvitePanelTest, InviteSendsTheLinkOnceAndARefusedSendReturnsTheRow) {
  open(QStringLiteral("501"));
  panel->invite(QStringLiteral("743"));
  // The row is marked before invite returns, which is what makes the second press below have no
  // effect.
  EXPECT_EQ(state("743"), InviteRowState::sending);
  panel->invite(QStringLiteral("743"));  // a second press while sending
  bl::testing::waitUntil([&] { return state("743") != InviteRowState::sending; });
  EXPECT_EQ(state("743"), InviteRowState::invited);
  const auto sent = posts(QStringLiteral("/v2/channels/743/messages"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(QString::fromUtf8(sent[0].body).contains(panel->code()));
  panel->invite(QStringLiteral("743"));
  // Gives a wrongly started second send time to reach the service before the requests are counted.
  bl::testing::settle(5);
  EXPECT_EQ(posts(QStringLiteral("/v2/channels/743/messages")).size(), 1u);
  // Three presses, one message and therefore one toast.
  EXPECT_EQ(toasts, (std::vector<QString>{"Send successfully"}));

  // Only the service forgets 744. The store still has it, so the panel still tries to send.
  fx.state.dms.erase("744");  // gone on the service: the message is refused
  panel->invite(QStringLiteral("744"));
  bl::testing::waitUntil([&] { return state("744") != InviteRowState::sending; });
  // Back at invite rather than left at sending, so the row can be pressed again.
  EXPECT_EQ(state("744"), InviteRowState::invite);
  EXPECT_EQ(toasts.back(), QStringLiteral("Send failed"));
}

TEST_F(InvitePanelTest, AFailedCodeRequestShowsTheNetworkViewAndAMissingCommunityNothing) {
  fx.answer("InviteApi.createInviteCode", fake::Answer::fail(1001, "no links now"));
  open(QStringLiteral("501"));
  // The channel was found, so exists stays true; only the link reports the failure.
  EXPECT_TRUE(panel->exists());
  EXPECT_EQ(panel->linkState(), 1);
  panel->invite(QStringLiteral("743"));  // no code: nothing is sent and the row stays
  EXPECT_EQ(state("743"), InviteRowState::invite);
  EXPECT_TRUE(posts(QStringLiteral("/v2/channels/743/messages")).empty());

  // Community 77 is in no store. The three conversations are still there, so the empty list comes
  // from the missing community.
  InviteFriendsPanel missing;
  missing.setCommunityId(QStringLiteral("77"));
  missing.componentComplete();
  EXPECT_FALSE(missing.exists());
  EXPECT_EQ(missing.invitees()->rowCount(), 0);
}

}  // namespace
}  // namespace korvella::components
