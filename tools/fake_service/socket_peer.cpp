/*
 * Encodes and decodes the event socket's binary frames and answers the client's pings and binds.
 * Each binary message the service receives goes through parse; a good one is stored, announced
 * with frameParsed and then answered if its command asks for it, a bad one is only counted. Frames
 * going out are built by makeFrame and sent with the service's pushBinary.
 */
#include "tools/fake_service/socket_peer.h"

#include <zlib.h>
#include <QtCore/QDateTime>

namespace korvella::fake {

namespace {

// Negative window bits select raw DEFLATE without a zlib header. deflateBound sizes the buffer for
// the worst case, so one Z_FINISH call completes the stream.
QByteArray peerDeflate(const QByteArray& in) {
  z_stream zs{};
  deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  QByteArray out(int(deflateBound(&zs, uLong(in.size()))), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = uInt(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  deflate(&zs, Z_FINISH);
  out.truncate(qsizetype(zs.total_out));
  deflateEnd(&zs);
  return out;
}

std::optional<QByteArray> peerInflate(const QByteArray& in) {
  z_stream zs{};
  inflateInit2(&zs, -15);
  // Output is limited to 1 MiB. A longer or cut-off stream does not reach Z_STREAM_END and gives
  // nullopt.
  QByteArray out(qsizetype(1) << 20, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = uInt(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  const int rc = inflate(&zs, Z_FINISH);
  out.truncate(qsizetype(zs.total_out));
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

// Big-endian read of at most four bytes, so 0x01 0x40 gives 320. The quint8 cast keeps bytes from
// 0x80 up from being sign-extended.
quint32 be(const QByteArray& b, int at, int n) {
  quint32 v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | quint8(b[at + i]);
  return v;
}

}  // namespace

SocketPeer::SocketPeer(FakeService& service, QObject* parent) : QObject(parent), service_(service) {
  service_.setFrameHandler([this](const Frame& f) {
    if (!f.binary) return;
    auto parsed = parse(f.data);
    if (!parsed) {
      ++malformed_;
      return;
    }
    parsed->connection = f.connection;
    // Stored before the signal and the answer, so a slot that calls received() already finds this
    // frame.
    received_.push_back(*parsed);
    emit frameParsed(*parsed);
    if (parsed->command == 0 && !silent_)
      service_.pushBinary(
          makeFrame(0, 0, 0,
                    QByteArray("{\"time\":") +
                        QByteArray::number(serverTime_.value_or(QDateTime::currentSecsSinceEpoch())) + "}"),
          f.connection);
    // A bind is answered with the connection's client id, which tells the client the socket is ready.
    if (parsed->command == 1 && answerBinds_ && !silent_)
      service_.pushBinary(makeFrame(2, 0, 0, "client-" + QByteArray::number(f.connection)), f.connection);
  });
}

QByteArray SocketPeer::makeFrame(int command, quint32 sequence, int kind, const QByteArray& payload, bool compress) {
  const QByteArray body = compress ? peerDeflate(payload) : payload;
  QByteArray out;
  auto put = [&](quint32 v, int n) {
    for (int i = n - 1; i >= 0; --i) out.append(char((v >> (8 * i)) & 0xFF));
  };
  put(0xFFFE, 2);
  put(0, 2);
  // The length field counts the 20 header bytes as well, and the body as sent: 5 uncompressed
  // bytes give 25.
  put(quint32(20 + body.size()), 4);
  put(0, 2);
  put(quint32(command), 2);
  put(sequence, 4);
  put(1, 2);
  put(quint32(kind), 1);
  put(compress ? 1 : 0, 1);
  return out + body;
}

std::optional<PeerFrame> SocketPeer::parse(const QByteArray& raw) {
  if (raw.size() < 20 || be(raw, 0, 2) != 0xFFFE || be(raw, 4, 4) != quint32(raw.size())) return std::nullopt;
  PeerFrame f;
  f.raw = raw;
  f.command = int(be(raw, 10, 2));
  f.sequence = be(raw, 12, 4);
  f.kind = int(be(raw, 18, 1));
  f.compress = int(be(raw, 19, 1));
  // The field at offset 8 is the length of extra header bytes, which are skipped. With 4 of them
  // the payload starts at 24; a start equal to the size means an empty payload.
  const int start = 20 + int(be(raw, 8, 2));
  if (start > raw.size() || f.kind > 2 || f.compress > 1) return std::nullopt;
  f.payload = raw.mid(start);
  if (f.compress == 1) {
    auto inflated = peerInflate(f.payload);
    if (!inflated) return std::nullopt;
    f.payload = *inflated;
  }
  return f;
}

std::vector<PeerFrame> SocketPeer::received(int command) const {
  std::vector<PeerFrame> out;
  for (const auto& f : received_)
    if (f.command == command) out.push_back(f);
  return out;
}

void SocketPeer::push(int command, int kind, const QByteArray& payload, bool compress, int connection) {
  service_.pushBinary(makeFrame(command, 0, kind, payload, compress), connection);
}

}  // namespace korvella::fake
