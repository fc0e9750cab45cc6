// Appending page 40 (50 rows) to 1,950 loaded rows: the scaffold's model against a bare list model append.
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>

#include "app/components/search/src/search_page_scaffold.h"

namespace {

using korvella::components::SearchPageScaffoldModel;

// Rows with ids `from` to `from + n - 1`: rows(1950, 50) gives "1950" to "1999".
QVariantList rows(int from, int n) {
  QVariantList out;
  for (int i = from; i < from + n; ++i) out.push_back(QVariantMap{{"id", QString::number(i)}, {"name", "User"}});
  return out;
}

// The baseline: it stores the rows and announces the insertion, with no page bookkeeping.
class BareModel : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& = {}) const override { return int(items.size()); }
  QVariant data(const QModelIndex& index, int) const override { return items[std::size_t(index.row())]; }
  void append(QVariantList page) {
    // Qt takes the last row inclusively, hence the -1: 50 rows after 1,950 are announced as 1950
    // to 1999.
    beginInsertRows({}, rowCount(), rowCount() + int(page.size()) - 1);
    for (auto& v : page) items.push_back(std::move(v));
    endInsertRows();
  }
  std::vector<QVariant> items;
};

void BM_ScaffoldAppendsPage40(benchmark::State& state) {
  const QVariantList loaded = rows(0, 1950);
  const QVariantList page = rows(1950, 50);
  for (auto _ : state) {
    // Each iteration needs a model holding exactly 39 pages, so building it is kept off the clock.
    state.PauseTiming();
    SearchPageScaffoldModel model;
    // Pages count from 1 while `p` counts from 0: p = 38 applies rows 1900 to 1949 as page 39.
    for (int p = 0; p < 39; ++p) model.applyPage(loaded.mid(p * 50, 50), p + 1, false);
    // The append consumes its argument, so `page` itself is kept for the next iteration.
    QVariantList next = page;
    state.ResumeTiming();
    model.applyPage(std::move(next), 40, false);
    benchmark::DoNotOptimize(model.count());
  }
}
BENCHMARK(BM_ScaffoldAppendsPage40);

void BM_BareModelAppendsPage40(benchmark::State& state) {
  const QVariantList loaded = rows(0, 1950);
  const QVariantList page = rows(1950, 50);
  for (auto _ : state) {
    state.PauseTiming();
    BareModel model;
    // One append of all 1,950 rows is enough here, as the baseline knows no pages and this part is
    // untimed.
    model.append(loaded);
    QVariantList next = page;
    state.ResumeTiming();
    model.append(std::move(next));
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_BareModelAppendsPage40);

}  // namespace
