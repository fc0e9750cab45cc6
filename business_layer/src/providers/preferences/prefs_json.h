// Key-wise merging and restoring of preference states through their JSON
// forms, shared by the preference stores.
#pragma once

#include <vector>
#include <string>

#include "data_access_layer/src/models/record_support.h"

namespace korvella::bl::prefs_json {


// `base` with every key of `changes` set (null erases the key); a map merged
// key by key into the current map when `deep`.
inline Json merged(Json base, const Json& changes, bool deep = false) {
  for (const auto& [key, value] : changes.items()) {
    if (value.is_null()) {
      base.erase(key);
    } else if (deep && value.is_object() && base.contains(key) && base[key].is_object()) {
      for (const auto& [inner, v] : value.items()) base[key][inner] = v;
    } else {
      base[key] = value;
    }
  }
  return base;
}

// After a failed send: `now` with each key of `keys` that still reads as in
// `applied` put back as in `before`.
inline Json restored(Json now, const Json& applied, const Json& before, const std::vector<std::string>& keys) {
  auto at = [](const Json& j, const std::string& k) { return j.contains(k) ? j.at(k) : Json(); };
  for (const auto& key : keys) {
    if (at(now, key) != at(applied, key)) continue;
    if (before.contains(key)) {
      now[key] = before.at(key);
    } else {
      now.erase(key);
    }
  }
  return now;
}

inline std::vector<std::string> keysOf(const Json& changes) {
  std::vector<std::string> out;
  for (const auto& [key, value] : changes.items()) out.push_back(key);
  return out;
}

}  // namespace korvella::bl::prefs_json
