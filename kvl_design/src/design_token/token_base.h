// Storage and arithmetic behind the generated token gadgets: a token set is one shared, immutable array,
// so copies are a pointer copy and "the same instance" is the same array.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QVariant>
#include <QtGui/QColor>

#include <memory>
#include <vector>

namespace korvella::design {

// One row of kEffects. As an aggregate it can be written with braces; AppEffectsBase::constant()
// turns each row into a BoxShadow.
struct BoxShadowValue {
  QRgb color;
  double dx, dy, blurRadius, spreadRadius;
};

namespace tokens {
// A const at namespace scope has internal linkage by default, so extern is what lets another
// source file define these tables. The arrays are declared without a size, hence the separate
// counts.
extern const int kColorCount;
// Sorted by strcmp for indexOf(); entry i names entry i of both colour tables.
extern const char* const kColorNames[];
extern const QRgb kLightColors[];
extern const QRgb kDarkColors[];
extern const int kEffectCount;
extern const char* const kEffectNames[];
extern const BoxShadowValue kEffects[];
}  // namespace tokens

// The toolkit's linear colour interpolation: each 8-bit channel a + (b - a) * t, truncated, clamped.
QRgb lerpRgba(QRgb a, QRgb b, double t);
// "#AARRGGBB"
QString argbText(QRgb value);

// Has no setters, so its properties can be CONSTANT; a change means assigning a whole new value.
class BoxShadow {
  Q_GADGET
  QML_VALUE_TYPE(boxShadow)
  Q_PROPERTY(QColor color READ color CONSTANT FINAL)
  Q_PROPERTY(QPointF offset READ offset CONSTANT FINAL)
  Q_PROPERTY(qreal blurRadius READ blurRadius CONSTANT FINAL)
  Q_PROPERTY(qreal spreadRadius READ spreadRadius CONSTANT FINAL)
  Q_PROPERTY(BlurStyle blurStyle READ blurStyle CONSTANT FINAL)
 public:
  enum class BlurStyle { Normal, Solid, Outer, Inner };
  Q_ENUM(BlurStyle)

  BoxShadow() = default;
  BoxShadow(QColor color, QPointF offset, qreal blur, qreal spread, BlurStyle style = BlurStyle::Normal)
      : color_(color), offset_(offset), blur_(blur), spread_(spread), style_(style) {}

  QColor color() const { return color_; }
  QPointF offset() const { return offset_; }
  qreal blurRadius() const { return blur_; }
  qreal spreadRadius() const { return spread_; }
  BlurStyle blurStyle() const { return style_; }

  static BoxShadow lerp(const BoxShadow& a, const BoxShadow& b, qreal t);
  bool operator==(const BoxShadow& o) const {
    // QPointF compares the offsets approximately, while blur_ and spread_ must match exactly.
    return color_ == o.color_ && offset_ == o.offset_ && blur_ == o.blur_ && spread_ == o.spread_ && style_ == o.style_;
  }

 private:
  QColor color_;
  QPointF offset_;
  qreal blur_ = 0;
  qreal spread_ = 0;
  BlurStyle style_ = BlurStyle::Normal;
};

// A handle on one array of colours in kColorNames order. Copies share the array, and since it is
// const, none can change another's colours through it.
class AppColorsBase {
 public:
  using Values = std::vector<QRgb>;
  AppColorsBase();  // the light set
  // The pointer must not be null and must hold count() entries, as describe() and at() index it
  // without a check.
  explicit AppColorsBase(std::shared_ptr<const Values> values) : values_(std::move(values)) {}

  static const AppColorsBase& lightSet();
  static const AppColorsBase& darkSet();
  static int count();
  static const char* nameAt(int index);
  static int indexOf(const char* name);  // -1 when unknown

  // The -1 that indexOf() can return must be ruled out before it is passed here.
  QColor at(int index) const { return QColor::fromRgba((*values_)[index]); }
  QRgb rgbaAt(int index) const { return (*values_)[index]; }
  // Compares pointers only, so false does not mean different: two blends of the same inputs hold
  // equal colours in separate arrays, which == detects.
  bool isSameInstance(const AppColorsBase& o) const { return values_ == o.values_; }
  bool operator==(const AppColorsBase& o) const { return *values_ == *o.values_; }

 protected:
  AppColorsBase lerpWith(const AppColorsBase& other, double t) const;
  QString describe() const;

 private:
  std::shared_ptr<const Values> values_;
};

// The same sharing scheme for shadows, with one standard set instead of a light and a dark one.
class AppEffectsBase {
 public:
  using Values = std::vector<BoxShadow>;
  AppEffectsBase();  // the one constant set
  explicit AppEffectsBase(std::shared_ptr<const Values> values) : values_(std::move(values)) {}

  static const AppEffectsBase& constant();
  static int count();
  static const char* nameAt(int index);

  // Returns a copy, which stays valid after the set is gone.
  BoxShadow at(int index) const { return (*values_)[index]; }
  bool isSameInstance(const AppEffectsBase& o) const { return values_ == o.values_; }
  bool operator==(const AppEffectsBase& o) const { return *values_ == *o.values_; }

 protected:
  AppEffectsBase lerpWith(const AppEffectsBase& other, double t) const;

 private:
  std::shared_ptr<const Values> values_;
};

}  // namespace korvella::design
