#include "kvl_design/src/theme/theme.h"

#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtQml/QJSEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

namespace korvella::design {

bool isDesktop() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS) || defined(Q_OS_LINUX)
  return true;
#else
  return false;
#endif
}

QVariant ThemeControls::overlayColor(bool disabled, bool hovered, bool pressed, bool selected) const {
  if (pressed) {
    if (disabled) return QColor(Qt::transparent);
    return selected ? c().stateLayersPrimaryOpacity16() : c().stateLayersOnSurfaceOpacity16();
  }
  if (hovered) {
    if (disabled) return QColor(Qt::transparent);
    return selected ? c().stateLayersPrimaryOpacity08() : c().stateLayersOnSurfaceOpacity08();
  }
  return {};
}

QColor ThemeControls::radioFill(bool selected) const {
  return selected ? c().schemesPrimary() : c().schemesOnSurfaceVariant();
}

QColor ThemeControls::sliderInactiveTrack() const {
  QColor color = c().icon04();
  color.setAlphaF(0.2);
  return color;
}

ThemeSwitcher::ThemeSwitcher(QObject* parent)
    : QObject(parent),
      from_(KvlDesignTokensBundle::light()),
      current_(KvlDesignTokensBundle::light()),
      animation_(new QVariantAnimation(this)) {
  // The family the design names has no Linux file. Latin text takes the system's own sans face; the CJK faces
  // (19 MB files, 6 MiB of them resident once used) come in as fallbacks for the first text that needs them.
  // The full-width marks of our own English texts come from a few-glyph cut of the CJK face (same outlines,
  // advances and line metrics), so those texts never open the CJK collection; other CJK text still does.
  QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"),
                             {QStringLiteral("Noto Sans"), QStringLiteral("Korvella Marks"),
                              QStringLiteral("Noto Sans CJK SC")});
  const QString fonts = QStringLiteral(":/qt-project.org/imports/Korvella/Design/assets/fonts/");
  for (const char* file : {"icons.ttf", "marks-regular.otf", "marks-bold.otf"})
    QFontDatabase::addApplicationFont(fonts + QLatin1String(file));
  animation_->setObjectName(QStringLiteral("themeSwitchAnimation"));
  animation_->setStartValue(0.0);
  animation_->setEndValue(1.0);
  animation_->setDuration(duration());
  animation_->setEasingCurve(QEasingCurve::Linear);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { step(v.toReal()); });
  connect(animation_, &QAbstractAnimation::stateChanged, this, &ThemeSwitcher::switchingChanged);
}

namespace {
ThemeSwitcher* theSwitcher = nullptr;
}  // namespace

ThemeSwitcher* ThemeSwitcher::instance() {
  // Made once: after the application deleted it, items still being torn down get null rather than a new one
  // without an application, or the gone one.
  [[maybe_unused]] static const bool made = (theSwitcher = new ThemeSwitcher(qGuiApp), true);
  return theSwitcher;
}

ThemeSwitcher::~ThemeSwitcher() {
  if (theSwitcher == this) theSwitcher = nullptr;
}

ThemeSwitcher* ThemeSwitcher::create(QQmlEngine*, QJSEngine*) {
  auto* s = instance();
  QJSEngine::setObjectOwnership(s, QJSEngine::CppOwnership);
  return s;
}

void ThemeSwitcher::setMode(Mode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  // A switch during a switch starts from the look on screen now.
  from_ = current_;
  animation_->stop();
  progress_ = 0;
  emit modeChanged();
  animation_->start();
}

void ThemeSwitcher::step(qreal t) {
  if (animation_->state() == QAbstractAnimation::Stopped && t < 1) return;  // the value set before a start
  progress_ = t;
  const auto target = bundleFor(mode_);
  current_ = t >= 1 ? target : from_.lerp(target, t);
  emit tokensChanged();
}

ThemeAttached* Theme::qmlAttachedProperties(QObject* object) { return new ThemeAttached(object); }

namespace {

QObject* nextUp(QObject* o) {
  if (auto* item = qobject_cast<QQuickItem*>(o)) {
    // A popup's item lives in an overlay; its look comes from where the popup was declared.
    QObject* owner = item->parent();
    if (owner && !qobject_cast<QQuickItem*>(owner) && !qobject_cast<QWindow*>(owner)) return owner;
    if (item->parentItem()) return item->parentItem();
    if (item->window() && item->window()->contentItem() == item) return item->window();
  }
  return o->parent();
}

}  // namespace

ThemeAttached* existingTheme(QObject* object) {
  for (QObject* o = object; o; o = nextUp(o))
    if (auto* attached = qobject_cast<ThemeAttached*>(qmlAttachedPropertiesObject<Theme>(o, false))) return attached;
  return nullptr;
}

ThemeAttached::ThemeAttached(QObject* owner) : QObject(owner), owner_(owner) {
  if (auto* switcher = ThemeSwitcher::instance())
    connect(switcher, &ThemeSwitcher::scopesChanged, this, &ThemeAttached::rescope);
  if (auto* item = qobject_cast<QQuickItem*>(owner)) {
    // Moving one item re-scopes it; subtrees are created with their parents, so that is enough.
    connect(item, &QQuickItem::parentChanged, this, &ThemeAttached::rescope);
    connect(item, &QQuickItem::windowChanged, this, [this] { watchWindow(); });
  }
  watchWindow();
  follow();
}

void ThemeAttached::setMode(Theme::Mode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  emit modeChanged();
  if (auto* switcher = ThemeSwitcher::instance()) emit switcher->scopesChanged();  // re-scopes this one too
}

const ThemeAttached* ThemeAttached::scope() const {
  if (scopeKnown_) return scope_;
  scope_ = nullptr;
  for (QObject* o = owner_; o; o = nextUp(o)) {
    auto* attached = o == owner_ ? this : qobject_cast<ThemeAttached*>(qmlAttachedPropertiesObject<Theme>(o, false));
    if (attached && attached->mode_ != Theme::Mode::Inherit) {
      scope_ = attached;
      break;
    }
  }
  scopeDark_ = scope_ && scope_->mode_ == Theme::Mode::Dark;
  scopeKnown_ = true;
  return scope_;
}

void ThemeAttached::rescope() {
  // Items taken apart after the application (and its switcher) went: nothing to follow any more.
  if (!ThemeSwitcher::instance()) return;
  // What bindings last read: a known scope's mode may have moved between light and dark since it was found.
  const auto before = !scopeKnown_ ? tokens()
                      : scope_     ? (scopeDark_ ? KvlDesignTokensBundle::dark() : KvlDesignTokensBundle::light())
                                   : ThemeSwitcher::instance()->tokens();
  scopeKnown_ = false;
  follow();
  if (!tokens().isSameInstance(before)) emit tokensChanged();
}

void ThemeAttached::follow() {
  // A direct signal-to-signal connection while the switcher decides: its frames cost one emit per item.
  auto* switcher = ThemeSwitcher::instance();
  if (!switcher) return;
  const bool following = !scope();
  if (following == following_) return;
  following_ = following;
  if (following)
    connect(switcher, &ThemeSwitcher::tokensChanged, this, &ThemeAttached::tokensChanged);
  else
    disconnect(switcher, &ThemeSwitcher::tokensChanged, this, &ThemeAttached::tokensChanged);
}

bool ThemeAttached::dark() const {
  const auto* s = scope();
  if (s) return s->mode_ == Theme::Mode::Dark;
  const auto* switcher = ThemeSwitcher::instance();
  return switcher && switcher->mode() == ThemeSwitcher::Mode::Dark;
}

KvlDesignTokensBundle ThemeAttached::tokens() const {
  const auto* s = scope();
  if (!s) {
    const auto* switcher = ThemeSwitcher::instance();
    return switcher ? switcher->tokens() : KvlDesignTokensBundle::light();
  }
  return s->mode_ == Theme::Mode::Dark ? KvlDesignTokensBundle::dark() : KvlDesignTokensBundle::light();
}

qreal ThemeAttached::devicePixelRatio() const {
  if (window_) return window_->devicePixelRatio();
  return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

void ThemeAttached::watchWindow() {
  QWindow* window = qobject_cast<QWindow*>(owner_);
  if (auto* item = qobject_cast<QQuickItem*>(owner_)) window = item->window();
  if (window == window_) return;
  if (window_) disconnect(window_, nullptr, this, nullptr);
  window_ = window;
  if (window_) connect(window_, &QWindow::screenChanged, this, &ThemeAttached::devicePixelRatioChanged);
  emit devicePixelRatioChanged();
}

}  // namespace korvella::design
