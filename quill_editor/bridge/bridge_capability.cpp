/*
 * Makes the random token and nonce of a bridge capability and unwraps an envelope only if its
 * version and token match.
 */
#include "quill_editor/bridge/bridge_capability.h"

#include <QtCore/QByteArray>
#include <QtCore/QRandomGenerator>

#include <vector>

#include "quill_editor/protocol/protocol_types.h"

namespace korvella::quill {

std::string generateSecureRandomToken(std::size_t bytes) {
  // Rounds up to whole 32-bit words, as the generator fills words: 5 bytes take 2 words, of which
  // the first 5 bytes are used.
  std::vector<quint32> words((bytes + 3) / 4);
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  const QByteArray raw(reinterpret_cast<const char*>(words.data()), static_cast<qsizetype>(bytes));
  return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

BridgeCapability BridgeCapability::create() { return {generateSecureRandomToken(32), generateSecureRandomToken(16)}; }

std::optional<std::string> BridgeCapability::decodeAndValidate(std::string_view raw) const {
  // With exceptions off, malformed text comes back as a discarded value.
  const Json e = Json::parse(raw, nullptr, false);
  if (e.is_discarded() || !e.is_object()) return std::nullopt;
  const auto v = e.find("v");
  // Compared as a double, so 1 and 1.0 both pass; the string "1" does not.
  if (v == e.end() || !v->is_number() || v->get<double>() != 1.0) return std::nullopt;
  const auto t = e.find("t");
  if (t == e.end() || !t->is_string() || t->get_ref<const std::string&>() != token) return std::nullopt;
  const auto p = e.find("p");
  if (p == e.end() || !p->is_string()) return std::nullopt;
  return p->get<std::string>();
}

}  // namespace korvella::quill
