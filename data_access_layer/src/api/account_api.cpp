#include "data_access_layer/src/api/account_api.h"

#include <algorithm>
#include <stdexcept>

namespace korvella::api {

namespace {

constexpr std::string_view kBusinessCodes[] = {"reset_pwd",    "register",        "sms_check", "modify_email",
                                               "modify_phone", "modify_username", "login"};
constexpr std::string_view kSendCodes[] = {"email", "phone"};
constexpr const char* kClientProperties = "X-Client-Properties";

std::string accountMasked(const std::optional<std::string>& v) { return v ? std::string("***") : std::string("null"); }

void requireDecimalUserId(const std::string& id) {
  if (id.empty() || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw std::invalid_argument("a user id must be decimal digits");
}

}  // namespace

std::string_view loginBusinessTypeCode(LoginBusinessType t) noexcept { return kBusinessCodes[size_t(t)]; }
std::string_view loginSendCodeTypeCode(LoginSendCodeType t) noexcept { return kSendCodes[size_t(t)]; }

Json SendVerificationCodeBody::toJson() const {
  Json j = Json::object();
  j["content"] = content;
  j["b_type"] = std::string(loginBusinessTypeCode(bType));
  j["s_type"] = std::string(loginSendCodeTypeCode(sType));
  rj::put(j, "area_code", areaCode);
  rj::put(j, "ticket", ticket);
  return j;
}

size_t SendVerificationCodeBody::hash() const {
  return hashFields("SendVerificationCodeBody", content, bType, sType, areaCode, ticket);
}

std::string SendVerificationCodeBody::toString() const {
  return RecordText("SendVerificationCodeBody")
      .add("content", content)
      .add("bType", "LoginBusinessType." + std::string(loginBusinessTypeCode(bType)))
      .add("sType", "LoginSendCodeType." + std::string(loginSendCodeTypeCode(sType)))
      .add("areaCode", areaCode ? std::to_string(*areaCode) : std::string("null"))
      .add("ticket", accountMasked(ticket))
      .str();
}

Json SignUpBody::toJson() const {
  Json j = Json::object();
  rj::put(j, "email", email);
  rj::put(j, "iso_code", isoCode);
  rj::put(j, "area_code", areaCode);
  rj::put(j, "phone", phone);
  rj::put(j, "phone_hash", phoneHash);
  rj::put(j, "nickname", nickname);
  rj::put(j, "username", username);
  rj::put(j, "password", password);
  rj::put(j, "birthday", birthday);
  if (gender) j["gender"] = models::genderValue(*gender);
  rj::put(j, "provider", provider);
  rj::put(j, "uid", uid);
  rj::put(j, "channel", channel);
  rj::put(j, "invite_code", inviteCode);
  return j;
}

ModifyUserBody ModifyUserBody::fromJson(const Json& json) {
  rj::expectObject(json, "ModifyUserBody");
  ModifyUserBody b;
  b.nickname = rj::optString(json, "nickname");
  b.username = rj::optString(json, "username");
  b.avatar = rj::optString(json, "avatar");
  b.introduction = rj::optString(json, "introduction");
  b.mood = rj::optString(json, "mood");
  b.email = rj::optString(json, "email");
  b.phone = rj::optString(json, "phone");
  b.areaCode = rj::optInt(json, "area_code");
  b.phoneHash = rj::optString(json, "phone_hash");
  b.googleId = rj::optString(json, "google_id");
  b.appleId = rj::optString(json, "apple_id");
  b.facebookId = rj::optString(json, "facebook_id");
  b.xId = rj::optString(json, "x_id");
  b.avatarNft = rj::optString(json, "avatar_nft");
  b.nftCardShow = rj::optBool(json, "nft_card_show");
  if (const auto code = rj::optInt(json, "status")) {
    b.status = models::accountEmailCheckStatusFromValue(*code);
    if (!b.status) rj::throwUnsupported("status", std::to_string(*code), {"0", "1"});
  }
  b.moodDuration = rj::optInt(json, "mood_duration");
  b.bannerImage = rj::optString(json, "banner_image");
  if (const auto color = rj::optInt(json, "banner_color")) b.bannerColor = ColorConverter::fromJson(*color);
  return b;
}

Json ModifyUserBody::toJson() const {
  Json j = Json::object();
  rj::put(j, "nickname", nickname);
  rj::put(j, "username", username);
  rj::put(j, "avatar", avatar);
  rj::put(j, "introduction", introduction);
  rj::put(j, "mood", mood);
  rj::put(j, "email", email);
  rj::put(j, "phone", phone);
  rj::put(j, "area_code", areaCode);
  rj::put(j, "phone_hash", phoneHash);
  rj::put(j, "google_id", googleId);
  rj::put(j, "apple_id", appleId);
  rj::put(j, "facebook_id", facebookId);
  rj::put(j, "x_id", xId);
  rj::put(j, "avatar_nft", avatarNft);
  rj::put(j, "nft_card_show", nftCardShow);
  if (status) j["status"] = int(*status);
  rj::put(j, "mood_duration", moodDuration);
  rj::put(j, "banner_image", bannerImage);
  if (bannerColor) j["banner_color"] = ColorConverter::toJson(*bannerColor);
  return j;
}

size_t ModifyUserBody::hash() const {
  return hashFields("ModifyUserBody", nickname, username, avatar, introduction, mood, email, phone, areaCode,
                    phoneHash, googleId, appleId, facebookId, xId, avatarNft, nftCardShow, status, moodDuration,
                    bannerImage, bannerColor);
}

std::string ModifyUserBody::toString() const {
  auto num = [](const std::optional<int64_t>& v) { return v ? std::to_string(*v) : std::string("null"); };
  return RecordText("ModifyUserBody")
      .add("nickname", nickname)
      .add("username", username)
      .add("avatar", avatar)
      .add("introduction", introduction)
      .add("mood", mood)
      .add("email", email)
      .add("phone", phone)
      .add("areaCode", num(areaCode))
      .add("phoneHash", accountMasked(phoneHash))
      .add("googleId", googleId)
      .add("appleId", appleId)
      .add("facebookId", facebookId)
      .add("xId", xId)
      .add("avatarNft", avatarNft)
      .add("nftCardShow", nftCardShow)
      .add("status", status ? std::string(*status == AccountEmailCheckStatus::checked ? "AccountEmailCheckStatus.checked"
                                                                                      : "AccountEmailCheckStatus.unchecked")
                            : std::string("null"))
      .add("moodDuration", num(moodDuration))
      .add("bannerImage", bannerImage)
      .add("bannerColor", bannerColor ? bannerColor->toString() : std::string("null"))
      .str();
}

Json PhoneDiscoverableBody::toJson() const {
  Json j = Json::object();
  j["discoverable"] = discoverable;
  rj::put(j, "phone_hash", phoneHash);
  return j;
}

size_t PhoneDiscoverableBody::hash() const { return hashFields("PhoneDiscoverableBody", discoverable, phoneHash); }

std::string PhoneDiscoverableBody::toString() const {
  return RecordText("PhoneDiscoverableBody").add("discoverable", discoverable).add("phoneHash", accountMasked(phoneHash)).str();
}

// ---- sign-in and registration --------------------------------------------

QCoro::Task<HttpResult<models::SignUpResult>> AccountApi::passwordSignIn(models::SignInBody body,
                                                                          std::optional<QString> clientProperties) const {
  auto req = ApiRequest::post("/v1/auth/pwd/signin").withRecord(body).withHeader(kClientProperties, clientProperties);
  auto reader = read::record<models::SignUpResult>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<models::SignUpResult>> AccountApi::phoneCodeSignIn(models::SignInBody body,
                                                                           std::optional<QString> clientProperties) const {
  auto req = ApiRequest::post("/v1/auth/sms/signin").withRecord(body).withHeader(kClientProperties, clientProperties);
  auto reader = read::record<models::SignUpResult>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<models::SignUpResult>> AccountApi::thirdPartySignIn(std::optional<std::string> provider,
                                                                            std::optional<std::string> token,
                                                                            std::optional<std::string> uid,
                                                                            std::optional<QString> clientProperties,
                                                                            std::optional<std::string> nonce) const {
  Json body = Members().add("provider", provider).add("token", token).add("uid", uid).add("nonce", nonce);
  auto req = ApiRequest::post("/v1/auth/third/signin").withBody(std::move(body)).withHeader(kClientProperties, clientProperties);
  auto reader = read::record<models::SignUpResult>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<models::SignUpResult>> AccountApi::thirdPartyBind(models::SignInBody body,
                                                                          std::optional<QString> clientProperties) const {
  auto req = ApiRequest::post("/v1/auth/third/bind").withRecord(body).withHeader(kClientProperties, clientProperties);
  auto reader = read::record<models::SignUpResult>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<models::SignUpResult>> AccountApi::thirdPartyRegister(SignUpBody body,
                                                                              std::optional<QString> clientProperties) const {
  auto req = ApiRequest::post("/v1/auth/third/register").withRecord(body).withHeader(kClientProperties, clientProperties);
  auto reader = read::record<models::SignUpResult>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<models::SignUpResult>> AccountApi::register_(SignUpBody body) const {
  auto req = ApiRequest::post("/v1/auth/register").withRecord(body);
  auto reader = read::record<models::SignUpResult>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<Json>> AccountApi::registerEmailSend(std::string sendTo, std::string type) const {
  Json body = Members().add("send_to", sendTo).add("type", type);
  auto req = ApiRequest::post("/v1/register/email/send").withBody(std::move(body));
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<std::string>> AccountApi::sendVerificationCodeV1(SendVerificationCodeBody body) const {
  auto req = ApiRequest::post("/v1/auth/verifications").withRecord(body);
  auto reader = read::text();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<Json>> AccountApi::checkVerificationCode(std::string code, std::string bType, std::string content,
                                                                std::string sType, std::optional<int64_t> areaCode) const {
  // The code is a secret: the request log shows the path without it.
  auto req = ApiRequest::get(path("/v1/auth/verifications/{code}", code))
                 .loggedAs(QStringLiteral("/v1/auth/verifications/***"))
                 .withQuery(Query().add("b_type", bType).add("s_type", sType).add("content", content).add("area_code", areaCode));
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<models::UserStruct>> AccountApi::checkUserExistsStatus(
    models::CheckAccountBody body, std::shared_ptr<dal::CancelToken> cancelToken) const {
  auto req = ApiRequest::post("/v1/auth/users/check").withRecord(body).cancellable(std::move(cancelToken));
  auto reader = read::record<models::UserStruct>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<Json>> AccountApi::resetPwd(models::SignInBody body) const {
  auto req = ApiRequest::patch("/v1/auth/reset_password").withRecord(body);
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<Json>> AccountApi::signOut(std::string fcmToken) const {
  Json body = Members().add("fcm_token", fcmToken);
  auto req = ApiRequest::post("/v1/auth/sign_out").withBody(std::move(body));
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

// ---- profiles and credentials --------------------------------------------

QCoro::Task<HttpResult<Json>> AccountApi::getSelfInfo() const {
  auto req = ApiRequest::get("/v1/users").retried();
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<models::UserStruct>> AccountApi::getUserInfo(std::string userId, GetUserInfoOptions o) const {
  requireDecimalUserId(userId);
  auto req = ApiRequest::get(path("/v1/users/{userId}", userId))
                 .withQuery(Query().add("community_id", o.communityId).add("group_id", o.groupId).add("nft_show", o.showNft));
  auto reader = read::record<models::UserStruct>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<std::vector<models::UserStruct>>> AccountApi::getUserInfoList(std::string userIds) const {
  auto req = ApiRequest::get("/v1/users/get_info_list").withQuery(Query().add("user_id", userIds));
  auto reader = read::listOf<models::UserStruct>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<std::vector<models::UserStruct>>> AccountApi::getUserInfoListWithAutoRetry(std::string userIds) const {
  auto req = ApiRequest::get("/v1/users/get_info_list").withQuery(Query().add("user_id", userIds)).retried();
  auto reader = read::listOf<models::UserStruct>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<models::UserStruct>> AccountApi::usersGetInfo(std::string username) const {
  auto req = ApiRequest::get("/v1/users/get_info").withQuery(Query().add("username", username));
  auto reader = read::record<models::UserStruct>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<Json>> AccountApi::modifyUserInfo(ModifyUserBody body) const {
  auto req = ApiRequest::patch("/v1/users").withRecord(body);
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<Json>> AccountApi::modifyPassword(std::string oldPassword, std::string password) const {
  Json body = Members().add("old_password", oldPassword).add("password", password);
  auto req = ApiRequest::patch("/v1/modify/password").withBody(std::move(body));
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<Json>> AccountApi::verifyPassword(std::string password, std::string bType) const {
  Json body = Members().add("password", password).add("b_type", bType);
  auto req = ApiRequest::post("/v1/verify/password").withBody(std::move(body));
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<Json>> AccountApi::userUnbind(std::optional<int64_t> areaCode, std::optional<std::string> content,
                                                     std::optional<std::string> type) const {
  Json body = Members().add("area_code", areaCode).add("content", content).add("type", type);
  auto req = ApiRequest::patch("/v1/users/unbind").withBody(std::move(body));
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<Json>> AccountApi::setPhoneDiscoverable(PhoneDiscoverableBody body) const {
  auto req = ApiRequest::patch("/v1/users/phone-discover").withRecord(body);
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

}  // namespace korvella::api
