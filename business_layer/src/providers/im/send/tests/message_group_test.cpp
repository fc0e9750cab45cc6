// Runs of the message list: author, five-minute window, replies, recalls, days.
#include "business_layer/src/providers/im/send/message_group.h"

#include <gtest/gtest.h>

namespace korvella::bl {
namespace {

using models::MessagePtr;

// Noon leaves twelve hours on either side, so offsets of seconds or minutes stay within one local
// day and only the midnight case crosses it.
const QDateTime kNoon(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime);

// The optional members come last with defaults, so an ordinary row in the table is just id, author
// and seconds.
struct Msg {
  int64_t id;
  std::string author;
  int64_t secondsFromNoon;
  bool reply = false;
  bool recalled = false;
  models::MessageType type = models::MessageType::text;
};

// Rows are keyed by id, so ids within one window must differ; a repeated one would replace the
// earlier row.
MessageListState windowOf(const std::vector<Msg>& rows) {
  MessageListState s;
  for (const Msg& r : rows) {
    auto m = std::make_shared<models::MessageStruct>(r.id, "70", "x", kNoon.addSecs(r.secondsFromNoon));
    m->author = r.author;
    m->type = r.type;
    // That a reference is set marks the row as a reply; the id is the same for each such row.
    if (r.reply) m->referenceId = 1;
    if (r.recalled) m->retractId = r.author;
    s.list[r.id] = m;
  }
  return s;
}

// Each run as (last id, its ids, starts a new day).
struct GroupRun {
  int64_t key;
  std::vector<int64_t> ids;
  bool newDay;
  // Member-wise equality lets whole vectors of runs be compared in one expectation.
  bool operator==(const GroupRun&) const = default;
};
std::vector<GroupRun> runs(const MessageListState& s) {
  std::vector<GroupRun> out;
  for (const auto& [key, g] : messagesGroupList(s)) {
    GroupRun r{key, {}, g.newDay};
    for (const auto& m : g.messages) r.ids.push_back(m->messageId);
    // Checked here so that every table case also proves that runs start out collapsed.
    EXPECT_FALSE(g.expanded);
    out.push_back(r);
  }
  return out;
}

TEST(MessageGroupTest, RunsTable) {
  const int64_t h = 3600;
  struct Case {
    const char* name;
    std::vector<Msg> window;
    std::vector<GroupRun> expected;
  };
  // The limit fits a gap counted in whole minutes: 359 s is 5 minutes and merges, 360 s is 6 and
  // splits. The midnight rows are only 60 s apart, yet split because the day changes, and both
  // runs open a day. Author "1" marks a system notice, which never merges in the table even at 10
  // s. A start message opens no day, and neither does the message after it on the same day.
  const std::vector<Case> cases = {
      {"three within five minutes", {{1, "7", 0}, {2, "7", 120}, {3, "7", 290}}, {{3, {1, 2, 3}, true}}},
      {"a reply starts a run", {{1, "7", 0}, {2, "7", 10, true}}, {{1, {1}, true}, {2, {2}, false}}},
      {"5 min 59 s merge", {{1, "7", 0}, {2, "7", 359}}, {{2, {1, 2}, true}}},
      {"6 min split", {{1, "7", 0}, {2, "7", 360}}, {{1, {1}, true}, {2, {2}, false}}},
      {"another author", {{1, "7", 0}, {2, "8", 10}}, {{1, {1}, true}, {2, {2}, false}}},
      {"after a recall", {{1, "7", 0, false, true}, {2, "7", 10}}, {{1, {1}, true}, {2, {2}, false}}},
      {"after a system notice", {{1, "1", 0}, {2, "1", 10}}, {{1, {1}, true}, {2, {2}, false}}},
      {"midnight splits", {{1, "7", 12 * h - 30}, {2, "7", 12 * h + 30}}, {{1, {1}, true}, {2, {2}, true}}},
      {"the start message opens no divider",
       {{1, "7", 0, false, false, models::MessageType::start}, {2, "8", 10}},
       {{1, {1}, false}, {2, {2}, false}}},
  };
  // The trace names the failing row, as the expectation itself is the same line for all of them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(runs(windowOf(c.window)), c.expected);
  }
}

// Id 30 is the third entry, so its index is 2. Id 25 falls between 20 and 30 and must give no
// index rather than that of a neighbour.
TEST(MessageGroupTest, IndexOfMessage) {
  const auto s = windowOf({{10, "7", 0}, {20, "7", 1}, {30, "7", 2}});
  EXPECT_EQ(getIndexOfMessage(s, 30), 2u);
  EXPECT_EQ(getIndexOfMessage(s, 25), std::nullopt);
  // With no earlier message to compare, the answer is false, not a crash on the null pointer.
  EXPECT_FALSE(lastMessageSentOnSameDay(nullptr, *s.list.at(10)));
}

}  // namespace
}  // namespace korvella::bl
