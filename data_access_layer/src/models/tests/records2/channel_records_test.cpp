/*
 * Checks how channel, role, community and overwrite records decode from JSON, write themselves
 * back and produce changed copies. A typical test parses a small literal, edits a key or two,
 * passes it to fromJson and compares the fields, then compares what toJson writes, including key
 * order. Unusual input takes one of two paths and the tests pin which: some values fall back to a
 * default, such as an unknown type code, while others throw RecordDecodeError, such as a missing
 * required key. Tables of cases cover enum codes and flag bits. The tests share no state, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/role.h"

using namespace korvella;
using namespace korvella::models;

namespace {

// Holds just five keys, enough for a decode to succeed, so every other channel field takes its
// default. It returns a fresh value, which lets a test edit or erase keys without touching another
// test's input.
Json channelJson() {
  return Json::parse(R"({"channel_id":"11","community_id":"22","name":"general","type":0,"parent_id":"0"})");
}

// Walks the object in its own iteration order. The expected lists are not alphabetical, so these
// checks depend on Json keeping keys in the order they were inserted.
std::vector<std::string> keysOf(const Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace

// Codes between or beyond the known ones (16, 128, -1) must decode to unknown instead of throwing,
// so a channel with an unfamiliar type can still be read. 255 is the code listed for unknown
// itself.
TEST(ChannelType, CodeTable) {
  struct Case {
    int64_t code;
    ChannelType want;
  } cases[] = {{0, ChannelType::text},     {14, ChannelType::crypto},    {15, ChannelType::event},
               {16, ChannelType::unknown}, {127, ChannelType::category}, {255, ChannelType::unknown},
               {-1, ChannelType::unknown}, {128, ChannelType::unknown}};
  for (const auto& c : cases) EXPECT_EQ(channelTypeFromValue(c.code), c.want) << c.code;
  // Ties the two directions together: a type whose code is missing from the decoder would come
  // back as unknown and fail here.
  for (ChannelType t : kAllChannelTypes) EXPECT_EQ(channelTypeFromValue(channelTypeValue(t)), t);
  EXPECT_TRUE(ChannelTypeX::isDmText(ChannelType::crypto));
  EXPECT_TRUE(ChannelTypeX::isDmText(ChannelType::groupChat));
  EXPECT_FALSE(ChannelTypeX::isDmText(ChannelType::systemMessage));
}

TEST(ChannelStruct, TypeDecoding) {
  struct Case {
    Json type;
    ChannelType want;
  } cases[] = {{127, ChannelType::category},
               {16, ChannelType::unknown},
               {"text", ChannelType::unknown},
               {7, ChannelType::announcement}};
  // A present but unusable type, even text where a number belongs, gives unknown. Erasing the key,
  // as done after this loop, is an error instead.
  for (const auto& c : cases) {
    Json j = channelJson();
    j["type"] = c.type;
    EXPECT_EQ(ChannelStruct::fromJson(j)->type, c.want) << c.type.dump();
  }
  Json j = channelJson();
  j.erase("type");
  // A plain try block is used because the kind and message of the error are checked as well as the
  // throw. FAIL() catches the case where decoding returns normally.
  try {
    ChannelStruct::fromJson(j);
    FAIL();
  } catch (const RecordDecodeError& e) {
    EXPECT_EQ(e.kind(), DecodeErrorKind::Argument);
    // The message lists the accepted codes in order, so adding or removing a channel type means
    // changing this text too.
    EXPECT_EQ(
        e.message(),
        "A value must be provided. Supported values: 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 127, 255");
  }
}

// A channel is a notice when bit 1 is set and its type is text or announcement. Flags 3 (1 | 2)
// pass for text, flags 2 do not, and a voice channel with flags 1 is refused because of its type.
TEST(ChannelStruct, IsNoticeTable) {
  struct Case {
    ChannelType type;
    int64_t flags;
    bool want;
  } cases[] = {{ChannelType::text, 3, true},
               {ChannelType::announcement, 1, true},
               {ChannelType::voice, 1, false},
               {ChannelType::text, 2, false},
               {ChannelType::text, 0, false}};
  for (const auto& c : cases) {
    ChannelStruct ch;
    ch.type = c.type;
    ch.flags = c.flags;
    EXPECT_EQ(ch.isNotice(), c.want) << channelTypeName(c.type) << " " << c.flags;
  }
  // Setting a flag ORs its bit into the old value: 1 | 2 = 3.
  EXPECT_EQ(channelWithFlag(1, ChannelFlag::shareTakeoverDisabled, true), 3);
  EXPECT_EQ(channelWithFlag(0x103, ChannelFlag::notice, false), 0x102);  // other bits kept
}

TEST(ChannelStruct, DefaultsAndKeyOrder) {
  auto c = ChannelStruct::fromJson(channelJson());
  EXPECT_EQ(c->description, "");
  EXPECT_TRUE(c->commands.empty());
  EXPECT_EQ(c->position, 0);
  EXPECT_EQ(c->flags, 0);
  // Defaulted fields such as position and flags are written even when the input lacked them, while
  // unset optional ones such as link and ban_expire are left out.
  EXPECT_EQ(keysOf(c->toJson()),
            (std::vector<std::string>{"channel_id", "community_id", "name", "type", "parent_id", "position",
                                      "overwrites", "description", "commands", "flags"}));

  Json full = channelJson();
  // An expiry of 0 is read as no expiry, which is why the key is gone from the output below.
  full["ban_expire"] = 0;
  // This is INT64_MAX, sent as text because a JSON reader that uses doubles loses exactness above
  // 2^53. It has to come back as the same digits.
  full["last_message_id"] = "9223372036854775807";
  // A fractional position is accepted and cut towards zero, so 3.9 becomes 3 and is not rounded to
  // 4.
  full["position"] = 3.9;
  full["commands"] = Json::parse(R"([{"command_id":"c","app_id":"a"}])");
  full["user_setting"] = Json::parse(R"({"flags":1})");
  auto f = ChannelStruct::fromJson(full);
  EXPECT_FALSE(f->banExpiryTime);
  EXPECT_EQ(f->position, 3);
  EXPECT_EQ(*f->lastMessageId, INT64_MAX);
  Json out = f->toJson();
  EXPECT_FALSE(out.contains("ban_expire"));
  EXPECT_EQ(out["last_message_id"], "9223372036854775807");
  EXPECT_EQ(out["commands"][0]["app_id"], "a");
}

TEST(ChannelStruct, RarelySetFieldsSurviveJsonAndCopies) {
  const char* rare[] = {"media_properties", "link", "user_setting", "global_setting", "ban_expire"};
  Json full = channelJson();
  full["media_properties"] = Json::parse(R"({"bitrate":96,"user_limit":4})");
  full["link"] = "https://example.org/c";
  full["user_setting"] = Json::parse(R"({"notification":1,"mute":{"duration":-1},"flags":2,"translate":{"auto":true}})");
  full["global_setting"] = Json::parse(R"({"flags":1,"translate":{"auto":false}})");
  full["ban_expire"] = 1700000000;
  // Runs the same checks on a channel with none of the rare keys and one with all five, so both
  // absence and presence must survive decode, write and decode again.
  for (const Json& in : {channelJson(), full}) {
    SCOPED_TRACE(in.dump());
    const auto c = ChannelStruct::fromJson(in);
    const Json out = c->toJson();
    for (const char* key : rare) EXPECT_EQ(out.contains(key), in.contains(key)) << key;
    const auto back = ChannelStruct::fromJson(out);
    EXPECT_EQ(back->mediaProperties, c->mediaProperties);
    EXPECT_EQ(back->link, c->link);
    EXPECT_EQ(back->userSetting, c->userSetting);
    EXPECT_EQ(back->globalSetting, c->globalSetting);
    EXPECT_EQ(back->banExpiryTime, c->banExpiryTime);
    // Comparing the dumped text also covers key order and the fields not compared above.
    EXPECT_EQ(out.dump(), back->toJson().dump());
  }

  const auto c = ChannelStruct::fromJson(full);
  EXPECT_EQ(c->mediaProperties, (MediaProperties{96, 4}));
  EXPECT_EQ(c->link, std::optional<std::string>("https://example.org/c"));
  EXPECT_EQ(c->userSetting->flags, 2);
  EXPECT_TRUE(c->userSetting->mute);
  EXPECT_EQ(c->globalSetting->flags, 1);
  EXPECT_EQ(c->banExpiryTime->toSecsSinceEpoch(), 1700000000);
  EXPECT_EQ(ChannelStruct::fromJson(channelJson())->link, std::optional<std::string>());

  // A copy keeps what it is not given, clears or replaces what it is, and leaves the source as it was.
  const auto kept = c->copyWith({.name = std::string("renamed")});
  EXPECT_EQ(kept->userSetting, c->userSetting);
  EXPECT_EQ(kept->link, c->link);
  // Compares addresses, not contents: the copy must own a separate settings object, or a later
  // change to one channel would show up in the other.
  EXPECT_NE(&*kept->userSetting, &*c->userSetting);
  const auto changed = c->copyWith({.link = kClear, .userSetting = UserChannelPrefs{}, .globalSetting = kClear});
  EXPECT_FALSE(changed->link);
  EXPECT_FALSE(changed->globalSetting);
  EXPECT_EQ(changed->userSetting, UserChannelPrefs{});
  EXPECT_EQ(changed->mediaProperties, c->mediaProperties);
  EXPECT_EQ(c->link, std::optional<std::string>("https://example.org/c"));
  EXPECT_EQ(c->userSetting->flags, 2);

  // Copies the struct itself instead of going through copyWith. Zeroing the flags and dropping the
  // link in the copy must leave the source at flags 2 with its link, so plain assignment has to
  // copy the rarely set fields deeply.
  ChannelStruct plain = *c;
  plain.userSetting->flags = 0;
  plain.link.reset();
  EXPECT_EQ(c->userSetting->flags, 2);
  EXPECT_TRUE(c->link);
}

TEST(ChannelStruct, DecodeFailures) {
  // Each string breaks one thing: required keys missing, a numeric id, a text position, a message
  // id that is not a number, a command that is not an object, and settings that are not an object.
  const char* bad[] = {
      R"({"channel_id":"1"})",
      R"({"channel_id":1,"community_id":"2","name":"n","type":0,"parent_id":"0"})",
      R"({"channel_id":"1","community_id":"2","name":"n","type":0,"parent_id":"0","position":"3"})",
      R"({"channel_id":"1","community_id":"2","name":"n","type":0,"parent_id":"0","last_message_id":"x1"})",
      R"({"channel_id":"1","community_id":"2","name":"n","type":0,"parent_id":"0","commands":[1]})",
      R"({"channel_id":"1","community_id":"2","name":"n","type":0,"parent_id":"0","user_setting":"x"})"};
  for (const char* s : bad) EXPECT_THROW(ChannelStruct::fromJson(Json::parse(s)), RecordDecodeError) << s;
}

// Two decodes of the same JSON are unequal, because comparison follows the object and not its
// contents. Compare fields or written JSON when the contents matter.
TEST(ChannelStruct, IdentityEquality) {
  auto a = ChannelStruct::fromJson(channelJson());
  auto b = ChannelStruct::fromJson(channelJson());
  EXPECT_NE(a, b);
  // Clearing a link that was never set is allowed and changes nothing.
  auto copy = a->copyWith({.name = std::string("renamed"), .link = kClear});
  EXPECT_EQ(copy->name, "renamed");
  EXPECT_EQ(a->name, "general");
}

TEST(ChannelOverwrite, ShapesOfOverwrites) {
  Json arr = Json::parse(R"([{"allow":"1","deny":"0","is_user":false,"id":"1"},
                             {"allow":"2","deny":"0","is_user":true,"id":"2"}])");
  Json obj = Json::parse(R"({"1":{"allow":"1","deny":"0","is_user":false,"id":"1"},
                             "2":{"allow":"2","deny":"0","is_user":true,"id":"2"}})");
  // Overwrites arrive either as an array or as an object keyed by id. Both must build the same
  // map, with the array form taking each key from the entry's id.
  EXPECT_EQ(overwritesFromJson(arr), overwritesFromJson(obj));
  EXPECT_EQ(overwritesFromJson(arr).size(), 2u);

  // When an id repeats, the later entry replaces the earlier one, so id 1 ends with allow 9 and
  // the map has one entry.
  Json dup = Json::parse(R"([{"allow":"1","deny":"0","is_user":false,"id":"1"},
                             {"allow":"9","deny":"0","is_user":false,"id":"1"}])");
  auto m = overwritesFromJson(dup);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m.at("1").allow, 9u);

  // A value that is neither array nor object gives an empty map, but a malformed entry inside a
  // list fails the whole read. Here allow is a number where text is required.
  EXPECT_TRUE(overwritesFromJson(Json("x")).empty());
  EXPECT_TRUE(overwritesFromJson(Json(5)).empty());
  EXPECT_THROW(overwritesFromJson(Json::parse(R"([{"allow":1,"deny":"0","is_user":false,"id":"1"}])")),
               RecordDecodeError);
}

TEST(ChannelOverwrite, BitsAndOperations) {
  // The allow value is 2^40, which needs more than 32 bits and travels as text. A missing
  // channel_id reads as an empty string and is still written.
  auto o = ChannelOverwrite::fromJson(Json::parse(R"({"allow":"1099511627776","deny":"0","is_user":false,"id":"7"})"));
  EXPECT_EQ(o.channelId, "");
  Json out = o.toJson();
  EXPECT_EQ(out["allow"], "1099511627776");
  EXPECT_EQ(out["channel_id"], "");

  // Starts with allow 5 and deny 2. Allowing 2 gives 5 | 2 = 7 and clears it from deny; denying 1
  // gives allow 4 and deny 2 | 1 = 3; neutral 4 removes that bit from both sides, leaving 1 and 2.
  // A bit therefore never ends up both allowed and denied in these cases.
  ChannelOverwrite base{5, 2, false, "r", "c"};
  struct Case {
    ChannelOverwrite got;
    uint64_t allow, deny;
  } cases[] = {{base.copyAllowed(2), 7, 0}, {base.copyDenied(1), 4, 3}, {base.copyNeutral(4), 1, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.allow, c.allow);
    EXPECT_EQ(c.got.deny, c.deny);
    EXPECT_EQ(c.got.id, "r");
  }
  // Bit 1 is already allowed, so the result equals the base and must hash the same.
  EXPECT_EQ(base.copyAllowed(1), base);
  EXPECT_EQ(base.copyAllowed(1).hash(), base.hash());
}

TEST(RoleStruct, Cases) {
  // The color is 0xFFFF0000, with a full top byte. Only the low 24 bits are kept, so it reads as
  // red and is written back as 0xFF0000, or 16711680.
  Json j = Json::parse(R"({"community_id":"1","role_id":"2","name":"r","color":4294901760,"mentionable":true,
                           "visible":false,"permissions":"18446744073709551615","position":2.7})");
  auto r = RoleStruct::fromJson(j);
  EXPECT_EQ(r->type, CommunityRoleType::normal);
  EXPECT_EQ(r->color, Color::fromRgb(255, 0, 0));
  EXPECT_EQ(r->permissions, UINT64_MAX);
  EXPECT_EQ(r->position, 2);
  Json out = r->toJson();
  EXPECT_EQ(out["permissions"], "18446744073709551615");  // every digit above 2^53 kept
  EXPECT_EQ(out["color"], 16711680);
  EXPECT_EQ(keysOf(out), (std::vector<std::string>{"community_id", "role_id", "name", "color", "mentionable", "visible",
                                                   "permissions", "position", "type"}));
  EXPECT_EQ(RoleStruct::fromJson(out)->permissions, UINT64_MAX);

  // The fraction is dropped, giving 255 and so pure blue, and the unknown type 9 falls back to
  // normal.
  j["color"] = 255.9;
  j["type"] = 9;
  EXPECT_EQ(RoleStruct::fromJson(j)->color, Color::fromRgb(0, 0, 255));
  EXPECT_EQ(RoleStruct::fromJson(j)->type, CommunityRoleType::normal);
  EXPECT_EQ(communityRoleTypeFromValue(1), CommunityRoleType::everyone);
  EXPECT_EQ(communityRoleTypeFromValue(7), CommunityRoleType::normal);

  EXPECT_NE(RoleStruct::fromJson(j), RoleStruct::fromJson(j));
  // The odd color and type left in j decode without error, so the missing key is the sole cause of
  // this failure. The same holds for the numeric permissions below.
  Json noVisible = j;
  noVisible.erase("visible");
  EXPECT_THROW(RoleStruct::fromJson(noVisible), RecordDecodeError);
  Json numericPerms = j;
  numericPerms["permissions"] = 8;
  EXPECT_THROW(RoleStruct::fromJson(numericPerms), RecordDecodeError);

  Json s = Json::parse(R"({"role_id":"1","name":"x"})");
  // Unlike RoleStruct, the simple form compares by content.
  EXPECT_EQ(SimpleRoleStruct::fromJson(s), SimpleRoleStruct::fromJson(s));
}

TEST(CommunityStruct, Cases) {
  Json j = Json::parse(R"({"community_id":"1","description":"d","icon":"i","name":"n","owner_id":"o","banner_image":"",
    "channels":[{"channel_id":"11","community_id":"1","name":"a","type":0,"parent_id":"0"},
                {"channel_id":"12","community_id":"1","name":"b","type":0,"parent_id":"0"}],
    "invite_pause":0, "joined_at": 1700000000.5})");
  // An empty banner and an invite pause of 0 both read as absent, and the half second in joined_at
  // is dropped.
  auto c = CommunityStruct::fromJson(j);
  EXPECT_EQ(c.onboardingSteps, -1);
  EXPECT_TRUE(c.sendRandomWelcomeMsg);
  EXPECT_FALSE(c.bannerImage);
  EXPECT_FALSE(c.invitePause);
  EXPECT_EQ(c.joinedAt->toSecsSinceEpoch(), 1700000000);
  EXPECT_EQ(c.channels.size(), 2u);
  Json out = c.toJson();
  // Channels are read but not written, so a community that goes through toJson comes back without
  // them.
  EXPECT_EQ(keysOf(out), (std::vector<std::string>{"community_id", "description", "icon", "name", "owner_id",
                                                   "send_random_welcome_msg", "onboarding_steps", "joined_at"}));
  EXPECT_TRUE(CommunityStruct::fromJson(out).channels.empty());

  Json g = j;
  g["my_roles"] = Json::array({"r1"});
  auto gc = GetCommunityStruct::fromJson(g);
  EXPECT_EQ(gc.toJson()["my_roles"][0], "r1");
  // The JSON has no guest_visible_channels, so the list passed in is used.
  EXPECT_EQ(*gc.toCommunityStruct(std::vector<std::string>{"a", "b"}).guestVisibleChannels,
            (std::vector<std::string>{"a", "b"}));
  // A list present in the JSON wins over the argument even when it is empty: empty means none, not
  // missing.
  g["guest_visible_channels"] = Json::array();
  EXPECT_TRUE(
      GetCommunityStruct::fromJson(g).toCommunityStruct(std::vector<std::string>{"a"}).guestVisibleChannels->empty());

  Json bad = j;
  bad["send_random_welcome_msg"] = 1;
  EXPECT_THROW(CommunityStruct::fromJson(bad), RecordDecodeError);
  // Starting again from j undoes the first edit, so this failure comes from the second channel
  // alone. One bad nested channel rejects the whole community.
  bad = j;
  bad["channels"][1].erase("name");
  EXPECT_THROW(CommunityStruct::fromJson(bad), RecordDecodeError);
}

TEST(CommunityFlags, Table) {
  // Private needs both low bits, so 3 qualifies while 1 or 2 alone does not. Missing flags count
  // as not private.
  struct Case {
    std::optional<int64_t> flags;
    bool isPrivate;
  } priv[] = {{3, true}, {1, false}, {2, false}, {std::nullopt, false}};
  for (const auto& c : priv) EXPECT_EQ(communityIsPrivate(c.flags), c.isPrivate);
  // 19 | 128 = 147, and switching the bit off returns to 19. For the add below, missing flags
  // start from 0, giving 16.
  EXPECT_EQ(communityFlagsSwitch(CommunityFlags::disableDirectMessage, 19, true), 147);
  EXPECT_EQ(communityFlagsSwitch(CommunityFlags::disableDirectMessage, 147, false), 19);
  EXPECT_EQ(communityFlagsAdd(CommunityFlags::publicCommunity, std::nullopt), 16);

  CommunityStruct c;
  // The exclusive invite needs bit 64 and a code that is more than blanks: two spaces fail, "abc"
  // passes, and dropping 64 fails again with the code still set.
  c.flags = 64 | 256;
  c.exclusiveCode = "  ";
  EXPECT_FALSE(c.exclusiveInviteActive());
  c.exclusiveCode = "abc";
  EXPECT_TRUE(c.exclusiveInviteActive());
  c.flags = 256;
  EXPECT_FALSE(c.exclusiveInviteActive());
}
