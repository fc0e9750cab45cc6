#include "message_protocol/src/message_protocol.h"

#include <zlib.h>

#include <cstring>

namespace korvella::message_protocol {

IncorrectPackageException::IncorrectPackageException(const std::string& message)
    : std::runtime_error("[IncorrectPackageException] " + message), message_(message) {}

namespace {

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
std::uint16_t get16(const char* at) {
  return std::uint16_t((std::uint8_t(at[0]) << 8) | std::uint8_t(at[1]));
}
std::uint32_t get32(const char* at) {
  return (std::uint32_t(std::uint8_t(at[0])) << 24) | (std::uint32_t(std::uint8_t(at[1])) << 16) |
         (std::uint32_t(std::uint8_t(at[2])) << 8) | std::uint32_t(std::uint8_t(at[3]));
}

}  // namespace

QByteArray deflateRaw(QByteArrayView data) {
  z_stream zs{};
  if (deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("Unable to start deflate");
  QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size()))), Qt::Uninitialized);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = uInt(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  const auto produced = qsizetype(zs.total_out);
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("Unable to deflate payload");
  out.truncate(produced);
  return out;
}

QByteArray inflateRaw(QByteArrayView data, qsizetype maxSize) {
  z_stream zs{};
  if (inflateInit2(&zs, -15) != Z_OK) throw std::runtime_error("Unable to start inflate");
  QByteArray out;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = uInt(data.size());
  char chunk[16384];
  int rc = Z_OK;
  while (true) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof chunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    const qsizetype got = qsizetype(sizeof chunk - zs.avail_out);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) break;
    if (out.size() + got > maxSize) {
      inflateEnd(&zs);
      throw IncorrectPackageException("Package payload is too large, inflated size exceeds " +
                                      std::to_string(maxSize) + " bytes");
    }
    out.append(chunk, got);
    if (rc == Z_STREAM_END) break;
    // No progress possible: all input used and output not full. A stream
    // ended by a sync flush instead of a final block lands here too.
    if (got == 0 && (zs.avail_in == 0 || rc == Z_BUF_ERROR)) break;
  }
  std::string message = zs.msg ? zs.msg : "";
  inflateEnd(&zs);
  if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
    throw std::runtime_error("Unable to inflate payload: " + (message.empty() ? std::to_string(rc) : message));
  return out;
}

QByteArray MessageProtocol::toBytes() const {
  const QByteArray body = compress == CompressFormat::gzip ? deflateRaw(payload) : payload;
  QByteArray out(kHeaderLength + body.size(), Qt::Uninitialized);
  char* p = out.data();
  put16(p, kSeparator);
  put16(p + 2, 0);
  put32(p + 4, std::uint32_t(out.size()));
  put16(p + 8, 0);
  put16(p + 10, std::uint16_t(command));
  put32(p + 12, std::uint32_t(sequence));
  put16(p + 16, kVersion);
  p[18] = char(protocol);
  p[19] = char(compress);
  if (!body.isEmpty()) std::memcpy(p + kHeaderLength, body.constData(), size_t(body.size()));
  return out;
}

MessageProtocol MessageProtocol::unpack(QByteArrayView bytes) {
  const qsizetype n = bytes.size();
  if (n < kHeaderLength)
    throw IncorrectPackageException("Package length is too short, expected at least " +
                                    std::to_string(kHeaderLength) + ", but got " + std::to_string(n));
  const char* p = bytes.data();
  const std::uint16_t separator = get16(p);
  if (separator != kSeparator)
    throw IncorrectPackageException("Package separator is incorrect, expected 65534, but got " +
                                    std::to_string(separator));
  const std::uint32_t total = get32(p + 4);
  if (qsizetype(total) != n)
    throw IncorrectPackageException("Package length is incorrect, expected " + std::to_string(total) +
                                    ", but got " + std::to_string(n));
  const std::uint16_t extension = get16(p + 8);
  const std::uint8_t kind = std::uint8_t(p[18]);
  const std::uint8_t compression = std::uint8_t(p[19]);
  if (kind > 2) throw std::runtime_error("Unknown protocol: " + std::to_string(kind));
  if (compression > 1) throw std::runtime_error("Unknown compress format: " + std::to_string(compression));
  const qsizetype start = kHeaderLength + extension;
  if (start > n)
    throw std::out_of_range("Header extension length " + std::to_string(extension) +
                            " points past the end of a " + std::to_string(n) + "-byte package");
  MessageProtocol m;
  m.command = get16(p + 10);
  m.sequence = get32(p + 12);
  m.protocol = Protocol(kind);
  m.compress = CompressFormat(compression);
  const QByteArrayView body = bytes.sliced(start);
  m.payload = m.compress == CompressFormat::gzip ? inflateRaw(body) : body.toByteArray();
  return m;
}

}  // namespace korvella::message_protocol
