// Inviting friends against the loopback service as user 42 with real stores: the limit against the present
// members, the pull and its later join event, and link messages into each friend's chat when the owner confirms.
#include "app/pages/chat/group_chat/src/group_invite.h"
#include "app/pages/chat/group_chat/src/invite_link_settings.h"

#include <QtTest/QSignalSpy>

#include <algorithm>

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"

namespace korvella::chat {
namespace {

using bl::testing::ImTest;
using bl::testing::settle;
using Json = fake::Json;
using Ids = std::vector<std::string>;

// Exercises GroupInvitePicker and InviteLinkSettings with the client's stores and a loopback
// service that are filled side by side. person() and group() write the same people and chats to
// both, and group() then builds the picker and waits for its invite link. From there a test taps
// friends, calls invite() or save(), and judges the result by the logged POSTs, the toasts, the
// join events and the dialog's signals. The mode given to group() picks the path: `all` pulls
// members directly, while `ownerConfirm` sends the link as chat messages.
class GroupInviteTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    provider::Container::setRoot(&container());
    bl::installImStoreLinks(container());
    bl::relationHooks() = bl::RelationHooks{};
    bl::relationHooks().socketConnected = [] { return true; };
    bl::toastFunc() = [this](const std::optional<QString>& t) { toasts.push_back(t.value_or(QString())); };
    // Long enough for a test to see the dialog close with no join event yet, and short enough to
    // wait for the event afterwards.
    groupInvitePorts().joinEventDelay = std::chrono::milliseconds(30);
    groupInvitePorts().sentToast = [this](bool all) { toasts.push_back(all ? "Send successfully" : "Send failed"); };
    // The answer is built from the state when a request arrives, so it can include friends that
    // person() adds further down.
    fx.answer("UserRelationApi.getRelation", [this](const fake::Request&) {
      Json list = Json::array();
      for (const auto& [key, type] : fx.state.tables["relations"]) {
        // Keys look like "42/43"; dropping the three characters of "42/" leaves the friend's id,
        // "43".
        const std::string id = key.substr(3);
        list.push_back(Json{{"type", type}, {"user_id", id}, {"user", fx.state.users[id]}});
      }
      return fake::Answer::ok(list);
    });
    watches.push_back(container().listen(bl::dmsProvider, [](const auto*, const auto&) {}));
    watches.push_back(container().listen(bl::relationshipApplyProvider, [](const auto*, const auto&) {}));
    // Friends: Mira, Bea, Chen (already a member), Gone (deleted), Nobody (no one-to-one chat).
    person("43", "Mira", "mira", true);
    person("44", "Bea", "bea_b", true);
    person("45", "Chen", "chen", true);
    person("47", "Gone", "gone", true, true);
    person("48", "Nobody", "nobody", false);
    // All five count here, even the deleted account and the friend without a chat. Leaving those
    // out is the picker's work, and a test can check it only once the full list has arrived.
    waitFor([&] { return container().read(bl::relationshipApplyProvider).friends.size() == 5; });
    ASSERT_EQ(container().read(bl::relationshipApplyProvider).friends.size(), 5u);
    joins = GlobalEvents::instance().listen<GlobalEventGroupChatOperate>(
        [this](const GlobalEventGroupChatOperate& e) { joined.push_back(e.channelId); });
  }
  void TearDown() override {
    // The join listener writes into this fixture, so it is cancelled before anything else is taken
    // down.
    joins.cancel();
    picker.reset();
    groupInvitePorts() = {};
    bl::toastFunc() = nullptr;
    bl::relationHooks() = bl::RelationHooks{};
    watches.clear();
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }

  // Registers a friend of user 42 on the service and in the local user store. With a chat, it also
  // adds a one-to-one channel to both sides.
  void person(const std::string& id, const std::string& nickname, const std::string& username, bool withChat,
              bool deleted = false) {
    fx.state.users[id] =
        Json{{"user_id", id}, {"nickname", nickname}, {"username", username}, {"logoff", deleted ? 1 : 0}};
    fx.state.tables["relations"]["42/" + id] = 1;
    models::UserStruct u;
    u.userId = id;
    u.nickname = nickname;
    u.username = username;
    u.accountDeleted = deleted;
    korvella::testing::run([&] { return container().notifier(bl::userProvider(id)).setUserPartial(u); });
    if (!withChat) return;
    // The channel id is "7" followed by the user id, so Mira (43) has chat 743. Tests rely on this
    // in message paths and when they erase a chat.
    const std::string channel = "7" + id;
    fx.state.dms[channel] = Json{{"channel_id", channel}, {"type", 3}, {"peer_ids", {"42", id}}};
    models::DmChannelStruct dm;
    dm.channelId = channel;
    dm.type = models::ChannelType::directMessage;
    dm.recipient = id;
    container().notifier(bl::dmsProvider).add(dm);
  }
  // A group of `members` people (42 and Chen among them).
  void group(int members, models::InviteMode mode) {
    Ids ids{"42", "45"};
    // Counting starts at 2 because 42 and 45 are already in: group(98, ...) adds "92" to "997", 96
    // ids, for 98 in all. Fewer than 2 members is not possible.
    for (int i = 2; i < members; ++i) ids.push_back("9" + std::to_string(i));
    fx.state.dms["900"] =
        Json{{"channel_id", "900"}, {"type", 4},         {"name", "Crew"},
             {"owner_id", "42"},    {"member_ids", ids}, {"invite_mode", models::inviteModeValue(mode)}};
    // The local copy carries no member list; only the service's entry has one. A test that depends
    // on members has to wait for memberIds().
    models::DmChannelStruct g;
    g.channelId = "900";
    g.type = models::ChannelType::groupChat;
    g.name = "Crew";
    g.ownerId = "42";
    g.inviteMode = mode;
    container().notifier(bl::dmsProvider).add(g);
    // The group is in the store before the picker exists, and the channel id is set before
    // componentComplete(), the order in which QML would finish the element.
    picker = std::make_unique<GroupInvitePicker>();
    picker->setChannelId("900");
    picker->componentComplete();
    // Returning only in this state lets tests read inviteLink() straight away.
    waitFor([&] { return picker->linkState() == 2; });
  }
  void waitFor(const std::function<bool()>& done) {
    bl::testing::waitUntil(done);
  }
  // Ids in row order, so comparisons check the sorting as well as the filter.
  Ids shown() const {
    Ids out;
    for (const auto& f : picker->friends()->rows()) out.push_back(f.user.userId);
    return out;
  }
  // The path must match exactly; requests to other channels are not counted.
  std::vector<fake::Request> posts(const QString& path) const {
    std::vector<fake::Request> out;
    for (const auto& l : fx.log())
      if (l.request.method == QLatin1String("POST") && l.request.path == path) out.push_back(l.request);
    return out;
  }

  std::vector<provider::Subscription> watches;
  std::unique_ptr<GroupInvitePicker> picker;
  GlobalEventSubscription joins;
  std::vector<std::string> joined;
  std::vector<QString> toasts;
};

TEST_F(GroupInviteTest, FriendsWithAChatAreShownMembersLockedAndTheLimitCountsMembers) {
  models::DmChannelStruct again;  // a second chat with Mira: still one row
  again.channelId = "7943";
  again.type = models::ChannelType::directMessage;
  again.recipient = "43";
  container().notifier(bl::dmsProvider).add(again);
  group(98, models::InviteMode::all);
  // The room for new people depends on the member count, so tapping before the list is in could
  // give a different result.
  waitFor([&] { return picker->memberIds().size() == 98; });
  EXPECT_EQ(shown(), (Ids{"43", "44", "45"}));  // no deleted account, no friend without a chat
  const QModelIndex chen = picker->friends()->index(2);
  EXPECT_TRUE(picker->friends()->data(chen, FriendPickList::LockedRole).toBool());
  picker->toggle("45");
  EXPECT_EQ(picker->selectedCount(), 0);  // a member takes no taps
  fx.state.users["49"] = Json{{"user_id", "49"}, {"nickname", "Dana"}};
  QSignalSpy refused(picker.get(), &GroupInvitePicker::refused);
  picker->toggle("43");
  picker->toggle("44");
  // 98 members and two picks make 100, so this tap would be the 101st and is refused. Dana has no
  // row in the list; toggle() works by id.
  picker->toggle("49");
  EXPECT_EQ(picker->selection(), (Ids{"43", "44"}));
  ASSERT_EQ(refused.count(), 1);
  EXPECT_EQ(refused.at(0).at(0).toString(), QStringLiteral("The maximum number of group chat is 100 people"));
}

TEST_F(GroupInviteTest, AddPullsTheSelectionClosesAndTheJoinEventFollows) {
  group(3, models::InviteMode::all);
  QSignalSpy closed(picker.get(), &GroupInvitePicker::closeRequested);
  picker->toggle("43");
  // Case is ignored: "BEA_" finds the user name "bea_b".
  picker->setSearchText(QStringLiteral("BEA_"));  // a user-name match; Mira stays picked while hidden
  EXPECT_EQ(shown(), (Ids{"44"}));
  picker->toggle("44");
  picker->invite();
  waitFor([&] { return closed.count() == 1; });
  const auto pulls = posts("/v1/group/channels/900/pull");
  ASSERT_EQ(pulls.size(), 1u);
  // Mira was hidden by the search when invite() ran, yet she is sent, and first, because the
  // selection keeps tap order.
  EXPECT_EQ(QString::fromUtf8(pulls[0].body), QStringLiteral(R"({"member_ids":["43","44"]})"));
  EXPECT_TRUE(joined.empty());  // not waited for
  waitFor([&] { return !joined.empty(); });
  EXPECT_EQ(joined, (Ids{"900"}));
}

TEST_F(GroupInviteTest, ARefusedPullIsToastedAndKeepsTheDialogAndSelection) {
  group(3, models::InviteMode::all);
  fx.answer("DmApi.pullToGroup", fake::Answer::fail(2402, "group is full"));
  QSignalSpy closed(picker.get(), &GroupInvitePicker::closeRequested);
  picker->toggle("43");
  picker->invite();
  // A refused pull never emits closeRequested, so the test waits for the inviting flag to fall
  // instead.
  waitFor([&] { return !picker->inviting(); });
  EXPECT_EQ(closed.count(), 0);
  EXPECT_EQ(toasts, (std::vector<QString>{"group is full"}));
  EXPECT_EQ(picker->selection(), (Ids{"43"}));
}

TEST_F(GroupInviteTest, OwnerConfirmSendsTheLinkToEachFriendAndToastsOnceAtTheEnd) {
  group(3, models::InviteMode::ownerConfirm);
  // Chen is a member here too, but his row is not locked when the owner confirms, so he can be
  // picked and gets the link like the others.
  EXPECT_FALSE(picker->friends()->data(picker->friends()->index(2), FriendPickList::LockedRole).toBool());
  // Only the service forgets the chat. The local store still has it, so Bea stays in the list and
  // can be picked.
  fx.state.dms.erase("744");  // Bea's chat is gone on the service: her message fails
  QSignalSpy closed(picker.get(), &GroupInvitePicker::closeRequested);
  picker->toggle("43");
  picker->toggle("44");
  picker->toggle("45");
  picker->invite();
  waitFor([&] { return closed.count() == 1; });
  EXPECT_TRUE(posts("/v1/group/channels/900/pull").empty());
  // Bea was picked between these two, so her failure must not keep the link from Chen, who comes
  // after her.
  for (const char* chat : {"/v2/channels/743/messages", "/v2/channels/745/messages"}) {
    const auto sent = posts(QString::fromLatin1(chat));
    ASSERT_EQ(sent.size(), 1u) << chat;
    EXPECT_TRUE(QString::fromUtf8(sent[0].body).contains(picker->inviteLink())) << chat;
  }
  EXPECT_EQ(toasts.back(), QStringLiteral("Send failed"));
  // One failure among three makes the whole batch report "Send failed", and it does so once, not
  // per friend.
  EXPECT_EQ(std::count(toasts.begin(), toasts.end(), QStringLiteral("Send failed")), 1);
}

TEST_F(GroupInviteTest, LinkSettingsSaveANewLinkThatReplacesTheShownOneAndItsExpiry) {
  int generated = 0;
  // The comparison adds 1 for group 900 and 0 for any other, so events of other groups leave the
  // count alone.
  auto counting = GlobalEvents::instance().listen<GlobalEventInviteGenerated>(
      [&](const GlobalEventInviteGenerated& e) { generated += e.groupChannelId == "900"; });
  group(3, models::InviteMode::all);
  waitFor([&] { return generated == 1; });  // the first code's event is delivered on a later turn
  const int atOpen = generated;
  ASSERT_EQ(atOpen, 1);
  GroupInvitePicker again;  // opened again while the link is kept: no new code, no event
  again.setChannelId("900");
  again.componentComplete();
  waitFor([&] { return again.linkState() == 2; });
  EXPECT_EQ(again.inviteLink(), picker->inviteLink());
  bl::testing::settle(10);  // an event it wrongly fired would be delivered by now
  EXPECT_EQ(generated, atOpen);
  EXPECT_EQ(picker->expiryText(), QStringLiteral("7 days"));
  const QString oldLink = picker->inviteLink();
  bool refuse = true;
  // `refuse` is captured by reference, so flipping it later changes the answer without installing
  // a new one. On success the sent max_age and max_uses are echoed back, which lets the chosen
  // expiry reach the dialogs.
  fx.answer("InviteApi.createInviteCode", [&](const fake::Request& r) {
    if (refuse) return fake::Answer::fail(1001, "no new links now");
    const Json body = r.json();
    return fake::Answer::ok(Json{{"code", "fresh1"},       {"created_at", 1},   {"uses", 0},
                                 {"max_age", body["max_age"]}, {"max_uses", body["max_uses"]}, {"expired_at", 0}});
  });
  InviteLinkSettings settings;
  settings.setChannelId("900");
  settings.componentComplete();
  EXPECT_EQ(settings.channelName(), QStringLiteral("Crew"));
  // 604800 seconds is 7 × 86400, the "7 days" the picker shows.
  EXPECT_EQ(settings.maxAge(), 604800);
  EXPECT_FALSE(settings.changed());
  settings.setMaxAge(3600);
  EXPECT_TRUE(settings.changed());
  settings.setMaxAge(604800);  // back where it started
  EXPECT_FALSE(settings.changed());
  settings.save();             // nothing to save
  // The single request is the one from opening the first picker; neither the second picker nor
  // this save() sent anything.
  EXPECT_TRUE(posts("/v1/channels/900/invites").size() == 1u);

  settings.setMaxAge(0);
  QSignalSpy saved(&settings, &InviteLinkSettings::saved);
  settings.save();
  waitFor([&] { return !settings.saving(); });
  EXPECT_EQ(saved.count(), 0);
  EXPECT_EQ(toasts, (std::vector<QString>{"no new links now"}));
  // After a refusal the edit still counts as unsaved. If changed() fell to false here, the retry
  // below would send nothing.
  EXPECT_TRUE(settings.changed());  // the same values may go again
  EXPECT_EQ(picker->inviteLink(), oldLink);

  refuse = false;
  settings.save();
  waitFor([&] { return saved.count() == 1; });
  const auto sent = posts("/v1/channels/900/invites");
  // Three in total: the code made on opening, the refused save and the accepted one.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(Json::parse(sent.back().body.toStdString()), (Json{{"max_age", 0}, {"max_uses", 0}}));
  EXPECT_EQ(sent[2].body, sent[1].body);  // the refused body went again as it was
  EXPECT_FALSE(settings.changed());
  // The picker opened at the start was not touched in between; it takes over the new link and
  // expiry by itself.
  EXPECT_EQ(picker->expiryText(), QStringLiteral("never"));
  EXPECT_TRUE(picker->inviteLink().endsWith(QStringLiteral("fresh1")));
  waitFor([&] { return generated > atOpen; });
  bl::testing::settle(10);
  // Two pickers are open on this group, so an event fired by each dialog would make the count rise
  // by more than 1.
  EXPECT_EQ(generated, atOpen + 1);  // the new code, once for both dialogs
  // The listener holds a reference to the local `generated`, so it must not outlive this function.
  counting.cancel();
}

TEST(LinkSettingsRules, TheSelectorFallsBackToTheFirstOption) {
  const QVariantList options{QVariantMap{{"label", "never"}, {"value", 0}}, QVariantMap{{"label", "1 hour"}, {"value", 3600}}};
  EXPECT_EQ(shownOption(options, 3600), 3600);
  // 777 is not among the values, so the first option's value, 0, is returned. With no options at
  // all the result is 0 as well.
  EXPECT_EQ(shownOption(options, 777), 0);  // a link's own age that no option offers
  EXPECT_EQ(shownOption({}, 5), 0);
}

}  // namespace
}  // namespace korvella::chat
