/*
 * Converts the app and bot records to and from JSON, copies them with changes, hashes them and
 * builds their log text. The records share one pattern: fromJson checks for an object and reads
 * the fields, toJson writes them under the same keys, and copyWith returns a new record. Status
 * and command lists occur in several records, so the helpers in app_store_detail hold their rules
 * once. A new field has to be added to the reading, writing, copying, hashing and text of its
 * record, since none of these finds fields by itself.
 */
#include "data_access_layer/src/models/app_store.h"

namespace korvella::models {

namespace app_store_detail {

// Shared by the three records that carry a bot status, so they agree on the cases: no status means
// normal, a known code gives its enumerator, and anything else throws.
BotStatus readStatus(const Json& json) {
  const Json* v = rj::find(json, "status");
  if (!v) return BotStatus::normal;
  // Rejects text, booleans and the like with a type error. A number with a fraction still passes
  // this test and is left to requireInt.
  if (!v->is_number()) rj::throwType("status", "number", *v);
  int64_t code = rj::requireInt(json, "status");
  auto s = botStatusFromValue(code);
  // A code such as 3 is refused and not mapped to normal. The listed codes must match the range
  // that botStatusFromValue accepts.
  if (!s) rj::throwUnsupported("status", std::to_string(code), {"0", "1", "2"});
  return *s;
}

std::optional<std::vector<BotCommand>> readCommands(const Json& json) {
  return rj::optRecordList<BotCommand>(json, "commands");
}

// Keeps "absent" and "empty" apart: no list writes no key, while an empty list writes "commands":
// [].
void putCommands(Json& out, const std::optional<std::vector<BotCommand>>& commands) {
  if (!commands) return;
  Json arr = Json::array();
  for (const auto& c : *commands) arr.push_back(c.toJson());
  // The array is not used again, so it is moved into the object and not copied.
  out["commands"] = std::move(arr);
}

std::string commandsText(const std::optional<std::vector<BotCommand>>& commands) {
  return RecordText::text(commands);
}

}  // namespace app_store_detail

// The range is tested on the full 64-bit code before the cast; a cast first could narrow a large
// code such as 4294967296 into a valid one. A new status needs this bound raised, the code list in
// readStatus extended and a case added to toString.
std::optional<BotStatus> botStatusFromValue(int64_t code) noexcept {
  if (code >= 0 && code <= 2) return static_cast<BotStatus>(code);
  return std::nullopt;
}

std::string toString(BotStatus s) {
  switch (s) {
    case BotStatus::normal:
      return "BotStatus.normal";
    case BotStatus::deleted:
      return "BotStatus.deleted";
    case BotStatus::disabled:
      return "BotStatus.disabled";
  }
  // Only a value outside the enumerators gets here; the switch has no default, so a compiler can
  // point out a missing case.
  return "BotStatus.normal";
}

// ---- CommunityParams / InstallParams ----

CommunityParams CommunityParams::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // The values in the braces are matched by position, scopes first, and are read from left to
  // right, so a bad scopes value is reported before bad permissions.
  return {rj::optStringList(json, "scopes"), rj::optString(json, "permissions")};
}

Json CommunityParams::toJson() const {
  Json out = Json::object();
  rj::put(out, "scopes", scopes);
  rj::put(out, "permissions", permissions);
  return out;
}

// The trailing underscore keeps a parameter apart from the field of the same name: scopes_ is the
// change and scopes the current value handed to apply.
CommunityParams CommunityParams::copyWith(Nullable<std::vector<std::string>> scopes_,
                                          Nullable<std::string> permissions_) const {
  return {scopes_.apply(scopes), permissions_.apply(permissions)};
}

size_t CommunityParams::hash() const { return hashFields("CommunityParams", scopes, permissions); }

std::string CommunityParams::toString() const {
  return RecordText("CommunityParams").add("scopes", scopes).add("permissions", permissions).str();
}

InstallParams InstallParams::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // optRecord decodes a nested object with CommunityParams::fromJson, so both parts follow the
  // same rules.
  return {rj::optRecord<CommunityParams>(json, "user"), rj::optRecord<CommunityParams>(json, "community")};
}

Json InstallParams::toJson() const {
  Json out = Json::object();
  // An absent part writes no key, whereas a present part with no fields set writes an empty
  // object. The two stay different after a round trip.
  if (user) out["user"] = user->toJson();
  if (community) out["community"] = community->toJson();
  return out;
}

InstallParams InstallParams::copyWith(Nullable<CommunityParams> user_, Nullable<CommunityParams> community_) const {
  return {user_.apply(user), community_.apply(community)};
}

size_t InstallParams::hash() const { return hashFields("InstallParams", user, community); }

std::string InstallParams::toString() const {
  return RecordText("InstallParams").add("user", user).add("community", community).str();
}

// ---- RobotListResult ----

RobotListResult RobotListResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  RobotListResult r;
  // These seven fields are required; the rest are optional or have a default. Fields are read in
  // this order, so the first bad one is the one reported.
  r.appId = rj::requireString(json, "app_id");
  r.name = rj::requireString(json, "name");
  r.botUsername = rj::requireString(json, "bot_username");
  r.icon = rj::requireString(json, "icon");
  r.ownerId = rj::requireString(json, "owner_id");
  r.botId = rj::requireString(json, "bot_id");
  // The creation time stays the plain integer that was sent; no unit is applied to it.
  // AppsAddedResult reads its created_at as date text instead.
  r.createdAt = rj::requireInt(json, "created_at");
  r.redirect = rj::optString(json, "redirect");
  r.description = rj::optString(json, "description");
  r.installParams = rj::optRecord<InstallParams>(json, "install_params");
  r.scopes = rj::optStringList(json, "scopes");
  r.publicKey = rj::optString(json, "public_key");
  r.applicableCommunities = rj::optStringList(json, "applicable_communities");
  // A missing market reads as false, and flags below as 0, so these two fields cannot show
  // afterwards whether the key was there.
  r.market = rj::boolOr(json, "market", false);
  r.privacyPolicy = rj::optString(json, "privacy_policy");
  r.termsOfService = rj::optString(json, "terms_of_service");
  r.flags = rj::intOr(json, "flags", 0);
  r.commands = app_store_detail::readCommands(json);
  r.status = app_store_detail::readStatus(json);
  return r;
}

Json RobotListResult::toJson() const {
  Json out = Json::object();
  rj::put(out, "app_id", appId);
  rj::put(out, "name", name);
  rj::put(out, "bot_username", botUsername);
  rj::put(out, "icon", icon);
  rj::put(out, "owner_id", ownerId);
  rj::put(out, "bot_id", botId);
  rj::put(out, "created_at", createdAt);
  rj::put(out, "redirect", redirect);
  rj::put(out, "description", description);
  // A nested record is written by its own toJson, and only when present.
  if (installParams) out["install_params"] = installParams->toJson();
  rj::put(out, "scopes", scopes);
  rj::put(out, "public_key", publicKey);
  rj::put(out, "applicable_communities", applicableCommunities);
  // market, flags and status are written unconditionally. An input without them therefore comes
  // back with false, 0 and the normal status spelled out.
  rj::put(out, "market", market);
  rj::put(out, "privacy_policy", privacyPolicy);
  rj::put(out, "terms_of_service", termsOfService);
  rj::put(out, "flags", flags);
  app_store_detail::putCommands(out, commands);
  rj::put(out, "status", botStatusValue(status));
  return out;
}

// Required fields and fields with a default use keepOr, where an empty change keeps the current
// value. Nullable ones use apply, so that a caller can also clear them. The copy starts out
// default-constructed, so a field left out here would fall back to its default.
RobotListResult RobotListResult::copyWith(const Changes& c) const {
  RobotListResult r;
  r.appId = keepOr(c.appId, appId);
  r.name = keepOr(c.name, name);
  r.botUsername = keepOr(c.botUsername, botUsername);
  r.icon = keepOr(c.icon, icon);
  r.ownerId = keepOr(c.ownerId, ownerId);
  r.botId = keepOr(c.botId, botId);
  r.createdAt = keepOr(c.createdAt, createdAt);
  r.redirect = c.redirect.apply(redirect);
  r.description = c.description.apply(description);
  r.installParams = c.installParams.apply(installParams);
  r.scopes = c.scopes.apply(scopes);
  r.publicKey = c.publicKey.apply(publicKey);
  r.applicableCommunities = c.applicableCommunities.apply(applicableCommunities);
  r.market = keepOr(c.market, market);
  r.privacyPolicy = c.privacyPolicy.apply(privacyPolicy);
  r.termsOfService = c.termsOfService.apply(termsOfService);
  r.flags = keepOr(c.flags, flags);
  r.commands = c.commands.apply(commands);
  r.status = keepOr(c.status, status);
  return r;
}

// Hashes the 19 fields in two calls, ten and then nine, and folds the second result into the
// first. The order of the arguments is part of the result. A field that equality compares may be
// missing here, but a field it ignores must not be added.
size_t RobotListResult::hash() const {
  size_t seed = hashFields("RobotListResult", appId, name, botUsername, icon, ownerId, botId, createdAt, redirect,
                           description, installParams);
  hashCombine(seed, hashFields("", scopes, publicKey, applicableCommunities, market, privacyPolicy, termsOfService,
                               flags, commands, status));
  return seed;
}

std::string RobotListResult::toString() const {
  // The status is printed through models::toString with its namespace, because inside this method
  // the plain name finds the member toString first.
  return RecordText("RobotListResult")
      .add("appId", appId)
      .add("name", name)
      .add("botUsername", botUsername)
      .add("icon", icon)
      .add("ownerId", ownerId)
      .add("botId", botId)
      .add("createdAt", createdAt)
      .add("redirect", redirect)
      .add("description", description)
      .add("installParams", installParams)
      .add("scopes", scopes)
      .add("publicKey", publicKey)
      .add("applicableCommunities", applicableCommunities)
      .add("market", market)
      .add("privacyPolicy", privacyPolicy)
      .add("termsOfService", termsOfService)
      .add("flags", flags)
      .add("commands", app_store_detail::commandsText(commands))
      .add("status", models::toString(status))
      .str();
}

// ---- BotProfile ----

BotProfile BotProfile::fromJson(const Json& json) {
  rj::expectObject(json, "");
  BotProfile p;
  // Looked up by hand so that a missing key and a value of the wrong type end in the same type
  // error. For a missing key there is no value to report, so a null Json stands in for it.
  const Json* installed = rj::find(json, "is_installed");
  if (!installed || !installed->is_boolean()) rj::throwType("is_installed", "boolean", installed ? *installed : Json());
  // Dereferences the pointer, which relies on throwType above not returning when it is null.
  p.isInstalled = installed->get<bool>();
  p.commands = app_store_detail::readCommands(json);
  p.status = app_store_detail::readStatus(json);
  return p;
}

Json BotProfile::toJson() const {
  // is_installed and status are written in any case; commands only when the list is present.
  Json out = Json::object();
  rj::put(out, "is_installed", isInstalled);
  app_store_detail::putCommands(out, commands);
  rj::put(out, "status", botStatusValue(status));
  return out;
}

// For commands_ a Nullable is needed to clear the list, while isInstalled_ and status_ can be
// replaced but not removed.
BotProfile BotProfile::copyWith(std::optional<bool> isInstalled_, Nullable<std::vector<BotCommand>> commands_,
                                std::optional<BotStatus> status_) const {
  return {keepOr(isInstalled_, isInstalled), commands_.apply(commands), keepOr(status_, status)};
}

size_t BotProfile::hash() const { return hashFields("BotProfile", isInstalled, commands, status); }

std::string BotProfile::toString() const {
  return RecordText("BotProfile")
      .add("isInstalled", isInstalled)
      .add("commands", app_store_detail::commandsText(commands))
      .add("status", models::toString(status))
      .str();
}

// ---- BotDetail ----

BotDetail BotDetail::fromJson(const Json& json) {
  rj::expectObject(json, "");
  BotDetail d;
  // All seven fields are required here, unlike in the other bot records, so there is no default to
  // fall back on.
  d.avatar = rj::requireString(json, "avatar");
  d.botId = rj::requireString(json, "bot_id");
  d.createdAt = rj::requireInt(json, "created_at");
  d.name = rj::requireString(json, "name");
  // Kept as the text that was sent and not parsed here, so toJson writes back the same characters.
  // permissionBits turns it into a number on request.
  d.permissions = rj::requireString(json, "permissions");
  // privacy_mode and type are plain integers with no check against known codes, so an unfamiliar
  // number is carried through unchanged.
  d.privacyMode = rj::requireInt(json, "privacy_mode");
  d.type = rj::requireInt(json, "type");
  return d;
}

Json BotDetail::toJson() const {
  Json out = Json::object();
  rj::put(out, "avatar", avatar);
  rj::put(out, "bot_id", botId);
  rj::put(out, "created_at", createdAt);
  rj::put(out, "name", name);
  rj::put(out, "permissions", permissions);
  rj::put(out, "privacy_mode", privacyMode);
  rj::put(out, "type", type);
  return out;
}

BotDetail BotDetail::copyWith(const Changes& c) const {
  // The values are matched by position. Four of them are strings, so swapping two would still
  // compile and put a value in the wrong field.
  return {keepOr(c.avatar, avatar),           keepOr(c.botId, botId),
          keepOr(c.createdAt, createdAt),     keepOr(c.name, name),
          keepOr(c.permissions, permissions), keepOr(c.privacyMode, privacyMode),
          keepOr(c.type, type)};
}

// Parses the text anew on each call. Since fromJson does not look inside the string, malformed
// text gets through decoding and shows up only here, so a caller must be ready for the failure.
uint64_t BotDetail::permissionBits() const { return parseUInt64Strict(permissions, "permissions"); }

size_t BotDetail::hash() const {
  return hashFields("BotDetail", avatar, botId, createdAt, name, permissions, privacyMode, type);
}

std::string BotDetail::toString() const {
  return RecordText("BotDetail")
      .add("avatar", avatar)
      .add("botId", botId)
      .add("createdAt", createdAt)
      .add("name", name)
      .add("permissions", permissions)
      .add("privacyMode", privacyMode)
      .add("type", type)
      .str();
}

// ---- UserAuthorizedAppResult ----

UserAuthorizedAppResult UserAuthorizedAppResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  UserAuthorizedAppResult a;
  // Seven required fields come first, and one of them, user_id, has no counterpart in
  // RobotListResult.
  a.appId = rj::requireString(json, "app_id");
  a.name = rj::requireString(json, "name");
  a.icon = rj::requireString(json, "icon");
  a.ownerId = rj::requireString(json, "owner_id");
  a.userId = rj::requireString(json, "user_id");
  a.botId = rj::requireString(json, "bot_id");
  a.createdAt = rj::requireInt(json, "created_at");
  // redirect is one string and redirects a list; they are separate keys, and neither is derived
  // from the other.
  a.redirect = rj::optString(json, "redirect");
  a.redirects = rj::optStringList(json, "redirects");
  a.description = rj::optString(json, "description");
  a.scopes = rj::optStringList(json, "scopes");
  a.publicKey = rj::optString(json, "public_key");
  // Reads an object whose values are lists of strings, for example {"a": ["x", "y"]}. The lambda
  // decodes one entry and receives its path, so an error can name the entry and not just "whites".
  a.whites = rj::optObjectMap(json, "whites",
                              [](const Json& v, const std::string& path) { return rj::stringListValue(v, path); });
  a.termsOfService = rj::optString(json, "terms_of_service");
  a.privacyPolicy = rj::optString(json, "privacy_policy");
  a.market = rj::boolOr(json, "market", false);
  // An integer with default 0, held next to the boolean market; neither is computed from the
  // other.
  a.marketV2 = rj::intOr(json, "market_v2", 0);
  a.status = app_store_detail::readStatus(json);
  a.flags = rj::intOr(json, "flags", 0);
  return a;
}

Json UserAuthorizedAppResult::toJson() const {
  Json out = Json::object();
  rj::put(out, "app_id", appId);
  rj::put(out, "name", name);
  rj::put(out, "icon", icon);
  rj::put(out, "owner_id", ownerId);
  rj::put(out, "user_id", userId);
  rj::put(out, "bot_id", botId);
  rj::put(out, "created_at", createdAt);
  rj::put(out, "redirect", redirect);
  rj::put(out, "redirects", redirects);
  rj::put(out, "description", description);
  rj::put(out, "scopes", scopes);
  rj::put(out, "public_key", publicKey);
  // An absent map writes no key, while an empty map writes an empty object.
  if (whites) {
    Json obj = Json::object();
    // Assigning the list makes a JSON array of strings, the form that fromJson reads back.
    for (const auto& [key, list] : *whites) obj[key] = list;
    out["whites"] = std::move(obj);
  }
  rj::put(out, "terms_of_service", termsOfService);
  rj::put(out, "privacy_policy", privacyPolicy);
  rj::put(out, "market", market);
  rj::put(out, "market_v2", marketV2);
  rj::put(out, "status", botStatusValue(status));
  rj::put(out, "flags", flags);
  return out;
}

// Returns a changed copy; this record stays as it was. whites is replaced or cleared as a whole,
// so changing one entry means passing a complete new map.
UserAuthorizedAppResult UserAuthorizedAppResult::copyWith(const Changes& c) const {
  UserAuthorizedAppResult a;
  a.appId = keepOr(c.appId, appId);
  a.name = keepOr(c.name, name);
  a.icon = keepOr(c.icon, icon);
  a.ownerId = keepOr(c.ownerId, ownerId);
  a.userId = keepOr(c.userId, userId);
  a.botId = keepOr(c.botId, botId);
  a.createdAt = keepOr(c.createdAt, createdAt);
  a.redirect = c.redirect.apply(redirect);
  a.redirects = c.redirects.apply(redirects);
  a.description = c.description.apply(description);
  a.scopes = c.scopes.apply(scopes);
  a.publicKey = c.publicKey.apply(publicKey);
  a.whites = c.whites.apply(whites);
  a.termsOfService = c.termsOfService.apply(termsOfService);
  a.privacyPolicy = c.privacyPolicy.apply(privacyPolicy);
  a.market = keepOr(c.market, market);
  a.marketV2 = keepOr(c.marketV2, marketV2);
  a.status = keepOr(c.status, status);
  a.flags = keepOr(c.flags, flags);
  return a;
}

// Folds 19 fields in two groups, ten and then nine. redirects and whites are hashed by content, so
// the cost grows with their size.
size_t UserAuthorizedAppResult::hash() const {
  size_t seed = hashFields("UserAuthorizedAppResult", appId, name, icon, ownerId, userId, botId, createdAt, redirect,
                           redirects, description);
  hashCombine(seed, hashFields("", scopes, publicKey, whites, termsOfService, privacyPolicy, market, marketV2, status,
                               flags));
  return seed;
}

std::string UserAuthorizedAppResult::toString() const {
  return RecordText("UserAuthorizedAppResult")
      .add("appId", appId)
      .add("name", name)
      .add("icon", icon)
      .add("ownerId", ownerId)
      .add("userId", userId)
      .add("botId", botId)
      .add("createdAt", createdAt)
      .add("redirect", redirect)
      .add("redirects", redirects)
      .add("description", description)
      .add("scopes", scopes)
      .add("publicKey", publicKey)
      .add("whites", whites)
      .add("termsOfService", termsOfService)
      .add("privacyPolicy", privacyPolicy)
      .add("market", market)
      .add("marketV2", marketV2)
      .add("status", models::toString(status))
      .add("flags", flags)
      .str();
}

// ---- AppsAddedResult ----

AppsAddedResult AppsAddedResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  AppsAddedResult a;
  a.appid = rj::requireString(json, "appid");
  a.userId = rj::requireString(json, "user_id");
  a.communityId = rj::requireString(json, "community_id");
  // Held in its own string first, so that the error below can quote the text exactly as it
  // arrived.
  std::string created = rj::requireString(json, "created_at");
  a.createdAt = QDateTime::fromString(QString::fromStdString(created), Qt::ISODateWithMs);
  // QDateTime reports bad text through an invalid value and not an exception. Without this test,
  // "yesterday" would pass as an invalid date and fail much later.
  if (!a.createdAt.isValid())
    throw RecordDecodeError(DecodeErrorKind::Format, "created_at", "\"" + created + "\" is not an ISO-8601 date-time");
  a.appType = rj::requireString(json, "app_type");
  return a;
}

Json AppsAddedResult::toJson() const {
  Json out = Json::object();
  rj::put(out, "appid", appid);
  rj::put(out, "user_id", userId);
  rj::put(out, "community_id", communityId);
  // Writes three digits of milliseconds even when they are zero, so 2025-03-01T08:05:09Z comes
  // back as 2025-03-01T08:05:09.000Z: the same instant in different text.
  rj::put(out, "created_at", createdAt.toString(Qt::ISODateWithMs).toStdString());
  rj::put(out, "app_type", appType);
  return out;
}

// All five fields are required, so a plain optional is enough for each: empty keeps the current
// value, and there is no way to clear one.
AppsAddedResult AppsAddedResult::copyWith(std::optional<std::string> appid_, std::optional<std::string> userId_,
                                          std::optional<std::string> communityId_,
                                          std::optional<QDateTime> createdAt_,
                                          std::optional<std::string> appType_) const {
  return {keepOr(appid_, appid), keepOr(userId_, userId), keepOr(communityId_, communityId),
          keepOr(createdAt_, createdAt), keepOr(appType_, appType)};
}

size_t AppsAddedResult::hash() const {
  return hashFields("AppsAddedResult", appid, userId, communityId, createdAt, appType);
}

std::string AppsAddedResult::toString() const {
  // The date goes through timeText, since the log needs readable text and not a QDateTime.
  return RecordText("AppsAddedResult")
      .add("appid", appid)
      .add("userId", userId)
      .add("communityId", communityId)
      .add("createdAt", timeText(createdAt))
      .add("appType", appType)
      .str();
}

// ---- install bodies ----

Json UsersJoinBody::toJson() const {
  // Both ids are written without a check, so the caller has to fill them in before sending.
  Json out = Json::object();
  rj::put(out, "app_id", appId);
  rj::put(out, "user_id", userId);
  return out;
}

UsersJoinBody UsersJoinBody::copyWith(std::optional<std::string> appId_, std::optional<std::string> userId_) const {
  return {keepOr(appId_, appId), keepOr(userId_, userId)};
}

std::string UsersJoinBody::toString() const {
  return RecordText("UsersJoinBody").add("appId", appId).add("userId", userId).str();
}

// The channel and community ids are optional, while app_id is a plain string. permissions is a
// 64-bit mask here, unlike the text that BotDetail holds, and is written by putBits and not put.
Json CommunitiesJoinBody::toJson() const {
  Json out = Json::object();
  rj::put(out, "app_id", appId);
  rj::put(out, "channel_id", channelId);
  rj::put(out, "community_id", communityId);
  rj::putBits(out, "permissions", permissions);
  return out;
}

// permissions_ is an optional number, so passing 0 is a change to no bits and differs from passing
// nothing, which keeps the current mask.
CommunitiesJoinBody CommunitiesJoinBody::copyWith(std::optional<std::string> appId_, Nullable<std::string> channelId_,
                                                  Nullable<std::string> communityId_,
                                                  std::optional<uint64_t> permissions_) const {
  return {keepOr(appId_, appId), channelId_.apply(channelId), communityId_.apply(communityId),
          keepOr(permissions_, permissions)};
}

std::string CommunitiesJoinBody::toString() const {
  return RecordText("CommunitiesJoinBody")
      .add("appId", appId)
      .add("channelId", channelId)
      .add("communityId", communityId)
      .add("permissions", permissions)
      .str();
}

}  // namespace korvella::models
