// Contact-list sort keys of 5,000 mixed Chinese and Latin names, beside the
// plain lower-casing of the same names.
#include <benchmark/benchmark.h>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "business_layer/src/utils/text_utils.h"

namespace {

QStringList mixedNames() {
  const QStringList family =
      QString::fromUtf8("王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭 何 高 林 吕").split(' ');
  const QStringList given = QString::fromUtf8("伟 芳 娜 敏 静 丽 强 磊 军 洋 勇 艳 杰 娟 涛 明 超 秀 霞 平").split(' ');
  const QStringList latin{"Alice", "bob", "Chen Wei", "  zoe", "Émile", "3ab", "Oliver", "Mia", "Noah", "Lucas"};
  QStringList names;
  // Even i gives a Chinese name and odd i a Latin one with a number. For example, i = 0 gives
  // "王伟", i = 1 gives "bob1", and i = 4 gives "陈芳伟", the third character being added when i is not
  // a multiple of 3. Nothing is random, so both benchmarks time the same list.
  for (int i = 0; names.size() < 5000; ++i) {
    if (i % 2 == 0)
      names << family[i % family.size()] + given[(i / 3) % given.size()] +
                   (i % 3 ? given[(i / 7) % given.size()] : QString());
    else
      names << latin[i % latin.size()] + QString::number(i % 97);
  }
  return names;
}

void BM_SortKey(benchmark::State& state) {
  const QStringList names = mixedNames();
  korvella::bl::contactDisplayNameSortKey(names.front());  // the transliterator is made once
  // One iteration covers the whole list, so the reported time is for 5,000 names; DoNotOptimize
  // keeps the unused keys from being optimized away.
  for (auto _ : state)
    for (const auto& n : names) benchmark::DoNotOptimize(korvella::bl::contactDisplayNameSortKey(n));
  state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_SortKey)->Unit(benchmark::kMicrosecond);

void BM_ToLowerBaseline(benchmark::State& state) {
  const QStringList names = mixedNames();
  for (auto _ : state)
    for (const auto& n : names) benchmark::DoNotOptimize(n.toLower());
  // Counting names rather than passes makes the items-per-second figure comparable with
  // BM_SortKey.
  state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_ToLowerBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
