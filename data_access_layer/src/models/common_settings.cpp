/*
 * Turns the settings JSON into typed records and back, and gives the records a hash and a readable
 * text. Parsing runs from the outside in: CommonSettingsInfo hands its nested objects to the
 * nested records' own fromJson, and writing goes back down through their toJson. Fields that must
 * be present raise an error while reading, and the others stay null, so callers can tell "not
 * sent" from false or zero. The records share no state, and the calls need no particular order.
 */
#include "data_access_layer/src/models/common_settings.h"

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

namespace common_json {

// Builds a mandatory boolean on top of the optional reader: an empty result becomes a type error
// naming the key.
bool requireBool(const Json& obj, std::string_view key) {
  auto v = rj::optBool(obj, key);
  // This tests whether a value was found, not the value itself, so a false in the JSON is returned
  // normally. The dereference below relies on throwType not returning. The null Json stands in for
  // the offending value, which isn't at hand here.
  if (!v) rj::throwType(key, "boolean", Json());
  return *v;
}

template <class R>
void putRecord(Json& out, std::string_view key, const std::optional<R>& r) {
  // A null record leaves its key out altogether instead of writing a JSON null.
  if (r) out[std::string(key)] = r->toJson();
}

}  // namespace common_json

Upgrade Upgrade::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // Filled locally and returned only at the end, so an error in a later field lets no half-read
  // record out. The checks run in the order written, which decides the key reported when several
  // are bad.
  Upgrade u;
  u.isUpgrade = common_json::requireBool(json, "is_upgrade");
  u.version = rj::requireString(json, "version");
  u.isEnforce = common_json::requireBool(json, "is_enforce");
  u.content = rj::requireString(json, "content");
  // The one field here that may be missing without an error.
  u.download = rj::optString(json, "download");
  return u;
}

Json Upgrade::toJson() const {
  Json out = Json::object();
  rj::put(out, "is_upgrade", isUpgrade);
  rj::put(out, "version", version);
  rj::put(out, "is_enforce", isEnforce);
  rj::put(out, "content", content);
  rj::put(out, "download", download);
  return out;
}

// Equality is defaulted in the header and picks up new fields by itself; this list doesn't. A
// field left out here only causes more collisions, but one that == ignores must not be added, or
// equal records would hash differently.
size_t Upgrade::hash() const { return hashFields("Upgrade", isUpgrade, version, isEnforce, content, download); }

// The labels are the C++ member names, not the JSON keys: isUpgrade here, is_upgrade in toJson.
// The text is therefore not input for fromJson.
std::string Upgrade::toString() const {
  return RecordText("Upgrade")
      .add("isUpgrade", isUpgrade)
      .add("version", version)
      .add("isEnforce", isEnforce)
      .add("content", content)
      .add("download", download)
      .str();
}

CommonSettingsWeb3 CommonSettingsWeb3::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // Braces evaluate left to right, so the mandatory enable is checked before version is read. The
  // order must match the member order in the header.
  return {common_json::requireBool(json, "enable"), rj::optString(json, "version")};
}

Json CommonSettingsWeb3::toJson() const {
  Json out = Json::object();
  rj::put(out, "enable", enable);
  rj::put(out, "version", version);
  return out;
}

size_t CommonSettingsWeb3::hash() const { return hashFields("CommonSettingsWeb3", enable, version); }

std::string CommonSettingsWeb3::toString() const {
  return RecordText("CommonSettingsWeb3").add("enable", enable).add("version", version).str();
}

CommonLimit CommonLimit::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optInt(json, "group_member")};
}

Json CommonLimit::toJson() const {
  Json out = Json::object();
  rj::put(out, "group_member", groupMember);
  return out;
}

size_t CommonLimit::hash() const { return hashFields("CommonLimit", groupMember); }
std::string CommonLimit::toString() const { return RecordText("CommonLimit").add("groupMember", groupMember).str(); }

UploadLimitItem UploadLimitItem::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // The number is stored as received, without converting its unit.
  return {rj::optInt(json, "size")};
}

Json UploadLimitItem::toJson() const {
  Json out = Json::object();
  rj::put(out, "size", size);
  return out;
}

size_t UploadLimitItem::hash() const { return hashFields("UploadLimitItem", size); }
std::string UploadLimitItem::toString() const { return RecordText("UploadLimitItem").add("size", size).str(); }

UploadLimit UploadLimit::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // The three members have the same type, so a wrong order here would compile and silently
  // exchange the limits.
  return {rj::optRecord<UploadLimitItem>(json, "image"), rj::optRecord<UploadLimitItem>(json, "video"),
          rj::optRecord<UploadLimitItem>(json, "file")};
}

Json UploadLimit::toJson() const {
  Json out = Json::object();
  common_json::putRecord(out, "image", image);
  common_json::putRecord(out, "video", video);
  common_json::putRecord(out, "file", file);
  return out;
}

size_t UploadLimit::hash() const { return hashFields("UploadLimit", image, video, file); }

std::string UploadLimit::toString() const {
  return RecordText("UploadLimit").add("image", image).add("video", video).add("file", file).str();
}

// No key is mandatory at this level, but a nested record applies its own rules once it is read:
// CommonSettingsWeb3 still demands enable.
CommonSettingsInfo CommonSettingsInfo::fromJson(const Json& json) {
  rj::expectObject(json, "");
  CommonSettingsInfo c;
  c.upgrade = rj::optRecord<Upgrade>(json, "upgrade");
  c.applicationDisplay = rj::optBool(json, "application_display");
  c.helpCenterDisplay = rj::optBool(json, "help_center_display");
  c.discoveryDisplay = rj::optBool(json, "discovery_display");
  c.mediaEnable = rj::optBool(json, "media_enable");
  c.web3Display = rj::optRecord<CommonSettingsWeb3>(json, "web3_display");
  c.limit = rj::optRecord<CommonLimit>(json, "limit");
  c.uploadLimit = rj::optRecord<UploadLimit>(json, "upload_limit");
  return c;
}

// Reading this output back doesn't restore a record that had an upgrade: the new one has null
// there, and as == and hash include that field, the two compare unequal.
Json CommonSettingsInfo::toJson() const {
  Json out = Json::object();
  rj::put(out, "application_display", applicationDisplay);
  rj::put(out, "help_center_display", helpCenterDisplay);
  rj::put(out, "discovery_display", discoveryDisplay);
  rj::put(out, "media_enable", mediaEnable);
  common_json::putRecord(out, "web3_display", web3Display);
  common_json::putRecord(out, "limit", limit);
  common_json::putRecord(out, "upload_limit", uploadLimit);
  return out;
}

size_t CommonSettingsInfo::hash() const {
  return hashFields("CommonSettingsInfo", upgrade, applicationDisplay, helpCenterDisplay, discoveryDisplay, mediaEnable,
                    web3Display, limit, uploadLimit);
}

std::string CommonSettingsInfo::toString() const {
  // Includes upgrade, unlike toJson, so the text shows a notice that the written JSON lacks.
  return RecordText("CommonSettingsInfo")
      .add("upgrade", upgrade)
      .add("applicationDisplay", applicationDisplay)
      .add("helpCenterDisplay", helpCenterDisplay)
      .add("discoveryDisplay", discoveryDisplay)
      .add("mediaEnable", mediaEnable)
      .add("web3Display", web3Display)
      .add("limit", limit)
      .add("uploadLimit", uploadLimit)
      .str();
}

// Both fields are optional, so an object with neither gives an announcement with two nulls, not an
// error.
SystemAnnouncementResult SystemAnnouncementResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optString(json, "title"), rj::optString(json, "content")};
}

Json SystemAnnouncementResult::toJson() const {
  Json out = Json::object();
  rj::put(out, "title", title);
  rj::put(out, "content", content);
  return out;
}

size_t SystemAnnouncementResult::hash() const { return hashFields("SystemAnnouncementResult", title, content); }

std::string SystemAnnouncementResult::toString() const {
  return RecordText("SystemAnnouncementResult").add("title", title).add("content", content).str();
}

}  // namespace korvella::models
