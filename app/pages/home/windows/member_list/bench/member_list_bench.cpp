// The member pane's rows far down a 100,000-member list: 20 visible rows read the way the pane reads them
// (build the row, take its entry from the range pager, name it), beside the same rows from a plain vector.
// And what memory the pager holds: after five pages viewed against one page plus four pages of bare rows.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QtCore/QCoreApplication>

#include <memory>
#include <vector>

#include "app/pages/home/windows/member_list/src/member_decisions.h"
#include "app/pages/home/windows/member_list/src/member_paging.h"

namespace {

using namespace korvella;
using home::MemberItem;
using home::MemberPager;

constexpr int64_t kTotal = 100000;
constexpr int64_t kFirstVisible = 50000;
constexpr int kVisible = 20;

MemberItem member(int64_t index) {
  MemberItem m;
  m.userId = std::to_string(300000000000000000 + index);
  m.username = "member" + std::to_string(index);
  m.nickname = "Member " + std::to_string(index);
  if (index % 3 == 0) m.communityNickname = "Regular " + std::to_string(index);
  m.avatar = "https://cdn.example/avatars/" + std::to_string(index) + ".png";
  return m;
}

// The service's page of [start, end), answered at once.
MemberPager::Loader loader() {
  return [](int64_t start, int64_t end) -> QCoro::Task<MemberPager::Page> {
    MemberPager::Page page;
    page.total = kTotal;
    for (int64_t i = start; i < end && i < kTotal; ++i) page.items.push_back(member(i));
    co_return page;
  };
}

void viewPages(MemberPager& pager, int64_t firstPage, int pages) {
  for (int p = 0; p < pages; ++p) pager.onItemBuild((firstPage + p) * MemberPager::kPageSize);
}

void BM_PagerRowsAtIndex50000(benchmark::State& state) {
  MemberPager pager(loader(), [](int64_t, int64_t, int64_t) {});
  pager.setTotal(kTotal);
  viewPages(pager, kFirstVisible / MemberPager::kPageSize - 2, 5);
  if (pager.loadedPages().size() != 5) state.SkipWithError("the pages did not load");
  for (auto _ : state) {
    for (int64_t i = kFirstVisible; i < kFirstVisible + kVisible; ++i) {
      benchmark::DoNotOptimize(home::memberRowName(home::buildRowEntry(pager, i), std::nullopt));
    }
  }
}
BENCHMARK(BM_PagerRowsAtIndex50000);

// The baseline: the same 20 rows named from a plain vector of the five pages.
void BM_PlainVectorRows(benchmark::State& state) {
  const int64_t first = (kFirstVisible / MemberPager::kPageSize - 2) * MemberPager::kPageSize;
  std::vector<MemberItem> rows;
  for (int64_t i = first; i < first + 5 * MemberPager::kPageSize; ++i) rows.push_back(member(i));
  for (auto _ : state) {
    for (int64_t i = kFirstVisible; i < kFirstVisible + kVisible; ++i)
      benchmark::DoNotOptimize(home::memberRowName(rows[size_t(i - first)], std::nullopt));
  }
}
BENCHMARK(BM_PlainVectorRows);

size_t heapInUse() { return mallinfo2().uordblks; }

// Memory grows with the pages viewed only: the pager after five pages against the pager after one page plus
// four pages of rows in a plain vector. "ratio" is the first over the second (aim: within 1.10).
void BM_MemoryFivePagesAgainstOnePlusBareRows(benchmark::State& state) {
  size_t five = 0, onePlusRows = 0;
  for (auto _ : state) {
    const size_t base = heapInUse();
    {
      MemberPager pager(loader(), [](int64_t, int64_t, int64_t) {});
      pager.setTotal(kTotal);
      viewPages(pager, kFirstVisible / MemberPager::kPageSize, 5);
      five = heapInUse() - base;
    }
    const size_t base2 = heapInUse();
    {
      MemberPager pager(loader(), [](int64_t, int64_t, int64_t) {});
      pager.setTotal(kTotal);
      viewPages(pager, kFirstVisible / MemberPager::kPageSize, 1);
      std::vector<MemberItem> rows;
      rows.reserve(4 * MemberPager::kPageSize);
      for (int64_t i = 0; i < 4 * MemberPager::kPageSize; ++i) rows.push_back(member(kFirstVisible + 50 + i));
      onePlusRows = heapInUse() - base2;
      benchmark::DoNotOptimize(rows.data());
    }
  }
  state.counters["five_pages_bytes"] = double(five);
  state.counters["one_page_plus_rows_bytes"] = double(onePlusRows);
  state.counters["ratio"] = onePlusRows ? double(five) / double(onePlusRows) : 0;
}
BENCHMARK(BM_MemoryFivePagesAgainstOnePlusBareRows)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
