// The message list's row arithmetic, view state and model, over the real message store of a channel.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtTest/QSignalSpy>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <limits>

#include "app/components/im/message_list/message_list.h"
#include "app/components/im/message_list/list_extras.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/im/reference_message.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "provider/src/provider.h"

namespace korvella::im {
namespace {

using models::MessagePtr;
using models::MessageStruct;

MessagePtr msg(int64_t id, const std::string& author = "7", QDateTime time = {}) {
  if (!time.isValid()) time = QDateTime(QDate(2026, 12, 1), QTime(10, 0)).addSecs(id * 60);
  auto m = std::make_shared<MessageStruct>(id, "c1", "m" + std::to_string(id), time);
  m->author = author;
  return m;
}

TEST(MessageListRows, RowToWindowPosition) {
  struct Case {
    int row, n, e, position;
  };
  // n messages, e extra rows: rows 0..e show the newest, e + 1 the newest message, n + e + 1 the oldest.
  for (const Case& c :
       {Case{0, 10, 0, 9}, Case{1, 10, 0, 9}, Case{2, 10, 0, 8}, Case{10, 10, 0, 0}, Case{11, 10, 0, 0},
        Case{0, 10, 1, 9}, Case{1, 10, 1, 9}, Case{2, 10, 1, 9}, Case{3, 10, 1, 8}, Case{12, 10, 1, 0}}) {
    EXPECT_EQ(windowPosition(c.row, c.n, c.e), c.position) << c.row << " " << c.n << " " << c.e;
    if (c.row > c.e && c.row <= c.n + c.e) {
      EXPECT_EQ(rowOfPosition(c.position, c.n, c.e), c.row);
    }
  }
}

TEST(MessageListRows, AtBottomRule) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    ItemPosition bottom;
    int e;
    bool atBottom;
  };
  for (const Case& c : {Case{{0, 0, 0}, 0, true}, Case{{1, -0.05, 0.05}, 0, true}, Case{{1, -0.06, 0.05}, 0, false},
                        Case{{1, nan, 0.1}, 0, true}, Case{{2, 0, 0.1}, 0, false}, Case{{1, 0, 0.1}, 1, true},
                        Case{{2, -0.05, 0.05}, 1, true}, Case{{3, 0, 0.1}, 1, false}}) {
    EXPECT_EQ(checkAtBottom(c.bottom, c.e), c.atBottom) << c.bottom.index << " " << c.e;
  }
  // No positions: row 0, at the bottom; the top row is 0.
  EXPECT_EQ(maxPosition({}), (ItemPosition{0, 0, 0}));
  EXPECT_EQ(minIndex({}), 0);
  // The bottom-most row is the smallest trailing edge above 0; the top-most the largest leading edge below 1.
  const std::vector<ItemPosition> seen{{0, -0.1, -0.02}, {1, -0.02, 0.3}, {2, 0.3, 0.8}, {3, 0.8, 1.3}};
  EXPECT_EQ(maxPosition(seen).index, 1);
  EXPECT_EQ(minIndex(seen), 3);
}

TEST(MessageListRows, DividerAndDate) {
  auto start = msg(1);
  start->type = models::MessageType::start;
  auto a = msg(10), b = msg(20), c = msg(30);
  EXPECT_FALSE(shouldShowNewMessageDivider(std::nullopt, *b, a.get()));
  EXPECT_TRUE(shouldShowNewMessageDivider(10, *b, a.get()));
  EXPECT_TRUE(shouldShowNewMessageDivider(15, *b, a.get()));
  EXPECT_FALSE(shouldShowNewMessageDivider(20, *b, a.get()));
  EXPECT_FALSE(shouldShowNewMessageDivider(10, *a, nullptr));
  EXPECT_TRUE(shouldShowNewMessageDivider(0, *a, start.get()));
  EXPECT_FALSE(shouldShowNewMessageDivider(0, *c, b.get()));

  EXPECT_FALSE(showDateDivider(*start, nullptr));
  EXPECT_TRUE(showDateDivider(*a, nullptr));
  EXPECT_FALSE(showDateDivider(*b, a.get()));
  auto late = msg(40, "7", QDateTime(QDate(2026, 12, 1), QTime(23, 59)));
  auto early = msg(41, "7", QDateTime(QDate(2026, 12, 2), QTime(0, 0)));
  EXPECT_TRUE(showDateDivider(*early, late.get()));
}

TEST(MessageListRows, OpeningAlignment) {
  // 20 messages; c = n - s counts from the newest (1).
  EXPECT_EQ(openingAlignment(12, 20, 800), (ListAlignment{8, 16.0 / 800}));
  EXPECT_EQ(openingAlignment(11, 20, 800), (ListAlignment{10, 1.0}));
  EXPECT_EQ(openingAlignment(0, 20, 800), (ListAlignment{21, 1.1}));
}

TEST(MessageListRows, DividerDateFollowsStartLocale) {
  // The test runner's LANG: the pattern holds the abbreviated month and the year.
  const QString text = dividerDateText(QDateTime(QDate(2026, 3, 7), QTime(12, 0)));
  EXPECT_TRUE(text.contains(QStringLiteral("2026"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QLocale::system().monthName(3, QLocale::ShortFormat))) << text.toStdString();
}

// ---- the model over a changing window ----

struct ModelEvents {
  explicit ModelEvents(MessageListModel& m)
      : inserted(&m, &QAbstractItemModel::rowsInserted),
        removed(&m, &QAbstractItemModel::rowsRemoved),
        changed(&m, &QAbstractItemModel::dataChanged),
        reset(&m, &QAbstractItemModel::modelReset) {}
  QSignalSpy inserted, removed, changed, reset;
};

std::vector<int64_t> ids(const MessageListModel& m) {
  std::vector<int64_t> out;
  for (const auto& r : m.rows()) out.push_back(r->messageId);
  return out;
}

TEST(MessageListModelTest, OrderedMergeMakesRowChanges) {
  MessageListModel model;
  std::vector<MessagePtr> window{msg(1), msg(2), msg(3), msg(4)};
  {
    ModelEvents ev(model);
    model.setWindow(window);
    EXPECT_EQ(ev.reset.count(), 1);
  }
  EXPECT_EQ(ids(model), (std::vector<int64_t>{4, 3, 2, 1}));

  // A newer message: one insert at row 0, the old newest row's marks refreshed; no reset.
  window.push_back(msg(5));
  {
    ModelEvents ev(model);
    model.setWindow(window);
    EXPECT_EQ(ev.reset.count(), 0);
    ASSERT_EQ(ev.inserted.count(), 1);
    EXPECT_EQ(ev.inserted[0][1].toInt(), 0);
    EXPECT_EQ(ev.inserted[0][2].toInt(), 0);
    EXPECT_EQ(ev.removed.count(), 0);
    for (const auto& c : ev.changed) EXPECT_LE(c[0].value<QModelIndex>().row(), 1);
  }
  // An older page of two at the end, one message removed in the middle, one record replaced.
  auto edited = msg(4);
  window = {msg(-1), msg(0), window[0], window[1], edited, window[4]};
  {
    ModelEvents ev(model);
    model.setWindow(window);
    EXPECT_EQ(ev.reset.count(), 0);
    // Oldest first: the older page goes in below the five rows, then message 3 leaves.
    ASSERT_EQ(ev.inserted.count(), 1);
    EXPECT_EQ(ev.inserted[0][1].toInt(), 5);
    EXPECT_EQ(ev.inserted[0][2].toInt(), 6);
    ASSERT_EQ(ev.removed.count(), 1);
    EXPECT_EQ(ev.removed[0][1].toInt(), 2);  // message 3
    bool editedTouched = false;
    for (const auto& c : ev.changed) editedTouched |= c[0].value<QModelIndex>().row() == 1;
    EXPECT_TRUE(editedTouched);
    // Neighbours only: the untouched newest row is not refreshed.
    for (const auto& c : ev.changed) EXPECT_NE(c[0].value<QModelIndex>().row(), -1);
  }
  EXPECT_EQ(ids(model), (std::vector<int64_t>{5, 4, 2, 1, 0, -1}));
  EXPECT_EQ(model.rows()[1], edited);

  // A window that shares nothing replaces the rows at once.
  {
    ModelEvents ev(model);
    model.setWindow({msg(100), msg(101)});
    EXPECT_EQ(ev.reset.count(), 1);
  }
  EXPECT_EQ(ids(model), (std::vector<int64_t>{101, 100}));
}

TEST(MessageListModelTest, SendStatusChangedInPlaceRefreshesItsRow) {
  // The send path marks its own pending entry sending, failed or sent without replacing it.
  MessageListModel model;
  auto pending = msg(3);
  pending->sendStatus = models::SendStatus::sendingWithoutLoading;
  const auto a = msg(1), b = msg(2);
  model.setWindow({a, b, pending});
  for (auto status : {models::SendStatus::sending, models::SendStatus::failed}) {
    pending->sendStatus = status;
    ModelEvents ev(model);
    model.setWindow({a, b, pending});
    ASSERT_GE(ev.changed.count(), 1);
    EXPECT_EQ(ev.changed.first().at(0).value<QModelIndex>().row(), 0);
  }
  ModelEvents unchanged(model);
  model.setWindow({a, b, pending});
  EXPECT_EQ(unchanged.changed.count(), 0);
}

TEST(MessageListModelTest, RolesFromNeighbours) {
  MessageListModel model;
  auto start = msg(1, "2");
  start->type = models::MessageType::start;
  model.setWindow({start, msg(2), msg(3), msg(4, "8")});
  model.setDividerId(2);
  auto role = [&](int row, int r) { return model.data(model.index(row), r); };
  // Rows newest first: 4 (other author), 3 (after the read position), 2, start.
  EXPECT_TRUE(role(1, MessageListModel::ShowDividerRole).toBool());
  EXPECT_FALSE(role(1, MessageListModel::HideUserRowRole).toBool());  // the divider breaks the merge
  EXPECT_FALSE(role(0, MessageListModel::HideUserRowRole).toBool());
  EXPECT_FALSE(role(3, MessageListModel::ShowDateRole).toBool());
  EXPECT_FALSE(role(2, MessageListModel::ShowDateRole).toBool());  // the same day as the start
  model.setDividerId(std::nullopt);
  EXPECT_TRUE(role(1, MessageListModel::HideUserRowRole).toBool());
  // Left corners (top, bottom) tighten inside one author's run, never against the start notice.
  EXPECT_EQ(role(1, MessageListModel::CornersRole).toPointF(), QPointF(4, 12));
  EXPECT_EQ(role(2, MessageListModel::CornersRole).toPointF(), QPointF(12, 4));
  EXPECT_EQ(role(0, MessageListModel::CornersRole).toPointF(), QPointF(12, 12));
  // A message of the run leaves: the row now above the gap is refreshed and rounds its lower corner.
  ModelEvents ev(model);
  model.setWindow({start, msg(2), msg(4, "8")});
  bool refreshed = false;
  for (const auto& c : ev.changed) refreshed |= c[0].value<QModelIndex>().row() == 1;
  EXPECT_TRUE(refreshed);
  EXPECT_EQ(role(1, MessageListModel::CornersRole).toPointF(), QPointF(12, 12));
}

// ---- the view state with a scripted visible-rows feed ----

// Signed in with real boxes and database; the scripted debounce runs when a case says so.
class MessageListUITest : public bl::testing::ImTest {
 protected:
  void SetUp() override {
    bl::testing::ImTest::SetUp();
    provider::Container::setRoot(&root);
    hooks.debounce = [this](const std::string& tag, std::chrono::milliseconds, std::function<void()> f) {
      pending[tag] = std::move(f);
    };
    hooks.homeChatVisible = [this] { return chatVisible; };
    hooks.countAfter = [this](std::string, int64_t id) -> QCoro::Task<int64_t> {
      counted.push_back(id);
      co_return 0;
    };
    sub = root.listen(bl::messagesProvider("c1"), [](const auto*, const auto&) {});
    auto& store = root.notifier(bl::messagesProvider("c1"));
    for (int64_t id = 1; id <= 50; ++id) store.mutableCurrent().list[id] = msg(id);
    // Nothing older to load unless a case says so.
    store.mutableCurrent().historyState = {false, false};
  }
  void TearDown() override {
    sub = {};
    provider::Container::setRoot(nullptr);
    bl::testing::ImTest::TearDown();
  }
  void run(const std::string& prefix) {
    for (auto it = pending.begin(); it != pending.end();) {
      if (it->first.rfind(prefix, 0) == 0) {
        auto f = std::move(it->second);
        it = pending.erase(it);
        f();
      } else {
        ++it;
      }
    }
  }
  bl::Messages& store() { return root.notifier(bl::messagesProvider("c1")); }

  provider::Container root;
  provider::Subscription sub;
  MessageListUI::Hooks hooks;
  std::map<std::string, std::function<void()>> pending;
  std::vector<int64_t> counted;
  bool chatVisible = true;
};

TEST_F(MessageListUITest, PositionsSetAtBottomAndIndexes) {
  MessageListUI ui(root, "g1", "c1", hooks);
  ui.onPositions({{0, 0.02, 0.02}, {1, 0.02, 0.2}, {2, 0.2, 0.5}, {3, 0.5, 1.1}});
  EXPECT_TRUE(ui.isAtBottom);
  run("im-list-list-scroll-c1");
  EXPECT_EQ(ui.lastBottomIndex, 49);
  EXPECT_EQ(ui.lastTopIndex, 47);
  ASSERT_TRUE(pending.count("im-list-check-c1"));

  // Scrolled up: row 3 the bottom-most visible row.
  ui.onPositions({{3, -0.1, 0.4}, {4, 0.4, 1.2}});
  EXPECT_FALSE(ui.isAtBottom);
  run("im-list-");
  EXPECT_EQ(ui.lastBottomIndex, 47);
  ASSERT_EQ(counted.size(), 0u);  // no unread messages: cleared without counting
}

TEST_F(MessageListUITest, UnchangedRangeRequestsNothing) {
  MessageListUI ui(root, "g1", "c1", hooks);
  ui.onPositions({{1, 0, 0.5}, {2, 0.5, 1.2}});
  run("im-list-list-scroll-");
  pending.clear();
  ui.onPositions({{1, -0.01, 0.49}, {2, 0.49, 1.19}});
  run("im-list-list-scroll-");
  EXPECT_FALSE(pending.count("im-list-check-c1"));
}

TEST_F(MessageListUITest, OlderPageFromTopPositionTwo) {
  store().mutableCurrent().historyState = {true, false};
  // Rows of a 50-message window: the top row 49 is window position 1, 48 is 2, 47 is 3.
  struct Case {
    int topRow;
    bool loads;
  };
  for (const Case& c : {Case{48, true}, Case{47, false}}) {
    MessageListUI ui(root, "g1", "c1", hooks);
    store().mutableCurrent().historyState = {true, false};
    ui.onPositions({{c.topRow - 1, 0, 0.6}, {c.topRow, 0.6, 1.1}});
    run("im-list-list-scroll-");
    EXPECT_EQ(store().current().historyState.isLoading, c.loads) << c.topRow;
  }
}

TEST_F(MessageListUITest, UnreadChecksOfChannelsOnlyWhileChatShows) {
  chatVisible = false;
  {
    MessageListUI ui(root, "g1", "c1", hooks);
    ui.onPositions({{1, 0, 0.5}});
    run("im-list-list-scroll-");
    EXPECT_FALSE(pending.count("im-list-check-c1"));
  }
  {
    MessageListUI ui(root, "dm", "c1", hooks);
    ui.onPositions({{1, 0, 0.5}});
    run("im-list-list-scroll-");
    EXPECT_TRUE(pending.count("im-list-check-c1"));
  }
}

TEST_F(MessageListUITest, ExtraRowKeepsReadPositionOnBottomMessage) {
  // One extra row below the newest message: row 2 is the newest message, not the one before it.
  MessageListUI ui(root, "g1", "c1", hooks);
  ui.onPositions({{0, 0.02, 0.02}, {1, 0.02, 0.1}, {2, 0.1, 0.4}, {3, 0.4, 1.1}}, 1);
  EXPECT_TRUE(ui.isAtBottom);
  run("im-list-list-scroll-");
  EXPECT_EQ(ui.lastBottomIndex, 49);
  EXPECT_EQ(ui.lastTopIndex, 48);
}

TEST_F(MessageListUITest, LoadedJumpFlashesWithoutTouchingStore) {
  hooks.flashTime = std::chrono::milliseconds(20);
  MessageListUI ui(root, "g1", "c1", hooks);
  int notified = 0;
  ui.onChanged = [&] { ++notified; };
  const auto before = store().current().list;
  bool done = false;
  [](MessageListUI& ui, bool& done) -> QCoro::Task<> {
    co_await ui.jumpToMessage(20);
    done = true;
  }(ui, done);
  while (!done) QCoreApplication::processEvents();
  EXPECT_EQ(ui.listKey, 1);
  EXPECT_EQ(ui.flashMessageId, 20);
  EXPECT_EQ(store().current().list, before);
  EXPECT_EQ(store().current().initMessageId, 20);
  QElapsedTimer clock;
  clock.start();
  while (ui.flashMessageId && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_FALSE(ui.flashMessageId);
}

TEST_F(MessageListUITest, ShownListsFillTheirSlotsAndLeaveNewerOnesAlone) {
  std::vector<std::string> exits;
  auto sub = GlobalEvents::instance().listen<GlobalEventExitChannel>(
      [&](const GlobalEventExitChannel& e) { exits.push_back(e.channelId); });
  auto first = std::make_unique<MessageListController>();
  first->setCommunityId("g1");
  first->setChannelId("c1");
  EXPECT_TRUE(bl::channelIsDisplayed(QStringLiteral("g1"), "c1"));
  EXPECT_FALSE(bl::channelIsDisplayed(std::nullopt, "c1"));
  ASSERT_TRUE(channelListAtBottomHook());
  EXPECT_TRUE(channelListAtBottomHook()("c1"));  // at the bottom, nothing newer
  EXPECT_FALSE(channelListAtBottomHook()("c2"));
  // The live-message handler asks through the store links: an arrival while the list shows the newest is read.
  ASSERT_TRUE(bl::storeLinks().isViewingChannelLatest);
  EXPECT_TRUE(bl::storeLinks().isViewingChannelLatest("c1"));
  EXPECT_FALSE(bl::storeLinks().isViewingChannelLatest("c2"));
  EXPECT_FALSE(bl::storeLinks().isViewingDmLatest && bl::storeLinks().isViewingDmLatest("c1"));
  EXPECT_EQ(first->model()->rowCount(), 50);

  auto second = std::make_unique<MessageListController>();
  second->setCommunityId("g1");
  second->setChannelId("c2");
  first.reset();
  bl::testing::settle();
  EXPECT_EQ(exits, std::vector<std::string>{"c1"});
  EXPECT_FALSE(bl::channelIsDisplayed(QStringLiteral("g1"), "c1"));
  ASSERT_TRUE(channelListAtBottomHook()) << "the newer list keeps its hook";
  second.reset();
  EXPECT_FALSE(channelListAtBottomHook());
  EXPECT_FALSE(bl::storeLinks().isViewingChannelLatest("c2")) << "no list shown: every arrival counts";
  sub.cancel();
}

// The hidden row lays out the text messages past the shown rows: one per frame that built no row, each once,
// first in the way the list last moved, never one a row has shown or one the lean rows cannot draw.
TEST_F(MessageListUITest, MessagesAheadComeOnePerQuietFrameInTheWayTheListMoves) {
  store().mutableCurrent().list[45]->flags = 8;  // a folded long text: a general row draws it
  store().mutableCurrent().list[26]->referenceId = 20;
  store().mutableCurrent().list[25]->referenceId = 7000;  // quotes a message the window does not hold
  MessageListController list;
  list.setCommunityId("g1");
  list.setChannelId("c1");
  ASSERT_EQ(list.model()->rowCount(), 50);
  const auto ahead = [&] {
    const ImMessage m = list.messageAhead();
    return m.valid() ? m.get()->messageId : int64_t(0);
  };
  // Model rows r (message 50 - r) sit at positions r + 1, above the newer loading row.
  const auto show = [&](int bottomRow, int topRow) {
    QVariantList positions;
    for (int r = bottomRow; r <= topRow; ++r)
      positions.append(QVariant(QVariantList{r + 1, double(r - bottomRow) / 4, double(r - bottomRow + 1) / 4}));
    list.reportPositions(positions);
  };
  EXPECT_EQ(ahead(), 0) << "nothing shown yet";
  for (int id : {30, 29, 28, 27}) list.checkReset(QString::number(id));
  show(20, 23);
  EXPECT_EQ(ahead(), 0) << "rows were built in this frame";
  EXPECT_EQ(ahead(), 26) << "the next older row";
  // Its quote is laid out with it, from the window's copy.
  const ImMessage quoted = list.quotedOf(ImMessage(store().current().list.at(26)));
  ASSERT_TRUE(quoted.valid());
  EXPECT_EQ(quoted.get()->messageId, 20);
  EXPECT_FALSE(list.quotedOf(ImMessage(store().current().list.at(25))).valid());
  EXPECT_FALSE(list.quotedOf(ImMessage(store().current().list.at(24))).valid()) << "no reply";
  EXPECT_EQ(ahead(), 25);
  list.checkReset("24");  // its row comes in
  EXPECT_EQ(ahead(), 0);
  EXPECT_EQ(ahead(), 23) << "24 was shown by its row";
  // Moving toward the newest: the rows below come first, each once.
  show(18, 21);
  EXPECT_EQ(ahead(), 33);
  EXPECT_EQ(ahead(), 34);
  show(19, 22);
  EXPECT_EQ(ahead(), 22) << "moving up again";
  show(0, 3);
  EXPECT_EQ(ahead(), 46) << "nothing is newer than the newest: the older side";
  EXPECT_EQ(ahead(), 44) << "45 is no lean text";
}

// The pane lets go of the list from inside the list's own signal (its conversation went away and the rows with
// it): the list stops there instead of reading the view state it has just dropped.
TEST_F(MessageListUITest, AListClosedFromItsOwnSignalStopsThere) {
  MessageListController list;
  list.setCommunityId("g1");
  list.setChannelId("c1");
  ASSERT_EQ(list.model()->rowCount(), 50);
  QObject::connect(&list, &MessageListController::emptyChanged, [&list] {
    if (list.empty()) list.setChannelId(QString());
  });
  root.invalidate(bl::messagesProvider("c1"));  // as the conversation's clean-up does
  bl::testing::settle();
  EXPECT_EQ(list.channelId(), QString());
  EXPECT_EQ(list.model()->rowCount(), 0);
  EXPECT_FALSE(bl::channelIsDisplayed(QStringLiteral("g1"), "c1"));
}

TEST_F(MessageListUITest, CaughtUpMessagesJoinTheOpenListOnce) {
  MessageListUI ui(root, "g1", "c1", hooks);
  // The catch-up's placeholders, newer than the window, are in the database;
  // their content comes from the service when the list loads them.
  for (int64_t id : {51, 52}) {
    auto m = msg(id);
    m->content.clear();
    m->sendStatus = models::SendStatus::incomplete;
    korvella::testing::await(db::currentDatabase().messageDao().insertMessage(*m, {}));
    const std::string key = std::to_string(id);
    fx.state.messages[key] = Json{{"message_id", key},
                                  {"channel_id", "c1"},
                                  {"author", Json{{"user_id", "7"}, {"username", "u7"}}},
                                  {"content", "missed " + key},
                                  {"type", 0}};
  }
  GlobalEvents::instance().fire(GlobalEventIMOfflineNewMessage{.channelId = "c2", .messageIds = {52, 51}});
  bl::testing::settle();
  EXPECT_FALSE(store().current().containsMessage(52)) << "another channel's catch-up";
  GlobalEvents::instance().fire(GlobalEventIMOfflineNewMessage{.channelId = "c1", .messageIds = {52, 51}});
  bl::testing::settle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return store().current().containsMessage(52); }, 10000));
  EXPECT_EQ(store().current().list.size(), 52u);
  EXPECT_EQ(store().current().list.at(52)->content, "missed 52");
  // Told again about ids the window holds: nothing is loaded twice.
  GlobalEvents::instance().fire(GlobalEventIMOfflineNewMessage{.channelId = "c1", .messageIds = {52, 51}});
  bl::testing::settle();
  EXPECT_EQ(store().current().list.size(), 52u);
}

TEST_F(MessageListUITest, ResetRowsShareOneByIdsFetch) {
  bl::testing::ManualTimers timers;
  for (int64_t id : {10, 11, 12}) {
    store().mutableCurrent().list[id]->sendStatus = models::SendStatus::reset;
    const std::string key = std::to_string(id);
    fx.state.messages[key] = Json{{"message_id", key},
                                  {"channel_id", "c1"},
                                  {"author", Json{{"user_id", "7"}, {"username", "u7"}}},
                                  {"content", "fresh " + key},
                                  {"type", 0}};
  }
  fx.clearLog();
  std::vector<QCoro::Task<MessagePtr>> fetches;
  for (int64_t id : {10, 11, 12, 13}) fetches.push_back(refetchResetMessage(root, store().current().list.at(id)));
  timers.advance(bl::kRemoteMessageBatchWait);
  std::vector<MessagePtr> fresh;
  for (auto& f : fetches) fresh.push_back(korvella::testing::await(std::move(f)));
  EXPECT_EQ(requestsTo("/v1/message/ids").size(), 1u);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(fresh[size_t(i)]);
    EXPECT_EQ(fresh[size_t(i)]->content, "fresh " + std::to_string(10 + i));
    EXPECT_EQ(store().current().list.at(10 + i), fresh[size_t(i)]);  // replaced in the window
  }
  EXPECT_FALSE(fresh[3]) << "a sent message is never fetched";
}

// ---- blocked folds, group calls, deleted partners, capture guard ----

// A message of 1 December at `minute` past ten.
MessagePtr at(int64_t id, const std::string& author, int minute) {
  return msg(id, author, QDateTime(QDate(2026, 12, 1), QTime(10, 0)).addSecs(minute * 60));
}

// Five messages a minute apart, the second and third by 9, the last by `lastAuthor`.
std::map<int64_t, MessagePtr> minuteWindow(const std::string& lastAuthor) {
  std::map<int64_t, MessagePtr> w;
  for (const auto& m : {at(10, "7", 0), at(20, "9", 1), at(30, "9", 2), at(40, "7", 3), at(50, lastAuthor, 4)})
    w.emplace(m->messageId, m);
  return w;
}

TEST(MessageListFolds, BlockedRunsFoldAtTheirNewestMessage) {
  // Oldest first: 1 by 7; 2, 3 by blocked 9 (merged); 4 by 7; 5 by blocked 9; 6 by me; 7 by blocked 9 an hour later.
  std::vector<MessagePtr> ascending{at(1, "7", 0), at(2, "9", 1), at(3, "9", 2), at(4, "7", 3),
                                    at(5, "9", 4), at(6, "42", 5), at(7, "9", 70)};
  std::vector<MessagePtr> rows(ascending.rbegin(), ascending.rend());
  auto blocked = [](const std::string& id) { return id == "9" || id == "42"; };
  const auto marks = blockedFolds(rows, blocked, "42", std::nullopt);
  // Rows newest first: 7, 6, 5, 4, 3, 2, 1.
  const std::vector<FoldKind> kinds{FoldKind::box,  FoldKind::none,   FoldKind::box, FoldKind::none,
                                    FoldKind::box,  FoldKind::hidden, FoldKind::none};
  ASSERT_EQ(marks.size(), kinds.size());
  for (size_t r = 0; r < kinds.size(); ++r) EXPECT_EQ(marks[r].kind, kinds[r]) << "row " << r;
  ASSERT_EQ(marks[4].messages.size(), 2u);
  EXPECT_EQ(marks[4].messages[0]->messageId, 2);  // oldest first
  EXPECT_EQ(marks[0].messages.size(), 1u);
  // The divider inside a run is kept for the box; nobody blocked folds nothing.
  EXPECT_TRUE(blockedFolds(rows, blocked, "42", 2)[4].divider);
  for (const auto& m : blockedFolds(rows, {}, "42", std::nullopt)) EXPECT_EQ(m.kind, FoldKind::none);
}

TEST(MessageListFolds, ModelRefreshesOnlyRowsWhoseFoldMoved) {
  MessageListModel model;
  std::vector<MessagePtr> window{msg(1, "7"), msg(2, "9"), msg(3, "7")};
  model.setWindow(window);
  model.setBlocked([](const std::string& id) { return id == "9"; }, "42");
  EXPECT_EQ(model.data(model.index(1), MessageListModel::FoldRole).toInt(), 1);
  EXPECT_EQ(model.data(model.index(1), MessageListModel::FoldMessagesRole).toList().size(), 1);
  // A newer message by 7: one insert, and the fold of the blocked row is untouched.
  window.push_back(msg(4, "7"));
  ModelEvents ev(model);
  model.setWindow(window);
  for (const auto& c : ev.changed) EXPECT_FALSE(c[2].value<QList<int>>().contains(MessageListModel::FoldRole));
  // A second message by 9 right after the first merges into its run: the run's box moves to it.
  auto next = msg(2, "9");
  window = {msg(1, "7"), next, std::make_shared<MessageStruct>(*next), msg(4, "7")};
  window[2]->messageId = 3;
  window[2]->time = next->time.addSecs(30);
  model.setWindow(window);
  EXPECT_EQ(model.data(model.index(1), MessageListModel::FoldRole).toInt(), 1);
  EXPECT_EQ(model.data(model.index(2), MessageListModel::FoldRole).toInt(), 2);
  EXPECT_EQ(model.data(model.index(1), MessageListModel::FoldMessagesRole).toList().size(), 2);
}

// Each row's fold as the list shows it: kind, box size, divider, day mark.
std::vector<std::tuple<int, int, bool, bool>> foldsShown(const MessageListModel& m) {
  std::vector<std::tuple<int, int, bool, bool>> out;
  for (int r = 0; r < m.rowCount(); ++r) {
    const auto i = m.index(r);
    out.emplace_back(m.data(i, MessageListModel::FoldRole).toInt(),
                     int(m.data(i, MessageListModel::FoldMessagesRole).toList().size()),
                     m.data(i, MessageListModel::FoldDividerRole).toBool(),
                     m.data(i, MessageListModel::FoldNewDayRole).toBool());
  }
  return out;
}

TEST(MessageListFolds, FoldsWorkedOutAroundChangesMatchAWholeRefold) {
  // Blocked 9's messages a minute apart merge into runs; each step changes the window a different way, and the
  // folds kept row by row must equal those of a list built from scratch over the same window.
  std::map<int64_t, MessagePtr> w = minuteWindow("9");
  const std::vector<std::function<void()>> steps{
      [&] { w.emplace(60, at(60, "9", 5)); },                                                  // joins the newest run
      [&] { w.emplace(70, at(70, "7", 6)); },                                                  // a newer other author
      [&] { w.erase(40); },                                                                    // two runs meet
      [&] { w.emplace(35, at(35, "9", 2)); },                                                  // into a run's middle
      [&] { w.erase(60); },                                                                    // its newest goes
      [&] { w.emplace(5, at(5, "9", -1)); w.emplace(1, at(1, "9", -200)); },                   // an older page
      [&] { w[30] = at(30, "9", 500); },                                                       // a record replaced
      [&] { w.emplace(80, at(80, "9", 7)); w.emplace(90, at(90, "9", 8)); w.erase(10); },      // both ends at once
  };
  auto blocked = [](const std::string& id) { return id == "9"; };
  MessageListModel model;
  model.setBlocked(blocked, "42");
  model.setStoreWindow(w);
  for (size_t k = 0; k < steps.size(); ++k) {
    steps[k]();
    model.setStoreWindow(w);
    MessageListModel fresh;
    fresh.setBlocked(blocked, "42");
    fresh.setStoreWindow(w);
    EXPECT_EQ(foldsShown(model), foldsShown(fresh)) << "step " << k;
  }
}

TEST(MessageListFolds, ArrivalsBesideABlockedRunRedoItOnlyWhereTheyPartIt) {
  // Oldest first, a minute apart: 10 by 7; 20, 30, 40 by blocked 9 (one run); 50 by 7; 60 by 9. An arrival by
  // someone else leaves its older neighbour's run as it was, unless it parts that run from the rest of it. Each
  // change, told by id and found by the whole comparison, must fold as a list built over the new window.
  struct Case {
    const char* what;
    std::function<void(std::map<int64_t, MessagePtr>&)> change;
    std::vector<int64_t> ids;
  };
  const std::vector<Case> cases{
      {"another author parts the run", [](auto& w) { w.emplace(25, at(25, "7", 1)); }, {25}},
      {"two arrivals part it at once",
       [](auto& w) { w.emplace(25, at(25, "7", 1)), w.emplace(26, at(26, "8", 1)); }, {25, 26}},
      {"the rest of the run goes as one comes",
       [](auto& w) { w.emplace(25, at(25, "7", 1)), w.erase(30), w.erase(40); }, {25, 30, 40}},
      {"the run's next row replaced by another author's as one comes",
       [](auto& w) { w.emplace(25, at(25, "7", 1)), w[30] = at(30, "7", 2); }, {25, 30}},
      {"between two other authors' rows", [](auto& w) { w.emplace(45, at(45, "8", 3)); }, {45}},
      {"after the newest run", [](auto& w) { w.emplace(70, at(70, "7", 6)); }, {70}},
      {"joins the newest run", [](auto& w) { w.emplace(70, at(70, "9", 6)); }, {70}},
  };
  auto blocked = [](const std::string& id) { return id == "9"; };
  std::map<int64_t, MessagePtr> base;
  for (const auto& m : {at(10, "7", 0), at(20, "9", 1), at(30, "9", 2), at(40, "9", 3), at(50, "7", 4), at(60, "9", 5)})
    base.emplace(m->messageId, m);
  auto listOver = [&](const std::map<int64_t, MessagePtr>& w) {
    auto m = std::make_unique<MessageListModel>();
    m->setBlocked(blocked, "42");
    m->setStoreWindow(w);
    return m;
  };
  for (const auto& c : cases) {
    auto w = base;
    c.change(w);
    auto told = listOver(base), whole = listOver(base);
    told->setStoreWindow(w, c.ids);
    whole->setStoreWindow(w);
    const auto fresh = foldsShown(*listOver(w));
    EXPECT_EQ(foldsShown(*told), fresh) << c.what << " (told)";
    EXPECT_EQ(foldsShown(*whole), fresh) << c.what << " (whole)";
  }
}

TEST(MessageListModelTest, ToldChangesMakeTheSameRowsAsAWholeComparison) {
  // Each step changes the window and tells which ids moved; the rows and every mark they show must equal those of
  // a list that compared the whole window, blocked runs folded.
  std::map<int64_t, MessagePtr> w = minuteWindow("8");
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<int64_t> ids;
  };
  auto pending = at(60, "42", 5);
  pending->sendStatus = models::SendStatus::sending;
  const std::vector<Step> steps{
      {"appended at the newest end", [&] { w.emplace(60, pending); }, {60}},
      {"its send status changed in place", [&] { pending->sendStatus = models::SendStatus::sent; }, {60}},
      {"a run's middle", [&] { w.emplace(25, at(25, "9", 1)); }, {25}},
      {"removed, two runs meet", [&] { w.erase(40); }, {40}},
      {"a record replaced", [&] { w[30] = at(30, "7", 2); }, {30}},
      {"told but unchanged", [] {}, {10, 50}},
      {"an id neither shows", [] {}, {999}},
      {"the oldest goes and one comes", [&] { w.erase(10); w.emplace(70, at(70, "9", 6)); }, {10, 70}},
  };
  auto blocked = [](const std::string& id) { return id == "9"; };
  auto shown = [](const MessageListModel& m) {
    std::vector<QVariantList> out;
    for (int r = 0; r < m.rowCount(); ++r) {
      QVariantList row;
      for (int role : {MessageListModel::MessageIdRole, MessageListModel::CornersRole, MessageListModel::HideUserRowRole,
                       MessageListModel::ShowDateRole, MessageListModel::FoldRole, MessageListModel::FoldDividerRole})
        row.push_back(m.data(m.index(r), role));
      row.push_back(m.data(m.index(r), MessageListModel::FoldMessagesRole).toList().size());
      row.push_back(qulonglong(m.messageAt(r).get()));
      out.push_back(row);
    }
    return out;
  };
  MessageListModel model;
  model.setBlocked(blocked, "42");
  model.setStoreWindow(w);
  ModelEvents events(model);
  for (const auto& step : steps) {
    step.change();
    model.setStoreWindow(w, step.ids);
    MessageListModel whole;
    whole.setBlocked(blocked, "42");
    whole.setStoreWindow(w);
    EXPECT_EQ(shown(model), shown(whole)) << step.what;
  }
  EXPECT_EQ(events.reset.count(), 0) << "told changes are row changes";
}

TEST(MessageListGroupCall, BannerRule) {
  struct Case {
    bool group;
    std::vector<std::string> attendees;
    std::optional<std::string> room;
    bool shown;
  };
  for (const Case& c : {Case{true, {"7", "8"}, std::nullopt, true}, Case{true, {}, std::nullopt, false},
                        Case{false, {"7"}, std::nullopt, false}, Case{true, {"7", "42"}, std::nullopt, false},
                        Case{true, {"7"}, std::string("g1"), false}, Case{true, {"7"}, std::string("other"), true}}) {
    EXPECT_EQ(groupCallBannerShown(c.group, c.attendees, "42", c.room, "g1"), c.shown)
        << c.group << " " << c.attendees.size() << " " << c.room.value_or("-");
  }
  EXPECT_TRUE(canJoinGroupCall(15));
  EXPECT_FALSE(canJoinGroupCall(16));
}

class MessageListAroundTest : public MessageListUITest {
 protected:
  void addDm(const std::string& id, models::ChannelType type, const std::string& recipient) {
    models::DmChannelStruct dm;
    dm.channelId = id;
    dm.type = type;
    dm.recipient = recipient;
    root.notifier(bl::dmsProvider).add(dm);
  }
};

TEST_F(MessageListAroundTest, GroupCallStateFollowsAttendeesAndRoom) {
  addDm("g1", models::ChannelType::groupChat, "");
  GroupCallState call;
  call.setChannelId("g1");
  EXPECT_FALSE(call.showBanner());
  api::MediaUserStruct seven;
  seven.userId = "7";
  seven.audioActive = 1;
  root.notifier(bl::callAttendeesProvider("g1")).addMediaUsers(seven);
  EXPECT_TRUE(call.showBanner());
  ASSERT_EQ(call.count(), 1);
  EXPECT_TRUE(call.attendees()[0].toMap()["audio"].toBool());
  bl::stageCurrentCallRoom(root, "g1");
  root.flush();
  EXPECT_FALSE(call.showBanner()) << "the user is in this call";
  bl::stageCurrentCallRoom(root, std::nullopt);
  root.flush();
  std::vector<std::pair<std::string, bool>> opened;
  GroupCallState::openGroupVideoRoom() = [&](const std::string& id, bool mic) { opened.push_back({id, mic}); };
  EXPECT_TRUE(call.join(false));
  EXPECT_EQ(opened, (std::vector<std::pair<std::string, bool>>{{"g1", false}}));
  for (int i = 0; i < 15; ++i) {
    api::MediaUserStruct u;
    u.userId = std::to_string(100 + i);
    root.notifier(bl::callAttendeesProvider("g1")).addMediaUsers(u);
  }
  EXPECT_FALSE(call.join(true)) << "16 in the call";
  EXPECT_EQ(opened.size(), 1u);
  GroupCallState::openGroupVideoRoom() = nullptr;
  root.notifier(bl::callAttendeesProvider("g1")).clear();
}

TEST(MessageListGroupCall, UsernameLineRule) {
  struct Case {
    bool privateProfiles, bot, self, friendOfUser, shown;
  };
  for (const Case& c : {Case{false, false, false, false, true}, Case{true, false, false, false, false},
                        Case{true, true, false, false, true}, Case{true, false, true, false, true},
                        Case{true, false, false, true, true}})
    EXPECT_EQ(callMemberUsernameShown(c.privateProfiles, c.bot, c.self, c.friendOfUser), c.shown)
        << c.privateProfiles << c.bot << c.self << c.friendOfUser;
}

TEST_F(MessageListAroundTest, AnonymousGroupHidesOnlyAStrangersUsername) {
  bl::installImStoreLinks(root);
  models::DmChannelStruct dm;
  dm.channelId = "g2";
  dm.type = models::ChannelType::groupChat;
  dm.isAnonymous = true;
  root.notifier(bl::dmsProvider).add(dm);
  models::UserStruct bot;
  bot.userId = "8";
  bot.bot = true;
  root.notifier(bl::userProvider("8")).insertUser(bot);
  GroupCallState call;
  call.setChannelId("g2");
  for (const char* id : {"7", "8", "42"}) {
    api::MediaUserStruct u;
    u.userId = id;
    root.notifier(bl::callAttendeesProvider("g2")).addMediaUsers(u);
  }
  std::map<QString, bool> shown;
  for (const auto& a : call.attendees()) shown[a.toMap()["userId"].toString()] = a.toMap()["showUsername"].toBool();
  EXPECT_EQ(shown, (std::map<QString, bool>{{"7", false}, {"8", true}, {"42", true}}));
  root.notifier(bl::callAttendeesProvider("g2")).clear();
}

TEST_F(MessageListAroundTest, DeletedPartnerReplacesComposerUntilRestored) {
  addDm("d1", models::ChannelType::directMessage, "7");
  DmRecipientDeleted check;
  check.setChannelId("d1");
  EXPECT_FALSE(check.deleted()) << "partner not loaded yet";
  models::UserStruct seven;
  seven.userId = "7";
  seven.accountDeleted = true;
  root.notifier(bl::userProvider("7")).insertUser(seven);
  bl::testing::settle();
  EXPECT_TRUE(check.deleted());
  seven.accountDeleted = false;
  root.notifier(bl::userProvider("7")).insertUser(seven);
  bl::testing::settle();
  EXPECT_FALSE(check.deleted());
  DmRecipientDeleted unknown;
  unknown.setChannelId("nothing");
  EXPECT_FALSE(unknown.deleted());
}

TEST_F(MessageListAroundTest, EncryptedConversationGuardedOnceLoaded) {
  addDm("e1", models::ChannelType::crypto, "7");
  addDm("d1", models::ChannelType::directMessage, "7");
  auto& guard = ScreenCaptureGuard::instance();
  guard.clearHistory();
  {
    CryptoChatWrapper plain;
    plain.setChannelId("d1");
    plain.setLoaded(true);
    EXPECT_FALSE(plain.guarded());
  }
  {
    CryptoChatWrapper wrapper;
    wrapper.setChannelId("e1");
    EXPECT_FALSE(wrapper.guarded()) << "the skeleton is not protected";
    wrapper.setLoaded(true);
    EXPECT_TRUE(wrapper.guarded());
    EXPECT_EQ(guard.current(), (ScreenCaptureGuard::Request{true, 30, QColor(Qt::black)}));
  }
  EXPECT_FALSE(guard.current().on) << "leaving the conversation lifts it";
  EXPECT_EQ(guard.history().size(), 2u);
}

}  // namespace
}  // namespace korvella::im
