// The chat clients together against the fake's state (a community, its
// channels, roles and messages), and the coverage of every chat operation.
#include <set>

#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/api/invite_api.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/api/role_api.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_chat.h"

namespace korvella::api::testing {
namespace {

// These names select both the operations that must be covered and the case tables to run, so a
// client added here also needs a table registered under the same name.
const QStringList kChatClients = {"MessageApi", "DmApi", "CommunityApi", "InviteApi", "ChannelApi", "RoleApi"};

// The chat operations: every operation of the chat clients but the
// community sticker, template and log operations, which have their own table.
QStringList chatOperationIds() {
  // The exclusions are exact operation ids. A new operation of a listed client therefore counts as
  // a chat operation unless it is added here, and the total in the coverage test has to be
  // adjusted.
  const std::set<QString> extras = {"CommunityApi.getStickers",
                                    "CommunityApi.updateStickers",
                                    "CommunityApi.createSticker",
                                    "CommunityApi.getCommunityPreviewTemplate",
                                    "CommunityApi.communityTemplates",
                                    "CommunityApi.getOperationLogOperators",
                                    "CommunityApi.getOperationLogs"};
  QStringList ids;
  for (const auto& id : fake::operationIds(kChatClients))
    if (!extras.count(id)) ids << id;
  return ids;
}

TEST(ChatCoverage, EveryChatOperationIsExercisedByItsTable) {
  // A plain TEST has no fixture of its own, so it builds one and stops at once if the fake did not
  // start.
  ApiFixture fx;
  ASSERT_TRUE(fx.started());
  const QStringList wanted = chatOperationIds();
  // The fixed total guards against a list that shrinks unnoticed, which would make the coverage
  // check below pass too easily. The fifth number, 15, matches the fifteen distinct operations in
  // the ChannelApi table.
  EXPECT_EQ(wanted.size(), 104);  // 25 + 23 + 23 + 10 + 15 + 8
  const std::vector<fake::LoggedRequest> all = runCaseTables(fx, kChatClients);
  const QStringList missing = fake::unexercised(all, wanted);
  EXPECT_TRUE(missing.isEmpty()) << "never exercised: " << missing.join(", ").toStdString();
  // The check above finds operations without a request; this one finds requests that matched no
  // operation.
  EXPECT_TRUE(fake::unrouted(all).empty());
}

class ChatScenario : public ApiTest {
 protected:
  // The base SetUp must be called explicitly and first, since googletest runs only the overriding
  // one and the next line already uses the fixture. The answers backed by state go to the main
  // host only, so the scenarios build their clients from fx.main().
  void SetUp() override {
    ApiTest::SetUp();
    fake::installChatAnswers(fx.opsOf(Host::main), fx.state);
  }
};

TEST_F(ChatScenario, CommunityChannelRoleThenMessagesPagedEditedAndRecalled) {
  CommunityApi communities(fx.main());
  ChannelApi channels(fx.main());
  RoleApi roles(fx.main());
  MessageApi messages(fx.main());

  // A community with a channel and a role.
  const auto community = run([&] { return communities.createCommunity(Json{{"name", "Makers"}, {"icon", ""}}); });
  const std::string cid = community.data->communityId;
  EXPECT_EQ(community.data->channels.size(), 1u);  // "general"
  const auto channel = run([&] {
    return channels.createChannel(
        Json{{"community_id", cid}, {"name", "news"}, {"type", 0}, {"position", 1}, {"parent_id", nullptr}});
  });
  const std::string chid = (*channel.data)->channelId;
  const auto role = run([&] {
    return roles.createRole(cid, CreateRoleBody{"Mods", 0x3498DB, std::nullopt, true, true, "8"});
  });
  const std::string rid = role.data->roleId;
  // User "1" is the signed-in user, so this step is what puts the new role into myRoles and brings
  // its member count to 1 below.
  run([&] { return roles.addRoleMembers(cid, rid, AddRoleMembersBody{{"1"}}); });

  const auto list = run([&] { return communities.getCommunities(nullptr); });
  ASSERT_EQ(list.data->communities.size(), 1u);
  const auto& mine = list.data->communities.front();
  EXPECT_EQ(mine.name, "Makers");
  EXPECT_EQ(mine.channels.size(), 2u);
  ASSERT_TRUE(mine.privateRoles);
  EXPECT_EQ(mine.privateRoles->size(), 2u);  // everyone and Mods
  // myRoles lists only the role that was assigned. The everyone role appears among the community's
  // roles but not here.
  EXPECT_EQ(mine.myRoles, std::optional<std::vector<std::string>>({rid}));
  const auto counts = run([&] { return roles.getRolesMembersCount(cid); });
  EXPECT_EQ((*counts.data)[rid], 1);

  // 60 messages, read back as two pages: the newest 50, then the 10 before them.
  std::vector<int64_t> sent;
  // Message i has the text "m" followed by i, and its id is stored at sent[i], so later checks can
  // go from an index to the expected content.
  for (int i = 0; i < 60; ++i) {
    SendMessageBody body{models::MessageType::text, "m" + std::to_string(i), std::to_string(1000 + i), {}, {}, 0,
                         {}, {}, {}};
    sent.push_back(run([&] { return messages.sendMessage(chid, body); }).data->messageId);
  }
  const auto newest = run([&] { return messages.getMessages(chid, std::nullopt); });
  ASSERT_EQ(newest.data->size(), 50u);
  // Without a cursor the newest page comes back, oldest message first: 60 - 50 = 10, so it starts
  // at m10 and ends at m59.
  EXPECT_EQ(newest.data->front().content, "m10");
  EXPECT_EQ(newest.data->back().content, "m59");
  const auto older = run([&] {
    // The cursor is the id of m10 and is itself excluded, so the older page is m0 to m9 with no
    // overlap between the two.
    return messages.getMessages(chid, std::nullopt, {.before = std::to_string(newest.data->front().messageId)});
  });
  ASSERT_EQ(older.data->size(), 10u);
  EXPECT_EQ(older.data->front().messageId, sent.front());
  EXPECT_EQ(older.data->back().content, "m9");

  // Edit one, recall another, delete a third for everyone.
  const std::string edited = std::to_string(sent[3]);
  const std::string recalled = std::to_string(sent[4]);
  const std::string deleted = std::to_string(sent[5]);
  run([&] { return messages.editMessage(chid, edited, EditMessageBody{"m3 (fixed)", {}, {}, {}}); });
  run([&] { return messages.recallMessage(chid, recalled); });
  run([&] { return messages.deleteMessage(chid, deleted, DeleteAction::all); });
  // All three ids are requested but two messages return. The recalled one remains as an entry with
  // blank content and the id of the user who recalled it, while the deleted one is gone.
  const auto again = run([&] { return messages.getMessagesByIds(BatchMessageBody{chid, {edited, recalled, deleted}}); });
  ASSERT_EQ(again.data->size(), 2u);
  EXPECT_EQ(again.data->at(0).content, "m3 (fixed)");
  EXPECT_TRUE(again.data->at(0).isEdited);
  EXPECT_EQ(again.data->at(1).retractId, std::optional<std::string>("1"));
  EXPECT_EQ(again.data->at(1).content, "");
  const auto page = run([&] { return messages.getMessages(chid, std::nullopt, {.around = edited}); });
  ASSERT_EQ(page.data->size(), 50u);  // a jump near the start: the first 50 of the 59 left
  // Only three messages precede m3, so the page is filled from the start instead of being cut
  // short. It runs from m0 to m50 without the deleted m5, which makes 50.
  EXPECT_EQ(page.data->front().content, "m0");

  // A refused change comes back as a business failure and changes nothing.
  auto refused = failure<ServiceBusinessError>([&] { return messages.deleteMessage(chid, deleted, DeleteAction::all); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, 2403);
}

TEST_F(ChatScenario, InvitationsGroupChatsAndDirectMessages) {
  InviteApi invites(fx.main());
  CommunityApi communities(fx.main());
  DmApi dms(fx.main());
  ChannelApi channels(fx.main());

  const auto community = run([&] { return communities.createCommunity(Json{{"name", "Club"}, {"icon", ""}}); });
  const std::string cid = community.data->communityId;
  const std::string general = community.data->channels.at(0)->channelId;
  const auto code = run([&] { return invites.createInviteCode(general, CreateInviteCodeBody{604800, 0, {}, {}}); });
  // Resolving the code that was just issued must lead back to the same community and channel,
  // which ties the two operations to one shared state.
  const auto info = run([&] { return invites.getCodeInfo(code.data->code); });
  EXPECT_EQ(info.data->community->communityId, cid);
  EXPECT_EQ(info.data->channel->channelId, general);
  const auto listed = run([&] { return invites.invitesLists(cid, std::nullopt, 20, 1); });
  EXPECT_EQ(listed.data->list.size(), 1u);
  EXPECT_EQ(listed.data->list.at(0).channelName, "general");

  const auto members = run([&] { return channels.getChannelMembersV2(general, 0, 50); });
  EXPECT_EQ(members.data->count, std::optional<int64_t>(2));  // the group header and the owner
  // The owner is at index 1 because index 0 holds the group header, which also counts towards the
  // total of 2.
  EXPECT_EQ(members.data->items->at(1).userId, std::optional<std::string>("1"));

  const auto group = run([&] { return dms.createGroup(CreateGroupBody{{"7", "8"}, {}, std::string("Trip"), {}}); });
  const std::string gid = group.data->channelId;
  // Two users are invited, but the group has three members because its creator, user "1", is
  // added. Removing "8" then leaves "1" and "7".
  EXPECT_EQ(group.data->members->size(), 3u);
  run([&] { return dms.kickInGroup(gid, "8"); });
  const auto ids = run([&] { return dms.getGroupMemberIds(gid); });
  EXPECT_EQ(*ids.data, (std::vector<std::string>{"1", "7"}));
  // The same operation takes a group chat id in place of a community channel id, and the code then
  // resolves to groupChannel.
  const auto groupCode = run([&] { return invites.createInviteCode(gid, CreateInviteCodeBody{}); });
  const auto groupInfo = run([&] { return invites.getCodeInfo(groupCode.data->code); });
  ASSERT_TRUE(groupInfo.data->groupChannel);
  EXPECT_EQ(groupInfo.data->groupChannel->channelId, gid);

  const auto dm = run([&] { return dms.getDirectMessageByRecipientId("7"); });
  run([&] { return dms.patchDirectMessage(dm.data->channelId, {.flags = 1}); });
  const auto listing = run([&] { return dms.getDmList(0, nullptr); });
  // Starts as false and is set only by the matching conversation, so the single check fails both
  // when the conversation is missing from the list and when its flag was not stored.
  bool favourite = false;
  for (const auto& c : listing.data->channels)
    if (c.channelId == dm.data->channelId) favourite = c.flags == 1;
  EXPECT_TRUE(favourite);
  auto missing = failure<ServiceBusinessError>([&] { return dms.patchDirectMessage("999", {.flags = 1}); });
  EXPECT_TRUE(missing);  // the refusal of an unknown conversation is not swallowed
}

}  // namespace
}  // namespace korvella::api::testing
