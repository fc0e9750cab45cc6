#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

// Role kind; codes shared by JSON, socket events and the database. No
// `unknown` member: anything unexpected is `normal`.
enum class CommunityRoleType : uint8_t { normal = 0, everyone = 1, admin = 2, superAdmin = 3, bot = 4 };
constexpr int communityRoleTypeValue(CommunityRoleType t) noexcept { return static_cast<int>(t); }
CommunityRoleType communityRoleTypeFromValue(int64_t code) noexcept;

struct RoleStruct;
// Roles compare by identity: share the instance, compare the pointers.
using RolePtr = std::shared_ptr<const RoleStruct>;

struct RoleStruct {
  std::string communityId;
  std::string roleId;
  std::string name;
  Color color;
  bool mentionable = false;
  bool visible = false;
  uint64_t permissions = 0;  // every bit of the 64-bit set, exact
  int64_t position = 0;
  CommunityRoleType type = CommunityRoleType::normal;

  struct Changes {
    std::optional<std::string> communityId;
    std::optional<std::string> roleId;
    std::optional<std::string> name;
    std::optional<Color> color;
    std::optional<bool> mentionable;
    std::optional<bool> visible;
    std::optional<uint64_t> permissions;
    std::optional<int64_t> position;
    std::optional<CommunityRoleType> type;
  };
  RolePtr copyWith(const Changes& c) const;

  static RolePtr fromJson(const Json& json);
  Json toJson() const;
  std::string toString() const;
};

// Short {id, name} role reference.
struct SimpleRoleStruct {
  std::optional<std::string> roleId;
  std::optional<std::string> name;

  static SimpleRoleStruct fromJson(const Json& json);
  Json toJson() const;
  SimpleRoleStruct copyWith(Nullable<std::string> roleId = {}, Nullable<std::string> name = {}) const;
  bool operator==(const SimpleRoleStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
