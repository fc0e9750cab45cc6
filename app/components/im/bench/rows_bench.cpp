// Rich text of message rows and the dissolve of one row, each beside the bare work it is built on: Qt's own
// plain-text conversion of the same texts, and one loop over the same pixels.
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QTextDocument>

#include "app/components/im/src/dissolve.h"
#include "app/inlines/base_inline.h"
#include "business_layer/src/utils/tests/link_test_hosts.h"

namespace {

using namespace korvella;

// Answers every id with the same channel and user, so lookups cost next to nothing and the timing
// shows the text work.
class Names : public inlines::NameSource {
 public:
  std::optional<Channel> channel(const QString&) const override { return Channel{"general", "900000001"}; }
  std::optional<QString> userName(const QString&) const override { return QString("Ada"); }
};

// Five kinds of text, 200 of each. The number at the end makes them all different; in the third
// kind it lengthens the last id of the link, so text 7 ends in 1234567897.
QStringList texts() {
  const QStringList kinds{
      "Morning all, the build is green again and the release notes are up",
      "**Heads up**: ${#111111111} moves to a new time [ok] [thumbs_up]",
      "Thanks @{!800000001}! See https://docs.example/notes,v2 and https://chat.example/900000001/111111111/123456789",
      "<b>not bold</b> & a \"quoted\" word, then [nope] and [heart]",
      "plain line one\nplain line two\nthird line with a few more words in it"};
  QStringList out;
  for (int i = 0; i < 1000; ++i) out.append(kinds[i % kinds.size()] + QString::number(i));
  return out;
}

void BM_RichTextOfMessages(benchmark::State& state) {
  bl::testing::installLinkTestHosts();
  const auto all = texts();
  Names names;
  inlines::InlineContext context;
  context.communityId = "900000001";
  context.names = &names;
  // Built once outside the timed loop, like the texts and the context, so making the rules is not
  // measured.
  const auto list = inlines::markdownInlines(false, {std::make_shared<inlines::FollowingMarkMd>()});
  inlines::RichTextStyle style;
  for (auto _ : state) {
    for (const QString& t : all)
      benchmark::DoNotOptimize(inlines::toRichText(inlines::BaseInline::generate(context, t, list), style));
  }
}
// One iteration converts 1000 texts, so a result in milliseconds reads as microseconds per text.
BENCHMARK(BM_RichTextOfMessages)->Unit(benchmark::kMillisecond);

void BM_ConvertFromPlainTextBaseline(benchmark::State& state) {
  const auto all = texts();
  for (auto _ : state) {
    for (const QString& t : all) benchmark::DoNotOptimize(Qt::convertFromPlainText(t));
  }
}
BENCHMARK(BM_ConvertFromPlainTextBaseline)->Unit(benchmark::kMillisecond);

// Tiles of 40 by 30 pixels, every third one transparent. That gives 15 by 4 tiles, 20 of the 60
// empty, so the dissolve meets both filled and empty areas.
QImage row() {
  QImage image(600, 120, QImage::Format_RGBA8888);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 600; ++x)
      image.setPixelColor(x, y, (x / 40 + y / 30) % 3 ? QColor(40, 80, 160, 255) : QColor(0, 0, 0, 0));
  return image;
}

void BM_DissolveBlocksAnd60Frames(benchmark::State& state) {
  const QImage image = row();
  for (auto _ : state) {
    // Blocks and particles are made anew in each iteration, so their cost is part of the result
    // along with the frames.
    const auto blocks = im::computeBlockData(image);
    const auto particles = im::prepareParticles(blocks);
    std::size_t sprites = 0;
    for (int f = 1; f <= 60; ++f) {
      // Progress runs from 1/61 to 60/61, so neither the untouched nor the fully dissolved row is
      // drawn.
      const auto frame = im::dissolveFrame(particles, f / 61.0, QSizeF(600, 120), image.size());
      for (const auto& b : frame.buckets) sprites += b.size();
    }
    // Using the sum keeps the compiler from dropping the frames as unused work.
    benchmark::DoNotOptimize(sprites);
  }
}
BENCHMARK(BM_DissolveBlocksAnd60Frames)->Unit(benchmark::kMillisecond);

// One pass over the pixels per frame, doing the least a particle needs: read its alpha.
void BM_PixelLoopBaseline(benchmark::State& state) {
  const QImage image = row();
  for (auto _ : state) {
    std::size_t opaque = 0;
    for (int f = 0; f <= 60; ++f)
      for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        // RGBA8888 stores four bytes per pixel with alpha last, hence offset 3.
        for (int x = 0; x < image.width(); ++x) opaque += line[x * 4 + 3] != 0;
      }
    benchmark::DoNotOptimize(opaque);
  }
}
BENCHMARK(BM_PixelLoopBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
