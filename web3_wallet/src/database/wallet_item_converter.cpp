/*
 * Turns stored map text back into a WalletItemMap, reporting bad input as db::SqlError without
 * quoting it.
 */
#include "web3_wallet/src/database/wallet_item_converter.h"

namespace korvella::web3 {

WalletItemConverter::Value WalletItemConverter::fromText(const std::string& text) {
  // With exceptions off, malformed text yields a discarded value instead of a parser error that
  // could quote key material. Valid JSON such as "[]" is refused as well.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw db::SqlError("A stored wallet map is not a JSON object");
  try {
    return WalletItemMap::fromJson(json);
  } catch (const RecordDecodeError& e) {
    // The field path only: the message would quote a stored value.
    throw db::SqlError("A stored wallet map holds an entry that is not a wallet item: " + e.field());
  }
}

WalletItemConverter::Value WalletItemConverter::fromSql(const db::SqlValue& cell) {
  const auto* text = std::get_if<std::string>(&cell);
  if (!text) throw db::SqlError(std::string("A stored wallet map is ") + db::storageClassName(cell) + ", not TEXT");
  return fromText(*text);
}

}  // namespace korvella::web3
