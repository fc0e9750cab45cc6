/*
 * Checks which rows the overview and settings pages offer for a conversation, and the wording of
 * the mute question. Both row sets are compared whole against values written by position, so the
 * tables depend on the field order of the row structs.
 */
#include <gtest/gtest.h>

#include "app/pages/direct_message_page/settings/dm_settings.h"

namespace korvella::dm_page {
namespace {

using models::ChannelType;
using models::RelationType;

// A minimal record in which only the type varies, so differences between two results come from the
// type.
models::DmChannelStruct conversation(ChannelType type) {
  models::DmChannelStruct dm;
  dm.channelId = "805";
  dm.recipient = "7";
  dm.type = type;
  return dm;
}

struct OverviewCase {
  const char* label;
  DmOverviewFacts facts;
  DmOverviewRows want;
};

TEST(DmOverviewRowsTest, RowsFollowTheConversationPeerAndRelation) {
  const auto plain = conversation(ChannelType::directMessage);
  const auto crypto = conversation(ChannelType::crypto);
  // The first row is the fullest result and the others take away from it. Friend and stranger
  // differ in the last value alone, while a block in either direction or a pending request clears
  // the last two.
  const std::vector<OverviewCase> cases{
      {"friend in a plain conversation",
       {.dm = plain, .relation = RelationType::friend_, .isFriend = true},
       {true, true, true, true, true}},
      {"stranger: a group chat, no private conversation",
       {.dm = plain, .relation = RelationType::stranger},
       {true, true, true, true, false}},
      {"private conversation: search and settings only",
       {.dm = crypto, .relation = RelationType::friend_, .isFriend = true},
       {true, false, false, false, false}},
      {"bot peer: no creation sections",
       {.dm = plain, .peerIsBot = true, .relation = RelationType::friend_, .isFriend = true},
       {true, true, true, false, false}},
      {"mobile browser: no creation sections",
       {.dm = plain, .mobileBrowser = true, .relation = RelationType::friend_, .isFriend = true},
       {true, true, true, false, false}},
      {"blocked peer", {.dm = plain, .relation = RelationType::blockedByMe}, {true, true, true, false, false}},
      {"blocked by the peer",
       {.dm = plain, .relation = RelationType::blockedByOther},
       {true, true, true, false, false}},
      {"pending request sent",
       {.dm = plain, .relation = RelationType::friendRequestSent},
       {true, true, true, false, false}},
      {"pending request received",
       {.dm = plain, .relation = RelationType::friendRequestReceived},
       {true, true, true, false, false}},
      {"no longer a direct conversation: empty", {.relation = RelationType::friend_, .isFriend = true}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(dmOverviewRows(c.facts), c.want);
  }
}

TEST(DmSettingsRowsTest, PrivatePlainAndAbsentConversations) {
  // favorite, pinned, burnDuration, invisible, voiceForwarding
  EXPECT_EQ(dmSettingsRows(conversation(ChannelType::crypto)), (DmSettingsRows{true, false, true, false, false}));
  EXPECT_EQ(dmSettingsRows(conversation(ChannelType::directMessage)), (DmSettingsRows{true, true, false, true, true}));
  // An absent record is not treated as a plain conversation: of the five rows only invisible stays
  // on.
  EXPECT_EQ(dmSettingsRows(std::nullopt), (DmSettingsRows{false, false, false, true, false}));
}

TEST(MuteQuestionTest, TheNameSitsInsideTheBracketsWithoutBlanks) {
  // The first argument is the present state, so true asks about removing the mute.
  EXPECT_EQ(muteQuestion(true, "Mira").title, "Unmute");
  EXPECT_EQ(muteQuestion(true, "Mira").subtitle, "Cancel [Mira] conversation mute");
  // An empty name keeps the brackets, with nothing between them.
  EXPECT_EQ(muteQuestion(true, "").subtitle, "Cancel [] conversation mute");
  EXPECT_EQ(muteQuestion(false, "Mira").title, "Turn on mute");
}

}  // namespace
}  // namespace korvella::dm_page
