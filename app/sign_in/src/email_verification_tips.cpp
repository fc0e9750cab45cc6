#include "app/sign_in/src/email_verification_tips.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <exception>

#include <qcoro/qcorotask.h>

#include "app/utils/email_verification.h"
#include "app/utils/login_and_register_utils.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "kvl_design/src/host/ui_host.h"

namespace korvella::sign_in {

namespace {
const QUrl kHost(QStringLiteral("qrc:/qt-project.org/imports/Korvella/SignIn/EmailVerificationStripHost.qml"));

QPointer<QQuickItem>& hostItem() {
  static QPointer<QQuickItem> item;
  return item;
}

// The strip goes into the window's top layer, under its dialogs and toasts; without a window yet it waits.
void placeHost() {
  if (hostItem()) return;
  QQuickItem* layer = design::UiHost::instance()->layer();
  QQmlEngine* engine = layer ? qmlEngine(layer) : nullptr;
  if (!engine) return;
  QQmlComponent component(engine, kHost);
  QObject* made = component.create(qmlContext(layer));
  auto* item = qobject_cast<QQuickItem*>(made);
  if (!item) {
    qWarning("e-mail verification strip: %s", qPrintable(component.errorString()));
    delete made;
    return;
  }
  item->setParentItem(layer);
  item->setParent(layer);
  item->setZ(-1);
  hostItem() = item;
}

void removeHost() {
  if (QQuickItem* item = hostItem().data()) {
    hostItem() = nullptr;
    item->setParentItem(nullptr);
    item->deleteLater();
  }
}
}  // namespace

EmailVerificationStrip::EmailVerificationStrip(QObject* parent) : QObject(parent) {
  utils::EmailVerification::clearVerificationStrip() = [] { EmailVerificationStrip::clear(); };
  // A window that installs its layers later (or anew) gets the strip while it is shown.
  connect(design::UiHost::instance(), &design::UiHost::installedChanged, this, [this] {
    removeHost();
    if (shown_ && !presenter()) placeHost();
  });
}

EmailVerificationStrip* EmailVerificationStrip::instance() {
  static EmailVerificationStrip* strip = new EmailVerificationStrip(QCoreApplication::instance());
  return strip;
}

EmailVerificationStrip* EmailVerificationStrip::create(QQmlEngine*, QJSEngine*) {
  QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
  return instance();
}

void EmailVerificationStrip::show() {
  auto* s = instance();
  // The strip may have replaced the reminder with another tip meanwhile.
  if (s->shown_ && !presenter()) return;
  const bool was = s->shown_;
  s->shown_ = true;
  if (presenter())
    presenter()(true);
  else
    placeHost();
  if (!was) emit s->shownChanged();
}

void EmailVerificationStrip::clear() {
  auto* s = instance();
  if (!s->shown_) return;
  s->shown_ = false;
  if (presenter())
    presenter()(false);
  else
    removeHost();
  emit s->shownChanged();
}

void EmailVerificationStrip::pressedOutside() {
  if (shown_ && onPressOutside()) onPressOutside()();
}

std::function<void(bool)>& EmailVerificationStrip::presenter() {
  static std::function<void(bool)> present;
  return present;
}

std::function<void()>& EmailVerificationStrip::onPressOutside() {
  static std::function<void()> open;
  return open;
}

void EmailVerificationTipsModel::resend() {
  if (!bl::loggedInUser().value().user) return;
  [](QCoro::Task<> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception&) {
      // The service's message was shown as a toast.
    }
  }(utils::LoginAndRegisterUtils::sendRegisterEmail());
}

}  // namespace korvella::sign_in
