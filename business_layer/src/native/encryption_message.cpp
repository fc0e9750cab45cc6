#include "business_layer/src/native/encryption_message.h"

#include <functional>
#include <stdexcept>

#include "business_layer/src/native/crypto_engine.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/models/channel_type.h"
#include "data_access_layer/src/models/message.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

EncryptionMessage EncryptionMessage::fromJson(const Json& json) {
  if (!json.is_object()) throw std::invalid_argument("EncryptionMessage: not an object");
  EncryptionMessage m;
  if (auto it = json.find("content"); it != json.end() && !it->is_null()) {
    if (!it->is_string()) throw std::invalid_argument("EncryptionMessage: content is not a string");
    m.content = it->get<std::string>();
  }
  if (auto it = json.find("message_type"); it != json.end() && !it->is_null()) {
    if (it->is_number_integer())
      m.messageType = it->get<int64_t>();
    else if (it->is_number_float())
      m.messageType = int64_t(it->get<double>());  // numbers are truncated
    else
      throw std::invalid_argument("EncryptionMessage: message_type is not a number");
  }
  return m;
}

EncryptionMessage::Json EncryptionMessage::toJson() const {
  return Json{{"content", content}, {"message_type", messageType}};
}

std::string EncryptionMessage::toString() const {
  return "EncryptionMessage(content: " + content + ", messageType: " + std::to_string(messageType) + ")";
}

size_t EncryptionMessage::hash() const {
  return std::hash<std::string>{}(content)*31 + std::hash<int64_t>{}(messageType);
}

std::optional<EncryptionMessage> decryptMsgContent(const std::string& channelId, const std::string& content) {
  // A body with no text (the start of a conversation) has nothing to decipher.
  if (content.empty()) return std::nullopt;
  const std::optional<std::string> secret = getCryptoChatSecret(channelId);
  if (!secret || secret->empty()) return std::nullopt;
  try {
    const QString plain =
        native::CryptoEngine::decryption(QString::fromStdString(*secret), QString::fromStdString(content));
    return EncryptionMessage::fromJson(EncryptionMessage::Json::parse(plain.toStdString()));
  } catch (const std::exception&) {
    // The failure's text may quote the plaintext, so it stays out of the log.
    log::warning("[Crypto] a message of channel " + channelId + " could not be decrypted");
    return std::nullopt;
  }
}

void decryptSingleMsg(models::MessageStruct& message) {
  auto decrypted = decryptMsgContent(message.channelId, message.content);
  if (!decrypted) return;
  message.content = std::move(decrypted->content);
  message.type = models::messageTypeFromValue(decrypted->messageType);
}

bool isPrivateConversation(const std::string& channelId) { return isCryptoConversation(channelId); }

}  // namespace korvella::bl
