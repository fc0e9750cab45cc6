/*
 * Builds the two standard bundles on first use, blends bundles and works out a bundle's button
 * palette on demand.
 */
#include "kvl_design/src/design_token/tokens_bundle.h"

namespace korvella::design {

const KvlDesignTokensBundle& KvlDesignTokensBundle::light() {
  static const KvlDesignTokensBundle bundle{AppColors(AppColorsBase::lightSet()),
                                            AppEffects(AppEffectsBase::constant())};
  return bundle;
}

const KvlDesignTokensBundle& KvlDesignTokensBundle::dark() {
  static const KvlDesignTokensBundle bundle{AppColors(AppColorsBase::darkSet()),
                                            AppEffects(AppEffectsBase::constant())};
  return bundle;
}

// The palette sits in the Sets that copies share, so it is worked out once for all of them, and
// call_once makes concurrent first readers wait. The reference lasts as long as some copy does.
const ButtonPalette& KvlDesignTokensBundle::buttons() const {
  std::call_once(sets_->paletteOnce, [this] { sets_->palette = restingPalette(sets_->colors); });
  return sets_->palette;
}

KvlDesignTokensBundle KvlDesignTokensBundle::lerp(const QVariant& other, qreal t) const {
  // The type must match exactly; anything else, an empty QVariant included, gives this bundle back
  // unblended.
  if (other.metaType() != QMetaType::fromType<KvlDesignTokensBundle>()) return *this;
  return lerp(other.value<KvlDesignTokensBundle>(), t);
}

KvlDesignTokensBundle KvlDesignTokensBundle::lerp(const KvlDesignTokensBundle& other, qreal t) const {
  // The new bundle has its own once_flag, so its palette is derived from the blended colours, not
  // blended from two palettes.
  return KvlDesignTokensBundle(colors().lerp(other.colors(), t), effects().lerp(other.effects(), t));
}

}  // namespace korvella::design
