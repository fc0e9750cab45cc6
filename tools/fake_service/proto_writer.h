// Protocol-buffer writer of the fake's payloads, written from the wire
// layout: varints (wire type 0), length-delimited fields (2) and packed
// repeated varints. The fake shares no code with the client.
#pragma once

#include <QtCore/QByteArray>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace korvella::fake {

class ProtoWriter {
 public:
  void varint(int field, uint64_t value) {
    tag(field, 0);
    raw(value);
  }
  void int64(int field, int64_t value) { varint(field, static_cast<uint64_t>(value)); }
  void bytes(int field, const QByteArray& value) {
    tag(field, 2);
    raw(uint64_t(value.size()));
    out_.append(value);
  }
  void text(int field, const std::string& value) { bytes(field, QByteArray::fromStdString(value)); }
  void float64(int field, double value) {
    tag(field, 1);
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) out_.append(char((bits >> (8 * i)) & 0xff));
  }
  void packed(int field, const std::vector<int64_t>& values) {
    if (values.empty()) return;
    ProtoWriter inner;
    for (int64_t v : values) inner.raw(static_cast<uint64_t>(v));
    bytes(field, inner.data());
  }
  const QByteArray& data() const { return out_; }

 private:
  void tag(int field, int type) { raw(uint64_t(field) << 3 | uint64_t(type)); }
  void raw(uint64_t v) {
    while (v >= 0x80) {
      out_.append(char((v & 0x7f) | 0x80));
      v >>= 7;
    }
    out_.append(char(v));
  }
  QByteArray out_;
};

}  // namespace korvella::fake
