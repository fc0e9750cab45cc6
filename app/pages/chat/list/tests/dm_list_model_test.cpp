/*
 * Checks DmListModel through its public roles and the signals it sends to views. The fixture
 * replaces the provider of row inputs with one notifier per conversation id, so a test can read a
 * row's state, change it and set it back, then see what the model reports. The clock is shared by
 * the whole process, so a time source set by one test has to be removed before the next.
 */
#include <gtest/gtest.h>

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include "app/pages/chat/list/src/dm_list_model.h"
#include "data_access_layer/src/models/identifiers.h"

namespace {

using namespace korvella;
using chat::DmListModel;

// The conversation state the rows read, set by the tests.
class TestInput : public provider::Notifier<chat::DmRowInput> {
 public:
  explicit TestInput(std::string id) : id_(std::move(id)) {}
  // The default state names the group after its id, so a title tells which conversation a row
  // really shows.
  chat::DmRowInput build(provider::Ref&) override {
    chat::DmRowInput in;
    in.dm = models::DmChannelStruct{};
    in.dm->channelId = id_;
    in.dm->type = models::ChannelType::groupChat;
    in.dm->name = "Group " + id_;
    return in;
  }
  void set(chat::DmRowInput in) { setState(std::move(in)); }

 private:
  std::string id_;
};
const provider::NotifierFamily<TestInput, std::string> testInputProvider{"testInputProvider"};

std::vector<std::string> ids(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

class DmListModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container.overrideWith(chat::dmRowInputProvider, [](provider::Ref& ref, const std::string& id) {
      // Watching, rather than reading once, is what lets a later set() reach the model's row.
      return ref.watch(testInputProvider(id));
    });
    model.setContainer(&container);
  }
  // The clock test's source refers to a local variable, which must not be called once that test
  // has ended.
  void TearDown() override { chat::DmListClock::shared().setNowSource({}); }
  QString title(int row) const { return model.data(model.index(row), DmListModel::TitleRole).toString(); }

  // Declared before the model, which is given its address, so that it is destroyed after it.
  provider::Container container;
  DmListModel model;
};

TEST_F(DmListModelTest, ReordersByMovesNeverAReset) {
  // Checks the model's consistency as its signals arrive, and aborts on the first violation.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.setIds(ids({"a", "b", "c", "d", "e"}));
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
  QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);

  struct Step {
    std::vector<std::string> next;
    int moves, inserts, removes;
  };
  // Each step starts from the order the one before it left. In the fourth, x and c are not
  // neighbours, so they take two removals; in the fifth, lifting e, d and b in turn leaves a last,
  // which makes three moves; in the sixth, "x y", "z w" and "v" are three runs.
  const std::vector<Step> steps{
      {ids({"d", "a", "b", "c", "e"}), 1, 0, 0},  // a new message lifts one row
      {ids({"a", "b", "c", "e", "d"}), 1, 0, 0},  // one row sinks to the end
      {ids({"a", "x", "b", "c", "e", "d"}), 0, 1, 0},
      {ids({"a", "b", "e", "d"}), 0, 0, 2},
      {ids({"e", "d", "b", "a"}), 3, 0, 0},
      {ids({"x", "y", "e", "d", "z", "w", "b", "a", "v"}), 0, 3, 0},  // new ids go in by runs
  };
  for (const auto& s : steps) {
    // Spies keep adding up, so they are emptied to count this step alone.
    moves.clear();
    inserts.clear();
    removes.clear();
    model.setIds(s.next);
    EXPECT_EQ(model.ids(), s.next);
    EXPECT_EQ(int(moves.size()), s.moves);
    EXPECT_EQ(int(inserts.size()), s.inserts);
    EXPECT_EQ(int(removes.size()), s.removes);
    // The titles are compared as well as the ids, so a row that moved without its content would
    // show.
    for (int i = 0; i < model.count(); ++i)
      EXPECT_EQ(title(i), QString::fromStdString("Group " + s.next[std::size_t(i)]));
  }
  EXPECT_EQ(resets.size(), 0);

  // A first fill is one insertion.
  DmListModel fresh;
  fresh.setContainer(&container);
  QSignalSpy filled(&fresh, &QAbstractItemModel::rowsInserted);
  std::vector<std::string> many;
  for (int i = 0; i < 1000; ++i) many.push_back(std::to_string(i));
  fresh.setIds(many);
  EXPECT_EQ(filled.size(), 1);
  EXPECT_EQ(fresh.ids(), many);
}

TEST_F(DmListModelTest, AShownRowFollowsItsConversation) {
  model.setIds(ids({"a", "b"}));
  EXPECT_EQ(title(1), "Group b");
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  auto in = container.read(testInputProvider("b"));
  in.dm->name = "Renamed";
  in.unread = 3;
  container.notifier(testInputProvider("b")).set(in);
  container.flush();
  // The number of signals is left open; what matters is that the last one names row 1.
  ASSERT_GE(changed.size(), 1);
  EXPECT_EQ(changed.last().at(0).value<QModelIndex>().row(), 1);
  EXPECT_EQ(title(1), "Renamed");
  EXPECT_EQ(model.data(model.index(1), DmListModel::BadgeCountRole).toInt(), 3);
}

TEST_F(DmListModelTest, TheSharedClockMovesTimesOn) {
  QDateTime now = QDateTime::fromMSecsSinceEpoch(1760000000000, Qt::UTC);
  // Captured by reference, so changing `now` below moves the shared clock.
  chat::DmListClock::shared().setNowSource([&now] { return now; });
  auto in = container.read(testInputProvider("a"));
  // An id carries its creation time in milliseconds above its low 22 bits, counted from kEpochMs.
  // This message is 5 seconds old.
  in.last = boxes::LastMessageState{(1760000000000 - 5000 - models::Snowflake::kEpochMs) << 22, "hi", "7", 0};
  container.notifier(testInputProvider("a")).set(in);
  model.setIds(ids({"a"}));
  EXPECT_EQ(model.data(model.index(0), DmListModel::TimeTextRole).toString(), "Just Now");
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // The message is now 65 seconds old, which reads as one whole minute.
  now = now.addSecs(60);
  chat::DmListClock::shared().tick();
  ASSERT_EQ(changed.size(), 1);
  // The tick reports just the roles that depend on time, in this order.
  EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), (QList<int>{DmListModel::TimeTextRole, DmListModel::ConversationRole}));
  EXPECT_EQ(model.data(model.index(0), DmListModel::TimeTextRole).toString(), "1 minute ago");
  EXPECT_TRUE(chat::DmListClock::shared().running());  // one timer, shared by every list
}

TEST_F(DmListModelTest, SelectionShowsTheMessageInsteadOfTheDraft) {
  auto in = container.read(testInputProvider("a"));
  // The smallest id with a time of its own: one millisecond past the id epoch.
  in.last = boxes::LastMessageState{1 << 22, "sent text", "7", 0};
  db::Draft d;
  d.key = "a";
  d.content = "unsent";
  in.draft = d;
  container.notifier(testInputProvider("a")).set(in);
  model.setIds(ids({"a"}));
  EXPECT_EQ(model.data(model.index(0), DmListModel::PreviewRole).toString(), "unsent");
  // Selecting the conversation hides the draft, though the draft itself is still in the input.
  model.setSelected("a");
  EXPECT_EQ(model.data(model.index(0), DmListModel::PreviewRole).toString(), "sent text");
  EXPECT_TRUE(model.data(model.index(0), DmListModel::SelectedRole).toBool());
}

}  // namespace
