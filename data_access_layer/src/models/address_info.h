// One wallet address as the relation and wallet services carry it. The user
// record only carries it; the wallet layer owns its behaviour and may add to it.
#pragma once

#include <optional>
#include <string>

#include "data_access_layer/src/models/record_support.h"

namespace korvella::models {

struct AddressInfo {
  std::string address;
  std::string chain;
  std::optional<std::string> pageToken;

  static AddressInfo fromJson(const Json& json) {
    rj::expectObject(json, "");
    return {rj::requireString(json, "address"), rj::requireString(json, "chain"), rj::optString(json, "page_token")};
  }
  Json toJson() const {
    Json out = Json::object();
    rj::put(out, "address", address);
    rj::put(out, "chain", chain);
    rj::put(out, "page_token", pageToken);
    return out;
  }
  bool operator==(const AddressInfo&) const = default;
  size_t hash() const { return hashFields("AddressInfo", address, chain, pageToken); }
  std::string toString() const {
    return RecordText("AddressInfo").add("address", address).add("chain", chain).add("pageToken", pageToken).str();
  }
};

}  // namespace korvella::models
