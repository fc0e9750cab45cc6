/*
 * Checks the records for store apps, bot profiles, authorised apps and installations by decoding
 * small JSON samples and inspecting the fields and the JSON written back. Two helpers supply the
 * base samples, and the tests add, change or erase keys on their own copy to reach a given case. A
 * missing field with a default is filled in on reading and then written out, while an unset
 * optional stays absent. Wrong types and missing required keys must raise RecordDecodeError.
 * Permission sets travel as decimal text so that all 64 bits survive.
 */
#include <gtest/gtest.h>

#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/tests/records2/records2_test_util.h"

using namespace korvella;
using namespace korvella::models;
using records2_test::jsonKeys;
using records2_test::Keys;

namespace {

// Returns a new object on each call, so a test can edit it freely. It leaves out market, flags and
// status to let their defaults show, and its creation time has a fraction on purpose.
Json storeAppJson() {
  return Json::parse(R"({"app_id":"a1","name":"Bot","bot_username":"bot","icon":"i","owner_id":"7",
                         "bot_id":"8","created_at":1700000000.9})");
}

// The authorised form has a user_id and no bot_username, and otherwise uses the same keys as the
// store form.
Json authorisedAppJson() {
  return Json::parse(R"({"app_id":"a1","name":"Bot","icon":"i","owner_id":"7","user_id":"9","bot_id":"8",
                         "created_at":5})");
}

}  // namespace

TEST(AppStore, StoreAppDefaultsAndKeyOrder) {
  auto app = RobotListResult::fromJson(storeAppJson());
  EXPECT_FALSE(app.market);
  EXPECT_EQ(app.flags, 0);
  EXPECT_EQ(app.status, BotStatus::normal);
  EXPECT_EQ(app.createdAt, 1700000000);  // fractional seconds truncated
  // The output has three keys more than the input, since the defaults are written explicitly.
  // Reading it again must give an equal record with an equal hash.
  Json out = app.toJson();
  EXPECT_EQ(jsonKeys(out), (Keys{"app_id", "name", "bot_username", "icon", "owner_id", "bot_id", "created_at",
                                 "market", "flags", "status"}));
  EXPECT_EQ(out["market"], false);
  EXPECT_EQ(out["flags"], 0);
  EXPECT_EQ(out["status"], 0);
  EXPECT_EQ(RobotListResult::fromJson(out), app);
  EXPECT_EQ(RobotListResult::fromJson(out).hash(), app.hash());
}

TEST(AppStore, FullStoreAppRoundTrip) {
  Json j = storeAppJson();
  j["created_at"] = 3;
  j["redirect"] = "https://r";
  // This is the largest unsigned 64-bit value. As text it passes through JSON unchanged, where a
  // reader using doubles would round it.
  j["install_params"] = Json::parse(R"({"community":{"scopes":["bot"],"permissions":"18446744073709551615"}})");
  j["scopes"] = Json::array({"bot"});
  j["applicable_communities"] = Json::array({"1", "2"});
  j["market"] = true;
  j["commands"] = Json::parse(R"([{"command_id":"c","name":"n","visible_level":0,"type":3,"app_id":"a1"}])");
  j["status"] = 2;
  auto app = RobotListResult::fromJson(j);
  // Asserts rather than expects, because the lines below dereference both optionals.
  ASSERT_TRUE(app.installParams && app.installParams->community);
  EXPECT_FALSE(app.installParams->user);
  EXPECT_EQ(jsonKeys(app.installParams->toJson()), (Keys{"community"}));
  ASSERT_TRUE(app.commands);
  EXPECT_EQ(app.commands->size(), 1u);
  EXPECT_EQ(app.status, BotStatus::disabled);
  auto back = RobotListResult::fromJson(app.toJson());
  EXPECT_EQ(back, app);
  // Clears one field and changes another in a single copy. Putting both back must give a record
  // equal to the original, which shows that copyWith left the other fields alone.
  auto copy = app.copyWith({.redirect = kClear, .status = BotStatus::normal});
  EXPECT_FALSE(copy.redirect);
  EXPECT_EQ(copy.status, BotStatus::normal);
  EXPECT_EQ(copy.copyWith({.redirect = std::string("https://r"), .status = BotStatus::disabled}), app);
}

TEST(AppStore, StatusTable) {
  // Three record types must read the status in the same way. An explicit null counts as normal, 0
  // to 2 map to the three states, and the number 3 or the text "1" fails the decode.
  struct Case {
    Json status;
    std::optional<BotStatus> want;  // nullopt: the decode fails
  } cases[] = {{nullptr, BotStatus::normal}, {0, BotStatus::normal}, {1, BotStatus::deleted},
               {2, BotStatus::disabled},    {3, std::nullopt},      {"1", std::nullopt}};
  for (const auto& c : cases) {
    // Each sample is otherwise valid, so the status decides the outcome. The profile needs nothing
    // beyond is_installed.
    Json store = storeAppJson(), profile = Json{{"is_installed", true}}, authorised = authorisedAppJson();
    for (Json* j : {&store, &profile, &authorised}) (*j)["status"] = c.status;
    if (c.want) {
      EXPECT_EQ(RobotListResult::fromJson(store).status, *c.want) << c.status.dump();
      EXPECT_EQ(BotProfile::fromJson(profile).status, *c.want) << c.status.dump();
      EXPECT_EQ(UserAuthorizedAppResult::fromJson(authorised).status, *c.want) << c.status.dump();
    } else {
      EXPECT_THROW(RobotListResult::fromJson(store), RecordDecodeError) << c.status.dump();
      EXPECT_THROW(BotProfile::fromJson(profile), RecordDecodeError) << c.status.dump();
      EXPECT_THROW(UserAuthorizedAppResult::fromJson(authorised), RecordDecodeError) << c.status.dump();
    }
  }
}

TEST(AppStore, DecodeFailures) {
  // A null value in this table is a marker for removing the key, not for storing a JSON null. The
  // {1} entry builds an array holding a number, which tests the element type, while "bot" tests
  // the type of the list itself.
  struct Case {
    const char* key;
    Json value;
  } cases[] = {{"app_id", nullptr},         {"name", 5},         {"created_at", "5"},
               {"scopes", "bot"},           {"scopes", {1}},     {"install_params", Json::array()},
               {"commands", Json::object()}, {"market", "true"}, {"description", 1}};
  for (const auto& c : cases) {
    Json j = storeAppJson();
    if (c.value.is_null())
      j.erase(c.key);
    else
      j[c.key] = c.value;
    EXPECT_THROW(RobotListResult::fromJson(j), RecordDecodeError) << c.key << " " << c.value.dump();
  }
  EXPECT_THROW(BotProfile::fromJson(Json::object()), RecordDecodeError);  // "is_installed" required
}

TEST(AppStore, AuthorisedAppWhites) {
  Json j = authorisedAppJson();
  // The map must keep the order in which it arrived, with "z" before "a", and must keep an entry
  // whose list is empty. A container that sorts its keys would break the dump comparison.
  j["whites"] = Json::parse(R"({"z":["a","b"],"a":[]})");
  auto app = UserAuthorizedAppResult::fromJson(j);
  Json out = app.toJson();
  EXPECT_EQ(out["whites"].dump(), R"({"z":["a","b"],"a":[]})");
  EXPECT_EQ(jsonKeys(out), (Keys{"app_id", "name", "icon", "owner_id", "user_id", "bot_id", "created_at", "whites",
                                 "market", "market_v2", "status", "flags"}));
  EXPECT_EQ(UserAuthorizedAppResult::fromJson(out), app);

  // Both levels are checked: the value under a name must be a list, and the elements of that list
  // must be strings.
  j["whites"] = Json::parse(R"({"z":"a"})");
  EXPECT_THROW(UserAuthorizedAppResult::fromJson(j), RecordDecodeError);
  j["whites"] = Json::parse(R"({"z":[1]})");
  EXPECT_THROW(UserAuthorizedAppResult::fromJson(j), RecordDecodeError);
}

TEST(AppStore, BotDetailAndInstalledApp) {
  Json detail = Json::parse(R"({"avatar":"a","bot_id":"8","created_at":1,"name":"n",
                                "permissions":"9007199254740993","privacy_mode":0,"type":1})");
  auto d = BotDetail::fromJson(detail);
  EXPECT_EQ(d.toJson(), detail);
  // A double would round this to 9007199254740992, so the text has to be parsed straight into an
  // integer.
  EXPECT_EQ(d.permissionBits(), 9007199254740993ULL);  // 2^53 + 1, exact
  detail.erase("type");
  EXPECT_THROW(BotDetail::fromJson(detail), RecordDecodeError);

  // This record spells its key "appid" without an underscore and carries the creation time as ISO
  // text in UTC, not as seconds. Writing it back must reproduce the same text, including the
  // milliseconds and the Z.
  Json added = Json::parse(R"({"appid":"a","user_id":"u","community_id":"c",
                               "created_at":"2024-03-01T10:20:30.000Z","app_type":"bot"})");
  auto a = AppsAddedResult::fromJson(added);
  EXPECT_EQ(a.createdAt.toMSecsSinceEpoch(), QDateTime::fromString("2024-03-01T10:20:30Z", Qt::ISODate).toMSecsSinceEpoch());
  EXPECT_EQ(a.toJson(), added);
  // Text that is not a date raises an error instead of yielding an invalid QDateTime.
  added["created_at"] = "yesterday";
  EXPECT_THROW(AppsAddedResult::fromJson(added), RecordDecodeError);
}

TEST(AppStore, InstallBodies) {
  EXPECT_EQ((UsersJoinBody{"a", "u"}).toJson().dump(), R"({"app_id":"a","user_id":"u"})");
  CommunitiesJoinBody body{"a", std::nullopt, std::string("c"), UINT64_MAX};
  EXPECT_EQ(body.toJson().dump(), R"({"app_id":"a","community_id":"c","permissions":"18446744073709551615"})");
  // The arguments of copyWith are positional here: the empty braces keep the app id and the second
  // one sets the channel id. The new key appears in its fixed place, between app_id and
  // community_id.
  EXPECT_EQ(jsonKeys(body.copyWith({}, std::string("ch")).toJson()),
            (Keys{"app_id", "channel_id", "community_id", "permissions"}));
}
