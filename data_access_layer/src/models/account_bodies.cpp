/*
 * Reads and writes the JSON of the sign-in bodies and of the sign-in answer, and builds their log
 * text. Reading checks that the value is an object, then fills a fresh record field by field, so
 * an error leaves the caller with no half-filled record. Writing uses the same snake_case keys and
 * leaves out absent fields. The key strings in fromJson and toJson must therefore change together.
 * Log text goes through RecordText, with secrets replaced before they reach it.
 */
#include "data_access_layer/src/models/account_bodies.h"

namespace korvella::models {

namespace account_bodies_detail {
// Shows whether a secret was given without showing its value or length: a present one gives "***",
// even when it is an empty string, and an absent one gives "null".
std::string maskedText(const std::optional<std::string>& secret) { return secret ? "***" : "null"; }
}  // namespace account_bodies_detail

SignInBody SignInBody::fromJson(const Json& json) {
  rj::expectObject(json, "");
  SignInBody b;
  // All nine fields are optional here, so an empty object decodes to a body with nothing set.
  // Which combination a given sign-in needs is not checked.
  b.email = rj::optString(json, "email");
  b.phone = rj::optString(json, "phone");
  // The one integer among text fields; it is read with optInt, not optString.
  b.areaCode = rj::optInt(json, "area_code");
  b.code = rj::optString(json, "code");
  b.password = rj::optString(json, "password");
  b.confirmPassword = rj::optString(json, "confirm_password");
  b.provider = rj::optString(json, "provider");
  b.uid = rj::optString(json, "uid");
  b.verify = rj::optString(json, "verify");
  return b;
}

Json SignInBody::toJson() const {
  Json out = Json::object();
  rj::put(out, "email", email);
  rj::put(out, "phone", phone);
  rj::put(out, "area_code", areaCode);
  rj::put(out, "code", code);
  rj::put(out, "password", password);
  rj::put(out, "confirm_password", confirmPassword);
  rj::put(out, "provider", provider);
  rj::put(out, "uid", uid);
  rj::put(out, "verify", verify);
  return out;
}

// The verification code and both passwords pass through maskedText before they are added. A new
// secret field needs the same call, because add() is handed the other fields as they are.
std::string SignInBody::toString() const {
  using account_bodies_detail::maskedText;
  return RecordText("SignInBody")
      .add("email", email)
      .add("phone", phone)
      .add("areaCode", areaCode)
      .add("code", maskedText(code))
      .add("password", maskedText(password))
      .add("confirmPassword", maskedText(confirmPassword))
      .add("provider", provider)
      .add("uid", uid)
      .add("verify", verify)
      .str();
}

// These names go out in the JSON of CheckAccountBody, so renaming one changes what the service
// receives. The views point at string literals and stay valid for the whole run.
std::string_view checkAccountTypeName(CheckAccountType t) noexcept {
  // There is no default label, so a compiler can warn when a new enumerator has no case.
  switch (t) {
    case CheckAccountType::email:
      return "email";
    case CheckAccountType::phone:
      return "phone";
    case CheckAccountType::username:
      return "username";
    case CheckAccountType::google:
      return "google";
    case CheckAccountType::apple:
      return "apple";
    case CheckAccountType::facebook:
      return "facebook";
    case CheckAccountType::x:
      return "x";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "email";
}

Json CheckAccountBody::toJson() const {
  Json out = Json::object();
  rj::put(out, "check_content", checkContent);
  // An enum cannot be stored in the JSON by itself, so its name is copied into a std::string
  // first.
  rj::put(out, "check_type", std::string(checkAccountTypeName(checkType)));
  rj::put(out, "area_code", areaCode);
  return out;
}

// Codes are matched one by one and not cast, so 2 or -1 gives nullopt and cannot become an enum
// value without a name. The caller decides whether that is an error.
std::optional<AccountEmailCheckStatus> accountEmailCheckStatusFromValue(int64_t code) noexcept {
  if (code == 0) return AccountEmailCheckStatus::unchecked;
  if (code == 1) return AccountEmailCheckStatus::checked;
  return std::nullopt;
}

SignUpResult SignUpResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  SignUpResult r;
  // The five fields that the struct declares without std::optional go through requireString; the
  // ones after them may be missing.
  r.authToken = rj::requireString(json, "auth_token");
  r.avatar = rj::requireString(json, "avatar");
  r.username = rj::requireString(json, "username");
  r.userId = rj::requireString(json, "user_id");
  r.nickname = rj::requireString(json, "nickname");
  r.email = rj::optString(json, "email");
  r.phone = rj::optString(json, "phone");
  r.appleId = rj::optString(json, "apple_id");
  r.googleId = rj::optString(json, "google_id");
  r.facebookId = rj::optString(json, "facebook_id");
  r.xId = rj::optString(json, "x_id");
  r.areaCode = rj::optInt(json, "area_code");
  r.avatarNft = rj::optString(json, "avatar_nft");
  r.nftCardShow = rj::optBool(json, "nft_card_show");
  // The condition tests presence, not the number, so code 0 enters the block and becomes
  // unchecked.
  if (auto code = rj::optInt(json, "status")) {
    r.status = accountEmailCheckStatusFromValue(*code);
    // An unknown code such as 2 must throw here; otherwise it would look the same as an answer
    // with no status.
    if (!r.status) rj::throwUnsupported("status", std::to_string(*code), {"0", "1"});
  }
  r.banExpiryTime = rj::optEpochSeconds(json, "ban_expire");
  r.dmSpeechBanExpiryTime = rj::optEpochSeconds(json, "dm_ban_expire");
  r.communitySpeechBanExpiryTime = rj::optEpochSeconds(json, "community_ban_expire");
  return r;
}

Json SignUpResult::toJson() const {
  Json out = Json::object();
  rj::put(out, "auth_token", authToken);
  rj::put(out, "avatar", avatar);
  rj::put(out, "username", username);
  rj::put(out, "user_id", userId);
  rj::put(out, "nickname", nickname);
  rj::put(out, "email", email);
  rj::put(out, "phone", phone);
  rj::put(out, "apple_id", appleId);
  rj::put(out, "google_id", googleId);
  rj::put(out, "facebook_id", facebookId);
  rj::put(out, "x_id", xId);
  rj::put(out, "area_code", areaCode);
  rj::put(out, "avatar_nft", avatarNft);
  rj::put(out, "nft_card_show", nftCardShow);
  // A scoped enum does not convert to a number by itself, hence the cast: unchecked is written as
  // 0 and checked as 1. An absent status writes no key.
  if (status) rj::put(out, "status", static_cast<int>(*status));
  rj::putEpochSeconds(out, "ban_expire", banExpiryTime);
  rj::putEpochSeconds(out, "dm_ban_expire", dmSpeechBanExpiryTime);
  rj::putEpochSeconds(out, "community_ban_expire", communitySpeechBanExpiryTime);
  return out;
}

// Builds a new record and leaves this one unchanged. A plain optional is enough for a required
// field, while a nullable field needs Nullable, since one std::optional cannot tell "leave as is"
// from "set to null". The result starts out default-constructed, so a new field without a line
// here would silently lose its value in the copy.
SignUpResult SignUpResult::copyWith(const Changes& c) const {
  SignUpResult r;
  r.authToken = keepOr(c.authToken, authToken);
  r.avatar = keepOr(c.avatar, avatar);
  r.username = keepOr(c.username, username);
  r.userId = keepOr(c.userId, userId);
  r.nickname = keepOr(c.nickname, nickname);
  r.email = c.email.apply(email);
  r.phone = c.phone.apply(phone);
  r.appleId = c.appleId.apply(appleId);
  r.googleId = c.googleId.apply(googleId);
  r.facebookId = c.facebookId.apply(facebookId);
  r.xId = c.xId.apply(xId);
  r.areaCode = c.areaCode.apply(areaCode);
  r.avatarNft = c.avatarNft.apply(avatarNft);
  r.nftCardShow = c.nftCardShow.apply(nftCardShow);
  r.status = c.status.apply(status);
  r.banExpiryTime = c.banExpiryTime.apply(banExpiryTime);
  r.dmSpeechBanExpiryTime = c.dmSpeechBanExpiryTime.apply(dmSpeechBanExpiryTime);
  r.communitySpeechBanExpiryTime = c.communitySpeechBanExpiryTime.apply(communitySpeechBanExpiryTime);
  return r;
}

// Covers the same 18 fields as the defaulted operator==, nine in each call, so equal records get
// equal hashes. hashCombine folds the second half into seed.
size_t SignUpResult::hash() const {
  size_t seed = hashFields("SignUpResult", authToken, avatar, username, userId, nickname, email, phone, appleId,
                           googleId);
  hashCombine(seed, hashFields("", facebookId, xId, areaCode, avatarNft, nftCardShow, status, banExpiryTime,
                               dmSpeechBanExpiryTime, communitySpeechBanExpiryTime));
  return seed;
}

std::string SignUpResult::toString() const {
  // The token is replaced by a fixed text whatever it holds; it is not optional, so there is no
  // absent case to show.
  return RecordText("SignUpResult")
      .add("authToken", std::string("***"))
      .add("avatar", avatar)
      .add("username", username)
      .add("userId", userId)
      .add("nickname", nickname)
      .add("email", email)
      .add("phone", phone)
      .add("appleId", appleId)
      .add("googleId", googleId)
      .add("facebookId", facebookId)
      .add("xId", xId)
      .add("areaCode", areaCode)
      .add("avatarNft", avatarNft)
      .add("nftCardShow", nftCardShow)
      .add("status", status)
      .add("banExpiryTime", timeText(banExpiryTime))
      .add("dmSpeechBanExpiryTime", timeText(dmSpeechBanExpiryTime))
      .add("communitySpeechBanExpiryTime", timeText(communitySpeechBanExpiryTime))
      .str();
}

}  // namespace korvella::models
