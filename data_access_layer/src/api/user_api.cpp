/*
 * Implements the account calls of UserApi (read positions, settings, remarks, devices, apps, push
 * tokens, renewal, deletion) and the records they exchange. A call builds an ApiRequest, picks a
 * reader for the reply and awaits send, whose HttpResult it returns unchanged. Nothing is caught
 * here, so a failure in sending or decoding reaches the awaiting caller. The records turn JSON
 * into fields and back, and give a hash and a text form in which tokens are masked.
 */
#include "data_access_layer/src/api/user_api.h"

#include "data_access_layer/src/json_converter/converters.h"

namespace korvella::api {

namespace {

// Reads a time sent as text holding epoch seconds. An absent key gives nullopt, but a present
// value of another type throws: "1700000000" goes on to the converter, the bare number 1700000000
// does not.
std::optional<QDateTime> userEpochText(const Json& obj, std::string_view key) {
  const Json* v = rj::find(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) rj::throwType(key, "string", *v);
  return EpochSecondsStr2DateTimeConverter::fromJson(*v, key);
}

// An unset time writes no key at all, so reading the output again gives nullopt and not a zero
// date.
void putUserEpochText(Json& out, std::string_view key, const std::optional<QDateTime>& t) {
  if (t) out[std::string(key)] = EpochSecondsStr2DateTimeConverter::toJson(*t);
}

// Tells a set token from an unset one without showing its content, so the text can go into a log.
std::string userMasked(const std::optional<std::string>& v) { return v ? std::string("***") : std::string("null"); }

}  // namespace

// Five fields are required and fail the record when missing; the two times and the city are
// optional. The field list is written out by hand here, in toJson, in hash and in toString, so a
// new field has to be added to all four.
DeviceResult DeviceResult::fromJson(const Json& json) {
  rj::expectObject(json, "DeviceResult");
  DeviceResult d;
  d.deviceId = rj::requireString(json, "device_id");
  d.deviceModel = rj::requireString(json, "device_model");
  d.deviceName = rj::requireString(json, "device_name");
  d.deviceOs = rj::requireString(json, "device_os");
  d.lastLoginRegion = rj::requireString(json, "last_login_region");
  d.lastLoginAt = userEpochText(json, "last_login_at");
  d.lastLoginCity = rj::optString(json, "last_login_city");
  d.deletedAt = userEpochText(json, "deleted_at");
  return d;
}

Json DeviceResult::toJson() const {
  Json j = Json::object();
  j["device_id"] = deviceId;
  j["device_model"] = deviceModel;
  j["device_name"] = deviceName;
  j["device_os"] = deviceOs;
  j["last_login_region"] = lastLoginRegion;
  putUserEpochText(j, "last_login_at", lastLoginAt);
  rj::put(j, "last_login_city", lastLoginCity);
  putUserEpochText(j, "deleted_at", deletedAt);
  return j;
}

size_t DeviceResult::hash() const {
  return hashFields("DeviceResult", deviceId, deviceModel, deviceName, deviceOs, lastLoginRegion, lastLoginAt,
                    lastLoginCity, deletedAt);
}

std::string DeviceResult::toString() const {
  return RecordText("DeviceResult")
      .add("deviceId", deviceId)
      .add("deviceModel", deviceModel)
      .add("deviceName", deviceName)
      .add("deviceOs", deviceOs)
      .add("lastLoginRegion", lastLoginRegion)
      .add("lastLoginAt", timeText(lastLoginAt))
      .add("lastLoginCity", lastLoginCity)
      .add("deletedAt", timeText(deletedAt))
      .str();
}

ApplicationResult ApplicationResult::fromJson(const Json& json) {
  rj::expectObject(json, "ApplicationResult");
  ApplicationResult a;
  a.name = rj::requireString(json, "name");
  a.description = rj::optString(json, "description");
  a.installedCount = rj::optInt(json, "installed_count");
  a.icon = rj::optString(json, "icon");
  return a;
}

Json ApplicationResult::toJson() const {
  Json j = Json::object();
  j["name"] = name;
  rj::put(j, "description", description);
  rj::put(j, "installed_count", installedCount);
  rj::put(j, "icon", icon);
  return j;
}

size_t ApplicationResult::hash() const { return hashFields("ApplicationResult", name, description, installedCount, icon); }

// An unset count is printed as null, which keeps it apart from a count of 0.
std::string ApplicationResult::toString() const {
  return RecordText("ApplicationResult")
      .add("name", name)
      .add("description", description)
      .add("installedCount", installedCount ? std::to_string(*installedCount) : std::string("null"))
      .add("icon", icon)
      .str();
}

// Both tokens are optional, and an unset one is left out; with neither set the body is an empty
// object.
Json FcmTokenBody::toJson() const {
  Json j = Json::object();
  rj::put(j, "fcm_token", fcmToken);
  rj::put(j, "apple_voip_token", appleVoipToken);
  return j;
}

size_t FcmTokenBody::hash() const { return hashFields("FcmTokenBody", fcmToken, appleVoipToken); }

std::string FcmTokenBody::toString() const {
  return RecordText("FcmTokenBody").add("fcmToken", userMasked(fcmToken)).add("appleVoipToken", userMasked(appleVoipToken)).str();
}

AccountStatusStruct AccountStatusStruct::fromJson(const Json& json) {
  rj::expectObject(json, "AccountStatusStruct");
  // Both flags fall back to false, so an empty object reads as isSafe false. The braces fill the
  // fields by position, so their declaration order matters.
  return AccountStatusStruct{rj::boolOr(json, "is_safe", false), rj::boolOr(json, "is_own_community", false)};
}

Json AccountStatusStruct::toJson() const { return Json{{"is_safe", isSafe}, {"is_own_community", ownsNoCommunities}}; }

size_t AccountStatusStruct::hash() const { return hashFields("AccountStatusStruct", isSafe, ownsNoCommunities); }

std::string AccountStatusStruct::toString() const {
  return RecordText("AccountStatusStruct").add("isSafe", isSafe).add("ownsNoCommunities", ownsNoCommunities).str();
}

// A reply without auth_token throws, so a caller cannot take an empty token for a renewed one.
RenewTokenResult RenewTokenResult::fromJson(const Json& json) {
  rj::expectObject(json, "RenewTokenResult");
  return RenewTokenResult{rj::requireString(json, "auth_token")};
}

size_t RenewTokenResult::hash() const { return hashFields("RenewTokenResult", authToken); }

// authToken is not optional, so the mask is fixed and does not show whether the text is empty.
std::string RenewTokenResult::toString() const { return RecordText("RenewTokenResult").add("authToken", "***").str(); }

// Starts from the JSON of state and puts community_id beside its keys, not around them; a position
// without a community has just the keys of state.
Json ReadPosition::toJson() const {
  Json j = state.toJson();
  rj::put(j, "community_id", communityId);
  return j;
}

// list is taken by value, so it lives in the coroutine frame and stays valid even if the caller's
// vector is gone when the task resumes.
QCoro::Task<HttpResult<Json>> UserApi::setReadState(std::vector<ReadPosition> list) const {
  // Starts as an explicit array: a default Json is null, so an empty list would otherwise go out
  // as null instead of [].
  Json items = Json::array();
  for (const auto& p : list) items.push_back(p.toJson());
  Json body = Members().add("list", items);
  auto req = ApiRequest::post("/v2/messages/read").withBody(std::move(body));
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<models::GetUserPrefs>> UserApi::getUserPref() const {
  auto req = ApiRequest::get("/v1/users/settings");
  auto reader = read::record<models::GetUserPrefs>();
  co_return co_await send(std::move(req), reader);
}

// The map is sent as it comes, without a check of its keys, so the caller should put in just the
// settings that are to change.
QCoro::Task<HttpResult<Json>> UserApi::updateUserPref(Json map) const {
  auto req = ApiRequest::patch("/v1/users/settings").withBody(std::move(map));
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<std::vector<models::UserRemarkStruct>>> UserApi::getUserRemarks() const {
  auto req = ApiRequest::get("/v1/users/remarks");
  auto reader = read::listOf<models::UserRemarkStruct>();
  co_return co_await send(std::move(req), reader);
}

// remark and intro reach Members as optionals, which keeps "not given" apart from an empty text.
QCoro::Task<HttpResult<Json>> UserApi::modifyUserRemark(std::string relateId, std::optional<std::string> remark,
                                                        std::optional<std::string> intro) const {
  Json body = Members().add("relate_id", relateId).add("remark", remark).add("intro", intro);
  auto req = ApiRequest::patch("/v1/users/remarks").withBody(std::move(body));
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<std::vector<DeviceResult>>> UserApi::getDeviceList() const {
  auto req = ApiRequest::get("/v1/user/devices");
  auto reader = read::listOf<DeviceResult>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<Json>> UserApi::removeDevice(std::string deviceId) const {
  // The id becomes part of the path, filled into the placeholder, and there is no body.
  auto req = ApiRequest::del(path("/v1/user/devices/{deviceId}", deviceId));
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<std::vector<ApplicationResult>>> UserApi::getAppList() const {
  auto req = ApiRequest::get("/v1/user/apps");
  auto reader = read::listOf<ApplicationResult>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<Json>> UserApi::fcmToken(FcmTokenBody body) const {
  // This request and the one in renewToken are the two marked retried(); the other calls here are
  // not.
  auto req = ApiRequest::post("/v1/users/sync_token").withRecord(body).retried();
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

// Sends no body and just returns the new token. It does not store it or put it to use, which is
// left to the caller.
QCoro::Task<HttpResult<RenewTokenResult>> UserApi::renewToken() const {
  auto req = ApiRequest::post("/v1/user/token").retried();
  auto reader = read::record<RenewTokenResult>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<AccountStatusStruct>> UserApi::checkAccountCancelable() const {
  auto req = ApiRequest::get("/v1/check/logoff_status");
  auto reader = read::record<AccountStatusStruct>();
  co_return co_await send(std::move(req), reader);
}

// Does not call checkAccountCancelable itself, so a caller that wants that answer has to ask for
// it first.
QCoro::Task<HttpResult<Json>> UserApi::deleteAccount() const {
  auto req = ApiRequest::del("/v1/user/logoff");
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

}  // namespace korvella::api
