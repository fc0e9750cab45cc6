// "choose to come here" over a window of 5,000 loaded messages: the extension and the selection change with every
// row asking whether it is selected, beside the bare baseline of the same ids put in a QSet with one dataChanged.
#include <benchmark/benchmark.h>

#include <QtCore/QSet>
#include <QtCore/QStringListModel>

#include <memory>
#include <vector>

#include "app/components/im/message_menu/menu_actions.h"
#include "app/components/im/message_menu/menu_rules.h"

namespace {

using korvella::im::MultiSelectStore;

std::vector<korvella::models::MessagePtr> window(int n) {
  std::vector<korvella::models::MessagePtr> out;
  for (int i = 0; i < n; ++i) {
    auto m = std::make_shared<korvella::models::MessageStruct>(1000 + i, "c1", "m", QDateTime::currentDateTimeUtc());
    m->author = "7";
    out.push_back(m);
  }
  return out;
}

constexpr int kMessages = 5000;

void BM_ChooseToComeHere(benchmark::State& state) {
  const auto w = window(kMessages);
  const QString key = QStringLiteral("dm/c1");
  auto& store = MultiSelectStore::instance();
  for (auto _ : state) {
    store.changeMultiSelect(key, true, w.back()->messageId);
    // The top-most visible row shows the oldest message.
    const auto ids = korvella::im::selectionExtension(w, kMessages, 0, store.state(key).selected, true);
    store.changeMsgListSelected(key, ids);
    int shown = 0;
    for (const auto& m : w) shown += store.state(key).selected.contains(m->messageId);
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_ChooseToComeHere);

void BM_Baseline_QSetAndOneDataChanged(benchmark::State& state) {
  const auto w = window(kMessages);
  QStringListModel model(QStringList(kMessages, QStringLiteral("m")));
  for (auto _ : state) {
    QSet<qint64> selected;
    for (const auto& m : w) selected.insert(m->messageId);
    emit model.dataChanged(model.index(0), model.index(kMessages - 1));
    int shown = 0;
    for (const auto& m : w) shown += selected.contains(m->messageId);
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_Baseline_QSetAndOneDataChanged);

}  // namespace
BENCHMARK_MAIN();
