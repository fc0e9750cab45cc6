// The signed-in user's own settings and housekeeping: preferences, read
// positions, remarks, devices, owned apps, push registration, token renewal
// and account deletion.
#pragma once

#include <QtCore/QDateTime>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/preference_records.h"
#include "data_access_layer/src/models/read_state.h"

namespace korvella::api {

// Pairs the account calls with the plain value records they carry. A record that is sent turns
// itself into JSON with toJson, and one that is received is built by its static fromJson. UserApi
// adds no fields of its own: its const methods take their arguments and return a task that yields
// an HttpResult, so the reply is reached by awaiting that task. Calls whose reply has no record
// here yield the JSON itself.
struct DeviceResult {
  std::string deviceId;
  std::string deviceModel;
  std::string deviceName;
  std::string deviceOs;
  std::string lastLoginRegion;
  std::optional<QDateTime> lastLoginAt;
  std::optional<std::string> lastLoginCity;
  std::optional<QDateTime> deletedAt;

  static DeviceResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const DeviceResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct ApplicationResult {
  std::string name;
  std::optional<std::string> description;
  std::optional<int64_t> installedCount;
  std::optional<std::string> icon;

  static ApplicationResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const ApplicationResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Has toJson but no fromJson, because this record is only sent. Each token is optional by itself,
// so a device can report one without the other.
struct FcmTokenBody {
  std::optional<std::string> fcmToken;
  std::optional<std::string> appleVoipToken;

  Json toJson() const;
  bool operator==(const FcmTokenBody&) const = default;
  size_t hash() const;
  std::string toString() const;  // tokens masked
};

struct AccountStatusStruct {
  // Both flags start as false, so a default-built record claims neither condition.
  bool isSafe = false;
  bool ownsNoCommunities = false;  // "is_own_community"

  static AccountStatusStruct fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const AccountStatusStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Equality compares the real token; only the text form masks it, so log toString() and not the
// field.
struct RenewTokenResult {
  std::string authToken;

  static RenewTokenResult fromJson(const Json& json);
  bool operator==(const RenewTokenResult&) const = default;
  size_t hash() const;
  std::string toString() const;  // token masked
};

// One element of a read-state sync: the channel's read state, with its
// community when it has one.
struct ReadPosition {
  models::ReadStateStruct state;
  std::optional<std::string> communityId;
  Json toJson() const;
};

class UserApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;
  template <class T>
  using Result = QCoro::Task<HttpResult<T>>;

  // The list is taken by value, so the caller may change or drop its own copy while the task is
  // still running.
  Result<Json> setReadState(std::vector<ReadPosition> list) const;
  Result<models::GetUserPrefs> getUserPref() const;
  Result<Json> updateUserPref(Json map) const;
  Result<std::vector<models::UserRemarkStruct>> getUserRemarks() const;
  // `remark` and `intro` are independent: either can be std::nullopt while the other is given.
  Result<Json> modifyUserRemark(std::string relateId, std::optional<std::string> remark,
                                std::optional<std::string> intro) const;
  Result<std::vector<DeviceResult>> getDeviceList() const;
  Result<Json> removeDevice(std::string deviceId) const;
  // Called over the open-platform client.
  Result<std::vector<ApplicationResult>> getAppList() const;
  Result<Json> fcmToken(FcmTokenBody body) const;
  Result<RenewTokenResult> renewToken() const;
  Result<AccountStatusStruct> checkAccountCancelable() const;
  Result<Json> deleteAccount() const;
};

}  // namespace korvella::api
