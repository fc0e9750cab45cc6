// Cost of the redaction step that every log line passes, against a plain copy.
#include <benchmark/benchmark.h>

#include "extensions/src/redact.h"

namespace {

// Holds no address or JSON fields, unlike kSecret, so the two redact runs time a line without such
// parts against one with them.
const std::string kPlain = "[Socket] received command 12 sequence 9912 from the service";
const std::string kSecret = "POST https://h/v1/auth/login?x=1 {\"password\":\"hunter2\",\"authorization\":\"abc\"}";

void BM_Copy(benchmark::State& state) {
  // Copies kSecret, the longer text, which makes this the direct baseline of BM_RedactSecret.
  for (auto _ : state) benchmark::DoNotOptimize(std::string(kSecret));
}
void BM_RedactPlain(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(korvella::log::redact(kPlain));
}
void BM_RedactSecret(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(korvella::log::redact(kSecret));
}

}  // namespace

BENCHMARK(BM_Copy);
BENCHMARK(BM_RedactPlain);
BENCHMARK(BM_RedactSecret);
BENCHMARK_MAIN();
