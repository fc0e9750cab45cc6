// The management log's operator drop-down: one keystroke's rows over 500 operators, matched fuzzily, beside the
// same rows matched by substring and a bare substring loop over the nicknames (which folds each name per key, as
// a plain loop would; the rows fold theirs once, when the operators arrive).
#include <benchmark/benchmark.h>

#include <QtCore/QStringList>

#include "app/pages/community/management_log/management_log.h"

namespace {

using korvella::app::management_log::MemberFilter;
using korvella::app::management_log::MemberGroup;

const std::vector<MemberGroup>& operators() {
  static const std::vector<MemberGroup> groups = [] {
    std::vector<MemberGroup> out(5);
    for (int i = 0; i < 500; ++i) {
      const std::string n = std::to_string(i);
      out[size_t(i % 5)].name = QStringLiteral("Group %1").arg(i % 5);
      out[size_t(i % 5)].members.push_back({n, "Harbour keeper " + n, "keeper" + n, ""});
    }
    return out;
  }();
  return groups;
}

// What a user types, one key at a time.
const QStringList kKeys{QStringLiteral("k"), QStringLiteral("ke"), QStringLiteral("kee"), QStringLiteral("keep"),
                        QStringLiteral("keep1"), QStringLiteral("keep12")};

// What the drop-down's rows do on a keystroke: the rows built once for the operators (`memberSheetSource`, as the
// sheet's model does when they arrive), then filtered for the text typed so far.
void BM_FuzzyRows(benchmark::State& state) {
  const auto source = korvella::app::management_log::memberSheetSource(operators(), "");
  for (auto _ : state)
    for (const auto& key : kKeys) benchmark::DoNotOptimize(korvella::app::management_log::filterSheetRows(source, key, true));
}

void BM_SubstringRows(benchmark::State& state) {
  const auto source = korvella::app::management_log::memberSheetSource(operators(), "");
  for (auto _ : state)
    for (const auto& key : kKeys) benchmark::DoNotOptimize(korvella::app::management_log::filterSheetRows(source, key, false));
}

void BM_BareSubstringLoop(benchmark::State& state) {
  std::vector<QString> names;
  for (const auto& g : operators())
    for (const auto& m : g.members) names.push_back(QString::fromStdString(m.nickname));
  for (auto _ : state)
    for (const auto& key : kKeys) {
      QStringList kept;
      for (const auto& n : names)
        if (n.toLower().contains(key)) kept << n;
      benchmark::DoNotOptimize(kept);
    }
}

// The matching alone, over names already folded: the fuzzy test against a plain substring test.
std::vector<QString> foldedNames() {
  std::vector<QString> names;
  for (const auto& g : operators())
    for (const auto& m : g.members) names.push_back(QString::fromStdString(m.nickname).toLower());
  return names;
}

void BM_FuzzyMatchOnly(benchmark::State& state) {
  const auto names = foldedNames();
  for (auto _ : state)
    for (const auto& key : kKeys) {
      int kept = 0;
      for (const auto& n : names) kept += korvella::app::management_log::isFuzzyMatch(key, n);
      benchmark::DoNotOptimize(kept);
    }
}

void BM_SubstringMatchOnly(benchmark::State& state) {
  const auto names = foldedNames();
  for (auto _ : state)
    for (const auto& key : kKeys) {
      int kept = 0;
      for (const auto& n : names) kept += n.contains(key);
      benchmark::DoNotOptimize(kept);
    }
}

}  // namespace

BENCHMARK(BM_FuzzyMatchOnly);
BENCHMARK(BM_SubstringMatchOnly);
BENCHMARK(BM_FuzzyRows);
BENCHMARK(BM_SubstringRows);
BENCHMARK(BM_BareSubstringLoop);
BENCHMARK_MAIN();
