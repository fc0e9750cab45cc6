// Twenty pages of fifty members taken into the role pages' member list, beside a bare list model that appends
// the same rows.
#include <QtCore/QAbstractListModel>

#include <benchmark/benchmark.h>

#include "app/pages/roles/role_pages.h"

namespace {

using korvella::models::UserStruct;

// Ids run without a gap from 100000 to 100999, so no member repeats across pages: page 3, row 7 is
// 100000 + 150 + 7 = 100157.
std::vector<std::vector<UserStruct>> pages() {
  std::vector<std::vector<UserStruct>> out(20);
  for (int p = 0; p < 20; ++p)
    for (int i = 0; i < 50; ++i) {
      UserStruct u;
      u.userId = std::to_string(100000 + p * 50 + i);
      u.nickname = "Member " + u.userId;
      out[size_t(p)].push_back(u);
    }
  return out;
}

// The floor to compare against: it copies the rows and sends the insert notifications, and does no
// other work per row.
class BareRows : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& = {}) const override { return int(rows_.size()); }
  QVariant data(const QModelIndex&, int) const override { return {}; }
  void append(const std::vector<UserStruct>& page) {
    // The last index is inclusive, hence the - 1: with 50 rows held, a page of 50 announces 50 to
    // 99.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + page.size()) - 1);
    rows_.insert(rows_.end(), page.begin(), page.end());
    endInsertRows();
  }
  std::vector<UserStruct> rows_;
};

void BM_BareListModelAppendsTwentyPages(benchmark::State& state) {
  // Built before the loop so that making the strings is not timed.
  const auto all = pages();
  for (auto _ : state) {
    BareRows rows;
    for (const auto& page : all) rows.append(page);
    benchmark::DoNotOptimize(rows.rowCount());
  }
}
BENCHMARK(BM_BareListModelAppendsTwentyPages);

void BM_RoleMemberListTakesTwentyPages(benchmark::State& state) {
  const auto all = pages();
  for (auto _ : state) {
    korvella::app::roles::RoleMemberList list;
    // Page numbers start at 1, the vector at 0. The cut runs inside the loop and counts towards
    // the time.
    for (size_t p = 0; p < all.size(); ++p)
      list.takePage(int(p) + 1, korvella::app::roles::cutMemberPage(all[p], std::nullopt, "42", 50));
    benchmark::DoNotOptimize(list.rowCount());
  }
}
BENCHMARK(BM_RoleMemberListTakesTwentyPages);

}  // namespace

BENCHMARK_MAIN();
