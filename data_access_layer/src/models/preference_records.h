/*
 * Defines the preference records as plain value types, together with the enums that give their
 * numbers and texts a meaning. An account document holds communities, and these hold channel
 * overrides; mute, translation, media and notice records hang off those levels. fromJson builds a
 * record, copyWith derives a changed one, and operator== compares by value. Member order matters,
 * because the copyWith bodies fill the structs by position.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

// Notification level. Stored by index (boxes) and carried by code (JSON): keep the order.
enum class NotificationSettingType : uint8_t { allMessage, onlyAtMentions, nothing, overwrite };
int notificationSettingTypeValue(NotificationSettingType t) noexcept;  // 0, 1, 2, -1
std::optional<NotificationSettingType> notificationSettingTypeFromValue(int64_t code) noexcept;
std::string_view notificationSettingTypeLabel(NotificationSettingType t) noexcept;

// Target language of automatic translation. Stored by index: keep the order.
enum class TranslationLang : uint8_t {
  // The code and name tables are indexed by these values, so a new language goes at the end here,
  // in both tables and in kPrefsAllLangs.
  chinese,
  english,
  french,
  german,
  italian,
  japanese,
  korean,
  russian,
  spanish,
  hindi
};
std::string_view translationLangCode(TranslationLang l) noexcept;  // "zh", "en", ...
std::string_view translationLangName(TranslationLang l) noexcept;  // "chinese", ...
// The member whose code equals the lower-cased text.
std::optional<TranslationLang> translationLangFromCode(std::string_view code);
std::optional<TranslationLang> translationLangFromName(std::string_view name) noexcept;

// Bits of UserChannelPrefs.flags.
enum class UserChannelFlags : int64_t { favorited = 1, hideFromChannelList = 2 };
// Gives the raw bit for masking against the integer flags, since a scoped enum does not convert by
// itself.
constexpr int64_t userChannelFlagsValue(UserChannelFlags f) noexcept { return static_cast<int64_t>(f); }

// The numbers double as the JSON codes of input_mode, so renumbering would change the meaning of
// existing data.
enum class AudioInputMethod : uint8_t { sensing = 0, hold = 1 };
constexpr int audioInputMethodValue(AudioInputMethod m) noexcept { return static_cast<int>(m); }
std::optional<AudioInputMethod> audioInputMethodFromValue(int64_t code) noexcept;
std::string_view audioInputMethodLabel(AudioInputMethod m) noexcept;

// A mute: forever (duration -1 s) or until `endTime`. Both absent: not muted.
struct MutePrefs {
  // In isMuted a length other than -1 s has no effect by itself; a timed mute needs endTime.
  std::optional<Duration> duration;
  std::optional<QDateTime> endTime;

  static MutePrefs fromJson(const Json& json);
  Json toJson() const;
  MutePrefs copyWith(Nullable<Duration> duration = {}, Nullable<QDateTime> endTime = {}) const;
  bool operator==(const MutePrefs&) const = default;
  size_t hash() const;
  std::string toString() const;

  // Muted at the server-corrected time `serverNow` (the clock's now): forever,
  // or while endTime minus one second lies after it.
  bool isMuted(const QDateTime& serverNow) const;
  // The same against SystemTime::instance().now().
  bool isMuted() const;
};

// Automatic translation settings. The two fields are independent, so autoTranslate can be true
// while no language is set.
struct TranslationPrefs {
  bool autoTranslate = false;  // JSON "auto"
  std::optional<TranslationLang> lang;

  static TranslationPrefs fromJson(const Json& json);
  Json toJson() const;
  TranslationPrefs copyWith(std::optional<bool> autoTranslate = {}, Nullable<TranslationLang> lang = {}) const;
  bool operator==(const TranslationPrefs&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// One channel's settings: the user's own or the channel's defaults.
struct UserChannelPrefs {
  // Unset means no level was stored, and it is left out of the JSON. That differs from overwrite,
  // which is a stored value with the code -1.
  std::optional<NotificationSettingType> notification;
  std::optional<MutePrefs> mute;
  // Sum of UserChannelFlags bits: 3 is favorited and hidden, 0 is neither.
  int64_t flags = 0;
  TranslationPrefs translate;

  static UserChannelPrefs fromJson(const Json& json);
  Json toJson() const;
  UserChannelPrefs copyWith(Nullable<NotificationSettingType> notification = {}, Nullable<MutePrefs> mute = {},
                            std::optional<int64_t> flags = {}, std::optional<TranslationPrefs> translate = {}) const;
  bool operator==(const UserChannelPrefs&) const = default;
  size_t hash() const;
  std::string toString() const;

  // Tests the hide bit alone: flags 1 gives 1 & 2 = 0 and the channel is shown, flags 3 gives 3 &
  // 2 = 2 and it is not.
  bool displayInChannelList() const {
    return (flags & userChannelFlagsValue(UserChannelFlags::hideFromChannelList)) == 0;
  }
};

// Voice settings.
struct UserMedia {
  AudioInputMethod inputMode = AudioInputMethod::sensing;
  int64_t sensitivityThreshold = 0;
  // 14 is 2 + 4 + 8, so bit 1, Voice::videoMembers, starts cleared.
  int64_t flags = 14;
  int64_t volume = 0;
  bool muteHeadphone = false;

  static UserMedia fromJson(const Json& json);
  Json toJson() const;
  UserMedia copyWith(std::optional<AudioInputMethod> inputMode = {}, std::optional<int64_t> sensitivityThreshold = {},
                     std::optional<int64_t> flags = {}, std::optional<int64_t> volume = {},
                     std::optional<bool> muteHeadphone = {}) const;
  bool operator==(const UserMedia&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Which notification kinds are on (bits of AppNotification).
struct AppNotice {
  // Has to match the fallback in fromJson, or a missing key and a non-object app_notice would give
  // different settings.
  int64_t flags = 14;
  bool voip = true;

  static AppNotice fromJson(const Json& json);
  Json toJson() const;
  AppNotice copyWith(std::optional<int64_t> flags = {}, std::optional<bool> voip = {}) const;
  bool operator==(const AppNotice&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// One community's preferences (decoded only).
struct GetUserCommunityPrefs {
  NotificationSettingType communityNotification = NotificationSettingType::allMessage;
  bool suppressEveryone = true;
  bool suppressAllMentions = true;
  // Not optional, unlike a channel's mute: a default record already means not muted.
  MutePrefs communityMute;
  bool allowDm = true;
  OrderedMap<UserChannelPrefs> channelOverride;
  // Three states: true, false, and not stated in the JSON.
  std::optional<bool> claimedRole;

  static GetUserCommunityPrefs fromJson(const Json& json);
  // An empty optional keeps the current value. claimedRole can also be cleared, hence its Nullable
  // type.
  GetUserCommunityPrefs copyWith(std::optional<NotificationSettingType> communityNotification = {},
                                 std::optional<bool> suppressEveryone = {},
                                 std::optional<bool> suppressAllMentions = {},
                                 std::optional<MutePrefs> communityMute = {}, std::optional<bool> allowDm = {},
                                 std::optional<OrderedMap<UserChannelPrefs>> channelOverride = {},
                                 Nullable<bool> claimedRole = {}) const;
  bool operator==(const GetUserCommunityPrefs&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The account-level preference document (decoded only).
struct GetUserPrefs {
  std::vector<std::vector<std::string>> communitySort;
  // fromJson repeats this 7 as its fallback, so change both together.
  int64_t friendRequest = 7;
  AppNotice appNotice;
  UserMedia media;
  OrderedMap<GetUserCommunityPrefs> communities;
  // Empty when the key is absent and also when its code is unknown; the two cases cannot be told
  // apart afterwards.
  std::optional<TranslationLang> translationLang;
  // A key being present does not mean muted, since an entry may hold a default record; ask
  // isMuted.
  OrderedMap<MutePrefs> dmMute;

  static GetUserPrefs fromJson(const Json& json);
  GetUserPrefs copyWith(std::optional<std::vector<std::vector<std::string>>> communitySort = {},
                        std::optional<int64_t> friendRequest = {}, std::optional<AppNotice> appNotice = {},
                        std::optional<UserMedia> media = {},
                        std::optional<OrderedMap<GetUserCommunityPrefs>> communities = {},
                        Nullable<TranslationLang> translationLang = {},
                        std::optional<OrderedMap<MutePrefs>> dmMute = {}) const;
  bool operator==(const GetUserPrefs&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Lenient readers of the account level: a wrong shape gives defaults.
OrderedMap<MutePrefs> mutePrefsFromJson(const Json& value);
UserMedia userMediaFromJson(const Json& value);
AppNotice appNoticeFromJson(const Json& value);

}  // namespace korvella::models
