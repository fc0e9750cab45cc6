// The stored text of a wallet's address or key map: one JSON object whose
// members are the map keys and whose values are WalletItem objects.
#pragma once

#include <string>

#include "data_access_layer/src/database/sql/sql_types.h"
#include "web3_wallet/src/models/wallet_models.h"

namespace korvella::web3 {

struct WalletItemConverter {
  using Value = WalletItemMap;
  static std::string toText(const Value& map) { return map.toJson().dump(); }
  // Members in order; db::SqlError for a text that is not such an object.
  static Value fromText(const std::string& text);
  static db::SqlValue toSql(const Value& map) { return toText(map); }
  static Value fromSql(const db::SqlValue& cell);
};

}  // namespace korvella::web3
