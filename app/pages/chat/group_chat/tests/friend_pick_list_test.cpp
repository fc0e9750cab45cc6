// The pick list over a shared list of people: rows follow the picks exactly, and a narrowing search removes rows
// instead of resetting the view.
#include "app/pages/chat/group_chat/src/friend_pick_list.h"

#include <gtest/gtest.h>

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <algorithm>

namespace korvella::chat {
namespace {

FriendPickList::Source people(int n) {
  std::vector<bl::FriendInfo> out;
  for (int i = 0; i < n; ++i) {
    models::UserStruct u;
    u.userId = std::to_string(100 + i);
    u.nickname = "n" + std::to_string(i);
    out.push_back({QStringLiteral("N"), u});
  }
  return std::make_shared<const std::vector<bl::FriendInfo>>(std::move(out));
}

std::vector<std::string> shownIds(const FriendPickList& list) {
  std::vector<std::string> out;
  for (const auto& f : list.rows()) out.push_back(f.user.userId);
  return out;
}

std::vector<int> everyOther(int n) {
  std::vector<int> out;
  for (int i = 0; i < n; i += 2) out.push_back(i);
  return out;
}

TEST(FriendPickList, NewPicksShowExactlyThoseRowsWithConsistentSignals) {
  struct Case {
    const char* name;
    std::vector<int> from, to;
    bool removesRows;  // else one reset
  };
  const std::vector<Case> cases = {
      {"narrow, ranges at both ends and inside", {0, 1, 2, 3, 4, 5, 6, 7}, {2, 3, 5}, true},
      {"narrow to nothing", {0, 1, 2, 3}, {}, true},
      {"narrow, first and last stay", {0, 1, 2, 3, 4}, {0, 4}, true},
      {"widen", {2, 3}, {1, 2, 3, 4}, false},
      {"same size, other people", {0, 1}, {2, 3}, false},
      {"from nothing", {}, {1, 2}, false},
      {"narrow into many scattered ranges", [] {
         std::vector<int> all(200);
         for (int i = 0; i < 200; ++i) all[std::size_t(i)] = i;
         return all;
       }(), everyOther(200), false},
  };
  const auto source = people(200);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FriendPickList list({[](const std::string& id) { return id == "102"; }, {}, {}, {}});
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setRows(source, c.from);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved), reset(&list, &QAbstractItemModel::modelReset),
        counted(&list, &FriendPickList::countChanged);
    list.setRows(source, c.to);
    std::vector<std::string> want;
    for (int i : c.to) want.push_back(std::to_string(100 + i));
    EXPECT_EQ(shownIds(list), want);
    ASSERT_EQ(list.count(), int(want.size()));
    for (int row = 0; row < list.count(); ++row) {
      EXPECT_EQ(list.userIdAt(row), QString::fromStdString(want[std::size_t(row)]));
      EXPECT_EQ(list.data(list.index(row), FriendPickList::SelectedRole).toBool(), want[std::size_t(row)] == "102");
    }
    EXPECT_EQ(removed.count() > 0, c.removesRows);
    EXPECT_EQ(reset.count(), c.removesRows ? 0 : 1);
    EXPECT_EQ(counted.count(), 1);
    // A tick after the change reaches the row where the person now is.
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    list.refresh("102");
    const auto at = std::find(want.begin(), want.end(), "102");
    ASSERT_EQ(changed.count(), at == want.end() ? 0 : 1);
    if (at != want.end()) {
      EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), int(at - want.begin()));
    }
  }
}

}  // namespace
}  // namespace korvella::chat
