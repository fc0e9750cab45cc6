// The decisions of a community's overview and banner forms, apart from any screen (table tests).
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <cstdint>
#include <optional>
#include <string>

namespace korvella::app::community_overview {

inline constexpr int kNameMaxUnits = 200;
inline constexpr int kDescriptionMax = 1024;
inline constexpr int64_t kCustomBannerBit = 0x4;

// The name field's error, empty when the name is fine. Length counts UTF-16 code units.
QString nameError(const QString& name);

// A verified community asks before a new name goes for review; typing the current name back needs no review.
bool needsNameReview(bool verified, const QVariantMap& patch, const std::optional<std::string>& currentName);

// The banner choice only ever moves the custom-banner bit.
constexpr int64_t bannerFlags(int64_t flags, bool custom) noexcept {
  return custom ? (flags | kCustomBannerBit) : (flags & ~kCustomBannerBit);
}
constexpr bool customBanner(int64_t flags) noexcept { return (flags & kCustomBannerBit) != 0; }

// The banner form's changed fields: "flags" when it moved, "banner_image" when a picture was picked.
QVariantMap bannerPatch(int64_t initialFlags, int64_t flags, const QString& pickedPicture);

}  // namespace korvella::app::community_overview

namespace korvella::app::community_overview {

// What the open-settings switches show and allow, from the community's flags.
struct OpenSwitches {
  bool privacy = false, directMessages = false, directMessagesEnabled = false;
  bool isPublic = false, circles = false, embed = false;  // circles and embed: off while not public
  bool verified = false, exclusiveInvite = false;
  bool operator==(const OpenSwitches&) const = default;
};
OpenSwitches openSwitches(int64_t flags);

// Privacy mode is the two lowest bits together.
inline constexpr int64_t kPrivacyBits = 0x3;
constexpr int64_t switchedFlags(int64_t flags, int64_t bits, bool on) noexcept {
  return on ? (flags | bits) : (flags & ~bits);
}

// The exclusive code field: whether Save may run, and whether the error line shows.
struct CodeState {
  bool canSave = false, showError = false;
};
CodeState codeState(bool enabled, const QString& saved, const QString& typed, bool saving);

}  // namespace korvella::app::community_overview
