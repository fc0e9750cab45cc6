#pragma once

#include <string>
#include <vector>

#include "data_access_layer/src/models/record_support.h"

namespace records2_test {

// The keys of a JSON object in the order they were written.
inline std::vector<std::string> jsonKeys(const korvella::Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

using Keys = std::vector<std::string>;

}  // namespace records2_test
