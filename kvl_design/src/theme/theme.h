// The theme: which token set a subtree reads, the switch between light and dark, and the control values
// derived from the tokens.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantAnimation>

#include "kvl_design/src/design_token/tokens_bundle.h"

class QQuickItem;
class QQuickWindow;
class QWindow;

namespace korvella::design {

// True on Windows, macOS and Linux; the desktop build always takes the desktop values.
bool isDesktop();

// Control values of the theme, read from one token set.
class ThemeControls {
  Q_GADGET
  QML_VALUE_TYPE(themeControls)
  Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT FINAL)
  Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT FINAL)
  Q_PROPERTY(QString backGlyph READ backGlyph CONSTANT FINAL)
  Q_PROPERTY(QString closeGlyph READ closeGlyph CONSTANT FINAL)
  Q_PROPERTY(QColor textColor READ textColor CONSTANT FINAL)
  Q_PROPERTY(QColor pageBackground READ pageBackground CONSTANT FINAL)
  Q_PROPERTY(QColor schemePrimary READ schemePrimary CONSTANT FINAL)
  Q_PROPERTY(QColor progressColor READ progressColor CONSTANT FINAL)
  Q_PROPERTY(QColor cursorColor READ cursorColor CONSTANT FINAL)
  Q_PROPERTY(bool splash READ splash CONSTANT FINAL)
  // dialog
  Q_PROPERTY(QColor dialogBackground READ dialogBackground CONSTANT FINAL)
  Q_PROPERTY(qreal dialogRadius READ dialogRadius CONSTANT FINAL)
  Q_PROPERTY(qreal dialogInsetPadding READ dialogInsetPadding CONSTANT FINAL)
  Q_PROPERTY(int dialogTitleSize READ dialogTitleSize CONSTANT FINAL)
  Q_PROPERTY(int dialogTitleWeight READ dialogTitleWeight CONSTANT FINAL)
  Q_PROPERTY(qreal dialogTitleLineHeight READ dialogTitleLineHeight CONSTANT FINAL)
  Q_PROPERTY(QColor dialogTitleColor READ dialogTitleColor CONSTANT FINAL)
  Q_PROPERTY(int dialogContentSize READ dialogContentSize CONSTANT FINAL)
  Q_PROPERTY(int dialogContentWeight READ dialogContentWeight CONSTANT FINAL)
  Q_PROPERTY(qreal dialogContentLineHeight READ dialogContentLineHeight CONSTANT FINAL)
  Q_PROPERTY(QColor dialogContentColor READ dialogContentColor CONSTANT FINAL)
  // slider
  Q_PROPERTY(qreal sliderTrackHeight READ sliderTrackHeight CONSTANT FINAL)
  Q_PROPERTY(QColor sliderActiveTrack READ sliderActiveTrack CONSTANT FINAL)
  Q_PROPERTY(QColor sliderInactiveTrack READ sliderInactiveTrack CONSTANT FINAL)
  Q_PROPERTY(QColor sliderThumb READ sliderThumb CONSTANT FINAL)
  Q_PROPERTY(qreal sliderThumbRadius READ sliderThumbRadius CONSTANT FINAL)
  Q_PROPERTY(qreal sliderThumbElevation READ sliderThumbElevation CONSTANT FINAL)
  Q_PROPERTY(qreal sliderPressedElevation READ sliderPressedElevation CONSTANT FINAL)
  Q_PROPERTY(QColor sliderOverlay READ sliderOverlay CONSTANT FINAL)
  Q_PROPERTY(qreal sliderOverlayRadius READ sliderOverlayRadius CONSTANT FINAL)
  // radio and checkbox
  Q_PROPERTY(qreal radioSplashRadius READ radioSplashRadius CONSTANT FINAL)
  Q_PROPERTY(qreal checkboxRadius READ checkboxRadius CONSTANT FINAL)
  Q_PROPERTY(QColor checkboxBorderColor READ checkboxBorderColor CONSTANT FINAL)
  Q_PROPERTY(qreal checkboxBorderWidth READ checkboxBorderWidth CONSTANT FINAL)
  // badge
  Q_PROPERTY(QColor badgeBackground READ badgeBackground CONSTANT FINAL)
  Q_PROPERTY(QColor badgeText READ badgeText CONSTANT FINAL)
  Q_PROPERTY(qreal badgeSmallSize READ badgeSmallSize CONSTANT FINAL)
  Q_PROPERTY(int badgeTextSize READ badgeTextSize CONSTANT FINAL)
  Q_PROPERTY(int badgeTextWeight READ badgeTextWeight CONSTANT FINAL)
  Q_PROPERTY(qreal badgeLineHeight READ badgeLineHeight CONSTANT FINAL)
  // divider
  Q_PROPERTY(QColor dividerColor READ dividerColor CONSTANT FINAL)
  Q_PROPERTY(qreal dividerThickness READ dividerThickness CONSTANT FINAL)
  Q_PROPERTY(qreal dividerSpace READ dividerThickness CONSTANT FINAL)
  // app bar
  Q_PROPERTY(QColor appBarBackground READ appBarBackground CONSTANT FINAL)
  Q_PROPERTY(QColor appBarBorderColor READ appBarBorderColor CONSTANT FINAL)
  Q_PROPERTY(qreal appBarBorderWidth READ appBarBorderWidth CONSTANT FINAL)
  Q_PROPERTY(qreal appBarIconSize READ appBarIconSize CONSTANT FINAL)
  Q_PROPERTY(QColor appBarIconColor READ appBarIconColor CONSTANT FINAL)
  Q_PROPERTY(qreal appBarLeadingWidth READ appBarLeadingWidth CONSTANT FINAL)
  Q_PROPERTY(qreal appBarToolbarHeight READ appBarToolbarHeight CONSTANT FINAL)
  Q_PROPERTY(int appBarTitleSize READ dialogTitleSize CONSTANT FINAL)
  Q_PROPERTY(int appBarTitleWeight READ dialogTitleWeight CONSTANT FINAL)
  Q_PROPERTY(qreal appBarTitleLineHeight READ dialogTitleLineHeight CONSTANT FINAL)
  Q_PROPERTY(QColor appBarTitleColor READ textColor CONSTANT FINAL)
  Q_PROPERTY(qreal appBarActionsPaddingLeft READ appBarActionsPaddingLeft CONSTANT FINAL)
  Q_PROPERTY(qreal appBarActionsPaddingRight READ appBarActionsPaddingRight CONSTANT FINAL)
  // scrollbar
  Q_PROPERTY(qreal scrollbarThickness READ scrollbarThickness CONSTANT FINAL)
  Q_PROPERTY(qreal scrollbarRadius READ scrollbarRadius CONSTANT FINAL)
  Q_PROPERTY(QColor scrollbarThumb READ scrollbarThumb CONSTANT FINAL)
  Q_PROPERTY(QColor scrollbarThumbHovered READ scrollbarThumbHovered CONSTANT FINAL)
  Q_PROPERTY(qreal scrollbarMargin READ scrollbarMargin CONSTANT FINAL)
  // icon button
  Q_PROPERTY(qreal iconButtonSize READ iconButtonSize CONSTANT FINAL)
  Q_PROPERTY(QColor iconButtonHoverColor READ iconButtonHoverColor CONSTANT FINAL)
  Q_PROPERTY(qreal iconButtonPadding READ iconButtonPadding CONSTANT FINAL)

 public:
  ThemeControls() = default;
  ThemeControls(KvlDesignTokensBundle tokens, bool desktop) : tokens_(std::move(tokens)), desktop_(desktop) {}

  // The state-layer rule of radio and checkbox overlays; nothing (undefined) where the control keeps the
  // toolkit's default.
  Q_INVOKABLE QVariant overlayColor(bool disabled, bool hovered, bool pressed, bool selected) const;
  Q_INVOKABLE QColor radioFill(bool selected) const;

  QString fontFamily() const { return QStringLiteral("Microsoft YaHei"); }
  QString iconFontFamily() const { return QStringLiteral("icons"); }
  QString backGlyph() const { return QString(QChar(0xF132)); }
  QString closeGlyph() const { return QString(QChar(0xF1F2)); }
  QColor textColor() const { return c().text01(); }
  QColor pageBackground() const { return c().background02(); }
  QColor schemePrimary() const { return c().primary03(); }
  QColor progressColor() const { return c().primary03(); }
  QColor cursorColor() const { return c().text03(); }
  bool splash() const { return !desktop_; }
  QColor dialogBackground() const { return c().fill03(); }
  qreal dialogRadius() const { return 16; }
  qreal dialogInsetPadding() const { return 20; }
  int dialogTitleSize() const { return 18; }
  int dialogTitleWeight() const { return 600; }
  qreal dialogTitleLineHeight() const { return 1.33; }
  QColor dialogTitleColor() const { return c().text01(); }
  int dialogContentSize() const { return 16; }
  int dialogContentWeight() const { return 400; }
  qreal dialogContentLineHeight() const { return 1.5; }
  QColor dialogContentColor() const { return c().text04(); }
  qreal sliderTrackHeight() const { return 4; }
  QColor sliderActiveTrack() const { return c().primary03(); }
  QColor sliderInactiveTrack() const;
  QColor sliderThumb() const { return Qt::white; }
  qreal sliderThumbRadius() const { return 12; }
  qreal sliderThumbElevation() const { return 1; }
  qreal sliderPressedElevation() const { return 6; }
  QColor sliderOverlay() const { return c().line03(); }
  qreal sliderOverlayRadius() const { return 12; }
  qreal radioSplashRadius() const { return desktop_ ? 16 : 20; }
  qreal checkboxRadius() const { return 4; }
  QColor checkboxBorderColor() const { return c().schemesOnSurfaceVariant(); }
  qreal checkboxBorderWidth() const { return 2; }
  QColor badgeBackground() const { return c().redPrimary(); }
  QColor badgeText() const { return Qt::white; }
  qreal badgeSmallSize() const { return 8; }
  int badgeTextSize() const { return 12; }
  int badgeTextWeight() const { return 400; }
  qreal badgeLineHeight() const { return 1.0; }
  QColor dividerColor() const { return c().schemesDividerMedium(); }
  qreal dividerThickness() const { return desktop_ ? 1.0 : 0.5; }
  QColor appBarBackground() const { return c().fill04(); }
  QColor appBarBorderColor() const { return c().schemesDividerLow(); }
  qreal appBarBorderWidth() const { return 0.5; }
  qreal appBarIconSize() const { return 20; }
  QColor appBarIconColor() const { return c().schemesOnSurfaceVariant(); }
  qreal appBarLeadingWidth() const { return 40; }
  qreal appBarToolbarHeight() const { return 44; }
  qreal appBarActionsPaddingLeft() const { return 16; }
  qreal appBarActionsPaddingRight() const { return 12; }
  qreal scrollbarThickness() const { return 6; }
  qreal scrollbarRadius() const { return 3; }
  QColor scrollbarThumb() const { return c().fill10(); }
  QColor scrollbarThumbHovered() const { return c().fill11(); }
  qreal scrollbarMargin() const { return 4; }
  qreal iconButtonSize() const { return 32; }
  QColor iconButtonHoverColor() const { return Qt::transparent; }
  qreal iconButtonPadding() const { return 0; }

 private:
  AppColors c() const { return tokens_.colors(); }
  KvlDesignTokensBundle tokens_;
  bool desktop_ = true;
};

// The application's light/dark mode and its animated switch (200 ms, linear); one token change per frame.
class ThemeSwitcher : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged FINAL)
  Q_PROPERTY(korvella::design::KvlDesignTokensBundle tokens READ tokens NOTIFY tokensChanged FINAL)
  Q_PROPERTY(korvella::design::KvlDesignTokensBundle lightTheme READ lightTheme CONSTANT FINAL)
  Q_PROPERTY(korvella::design::KvlDesignTokensBundle darkTheme READ darkTheme CONSTANT FINAL)
  Q_PROPERTY(qreal progress READ progress NOTIFY tokensChanged FINAL)
  Q_PROPERTY(bool switching READ switching NOTIFY switchingChanged FINAL)
  Q_PROPERTY(int duration READ duration CONSTANT FINAL)
 public:
  enum class Mode { Light, Dark };
  Q_ENUM(Mode)

  // The application's switcher, made on first use as a child of the application; null once it has gone with the
  // application (items torn down after it follow nothing).
  static ThemeSwitcher* instance();
  static ThemeSwitcher* create(QQmlEngine*, QJSEngine*);
  ~ThemeSwitcher() override;

  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  KvlDesignTokensBundle tokens() const { return current_; }
  static KvlDesignTokensBundle lightTheme() { return KvlDesignTokensBundle::light(); }
  static KvlDesignTokensBundle darkTheme() { return KvlDesignTokensBundle::dark(); }
  static KvlDesignTokensBundle bundleFor(Mode mode) { return mode == Mode::Dark ? darkTheme() : lightTheme(); }
  qreal progress() const { return progress_; }
  bool switching() const { return animation_->state() == QAbstractAnimation::Running; }
  int duration() const { return 200; }

 signals:
  void modeChanged();
  void tokensChanged();
  void switchingChanged();
  // Some subtree began or stopped fixing its own mode, or moved: attached themes look up their scope again.
  void scopesChanged();

 private:
  explicit ThemeSwitcher(QObject* parent = nullptr);
  void step(qreal t);

  Mode mode_ = Mode::Light;
  KvlDesignTokensBundle from_;
  KvlDesignTokensBundle current_;
  qreal progress_ = 1;
  QVariantAnimation* animation_;  // a child, found by name by the benchmark
};

class ThemeAttached;

// Attaching type: `Theme.tokens.colors.text01`, `Theme.mode: Theme.Dark`.
class Theme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Theme is an attached property")
  QML_ATTACHED(korvella::design::ThemeAttached)
 public:
  enum class Mode { Inherit, Light, Dark };
  Q_ENUM(Mode)
  static ThemeAttached* qmlAttachedProperties(QObject* object);
};

// The attached theme nearest to `object` (itself, then up the way the theme's scopes are found) that exists
// already; null when none on the way has one, and then the object follows the switcher. A reader of the tokens that
// makes no attached object of its own: a nearer scope would have one, so the nearest found gives the same tokens.
ThemeAttached* existingTheme(QObject* object);

class ThemeAttached : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(korvella::design::Theme::Mode mode READ mode WRITE setMode NOTIFY modeChanged FINAL)
  Q_PROPERTY(bool dark READ dark NOTIFY tokensChanged FINAL)
  Q_PROPERTY(korvella::design::KvlDesignTokensBundle tokens READ tokens NOTIFY tokensChanged FINAL)
  Q_PROPERTY(korvella::design::ThemeControls controls READ controls NOTIFY tokensChanged FINAL)
  Q_PROPERTY(qreal devicePixelRatio READ devicePixelRatio NOTIFY devicePixelRatioChanged FINAL)
  Q_PROPERTY(bool isDesktop READ isDesktopValue CONSTANT FINAL)
 public:
  explicit ThemeAttached(QObject* owner);

  Theme::Mode mode() const { return mode_; }
  void setMode(Theme::Mode mode);
  bool dark() const;
  KvlDesignTokensBundle tokens() const;
  ThemeControls controls() const { return ThemeControls(tokens(), isDesktop()); }
  qreal devicePixelRatio() const;
  bool isDesktopValue() const { return isDesktop(); }

  Q_INVOKABLE int pr(int logical) const { return design::pr(logical, devicePixelRatio()); }
  Q_INVOKABLE qreal prReal(qreal logical) const { return design::prReal(logical, devicePixelRatio()); }

 signals:
  void modeChanged();
  void tokensChanged();
  void devicePixelRatioChanged();

 private:
  // The nearest ancestor (or this) that fixes a mode; null when the subtree follows the switcher.
  const ThemeAttached* scope() const;
  void rescope();
  void follow();
  void watchWindow();

  QObject* owner_;
  Theme::Mode mode_ = Theme::Mode::Inherit;
  mutable const ThemeAttached* scope_ = nullptr;
  mutable bool scopeKnown_ = false;
  // The scope's mode as it was when the scope was found: a scope's own setMode changes mode_ before re-scoping.
  mutable bool scopeDark_ = false;
  bool following_ = false;
  QPointer<QWindow> window_;
};

}  // namespace korvella::design
