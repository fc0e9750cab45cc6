// The only way editor protocol messages become text and back. Decoding validates everything (envelope,
// payload, value, error) and never throws: every problem ends in a ProtocolParseFailure that lists the issues
// of the failing stage in the order the rules find them. Encoding validates the command exactly as an inbound
// message would be and throws ProtocolEncodeException naming the first issue, so a command that breaks the
// protocol is never sent. The codec holds no state.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "quill_editor/protocol/messages.h"

namespace korvella::quill {

struct ProtocolParseSuccess {
  std::shared_ptr<const ProtocolMessage> message;
};

struct ProtocolParseFailure {
  ProtocolParseError error;
};

using ProtocolParseResult = std::variant<ProtocolParseSuccess, ProtocolParseFailure>;

// Text that is not JSON fails with invalidJson at "$".
ProtocolParseResult decodeProtocolMessage(std::string_view text);
// An already decoded value of any JSON type.
ProtocolParseResult parseProtocolMessage(const Json& value);
ProtocolParseResult parseProtocolMessage(Json&& value);

// The command's JSON text with members in wire order; throws ProtocolEncodeException when it breaks the rules.
std::string encodeProtocolMessage(const ProtocolCommand& command);

// The shared value rules, for the mapping between documents and the page's snapshots.
// A local media token "kvl-local-media://<id>" or an https address with a host.
bool isMediaUri(std::string_view text);
bool isLocalMediaToken(std::string_view text);
// Trimmed, with scheme http or https (and a host) or mp or mps (and a host or a path).
bool isAllowedLink(std::string_view text);

}  // namespace korvella::quill
