/*
 * Answers the forms' questions from the arguments alone: name errors, name review, banner changes,
 * switch states and the code field. No state is kept between calls, so callers pass the present
 * record values each time.
 */
#include "app/pages/community/overview/overview_rules.h"

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::app::community_overview {

QString nameError(const QString& name) {
  if (name.isEmpty()) return l10n::tr().coNameHint();
  if (name.size() > kNameMaxUnits) return l10n::tr().coNameTooLong();
  return {};
}

bool needsNameReview(bool verified, const QVariantMap& patch, const std::optional<std::string>& currentName) {
  if (!verified) return false;
  const auto name = patch.constFind(QStringLiteral("name"));
  if (name == patch.constEnd()) return false;
  // With no known current name, any name in the patch counts as new.
  return !currentName || name->toString().toStdString() != *currentName;
}

QVariantMap bannerPatch(int64_t initialFlags, int64_t flags, const QString& pickedPicture) {
  QVariantMap patch;
  if (flags != initialFlags) patch.insert(QStringLiteral("flags"), qint64(flags));
  if (!pickedPicture.isEmpty()) patch.insert(QStringLiteral("banner_image"), pickedPicture);
  return patch;
}

}  // namespace korvella::app::community_overview

#include "business_layer/src/utils/link_utils.h"

namespace korvella::app::community_overview {

OpenSwitches openSwitches(int64_t flags) {
  OpenSwitches s;
  // Both bits are needed: 0x1 alone is not privacy mode.
  s.privacy = (flags & kPrivacyBits) == kPrivacyBits;
  // This bit is inverted: set means direct messages are off.
  s.directMessages = (flags & 0x80) == 0;
  s.directMessagesEnabled = !s.privacy;
  s.isPublic = (flags & 0x10) != 0;
  // Flags 0x28 show circles and embed off, 0x38 show both on; the stored bits survive while the
  // community is not public.
  s.circles = s.isPublic && (flags & 0x20) != 0;
  s.embed = s.isPublic && (flags & 0x08) != 0;
  s.verified = (flags & 0x40) != 0;
  s.exclusiveInvite = (flags & 0x100) != 0;
  return s;
}

CodeState codeState(bool enabled, const QString& saved, const QString& typed, bool saving) {
  const QString normal = bl::LinkUtils::normalizeExclusiveCode(typed);
  // Both sides are normalized, so a difference that normalizing removes is no change. An unchanged
  // code shows no error, even an empty one.
  const bool changed = normal != bl::LinkUtils::normalizeExclusiveCode(saved);
  const bool valid = bl::LinkUtils::isValidExclusiveCode(normal);
  return {enabled && changed && valid && !saving, changed && !valid};
}

}  // namespace korvella::app::community_overview
