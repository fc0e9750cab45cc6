// The bot service's app store: apps as the store lists them, bot profiles,
// authorised and installed apps, and the two install bodies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/bot_command.h"
#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

// Whether an app is usable: `deleted` means its service ended, `disabled`
// that the platform restricted it. Written as the number.
enum class BotStatus : uint8_t { normal = 0, deleted = 1, disabled = 2 };
constexpr int botStatusValue(BotStatus s) noexcept { return static_cast<int>(s); }
std::optional<BotStatus> botStatusFromValue(int64_t code) noexcept;
std::string toString(BotStatus s);  // "BotStatus.normal"

struct CommunityParams {
  std::optional<std::vector<std::string>> scopes;
  std::optional<std::string> permissions;

  static CommunityParams fromJson(const Json& json);
  Json toJson() const;
  CommunityParams copyWith(Nullable<std::vector<std::string>> scopes = {},
                           Nullable<std::string> permissions = {}) const;
  bool operator==(const CommunityParams&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct InstallParams {
  std::optional<CommunityParams> user;
  std::optional<CommunityParams> community;

  static InstallParams fromJson(const Json& json);
  Json toJson() const;
  InstallParams copyWith(Nullable<CommunityParams> user = {}, Nullable<CommunityParams> community = {}) const;
  bool operator==(const InstallParams&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// An app of the store. With `market` it may be installed into any community,
// otherwise only into `applicableCommunities`.
struct RobotListResult {
  std::string appId;
  std::string name;
  std::string botUsername;
  std::string icon;
  std::string ownerId;
  std::string botId;  // the user id of the app's bot
  int64_t createdAt = 0;
  std::optional<std::string> redirect;
  std::optional<std::string> description;
  std::optional<InstallParams> installParams;
  std::optional<std::vector<std::string>> scopes;
  std::optional<std::string> publicKey;
  std::optional<std::vector<std::string>> applicableCommunities;
  bool market = false;
  std::optional<std::string> privacyPolicy;
  std::optional<std::string> termsOfService;
  int64_t flags = 0;
  std::optional<std::vector<BotCommand>> commands;
  BotStatus status = BotStatus::normal;

  struct Changes {
    std::optional<std::string> appId, name, botUsername, icon, ownerId, botId;
    std::optional<int64_t> createdAt;
    Nullable<std::string> redirect, description;
    Nullable<InstallParams> installParams;
    Nullable<std::vector<std::string>> scopes;
    Nullable<std::string> publicKey;
    Nullable<std::vector<std::string>> applicableCommunities;
    std::optional<bool> market;
    Nullable<std::string> privacyPolicy, termsOfService;
    std::optional<int64_t> flags;
    Nullable<std::vector<BotCommand>> commands;
    std::optional<BotStatus> status;
  };
  RobotListResult copyWith(const Changes& c) const;

  static RobotListResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const RobotListResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct BotProfile {
  bool isInstalled = false;  // the signed-in user has added the bot
  std::optional<std::vector<BotCommand>> commands;
  BotStatus status = BotStatus::normal;

  static BotProfile fromJson(const Json& json);
  Json toJson() const;
  BotProfile copyWith(std::optional<bool> isInstalled = {}, Nullable<std::vector<BotCommand>> commands = {},
                      std::optional<BotStatus> status = {}) const;
  bool operator==(const BotProfile&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// A bot as the install page shows it.
struct BotDetail {
  std::string avatar;
  std::string botId;
  int64_t createdAt = 0;
  std::string name;
  std::string permissions;  // requested permission bits, decimal
  int64_t privacyMode = 0;
  int64_t type = 0;

  struct Changes {
    std::optional<std::string> avatar, botId;
    std::optional<int64_t> createdAt;
    std::optional<std::string> name, permissions;
    std::optional<int64_t> privacyMode, type;
  };
  BotDetail copyWith(const Changes& c) const;

  static BotDetail fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const BotDetail&) const = default;
  size_t hash() const;
  std::string toString() const;
  // The requested permission set; a Format error when it is not decimal digits.
  uint64_t permissionBits() const;
};

// An app the signed-in user has authorised.
struct UserAuthorizedAppResult {
  std::string appId;
  std::string name;
  std::string icon;
  std::string ownerId;
  std::string userId;
  std::string botId;
  int64_t createdAt = 0;
  std::optional<std::string> redirect;
  std::optional<std::vector<std::string>> redirects;
  std::optional<std::string> description;
  std::optional<std::vector<std::string>> scopes;
  std::optional<std::string> publicKey;
  std::optional<OrderedMap<std::vector<std::string>>> whites;
  std::optional<std::string> termsOfService;
  std::optional<std::string> privacyPolicy;
  bool market = false;
  int64_t marketV2 = 0;
  BotStatus status = BotStatus::normal;
  int64_t flags = 0;

  struct Changes {
    std::optional<std::string> appId, name, icon, ownerId, userId, botId;
    std::optional<int64_t> createdAt;
    Nullable<std::string> redirect;
    Nullable<std::vector<std::string>> redirects;
    Nullable<std::string> description;
    Nullable<std::vector<std::string>> scopes;
    Nullable<std::string> publicKey;
    Nullable<OrderedMap<std::vector<std::string>>> whites;
    Nullable<std::string> termsOfService, privacyPolicy;
    std::optional<bool> market;
    std::optional<int64_t> marketV2;
    std::optional<BotStatus> status;
    std::optional<int64_t> flags;
  };
  UserAuthorizedAppResult copyWith(const Changes& c) const;

  static UserAuthorizedAppResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const UserAuthorizedAppResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// An app installed in a community. "created_at" is ISO-8601 text.
struct AppsAddedResult {
  std::string appid;  // the key has no underscore
  std::string userId;
  std::string communityId;
  QDateTime createdAt;
  std::string appType;

  static AppsAddedResult fromJson(const Json& json);
  Json toJson() const;
  AppsAddedResult copyWith(std::optional<std::string> appid = {}, std::optional<std::string> userId = {},
                           std::optional<std::string> communityId = {}, std::optional<QDateTime> createdAt = {},
                           std::optional<std::string> appType = {}) const;
  bool operator==(const AppsAddedResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Adds an app for the signed-in user (written only).
struct UsersJoinBody {
  std::string appId;
  std::string userId;

  Json toJson() const;
  UsersJoinBody copyWith(std::optional<std::string> appId = {}, std::optional<std::string> userId = {}) const;
  bool operator==(const UsersJoinBody&) const = default;
  size_t hash() const { return hashFields("UsersJoinBody", appId, userId); }
  std::string toString() const;
};

// Installs an app into a community (written only).
struct CommunitiesJoinBody {
  std::string appId;
  std::optional<std::string> channelId;    // the channel selected when installing
  std::optional<std::string> communityId;  // the community chosen
  uint64_t permissions = 0;                // granted bits, written as decimal text

  Json toJson() const;
  CommunitiesJoinBody copyWith(std::optional<std::string> appId = {}, Nullable<std::string> channelId = {},
                               Nullable<std::string> communityId = {},
                               std::optional<uint64_t> permissions = {}) const;
  bool operator==(const CommunitiesJoinBody&) const = default;
  size_t hash() const { return hashFields("CommunitiesJoinBody", appId, channelId, communityId, permissions); }
  std::string toString() const;
};

}  // namespace korvella::models
