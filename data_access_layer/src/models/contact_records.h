// The address-book match. Records carry phone hashes, never numbers; a hash
// identifies a phone number, so text forms show only how many there are.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/relation_type.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::models {

struct ContactListBody {
  std::vector<std::string> hashes;
  std::optional<std::string> after;
  int64_t limit = 800;

  Json toJson() const;
  bool operator==(const ContactListBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct ContactListItem {
  std::string phoneHash;
  std::optional<RelationType> relationType;
  std::optional<UserStruct> user;

  static ContactListItem fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const ContactListItem&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct ContactListResult {
  std::optional<std::string> after;  // null or empty on the last page
  std::vector<ContactListItem> list;

  bool isLastPage() const { return !after || after->empty(); }

  static ContactListResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const ContactListResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct ContactSyncBody {
  std::vector<std::string> deletedHashes;
  std::vector<std::string> hashes;

  Json toJson() const;
  bool operator==(const ContactSyncBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
