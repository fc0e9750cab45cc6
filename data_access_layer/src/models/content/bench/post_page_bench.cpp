// Decoding a 20-post page of rich-text posts against the bare JSON parse of
// the same text, alone, with the posts' embedded JSON texts, and with those and the posts' local times.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <QtCore/QDateTime>

#include "data_access_layer/src/models/content/post.h"

namespace {

const std::string& pageText() {
  static const std::string text = [] {
    korvella::Json page = korvella::Json::array();
    for (int i = 0; i < 20; ++i) {
      korvella::Json ops = korvella::Json::array();
      for (int k = 0; k < 6; ++k) ops.push_back({{"insert", "Paragraph " + std::to_string(k) + " of a circle post\n"}});
      ops.push_back({{"insert", {{"image", {{"source", "https://cdn.test/i.png"}, {"width", 640}, {"height", 480}}}}}});
      korvella::Json attachments = korvella::Json::array({{{"filename", "i.png"},
                                                           {"url", "https://cdn.test/i.png"},
                                                           {"size", 1024},
                                                           {"width", 640},
                                                           {"height", 480}}});
      page.push_back({{"post_id", std::to_string(1000 + i)},
                      {"author", {{"user_id", "9"}, {"nickname", "Ada"}, {"avatar", "https://cdn.test/a.png"}}},
                      {"content", ops.dump()},
                      {"post_type", "richText"},
                      {"title", "Post " + std::to_string(i)},
                      {"attachments", attachments.dump()},
                      {"created_at", 1700000000 + i},
                      {"like_number", i},
                      {"comment_number", 2 * i},
                      {"community_id", "300"},
                      {"channel_id", "42"}});
    }
    return page.dump();
  }();
  return text;
}

void BareParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(korvella::Json::parse(pageText()));
}
BENCHMARK(BareParse);

// A post carries its content and attachments as JSON texts inside the page's JSON, so decoding a page must parse
// those texts too: the bare parse of all three, without building a post. With `times`, each post's creation time is
// also made a local time, as the post keeps it: building one asks the C library for the zone, which checks the zone
// file on the disk every time.
void parseWithEmbeddedTexts(bool times) {
  const korvella::Json page = korvella::Json::parse(pageText());
  for (const auto& p : page) {
    benchmark::DoNotOptimize(korvella::Json::parse(p.at("content").get_ref<const std::string&>()));
    benchmark::DoNotOptimize(korvella::Json::parse(p.at("attachments").get_ref<const std::string&>()));
    if (times) benchmark::DoNotOptimize(QDateTime::fromMSecsSinceEpoch(p.at("created_at").get<int64_t>() * 1000));
  }
}

void BareParseWithEmbeddedTexts(benchmark::State& state) {
  for (auto _ : state) parseWithEmbeddedTexts(false);
}
BENCHMARK(BareParseWithEmbeddedTexts);

void BareParseWithEmbeddedTextsAndTimes(benchmark::State& state) {
  for (auto _ : state) parseWithEmbeddedTexts(true);
}
BENCHMARK(BareParseWithEmbeddedTextsAndTimes);

void DecodePostPage(benchmark::State& state) {
  for (auto _ : state) {
    const korvella::Json page = korvella::Json::parse(pageText());
    std::vector<korvella::models::PostPtr> posts;
    posts.reserve(page.size());
    for (const auto& p : page) posts.push_back(korvella::models::PostModel::fromJson(p));
    benchmark::DoNotOptimize(posts);
  }
}
BENCHMARK(DecodePostPage);

}  // namespace

BENCHMARK_MAIN();
