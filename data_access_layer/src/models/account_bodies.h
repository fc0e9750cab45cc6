// Bodies of signing in and of account checks, and the sign-in answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

// Body of password sign-in, code sign-in, binding an external account and
// password reset. A plain mutable body: fields may be assigned, and only the
// present ones are written. Its log text masks the secrets.
struct SignInBody {
  std::optional<std::string> email;
  std::optional<std::string> phone;     // without the country code
  std::optional<int64_t> areaCode;      // country calling code, without "+"
  std::optional<std::string> code;      // verification code
  std::optional<std::string> password;
  std::optional<std::string> confirmPassword;
  std::optional<std::string> provider;  // external provider being bound
  std::optional<std::string> uid;       // user id at that provider
  std::optional<std::string> verify;    // "sms" or "pwd"

  static SignInBody fromJson(const Json& json);
  Json toJson() const;
  std::string toString() const;
};

// What an account check looks for; the JSON carries the member's name.
enum class CheckAccountType : uint8_t { email, phone, username, google, apple, facebook, x };
std::string_view checkAccountTypeName(CheckAccountType t) noexcept;

// Body of the "already registered?" check (written only).
struct CheckAccountBody {
  std::string checkContent;
  CheckAccountType checkType = CheckAccountType::email;
  std::optional<int64_t> areaCode;  // with a phone number

  Json toJson() const;
};

// Whether the account's e-mail address was confirmed.
enum class AccountEmailCheckStatus : uint8_t { unchecked = 0, checked = 1 };
std::optional<AccountEmailCheckStatus> accountEmailCheckStatusFromValue(int64_t code) noexcept;

// The answer of sign-up and every sign-in. Its log text masks the token.
struct SignUpResult {
  std::string authToken;
  std::string avatar;
  std::string username;
  std::string userId;
  std::string nickname;
  std::optional<std::string> email;
  std::optional<std::string> phone;
  std::optional<std::string> appleId;
  std::optional<std::string> googleId;
  std::optional<std::string> facebookId;
  std::optional<std::string> xId;
  std::optional<int64_t> areaCode;
  std::optional<std::string> avatarNft;
  std::optional<bool> nftCardShow;
  std::optional<AccountEmailCheckStatus> status;
  std::optional<QDateTime> banExpiryTime;                // "ban_expire"
  std::optional<QDateTime> dmSpeechBanExpiryTime;        // "dm_ban_expire"
  std::optional<QDateTime> communitySpeechBanExpiryTime;  // "community_ban_expire"

  struct Changes {
    std::optional<std::string> authToken, avatar, username, userId, nickname;
    Nullable<std::string> email, phone, appleId, googleId, facebookId, xId;
    Nullable<int64_t> areaCode;
    Nullable<std::string> avatarNft;
    Nullable<bool> nftCardShow;
    Nullable<AccountEmailCheckStatus> status;
    Nullable<QDateTime> banExpiryTime, dmSpeechBanExpiryTime, communitySpeechBanExpiryTime;
  };
  SignUpResult copyWith(const Changes& c) const;

  static SignUpResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const SignUpResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
