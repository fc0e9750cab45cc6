/*
 * Pins down the rules of the selection state, the mention pattern and the collection helpers. The
 * selection, visitor, direct-message and display-check accessors reach state shared by the whole
 * process, so tests that touch it use a fixture which clears it afterwards. The other tests work
 * on local values, apart from the banned account, which is process-wide too. Coroutine helpers are
 * driven to their end by a blocking await.
 */
#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include <chrono>

#include "business_layer/src/global/collection_ops.h"
#include "business_layer/src/global/global_selection.h"
#include "tools/testing/await.h"

namespace korvella::bl {
namespace {

using namespace std::chrono_literals;

struct SelectionTest : ::testing::Test {
  // Without this reset a channel left selected by one test would still answer in the next, for
  // example the first check of SelectedChannel, which expects "5" not to be selected.
  void TearDown() override {
    selectedCommunityAndChannel().setValue({});
    visitorCommunityAndChannel().setValue({});
    openedDirectMessageChannelId().reset();
    setChannelIsDisplayed(nullptr);
  }
};

TEST_F(SelectionTest, ListenersHearOnlyOfAnUnequalValue) {
  int heard = 0;
  auto& selection = selectedCommunityAndChannel();
  const auto id = selection.addListener([&] { ++heard; });
  // The first of four calls. The second repeats the same pair and stays silent, so the count ends
  // at 3.
  selection.setValue({.channelId = "2", .communityId = "1"});
  selection.setValue({.channelId = "2", .communityId = "1"});
  EXPECT_EQ(heard, 1);
  selection.setValue({.channelId = std::nullopt, .communityId = "1"});
  EXPECT_EQ(heard, 2);
  // An empty id differs from an absent one.
  selection.setValue({.channelId = "", .communityId = "1"});
  EXPECT_EQ(heard, 3);
  // The listener holds a reference to the local counter, and TearDown sets the selection again
  // after that local is gone, so it has to be removed here.
  selection.removeListener(id);
}

// True needs two present, equal ids that are neither empty nor "dm". Two absent ids are equal as
// well, yet give false.
TEST_F(SelectionTest, VisitorMode) {
  struct Case {
    std::optional<QString> visitor;
    std::optional<QString> asked;
    bool expected;
  };
  const Case cases[] = {
      {"7", "7", true},           {"7", "8", false},
      {"7", std::nullopt, false}, {"", "", false},
      {"dm", "dm", false},        {std::nullopt, std::nullopt, false},
      {std::nullopt, "7", false},
  };
  for (const Case& c : cases) {
    visitorCommunityAndChannel().setValue({.communityId = c.visitor});
    EXPECT_EQ(isVisitorMode(c.asked), c.expected)
        << c.visitor.value_or("<none>").toStdString() << " / " << c.asked.value_or("<none>").toStdString();
  }
}

TEST_F(SelectionTest, SelectedChannel) {
  EXPECT_FALSE(isSelectChannel("5"));
  selectedCommunityAndChannel().setValue({.channelId = "5", .communityId = "1"});
  EXPECT_TRUE(isSelectChannel("5"));
  EXPECT_FALSE(isSelectChannel("6"));
  // The selection still says "5" here, so "6" can only match through the opened direct message:
  // either source is enough.
  openedDirectMessageChannelId() = "6";
  EXPECT_TRUE(isSelectChannel("6"));
  // After a sign-out both ids are "": no channel is selected then.
  selectedCommunityAndChannel().setValue({.channelId = "", .communityId = ""});
  EXPECT_FALSE(isSelectChannel(""));
}

TEST_F(SelectionTest, ChannelIsDisplayedAnswersFalseUntilACheckIsInstalled) {
  EXPECT_FALSE(channelIsDisplayed(std::nullopt, "1"));
  EXPECT_FALSE(channelIsDisplayed("9", "1"));
  // The installed check sees the absent community as it is and maps it to "dm" itself.
  setChannelIsDisplayed([](const std::optional<QString>& community, const QString& channel) {
    return community.value_or("dm") == "dm" && channel == "1";
  });
  EXPECT_TRUE(channelIsDisplayed(std::nullopt, "1"));
  EXPECT_FALSE(channelIsDisplayed("9", "1"));
  setChannelIsDisplayed(nullptr);
  EXPECT_FALSE(channelIsDisplayed(std::nullopt, "1"));
}

TEST(MentionPattern, FindsUserAndRoleMentionsOnly) {
  const QString text = "hi @{!123} and @{&45}, not @{#6} nor @{!} nor @{!7";
  QStringList found;
  for (auto it = mentionPattern().globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    // The two captures joined must give the sigil with its digits. "#6" has another sigil, "{!}"
    // has no digits and "{!7" is never closed.
    found << m.captured(1) + m.captured(2);
  }
  EXPECT_EQ(found, (QStringList{"!123", "&45"}));
  // Only ASCII digits make an id.
  EXPECT_FALSE(mentionPattern().match(QString::fromUtf8("@{!١٢}")).hasMatch());
}

TEST(BannedAccount, SetTogether) {
  EXPECT_TRUE(bannedAccountUserId().isEmpty());
  EXPECT_FALSE(bannedAccountUntil().isValid());
  // A time one second before the epoch is a valid value and must not be taken for "unset".
  setBannedAccount("42", QDateTime::fromMSecsSinceEpoch(-1000, Qt::UTC));
  EXPECT_EQ(bannedAccountUserId(), "42");
  EXPECT_EQ(bannedAccountUntil().toMSecsSinceEpoch(), -1000);
}

TEST(CommunityAndChannelContext, RebuildRuleAndDefaults) {
  // A change of canOperate alone does not notify. A changed or newly absent id does.
  const CommunityAndChannelContext old{.communityId = "1", .channelId = "2", .canOperate = true};
  EXPECT_FALSE(
      (CommunityAndChannelContext{.communityId = "1", .channelId = "2", .canOperate = false}).updateShouldNotify(old));
  EXPECT_TRUE((CommunityAndChannelContext{.communityId = "1", .channelId = "3"}).updateShouldNotify(old));
  EXPECT_TRUE((CommunityAndChannelContext{.communityId = std::nullopt, .channelId = "2"}).updateShouldNotify(old));
  EXPECT_TRUE(CommunityAndChannelContext{.communityId = ""}.isDm());
  EXPECT_TRUE(CommunityAndChannelContext{}.isDm());
  EXPECT_FALSE(old.isDm());
  // With no context at all, operating is allowed.
  EXPECT_TRUE(canOperate(nullptr));
  const CommunityAndChannelContext visiting{.communityId = "1", .canOperate = false};
  EXPECT_FALSE(canOperate(&visiting));
}

TEST(CollectionOps, AsMapByKeepsFirstPositionAndLastValue) {
  struct Draft {
    QString channelId;
    int text;
  };
  const std::vector<Draft> drafts{{"a", 1}, {"b", 2}, {"a", 3}};
  // Key "a" comes twice: its entry stays first in order, but value 3 replaces 1, leaving two
  // entries.
  const auto byChannel = asMapBy(drafts, [](const Draft& d) { return d.channelId; });
  ASSERT_EQ(byChannel.size(), 2u);
  EXPECT_EQ(byChannel.begin()->first, "a");
  EXPECT_EQ(byChannel.find("a")->text, 3);
  EXPECT_EQ(byChannel.find("b")->text, 2);
  EXPECT_EQ(byChannel.find("c"), nullptr);
}

TEST(CollectionOps, Partition) {
  const auto [odd, even] = partition(std::vector<int>{1, 2, 3, 4, 5}, [](int n) { return n % 2 == 1; });
  EXPECT_EQ(odd, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(even, (std::vector<int>{2, 4}));
}

TEST(CollectionOps, AsyncWhereAwaitsEachTestInTurn) {
  const std::vector<int> items{1, 2, 3};
  std::vector<std::string> log;
  // A coroutine lambda reads its captures through the closure object, so the closure is a named
  // local that outlives every suspension.
  auto test = [&](const int& n) -> QCoro::Task<bool> {
    log.push_back("start " + std::to_string(n));
    co_await QCoro::sleepFor(5ms);
    log.push_back("end " + std::to_string(n));
    co_return n % 2 == 1;
  };
  EXPECT_EQ(korvella::testing::await(asyncWhere(items, test)), (std::vector<int>{1, 3}));
  // The sleep suspends each test midway. Were they run side by side, "start 2" would come before
  // "end 1".
  EXPECT_EQ(log, (std::vector<std::string>{"start 1", "end 1", "start 2", "end 2", "start 3", "end 3"}));
}

TEST(CollectionOps, AsyncWhereFailsWhenTheLengthChanges) {
  std::vector<int> items{1, 2, 3};
  std::function<QCoro::Task<bool>(const int&)> test = [&](const int& n) -> QCoro::Task<bool> {
    co_await QCoro::sleepFor(1ms);
    // The list grows from 3 to 4 during the second test. The push may move the elements, so n is
    // not read after it.
    if (n == 2) items.push_back(4);
    co_return true;
  };
  EXPECT_THROW(korvella::testing::await(asyncWhere(items, test)), ConcurrentModificationError);
}

}  // namespace
}  // namespace korvella::bl
