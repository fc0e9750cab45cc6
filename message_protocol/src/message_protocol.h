// One frame of the event socket: a 20-byte big-endian header followed by a
// text, JSON or protocol-buffer payload, optionally raw-DEFLATE compressed.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace korvella::message_protocol {

enum class Protocol : std::uint8_t { text = 0, json = 1, protobuf = 2 };

// `gzip` is the wire name of compression 1; the stream is raw DEFLATE.
enum class CompressFormat : std::uint8_t { none = 0, gzip = 1 };

inline constexpr int kHeaderLength = 20;
inline constexpr std::uint16_t kSeparator = 0xFFFE;
inline constexpr std::uint16_t kVersion = 1;
// Inflated payloads above this size are refused: a peer must not be able to
// make one small frame exhaust memory.
inline constexpr qsizetype kMaxInflatedSize = 16 * 1024 * 1024;

// A received message that is not a frame. what() is the text form
// "[IncorrectPackageException] <message>".
class IncorrectPackageException : public std::runtime_error {
 public:
  explicit IncorrectPackageException(const std::string& message);
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// The deflate and inflate streams of one connection, set up on first use and
// reset for every frame: each frame stays an independent raw DEFLATE stream,
// but no frame pays for setting up zlib's state again. One thread at a time.
class FrameCodec {
 public:
  FrameCodec();
  ~FrameCodec();
  FrameCodec(const FrameCodec&) = delete;
  FrameCodec& operator=(const FrameCodec&) = delete;

  // Raw DEFLATE of `data` (as deflateRaw), written after `reserve` bytes
  // left uninitialised for the caller (a frame's header).
  QByteArray deflate(QByteArrayView data, qsizetype reserve = 0);
  // As inflateRaw.
  QByteArray inflate(QByteArrayView data, qsizetype maxSize = kMaxInflatedSize);

  // zlib streams set up so far (for tests that check they are kept).
  int streamsStarted() const { return streamsStarted_; }

 private:
  struct Streams;
  std::unique_ptr<Streams> streams_;
  int streamsStarted_ = 0;
};

struct MessageProtocol {
  int command = 0;            // low 16 bits travel
  std::int64_t sequence = 0;  // low 32 bits travel
  Protocol protocol = Protocol::text;
  QByteArray payload;  // always uncompressed
  CompressFormat compress = CompressFormat::none;

  // Header plus payload, the payload deflated first when compress is gzip.
  QByteArray toBytes() const;
  // The same through a connection's streams.
  QByteArray toBytes(FrameCodec& codec) const;

  // Checks and reads one received message; the payload comes back inflated.
  // Throws IncorrectPackageException for a bad length or separator (and an
  // oversized inflated payload), std::runtime_error for an unknown kind or
  // compression or a payload that does not inflate, std::out_of_range for an
  // extension length past the end.
  static MessageProtocol unpack(QByteArrayView bytes);
  // The same through a connection's streams.
  static MessageProtocol unpack(QByteArrayView bytes, FrameCodec& codec);

  bool operator==(const MessageProtocol&) const = default;
};

// Raw DEFLATE (no zlib or gzip wrapper): level 6, 15-bit window, memory level 8.
QByteArray deflateRaw(QByteArrayView data);
// Inverse of deflateRaw; throws when the stream is corrupt or inflates past maxSize.
QByteArray inflateRaw(QByteArrayView data, qsizetype maxSize = kMaxInflatedSize);

}  // namespace korvella::message_protocol
