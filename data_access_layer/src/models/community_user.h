#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

// The signed-in user's membership in a community.
struct CommunityUserStruct {
  std::optional<std::string> nickname;
  std::optional<std::vector<std::string>> roles;
  std::optional<QDateTime> communicationDisableExpire;  // end of a speaking ban

  static CommunityUserStruct fromJson(const Json& json);
  Json toJson() const;
  CommunityUserStruct copyWith(Nullable<std::string> nickname = {}, Nullable<std::vector<std::string>> roles = {},
                               Nullable<QDateTime> communicationDisableExpire = {}) const;
  bool operator==(const CommunityUserStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
