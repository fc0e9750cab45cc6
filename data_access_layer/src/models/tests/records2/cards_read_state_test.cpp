/*
 * Checks data cards shown for a community user, then read state, remarks and search keys. Card
 * tests go from missing keys and their defaults, through a full nested card, to faults at each
 * depth and finally to sorting and renumbering. The read state tests separate what is sent as JSON
 * from what stays local, since both belong to the same record but only part of it is written.
 * Throughout, a record that is written and read again is expected to equal the one it came from.
 */
#include <gtest/gtest.h>

#include "data_access_layer/src/models/data_card.h"
#include "data_access_layer/src/models/read_state.h"
#include "data_access_layer/src/models/tests/records2/records2_test_util.h"

using namespace korvella;
using namespace korvella::models;
using records2_test::jsonKeys;
using records2_test::Keys;

TEST(DataCards, DefaultsAndKeyPresence) {
  auto empty = CommunityUserDataCardsResult::fromJson(Json::object());
  EXPECT_TRUE(empty.dataCards.empty());
  EXPECT_EQ(empty.toJson().dump(), R"({"cards":[]})");

  // The data object is required but may be empty. The JSON names differ from the fields: "primary"
  // fills header, "secondary" fills statistics and "rank" fills displayOrder. An absent header
  // leaves no key, while the empty statistics list and the zero rank are written.
  auto card = CommunityUserDataCardStruct::fromJson(Json::parse(R"({"app_id":"a","data":{}})"));
  EXPECT_FALSE(card.content.header);
  EXPECT_TRUE(card.content.statistics.empty());
  EXPECT_EQ(card.displayOrder, 0);
  EXPECT_EQ(card.toJson().dump(), R"({"app_id":"a","data":{"secondary":[]},"rank":0})");

  auto header = CommunityUserDataCardHeader::fromJson(Json::object());
  EXPECT_EQ(header.toJson().dump(), R"({"upper":"","lower":""})");

  // An image given just a url still writes all six keys, with an empty file name and zero size for
  // what was missing.
  auto image = CommunityUserDataCardImage::fromJson(Json::parse(R"({"url":"https://i"})"));
  EXPECT_EQ(image.url, "https://i");
  EXPECT_EQ(image.size, 0);
  EXPECT_EQ(jsonKeys(image.toJson()), (Keys{"file_name", "size", "url", "width", "height", "content_type"}));
  EXPECT_EQ(image.toJson()["file_name"], "");
}

TEST(DataCards, FullCardRoundTrip) {
  Json j = Json::parse(R"({"cards":[{"app_id":"a","data":{"primary":{"upper":"Lv 3","lower":"Knight",
      "image":{"file_name":"f","size":10.7,"url":"u","width":2,"height":3,"content_type":"image/png"}},
      "secondary":[{"upper":"Wins","lower":"12"},{"lower":"x"}]},"provider_user_id":"p","rank":2.9,
      "updated_at":1700000000}]})");
  // Fractions are cut on reading, so rank 2.9 becomes 2 and size 10.7 becomes 10. The second
  // statistic has no "upper" and gets an empty label.
  auto result = CommunityUserDataCardsResult::fromJson(j);
  ASSERT_EQ(result.dataCards.size(), 1u);
  const auto& c = result.dataCards[0];
  EXPECT_EQ(c.displayOrder, 2);
  EXPECT_EQ(c.content.header->image->size, 10);
  EXPECT_EQ(c.content.statistics[1].label, "");
  EXPECT_EQ(c.updatedAt->toSecsSinceEpoch(), 1700000000);
  EXPECT_EQ(CommunityUserDataCardsResult::fromJson(result.toJson()), result);
  EXPECT_EQ(CommunityUserDataCardsResult::fromJson(result.toJson()).hash(), result.hash());
  EXPECT_EQ(jsonKeys(c.toJson()), (Keys{"app_id", "data", "provider_user_id", "rank", "updated_at"}));
}

TEST(DataCards, DecodeFailures) {
  // Each entry breaks one thing, starting with the two required keys and going down to the type of
  // a header text. A single bad card fails the whole result; it is not skipped.
  const char* bad[] = {
      R"({"cards":[{"data":{}}]})",
      R"({"cards":[{"app_id":"a"}]})",
      R"({"cards":[{"app_id":"a","data":[]}]})",
      R"({"cards":[{"app_id":"a","data":{"primary":"x"}}]})",
      R"({"cards":[{"app_id":"a","data":{"secondary":{}}}]})",
      R"({"cards":[{"app_id":"a","data":{"primary":{"image":[]}}}]})",
      R"({"cards":[{"app_id":"a","data":{"primary":{"upper":1}}}]})",
      R"({"cards":[{"app_id":"a","data":{},"provider_user_id":5}]})",
      R"({"cards":{}})",
  };
  for (const char* s : bad) EXPECT_THROW(CommunityUserDataCardsResult::fromJson(Json::parse(s)), RecordDecodeError) << s;
}

TEST(DataCards, SortAndReorder) {
  // Sets just the app id and the rank, which is all that sorting and renumbering look at here.
  auto card = [](std::string app, int64_t rank) {
    CommunityUserDataCardStruct c;
    c.providerAppId = std::move(app);
    c.displayOrder = rank;
    return c;
  };
  auto sorted = sortedDataCards({card("B", 5), card("A", 1), card("C", 9)});
  EXPECT_EQ(sorted[0].providerAppId, "A");
  EXPECT_EQ(sorted[2].providerAppId, "C");
  // The user moves C to the front: C, A, B.
  auto items = dataCardOrderItems({sorted[2], sorted[0], sorted[1]});
  // Ranks are numbered afresh from 1 by position in the list, ignoring the old values: C had 9 and
  // gets 1, A had 1 and gets 2.
  Json body = Json::array();
  for (const auto& i : items) body.push_back(i.toJson());
  EXPECT_EQ(body.dump(), R"([{"app_id":"C","rank":1},{"app_id":"A","rank":2},{"app_id":"B","rank":3}])");
}

TEST(ReadState, JsonCarriesThreeFields) {
  // The message id is text in JSON and a 64-bit integer in memory, while the count is a plain
  // number. The missing id reads as an empty string and is written that way.
  auto r = ReadStateStruct::fromJson(Json::parse(R"({"last_message_id":"42","count":3})"));
  EXPECT_EQ(r.lastMessageId, 42);
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.id, "");
  EXPECT_FALSE(r.firstUnreadId);
  EXPECT_FALSE(r.syncedId);
  EXPECT_TRUE(r.atMessageIds.empty());
  EXPECT_EQ(r.toJson().dump(), R"({"last_message_id":"42","count":3,"id":""})");

  auto local = r.copyWith({.firstUnreadId = int64_t(7), .syncedId = int64_t(40), .atMessageIds = std::set<int64_t>{9, 8}});
  EXPECT_EQ(local.toJson(), r.toJson());  // local fields are not written
  // Equality includes the local fields, so two states can differ while their JSON is identical.
  // Comparing JSON is no substitute for comparing records.
  EXPECT_NE(local, local.copyWith({.syncedId = int64_t(41)}));
  // The mentioned message ids form a set, so the order in which they are given does not matter.
  EXPECT_EQ(local, local.copyWith({.atMessageIds = std::set<int64_t>{8, 9}}));
  EXPECT_EQ(local.copyWith({.syncedId = kClear}).syncedId, std::nullopt);

  // Message ids above 2^53 keep every digit.
  auto big = ReadStateStruct::fromJson(Json::parse(R"({"last_message_id":"9223372036854775807","count":0})"));
  EXPECT_EQ(big.toJson()["last_message_id"], "9223372036854775807");

  // A message id must be text that is a number from end to end: the bare number 42 and the text
  // "4x" both fail. The count is also required and may not be text, and an id that is present must
  // be a string.
  const char* bad[] = {R"({"count":3})", R"({"last_message_id":42,"count":3})", R"({"last_message_id":"4x","count":3})",
                       R"({"last_message_id":"42"})", R"({"last_message_id":"42","count":"3"})",
                       R"({"last_message_id":"42","count":3,"id":5})"};
  for (const char* s : bad) EXPECT_THROW(ReadStateStruct::fromJson(Json::parse(s)), RecordDecodeError) << s;
}

TEST(ReadState, RemarksAndSearchKeys) {
  auto remark = UserRemarkStruct::fromJson(Json::parse(R"({"user_id":"1","remark":"Bob"})"));
  EXPECT_EQ(remark.toJson().dump(), R"({"user_id":"1","remark":"Bob"})");
  // Empty braces keep the user id and the remark; the third argument sets the note, which the
  // plain remark above leaves out of its JSON.
  auto noted = remark.copyWith({}, {}, std::string("met at work"));
  EXPECT_EQ(UserRemarkStruct::fromJson(noted.toJson()), noted);
  EXPECT_THROW(UserRemarkStruct::fromJson(Json::parse(R"({"user_id":"1"})")), RecordDecodeError);
  EXPECT_THROW(UserRemarkStruct::fromJson(Json::parse(R"({"remark":"Bob"})")), RecordDecodeError);

  SearchKeyModel keys{{"b", "a"}};
  // copyWith replaces the whole list and does not merge into it. The order of the keys is part of
  // equality, so the same two keys swapped make a different model.
  EXPECT_EQ(keys.copyWith(std::vector<std::string>{"c", "b", "a"}).keys.front(), "c");
  EXPECT_NE(keys, (SearchKeyModel{{"a", "b"}}));
}
