// Group chats and private-conversation settings of the conversation list,
// against the loopback service with user 42's real boxes and database.
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/database/dao/dm_channels_dao.h"
#include "data_access_layer/src/database/preloader.h"
#include "ws/src/network_flag.h"

namespace korvella::bl {
namespace {

using korvella::testing::failure;
using korvella::testing::run;
using models::ChannelType;
using models::DmChannelStruct;
using testing::settle;
using Json = fake::Json;
using namespace std::chrono_literals;

// A group owned by "7", so user 42 does not start out as its owner. The avatar list is set even
// when empty, while adminIds stays as it is until a test fills it in.
DmChannelStruct group(std::string id, std::vector<std::string> avatars = {}) {
  DmChannelStruct d;
  d.channelId = std::move(id);
  d.type = ChannelType::groupChat;
  d.name = "Group";
  d.ownerId = "7";
  d.avatarMembers = std::move(avatars);
  return d;
}

// Message id 900 and channel "61" are fixed, so these messages fit only group 61. The content is
// passed on raw: depending on the type it is JSON, a plain name or empty.
models::MessagePtr groupMessage(models::MessageType type, std::string content, std::string author = "7") {
  auto m = std::make_shared<models::MessageStruct>(900, "61", std::move(content), QDateTime::currentDateTimeUtc());
  m->type = type;
  m->author = std::move(author);
  return m;
}

// The compared part of a group event. Equality over all four fields lets a test check a whole
// sequence of events at once, in order and without extras.
struct Operate {
  std::string channelId;
  GroupChatOperateType type;
  std::optional<std::string> userId, notice;
  bool operator==(const Operate&) const = default;
};

// Each test starts through open() and can then compare three views: map() for the list in memory,
// stored() for the database and fx.state for the service. Toasts and group events are collected on
// the side, so their absence can be checked too.
class DmsGroupTest : public testing::ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    dmsHooks() = DmsHooks{&socketFlag, &networkFlag};
    toastFunc() = [this](const std::optional<QString>& t) { toasts.push_back(t.value_or(QString())); };
    events = GlobalEvents::instance().listen<GlobalEventGroupChatOperate>([this](const GlobalEventGroupChatOperate& e) {
      operates.push_back({e.channelId, e.operation, e.userId, e.notice});
    });
  }
  void TearDown() override {
    events.cancel();
    sub.close();
    dmsHooks() = DmsHooks{};
    toastFunc() = nullptr;
    // The preloaded list outlives the fixture and would otherwise carry this test's channels into
    // the next one.
    db::Preloader::dmChannels.clear();
    ImTest::TearDown();
  }
  Dms& open(std::vector<DmChannelStruct> channels) {
    // Inserted first, since the vector is moved into the preloader on the next line. Both are
    // filled before the listen below, so the provider starts from the same channels in either
    // place.
    for (const auto& c : channels) run([&] { return db::currentDatabase().dmChannelsDao().insertChannel(c); });
    db::Preloader::dmChannels = std::move(channels);
    installImStoreLinks(container());
    sub = container().listen(dmsProvider, [](const auto*, const auto&) {});
    return container().notifier(dmsProvider);
  }
  const DmMap& map() { return container().read(dmsProvider); }
  std::optional<DmChannelStruct> stored(const std::string& id) {
    // Lets writes still under way finish before the rows are read. An id with no row gives
    // nullopt, which is how the tests check a removal.
    settle(5);
    for (auto& c : run([] { return db::currentDatabase().dmChannelsDao().getChannels(); }))
      if (c.channelId == id) return c;
    return std::nullopt;
  }
  void serveGroup(const std::string& id, Json extra = Json::object()) {
    Json g{{"channel_id", id},
           {"type", 4},
           {"name", "Group"},
           {"owner_id", "7"},
           {"admin_ids", Json::array()},
           {"member_ids", Json::array({"7", "42"})}};
    g.update(extra);
    fx.state.dms[id] = g;
  }
  std::vector<fake::Request> ttlRequests(const std::string& id) {
    // The timer setter is not awaited by its callers, so requests may still be on their way.
    settle();
    return requestsTo(QString::fromStdString("/v1/security/" + id + "/ttl"));
  }

  ws::ObservableFlag socketFlag{true}, networkFlag{true};
  provider::Subscription sub;
  GlobalEventSubscription events;
  std::vector<QString> toasts;
  std::vector<Operate> operates;
};

TEST_F(DmsGroupTest, LocalMergeKeepsTheApplicationCountAtZeroOrMoreAndIgnoresBlankNames) {
  Dms& dms = open({group("61")});
  struct Case {
    int64_t before;
    std::optional<int64_t> set, change;
    int64_t after;
  };
  // 5 set to -3 gives 0, 0 changed by -1 gives 0 and 2 changed by 1 gives 3. Each case writes its
  // own starting count first, so no case builds on the one before.
  for (const Case& c : {Case{5, -3, {}, 0}, Case{0, {}, -1, 0}, Case{2, {}, 1, 3}}) {
    DmChannelStruct held = *map().find("61");
    held.applyCount = c.before;
    dms.updateChannel(held);
    Dms::GroupChatChanges changes;
    changes.applyCount = c.set;
    changes.applyCountChange = c.change;
    run([&] { return dms.modifyGroupChat("61", changes); });
    EXPECT_EQ(map().find("61")->applyCount, c.after) << c.before;
  }
  std::vector<std::string> invalidated;
  storeLinks().invalidateGroupMemberPrivacy = [&](const std::string& id) {
    invalidated.push_back(id);
    // Runs inside modifyGroupChat: whoever reloads on this signal must already find the new
    // administrators in the map.
    EXPECT_EQ(map().find(id)->adminIds, (std::vector<std::string>{"8"})) << "after the new list is in";
  };
  Dms::GroupChatChanges blanks;
  // A name of spaces and an empty icon sit in the same call as a real change, so the call goes
  // through and just the blanks are skipped.
  blanks.name = "   ";
  blanks.icon = "";
  blanks.admins = std::vector<models::UserStruct>{models::UserStruct{.userId = "8"}};
  run([&] { return dms.modifyGroupChat("61", blanks); });
  EXPECT_EQ(map().find("61")->name, "Group");
  EXPECT_EQ(map().find("61")->icon, std::nullopt);
  EXPECT_EQ(map().find("61")->adminIds, (std::vector<std::string>{"8"}));
  EXPECT_EQ(invalidated, (std::vector<std::string>{"61"})) << "only a change of administrators";
  EXPECT_EQ(stored("61")->adminIds, (std::vector<std::string>{"8"}));
}

TEST_F(DmsGroupTest, JoinMessagesAddToAvatarsOnlyBelowFourButAlwaysFire) {
  struct Case {
    std::vector<std::string> avatars;
    std::string content;
    std::vector<std::string> after;
  };
  // The joining id has to be a JSON number: 9 is added as "9", while the string "9" and broken
  // JSON add nobody. A full list of four stays as it is, and an id already shown is not added
  // twice. The event fires in all five cases, without a user id.
  const Case cases[] = {
      {{"1", "2", "3", "4"}, R"({"join_user_id":9})", {"1", "2", "3", "4"}},
      {{"1", "2", "3"}, R"({"join_user_id":9})", {"1", "2", "3", "9"}},
      {{"1"}, "not json", {"1"}},
      {{"1"}, R"({"join_user_id":"9"})", {"1"}},
      {{"1", "9"}, R"({"join_user_id":9})", {"1", "9"}},
  };
  Dms& dms = open({group("61")});
  for (const auto& c : cases) {
    dms.updateChannel(group("61", c.avatars));
    operates.clear();
    run([&] { return dms.updateGroupChatInfo("61", groupMessage(models::MessageType::groupJoin, c.content)); });
    settle();
    EXPECT_EQ(map().find("61")->avatarMembers, c.after) << c.content;
    EXPECT_EQ(operates, (std::vector<Operate>{{"61", GroupChatOperateType::join, {}, {}}})) << c.content;
  }
}

TEST_F(DmsGroupTest, QuitMessagesRemoveTheAuthorBelowFourAndMayMakeTheUserOwner) {
  struct Case {
    std::vector<std::string> avatars;
    std::string content;
    std::vector<std::string> after;
    std::string owner;
  };
  // The author leaving is "5". With four avatars nothing is removed, even though "5" is among
  // them; with three, {"1","3","5"} becomes {"1","3"}. The owner field is read as a number or a
  // string, but only the user's own id 42 is taken: "8" leaves "7" as owner. Empty or broken
  // content still removes the avatar.
  const Case cases[] = {
      {{"1", "2", "3", "5"}, "", {"1", "2", "3", "5"}, "7"}, {{"1", "3", "5"}, "", {"1", "3"}, "7"},
      {{"1", "5"}, R"({"owner":42})", {"1"}, "42"},          {{"1", "5"}, R"({"owner":"42"})", {"1"}, "42"},
      {{"1", "5"}, R"({"owner":"8"})", {"1"}, "7"},          {{"1", "5"}, "{broken", {"1"}, "7"},
  };
  Dms& dms = open({group("61")});
  for (const auto& c : cases) {
    dms.updateChannel(group("61", c.avatars));
    operates.clear();
    run([&] { return dms.updateGroupChatInfo("61", groupMessage(models::MessageType::groupQuit, c.content, "5")); });
    settle();
    EXPECT_EQ(map().find("61")->avatarMembers, c.after) << c.content;
    EXPECT_EQ(map().find("61")->ownerId, c.owner) << c.content;
    EXPECT_EQ(operates, (std::vector<Operate>{{"61", GroupChatOperateType::quit, "5", {}}})) << c.content;
  }
  // A transfer makes the message's author the owner and needs no content, while a rename takes its
  // new name from the content.
  run([&] { return dms.updateGroupChatInfo("61", groupMessage(models::MessageType::groupTransferOwner, "", "3")); });
  run([&] { return dms.updateGroupChatInfo("61", groupMessage(models::MessageType::groupName, "New")); });
  EXPECT_EQ(map().find("61")->ownerId, "3");
  EXPECT_EQ(stored("61")->name, "New");
}

TEST_F(DmsGroupTest, ARefreshAnsweredAsNoLongerAMemberFiresTheDepartureAndRemovesLater) {
  struct Case {
    int code;
    QString text;
  };
  Dms& dms = open({group("61"), group("62"), group("63")});
  for (const Case& c : {Case{1112, QStringLiteral("You have exited this group chat")},
                        Case{2402, QStringLiteral("This group chat has been disbanded")}}) {
    // Each code gets its own group, since the first one is gone after its round.
    const std::string id = c.code == 1112 ? "61" : "62";
    fx.answer("DmApi.getDmChannelById", fake::Answer::fail(c.code, "gone"));
    operates.clear();
    // The refusal does not reach the caller for these two codes: the call ends normally and the
    // departure is reported by the event, with user 42 and the notice text.
    run([&] { return dms.getGroupChatInfo(id); });
    settle();
    EXPECT_EQ(operates, (std::vector<Operate>{{id, GroupChatOperateType::quit, "42", c.text.toStdString()}}));
    EXPECT_TRUE(map().contains(id)) << "still there for the pages that leave on the event";
    // Removal waits 500 ms on the test's own timers: at 499 ms the group is still listed, and one
    // more millisecond takes it out of both map and database.
    timers.advance(499ms);
    EXPECT_TRUE(map().contains(id));
    timers.advance(1ms);
    EXPECT_FALSE(map().contains(id));
    EXPECT_FALSE(stored(id));
  }
  fx.answer("DmApi.getDmChannelById", fake::Answer::fail(1404, "other"));
  EXPECT_TRUE(failure<dal::HttpBusinessError>([&] { return dms.getGroupChatInfo("63"); }));
  EXPECT_TRUE(toasts.empty());
}

TEST_F(DmsGroupTest, AnOwnersRefreshKeepsTheLocalApplicationCount) {
  DmChannelStruct held = group("61");
  held.applyCount = 4;
  Dms& dms = open({held});
  // The served owner is user 42, which makes this an owner's refresh. The name comes from the
  // answer, but the count stays at the local 4 and not the served 9.
  serveGroup("61", Json{{"owner_id", "42"}, {"name", "Served"}, {"apply_count", 9}});
  run([&] { return dms.getGroupChatInfo("61"); });
  EXPECT_EQ(map().find("61")->name, "Served");
  EXPECT_EQ(map().find("61")->applyCount, 4);
}

TEST_F(DmsGroupTest, JoiningAHeldGroupCallsNothingAndAQuietRefusalShowsNoToast) {
  DmChannelStruct held = group("61");
  held.lastUpdateTime = QDateTime::fromSecsSinceEpoch(1000, Qt::UTC);
  Dms& dms = open({held});
  run([&] { return dms.joinGroupChat("61", "code"); });
  EXPECT_TRUE(fx.log().empty());
  EXPECT_GT(map().find("61")->lastUpdateTime->toSecsSinceEpoch(), 1000);

  serveGroup("64");
  fx.state.tables["invites"]["inv"] = Json{{"channel_id", "64"}};
  run([&] { return dms.joinGroupChat("64", "inv"); });
  settle();
  ASSERT_TRUE(map().contains("64"));
  const auto avatars = map().find("64")->avatarMembers.value_or(std::vector<std::string>{});
  EXPECT_NE(std::find(avatars.begin(), avatars.end(), "42"), avatars.end());
  EXPECT_EQ(operates.back(), (Operate{"64", GroupChatOperateType::join, {}, {}}));

  // Both refusals reach the caller and add no channel; 2411 is the one that shows no toast.
  for (const int code : {2411, 3100}) {
    toasts.clear();
    fx.answer("DmApi.joinGroup", fake::Answer::fail(code, "refused"));
    const auto error = failure<dal::HttpBusinessError>([&] { return dms.joinGroupChat("65", "x"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, code);
    EXPECT_EQ(toasts.empty(), code == 2411) << code;
    EXPECT_FALSE(map().contains("65"));
  }
}

TEST_F(DmsGroupTest, ARefusedGroupActionLeavesStateDatabaseAndEventsUnchanged) {
  // An administrator and two avatars give the refused calls something they would visibly change.
  DmChannelStruct held = group("61", {"7", "8"});
  held.adminIds = std::vector<std::string>{"8"};
  Dms& dms = open({held});
  for (const char* op : {"DmApi.setGroupAdmin", "DmApi.kickInGroup", "DmApi.quitGroup", "DmApi.updateGroup"})
    fx.answer(op, fake::Answer::fail(1403, "not allowed"));
  const std::function<QCoro::Task<>()> ops[] = {
      [&] { return dms.setAdmins("61", true, {"9"}); },
      [&] { return dms.kickInGroupChat("61", "8"); },
      [&] { return dms.quitOrDisbandGroupChat("61"); },
      [&] { return dms.updateGroupShareSettings("61", false, true); },
  };
  for (const auto& op : ops) {
    toasts.clear();
    EXPECT_TRUE(failure<dal::HttpBusinessError>(op));
    settle();
    EXPECT_EQ(toasts, (std::vector<QString>{QStringLiteral("not allowed")}));
    EXPECT_EQ(*map().find("61"), held);
    const auto row = stored("61");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->adminIds, held.adminIds);
    EXPECT_EQ(row->avatarMembers, held.avatarMembers);
    EXPECT_TRUE(operates.empty());
  }
  EXPECT_THROW(run([&] { return dms.setAdmins("99", true, {"9"}); }), std::invalid_argument);
}

TEST_F(DmsGroupTest, AcceptedGroupActionsUpdateTheRecordAndFire) {
  DmChannelStruct held = group("61", {"7", "8", "42"});
  held.adminIds = std::vector<std::string>{"8"};
  Dms& dms = open({held});
  serveGroup("61");
  run([&] { return dms.setAdmins("61", true, {"8", "9"}); });
  EXPECT_EQ(map().find("61")->adminIds, (std::vector<std::string>{"8", "8", "9"}));
  // The removed user goes in the last argument, not in the list, and both entries of "8"
  // disappear.
  run([&] { return dms.setAdmins("61", false, {}, "8"); });
  EXPECT_EQ(map().find("61")->adminIds, (std::vector<std::string>{"9"}));
  run([&] { return dms.kickInGroupChat("61", "8"); });
  EXPECT_EQ(map().find("61")->avatarMembers, (std::vector<std::string>{"7", "42"}));
  run([&] { return dms.updateGroupShareSettings("61", false, true); });
  EXPECT_TRUE(map().find("61")->hostOnlyShare);
  EXPECT_TRUE(map().find("61")->preemptiveDisabled);
  EXPECT_EQ(fx.state.dms["61"]["preemptive_disabled"], true);
  run([&] { return dms.quitOrDisbandGroupChat("61", true); });
  settle();
  EXPECT_FALSE(map().contains("61"));
  // Five kinds of change, but no event for the share settings. The kick names the removed user,
  // the quit names user 42, and the administrator changes name nobody.
  EXPECT_EQ(operates, (std::vector<Operate>{{"61", GroupChatOperateType::admin, {}, {}},
                                            {"61", GroupChatOperateType::admin, {}, {}},
                                            {"61", GroupChatOperateType::kick, "8", {}},
                                            {"61", GroupChatOperateType::quit, "42", {}}}));
}

// With withSecurity false the ttl is ignored and the record has no security part at all.
DmChannelStruct crypto(std::string id, std::optional<std::chrono::microseconds> ttl, bool withSecurity = true) {
  DmChannelStruct d;
  d.channelId = std::move(id);
  d.type = ChannelType::crypto;
  d.recipient = "7";
  if (withSecurity) {
    models::SecurityInfo s;
    s.channelId = d.channelId;
    s.fromUserId = "42";
    s.toUserId = "7";
    s.status = models::SecurityStatus::normal;
    s.destructDuration = ttl;
    d.security = s;
  }
  return d;
}

// Gives nullopt both without security data and without a duration, so a test that must tell them
// apart looks at security itself.
std::optional<std::chrono::microseconds> timer(const DmChannelStruct& d) {
  return d.security ? d.security->destructDuration : std::nullopt;
}

TEST_F(DmsGroupTest, SelfDestructTimerIsSentOnlyWhenItChangesAndInWholeSeconds) {
  Dms& dms = open({crypto("71", 30s), crypto("72", std::nullopt), crypto("73", std::nullopt, false)});
  dms.setSelfDestructDuration("71", 0s, true);
  EXPECT_EQ(timer(*map().find("71")), std::nullopt);
  dms.setSelfDestructDuration("72", 0s, true);
  // The list keeps the full 1.9 s, 1900000 microseconds, while the request carries whole seconds,
  // cut down to 1. The same value again sends nothing.
  dms.setSelfDestructDuration("72", 1900ms, true);
  dms.setSelfDestructDuration("72", 1900ms, true);
  EXPECT_EQ(timer(*map().find("72")), std::chrono::microseconds(1900000));
  // The last argument false marks a change reported from elsewhere: it is applied and stored but
  // not sent.
  dms.setSelfDestructDuration("72", 5s, false);
  EXPECT_EQ(timer(*map().find("72")), std::chrono::microseconds(5s));
  // Without security data the request still goes out, but no security record is made up locally.
  dms.setSelfDestructDuration("73", 10s, true);
  EXPECT_FALSE(map().find("73")->security);

  const auto first = ttlRequests("71");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].json(), Json::parse(R"({"ttl":0})"));
  const auto second = ttlRequests("72");
  ASSERT_EQ(second.size(), 1u) << "zero without a timer, the repeat and the reported change send nothing";
  EXPECT_EQ(second[0].json(), Json::parse(R"({"ttl":1})"));
  EXPECT_EQ(ttlRequests("73").size(), 1u);
  EXPECT_EQ(timer(*stored("72")), std::chrono::microseconds(5s));
}

TEST_F(DmsGroupTest, ARefusedTimerPutsThePreviousDurationBack) {
  Dms& dms = open({crypto("71", 30s)});
  fx.answer("SecurityApi.setSelfDestructTtl", fake::Answer::fail(1403, "not allowed"));
  dms.setSelfDestructDuration("71", 60s, true);
  EXPECT_EQ(timer(*map().find("71")), std::chrono::microseconds(60s)) << "changed at once";
  // The toast shows that the refusal has arrived; the settle after it leaves time for the old 30 s
  // to get back into the map and the database.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.empty(); }, 10000));
  settle();
  EXPECT_EQ(toasts, (std::vector<QString>{QStringLiteral("not allowed")}));
  EXPECT_EQ(timer(*map().find("71")), std::chrono::microseconds(30s));
  EXPECT_EQ(timer(*stored("71")), std::chrono::microseconds(30s));
}

TEST_F(DmsGroupTest, VoiceForwardingSendsTheLowBitsAndKeepsTheServicesBit) {
  DmChannelStruct plain = crypto("81", std::nullopt, false);
  plain.type = ChannelType::directMessage;
  plain.flags = 1;
  DmChannelStruct peerForbids = plain;
  peerForbids.channelId = "82";
  // The top bit is in the list's copy alone; the service's record below holds plain 1. Forbidding
  // then sends 5, while the list and the row hold 0x80000005, so the bit is neither sent nor lost.
  peerForbids.flags = 0x80000001;
  Dms& dms = open({plain, peerForbids});
  fx.state.dms["81"] = Json{{"channel_id", "81"}, {"type", 3}, {"flags", 1}};
  fx.state.dms["82"] = Json{{"channel_id", "82"}, {"type", 3}, {"flags", 1}};
  // Forbidding sets the bit of value 4, so 1 becomes 5, and allowing it again gives 1.
  run([&] { return dms.allowForwardVoice(false, "81"); });
  EXPECT_EQ(fx.state.dms["81"]["flags"], 5);
  EXPECT_EQ(map().find("81")->flags, 5);
  run([&] { return dms.allowForwardVoice(true, "81"); });
  EXPECT_EQ(fx.state.dms["81"]["flags"], 1);
  EXPECT_EQ(map().find("81")->flags, 1);

  run([&] { return dms.allowForwardVoice(false, "82"); });
  EXPECT_EQ(fx.state.dms["82"]["flags"], 5);
  EXPECT_EQ(map().find("82")->flags, 0x80000005);
  EXPECT_EQ(stored("82")->flags, 0x80000005);

  fx.answer("DmApi.patchDirectMessage", fake::Answer::fail(1403, "not allowed"));
  EXPECT_TRUE(failure<dal::HttpBusinessError>([&] { return dms.allowForwardVoice(true, "82"); }));
  EXPECT_EQ(map().find("82")->flags, 0x80000005);
  EXPECT_TRUE(toasts.empty());
}

}  // namespace
}  // namespace korvella::bl
