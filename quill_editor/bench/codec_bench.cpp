// Decoding a change event of a large document and encoding a set_snapshot of it, each beside the bare JSON
// library doing only its part (parse, dump) on the same text.
#include <benchmark/benchmark.h>

#include "quill_editor/bench/large_document.h"
#include "quill_editor/protocol/codec.h"

namespace {

using korvella::quill::Json;
using korvella::quill::bench::changeText;
using korvella::quill::bench::largeDocument;

// The text is built before the timed loop, so the figure covers parsing alone; DoNotOptimize keeps
// the unused result from being optimized away.
void BM_BareParse(benchmark::State& state) {
  const std::string text = changeText();
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

void BM_DecodeChangeEvent(benchmark::State& state) {
  const std::string text = changeText();
  for (auto _ : state) {
    auto result = korvella::quill::decodeProtocolMessage(text);
    // A refusal could be much quicker than a full decode, so any other result marks the run as an
    // error instead of passing as a good time.
    if (!std::holds_alternative<korvella::quill::ProtocolParseSuccess>(result)) state.SkipWithError("did not parse");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_DecodeChangeEvent)->Unit(benchmark::kMillisecond);

void BM_BareDump(benchmark::State& state) {
  // The JSON tree is made outside the loop and the timing covers its dump alone.
  const Json object =
      korvella::quill::SetSnapshotCommand("rt_1_set_snapshot_1", korvella::quill::RichTextSnapshot(largeDocument()))
          .toJson();
  for (auto _ : state) benchmark::DoNotOptimize(object.dump());
}
BENCHMARK(BM_BareDump)->Unit(benchmark::kMillisecond);

// Starts from the command object in each iteration, with the same id and document as the bare
// dump, so the difference between the two is the codec's share.
void BM_EncodeSetSnapshot(benchmark::State& state) {
  const korvella::quill::SetSnapshotCommand command("rt_1_set_snapshot_1",
                                                    korvella::quill::RichTextSnapshot(largeDocument()));
  for (auto _ : state) benchmark::DoNotOptimize(korvella::quill::encodeProtocolMessage(command));
}
BENCHMARK(BM_EncodeSetSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
