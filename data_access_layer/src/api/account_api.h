// The account service: signing in and registering, verification codes,
// password reset and sign-out; the user's own profile, other users'
// profiles, credentials and phone discoverability.
#pragma once

#include "data_access_layer/src/api/logged_in_user.h"
#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/json_converter/converters.h"
#include "data_access_layer/src/models/account_bodies.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::api {

using models::Gender;

// What a verification code (or a password check) is for.
enum class LoginBusinessType : uint8_t { resetPwd, register_, smsCheck, modifyEmail, modifyPhone, modifyUserName, login };
std::string_view loginBusinessTypeCode(LoginBusinessType t) noexcept;

enum class LoginSendCodeType : uint8_t { email, phone };
std::string_view loginSendCodeTypeCode(LoginSendCodeType t) noexcept;

struct SendVerificationCodeBody {
  std::string content;  // the address or the number (without area code)
  LoginBusinessType bType = LoginBusinessType::login;
  LoginSendCodeType sType = LoginSendCodeType::email;
  std::optional<int64_t> areaCode;
  std::optional<std::string> ticket;

  Json toJson() const;
  bool operator==(const SendVerificationCodeBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The registration request: filled field by field by the wizard pages.
struct SignUpBody {
  std::optional<std::string> email;
  std::optional<std::string> isoCode;
  std::optional<int64_t> areaCode;
  std::optional<std::string> phone;
  std::optional<std::string> phoneHash;
  std::optional<std::string> nickname;
  std::optional<std::string> username;
  std::optional<std::string> password;
  std::optional<int64_t> birthday;  // whole seconds since the epoch
  std::optional<Gender> gender;
  std::optional<std::string> provider;
  std::optional<std::string> uid;
  std::optional<int64_t> channel;
  std::optional<std::string> inviteCode;

  Json toJson() const;
};

// A patch of the signed-in user's profile: only set fields are sent.
struct ModifyUserBody {
  std::optional<std::string> nickname, username, avatar, introduction, mood, email, phone;
  std::optional<int64_t> areaCode;
  std::optional<std::string> phoneHash, googleId, appleId, facebookId, xId, avatarNft;
  std::optional<bool> nftCardShow;
  std::optional<AccountEmailCheckStatus> status;
  std::optional<int64_t> moodDuration;
  std::optional<std::string> bannerImage;
  std::optional<Color> bannerColor;

  static ModifyUserBody fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const ModifyUserBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct PhoneDiscoverableBody {
  bool discoverable = false;
  std::optional<std::string> phoneHash;

  Json toJson() const;
  bool operator==(const PhoneDiscoverableBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct GetUserInfoOptions {
  std::optional<std::string> communityId;
  std::optional<std::string> groupId;
  std::optional<bool> showNft;
};

class AccountApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;
  template <class T>
  using Result = QCoro::Task<HttpResult<T>>;

  // Sign-in and registration. `clientProperties` is the "X-Client-Properties"
  // header of this request (left out when null).
  Result<models::SignUpResult> passwordSignIn(models::SignInBody body, std::optional<QString> clientProperties = {}) const;
  Result<models::SignUpResult> phoneCodeSignIn(models::SignInBody body, std::optional<QString> clientProperties = {}) const;
  Result<models::SignUpResult> thirdPartySignIn(std::optional<std::string> provider, std::optional<std::string> token,
                                                std::optional<std::string> uid,
                                                std::optional<QString> clientProperties = {},
                                                std::optional<std::string> nonce = {}) const;
  Result<models::SignUpResult> thirdPartyBind(models::SignInBody body, std::optional<QString> clientProperties = {}) const;
  Result<models::SignUpResult> thirdPartyRegister(SignUpBody body, std::optional<QString> clientProperties = {}) const;
  // `register` is a C++ keyword.
  Result<models::SignUpResult> register_(SignUpBody body) const;
  Result<Json> registerEmailSend(std::string sendTo, std::string type) const;
  Result<std::string> sendVerificationCodeV1(SendVerificationCodeBody body) const;
  Result<Json> checkVerificationCode(std::string code, std::string bType, std::string content, std::string sType,
                                     std::optional<int64_t> areaCode = {}) const;
  Result<models::UserStruct> checkUserExistsStatus(models::CheckAccountBody body,
                                                   std::shared_ptr<dal::CancelToken> cancelToken = {}) const;
  Result<Json> resetPwd(models::SignInBody body) const;
  Result<Json> signOut(std::string fcmToken) const;

  // Profiles and credentials.
  Result<Json> getSelfInfo() const;
  // `userId` must be decimal digits (std::invalid_argument before sending otherwise).
  Result<models::UserStruct> getUserInfo(std::string userId, GetUserInfoOptions options = {}) const;
  Result<std::vector<models::UserStruct>> getUserInfoList(std::string userIds) const;
  Result<std::vector<models::UserStruct>> getUserInfoListWithAutoRetry(std::string userIds) const;
  Result<models::UserStruct> usersGetInfo(std::string username) const;
  Result<Json> modifyUserInfo(ModifyUserBody body) const;
  Result<Json> modifyPassword(std::string oldPassword, std::string password) const;
  Result<Json> verifyPassword(std::string password, std::string bType) const;
  Result<Json> userUnbind(std::optional<int64_t> areaCode, std::optional<std::string> content,
                          std::optional<std::string> type) const;
  Result<Json> setPhoneDiscoverable(PhoneDiscoverableBody body) const;
};

}  // namespace korvella::api
