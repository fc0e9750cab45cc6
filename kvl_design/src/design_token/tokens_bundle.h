// The colour and effect sets of one theme, fetched together with one lookup.
#pragma once

#include <mutex>

#include "kvl_design/src/components/button/button_colors.h"
#include "kvl_design/src/design_token/app_tokens.g.h"

namespace korvella::design {

class KvlDesignTokensBundle {
  Q_GADGET
  QML_VALUE_TYPE(kvlDesignTokensBundle)
  Q_PROPERTY(korvella::design::AppColors colors READ colors CONSTANT FINAL)
  Q_PROPERTY(korvella::design::AppEffects effects READ effects CONSTANT FINAL)
  Q_PROPERTY(korvella::design::ButtonPalette buttons READ buttons CONSTANT FINAL)
 public:
  KvlDesignTokensBundle() : KvlDesignTokensBundle(light()) {}
  KvlDesignTokensBundle(AppColors colors, AppEffects effects)
      : sets_(std::make_shared<const Sets>(std::move(colors), std::move(effects))) {}

  // Created at first use and kept for the process; both share the one effect constant.
  static const KvlDesignTokensBundle& light();
  static const KvlDesignTokensBundle& dark();

  AppColors colors() const { return sets_->colors; }
  AppEffects effects() const { return sets_->effects; }
  // Worked out at the first read and kept with the colours.
  const ButtonPalette& buttons() const;

  Q_INVOKABLE korvella::design::KvlDesignTokensBundle lerp(const QVariant& other, qreal t) const;
  KvlDesignTokensBundle lerp(const KvlDesignTokensBundle& other, qreal t) const;

  bool isSameInstance(const KvlDesignTokensBundle& o) const {
    return sets_->colors.isSameInstance(o.sets_->colors) && sets_->effects.isSameInstance(o.sets_->effects);
  }

 private:
  // One pointer, so that a bundle fits in a QVariant without a heap block of its own: QML reads it per binding.
  struct Sets {
    Sets(AppColors c, AppEffects e) : colors(std::move(c)), effects(std::move(e)) {}
    AppColors colors;
    AppEffects effects;
    mutable std::once_flag paletteOnce;
    mutable ButtonPalette palette;
  };
  std::shared_ptr<const Sets> sets_;
};

// Logical to physical pixels: the integer form truncates toward zero, the real form is not rounded.
inline int pr(int logical, qreal devicePixelRatio) { return static_cast<int>(logical * devicePixelRatio); }
inline qreal prReal(qreal logical, qreal devicePixelRatio) { return logical * devicePixelRatio; }

}  // namespace korvella::design
