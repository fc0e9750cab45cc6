// The plaintext envelope of an encrypted conversation's message and the
// decryption of received message bodies.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace korvella::models {
struct MessageStruct;
}

namespace korvella::bl {

struct EncryptionMessage {
  using Json = nlohmann::ordered_json;

  std::string content;        // "content", "" when absent
  int64_t messageType = 255;  // "message_type", a MessageType value

  // Throws std::invalid_argument for a value that is not an object or a field of the wrong type.
  static EncryptionMessage fromJson(const Json& json);
  Json toJson() const;
  std::string toString() const;
  size_t hash() const;
  bool operator==(const EncryptionMessage&) const = default;
};

// The channel's stored secret deciphers `content` into an envelope; none when
// there is no secret (no native call then) or anything fails. Never throws.
std::optional<EncryptionMessage> decryptMsgContent(const std::string& channelId, const std::string& content);

// Replaces the message's content and type with the decrypted ones; leaves it as it was otherwise.
void decryptSingleMsg(models::MessageStruct& message);

// Whether the conversation is an encrypted direct message; false when unknown.
bool isPrivateConversation(const std::string& channelId);

}  // namespace korvella::bl
