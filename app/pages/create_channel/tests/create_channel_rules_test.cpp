/*
 * Pins the pure rules behind channel creation: which types are offered, which link addresses pass,
 * and the exact JSON of the public and private request bodies. The body tests compare dumped text
 * rather than parsed values, so key order, explicit nulls and missing keys all count. The
 * overwrite list is built separately from the private body and passed into it, which is why the
 * two have tests of their own.
 */
#include <gtest/gtest.h>

#include "app/pages/create_channel/create_channel_rules.h"

namespace korvella::app::create_channel {
namespace {

using models::ChannelType;

TEST(CreateChannelRules, VoiceIsOfferedOnlyWithMedia) {
  std::vector<ChannelType> without, with;
  for (const auto& o : channelTypeOptions(false)) without.push_back(o.type);
  for (const auto& o : channelTypeOptions(true)) with.push_back(o.type);
  // Vector equality checks order as well as content, so moving an entry in the offered list fails
  // here too. Voice has to sit between text and link, not at the end.
  EXPECT_EQ(without, (std::vector{ChannelType::text, ChannelType::link, ChannelType::forum}));
  EXPECT_EQ(with, (std::vector{ChannelType::text, ChannelType::voice, ChannelType::link, ChannelType::forum}));
}

TEST(CreateChannelRules, OnlyAWholeWebOrMiniProgramAddressIsALink) {
  const struct {
    const char* typed;
    const char* stored;  // nullptr: refused
  } cases[] = {
      {"  https://a.b/x  ", "https://a.b/x"},
      {"mp://app.example/page?x=1", "mp://app.example/page?x=1"},
      {"MPS://app.example", "MPS://app.example"},
      {"example", nullptr},
      {"https://a.b/x y", nullptr},
      {"https://a.b c", nullptr},
      {"javascript:x", nullptr},
      {"javascript://a.b/%0aalert(1)", nullptr},
      {"file:///etc/passwd", nullptr},
      {"see https://a.b", nullptr},
      {"https://a.b/https://c.d", nullptr},
      {"https:///nohost", nullptr},
      {"https://a.b/\x01", nullptr},
      {"", nullptr},
  };
  for (const auto& k : cases) {
    const auto got = validLink(QString::fromUtf8(k.typed));
    // A refused row has no stored text to compare with, so it is checked for an empty result
    // instead.
    if (k.stored)
      EXPECT_EQ(got, QString::fromUtf8(k.stored)) << k.typed;
    else
      EXPECT_FALSE(got) << k.typed;
  }
}

TEST(CreateChannelRules, PublicBodySendsNullParentAndLinkOnlyWhenGiven) {
  const Json plain = createChannelBody({QStringLiteral("  lobby "), ChannelType::text, 8, std::nullopt, std::nullopt});
  // The blanks around "lobby" survive: the body builder sends the name as given.
  EXPECT_EQ(plain.dump(), R"({"name":"  lobby ","type":0,"position":8,"parent_id":null})");
  const Json link =
      createChannelBody({QStringLiteral("docs"), ChannelType::link, 3, QStringLiteral("77"), QStringLiteral("https://a.b")});
  EXPECT_EQ(link.dump(), R"({"name":"docs","type":13,"position":3,"parent_id":"77","link":"https://a.b"})");
}

TEST(CreateChannelRules, PrivateOverwritesDenyEveryoneAndKeepTheCreator) {
  // A member who is not the owner, nothing chosen: everyone denied, the creator allowed.
  EXPECT_EQ(privateOverwrites({"c", "me", false, {}, {}}).dump(),
            R"([{"action_type":0,"id":"c","allows":0,"denys":1024},{"action_type":1,"id":"me","allows":1024,"denys":0}])");
  // The owner sees every channel anyway; chosen roles and members are allowed, the everyone role never is.
  EXPECT_EQ(privateOverwrites({"c", "me", true, {"r1", "c"}, {"u2"}}).dump(),
            R"([{"action_type":0,"id":"c","allows":0,"denys":1024},{"action_type":0,"id":"r1","allows":1024,"denys":0},)"
            R"({"action_type":1,"id":"u2","allows":1024,"denys":0}])");
}

TEST(CreateChannelRules, PrivateBodyLeavesParentOutWithoutACategory) {
  const Json ow = Json::array();
  // The reverse of the public body: here a missing parent drops the key, while a missing link is
  // still sent as null.
  const Json body = privateChannelBody({QStringLiteral("secret"), ChannelType::category, 4, std::nullopt, std::nullopt}, ow);
  EXPECT_EQ(body.dump(), R"({"name":"secret","type":127,"position":4,"permissions_overwrites":[],"link":null})");
  const Json inside = privateChannelBody({QStringLiteral("s"), ChannelType::text, 0, QStringLiteral("9"), std::nullopt}, ow);
  EXPECT_EQ(inside["parent_id"], "9");
}

}  // namespace
}  // namespace korvella::app::create_channel
