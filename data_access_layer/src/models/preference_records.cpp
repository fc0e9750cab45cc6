/*
 * Turns preference JSON into value records and back, using one set of enum tables for both
 * directions. GetUserPrefs::fromJson is the top of the decode path: it reads the account fields,
 * then hands nested objects to the community, channel, mute, media and notice decoders. Channel,
 * translation and media records reject unknown enum values, while the account and community levels
 * fall back to an unset field or a default. copyWith builds a changed copy and leaves its source
 * alone; the community and account records have no toJson.
 */
#include "data_access_layer/src/models/preference_records.h"

#include <cctype>

#include "data_access_layer/src/models/system_time.h"

namespace korvella::models {

namespace {

// Both reverse lookups and the error text in TranslationPrefs::fromJson walk this list, so a
// language missing here could be written out but not read back.
constexpr TranslationLang kPrefsAllLangs[] = {
    TranslationLang::chinese, TranslationLang::english,  TranslationLang::french, TranslationLang::german,
    TranslationLang::italian, TranslationLang::japanese, TranslationLang::korean, TranslationLang::russian,
    TranslationLang::spanish, TranslationLang::hindi};

std::string prefsEnumText(std::string_view name, std::string_view member) {
  return std::string(name) + "." + std::string(member);
}

}  // namespace

// The code is not the enum index: overwrite sits at index 3 but is carried as -1, so a cast cannot
// replace this switch.
int notificationSettingTypeValue(NotificationSettingType t) noexcept {
  switch (t) {
    case NotificationSettingType::allMessage:
      return 0;
    case NotificationSettingType::onlyAtMentions:
      return 1;
    case NotificationSettingType::nothing:
      return 2;
    case NotificationSettingType::overwrite:
      return -1;
  }
  return 0;
}

// Inverts notificationSettingTypeValue by trying the members in turn, so both directions share one
// table. -1 gives overwrite, while 3 matches no code and gives nullopt. The caller decides what
// that means: the channel decoder throws, the community decoder uses allMessage.
std::optional<NotificationSettingType> notificationSettingTypeFromValue(int64_t code) noexcept {
  for (auto t : {NotificationSettingType::allMessage, NotificationSettingType::onlyAtMentions,
                 NotificationSettingType::nothing, NotificationSettingType::overwrite})
    if (notificationSettingTypeValue(t) == code) return t;
  return std::nullopt;
}

std::string_view notificationSettingTypeLabel(NotificationSettingType t) noexcept {
  switch (t) {
    case NotificationSettingType::allMessage:
      return "All Message";
    case NotificationSettingType::onlyAtMentions:
      return "Only @Mentions";
    case NotificationSettingType::nothing:
      return "Nothing";
    case NotificationSettingType::overwrite:
      return "";
  }
  return "";
}

// Indexed by the enum's numeric value: german is 3, so codes[3] gives "de". The table must keep
// the enum's order, and l must be a declared member.
std::string_view translationLangCode(TranslationLang l) noexcept {
  static constexpr std::string_view codes[] = {"zh", "en", "fr", "de", "it", "ja", "ko", "ru", "es", "hi"};
  return codes[static_cast<size_t>(l)];
}

std::string_view translationLangName(TranslationLang l) noexcept {
  static constexpr std::string_view names[] = {"chinese",  "english", "french",  "german",  "italian",
                                               "japanese", "korean",  "russian", "spanish", "hindi"};
  return names[static_cast<size_t>(l)];
}

// Ignores case but compares the whole text: "EN" gives english, "en-US" gives nullopt.
std::optional<TranslationLang> translationLangFromCode(std::string_view code) {
  std::string lower(code);
  // The cast is needed because std::tolower is undefined for most negative values, which a plain
  // char can hold for non-ASCII bytes.
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (auto l : kPrefsAllLangs)
    if (translationLangCode(l) == lower) return l;
  return std::nullopt;
}

std::optional<TranslationLang> translationLangFromName(std::string_view name) noexcept {
  for (auto l : kPrefsAllLangs)
    if (translationLangName(l) == name) return l;
  return std::nullopt;
}

// Compares the full 64-bit number before choosing a member, so a code such as 256 is rejected
// instead of wrapping to 0 in the 8-bit enum.
std::optional<AudioInputMethod> audioInputMethodFromValue(int64_t code) noexcept {
  if (code == 0) return AudioInputMethod::sensing;
  if (code == 1) return AudioInputMethod::hold;
  return std::nullopt;
}

std::string_view audioInputMethodLabel(AudioInputMethod m) noexcept {
  return m == AudioInputMethod::sensing ? "Inductive input" : "key-in";
}

// ---- MutePrefs ----

MutePrefs MutePrefs::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optDurationSecs(json, "duration"), rj::optEpochSeconds(json, "end_time")};
}

Json MutePrefs::toJson() const {
  Json out = Json::object();
  rj::putDurationSecs(out, "duration", duration);
  rj::putEpochSeconds(out, "end_time", endTime);
  return out;
}

// Nullable parameters let a caller clear a field as well as keep or replace it, which a plain
// optional could not express.
MutePrefs MutePrefs::copyWith(Nullable<Duration> duration_, Nullable<QDateTime> endTime_) const {
  return {duration_.apply(duration), endTime_.apply(endTime)};
}

size_t MutePrefs::hash() const { return hashFields("MutePrefs", duration, endTime); }

std::string MutePrefs::toString() const {
  return RecordText("MutePrefs").add("duration", timeText(duration)).add("endTime", timeText(endTime)).str();
}

// A duration other than -1 s does not count here: 3600 s without an endTime is not muted, because
// the timed case is decided by endTime alone.
bool MutePrefs::isMuted(const QDateTime& serverNow) const {
  // Checked before endTime, so a permanent mute holds even when a past end time is stored with it.
  if (duration && *duration == std::chrono::seconds(-1)) return true;
  if (!endTime) return false;
  // Strict comparison with a one-second margin: for endTime 12:00:10 the limit is 12:00:09, so
  // 12:00:08 is still muted and 12:00:09 is not.
  return endTime->addSecs(-1) > serverNow;
}

bool MutePrefs::isMuted() const { return isMuted(SystemTime::instance().now()); }

// ---- TranslationPrefs ----

TranslationPrefs TranslationPrefs::fromJson(const Json& json) {
  rj::expectObject(json, "");
  TranslationPrefs p;
  p.autoTranslate = rj::boolOr(json, "auto", false);
  // An absent or null lang stays unset, but a name outside the table is an error. The text is a
  // name such as "english", matched with its case, not a code such as "en".
  if (auto name = rj::optString(json, "lang")) {
    p.lang = translationLangFromName(*name);
    if (!p.lang) {
      std::vector<std::string> names;
      for (auto l : kPrefsAllLangs) names.emplace_back(translationLangName(l));
      rj::throwUnsupported("lang", *name, names);
    }
  }
  return p;
}

Json TranslationPrefs::toJson() const {
  Json out = Json::object();
  rj::put(out, "auto", autoTranslate);
  if (lang) rj::put(out, "lang", std::string(translationLangName(*lang)));
  return out;
}

TranslationPrefs TranslationPrefs::copyWith(std::optional<bool> autoTranslate_, Nullable<TranslationLang> lang_) const {
  return {keepOr(autoTranslate_, autoTranslate), lang_.apply(lang)};
}

size_t TranslationPrefs::hash() const { return hashFields("TranslationPrefs", autoTranslate, lang); }

std::string TranslationPrefs::toString() const {
  return RecordText("TranslationPrefs")
      .add("auto", autoTranslate)
      .add("lang", lang ? prefsEnumText("TranslationLang", translationLangName(*lang)) : std::string("null"))
      .str();
}

// ---- UserChannelPrefs ----

UserChannelPrefs UserChannelPrefs::fromJson(const Json& json) {
  rj::expectObject(json, "");
  UserChannelPrefs p;
  // optInt drops a fraction first, so 1.9 is read as 1, onlyAtMentions. An unknown code such as 3
  // makes the whole channel record fail.
  if (auto code = rj::optInt(json, "notification")) {
    p.notification = notificationSettingTypeFromValue(*code);
    if (!p.notification) rj::throwUnsupported("notification", std::to_string(*code), {"0", "1", "2", "-1"});
  }
  p.mute = rj::optRecord<MutePrefs>(json, "mute");
  p.flags = rj::intOr(json, "flags", 0);
  if (auto t = rj::optRecord<TranslationPrefs>(json, "translate")) p.translate = *t;
  return p;
}

Json UserChannelPrefs::toJson() const {
  Json out = Json::object();
  // Unset notification and mute are left out, while flags and translate are written even at their
  // defaults. The code is written, not the index, so overwrite goes out as -1.
  if (notification) rj::put(out, "notification", notificationSettingTypeValue(*notification));
  if (mute) rj::put(out, "mute", mute->toJson());
  rj::put(out, "flags", flags);
  rj::put(out, "translate", translate.toJson());
  return out;
}

UserChannelPrefs UserChannelPrefs::copyWith(Nullable<NotificationSettingType> notification_, Nullable<MutePrefs> mute_,
                                            std::optional<int64_t> flags_,
                                            std::optional<TranslationPrefs> translate_) const {
  // The new flags_ value replaces the entire bit set. To change one bit, start from the current
  // flags: withFlagBit(1, 2, true) gives 3 and keeps the favorited bit.
  return {notification_.apply(notification), mute_.apply(mute), keepOr(flags_, flags), keepOr(translate_, translate)};
}

size_t UserChannelPrefs::hash() const { return hashFields("UserChannelPrefs", notification, mute, flags, translate); }

std::string UserChannelPrefs::toString() const {
  return RecordText("UserChannelPrefs")
      .add("notification", notification)
      .add("mute", mute)
      .add("flags", flags)
      .add("translate", translate)
      .str();
}

// ---- UserMedia ----

UserMedia UserMedia::fromJson(const Json& json) {
  rj::expectObject(json, "");
  UserMedia m;
  if (auto code = rj::optInt(json, "input_mode")) {
    auto mode = audioInputMethodFromValue(*code);
    // throwUnsupported does not return, so mode holds a value on the next line.
    if (!mode) rj::throwUnsupported("input_mode", std::to_string(*code), {"0", "1"});
    m.inputMode = *mode;
  }
  m.sensitivityThreshold = rj::intOr(json, "sensitivity_threshold", 0);
  // These fallbacks repeat the member initialisers and have to stay equal to them; otherwise a
  // missing key would give other settings than the UserMedia{} that userMediaFromJson returns for
  // a wrong shape.
  m.flags = rj::intOr(json, "flags", 14);
  m.volume = rj::intOr(json, "volume", 0);
  m.muteHeadphone = rj::boolOr(json, "mute_headphone", false);
  return m;
}

Json UserMedia::toJson() const {
  Json out = Json::object();
  rj::put(out, "input_mode", audioInputMethodValue(inputMode));
  rj::put(out, "sensitivity_threshold", sensitivityThreshold);
  rj::put(out, "flags", flags);
  rj::put(out, "volume", volume);
  rj::put(out, "mute_headphone", muteHeadphone);
  return out;
}

UserMedia UserMedia::copyWith(std::optional<AudioInputMethod> inputMode_, std::optional<int64_t> sensitivityThreshold_,
                              std::optional<int64_t> flags_, std::optional<int64_t> volume_,
                              std::optional<bool> muteHeadphone_) const {
  // The struct is filled by position, and sensitivityThreshold, flags and volume share one type,
  // so a swapped pair would still compile.
  return {keepOr(inputMode_, inputMode), keepOr(sensitivityThreshold_, sensitivityThreshold), keepOr(flags_, flags),
          keepOr(volume_, volume), keepOr(muteHeadphone_, muteHeadphone)};
}

size_t UserMedia::hash() const {
  return hashFields("UserMedia", inputMode, sensitivityThreshold, flags, volume, muteHeadphone);
}

std::string UserMedia::toString() const {
  return RecordText("UserMedia")
      .add("inputMode", prefsEnumText("AudioInputMethod", inputMode == AudioInputMethod::sensing ? "sensing" : "hold"))
      .add("sensitivityThreshold", sensitivityThreshold)
      .add("flags", flags)
      .add("volume", volume)
      .add("muteHeadphone", muteHeadphone)
      .str();
}

// ---- AppNotice ----

AppNotice AppNotice::fromJson(const Json& json) {
  rj::expectObject(json, "");
  // Missing flags give 14, which is 2 + 4 + 8: the system, community and circle bits of
  // AppNotification are set and the notification bit, 1, is clear.
  return {rj::intOr(json, "flags", 14), rj::boolOr(json, "voip", true)};
}

Json AppNotice::toJson() const {
  Json out = Json::object();
  rj::put(out, "flags", flags);
  rj::put(out, "voip", voip);
  return out;
}

AppNotice AppNotice::copyWith(std::optional<int64_t> flags_, std::optional<bool> voip_) const {
  return {keepOr(flags_, flags), keepOr(voip_, voip)};
}

size_t AppNotice::hash() const { return hashFields("AppNotice", flags, voip); }

std::string AppNotice::toString() const { return RecordText("AppNotice").add("flags", flags).add("voip", voip).str(); }

// ---- GetUserCommunityPrefs ----

GetUserCommunityPrefs GetUserCommunityPrefs::fromJson(const Json& json) {
  rj::expectObject(json, "");
  GetUserCommunityPrefs p;
  // More forgiving than the channel decoder: an unknown code such as 3 becomes allMessage. A value
  // that is not a number still throws in optInt.
  if (auto code = rj::optInt(json, "community_notification"))
    p.communityNotification = notificationSettingTypeFromValue(*code).value_or(NotificationSettingType::allMessage);
  p.suppressEveryone = rj::boolOr(json, "suppress_everyone", true);
  p.suppressAllMentions = rj::boolOr(json, "suppress_all_mentions", true);
  if (auto m = rj::optRecord<MutePrefs>(json, "community_mute")) p.communityMute = *m;
  p.allowDm = rj::boolOr(json, "allow_dm", true);
  if (auto map = rj::optObjectMap(json, "channel_override", [](const Json& v, const std::string& path) {
        return rj::objectAs<UserChannelPrefs>(v, path);
      }))
    p.channelOverride = std::move(*map);
  // No fallback here: unset means the JSON did not say, which is kept apart from an explicit
  // false.
  p.claimedRole = rj::optBool(json, "claimed_role");
  return p;
}

GetUserCommunityPrefs GetUserCommunityPrefs::copyWith(
    std::optional<NotificationSettingType> communityNotification_, std::optional<bool> suppressEveryone_,
    std::optional<bool> suppressAllMentions_, std::optional<MutePrefs> communityMute_, std::optional<bool> allowDm_,
    std::optional<OrderedMap<UserChannelPrefs>> channelOverride_, Nullable<bool> claimedRole_) const {
  // Filled by position, with several bool fields among the arguments, so check the order against
  // the struct when adding one. channelOverride_ replaces the whole map and does not merge into
  // it.
  return {keepOr(communityNotification_, communityNotification),
          keepOr(suppressEveryone_, suppressEveryone),
          keepOr(suppressAllMentions_, suppressAllMentions),
          keepOr(communityMute_, communityMute),
          keepOr(allowDm_, allowDm),
          keepOr(channelOverride_, channelOverride),
          claimedRole_.apply(claimedRole)};
}

size_t GetUserCommunityPrefs::hash() const {
  return hashFields("GetUserCommunityPrefs", communityNotification, suppressEveryone, suppressAllMentions,
                    communityMute, allowDm, channelOverride, claimedRole);
}

std::string GetUserCommunityPrefs::toString() const {
  return RecordText("GetUserCommunityPrefs")
      .add("communityNotification", communityNotification)
      .add("suppressEveryone", suppressEveryone)
      .add("suppressAllMentions", suppressAllMentions)
      .add("communityMute", communityMute)
      .add("allowDm", allowDm)
      .add("channelOverride", channelOverride)
      .add("claimedRole", claimedRole)
      .str();
}

// ---- GetUserPrefs ----

OrderedMap<MutePrefs> mutePrefsFromJson(const Json& value) {
  OrderedMap<MutePrefs> out;
  if (!value.is_object()) return out;
  for (auto it = value.begin(); it != value.end(); ++it) {
    // An entry that is not an object keeps its key with a default, unmuted record: {"7": true}
    // gives one entry for "7". An object is decoded instead, under the path "dm_mute.7".
    out.insertOrAssign(
        it.key(), it.value().is_object() ? rj::objectAs<MutePrefs>(it.value(), "dm_mute." + it.key()) : MutePrefs{});
  }
  return out;
}

// Forgives the outer shape alone: an array gives defaults, while an object goes on to the
// UserMedia decoding, where input_mode 5 is rejected.
UserMedia userMediaFromJson(const Json& value) {
  return value.is_object() ? rj::objectAs<UserMedia>(value, "media") : UserMedia{};
}

AppNotice appNoticeFromJson(const Json& value) {
  return value.is_object() ? rj::objectAs<AppNotice>(value, "app_notice") : AppNotice{};
}

GetUserPrefs GetUserPrefs::fromJson(const Json& json) {
  rj::expectObject(json, "");
  GetUserPrefs p;
  // find gives nullptr for a missing key and for null, so either leaves the list empty; another
  // type than array throws.
  if (const Json* sort = rj::find(json, "community_sort")) {
    if (!sort->is_array()) rj::throwType("community_sort", "array", *sort);
    for (size_t i = 0; i < sort->size(); ++i)
      p.communitySort.push_back(rj::stringListValue((*sort)[i], "community_sort[" + std::to_string(i) + "]"));
  }
  p.friendRequest = rj::intOr(json, "friend_request", 7);
  if (const Json* v = rj::find(json, "app_notice")) p.appNotice = appNoticeFromJson(*v);
  if (const Json* v = rj::find(json, "media")) p.media = userMediaFromJson(*v);
  if (auto map = rj::optObjectMap(json, "communities", [](const Json& v, const std::string& path) {
        return rj::objectAs<GetUserCommunityPrefs>(v, path);
      }))
    p.communities = std::move(*map);
  // Takes a code such as "fr", not the name that TranslationPrefs reads. An unknown code leaves
  // the language unset without an error.
  if (auto code = rj::optString(json, "translation_lang")) p.translationLang = translationLangFromCode(*code);
  if (const Json* v = rj::find(json, "dm_mute")) p.dmMute = mutePrefsFromJson(*v);
  return p;
}

GetUserPrefs GetUserPrefs::copyWith(std::optional<std::vector<std::vector<std::string>>> communitySort_,
                                    std::optional<int64_t> friendRequest_, std::optional<AppNotice> appNotice_,
                                    std::optional<UserMedia> media_,
                                    std::optional<OrderedMap<GetUserCommunityPrefs>> communities_,
                                    Nullable<TranslationLang> translationLang_,
                                    std::optional<OrderedMap<MutePrefs>> dmMute_) const {
  // Collections are replaced whole: to change one community, copy the map, edit the copy and pass
  // it in. translationLang takes a Nullable because it is the one field here that can be unset.
  return {keepOr(communitySort_, communitySort),
          keepOr(friendRequest_, friendRequest),
          keepOr(appNotice_, appNotice),
          keepOr(media_, media),
          keepOr(communities_, communities),
          translationLang_.apply(translationLang),
          keepOr(dmMute_, dmMute)};
}

size_t GetUserPrefs::hash() const {
  return hashFields("GetUserPrefs", communitySort, friendRequest, appNotice, media, communities, translationLang,
                    dmMute);
}

std::string GetUserPrefs::toString() const {
  return RecordText("GetUserPrefs")
      .add("communitySort", communitySort)
      .add("friendRequest", friendRequest)
      .add("appNotice", appNotice)
      .add("media", media)
      .add("communities", communities)
      .add("translationLang", translationLang ? prefsEnumText("TranslationLang", translationLangName(*translationLang))
                                              : std::string("null"))
      .add("dmMute", dmMute)
      .str();
}

}  // namespace korvella::models
