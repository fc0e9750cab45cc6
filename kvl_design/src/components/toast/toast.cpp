/*
 * Shows one message pill at a time in the host's toast layer and fades it by its age. The styled
 * calls set a kind and go through toast(), which turns the options into a ToastLook; show() then
 * replaces the current pill with a new one built from QML. From there update() sets the opacity,
 * driven by the ticker or, under the manual clock, by advanceClock(). The pill's age is now()
 * minus insertedAt_, so both values must come from the same clock.
 */
#include "kvl_design/src/components/toast/toast.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include "extensions/src/logger.h"
#include "kvl_design/src/host/ui_host.h"

namespace korvella::design {
namespace {

constexpr int kCopyGlyph = 0xF1EC;

// The position of a name is its enum value, so this list, ToastKind and Toast::ToastStyle must
// keep the same order: "friend" is at index 4 and gives ToastKind::friendly. A missing or null
// value means success; 6 or an unknown name gives nullopt.
std::optional<ToastKind> kindOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return ToastKind::success;
  static const char* const names[] = {"success", "info", "warning", "error", "friend", "custom"};
  // Strings are matched before the number conversion, so the string "2" is refused as an unknown
  // name while the number 2 means warning.
  if (value.typeId() == QMetaType::QString) {
    const QString name = value.toString();
    for (int i = 0; i < 6; ++i)
      if (name == QLatin1String(names[i])) return ToastKind(i);
    return std::nullopt;
  }
  bool ok = false;
  const int n = value.toInt(&ok);
  if (!ok || n < 0 || n > int(ToastKind::custom)) return std::nullopt;
  return ToastKind(n);
}

}  // namespace

Toast::Toast(QObject* parent) : QObject(parent) {
  clock_.start();
  ticker_.setInterval(16);
  connect(&ticker_, &QTimer::timeout, this, &Toast::update);
}

void Toast::useManualClock(bool manual) {
  if (manual == manual_) return;
  // A pill on screen keeps its age across the switch.
  const long long age = now() - insertedAt_;
  manual_ = manual;
  manualNow_ = 0;
  // The age was read under the old clock, before manual_ changed what now() returns. With an age
  // of 500 and the manual clock starting at 0, insertedAt_ becomes -500 and the next age is again
  // 500.
  insertedAt_ = now() - age;
  if (manual_)
    ticker_.stop();
  else if (current_)
    ticker_.start();
}

void Toast::advanceClock(int ms) {
  if (!manual_) return;
  manualNow_ += ms;
  update();
}

void Toast::update() {
  // current_ empties by itself when the pill is destroyed along with its layer, so the ticker may
  // fire once more with nothing to fade.
  if (!current_) {
    ticker_.stop();
    return;
  }
  const long long age = now() - insertedAt_;
  if (age >= kToastLifetimeMs) {
    ticker_.stop();
    QQuickItem* pill = current_;
    // deleteLater() waits for the event loop, so the pill is hidden now. current_ is cleared
    // before the signal so that listeners read null.
    pill->setVisible(false);
    pill->deleteLater();
    current_.clear();
    emit currentChanged();
    return;
  }
  current_->setOpacity(toastOpacityAt(age));
}

Toast* Toast::instance() {
  static auto* toast = new Toast(qGuiApp);
  return toast;
}

Toast* Toast::create(QQmlEngine*, QJSEngine*) {
  auto* toast = instance();
  // The QML engine would otherwise take ownership of the singleton and delete it, while C++
  // callers keep using the same object through instance().
  QJSEngine::setObjectOwnership(toast, QJSEngine::CppOwnership);
  return toast;
}

bool Toast::toast(const QString& text, const QVariantMap& options) {
  const auto kind = kindOf(options.value(QStringLiteral("toastStyle")));
  if (!kind) {
    log::error("Toast.toast: unknown toastStyle");
    return false;
  }
  std::optional<int> icon;
  // A value that does not convert to a number becomes 0, which toastLook() refuses for a custom
  // toast and ignores for the other kinds.
  if (options.contains(QStringLiteral("icon"))) icon = options.value(QStringLiteral("icon")).toInt();
  std::optional<QColor> color;
  const QVariant c = options.value(QStringLiteral("iconColor"));
  if (c.isValid() && !c.isNull()) color = c.value<QColor>();
  const ToastLook look = toastLook(*kind, icon, color);
  if (!look.valid) {
    log::error("Toast.toast: a custom toast needs an icon");
    return false;
  }
  return show(text, look, {});
}

bool Toast::success(const QString& text, const QVariantMap& options) {
  QVariantMap o = options;
  // insert() overwrites a toastStyle given by the caller, so the method's name decides the kind.
  o.insert(QStringLiteral("toastStyle"), int(ToastKind::success));
  return toast(text, o);
}

bool Toast::info(const QString& text) { return toast(text, {{QStringLiteral("toastStyle"), int(ToastKind::info)}}); }

bool Toast::warning(const QString& text, const QVariantMap& options) {
  QVariantMap o = options;
  o.insert(QStringLiteral("toastStyle"), int(ToastKind::warning));
  return toast(text, o);
}

bool Toast::error(const QString& text, const QVariantMap& options) {
  QVariantMap o = options;
  o.insert(QStringLiteral("toastStyle"), int(ToastKind::error));
  return toast(text, o);
}

bool Toast::showCopyToast(const QString& text) {
  // The colour is the window's primary01, resolved by the pill under its own theme.
  return show(text, toastLook(ToastKind::custom, kCopyGlyph), QStringLiteral("primary01"));
}

bool Toast::show(const QString& text, const ToastLook& look, const QString& iconToken) {
  UiHost* host = UiHost::instance();
  QQuickItem* layer = host->installed() ? host->layer()->property("toastLayer").value<QQuickItem*>() : nullptr;
  QQmlEngine* engine = layer ? qmlEngine(host->layer()) : nullptr;
  // Checked before the current pill is touched, so a call without a host leaves that pill alone.
  if (!layer || !engine) {
    log::error("Toast shown with no UiHost installed in a window");
    return false;
  }
  // A new toast replaces the visible one at once; toasts never queue.
  if (current_) {
    // Deleted at once rather than later, so the old and new pills are never in the layer together.
    delete current_.data();
    current_.clear();
  }
  QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Design/ToastPill.qml")));
  QObject* object = component.createWithInitialProperties({
      {QStringLiteral("parent"), QVariant::fromValue(layer)},
      {QStringLiteral("text"), text},
      {QStringLiteral("glyph"), look.glyph},
      {QStringLiteral("iconColor"), look.iconColor},
      {QStringLiteral("iconToken"), iconToken},
  });
  auto* pill = qobject_cast<QQuickItem*>(object);
  // The object is null when the QML failed to load, and deleting null does nothing; the delete
  // matters when the root was created but is not an item.
  if (!pill) {
    log::error("Toast: " + component.errorString().toStdString());
    delete object;
    return false;
  }
  QQmlEngine::setObjectOwnership(pill, QQmlEngine::CppOwnership);
  // The "parent" property above is the visual parent; this one is the QObject owner, which deletes
  // the pill together with the layer.
  pill->setParent(layer);
  current_ = pill;
  // Covers a pill destroyed from outside. QPointer is already null when destroyed() is emitted, so
  // listeners see no current pill.
  connect(pill, &QObject::destroyed, this, &Toast::currentChanged);
  insertedAt_ = now();
  pill->setOpacity(0);
  if (!manual_) ticker_.start();
  emit currentChanged();
  return true;
}

}  // namespace korvella::design
