// The UI thread's work for one change event of a 5,000-operation document in the insert host: decode, map back
// to a Delta, plain text and the trigger check, beside a bare JSON parse of the same text.
#include <benchmark/benchmark.h>

#include "quill_editor/bench/large_document.h"
#include "quill_editor/mapping/rich_text_delta_mapper.h"
#include "quill_editor/mapping/trigger_match.h"
#include "quill_editor/protocol/codec.h"
#include "quill_editor/protocol/messages.h"

namespace {

using namespace korvella::quill;

void BM_BareParseOfAChange(benchmark::State& state) {
  const std::string text = bench::changeText();
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
}
BENCHMARK(BM_BareParseOfAChange)->Unit(benchmark::kMillisecond);

void BM_ChangeEventInTheInsertHost(benchmark::State& state) {
  const std::string text = bench::changeText();
  WebTriggerEventTracker tracker;
  for (auto _ : state) {
    auto result = decodeProtocolMessage(text);
    const auto* success = std::get_if<ProtocolParseSuccess>(&result);
    const auto* change = success ? dynamic_cast<const ChangeEvent*>(success->message.get()) : nullptr;
    if (!change) {
      state.SkipWithError("not a change event");
      break;
    }
    const QString plain = plainTextOfOperations(snapshotToDelta(change->snapshot()).operations());
    tracker.updateSnapshot(plain);
    benchmark::DoNotOptimize(findActiveTriggerMatchInText(plain.left(plain.size() - 1), int(plain.size() - 1),
                                                          {QStringLiteral("@"), QStringLiteral("#")}));
  }
}
BENCHMARK(BM_ChangeEventInTheInsertHost)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
