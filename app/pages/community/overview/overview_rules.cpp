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
  return !currentName || name->toString().toStdString() != *currentName;
}

QVariantMap bannerPatch(int64_t initialFlags, int64_t flags, const QString& pickedPicture) {
  QVariantMap patch;
  if (flags != initialFlags) patch.insert(QStringLiteral("flags"), qint64(flags));
  if (!pickedPicture.isEmpty()) patch.insert(QStringLiteral("banner_image"), pickedPicture);
  return patch;
}

}  // namespace korvella::app::community_overview
