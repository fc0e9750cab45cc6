/*
 * Checks the rules behind the invite panel as plain functions, with no service, stores or QML.
 * Lookups are passed in as lambdas over small maps, so each table row fully describes one
 * situation. Covered are the choice of the channel to invite to, the keyword match for a
 * conversation, the words for a link's age and the state of a row after a send.
 */
#include "app/components/search/src/invite_friends.h"

#include <gtest/gtest.h>

#include <map>

namespace korvella::components {
namespace {

using models::ChannelType;

models::ChannelPtr channel(const std::string& id, ChannelType type) {
  auto c = std::make_shared<models::ChannelStruct>();
  c->channelId = id;
  c->type = type;
  return c;
}

// Gives "no channel" a printable value, so a null result can stand in the same table column as the
// ids.
std::string idOf(const models::ChannelPtr& c) { return c ? c->channelId : "none"; }

TEST(InviteChannel, CircleAndEventChannelsGiveWayToTheWelcomeOrFirstTextChannel) {
  const std::map<std::string, models::ChannelPtr> channels{{"text", channel("text", ChannelType::text)},
                                                           {"circle", channel("circle", ChannelType::circle)},
                                                           {"event", channel("event", ChannelType::event)},
                                                           {"welcome", channel("welcome", ChannelType::text)},
                                                           {"first", channel("first", ChannelType::text)}};
  // An unknown id gives null, which is how the "gone" and "missing" cases arise.
  const auto byId = [&](const std::string& id) {
    const auto it = channels.find(id);
    return it == channels.end() ? nullptr : it->second;
  };
  struct Case {
    std::optional<std::string> given;
    std::string selected;
    std::optional<std::string> welcome;
    bool hasFirst;
    std::string expected;
  };
  // A text channel is kept as it is. A circle, event or unknown channel falls to the welcome
  // channel, then to the first text channel, and to null when neither is found.
  const std::vector<Case> cases{
      {"text", "", "welcome", true, "text"},
      {std::nullopt, "text", "welcome", true, "text"},  // the current selection
      {"circle", "", "welcome", true, "welcome"},
      {"event", "", "welcome", true, "welcome"},
      {"circle", "", "gone", true, "first"},  // the welcome channel is missing
      {"missing", "", std::nullopt, true, "first"},
      {"circle", "", std::nullopt, false, "none"},
  };
  for (const auto& c : cases) {
    InviteChannelLookup lookup{byId, c.welcome, [&] { return c.hasFirst ? byId("first") : nullptr; }};
    EXPECT_EQ(idOf(chooseInviteChannel(c.given, c.selected, lookup)), c.expected) << c.given.value_or("-");
  }
}

TEST(InviteeFilter, DirectByAnyNameGroupsByTheirNameOnly) {
  // The names of user 1 differ on purpose: "_K" can match only mira_k, and "mira k" only the
  // middle one, so a hit shows which name was searched.
  const std::map<std::string, InviteeNames> users{{"1", {"Mira", "Mira K", "mira_k"}}, {"2", {"Tom", "Tom", "tom"}}};
  const auto names = [&](const std::string& id) -> std::optional<InviteeNames> {
    const auto it = users.find(id);
    if (it == users.end()) return std::nullopt;
    return it->second;
  };
  auto dm = [](ChannelType type, std::string recipient, std::optional<std::string> name = {}) {
    models::DmChannelStruct d;
    d.type = type;
    d.recipient = std::move(recipient);
    d.name = std::move(name);
    return d;
  };
  struct Case {
    models::DmChannelStruct dm;
    QString keyword;
    bool kept;
  };
  // An empty keyword keeps even a system message, which has no names to match. With a keyword, an
  // unknown recipient such as "9" is dropped rather than treated as an error.
  const std::vector<Case> cases{
      {dm(ChannelType::directMessage, "1"), "", true},
      {dm(ChannelType::directMessage, "1"), "_K", true},  // the username alone
      {dm(ChannelType::crypto, "1"), "mira k", true},     // the shown name
      {dm(ChannelType::directMessage, "2"), "mira", false},
      {dm(ChannelType::directMessage, "9"), "mira", false},  // recipient unknown
      {dm(ChannelType::groupChat, "", "Mira's friends"), "friends", true},
      {dm(ChannelType::groupChat, "", "Weekend"), "tom", false},  // a member's name does not find the group
      {dm(ChannelType::systemMessage, ""), "a", false},
      {dm(ChannelType::systemMessage, ""), "", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(inviteeMatches(c.dm, c.keyword, names), c.kept) << c.keyword.toStdString() << " " << c.dm.recipient;
}

// 604800 seconds are seven days. An absent age reads the same as that value, whereas 0 is a real
// value that means no end.
TEST(InviteExpiry, WordsForTheMaximumAge) {
  EXPECT_EQ(inviteExpiryLabel(604800), "7 days");
  EXPECT_EQ(inviteExpiryLabel(0), "never");
  EXPECT_EQ(inviteExpiryLabel(std::nullopt), "7 days");
}

// Of these three pairs only true with false gives invited; the others leave the row ready for
// another press.
TEST(InviteRow, InvitedOnlyAfterASendThatDidNotFail) {
  EXPECT_EQ(inviteRowAfterSend(true, false), InviteRowState::invited);
  EXPECT_EQ(inviteRowAfterSend(true, true), InviteRowState::invite);
  EXPECT_EQ(inviteRowAfterSend(false, false), InviteRowState::invite);
}

}  // namespace
}  // namespace korvella::components
