/*
 * Writes a message as a big-endian header plus body and reads it back, with zlib doing the
 * compression. Encoding deflates first and fills in the header afterwards, because the header
 * carries the final length; decoding checks the header fields before it touches the body. The
 * overloads without a codec create a temporary FrameCodec and share the same path as those that
 * take one. A FrameCodec keeps one deflate and one inflate stream, each started on first use and
 * reset before each later use.
 */
#include "message_protocol/src/message_protocol.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace korvella::message_protocol {

// The base class gets the prefixed text for what(), while message_ keeps the bare text.
IncorrectPackageException::IncorrectPackageException(const std::string& message)
    : std::runtime_error("[IncorrectPackageException] " + message), message_(message) {}

namespace {

// Shifting puts the high byte first whatever the host's byte order: 0xFFFE is stored as FF, FE.
void put16(char* at, std::uint16_t v) {
  at[0] = char(v >> 8);
  at[1] = char(v);
}
void put32(char* at, std::uint32_t v) {
  at[0] = char(v >> 24);
  at[1] = char(v >> 16);
  at[2] = char(v >> 8);
  at[3] = char(v);
}
// The cast to uint8_t comes first because char may be signed: byte 0xFE would otherwise widen to
// -2 and set the upper bits.
std::uint16_t get16(const char* at) { return std::uint16_t((std::uint8_t(at[0]) << 8) | std::uint8_t(at[1])); }
// Each byte is widened to 32 unsigned bits before shifting, so a top byte of 0x80 or more does not
// run into the sign bit of an int.
std::uint32_t get32(const char* at) {
  return (std::uint32_t(std::uint8_t(at[0])) << 24) | (std::uint32_t(std::uint8_t(at[1])) << 16) |
         (std::uint32_t(std::uint8_t(at[2])) << 8) | std::uint32_t(std::uint8_t(at[3]));
}

}  // namespace

// Inflated output starts at this many times the compressed size (at least
// kInflateFirstSize) and doubles from there.
constexpr qsizetype kInflateRatio = 4;
constexpr qsizetype kInflateFirstSize = 4096;

// The flags record which streams were initialised, and the destructor ends only those.
struct FrameCodec::Streams {
  z_stream deflater{};
  z_stream inflater{};
  bool deflating = false;
  bool inflating = false;
  ~Streams() {
    if (deflating) deflateEnd(&deflater);
    if (inflating) inflateEnd(&inflater);
  }
};

// Defined here, where Streams is complete, because unique_ptr needs the full type to delete it.
FrameCodec::FrameCodec() = default;
FrameCodec::~FrameCodec() = default;

QByteArray FrameCodec::deflate(QByteArrayView data, qsizetype reserve) {
  if (!streams_) streams_ = std::make_unique<Streams>();
  z_stream& zs = streams_->deflater;
  if (!streams_->deflating) {
    // Negative window bits select raw DEFLATE. The flag below is set only on success, so after a
    // failure the next call tries the setup again.
    if (deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::runtime_error("Unable to start deflate");
    streams_->deflating = true;
    ++streamsStarted_;
  } else if (deflateReset(&zs) != Z_OK) {
    throw std::runtime_error("Unable to start deflate");
  }
  // Sized for the worst case, so one Z_FINISH call completes the stream and any other return code
  // is an error.
  QByteArray out(reserve + qsizetype(deflateBound(&zs, uLong(data.size()))), Qt::Uninitialized);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = uInt(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data() + reserve);
  zs.avail_out = uInt(out.size() - reserve);
  const int rc = ::deflate(&zs, Z_FINISH);
  if (rc != Z_STREAM_END) throw std::runtime_error("Unable to deflate payload");
  // total_out restarts at zero for each frame and does not count the reserved bytes. With 20
  // reserved and 78 produced, 98 bytes remain.
  out.truncate(reserve + qsizetype(zs.total_out));
  return out;
}

QByteArray FrameCodec::inflate(QByteArrayView data, qsizetype maxSize) {
  if (!streams_) streams_ = std::make_unique<Streams>();
  z_stream& zs = streams_->inflater;
  if (!streams_->inflating) {
    if (inflateInit2(&zs, -15) != Z_OK) throw std::runtime_error("Unable to start inflate");
    streams_->inflating = true;
    ++streamsStarted_;
  } else if (inflateReset(&zs) != Z_OK) {
    throw std::runtime_error("Unable to start inflate");
  }
  // One byte past the limit shows a payload that does not fit.
  const qsizetype ceiling = maxSize + 1;
  // A 2000-byte input starts with 8000 bytes of output, then 16000, 32000 and so on, up to the
  // ceiling. A 100-byte input starts at 4096.
  qsizetype size = std::min(ceiling, std::max(kInflateFirstSize, data.size() * kInflateRatio));
  QByteArray out(size, Qt::Uninitialized);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = uInt(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(size);
  int rc = Z_OK;
  while (true) {
    rc = ::inflate(&zs, Z_NO_FLUSH);
    // Z_BUF_ERROR only means no progress was possible, so the checks below decide whether to grow
    // the buffer or stop.
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) break;
    const auto produced = qsizetype(zs.total_out);
    if (produced > maxSize)
      throw IncorrectPackageException("Package payload is too large, inflated size exceeds " + std::to_string(maxSize) +
                                      " bytes");
    if (rc == Z_STREAM_END) break;
    // Room left, so the input ran out: a stream ended by a sync flush
    // instead of a final block lands here too.
    if (zs.avail_out != 0) break;
    // Reached only with a full buffer and produced within maxSize, so size is still below the
    // ceiling and the buffer really grows.
    size = std::min(ceiling, size * 2);
    out.resize(size);
    // resize() may move the buffer, so the write position is computed again from its new start.
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    zs.avail_out = uInt(size - produced);
  }
  if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
    throw std::runtime_error("Unable to inflate payload: " + (zs.msg ? std::string(zs.msg) : std::to_string(rc)));
  out.truncate(qsizetype(zs.total_out));
  return out;
}

QByteArray deflateRaw(QByteArrayView data) {
  FrameCodec codec;
  return codec.deflate(data);
}

QByteArray inflateRaw(QByteArrayView data, qsizetype maxSize) {
  FrameCodec codec;
  return codec.inflate(data, maxSize);
}

namespace {

// `total` counts the header as well as the body. The extension length is written as 0, so the body
// starts directly at offset 20.
void putHeader(char* p, const MessageProtocol& m, qsizetype total) {
  put16(p, kSeparator);
  put16(p + 2, 0);
  put32(p + 4, std::uint32_t(total));
  put16(p + 8, 0);
  put16(p + 10, std::uint16_t(m.command));
  put32(p + 12, std::uint32_t(m.sequence));
  put16(p + 16, kVersion);
  p[18] = char(m.protocol);
  p[19] = char(m.compress);
}

}  // namespace

QByteArray MessageProtocol::toBytes(FrameCodec& codec) const {
  // The overloads hand over to each other on the same test, gzip to this one and the rest to the
  // other, so the calls cannot loop.
  if (compress != CompressFormat::gzip) return toBytes();
  // Deflated straight behind the header: no copy of the body.
  QByteArray out = codec.deflate(payload, kHeaderLength);
  putHeader(out.data(), *this, out.size());
  return out;
}

QByteArray MessageProtocol::toBytes() const {
  if (compress == CompressFormat::gzip) {
    FrameCodec codec;
    return toBytes(codec);
  }
  QByteArray out(kHeaderLength + payload.size(), Qt::Uninitialized);
  putHeader(out.data(), *this, out.size());
  if (!payload.isEmpty()) std::memcpy(out.data() + kHeaderLength, payload.constData(), size_t(payload.size()));
  return out;
}

MessageProtocol MessageProtocol::unpack(QByteArrayView bytes) {
  FrameCodec codec;
  return unpack(bytes, codec);
}

MessageProtocol MessageProtocol::unpack(QByteArrayView bytes, FrameCodec& codec) {
  const qsizetype n = bytes.size();
  // Must come first: the fixed-offset reads below reach up to byte 19.
  if (n < kHeaderLength)
    throw IncorrectPackageException("Package length is too short, expected at least " + std::to_string(kHeaderLength) +
                                    ", but got " + std::to_string(n));
  const char* p = bytes.data();
  const std::uint16_t separator = get16(p);
  if (separator != kSeparator)
    throw IncorrectPackageException("Package separator is incorrect, expected 65534, but got " +
                                    std::to_string(separator));
  const std::uint32_t total = get32(p + 4);
  // Equality refuses both a cut-off frame and one with trailing bytes.
  if (qsizetype(total) != n)
    throw IncorrectPackageException("Package length is incorrect, expected " + std::to_string(total) + ", but got " +
                                    std::to_string(n));
  const std::uint16_t extension = get16(p + 8);
  const std::uint8_t kind = std::uint8_t(p[18]);
  const std::uint8_t compression = std::uint8_t(p[19]);
  // Both values are range-checked before they are cast to their enums further down.
  if (kind > 2) throw std::runtime_error("Unknown protocol: " + std::to_string(kind));
  if (compression > 1) throw std::runtime_error("Unknown compress format: " + std::to_string(compression));
  // Extension bytes are skipped unread: with an extension of 4 the body starts at offset 24.
  const qsizetype start = kHeaderLength + extension;
  if (start > n)
    throw std::out_of_range("Header extension length " + std::to_string(extension) + " points past the end of a " +
                            std::to_string(n) + "-byte package");
  MessageProtocol m;
  m.command = get16(p + 10);
  m.sequence = get32(p + 12);
  m.protocol = Protocol(kind);
  m.compress = CompressFormat(compression);
  const QByteArrayView body = bytes.sliced(start);
  // Either branch yields bytes owned by the message, so it does not depend on the caller's buffer.
  m.payload = m.compress == CompressFormat::gzip ? codec.inflate(body) : body.toByteArray();
  return m;
}

}  // namespace korvella::message_protocol
