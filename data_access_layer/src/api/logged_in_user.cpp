#include "data_access_layer/src/api/logged_in_user.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>

#include <chrono>

namespace korvella::api {

namespace {

constexpr std::string_view kDurationCodes[] = {"tomorrow", "fourHour", "oneHour", "threeMinute", "forever"};

StatusDurationType statusDurationTypeFrom(const Json& obj) {
  const auto code = rj::optString(obj, "status_duration_type");
  if (!code) return StatusDurationType::tomorrow;
  for (size_t i = 0; i < std::size(kDurationCodes); ++i)
    if (*code == kDurationCodes[i]) return StatusDurationType(i);
  rj::throwUnsupported("status_duration_type", *code, {kDurationCodes, kDurationCodes + std::size(kDurationCodes)});
}

AccountIpCheckStatus ipCheckStatusFrom(const Json& obj) {
  const auto code = rj::optInt(obj, "ip_check_status");
  if (!code) return AccountIpCheckStatus::checked;
  if (*code == 0) return AccountIpCheckStatus::unchecked;
  if (*code == 1) return AccountIpCheckStatus::checked;
  rj::throwUnsupported("ip_check_status", std::to_string(*code), {"0", "1"});
}

std::optional<AccountEmailCheckStatus> emailStatusFrom(const Json& obj) {
  const auto code = rj::optInt(obj, "status");
  if (!code) return std::nullopt;
  const auto status = models::accountEmailCheckStatusFromValue(*code);
  if (!status) rj::throwUnsupported("status", std::to_string(*code), {"0", "1"});
  return status;
}

}  // namespace

std::string_view statusDurationTypeCode(StatusDurationType t) noexcept { return kDurationCodes[size_t(t)]; }

TokenTime TokenTime::now() {
  using namespace std::chrono;
  return TokenTime{duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()};
}

TokenTime TokenTime::fromDateTime(const QDateTime& t) { return TokenTime{t.toMSecsSinceEpoch() * 1000}; }

TokenTime TokenTime::parse(std::string_view text) {
  static const QRegularExpression re(QStringLiteral(
      R"(^(\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}(?::\d{2})?)(?:[.,](\d+))?(Z|[+-]\d{2}(?::?\d{2})?)?$)"));
  const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  const auto m = re.match(s);
  if (!m.hasMatch()) throw RecordDecodeError(DecodeErrorKind::Format, "token_created_at", "not an ISO 8601 date: " + std::string(text));
  QString base = m.captured(1);
  base[10] = 'T';
  QDateTime t = QDateTime::fromString(base, Qt::ISODate);
  if (!t.isValid()) throw RecordDecodeError(DecodeErrorKind::Format, "token_created_at", "not an ISO 8601 date: " + std::string(text));
  const QString zone = m.captured(3);
  if (zone == "Z") {
    t = QDateTime(t.date(), t.time(), QTimeZone::utc());
  } else if (!zone.isEmpty()) {
    QString z = zone;
    z.remove(':');
    const int sign = z[0] == '-' ? -1 : 1;
    const int hours = z.mid(1, 2).toInt();
    const int minutes = z.size() > 3 ? z.mid(3, 2).toInt() : 0;
    t = QDateTime(t.date(), t.time(), QTimeZone(sign * (hours * 3600 + minutes * 60)));
  }
  const QString fraction = (m.captured(2) + "000000").left(6);
  return TokenTime{t.toMSecsSinceEpoch() * 1000 + fraction.toLongLong()};
}

QDateTime TokenTime::toDateTime() const {
  const int64_t ms = microsSinceEpoch >= 0 ? microsSinceEpoch / 1000 : -((-microsSinceEpoch + 999) / 1000);
  return QDateTime::fromMSecsSinceEpoch(ms);
}

std::string TokenTime::toIso() const {
  const QDateTime t = toDateTime().toLocalTime();
  const int64_t micros = ((microsSinceEpoch % 1000) + 1000) % 1000;
  QString text = t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  if (micros != 0) text += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
  return text.toStdString();
}

TokenTime LoggedInUser::tokenCreateFromJson(const Json& value) {
  if (value.is_null()) return TokenTime::now();
  if (!value.is_string()) rj::throwType("token_created_at", "string", value);
  return TokenTime::parse(value.get<std::string>());
}

LoggedInUser LoggedInUser::fromJson(const Json& json) {
  rj::expectObject(json, "LoggedInUser");
  LoggedInUser u;
  const Json* created = rj::find(json, "token_created_at");
  u.tokenCreatedAt = tokenCreateFromJson(created ? *created : Json());
  u.userId = rj::requireString(json, "user_id");
  u.token = rj::stringOr(json, "token");
  u.deviceDeletedAt = rj::optString(json, "device_deleted_at");
  u.status = emailStatusFrom(json);
  u.statusDurationType = statusDurationTypeFrom(json);
  u.ipCheckStatus = ipCheckStatusFrom(json);
  u.phone = rj::stringOr(json, "phone");
  u.areaCode = rj::intOr(json, "area_code", -1);
  u.email = rj::stringOr(json, "email");
  u.appleId = rj::stringOr(json, "apple_id");
  u.googleId = rj::stringOr(json, "google_id");
  u.facebookId = rj::stringOr(json, "facebook_id");
  u.xId = rj::stringOr(json, "x_id");
  u.emailVerified = rj::boolOr(json, "email_verified", false);
  u.mood = rj::optString(json, "mood");
  u.moodExpired = rj::optInt(json, "mood_expired");
  u.banExpiryTime = rj::optEpochSecondsTruncated(json, "ban_expire");
  u.dmSpeechBanExpiryTime = rj::optEpochSecondsTruncated(json, "dm_ban_expire");
  u.communitySpeechBanExpiryTime = rj::optEpochSecondsTruncated(json, "community_ban_expire");
  return u;
}

Json LoggedInUser::toJson() const {
  Json j = Json::object();
  j["token_created_at"] = tokenCreatedAt.toIso();
  j["user_id"] = userId;
  j["token"] = token;
  rj::put(j, "device_deleted_at", deviceDeletedAt);
  if (status) j["status"] = int(*status);
  j["status_duration_type"] = std::string(statusDurationTypeCode(statusDurationType));
  j["ip_check_status"] = int(ipCheckStatus);
  j["phone"] = phone;
  j["area_code"] = areaCode;
  j["email"] = email;
  j["apple_id"] = appleId;
  j["google_id"] = googleId;
  j["facebook_id"] = facebookId;
  j["x_id"] = xId;
  j["email_verified"] = emailVerified;
  rj::put(j, "mood", mood);
  rj::put(j, "mood_expired", moodExpired);
  rj::putEpochSeconds(j, "ban_expire", banExpiryTime);
  rj::putEpochSeconds(j, "dm_ban_expire", dmSpeechBanExpiryTime);
  rj::putEpochSeconds(j, "community_ban_expire", communitySpeechBanExpiryTime);
  return j;
}

LoggedInUser LoggedInUser::fromSignUpResult(const models::SignUpResult& r) {
  LoggedInUser u;
  u.tokenCreatedAt = TokenTime::now();
  u.userId = r.userId;
  u.token = r.authToken;
  u.status = r.status.value_or(AccountEmailCheckStatus::unchecked);
  u.phone = r.phone.value_or("");
  u.areaCode = r.areaCode.value_or(-1);
  u.email = r.email.value_or("");
  u.appleId = r.appleId.value_or("");
  u.googleId = r.googleId.value_or("");
  u.facebookId = r.facebookId.value_or("");
  u.xId = r.xId.value_or("");
  u.banExpiryTime = r.banExpiryTime;
  u.dmSpeechBanExpiryTime = r.dmSpeechBanExpiryTime;
  u.communitySpeechBanExpiryTime = r.communitySpeechBanExpiryTime;
  return u;
}

LoggedInUser LoggedInUser::copyWith(const Changes& c) const {
  LoggedInUser u = *this;
  u.tokenCreatedAt = keepOr(c.tokenCreatedAt, tokenCreatedAt);
  u.userId = keepOr(c.userId, userId);
  u.token = keepOr(c.token, token);
  u.deviceDeletedAt = c.deviceDeletedAt.apply(deviceDeletedAt);
  u.status = c.status.apply(status);
  u.statusDurationType = keepOr(c.statusDurationType, statusDurationType);
  u.ipCheckStatus = keepOr(c.ipCheckStatus, ipCheckStatus);
  u.phone = keepOr(c.phone, phone);
  u.areaCode = keepOr(c.areaCode, areaCode);
  u.email = keepOr(c.email, email);
  u.appleId = keepOr(c.appleId, appleId);
  u.googleId = keepOr(c.googleId, googleId);
  u.facebookId = keepOr(c.facebookId, facebookId);
  u.xId = keepOr(c.xId, xId);
  u.emailVerified = keepOr(c.emailVerified, emailVerified);
  u.mood = c.mood.apply(mood);
  u.moodExpired = c.moodExpired.apply(moodExpired);
  u.banExpiryTime = c.banExpiryTime.apply(banExpiryTime);
  u.dmSpeechBanExpiryTime = c.dmSpeechBanExpiryTime.apply(dmSpeechBanExpiryTime);
  u.communitySpeechBanExpiryTime = c.communitySpeechBanExpiryTime.apply(communitySpeechBanExpiryTime);
  return u;
}

size_t LoggedInUser::hash() const {
  return hashFields("LoggedInUser", tokenCreatedAt.microsSinceEpoch, userId, token, deviceDeletedAt, status,
                    statusDurationType, ipCheckStatus, phone, areaCode, email, appleId, googleId, facebookId, xId,
                    emailVerified, mood, moodExpired, banExpiryTime, dmSpeechBanExpiryTime,
                    communitySpeechBanExpiryTime);
}

std::string LoggedInUser::toString() const {
  auto emailStatus = [](const std::optional<AccountEmailCheckStatus>& s) -> std::string {
    if (!s) return "null";
    return *s == AccountEmailCheckStatus::checked ? "AccountEmailCheckStatus.checked" : "AccountEmailCheckStatus.unchecked";
  };
  return RecordText("LoggedInUser")
      .add("tokenCreatedAt", tokenCreatedAt.toIso())
      .add("userId", userId)
      .add("token", std::string(token.empty() ? "" : "***"))
      .add("deviceDeletedAt", deviceDeletedAt)
      .add("status", emailStatus(status))
      .add("statusDurationType", "StatusDurationType." + std::string(statusDurationTypeCode(statusDurationType)))
      .add("ipCheckStatus", std::string(ipCheckStatus == AccountIpCheckStatus::checked ? "AccountIpCheckStatus.checked"
                                                                                         : "AccountIpCheckStatus.unchecked"))
      .add("phone", phone)
      .add("areaCode", std::to_string(areaCode))
      .add("email", email)
      .add("appleId", appleId)
      .add("googleId", googleId)
      .add("facebookId", facebookId)
      .add("xId", xId)
      .add("emailVerified", emailVerified)
      .add("mood", mood)
      .add("moodExpired", moodExpired ? std::to_string(*moodExpired) : std::string("null"))
      .add("banExpiryTime", timeText(banExpiryTime))
      .add("dmSpeechBanExpiryTime", timeText(dmSpeechBanExpiryTime))
      .add("communitySpeechBanExpiryTime", timeText(communitySpeechBanExpiryTime))
      .str();
}

}  // namespace korvella::api
