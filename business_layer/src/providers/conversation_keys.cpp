/*
 * Keeps two entries per channel in the user preferences box, each named by the channel id plus a
 * fixed suffix. Readers answer none for a bad id, a closed box or a value of the wrong kind, while
 * the savers throw, so a key that was not kept does not go unnoticed. Deleting with a bad id does
 * nothing.
 */
#include "business_layer/src/providers/conversation_keys.h"

#include <algorithm>
#include <stdexcept>

#include "boxes/src/boxes.h"

namespace korvella::bl {
namespace {

using boxes::Boxes;
using boxes::BoxValue;

bool isDecimalId(const std::string& id) {
  // The empty check is needed because all_of is true for an empty range. Only the characters 0 to
  // 9 pass, so "-5" and "12a" are refused.
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void requireDecimalId(const std::string& id) {
  if (!isDecimalId(id)) throw std::invalid_argument("A conversation key needs a decimal channel id.");
}

std::string secretKey(const std::string& channelId) { return channelId + "sharedSecret"; }
std::string privateKeyKey(const std::string& channelId) { return channelId + "privateKey"; }

std::optional<BoxValue> read(const std::string& key) {
  if (!Boxes::opened || !Boxes::userPrefs) return std::nullopt;
  return Boxes::userPrefs.get(key);
}

}  // namespace

std::optional<std::string> getCryptoChatSecret(const std::string& channelId) {
  if (!isDecimalId(channelId)) return std::nullopt;
  const auto v = read(secretKey(channelId));
  if (!v || v->kind() != BoxValue::Kind::text) return std::nullopt;
  return v->asText();
}

QCoro::Task<> saveCryptoChatSecret(std::string channelId, std::string secret) {
  // Inside a coroutine the exception is kept in the task and reaches the caller when it awaits,
  // not at the call.
  requireDecimalId(channelId);
  co_await Boxes::userPrefs.put(secretKey(channelId), BoxValue(std::move(secret)));
}

std::optional<QByteArray> getCryptoChatKey(const std::string& channelId) {
  if (!isDecimalId(channelId)) return std::nullopt;
  const auto v = read(privateKeyKey(channelId));
  if (!v) return std::nullopt;
  switch (v->kind()) {
    case BoxValue::Kind::text: {
      // Written as Base64; anything that does not decode is no key.
      const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(v->asText()),
                                                          QByteArray::AbortOnBase64DecodingErrors);
      if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
      return decoded.decoded;
    }
    case BoxValue::Kind::bigInt:  // an integer key of older builds: its decimal text
      // The bytes are the digits as text: 255 gives the three characters "255", not one byte.
      return QByteArray::number(static_cast<qlonglong>(v->asBigInt().value));
    default:
      return std::nullopt;
  }
}

QCoro::Task<> saveCryptoChatKey(std::string channelId, QByteArray privateKey) {
  requireDecimalId(channelId);
  // An empty key would be read back as none, so it is refused here instead of being lost silently.
  if (privateKey.isEmpty()) throw std::invalid_argument("An empty conversation key cannot be kept.");
  co_await Boxes::userPrefs.put(privateKeyKey(channelId), BoxValue(privateKey.toBase64().toStdString()));
}

QCoro::Task<> _deleteCryptoChatData(std::string channelId) {
  if (!isDecimalId(channelId)) co_return;
  // One after the other: if this removal throws, the secret's entry is left in place.
  co_await Boxes::userPrefs.remove(privateKeyKey(channelId));
  co_await Boxes::userPrefs.remove(secretKey(channelId));
}

}  // namespace korvella::bl
