/*
 * Builds the light, dark and effect sets from the token tables, and blends, looks up and prints
 * them. Each standard set is a function-local static, filled on first use, and a
 * default-constructed set points at the same array. A blend allocates an array of its own and
 * leaves both sources untouched. One index links a token's name to its value, so the tables must
 * keep the same order.
 */
#include "kvl_design/src/design_token/token_base.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvella::design {

namespace {

// From 10 to 13 at 0.5 gives 11.5, stored as 11. A t past 1 can overshoot: 200 to 250 at 2 gives
// 300, clamped to 255.
int lerpChannel(int a, int b, double t) {
  // Truncation toward zero, then the 8-bit range.
  return std::clamp(static_cast<int>(a + (b - a) * t), 0, 255);
}

std::shared_ptr<const AppColorsBase::Values> makeColors(const QRgb* table) {
  return std::make_shared<const AppColorsBase::Values>(table, table + tokens::kColorCount);
}

}  // namespace

QRgb lerpRgba(QRgb a, QRgb b, double t) {
  return qRgba(lerpChannel(qRed(a), qRed(b), t), lerpChannel(qGreen(a), qGreen(b), t),
               lerpChannel(qBlue(a), qBlue(b), t), lerpChannel(qAlpha(a), qAlpha(b), t));
}

QString argbText(QRgb value) { return QStringLiteral("#%1").arg(value, 8, 16, QLatin1Char('0')).toUpper(); }

BoxShadow BoxShadow::lerp(const BoxShadow& a, const BoxShadow& b, qreal t) {
  const auto mix = [t](qreal x, qreal y) { return x + (y - x) * t; };
  const QColor color = QColor::fromRgba(lerpRgba(a.color_.rgba(), b.color_.rgba(), t));
  // Offset, blur and spread are not clamped, so a t outside 0..1 extrapolates. The style does not
  // depend on t: a's wins unless it is Normal.
  return BoxShadow(color, QPointF(mix(a.offset_.x(), b.offset_.x()), mix(a.offset_.y(), b.offset_.y())),
                   mix(a.blur_, b.blur_), mix(a.spread_, b.spread_),
                   a.style_ == BlurStyle::Normal ? b.style_ : a.style_);
}

AppColorsBase::AppColorsBase() : AppColorsBase(lightSet()) {}

const AppColorsBase& AppColorsBase::lightSet() {
  static const AppColorsBase set(makeColors(tokens::kLightColors));
  return set;
}

const AppColorsBase& AppColorsBase::darkSet() {
  static const AppColorsBase set(makeColors(tokens::kDarkColors));
  return set;
}

int AppColorsBase::count() { return tokens::kColorCount; }

const char* AppColorsBase::nameAt(int index) { return tokens::kColorNames[index]; }

int AppColorsBase::indexOf(const char* name) {
  const auto* begin = tokens::kColorNames;
  const auto* end = begin + tokens::kColorCount;
  // The binary search needs kColorNames sorted in strcmp order. It stops at the first name not
  // less than the one sought, so equality still has to be tested.
  const auto* it =
      std::lower_bound(begin, end, name, [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
  return it != end && std::strcmp(*it, name) == 0 ? static_cast<int>(it - begin) : -1;
}

AppColorsBase AppColorsBase::lerpWith(const AppColorsBase& other, double t) const {
  // Even at t = 0 the result is a new array: equal by ==, but not the same instance. The other set
  // must be at least as long as this one.
  auto values = std::make_shared<Values>(values_->size());
  for (size_t i = 0; i < values->size(); ++i) (*values)[i] = lerpRgba((*values_)[i], (*other.values_)[i], t);
  return AppColorsBase(std::move(values));
}

QString AppColorsBase::describe() const {
  QString text = QStringLiteral("AppColors(");
  text.reserve(tokens::kColorCount * 48);
  for (int i = 0; i < tokens::kColorCount; ++i) {
    if (i > 0) text += QStringLiteral(", ");
    text += QLatin1String(tokens::kColorNames[i]);
    text += QStringLiteral(": ");
    text += argbText((*values_)[i]);
  }
  text += QLatin1Char(')');
  return text;
}

AppEffectsBase::AppEffectsBase() : AppEffectsBase(constant()) {}

const AppEffectsBase& AppEffectsBase::constant() {
  static const AppEffectsBase set([] {
    // Filled while still mutable, then handed on as a pointer to const.
    auto values = std::make_shared<Values>();
    for (int i = 0; i < tokens::kEffectCount; ++i) {
      const auto& e = tokens::kEffects[i];
      // fromRgba keeps the alpha, which QColor's constructor from a QRgb ignores.
      values->emplace_back(QColor::fromRgba(e.color), QPointF(e.dx, e.dy), e.blurRadius, e.spreadRadius);
    }
    return std::shared_ptr<const Values>(std::move(values));
  }());
  return set;
}

int AppEffectsBase::count() { return tokens::kEffectCount; }

const char* AppEffectsBase::nameAt(int index) { return tokens::kEffectNames[index]; }

AppEffectsBase AppEffectsBase::lerpWith(const AppEffectsBase& other, double t) const {
  auto values = std::make_shared<Values>();
  for (size_t i = 0; i < values_->size(); ++i)
    values->push_back(BoxShadow::lerp((*values_)[i], (*other.values_)[i], t));
  return AppEffectsBase(std::move(values));
}

}  // namespace korvella::design
