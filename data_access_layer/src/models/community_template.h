// Templates of the community service: the channel layout a community
// template would create and the role templates a new role can start from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/record_support.h"

namespace korvella::models {

// One channel or category of a template's layout; `type` is a channel type code.
struct ChannelTemplateResult {
  std::string id;
  std::optional<std::string> parentId;
  std::optional<std::string> name;
  std::optional<int64_t> type;

  static ChannelTemplateResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const ChannelTemplateResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct CommunityTemplateResult {
  std::optional<std::vector<ChannelTemplateResult>> channels;  // null, not empty, when absent

  static CommunityTemplateResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const CommunityTemplateResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// `visible` and `mentionable` are flags where only 1 means yes.
struct RoleTemplateContentStruct {
  std::optional<std::string> name;
  std::optional<int64_t> type;
  std::optional<int64_t> color;
  std::optional<int64_t> visible;
  std::optional<int64_t> position;
  std::optional<int64_t> mentionable;
  std::optional<std::string> permissions;  // decimal text of the permission bits
  std::optional<std::string> description;
  std::optional<std::string> templateId;

  bool isVisible() const { return visible == 1; }
  bool isMentionable() const { return mentionable == 1; }
  // "0" when the template gives none.
  std::string permissionsOrZero() const { return permissions.value_or("0"); }

  static RoleTemplateContentStruct fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const RoleTemplateContentStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct RoleTemplateStruct {
  std::optional<RoleTemplateContentStruct> content;
  std::optional<std::string> name;
  std::optional<int64_t> type;
  std::optional<std::string> templateId;

  static RoleTemplateStruct fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const RoleTemplateStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
