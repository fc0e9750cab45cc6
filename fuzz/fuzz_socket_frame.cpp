// One received event-socket message, read as the connection reads it: the frame header and its inflated
// payload, then the payload's JSON or text and, for a ping, the service's time. Every failure the connection
// logs and drops is a std::exception; anything else (or a sanitizer report) is a finding.
#include <cstddef>
#include <cstdint>
#include <exception>

#include <QtCore/QString>

#include "extensions/src/logger.h"
#include "message_protocol/src/message_protocol.h"
#include "ws/src/frame_json.h"

namespace mp = korvella::message_protocol;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  korvella::log::setLevel(korvella::log::Level::error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto frame =
        mp::MessageProtocol::unpack(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (frame.payload.isEmpty()) return 0;
    std::string text;
    if (frame.protocol == mp::Protocol::json) {
      const auto json = korvella::ws::readFrameJson(frame.command, frame.payload);
      if (!json) return 0;
      const auto copy = *json;  // listeners get copies and the log line dumps it
      text = copy.is_string() ? copy.get<std::string>() : copy.dump();
    } else if (frame.protocol == mp::Protocol::text) {
      text = QString::fromUtf8(frame.payload).toStdString();
    }
    if (frame.command == 0 && !text.empty()) (void)korvella::ws::serverTimeOf(text);
  } catch (const std::exception&) {
  }
  return 0;
}
