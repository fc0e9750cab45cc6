/*
 * Keeps one process-wide flag for the e-mail reminder in step with the tips strip that other tips
 * share. Showing sets the flag and takes the strip; clearing resets the flag but empties the strip
 * only if it still holds the reminder.
 */
#include "app/sign_in/src/email_verification_tips.h"

#include <QtCore/QCoreApplication>

#include <exception>

#include <qcoro/qcorotask.h>

#include "app/pages/web_pc/components/src/top_tips.h"
#include "app/utils/email_verification.h"
#include "app/utils/login_and_register_utils.h"
#include "business_layer/src/providers/logged_in_user.h"

namespace korvella::sign_in {

using webpc::TopTipsWidgetNotifier;

EmailVerificationStrip::EmailVerificationStrip(QObject* parent) : QObject(parent) {
  // Registers clear as the hook in the utils layer. This happens on first use of instance().
  utils::EmailVerification::clearVerificationStrip() = [] { EmailVerificationStrip::clear(); };
}

EmailVerificationStrip* EmailVerificationStrip::instance() {
  // Built once and parented to the application object, which deletes it.
  static EmailVerificationStrip* strip = new EmailVerificationStrip(QCoreApplication::instance());
  return strip;
}

EmailVerificationStrip* EmailVerificationStrip::create(QQmlEngine*, QJSEngine*) {
  // The QML engine must not delete an object that the static C++ functions also use.
  QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
  return instance();
}

void EmailVerificationStrip::show() {
  auto* s = instance();
  const bool was = s->shown_;
  s->shown_ = true;
  // Shown again even while shown: another tip may have taken the strip meanwhile.
  TopTipsWidgetNotifier::showEmailVerificationTips([] {
    // Looked up at press time, so a handler set after show still works; an unset one is skipped.
    if (const auto& open = onPressOutside()) open();
  });
  if (!was) emit s->shownChanged();
}

void EmailVerificationStrip::clear() {
  auto* s = instance();
  if (!s->shown_) return;
  s->shown_ = false;
  // Only the reminder goes: a tip that replaced it stays.
  if (TopTipsWidgetNotifier::instance()->tip() == TopTipsWidgetNotifier::EmailVerification)
    TopTipsWidgetNotifier::clearTips();
  emit s->shownChanged();
}

std::function<void()>& EmailVerificationStrip::onPressOutside() {
  static std::function<void()> open;
  return open;
}

void EmailVerificationTipsModel::resend() {
  // Without a signed-in user nothing is sent.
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
