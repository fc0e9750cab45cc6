/*
 * Pins the topic rules as plain input and output, with no service or widgets involved. Two helpers
 * carry the reordering test: one builds a list from ids, the other flattens a result to text, so a
 * single comparison covers order and positions together. The other tests call their rule directly.
 */
#include <gtest/gtest.h>

#include "app/pages/circle/src/circle_topic_rules.h"

namespace korvella::circle {
namespace {

// The size is read before the push, so positions start ten apart (0, 10, 20, 30) and a move that
// did not renumber would fail the comparison.
std::vector<models::TopicModel> topics(std::initializer_list<const char*> ids) {
  std::vector<models::TopicModel> out;
  for (const char* id : ids) out.push_back(models::TopicModel{.name = std::string("n") + id, .topicId = id,
                                                              .position = int64_t(out.size()) * 10});
  return out;
}

std::string order(const std::vector<models::TopicModel>& list) {
  std::string out;
  for (const auto& t : list) out += t.topicId + ":" + std::to_string(t.position) + " ";
  return out;
}

TEST(CircleTopicRules, BlankNamesAreRefusedAndNamesTrimmed) {
  EXPECT_EQ(topicNameToSend(""), std::nullopt);
  EXPECT_EQ(topicNameToSend("   \t "), std::nullopt);
  EXPECT_EQ(topicNameToSend("  Travel "), std::optional<std::string>("Travel"));
}

// The target is the index in the finished list: moving 0 to 3 puts "a" last, after "d".
TEST(CircleTopicRules, MovedTopicsRenumberInTheNewOrder) {
  struct Case { int from, to; std::string expected; };
  for (const Case& c : std::vector<Case>{
           {2, 0, "c:0 a:1 b:2 d:3 "},  // the third to the top
           {0, 3, "b:0 c:1 d:2 a:3 "},
           {1, 2, "a:0 c:1 b:2 d:3 "},
           {1, 1, "a:0 b:1 c:2 d:3 "},
           {5, 0, "a:0 b:1 c:2 d:3 "},  // out of range: the order stays, positions still from 0
       })
    EXPECT_EQ(order(movedTopics(topics({"a", "b", "c", "d"}), c.from, c.to)), c.expected) << c.from << "->" << c.to;
}

TEST(CircleTopicRules, TheLimitAndItsCount) {
  EXPECT_TRUE(mayAddTopic(49));
  EXPECT_FALSE(mayAddTopic(50));
  EXPECT_EQ(topicCountText(3, true), "3/50");
  EXPECT_EQ(topicCountText(3, false), "(3/50)");
}

TEST(CircleTopicRules, ADismissedSheetKeepsTheFilter) {
  const std::optional<std::string> g1 = "g1";
  EXPECT_EQ(filterAfterSheet(g1, CommunityChoice()), g1);
  // A choice that holds "no community" clears the filter, unlike the empty choice above.
  EXPECT_EQ(filterAfterSheet(g1, CommunityChoice(std::optional<std::string>())), std::nullopt);
  EXPECT_EQ(filterAfterSheet(std::nullopt, CommunityChoice(std::optional<std::string>("g2"))), "g2");
}

TEST(CircleTopicRules, FewestColumnsWithinTheMaximumWidth) {
  struct Case { double width, max, spacing; int expected; };
  // Two columns of 240 with a gap of 12 cover 2 * 240 + 12 = 492, so a width of 493 needs a third.
  for (const Case& c : std::vector<Case>{{0, 240, 12, 1}, {240, 240, 12, 1}, {241, 240, 12, 2}, {492, 240, 12, 2},
                                         {493, 240, 12, 3}, {732, 260, 12, 3}})
    EXPECT_EQ(columnsForMaxWidth(c.width, c.max, c.spacing), c.expected) << c.width;
}

}  // namespace
}  // namespace korvella::circle
