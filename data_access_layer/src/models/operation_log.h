// A community's management log: its operators in groups, pages of entries,
// and the filter codes the log query takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QDateTime>

#include "data_access_layer/src/models/record_support.h"

namespace korvella::models {

// The kind of object an operation acts on; the value is "target_type".
enum class OperationLogTargetType : uint8_t {
  community = 1,
  channel = 2,
  category = 3,
  role = 4,
  member = 5,
  inviteLink = 6,
  circle = 7,
  post = 8,
  app = 9,
  emoji = 10,
};
constexpr int operationLogTargetTypeCode(OperationLogTargetType t) noexcept { return static_cast<int>(t); }

// The operations the filters offer. Operation codes count from 1 within
// each kind of object, so each value carries both.
enum class OperationLogOperate : uint8_t {
  createCommunity,
  updateCommunitySettings,
  createChannel,
  updateChannelSettings,
  updateChannelPermissions,
  createCategory,
  updateCategorySettings,
  createRole,
  updateRoleSettings,
  muteUser,
  kickUser,
  banUser,
  unbanUser,
  updateMemberRoles,
  updateInviteSettings,
  createInviteLink,
  updateInviteLink,
  updateCircleChannelSettings,
  updateCircleChannelPermissions,
  updatePostSettings,
  manageApp,
  manageEmoji,
};
OperationLogTargetType operationLogOperateTarget(OperationLogOperate op) noexcept;
int operationLogOperateCode(OperationLogOperate op) noexcept;

struct OperationLogOperatorMember {
  std::string userId;
  std::string nickname;
  std::string avatar;
  std::string username;

  static OperationLogOperatorMember fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const OperationLogOperatorMember&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct OperationLogOperatorGroup {
  std::optional<std::string> name;
  std::vector<OperationLogOperatorMember> members;

  static OperationLogOperatorGroup fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const OperationLogOperatorGroup&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct OperationLogOperatorGroups {
  std::vector<OperationLogOperatorGroup> groups;

  static OperationLogOperatorGroups fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const OperationLogOperatorGroups&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct OperationLogDetail {
  std::string text;

  static OperationLogDetail fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const OperationLogDetail&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// One entry; the user fields are the operator's.
struct OperationLog {
  std::string id;
  std::string communityId;
  std::string userId;
  std::string nickname;
  std::string avatar;
  std::string title;
  std::string iconType;
  std::optional<QDateTime> createdAt;  // 0 reads as no time
  std::vector<OperationLogDetail> items;

  static OperationLog fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const OperationLog&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct GetOperationLogsResult {
  std::vector<OperationLog> list;
  std::optional<std::string> after;  // cursor of the next page

  static GetOperationLogsResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const GetOperationLogsResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
