#include "data_access_layer/src/database/entity/provider_storage.h"

#include "data_access_layer/src/database/converter/converters.h"

namespace korvella::db {

std::string ProviderStorageData::toString() const {
  return "ProviderStorageData(key: " + key + ", json: " + json +
         ", expireAt: " + (expireAt ? std::to_string(*expireAt) : "null") +
         ", destroyKey: " + (destroyKey ? *destroyKey : "null") + ")";
}

nlohmann::ordered_json ProviderStorageData::toJson() const {
  nlohmann::ordered_json j;
  j["key"] = key;
  j["json"] = json;
  j["expireAt"] = expireAt ? nlohmann::ordered_json(*expireAt) : nlohmann::ordered_json(nullptr);
  j["destroyKey"] = destroyKey ? nlohmann::ordered_json(*destroyKey) : nlohmann::ordered_json(nullptr);
  return j;
}

ProviderStorageCompanion ProviderStorageData::toCompanion() const {
  return {key, json, Slot<int64_t>::of(expireAt), Slot<std::string>::of(destroyKey)};
}

ProviderStorageData ProviderStorageData::fromRow(const Row& row) {
  return {row.get<PlainConverter<std::string>>("key"), row.get<PlainConverter<std::string>>("json"),
          row.get<Nullable<PlainConverter<int64_t>>>("expire_at"),
          row.get<Nullable<PlainConverter<std::string>>>("destroy_key")};
}

RowValues ProviderStorageCompanion::toValues() const {
  RowValues v;
  v.put<PlainConverter<std::string>>("key", key)
      .put<PlainConverter<std::string>>("json", json)
      .put<PlainConverter<int64_t>>("expire_at", expireAt)
      .put<PlainConverter<std::string>>("destroy_key", destroyKey);
  return v;
}

}  // namespace korvella::db
