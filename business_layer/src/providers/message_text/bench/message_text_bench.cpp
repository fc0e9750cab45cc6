// The display text of 1,000 mixed messages beside copying their contents.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include "business_layer/src/providers/message_text/message_text.h"

namespace {

using korvella::models::AttachmentStruct;
using korvella::models::MessageStruct;
using korvella::models::MessageType;

std::vector<MessageStruct> mixed() {
  const MessageType types[] = {MessageType::text,    MessageType::audio,     MessageType::files,
                               MessageType::call,    MessageType::groupQuit, MessageType::checkIn,
                               MessageType::unknown, MessageType::text};
  std::vector<MessageStruct> out;
  // Types repeat every 8 messages and the image attachments every 5, so the mix repeats every 40.
  // Each type gets 125 messages, and text, listed twice, gets 250.
  for (int i = 0; i < 1000; ++i) {
    // The line break and the 12-digit channel link make text messages go through line joining and
    // link lookup, not just plain decoding.
    MessageStruct m(100000 + i, "300", "a line of text\nwith a break ${#123456789012}", QDateTime::currentDateTimeUtc());
    m.type = types[i % 8];
    m.author = "7";
    if (m.type == MessageType::audio || i % 5 == 0) {
      auto a = std::make_shared<AttachmentStruct>();
      a->contentType = m.type == MessageType::audio ? "audio/aac" : "image/png";
      // Shown as 8 in an audio message, since the half second is rounded up.
      a->durationSecs = 7.5;
      m.attachments = std::vector{a};
    }
    out.push_back(std::move(m));
  }
  return out;
}

// The baseline: a bare UTF-8 to QString conversion of the same contents.
void BM_CopyContents(benchmark::State& state) {
  const auto messages = mixed();
  for (auto _ : state)
    for (const auto& m : messages) benchmark::DoNotOptimize(QString::fromStdString(m.content));
}

void BM_Message2Text(benchmark::State& state) {
  const auto messages = mixed();
  // Made outside the timed loop, so its construction is not measured.
  korvella::provider::Container container;
  for (auto _ : state)
    for (const auto& m : messages) benchmark::DoNotOptimize(korvella::bl::message2text(container, &m));
}

BENCHMARK(BM_CopyContents);
BENCHMARK(BM_Message2Text);

}  // namespace

int main(int argc, char** argv) {
  // The application object exists before any benchmark runs and outlives them all.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
