/*
 * Checks the link cards in three layers, with no QML. The pure rules (linkAction, webCardShape,
 * inviteCardShape) run over tables of inputs and exact results. LinkPreviewList is driven by hand:
 * setLinks fixes the link order, place then hands it previews by link index, and signal spies tell
 * an inserted row from a reset. Last, cardFields turns whole previews into the map a card reads,
 * so these cases cover how raw data picks a rule's result.
 */
#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include "app/components/link_preview/src/link_card_rules.h"
#include "app/components/link_preview/src/link_preview_list.h"
#include "business_layer/src/permission/permission.h"

namespace korvella::components::link_preview {
namespace {

TEST(LinkAction, OnlyWebAddressesOpen) {
  const std::vector<std::pair<QString, LinkAction>> cases{
      {"https://example.com/a", LinkAction::open},
      {" HTTP://example.com ", LinkAction::open},
      {"file:///etc/passwd", LinkAction::refuse},
      {"smb://host/share", LinkAction::refuse},
      {"javascript:alert(1)", LinkAction::refuse},
      {"https:///nohost", LinkAction::refuse},
      {"", LinkAction::refuse},
  };
  for (const auto& [uri, want] : cases) EXPECT_EQ(linkAction(uri), want) << uri.toStdString();
}

// The expected booleans are title, description, image and gone, in that order. A description of
// nothing but white space counts as empty, and a failed image counts as no image. The card is gone
// just when none of the three is left, so a title alone keeps it.
TEST(WebCardShape, Table) {
  struct Case {
    QString title, description, image;
    bool failed;
    WebCardShape want;
  };
  const std::vector<Case> cases{
      {"T", "D", "http://i/x.png", false, {true, true, true, false}},
      {"", "", "http://i/x.png", false, {false, false, true, false}},
      {"", "", "http://i/x.png", true, {false, false, false, true}},  // image card whose image fails goes
      {"T", "  \n ", "http://i/x.png", true, {true, false, false, false}},  // title alone
      {"", "", "", false, {false, false, false, true}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(webCardShape(c.title, c.description, c.image, c.failed), c.want) << c.title.toStdString();
}

TEST(InviteCardShape, Table) {
  using S = InviteCardShape;
  using K = InviteInput;
  // Marks the input as having data before the edit runs, so each row names just what it changes.
  // The bare K{} row bypasses this and comes out invalid.
  const auto in = [](K::Kind kind, auto edit) {
    K i;
    i.hasData = true;
    i.kind = kind;
    edit(i);
    return i;
  };
  const auto none = [](K&) {};
  const QString expired = "The invitation link is invalid or has expired";
  const QString received = "You received an invitation, but...";
  // Each result reads kind, heading, error, button text, a flag that is false just for a friend
  // request already sent, and whether the channel row shows. Some rows pin precedence: with
  // groupJoined and groupApplied both set, joined wins. A friendship input with ownMessage alone
  // still offers "Add Friend"; adding inviterIsMe makes it invalid, with the sent wording.
  const std::vector<std::pair<InviteInput, InviteCardShape>> cases{
      {K{}, {S::invalid, received, expired, "", true, false}},
      {in(K::community, [](auto& i) { i.businessCode = 1004; }), {S::invalid, received, expired, "", true, false}},
      {in(K::group, [](auto& i) { i.businessCode = 3100; }), {S::invalid, received, expired, "", true, false}},
      {in(K::friendship, [](auto& i) { i.inviterIsMe = i.ownMessage = true; }),
       {S::invalid, "You sent an invitation, but...", "Unable to accept my friend invitation", "", true, false}},
      // A member: a voice channel still joins, a text channel goes there; a hidden channel shows no row.
      {in(K::community, [](auto& i) { i.member = i.hasChannel = i.voiceChannel = true; }),
       {S::community, "You have received a voice channel invitation", "", "Join", true, true}},
      {in(K::community, [](auto& i) { i.member = i.hasChannel = true; }),
       {S::community, "You have received a channel invitation", "", "Go to Community", true, true}},
      {in(K::community, [](auto& i) { i.hasChannel = true; i.channelVisible = false; }),
       {S::community, "You have received a channel invitation", "", "Join", true, false}},
      // Sent or received follows the inviter for a community, the message's author for a group chat.
      {in(K::community, [](auto& i) { i.inviterIsMe = true; }),
       {S::community, "You have sent a community invitation", "", "Join", true, false}},
      {in(K::group, [](auto& i) { i.groupApplied = true; i.inviterIsMe = true; }),
       {S::group, "You have received a group chat invitation", "", "Applied for", true, false}},
      {in(K::group, [](auto& i) { i.groupJoined = i.groupApplied = i.ownMessage = true; }),
       {S::group, "You have sent a group chat invitation", "", "Joined group chat", true, false}},
      {in(K::group, none), {S::group, "You have received a group chat invitation", "", "Join group chat", true, false}},
      {in(K::friendship, [](auto& i) { i.relation = models::RelationType::friend_; }),
       {S::friendship, "You received a friend request", "", "Send Message", true, false}},
      {in(K::friendship, [](auto& i) { i.relation = models::RelationType::friendRequestSent; }),
       {S::friendship, "You received a friend request", "", "Applied for", false, false}},
      {in(K::friendship, [](auto& i) { i.ownMessage = true; }),
       {S::friendship, "You sent a friend request", "", "Add Friend", true, false}},
  };
  // EXPECT_EQ lets the later rows run after a mismatch. The message prints the three texts, so if
  // those match the row, the difference is in the kind or one of the two flags.
  for (const auto& [input, want] : cases) {
    const auto got = inviteCardShape(input);
    EXPECT_EQ(got, want) << got.heading.toStdString() << "|" << got.error.toStdString() << "|"
                         << got.button.toStdString();
  }
}

// Leaves description and image unset, so the title alone decides whether the card has anything to
// show. An empty title therefore makes a preview that has arrived but cannot be displayed.
bl::LinkPreviewData web(const std::string& url, const std::string& title) {
  bl::GenericWebPreviewData p;
  p.url = url;
  p.title = title;
  return p;
}

// A preview arriving late takes its place in link order with one inserted row; cards already shown stay.
TEST(LinkPreviewList, ArrivalsInsertInLinkOrder) {
  LinkPreviewList list;
  list.setLinks({"https://a.test", "https://b.test", "https://c.test"});
  // The spies start after setLinks, so anything it signals is not counted and the checks below
  // concern placements alone.
  QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
  QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
  // The number is a link index, not a row. Links 0 and 1 show nothing yet, so link 2 goes in at
  // row 0 and moves to row 1 once "A" arrives.
  list.place(2, web("https://c.test", "C"));
  bl::WebFallbackPreviewData fallback;
  fallback.url = "https://b.test";
  list.place(1, bl::LinkPreviewData(fallback));  // never displayable
  list.place(0, web("https://a.test", "A"));
  ASSERT_EQ(list.rowCount(), 2);
  EXPECT_EQ(list.data(list.index(0), LinkPreviewList::UrlRole).toString(), "https://a.test");
  EXPECT_EQ(list.data(list.index(1), LinkPreviewList::UrlRole).toString(), "https://c.test");
  // Three placements but two insertions: the fallback for link 1 must not signal a row.
  ASSERT_EQ(inserted.size(), 2);
  // rowsInserted carries parent, first and last, so [1][1] is the first row of the second
  // insertion.
  EXPECT_EQ(inserted[1][1].toInt(), 0);  // "A" went in before "C"
  EXPECT_EQ(reset.size(), 0);

  list.place(0, std::nullopt);  // a failed refresh keeps the card
  EXPECT_EQ(list.rowCount(), 2);
  // Drops the row by address but leaves the link in place, so index 2 below still means c.test.
  list.drop("https://a.test");
  ASSERT_EQ(list.rowCount(), 1);
  EXPECT_EQ(list.data(list.index(0), LinkPreviewList::UrlRole).toString(), "https://c.test");

  // A refresh that leaves nothing to show takes the card away; one that brings it back puts it in again.
  QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
  // Unlike the nullopt above, this is a real preview with an empty title, so it replaces the old
  // one and its row goes.
  list.place(2, web("https://c.test", ""));
  EXPECT_EQ(list.rowCount(), 0);
  EXPECT_EQ(removed.size(), 1);
  list.place(2, web("https://c.test", "C again"));
  ASSERT_EQ(list.rowCount(), 1);
  EXPECT_EQ(list.data(list.index(0), LinkPreviewList::UrlRole).toString(), "https://c.test");
}

TEST(LinkPreviewList, SuppressedMessageShowsNoCard) {
  LinkPreviewList list;
  // Set before the links, so the list already knows the message is suppressed when it first has a
  // link to consider.
  list.setMessageFlags(LinkPreviewList::kNoPreviewFlag);
  list.setLinks({"https://a.test"});
  EXPECT_EQ(list.rowCount(), 0);
}

TEST(CardFields, InviteAndActivity) {
  bl::InvitePreviewData invite;
  invite.url = "https://x/i/abc";
  // No data has been set yet, which gives the same error text as the bare K{} row of the
  // invitation table.
  EXPECT_EQ(cardFields(invite, "me").value("error").toString(), "The invitation link is invalid or has expired");

  // A group chat's invitation: asked to join, then in it.
  api::CodeInfoResult group;
  group.group.emplace();
  group.group->groupApplied = true;
  group.groupChannel.emplace();
  invite.data = group;
  EXPECT_EQ(cardFields(invite, "me").value("button").toString(), "Applied for");
  // groupApplied stays true here, so the new button text also shows that joined outranks applied.
  invite.data->group->groupJoined = true;
  EXPECT_EQ(cardFields(invite, "me").value("button").toString(), "Joined group chat");
  // A non-member's invitation to a channel the everyone role may not view: the card names no channel.
  api::CodeInfoResult hidden;
  hidden.inviter.userId = "8";
  hidden.community.emplace();
  hidden.community->communityId = "c";
  auto channel = std::make_shared<models::ChannelStruct>();
  channel->channelId = "lounge";
  // The everyone role's overwrite carries the community's own id, which is why "c" is the
  // community id, the overwrite's id and its key. With a different id it would not stand for that
  // role.
  models::ChannelOverwrite everyone;
  everyone.id = "c";
  everyone.deny = bl::PermissionX::viewChannel;
  channel->overwrites.insertOrAssign("c", everyone);
  hidden.channel = channel;
  invite.data = hidden;
  EXPECT_FALSE(cardFields(invite, "me").value("channelRow").toBool());
  everyone.allow = bl::PermissionX::viewChannel;  // allowed too: viewing stays
  // Replaces the entry under the same key; deny is still set, so allow must win over it. The
  // invitation shares this channel object, so the change reaches the card without setting
  // invite.data again.
  channel->overwrites.insertOrAssign("c", everyone);
  EXPECT_TRUE(cardFields(invite, "me").value("channelRow").toBool());

  // The user's own friend invitation.
  api::CodeInfoResult own;
  // With neither a community nor a group, the invitation is read as a friend's. The inviter's id
  // equals the ownUserId passed to cardFields, which makes it the user's own.
  own.inviter.userId = "me";
  invite.data = own;
  EXPECT_EQ(cardFields(invite, "me").value("error").toString(), "Unable to accept my friend invitation");

  // A rich-text post's card shows its words, not its operations.
  bl::CirclePostPreviewData post;
  auto model = std::make_shared<models::PostModel>();
  // Three insert operations become one line: the header attribute is dropped and the "\n" between
  // the two texts turns into a single space.
  model->content = R"([{"insert":"Six kilometres"},{"insert":"\n","attributes":{"header":1}},{"insert":"by the water"}])";
  post.post = model;
  EXPECT_EQ(cardFields(post, "me").value("description").toString(), "Six kilometres by the water");
  EXPECT_FALSE(cardFields(post, "me").value("deleted").toBool());
  // The preview holds this same model, so the flag shows in the next cardFields call.
  model->isDeleted = true;  // the post's own flag deletes the card too
  EXPECT_EQ(cardFields(post, "me").value("deletedText").toString(), "This post has been deleted");

  bl::ActivityPreviewData activity;
  activity.url = "https://x/a";
  const auto deleted = cardFields(activity, "me");  // empty activity id: the deleted card
  EXPECT_TRUE(deleted.value("deleted").toBool());
  EXPECT_EQ(deleted.value("button").toString(), "");
  // A non-empty id takes the card out of its deleted state, and the button then depends on the
  // status.
  activity.activity.activityId = "7";
  activity.activity.userId = "me";
  EXPECT_EQ(cardFields(activity, "me").value("button").toString(), "View Activity");
  // Ending the activity clears the button even though its userId is the viewing user. The deleted
  // card has an empty button too, so the button text alone does not tell the two apart.
  activity.activity.status = models::ActivityStatus::ended;
  EXPECT_EQ(cardFields(activity, "me").value("button").toString(), "");
}

}  // namespace
}  // namespace korvella::components::link_preview
