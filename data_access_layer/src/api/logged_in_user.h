// The account signed in on this device, shared by the whole client and kept
// across runs (its JSON form in the preferences, its token in the secure
// store).
#pragma once

#include <QtCore/QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data_access_layer/src/models/account_bodies.h"
#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::api {

using models::AccountEmailCheckStatus;

// Whether a sign-in from a new network address still has to be confirmed.
enum class AccountIpCheckStatus : uint8_t { unchecked = 0, checked = 1 };

enum class StatusDurationType : uint8_t { tomorrow, fourHour, oneHour, threeMinute, forever_ };  // "forever" (Qt defines forever as a macro)
std::string_view statusDurationTypeCode(StatusDurationType t) noexcept;

// A local time with microseconds (QDateTime keeps milliseconds only), so the
// stored token time reads back exactly.
struct TokenTime {
  int64_t microsSinceEpoch = 0;

  static TokenTime now();
  static TokenTime fromDateTime(const QDateTime& t);
  // ISO 8601 date and time; without a zone it is local time. Throws
  // RecordDecodeError (Format) for text that is not one.
  static TokenTime parse(std::string_view text);
  QDateTime toDateTime() const;
  // Local time without zone, with milliseconds, and microseconds when not zero.
  std::string toIso() const;
  bool operator==(const TokenTime&) const = default;
};

struct LoggedInUser {
  TokenTime tokenCreatedAt;
  std::string userId;
  std::string token;
  std::optional<std::string> deviceDeletedAt;
  std::optional<AccountEmailCheckStatus> status;
  StatusDurationType statusDurationType = StatusDurationType::tomorrow;
  AccountIpCheckStatus ipCheckStatus = AccountIpCheckStatus::checked;
  std::string phone;
  int64_t areaCode = -1;
  std::string email;
  std::string appleId;
  std::string googleId;
  std::string facebookId;
  std::string xId;
  bool emailVerified = false;
  std::optional<std::string> mood;
  std::optional<int64_t> moodExpired;
  std::optional<QDateTime> banExpiryTime;                // "ban_expire"
  std::optional<QDateTime> dmSpeechBanExpiryTime;        // "dm_ban_expire"
  std::optional<QDateTime> communitySpeechBanExpiryTime;  // "community_ban_expire"

  static LoggedInUser fromJson(const Json& json);
  Json toJson() const;
  // The reader of "token_created_at": text parsed as ISO 8601, null gives now.
  static TokenTime tokenCreateFromJson(const Json& value);
  static LoggedInUser fromSignUpResult(const models::SignUpResult& result);

  struct Changes {
    std::optional<TokenTime> tokenCreatedAt;
    std::optional<std::string> userId, token;
    Nullable<std::string> deviceDeletedAt;
    Nullable<AccountEmailCheckStatus> status;
    std::optional<StatusDurationType> statusDurationType;
    std::optional<AccountIpCheckStatus> ipCheckStatus;
    std::optional<std::string> phone;
    std::optional<int64_t> areaCode;
    std::optional<std::string> email, appleId, googleId, facebookId, xId;
    std::optional<bool> emailVerified;
    Nullable<std::string> mood;
    Nullable<int64_t> moodExpired;
    Nullable<QDateTime> banExpiryTime, dmSpeechBanExpiryTime, communitySpeechBanExpiryTime;
  };
  LoggedInUser copyWith(const Changes& c) const;

  bool operator==(const LoggedInUser&) const = default;
  size_t hash() const;
  // The token is masked: this text goes to logs.
  std::string toString() const;
};

}  // namespace korvella::api
