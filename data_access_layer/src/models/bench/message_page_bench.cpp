// Decoding a 50-message page against the bare JSON parse of the same bytes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "data_access_layer/src/models/get_message_result.h"

namespace {

const std::string& pageBytes() {
    static const std::string bytes = [] {
        std::ifstream in(DAL_MODELS_FIXTURE_DIR "/message_page.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return bytes;
}

void BareParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(pageBytes()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pageBytes().size()));
}
BENCHMARK(BareParse);

void DecodePage(benchmark::State& state) {
    for (auto _ : state) {
        korvella::Json page = korvella::Json::parse(pageBytes());
        std::vector<korvella::models::MessagePtr> out;
        for (const auto& item : page["data"]["messages"])
            out.push_back(korvella::models::GetMessageResult::fromJson(item).toMessageData().message);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pageBytes().size()));
}
BENCHMARK(DecodePage);

}  // namespace

BENCHMARK_MAIN();
