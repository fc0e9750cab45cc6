/*
 * Checks decoding, defaults and writing for account preferences, users, direct message channels
 * and community commands, along with the flag helpers they use. The cases mark where a reader is
 * lenient, replacing a bad value with a default, and where it is strict and throws
 * RecordDecodeError. That choice differs by field, even within one record, so it has to be looked
 * up here before a reader is changed. The mute test passes its own time, so its result does not
 * depend on the clock.
 */
#include <gtest/gtest.h>

#include "data_access_layer/src/models/community_commands.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/get_direct_message_result.h"
#include "data_access_layer/src/models/other_enums.h"
#include "data_access_layer/src/models/preference_records.h"
#include "data_access_layer/src/models/user.h"

using namespace korvella;
using namespace korvella::models;

namespace {
// Returns keys in iteration order, so the comparisons below check the order of writing as well as
// the set of keys.
std::vector<std::string> keyList(const Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}
}  // namespace

TEST(Prefs, AccountDefaultsAndLenientReaders) {
  auto p = GetUserPrefs::fromJson(Json::object());
  EXPECT_TRUE(p.communitySort.empty());
  EXPECT_EQ(p.friendRequest, 7);
  EXPECT_EQ(p.appNotice, (AppNotice{14, true}));
  EXPECT_EQ(p.media, UserMedia{});
  EXPECT_FALSE(p.translationLang);
  EXPECT_TRUE(p.dmMute.empty());

  // Wrong types for dm_mute and media are tolerated here. The language is a code matched without
  // regard to case, so "ZH" is Chinese.
  auto q = GetUserPrefs::fromJson(Json::parse(R"({"dm_mute":5,"media":"x","translation_lang":"ZH"})"));
  EXPECT_TRUE(q.dmMute.empty());
  EXPECT_EQ(q.translationLang, TranslationLang::chinese);
  // A bad mute entry keeps its key with an empty mute. The full name "chinese" is not a valid code
  // in this field, and notification 9 falls back to allMessage.
  auto r = GetUserPrefs::fromJson(Json::parse(R"({"dm_mute":{"9":"x"},"translation_lang":"chinese",
      "communities":{"1":{"community_notification":9}}})"));
  EXPECT_EQ(r.dmMute.at("9"), MutePrefs{});
  EXPECT_FALSE(r.translationLang);
  EXPECT_EQ(r.communities.at("1").communityNotification, NotificationSettingType::allMessage);
  EXPECT_TRUE(r.communities.at("1").suppressEveryone);
  // The same unknown number 9 throws inside a channel override, so strictness there is not
  // softened by the lenient outer reader.
  EXPECT_THROW(
      GetUserPrefs::fromJson(Json::parse(R"({"communities":{"1":{"channel_override":{"2":{"notification":9}}}}})")),
      RecordDecodeError);
}

TEST(Prefs, ChannelPrefsAndMute) {
  UserChannelPrefs empty;
  EXPECT_EQ(keyList(empty.toJson()), (std::vector<std::string>{"flags", "translate"}));
  EXPECT_EQ(keyList(empty.toJson()["translate"]), (std::vector<std::string>{"auto"}));
  // Flags 2 alone hide the channel from the list, while flags 1 show it.
  EXPECT_FALSE(UserChannelPrefs::fromJson(Json::parse(R"({"flags":2})")).displayInChannelList());
  EXPECT_TRUE(UserChannelPrefs::fromJson(Json::parse(R"({"flags":1})")).displayInChannelList());
  EXPECT_THROW(UserChannelPrefs::fromJson(Json::parse(R"({"translate":{"lang":"klingon"}})")), RecordDecodeError);
  auto withLang =
      UserChannelPrefs::fromJson(Json::parse(R"({"notification":-1,"translate":{"auto":true,"lang":"hindi"}})"));
  EXPECT_EQ(withLang.notification, NotificationSettingType::overwrite);
  EXPECT_EQ(UserChannelPrefs::fromJson(withLang.toJson()), withLang);

  QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
  // A duration of -1 mutes without end, so an end time 100 seconds in the past is ignored.
  // Otherwise the end must lie more than one second ahead: 1 second is already unmuted, 2 seconds
  // is still muted. An empty mute is not muted.
  struct Case {
    MutePrefs mute;
    bool muted;
  } cases[] = {{{std::chrono::seconds(-1), now.addSecs(-100)}, true},
               {{std::chrono::seconds(3600), now.addSecs(1)}, false},
               {{std::chrono::seconds(3600), now.addSecs(2)}, true},
               {{}, false}};
  for (const auto& c : cases) EXPECT_EQ(c.mute.isMuted(now), c.muted) << c.mute.toString();
}

TEST(OtherEnums, FlagBits) {
  // 14 is binary 1110, so the lowest bit is off and the next three are on. Setting the lowest one
  // gives 14 | 1 = 15.
  EXPECT_FALSE(hasFlagBit(14, appNotificationValue(AppNotification::notification)));
  EXPECT_TRUE(hasFlagBit(14, appNotificationValue(AppNotification::circle)));
  EXPECT_EQ(withFlagBit(14, appNotificationValue(AppNotification::notification), true), 15);
  EXPECT_EQ(withFlagBit(14, voiceValue(Voice::videoMembers), true), 15);
  EXPECT_EQ(importMethodEnumFromRouteForm("import-privatekey"), ImportMethodEnum::importPrivatekey);
}

TEST(UserStruct, Cases) {
  auto u = UserStruct::fromJson(Json::parse(R"({"user_id":"5"})"));
  EXPECT_EQ(u.gender, Gender::unknown);
  EXPECT_FALSE(u.groupJoined);
  // A missing address list reads as present but empty, and is written as the text "[]", not as a
  // JSON array.
  EXPECT_TRUE(u.showNftAddress && u.showNftAddress->empty());
  Json out = u.toJson();
  EXPECT_EQ(keyList(out),
            (std::vector<std::string>{"user_id", "nickname", "username", "avatar", "gender", "bot", "logoff",
                                      "nft_card_show", "phone_discoverable", "show_nft_address", "flags"}));
  EXPECT_EQ(out["show_nft_address"], "[]");

  // These fields are numbers, and just a value equal to 1 means true: 1.0 counts, 2 does not.
  // Writing turns them back into 1 or 0, and a JSON true is rejected below.
  struct Flag {
    Json v;
    bool bot;
  } flags[] = {{1, true}, {2, false}, {0, false}, {1.0, true}};
  for (const auto& f : flags) {
    auto b = UserStruct::fromJson(Json{{"user_id", "1"}, {"bot", f.v}, {"logoff", f.v}});
    EXPECT_EQ(b.bot, f.bot);
    EXPECT_EQ(b.accountDeleted, f.bot);
    EXPECT_EQ(b.toJson()["bot"], f.bot ? 1 : 0);
  }
  EXPECT_THROW(UserStruct::fromJson(Json::parse(R"({"user_id":"1","bot":true})")), RecordDecodeError);
  // An unknown gender becomes unknown, but an unknown relation throws.
  EXPECT_EQ(UserStruct::fromJson(Json::parse(R"({"user_id":"1","gender":7})")).gender, Gender::unknown);
  EXPECT_THROW(UserStruct::fromJson(Json::parse(R"({"user_id":"1","relation":9})")), RecordDecodeError);
  EXPECT_THROW(UserStruct::fromJson(Json::parse(R"({"user_id":"1","show_nft_address":[]})")), RecordDecodeError);

  // Text that is blank, malformed or not a list of objects gives an empty list instead of an
  // error. In the mixed list below, the number is skipped and the object kept.
  const char* unreadable[] = {"  ", "not json", "{}", "[1,2]"};
  for (const char* s : unreadable) EXPECT_TRUE(ShowNftAddressConverter::fromJson(std::string(s)).empty()) << s;
  auto one = ShowNftAddressConverter::fromJson(std::string(R"([1,{"address":"0xa","chain":"eth"}])"));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].address, "0xa");

  auto badges = UserStruct::fromJson(Json::parse(R"({"user_id":"1","badges":{}})")).badges;
  ASSERT_TRUE(badges);
  EXPECT_TRUE(badges->communityBadges.empty() && badges->userBadges.empty());
  auto copy = u.copyWith({.nickname = std::string("n"), .groupJoined = true});
  EXPECT_EQ(copy.nickname, "n");
  // Clearing groupJoined returns it to unset, as in u, so the nickname is the one remaining
  // difference.
  EXPECT_EQ(copy.copyWith({.groupJoined = kClear}), u.copyWith({.nickname = std::string("n")}));
}

TEST(DmChannel, FromListItemAndFlags) {
  GetDirectMessageResult item;
  item.channelId = "3";
  item.type = ChannelType::groupChat;
  // A group chat gets no recipient even though the item carries a user. Further down, a direct
  // message without a user also gives an empty recipient.
  item.user = UserStruct{.userId = "42"};
  item.topSort = 1'700'000'000;
  auto d = DmChannelStruct::fromHttpResult(item);
  EXPECT_EQ(d.recipient, "");
  EXPECT_EQ(d.toJson()["top_sort"], 1'700'000'000);
  EXPECT_EQ(d, DmChannelStruct::fromHttpResult(item));
  EXPECT_EQ(d.hash(), DmChannelStruct::fromHttpResult(item).hash());

  item.type = ChannelType::directMessage;
  item.user.reset();
  EXPECT_EQ(DmChannelStruct::fromHttpResult(item).recipient, "");
  // A sort value of 0 still produces a time, the epoch itself, and is not treated as missing.
  item.topSort = 0;
  EXPECT_EQ(DmChannelStruct::fromHttpResult(item).lastUpdateTime->toMSecsSinceEpoch(), 0);

  EXPECT_EQ(dmFlagsAdd(DmFlags::favorited, 4), 5);
  EXPECT_EQ(dmFlagsRemove(DmFlags::favorited, 5), 4);
  // 2147483648 is 2^31, which does not fit a signed 32-bit integer, so flags need 64 bits.
  // Removing 4 leaves that high bit alone, whereas the client mask strips it and keeps 5.
  EXPECT_EQ(dmFlagsRemove(DmFlags::disallowVoiceForwarding, 2147483648LL | 4), 2147483648LL);
  EXPECT_EQ(dmFlagsClientMask(2147483648LL | 5), 5);

  auto s = SecurityInfo::fromJson(Json::parse(R"({"channel_id":"1","from_user_id":"2","to_user_id":"3","status":7})"));
  // Status 7 is unknown and tolerated, but a fractional ttl below throws.
  EXPECT_EQ(s.status, SecurityStatus::unknown);
  EXPECT_FALSE(s.toJson().contains("ttl"));
  EXPECT_THROW(
      SecurityInfo::fromJson(Json::parse(R"({"channel_id":"1","from_user_id":"2","to_user_id":"3","ttl":1.5})")),
      RecordDecodeError);
}

TEST(CommunityCommands, Cases) {
  Json j =
      Json::parse(R"({"list":{"9":[{"command_id":"c","app_id":"a"}],"2":[],"5":[{"command_id":"c","app_id":"a"}]}})");
  auto c = CommunityCommands::fromJson(j);
  EXPECT_EQ(c.toJson(), j);
  // Entries keep the order they arrived in, 9 then 2 then 5, not sorted. An id with no commands
  // keeps its empty list.
  EXPECT_EQ(c.list.entries()[0].first, "9");
  EXPECT_TRUE(c.list.at("2").empty());
  EXPECT_EQ(CommunityCommands::fromJson(Json::parse(R"({"list":{}})")).toJson().dump(), R"({"list":{}})");
  // An empty list object is valid but null is not, and one command without app_id fails the whole
  // read.
  EXPECT_THROW(CommunityCommands::fromJson(Json::parse(R"({"list":null})")), RecordDecodeError);
  EXPECT_THROW(CommunityCommands::fromJson(Json::parse(R"({"list":{"1":[{"command_id":"c"}]}})")), RecordDecodeError);
  EXPECT_EQ(RecentCommand({"c", "a"}).toJson(), SimpleCommand({"c", "a"}).toJson());
}
