// The links into later stores and the observable signed-in account.
#include <gtest/gtest.h>

#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"

namespace korvella::bl {
namespace {

class StoreLinksTest : public ::testing::Test {
 protected:
  void TearDown() override { storeLinks().reset(); }
};

TEST_F(StoreLinksTest, SlotsAnswerNoneUntilTheOwnerFillsThem) {
  EXPECT_EQ(channelOf("5"), nullptr);
  EXPECT_EQ(dmChannelOf("5"), std::nullopt);

  auto channel = std::make_shared<models::ChannelStruct>();
  channel->channelId = "5";
  storeLinks().channelOf = [channel](const std::string& id) { return id == "5" ? channel : nullptr; };
  storeLinks().dmChannelOf = [](const std::string& id) -> std::optional<models::DmChannelStruct> {
    models::DmChannelStruct dm;
    dm.channelId = id;
    return dm;
  };
  EXPECT_EQ(channelOf("5"), channel);
  EXPECT_EQ(channelOf("6"), nullptr);
  EXPECT_EQ(dmChannelOf("9")->channelId, "9");

  storeLinks().reset();
  EXPECT_EQ(channelOf("5"), nullptr);
}

// A function other than the conversation list's look-up in the slot is asked
// for its copy by the in-place readers too; an empty slot answers none.
TEST_F(StoreLinksTest, InPlaceConversationReadersAskAnyOtherLink) {
  const auto recipientOf = [](const models::DmChannelStruct& d) { return d.recipient; };
  storeLinks().dmChannelOf = [](const std::string& id) -> std::optional<models::DmChannelStruct> {
    if (id != "21") return std::nullopt;
    models::DmChannelStruct dm;
    dm.channelId = id;
    dm.recipient = "9";
    dm.type = models::ChannelType::crypto;
    return dm;
  };
  EXPECT_TRUE(isDmChannel("21"));
  EXPECT_EQ(readDmChannel("21", recipientOf), "9");
  EXPECT_TRUE(isCryptoConversation("21"));
  EXPECT_FALSE(isDmChannel("22"));
  EXPECT_EQ(readDmChannel("22", recipientOf), std::nullopt);
  EXPECT_FALSE(isCryptoConversation("22"));
  storeLinks().dmChannelOf = nullptr;
  EXPECT_FALSE(isDmChannel("21"));
  EXPECT_EQ(readDmChannel("21", recipientOf), std::nullopt);
  EXPECT_FALSE(isCryptoConversation("21"));
}

// The installed look-up is read in place; a function put in the slot after it, or nothing, is what answers then,
// and a copy of the slot answers as the slot did.
TEST_F(StoreLinksTest, AnyAssignmentReplacesTheInstalledLookUp) {
  static models::DmChannelStruct held;
  held.channelId = "31";
  held.recipient = "4";
  const DmChannelLookup lookup{
      [](void*, const std::string& id) -> const models::DmChannelStruct* { return id == "31" ? &held : nullptr; },
      nullptr};
  const auto recipientOf = [](const models::DmChannelStruct& d) { return d.recipient; };
  auto& slot = storeLinks().dmChannelOf;

  slot = lookup;
  EXPECT_EQ(readDmChannel("31", recipientOf), "4");
  EXPECT_EQ(dmChannelOf("31")->recipient, "4");
  const DmChannelSlot saved = slot;

  slot = [](const std::string& id) -> std::optional<models::DmChannelStruct> {
    if (id != "32") return std::nullopt;
    models::DmChannelStruct dm;
    dm.recipient = "5";
    return dm;
  };
  EXPECT_EQ(slot.lookup(), nullptr);
  EXPECT_FALSE(isDmChannel("31"));
  EXPECT_EQ(readDmChannel("32", recipientOf), "5");
  EXPECT_EQ(dmChannelOf("31"), std::nullopt);

  slot = saved;
  EXPECT_TRUE(isDmChannel("31"));
  EXPECT_FALSE(isDmChannel("32"));

  slot = nullptr;
  EXPECT_FALSE(slot);
  EXPECT_FALSE(isDmChannel("31"));
  EXPECT_EQ(dmChannelOf("31"), std::nullopt);
}

TEST_F(StoreLinksTest, ChannelCleanupsRunInOrderAndARemovedOneStaysQuiet) {
  std::vector<std::string> ran;
  auto& links = storeLinks();
  links.addChannelCleanup([&](const std::string& id) { ran.push_back("a" + id); });
  const auto second = links.addChannelCleanup([&](const std::string& id) { ran.push_back("b" + id); });
  // A clean-up that removes itself while running does not upset the others.
  StoreLinks::CleanupId self = 0;
  self = links.addChannelCleanup([&](const std::string& id) {
    ran.push_back("c" + id);
    links.removeChannelCleanup(self);
  });
  links.runChannelCleanups("1");
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b1", "c1"}));

  links.removeChannelCleanup(second);
  ran.clear();
  links.runChannelCleanups("2");
  EXPECT_EQ(ran, (std::vector<std::string>{"a2"}));
}

TEST(LoggedInUserTest, IdIsEmptyWithoutAUserAndAnEqualRecordDoesNotNotify) {
  EXPECT_EQ(loggedInUserId(), "");
  int notified = 0;
  const auto id = loggedInUser().addListener([&] { ++notified; });

  api::LoggedInUser user;
  user.userId = "42";
  loggedInUser().setValue({std::make_shared<const api::LoggedInUser>(user)});
  EXPECT_EQ(loggedInUserId(), "42");
  loggedInUser().setValue({std::make_shared<const api::LoggedInUser>(user)});  // another copy, same record
  EXPECT_EQ(notified, 1);

  loggedInUser().setValue({});
  EXPECT_EQ(loggedInUserId(), "");
  EXPECT_EQ(notified, 2);
  loggedInUser().removeListener(id);
}

}  // namespace
}  // namespace korvella::bl
