// Frame encode/decode against the bare work it wraps: a copy of the payload
// behind a header, and zlib raw deflate/inflate of the same bytes.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <random>

#include "message_protocol/src/message_protocol.h"

namespace mp = korvella::message_protocol;

namespace {

// Text-like payload: compressible but not trivially.
QByteArray payloadOf(qsizetype size) {
  // Seven entries, matched by the modulo in the loop below; adding a word means changing both.
  static const char* words[] = {"hello ", "channel ", "message ", "reaction ", "42 ", "{\"id\":", "\"text\" "};
  // The fixed seed yields the same bytes for the same size, so a frame benchmark and its baseline
  // work on identical input.
  std::mt19937 rng(7);
  QByteArray out;
  while (out.size() < size) out.append(words[rng() % 7]);
  // The loop may overshoot in the middle of a word; cutting here makes the payload exactly the
  // requested size.
  out.truncate(size);
  return out;
}

// Times toBytes() without a shared codec. With compress set, each iteration builds a new
// FrameCodec, so zlib's setup and teardown are part of the figure.
void frameEncode(benchmark::State& state, bool compress) {
  const QByteArray payload = payloadOf(state.range(0));
  mp::MessageProtocol m{3, 1, mp::Protocol::json, payload,
                        compress ? mp::CompressFormat::gzip : mp::CompressFormat::none};
  for (auto _ : state) benchmark::DoNotOptimize(m.toBytes());
  // Counts uncompressed payload bytes, so deflated and plain runs report throughput in the same
  // unit.
  state.SetBytesProcessed(state.iterations() * payload.size());
}

// The frame is built once before the loop, leaving only unpack() in the timed part.
void frameDecode(benchmark::State& state, bool compress) {
  const QByteArray payload = payloadOf(state.range(0));
  const QByteArray bytes = mp::MessageProtocol{3, 1, mp::Protocol::json, payload,
                                               compress ? mp::CompressFormat::gzip : mp::CompressFormat::none}
                               .toBytes();
  for (auto _ : state) benchmark::DoNotOptimize(mp::MessageProtocol::unpack(bytes));
  state.SetBytesProcessed(state.iterations() * payload.size());
}

// Through one connection's codec, as the socket sends and reads.
void frameEncodeConnection(benchmark::State& state) {
  const QByteArray payload = payloadOf(state.range(0));
  // Kept outside the loop: the first iteration sets up the deflate stream and later ones only
  // reset it.
  mp::FrameCodec codec;
  mp::MessageProtocol m{3, 1, mp::Protocol::json, payload, mp::CompressFormat::gzip};
  for (auto _ : state) benchmark::DoNotOptimize(m.toBytes(codec));
  state.SetBytesProcessed(state.iterations() * payload.size());
}

void frameDecodeConnection(benchmark::State& state) {
  const QByteArray payload = payloadOf(state.range(0));
  // Encoded through a temporary codec, so the one declared below only ever starts an inflate
  // stream.
  const QByteArray bytes = mp::MessageProtocol{3, 1, mp::Protocol::json, payload, mp::CompressFormat::gzip}.toBytes();
  mp::FrameCodec codec;
  for (auto _ : state) benchmark::DoNotOptimize(mp::MessageProtocol::unpack(bytes, codec));
  state.SetBytesProcessed(state.iterations() * payload.size());
}

// Lower bound for an uncompressed frame: one allocation, 20 zeroed bytes in place of the header,
// and one copy of the payload.
void baselineCopy(benchmark::State& state) {
  const QByteArray payload = payloadOf(state.range(0));
  for (auto _ : state) {
    QByteArray out(20 + payload.size(), Qt::Uninitialized);
    std::memset(out.data(), 0, 20);
    std::memcpy(out.data() + 20, payload.constData(), size_t(payload.size()));
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(state.iterations() * payload.size());
}

void baselineDeflate(benchmark::State& state) {
  const QByteArray payload = payloadOf(state.range(0));
  for (auto _ : state) {
    // Setup and teardown stay inside the loop, which makes this the counterpart of frameEncode
    // with compression rather than of frameEncodeConnection.
    z_stream zs{};
    deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so the single Z_FINISH call below has room to
    // complete.
    QByteArray out(20 + qsizetype(deflateBound(&zs, uLong(payload.size()))), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(payload.constData()));
    zs.avail_in = uInt(payload.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + 20);
    zs.avail_out = uInt(out.size() - 20);
    deflate(&zs, Z_FINISH);
    deflateEnd(&zs);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(state.iterations() * payload.size());
}

void baselineInflate(benchmark::State& state) {
  const QByteArray payload = payloadOf(state.range(0));
  const QByteArray deflated = mp::deflateRaw(payload);
  for (auto _ : state) {
    z_stream zs{};
    inflateInit2(&zs, -15);
    // The inflated size is known here, so one exact allocation is enough; FrameCodec::inflate has
    // to guess and grow.
    QByteArray out(payload.size(), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.constData()));
    zs.avail_in = uInt(deflated.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(state.iterations() * payload.size());
}

}  // namespace

// Runs at 1 KiB and 64 KiB. Fixed costs per frame, such as setting up zlib, weigh more at the
// smaller size.
BENCHMARK_CAPTURE(frameEncode, plain, false)->Arg(1024)->Arg(64 * 1024);
BENCHMARK(baselineCopy)->Arg(1024)->Arg(64 * 1024);
BENCHMARK_CAPTURE(frameDecode, plain, false)->Arg(1024)->Arg(64 * 1024);
BENCHMARK_CAPTURE(frameEncode, deflate, true)->Arg(1024)->Arg(64 * 1024);
BENCHMARK(baselineDeflate)->Arg(1024)->Arg(64 * 1024);
BENCHMARK(frameEncodeConnection)->Arg(1024)->Arg(64 * 1024);
BENCHMARK_CAPTURE(frameDecode, inflate, true)->Arg(1024)->Arg(64 * 1024);
BENCHMARK(frameDecodeConnection)->Arg(1024)->Arg(64 * 1024);
BENCHMARK(baselineInflate)->Arg(1024)->Arg(64 * 1024);

BENCHMARK_MAIN();
