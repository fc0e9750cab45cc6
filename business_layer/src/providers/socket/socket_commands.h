// The command table of the event socket: which payload message each command
// carries, and which handler applies it.
#pragma once

#include <string_view>
#include <vector>

#include "business_layer/src/providers/socket/socket_handler_entry.h"
#include "ws/src/socket_connection.h"

namespace korvella::bl {

struct SocketDecoderRow {
  ws::SocketMessageCommand command;
  PayloadTypeName payloadType;  // names an empty type: the decoder yields no payload
  ws::ProtocolBufferParser decode;
};

// Every decoded command, in registration order.
const std::vector<SocketDecoderRow>& socketDecoderTable();
// Every handled command, in subscription order.
const std::vector<SocketHandlerRow>& socketHandlerTable();

}  // namespace korvella::bl
