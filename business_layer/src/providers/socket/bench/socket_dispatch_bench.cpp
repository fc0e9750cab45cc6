// 10,000 imMessage payloads through the registry's decoder and a table row's
// entry to a counting handler, beside parsing the same bytes alone.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "business_layer/proto_gen/channel_message.pb.h"
#include "business_layer/src/providers/socket/socket_commands.h"

namespace {

namespace bl = korvella::bl;
namespace kw = korvella::ws;
using Cmd = kw::SocketMessageCommand;

// Also the factor in SetItemsProcessed, so both cases report their rate per frame.
constexpr int kFrames = 10'000;

std::vector<std::string> frames() {
  std::vector<std::string> out;
  for (int i = 0; i < kFrames; ++i) {
    channel_message::ChannelMessage m;
    // The counter sits above the low 22 bits, so ids are distinct and rising: frame 0 gets
    // 4194304000001, frame 1 gets 4194308194305. The cast to int64_t comes before the shift, as
    // the result doesn't fit in 32 bits.
    m.set_message_id((int64_t(1'000'000 + i) << 22) | 1);
    m.set_channel_id(730'000'000'000'000'000 + i % 50);
    m.set_content("A message of ordinary length, about as long as people write in a busy channel: " +
                  std::to_string(i));
    m.set_type(0);
    m.mutable_author()->set_user_id(520'000'000'000'000'000 + i % 300);
    m.mutable_author()->set_username("member" + std::to_string(i % 300));
    m.mutable_author()->set_nickname("Member " + std::to_string(i % 300));
    m.mutable_author()->set_avatar("https://files.example/avatars/" + std::to_string(i % 300) + ".png");
    m.set_nonce(i);
    m.set_community_id(610'000'000'000'000'000);
    m.set_channel_type(0);
    // Frames 0, 10, 20 and so on, 1,000 of the 10,000, carry an attachment.
    if (i % 10 == 0) {
      auto* a = m.add_attachments();
      a->set_filename("photo.jpg");
      a->set_url("https://files.example/photo.jpg");
      a->set_width(1280);
      a->set_height(960);
    }
    out.push_back(m.SerializeAsString());
  }
  return out;
}

// The baseline. Each frame is parsed into a fresh message, and the same field is summed as in the
// other case, so the difference between the two is the cost of dispatch.
void BM_ParseAlone(benchmark::State& state) {
  const auto bytes = frames();
  int64_t sum = 0;
  for (auto _ : state) {
    for (const auto& b : bytes) {
      channel_message::ChannelMessage m;
      m.ParseFromArray(b.data(), int(b.size()));
      sum += m.channel_id();
    }
  }
  // Makes the sum count as used, so the compiler can't drop the work behind it.
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_RegistryAndTable(benchmark::State& state) {
  const auto bytes = frames();
  // The socket's own look-up: a map from command code to decoder.
  std::map<int, kw::ProtocolBufferParser> registry;
  for (const auto& row : bl::socketDecoderTable()) registry[kw::code(row.command)] = row.decode;
  int64_t sum = 0;
  // The handler keeps a reference to `sum`, which therefore has to be declared before the row and
  // outlive it.
  const auto row = bl::socketRow<channel_message::ChannelMessage>(
      Cmd::imMessage,
      [&sum](korvella::provider::Ref&, const channel_message::ChannelMessage& m) { sum += m.channel_id(); });
  // Declared before `ref`, which is built on it, and so destroyed after it.
  korvella::provider::Container container;
  korvella::provider::Ref ref(container, nullptr);
  for (auto _ : state) {
    for (const auto& b : bytes) {
      // The look-up is inside the timed loop because its cost is part of the measurement. The
      // iterator is used unchecked, so the decoder table must have an imMessage row.
      // QByteArrayView copies nothing and relies on `bytes` staying alive.
      const kw::SocketPayload payload =
          registry.find(kw::code(Cmd::imMessage))->second(QByteArrayView(b.data(), qsizetype(b.size())));
      row.entry(ref, payload);
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kFrames);
}

}  // namespace

BENCHMARK(BM_ParseAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistryAndTable)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
