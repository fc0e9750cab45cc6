// The metadata of a 1 MiB page, beside the bare HTML5 parse of the same text.
#include <benchmark/benchmark.h>

#include <gumbo.h>

#include <string>

#include "business_layer/src/repositories/web_metadata.h"

namespace {

std::string megabytePage() {
  std::string html =
      "<!DOCTYPE html><html><head><title>A long article</title>"
      "<meta name=\"description\" content=\"Plain description\">"
      "<meta name=\"twitter:title\" content=\"Twitter title\">";
  html += "</head><body>";
  for (int i = 0; html.size() < 1024 * 1024; ++i)
    html += "<div class=\"row\"><p>Paragraph " + std::to_string(i) +
            " with <a href=\"/x\">a link</a> and <b>bold</b> text.</p><img src=\"/i.png\"></div>";
  html += "<meta property=\"og:image\" content=\"/late.png\"></body></html>";
  return html;
}

void BM_WebMetadata(benchmark::State& state) {
  const std::string html = megabytePage();
  for (auto _ : state) benchmark::DoNotOptimize(korvella::bl::readWebMetadata(html));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(html.size()));
}
BENCHMARK(BM_WebMetadata)->Unit(benchmark::kMillisecond);

void BM_GumboParseBaseline(benchmark::State& state) {
  const std::string html = megabytePage();
  for (auto _ : state) {
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    benchmark::DoNotOptimize(out);
    gumbo_destroy_output(&kGumboDefaultOptions, out);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(html.size()));
}
BENCHMARK(BM_GumboParseBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
