// Rows of `provider_storage`: persisted provider state, one row per key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data_access_layer/src/database/sql/table.h"

namespace korvella::db {

struct ProviderStorageCompanion;

// One stored row.
struct ProviderStorageData {
  std::string key;
  std::string json;                       // the provider's state, never interpreted here
  std::optional<int64_t> expireAt;        // ms since the Unix epoch; none = never stale
  std::optional<std::string> destroyKey;

  bool operator==(const ProviderStorageData&) const = default;
  std::string toString() const;
  nlohmann::ordered_json toJson() const;  // keys "key", "json", "expireAt", "destroyKey"
  // All four slots present, nulls included.
  ProviderStorageCompanion toCompanion() const;
  static ProviderStorageData fromRow(const Row& row);
};

// A partial row: only present slots are written.
struct ProviderStorageCompanion {
  Slot<std::string> key;
  Slot<std::string> json;
  Slot<int64_t> expireAt;
  Slot<std::string> destroyKey;

  bool operator==(const ProviderStorageCompanion&) const = default;
  RowValues toValues() const;
};

}  // namespace korvella::db
