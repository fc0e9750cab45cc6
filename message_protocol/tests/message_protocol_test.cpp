/*
 * Checks the frame format against byte strings made by a separate encoder and against headers
 * assembled by hand, so an error shared by toBytes() and unpack() would still show. Round trips
 * cover field widths and payload contents, and a table of small frames covers each kind of failure
 * unpack() can raise. The last tests cover the limit on inflated size and the reuse of one codec
 * across good and refused frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "message_protocol/src/message_protocol.h"

namespace mp = korvella::message_protocol;
using mp::CompressFormat;
using mp::MessageProtocol;
using mp::Protocol;

namespace {

// Produced by make_fixtures.py (Debian python3 zlib, compressobj(6, DEFLATED, -15)).
const QByteArray kPythonPing = QByteArray::fromHex("fffe000000000014000000000000000000010000");
const QByteArray kBindJson =
    R"({"token":"t0k","properties":{"os":"windows","system_locale":"en_US","device":"dev-1"}})";
// The complete expected frame for kBindJson, compared byte for byte. The match depends on zlib's
// compressor making the same choices, not just on valid DEFLATE output.
const QByteArray kPythonBind = QByteArray::fromHex(
    "fffe0000000000620000000100000007000101011589c10a80201005ffe59d0beaea6f446709dd8368aeb89284f8ef6d9761"
    "9819681c29c3a06d110b4ae542b50512980156a287ecb98b4e79a5d16d13bb2b911ecaf63cb47b7a82fb83caba63ce0f");
const QByteArray kPythonText =
    QByteArray::fromHex("fffe000000000027000000030102030400010001cb48cdc9c957482b4acc4d55c818650f3b3600");

// Builds a header without the library's own writer, so it can also carry values that toBytes()
// would not produce. The command is fixed at 9 and the version at 1.
QByteArray header(quint16 separator, quint32 total, quint16 extension, quint8 kind, quint8 compress) {
  // Starts as zeros, so the fields not set below, such as the sequence, read as 0.
  QByteArray h(20, '\0');
  auto put16 = [&](int at, quint16 v) { h[at] = char(v >> 8), h[at + 1] = char(v); };
  put16(0, separator);
  h[4] = char(total >> 24), h[5] = char(total >> 16), h[6] = char(total >> 8), h[7] = char(total);
  put16(8, extension);
  put16(10, 9);
  put16(16, 1);
  h[18] = char(kind);
  h[19] = char(compress);
  return h;
}

}  // namespace

// Default field values must give the fixture, and the fixture must read back as an equal message.
TEST(MessageProtocol, PingFrameIsTheTwentyFixedBytes) {
  MessageProtocol ping;  // command 0, sequence 0, text, empty, none
  EXPECT_EQ(ping.toBytes(), kPythonPing);
  EXPECT_EQ(MessageProtocol::unpack(kPythonPing), ping);
}

TEST(MessageProtocol, CompressedFramesMatchAnIndependentEncoder) {
  MessageProtocol bind{1, 7, Protocol::json, kBindJson, CompressFormat::gzip};
  const QByteArray bytes = bind.toBytes();
  EXPECT_EQ(bytes.toHex(), kPythonBind.toHex());
  // The total length counts the compressed bytes.
  EXPECT_EQ(quint32(quint8(bytes[7])), quint32(bytes.size()));
  // Shows that the payload really was compressed and not just stored behind the header.
  EXPECT_LT(bytes.size(), 20 + kBindJson.size());
  // Inflates the body alone, past the 20 header bytes, to check it is a complete raw stream.
  EXPECT_EQ(mp::inflateRaw(QByteArrayView(bytes).sliced(20)), kBindJson);

  // This fixture is only read, not re-encoded; its payload inflates to 40 repeats of 12 bytes, 480
  // in all.
  const auto text = MessageProtocol::unpack(kPythonText);
  EXPECT_EQ(text.command, 3);
  EXPECT_EQ(text.sequence, 0x01020304);
  EXPECT_EQ(text.protocol, Protocol::text);
  EXPECT_EQ(text.payload, QByteArray("hello frame ").repeated(40));
}

TEST(MessageProtocol, RoundTripKeepsEveryFieldAndTruncatesWideNumbers) {
  for (auto compress : {CompressFormat::none, CompressFormat::gzip}) {
    // Both numbers are the largest that fit their wire fields. The trailing NUL bytes would be
    // lost if any step treated the payload as a C string.
    MessageProtocol m{65535, 0xFFFFFFFFLL, Protocol::protobuf, QByteArray(3000, 'x') + QByteArray(5, '\0'), compress};
    EXPECT_EQ(MessageProtocol::unpack(m.toBytes()), m);
  }
  // One bit above each field's width is set: 0x10003 keeps its low 16 bits, 3, and 0x100000005 its
  // low 32 bits, 5.
  MessageProtocol wide{0x10003, 0x100000005LL, Protocol::text, {}, CompressFormat::none};
  const auto back = MessageProtocol::unpack(wide.toBytes());
  EXPECT_EQ(back.command, 3);
  EXPECT_EQ(back.sequence, 5);
}

TEST(MessageProtocol, ReadingEdgeCases) {
  // One value per exception type, since callers can tell the failures apart by type.
  enum class Fails { no, incorrectPackage, generic, range };
  struct Case {
    const char* name;
    QByteArray bytes;
    Fails fails;
    std::string text;  // what() of the failure, or the expected payload
  };
  const QByteArray deflated = mp::deflateRaw("abc");
  // The length passed to header() is the declared total, correct except where the case is about
  // length. In the extension case 20 + 8 gives 28, and the 4 extension bytes "skip" are dropped,
  // leaving "pay!". With 22 bytes and the same extension the body would start at 24, past the end.
  const Case cases[] = {
      {"exactly a header", header(0xFFFE, 20, 0, 0, 0), Fails::no, ""},
      {"short", header(0xFFFE, 19, 0, 0, 0).left(19), Fails::incorrectPackage,
       "[IncorrectPackageException] Package length is too short, expected at least 20, but got 19"},
      {"wrong separator", header(0xFEFF, 20, 0, 0, 0), Fails::incorrectPackage,
       "[IncorrectPackageException] Package separator is incorrect, expected 65534, but got 65279"},
      {"wrong length", header(0xFFFE, 30, 0, 0, 0) + QByteArray(11, 'a'), Fails::incorrectPackage,
       "[IncorrectPackageException] Package length is incorrect, expected 30, but got 31"},
      {"unknown kind", header(0xFFFE, 20, 0, 3, 0), Fails::generic, "Unknown protocol: 3"},
      {"unknown compression", header(0xFFFE, 20, 0, 0, 2), Fails::generic, "Unknown compress format: 2"},
      {"extension length", header(0xFFFE, 28, 4, 0, 0) + "skippay!", Fails::no, "pay!"},
      {"extension past the end", header(0xFFFE, 22, 4, 0, 0) + "ab", Fails::range, ""},
      {"compressed payload", header(0xFFFE, quint32(20 + deflated.size()), 0, 0, 1) + deflated, Fails::no, "abc"},
      {"corrupt deflate", header(0xFFFE, 24, 0, 0, 1) + QByteArray::fromHex("ffffffff"), Fails::generic, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // IncorrectPackageException derives from runtime_error, so its handler has to stand before the
    // general one or such failures would count as generic.
    try {
      const auto m = MessageProtocol::unpack(c.bytes);
      // Getting here means nothing was thrown, which is right only for cases marked `no`.
      ASSERT_EQ(c.fails, Fails::no);
      EXPECT_EQ(m.payload.toStdString(), c.text);
    } catch (const mp::IncorrectPackageException& e) {
      ASSERT_EQ(c.fails, Fails::incorrectPackage) << e.what();
      EXPECT_EQ(e.what(), c.text);
    } catch (const std::out_of_range& e) {
      ASSERT_EQ(c.fails, Fails::range) << e.what();
    } catch (const std::runtime_error& e) {
      ASSERT_EQ(c.fails, Fails::generic) << e.what();
      // An empty text leaves the message unchecked; for the corrupt stream its wording comes from
      // zlib.
      if (!c.text.empty()) {
        EXPECT_EQ(e.what(), c.text);
      }
    }
  }
}

TEST(MessageProtocol, InflatedSizeIsBounded) {
  // 17 MiB of zeros deflate to a few kilobytes.
  const QByteArray bomb = mp::deflateRaw(QByteArray(17 * 1024 * 1024, '\0'));
  const QByteArray frame = header(0xFFFE, quint32(20 + bomb.size()), 0, 1, 1) + bomb;
  // The limit is enforced while inflating, so this throws once output passes 16 MiB, before the
  // full 17 MiB is produced.
  EXPECT_THROW(MessageProtocol::unpack(frame), mp::IncorrectPackageException);
  // Exactly the bound still reads.
  const QByteArray edge = mp::deflateRaw(QByteArray(mp::kMaxInflatedSize, 'a'));
  const auto m = MessageProtocol::unpack(header(0xFFFE, quint32(20 + edge.size()), 0, 0, 1) + edge);
  // The output buffer may grow to one byte past the limit, which is how a payload of exactly the
  // limit is told from a larger one.
  EXPECT_EQ(m.payload.size(), mp::kMaxInflatedSize);
}

// One codec for a connection's frames: its two zlib streams are set up once,
// yet every frame is the same independent stream a fresh encoder writes.
TEST(MessageProtocol, ConnectionCodecKeepsItsStreamsAndFramesStayIndependent) {
  // Used for both directions below, so it ends up holding one deflate and one inflate stream.
  mp::FrameCodec codec;
  // The mix puts an empty payload after a short one and includes long repetitive ones that force
  // the output buffer to grow. kBindJson returns at the end to show that no history from earlier
  // frames leaks in.
  const QByteArray payloads[] = {
      kBindJson, QByteArray("x"), QByteArray(), QByteArray(300'000, 'z'), QByteArray("hello frame ").repeated(5000),
      kBindJson};
  int sequence = 0;
  for (const auto& payload : payloads) {
    MessageProtocol frame{5, ++sequence, Protocol::json, payload, CompressFormat::gzip};
    const QByteArray bytes = frame.toBytes(codec);
    // The right side uses a new codec each time, so equality shows that a reset stream writes the
    // same bytes as a new one.
    EXPECT_EQ(bytes, frame.toBytes()) << sequence;
    EXPECT_EQ(mp::inflateRaw(QByteArrayView(bytes).sliced(20)), payload) << sequence;
    EXPECT_EQ(MessageProtocol::unpack(bytes, codec), frame) << sequence;
  }
  EXPECT_EQ(MessageProtocol::unpack(kPythonBind, codec).payload, kBindJson);
  // A refused frame leaves the codec fit for the next one.
  const QByteArray bomb = mp::deflateRaw(QByteArray(17 * 1024 * 1024, '\0'));
  EXPECT_THROW(MessageProtocol::unpack(header(0xFFFE, quint32(20 + bomb.size()), 0, 1, 1) + bomb, codec),
               mp::IncorrectPackageException);
  // Fails inside zlib, whereas the frame before was refused with its stream unfinished; the reset
  // has to recover from both.
  const QByteArray corrupt = header(0xFFFE, 24, 0, 1, 1) + QByteArray::fromHex("ffffffff");
  EXPECT_THROW(MessageProtocol::unpack(corrupt, codec), std::runtime_error);
  EXPECT_EQ(MessageProtocol::unpack(kPythonText, codec).payload, QByteArray("hello frame ").repeated(40));
  // One stream per direction: neither the repeated frames nor the two failures caused another
  // setup.
  EXPECT_EQ(codec.streamsStarted(), 2);
}
