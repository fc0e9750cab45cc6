/*
 * Checks the decisions behind the search screens as plain functions and small models: conversation
 * matching, search histories, highlight markup, link parsing, debounced input and grid or masonry
 * placement. Pure functions are mostly fed tables of cases, with the input printed on failure. The
 * stateful parts are driven through their public calls and observed through signals, with a
 * hand-moved clock in place of real time where delays matter. The layout models listen to a Qt
 * list model, so the order of inserts, height reports and removals in those tests is part of what
 * they check.
 */
#include <gtest/gtest.h>

#include <QtCore/QStringListModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <set>

#include "app/pages/home/search/src/channel_search_bar.h"
#include "app/pages/home/search/src/dm_search.h"
#include "app/pages/home/search/src/dm_search_content.h"
#include "app/pages/home/search/src/explore_results.h"
#include "app/pages/home/search/src/explore_search.h"
#include "app/pages/home/search/src/grid_rows.h"
#include "app/pages/home/search/src/masonry_layout.h"
#include "app/pages/home/search/src/result_cards.h"
#include "provider/src/provider.h"
#include "tools/testing/open_boxes.h"

namespace korvella::home::search {
namespace {

using models::ChannelType;
using Ids = std::vector<std::string>;

// The boolean says whether the conversation's partner is loaded. Entries with false cover both
// sides of that rule: "group" is still found by its own name, while "dm-ghost" and "sys-unloaded"
// can't be found by text at all.
DmSearchIndex conversations() {
  std::vector<DmCandidate> c;
  c.push_back({"dm-ann", ChannelType::directMessage, {}, true, "Annie", "Boss Lady", "ann_w"});
  c.push_back({"sys", ChannelType::systemMessage, {}, true, {}, {}, {}});
  c.push_back({"sys-unloaded", ChannelType::communityNotice, {}, false, {}, {}, {}});
  c.push_back({"group", ChannelType::groupChat, "Weekend Hikers", false, {}, {}, {}});
  c.push_back({"circle", ChannelType::circle, {}, true, {}, {}, {}});
  c.push_back({"dm-ghost", ChannelType::directMessage, {}, false, "Ghost", "Ghost", "ghost"});
  return DmSearchIndex(std::move(c));
}

// Turns the indexes that search() returns back into channel ids, keeping their order, so a case
// checks the order of the results as well as their membership.
std::vector<std::string> found(const DmSearchIndex& index, const QString& text) {
  std::vector<std::string> out;
  for (size_t i : index.search(text)) out.push_back(index.at(i).channelId);
  return out;
}

TEST(DmSearch, MatchesByNameKind) {
  const auto index = conversations();
  struct Case {
    const char* text;
    Ids expected;
  } cases[] = {
      {"   ", {"dm-ann", "sys", "sys-unloaded", "group", "circle", "dm-ghost"}},
      {"system", {"sys"}},
      {"boss", {"dm-ann"}},     // remark first in the display name
      {"ANNIE", {"dm-ann"}},    // nickname
      {"Ann_W", {"dm-ann"}},    // user name
      {" hikers ", {"group"}},  // group name, trimmed
      {"notice", {}},           // partner not loaded
      {"ghost", {}},            // partner not loaded
      {"e", {"dm-ann", "sys", "group"}},
  };
  for (const auto& c : cases) EXPECT_EQ(found(index, c.text), c.expected) << c.text;
}

// Types without a fixed system name give an empty string, and "circle" is one of them although
// "circleNotice" has a name.
TEST(DmSearch, SystemNames) {
  EXPECT_EQ(systemChannelName(ChannelType::systemMessage), "System Message");
  EXPECT_EQ(systemChannelName(ChannelType::communityNotice), "Community Notice");
  EXPECT_EQ(systemChannelName(ChannelType::circleNotice), "Interaction Notification");
  EXPECT_EQ(systemChannelName(ChannelType::circle), "");
  EXPECT_EQ(systemChannelName(ChannelType::directMessage), "");
}

TEST(DmHistory, OpensKeepThreeNewestAndDropUnlisted) {
  std::set<std::string> listed{"A", "B", "C", "D"};
  const IsListed isListed = [&](const std::string& id) { return listed.count(id) > 0; };
  Ids h;
  // Each open puts its id in front and the fourth pushes out the oldest: A, BA, CBA, then DCB.
  for (const char* id : {"A", "B", "C", "D"}) h = dmHistoryAfterOpen(h, id, isListed);
  EXPECT_EQ(h, (Ids{"D", "C", "B"}));
  h = dmHistoryAfterOpen(h, "B", isListed);
  EXPECT_EQ(h, (Ids{"B", "D", "C"}));
  listed.erase("D");
  // The result isn't stored, so h is still B, D, C on the next line. Here D goes because it is no
  // longer listed, which leaves room for C behind the new A. The delete then removes C by request
  // and D for being unlisted, leaving only B.
  EXPECT_EQ(dmHistoryAfterOpen(h, "A", isListed), (Ids{"A", "B", "C"}));
  EXPECT_EQ(dmHistoryAfterDelete(h, "C", isListed), (Ids{"B"}));
}

TEST(ExploreHistory, SetDeleteClear) {
  Ids h;
  // Setting A again moves it to the front instead of adding a second entry.
  for (const char* k : {"A", "B", "A"}) h = exploreHistoryAfterSet(h, k);
  EXPECT_EQ(h, (Ids{"A", "B"}));
  // A list that already holds duplicates loses each copy of the deleted key, not just the first.
  EXPECT_EQ(exploreHistoryAfterDelete({"A", "B", "A"}, "A"), (Ids{"B"}));
}

class ExploreHistoryBox : public korvella::testing::OpenBoxesTest {};

// The fixture opens the boxes that the history is stored in. The steps run in sequence on one
// stored list: the blank entry leaves no trace, " B " is stored trimmed, and the second "A" moves
// ahead of it.
TEST_F(ExploreHistoryBox, KeptUnderTheSharedKeyAndBlankIgnored) {
  CommunityExploreHistory history;
  history.setHistory("A");
  history.setHistory("  ");
  history.setHistory(" B ");
  history.setHistory("A");
  EXPECT_EQ(history.history(), (QStringList{"A", "B"}));
  EXPECT_EQ(boxes::Boxes::searchKeys.get("communityKey")->keys, (Ids{"A", "B"}));
  EXPECT_EQ(CommunityExploreHistory().history(), (QStringList{"A", "B"}));  // read back at creation
  history.deleteHistory("A");
  EXPECT_EQ(history.history(), QStringList{"B"});
  history.clearHistory();
  EXPECT_TRUE(history.history().isEmpty());
  EXPECT_TRUE(boxes::Boxes::searchKeys.get("communityKey")->keys.empty());
}

TEST(ExploreHistory, TheListShowsEntriesContainingTheTextInHistoryOrder) {
  const QStringList history{"Studio", "demo studio", "Guild", "studio"};
  struct Case {
    const char* text;
    QStringList expected;
  } cases[] = {
      {"", history},
      {"studio", {"demo studio", "studio"}},  // case-sensitive
      {"Stu", {"Studio"}},
      {"x", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(filterExploreHistory(history, c.text), c.expected) << c.text;
}

TEST(ExploreHighlight, TagsStrippedAndHighlightedSafely) {
  EXPECT_EQ(stripHighlightTags("The <h>Rust</h> club <h>rust</h>"), "The Rust club rust");
  // Only the h tags become font tags. Other markup in the text is escaped, so a literal <b> shows
  // as text rather than turning the rest bold.
  EXPECT_EQ(highlightedRichText("a <h>Rust</h> <b>", "#f00"), "a <font color=\"#f00\">Rust</font> &lt;b&gt;");
  EXPECT_EQ(highlightedRichText("plain", "#f00"), "plain");
  // An h tag that is never closed still gets its closing font tag, which keeps the rich text
  // balanced.
  EXPECT_EQ(highlightedRichText("<h>open", "#f00"), "<font color=\"#f00\">open</font>");
}

TEST(ExploreGrid, SidePaddingCentresOnWideScreens) {
  // Both wide values fit a centred content width of 1676: (1920 - 1676) / 2 = 122 and (1724 -
  // 1676) / 2 = 24. Narrower widths stay at 24 instead of shrinking further.
  EXPECT_DOUBLE_EQ(exploreSidePadding(1920), 122);
  EXPECT_DOUBLE_EQ(exploreSidePadding(1724), 24);
  EXPECT_DOUBLE_EQ(exploreSidePadding(1280), 24);
}

// Nothing to recall or recommend: the empty view; a text then finds nothing.
TEST(DmSearchContentList, NoConversationsShowNoRecords) {
  // The root container has to be set before the content is created, and the inner block destroys
  // the content before the root is taken away again.
  provider::Container root;
  provider::Container::setRoot(&root);
  {
    DmSearchContent content;
    EXPECT_EQ(content.count(), 0);
    EXPECT_TRUE(content.noRecords());
    content.setSearchText("a");
    EXPECT_FALSE(content.noRecords());
    EXPECT_TRUE(content.noResults());
  }
  provider::Container::setRoot(nullptr);
}

TEST(ExploreOpen, JoinedNeverAsVisitor) {
  EXPECT_EQ(exploreOpenLocation("42", true), "/channels/42");
  EXPECT_EQ(exploreOpenLocation("42", false), "/channels/42?visitor=true");
}

// A debounce timer whose clock moves only through advance(), so the tests can stop one millisecond
// before a deadline. It holds one action at a time: a new start() replaces both the action and its
// due time.
class ManualTimer : public DebounceTimer {
 public:
  void start(std::chrono::milliseconds delay, std::function<void()> action) override {
    due = now + delay.count();
    action_ = std::move(action);
  }
  void cancel() override { action_ = {}; }
  void advance(int64_t ms) {
    now += ms;
    // The action is taken out before it runs, so it fires once, and a start() made from inside it
    // isn't wiped afterwards.
    if (action_ && now >= due) std::exchange(action_, {})();
  }
  int64_t now = 0, due = 0;

 private:
  std::function<void()> action_;
};

// Wires a controller to a manual timer and records each search it emits. The signal handler
// captures this, so a Bar must stay where it was built.
struct Bar {
  explicit Bar(int debounce) {
    auto t = std::make_unique<ManualTimer>();
    // The raw pointer is taken before ownership moves to the controller, and is valid only as long
    // as bar lives.
    timer = t.get();
    bar = std::make_unique<ChannelSearchBarController>(std::move(t));
    bar->setDebounceMs(debounce);
    QObject::connect(bar.get(), &ChannelSearchBarController::search, [this](const QString& s) { seen << s; });
  }
  ManualTimer* timer;
  std::unique_ptr<ChannelSearchBarController> bar;
  QStringList seen;
};

TEST(ChannelSearchBar, WithoutDelayOnlyClearingSearches) {
  Bar b(0);
  // With a delay of 0, typing emits nothing by itself. Only the final change to empty text
  // searches, and the long advance shows that nothing was left pending.
  for (const char* t : {"a", "ab", "abc", "ab", "a", ""}) b.bar->edited(t);
  b.timer->advance(10'000);
  EXPECT_EQ(b.seen, QStringList{""});
}

TEST(ChannelSearchBar, DelaySearchesOnceWithTheLastTrimmedText) {
  Bar b(300);
  b.bar->edited(" a");
  b.timer->advance(100);
  b.bar->edited(" ab");
  b.timer->advance(100);
  b.bar->edited(" abc ");
  // The edits come at 0, 100 and 200 ms and each restarts the delay, so the search is due at 500.
  // This step reaches 499 and the next one 500.
  b.timer->advance(299);
  EXPECT_TRUE(b.seen.isEmpty());
  b.timer->advance(1);
  EXPECT_EQ(b.seen, QStringList{"abc"});
}

TEST(ChannelSearchBar, SubmitDuringDebounceSearchesNowAndAtTheEnd) {
  Bar b(300);
  b.bar->edited("abc");
  b.bar->submitted("  abc  ");
  EXPECT_EQ(b.seen, QStringList{"abc"});
  // Submitting doesn't cancel the pending edit, so the same text is searched a second time when
  // the delay ends.
  b.timer->advance(300);
  EXPECT_EQ(b.seen, (QStringList{"abc", "abc"}));
  b.bar->searchPressed("  xyz ");
  EXPECT_EQ(b.seen.last(), "xyz");
}

TEST(ChannelSearchBar, BlanksOnlyCountAsEmpty) {
  Bar b(0);
  b.bar->edited("a");
  // Three blanks after "a" trim to empty and so count as clearing the field. Submitting blanks
  // then emits an empty search again, even though the last one was empty too.
  b.bar->edited("   ");
  EXPECT_EQ(b.seen, QStringList{""});
  b.bar->submitted("  ");
  EXPECT_EQ(b.seen, (QStringList{"", ""}));
}

TEST(ChannelSearchBar, RemovingTheBarDropsItsPendingSearch) {
  QStringList seen;
  // Uses the controller's own timer, so this test waits in real time: 40 ms is well past the 10 ms
  // delay, and a search that outlived the controller would have shown up by then.
  auto bar = std::make_unique<ChannelSearchBarController>();
  bar->setDebounceMs(10);
  QObject::connect(bar.get(), &ChannelSearchBarController::search, [&](const QString& s) { seen << s; });
  bar->edited("ab");
  bar.reset();
  QTest::qWait(40);
  EXPECT_TRUE(seen.isEmpty());
}

TEST(SearchLinkPreview, SuppressedFallsBackAndBlankShowsNothing) {
  const auto all = [](size_t) { return true; };
  const auto none = [](size_t) { return false; };
  // Equal counts, 2 of 2 or 0 of 0, choose the fallback even though the predicate accepts every
  // index. Otherwise the predicate picks the cards: none accepted shows nothing, and rejecting
  // index 1 of 3 leaves cards 0 and 2.
  EXPECT_EQ(searchLinkPreview(2, 2, all).mode, SearchPreviewChoice::fallback);
  EXPECT_EQ(searchLinkPreview(0, 0, all).mode, SearchPreviewChoice::fallback);
  EXPECT_EQ(searchLinkPreview(2, 0, none).mode, SearchPreviewChoice::nothing);
  EXPECT_EQ(searchLinkPreview(3, 1, [](size_t i) { return i != 1; }),
            (SearchPreviewChoice{SearchPreviewChoice::cards, {0, 2}}));
}

TEST(CircleCard, LinkSegmentsCoverAndTargets) {
  // Content that isn't JSON only costs the cover; the link itself still parses.
  const auto post = parseCircleLink("https://x.test/circle_detail_page/7", "not json");
  ASSERT_TRUE(post);
  EXPECT_TRUE(post->circle);
  EXPECT_EQ(post->channelId, "7");
  EXPECT_EQ(post->postId, "");
  EXPECT_EQ(post->coverUrl, "");
  EXPECT_EQ(circleTapTarget(*post, true, false), CircleTarget::circleDetail);

  const auto answer = parseCircleLink("https://x.test/question/1/2/3/4/5", R"({"url":"https://c/p.png"})");
  ASSERT_TRUE(answer);
  // The expected value follows the struct's member order, not the path's, so the third and fourth
  // path segments appear swapped as "4", "3".
  EXPECT_EQ(*answer, (CircleLink{false, "1", "2", "4", "3", "5", "https://c/p.png"}));
  EXPECT_EQ(circleTapTarget(*answer, false, false), CircleTarget::answerDetail);
  auto question = *answer;
  // Without an answer id the same link is a question, and the two flags then decide between the
  // three question targets.
  question.answerId.clear();
  EXPECT_EQ(circleTapTarget(question, true, true), CircleTarget::questionInPlace);
  EXPECT_EQ(circleTapTarget(question, true, false), CircleTarget::landscapeQuestion);
  EXPECT_EQ(circleTapTarget(question, false, true), CircleTarget::questionDetail);

  EXPECT_FALSE(parseCircleLink("http://[bad", "{}"));
  EXPECT_FALSE(parseCircleLink("", "{}"));
  // At most two avatars are shown, and the author's stands in only when the list is empty.
  EXPECT_EQ(circleAvatars({"a", "b", "c"}, QString("author")), (QStringList{"a", "b"}));
  EXPECT_EQ(circleAvatars({}, QString("author")), QStringList{"author"});
  EXPECT_TRUE(circleAvatars({}, std::nullopt).isEmpty());
}

TEST(Masonry, EachEntryGoesUnderTheShortestColumn) {
  struct Case {
    std::vector<double> heights;
    int columns;
    std::vector<MasonryPlace> places;
    double contentHeight;
  };
  // Columns 100 wide, 10 apart.
  const std::vector<Case> cases{
      {{}, 2, {}, 0},
      {{50}, 2, {{0, 0}}, 50},
      // The entries after a tall one go under the shorter column: heights are kept.
      {{200, 50, 30, 40}, 2, {{0, 0}, {110, 0}, {110, 60}, {110, 100}}, 200},
      // A tie goes to the leftmost column.
      {{80, 80, 20}, 2, {{0, 0}, {110, 0}, {0, 90}}, 110},
      {{10, 10, 10, 10}, 3, {{0, 0}, {110, 0}, {220, 0}, {0, 20}}, 30},
      // An entry with nothing to show takes no room, not even a gap.
      {{0, 40, 30}, 2, {{0, 0}, {0, 0}, {110, 0}}, 40},
  };
  for (const auto& c : cases) {
    // For heights 200, 50, 30, 40 the second column ends at 50, so the third entry starts at 60
    // and ends at 90, and the fourth starts at 100. The content height is the tallest column, 200,
    // without a trailing gap.
    const auto plan = placeMasonry(c.heights, c.columns, 100, 10);
    EXPECT_EQ(plan.places, c.places) << c.heights.size();
    EXPECT_DOUBLE_EQ(plan.contentHeight, c.contentHeight) << c.heights.size();
  }
}

TEST(Masonry, FollowsAppendsAndRemovesRowByRow) {
  QStringListModel rows(QStringList{"a", "b", "c"});
  MasonryLayout layout;
  layout.setWidth(210);
  layout.setSpacing(10);
  layout.setColumns(2);
  layout.setModel(&rows);
  // Two columns share what the single gap leaves: (210 - 10) / 2 = 100.
  EXPECT_DOUBLE_EQ(layout.columnWidth(), 100);
  layout.setItemHeight(0, 100);
  layout.setItemHeight(1, 20);
  layout.setItemHeight(2, 30);
  EXPECT_DOUBLE_EQ(layout.itemX(2), 110);
  EXPECT_DOUBLE_EQ(layout.itemY(2), 30);
  // A page appended: its rows get slots of their own; the measured heights stay with their rows.
  rows.insertRows(3, 2);
  layout.setItemHeight(3, 40);
  // The second column ends at 30 + 30 = 60, still above the first column's 100, so the new row
  // starts at 60 + 10 = 70.
  EXPECT_DOUBLE_EQ(layout.itemY(3), 70);
  // Rows 0 to 3 start at 0, 0, 30 and 70, so row 2 is the last above 65. The comparison is strict:
  // nothing starts above 0, which gives -1.
  EXPECT_EQ(layout.lastStartingAbove(65), 2);
  EXPECT_EQ(layout.lastStartingAbove(0), -1);
  // A message gone: the rows after it move up into the first column's gap.
  rows.removeRows(0, 1);
  EXPECT_DOUBLE_EQ(layout.itemX(0), 0);
  EXPECT_DOUBLE_EQ(layout.itemX(1), 110);
  // The remaining heights are 20, 30 and 40. The first column is shorter now, so the last of them
  // starts at 20 + 10 = 30 and ends at 70, the new content height.
  EXPECT_DOUBLE_EQ(layout.itemY(2), 30);
  EXPECT_DOUBLE_EQ(layout.contentHeight(), 70);
  // Asking past the end answers the first place rather than failing.
  EXPECT_DOUBLE_EQ(layout.itemY(9), 0);
}

// The texts of one row's cells.
QStringList rowTexts(const GridRows& grid, int row) {
  QStringList texts;
  for (const QVariant& cell : grid.data(grid.index(row), GridRows::CellsRole).toList())
    texts << cell.toMap().value(QStringLiteral("display")).toString();
  return texts;
}

TEST(GridRows, FollowsTheCellsRowByRowWithoutResets) {
  QStringListModel cells(QStringList{"a", "b", "c", "d"});
  GridRows grid;
  grid.setColumns(3);
  grid.setSource(&cells);
  // The spies are attached after the setup, so they count only what later changes to the cells
  // cause.
  QSignalSpy resets(&grid, &QAbstractItemModel::modelReset);
  QSignalSpy inserted(&grid, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&grid, &QAbstractItemModel::rowsRemoved);
  QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
  ASSERT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(rowTexts(grid, 1), QStringList{"d"});
  EXPECT_EQ(grid.data(grid.index(1), GridRows::FirstRole).toInt(), 3);

  // A page appended fills the last row and adds one: only that row is told it changed.
  cells.insertRows(4, 3);
  // insertRows adds blank cells, and these calls fill them with "e" to "g". They can report
  // changes of their own, which is why the check below looks at the first recorded change.
  for (int i = 4; i < 7; ++i) cells.setData(cells.index(i), QString(QChar('a' + i)));
  ASSERT_EQ(grid.rowCount(), 3);
  ASSERT_EQ(inserted.size(), 1);
  EXPECT_EQ(inserted[0][1].toInt(), 2);
  EXPECT_EQ(inserted[0][2].toInt(), 2);
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
  EXPECT_EQ(rowTexts(grid, 1), (QStringList{"d", "e", "f"}));
  EXPECT_EQ(rowTexts(grid, 2), QStringList{"g"});

  // A message gone from the front: every row after it shows other cells and the row left empty goes.
  changed.clear();
  cells.removeRows(0, 1);
  ASSERT_EQ(grid.rowCount(), 2);
  ASSERT_EQ(removed.size(), 1);
  EXPECT_EQ(removed[0][1].toInt(), 2);
  // Six cells still fill two rows, and one signal covers both of them, from row 0 to row 1.
  EXPECT_EQ(changed.last()[0].toModelIndex().row(), 0);
  EXPECT_EQ(changed.last()[1].toModelIndex().row(), 1);
  EXPECT_EQ(rowTexts(grid, 0), (QStringList{"b", "c", "d"}));
  EXPECT_EQ(rowTexts(grid, 1), (QStringList{"e", "f", "g"}));

  cells.removeRows(0, 6);
  EXPECT_EQ(grid.rowCount(), 0);
  // With no rows left, index(0) is an invalid index, and data() must answer it with an invalid
  // value.
  EXPECT_FALSE(grid.data(grid.index(0), GridRows::CellsRole).isValid());
  EXPECT_EQ(resets.size(), 0);
}

}  // namespace
}  // namespace korvella::home::search
