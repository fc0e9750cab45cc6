#include "app/utils/ip_change_verification.h"

#include "app/routes/generated/app_routes.h"
#include "app/utils/auth_route_manager.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/utils/small_utils.h"

namespace korvella::utils {
namespace {

std::shared_ptr<const api::LoggedInUser> me() { return bl::loggedInUser().value().user; }

}  // namespace

LoginStyle IpChangeVerification::channel() {
  const auto user = me();
  return user && !user->phone.empty() ? LoginStyle::phonePassword : LoginStyle::emailPassword;
}

QString IpChangeVerification::shownAccount() {
  const auto user = me();
  if (!user) return {};
  if (!user->phone.empty())
    return QStringLiteral("+%1 %2").arg(user->areaCode).arg(QString::fromStdString(user->phone));
  return QString::fromStdString(user->email);
}

QString IpChangeVerification::reminderMessage() {
  const auto user = me();
  const auto& t = l10n::tr();
  if (user && user->phone.empty()) return t.ipChangeMailMessage(QString::fromStdString(user->email));
  return t.ipChangePhoneMessage(shownAccount());
}

api::SendVerificationCodeBody IpChangeVerification::codeBody() {
  const auto user = me();
  api::SendVerificationCodeBody body;
  body.bType = api::LoginBusinessType::smsCheck;
  if (channel() == LoginStyle::phonePassword) {
    body.content = user->phone;
    body.sType = api::LoginSendCodeType::phone;
    body.areaCode = user->areaCode;
  } else {
    body.content = user ? user->email : std::string();
    body.sType = api::LoginSendCodeType::email;
  }
  return body;
}

QCoro::Task<bool> IpChangeVerification::sendCode() {
  api::SendVerificationCodeBody body = codeBody();
  const bool sent = co_await bl::sendVerificationCode(std::move(body));
  if (sent) showToast(SignInToast::success, l10n::tr().sendSuccessfully());
  co_return sent;
}

QCoro::Task<bool> IpChangeVerification::verify(QString code) {
  // Only a code the service accepted marks the record checked.
  api::SendVerificationCodeBody body = codeBody();
  const bool ok = co_await bl::checkVerificationCode(std::move(body), code.toStdString());
  if (ok)
    if (auto* r = rootRouter()) routes::HomeRoute{}.go(*r);
  co_return ok;
}

QCoro::Task<bool> IpChangeVerification::showIPChangeVerification() {
  const QString message = reminderMessage();
  if (!bl::DizuzuravEdarozizX::isMobileBrowser()) {
    const bool confirmed = co_await showAddressChangedTip(message);
    if (confirmed) {
      // The step shows inside the desktop sign-in screen; it waits there if the screen is not up yet.
      if (auto* r = rootRouter(); r && !AuthRouteManager::exists()) routes::LoginSignupRootPageRoute{}.go(*r);
      AuthRouteManager::push(AuthMode::ipChange);
    }
    co_return confirmed;
  }
  routes::ConfirmationSheetRoute sheet;
  sheet.subtitle = message;
  sheet.barrierDismissible = false;
  promptVerification(std::move(sheet));
  co_return true;
}

void IpChangeVerification::promptVerification(routes::ConfirmationSheetRoute prompt) {
  router::Router* r = rootRouter();
  if (!r) return;
  prompt.extra = routes::OkAction([]() -> QCoro::Task<void> {
    router::Router* root = rootRouter();
    if (!root) co_return;
    // The prompt gives way to the page: opened over it, the page would leave it beneath, to show again on Back.
    const auto& stack = root->configuration();
    if (!stack.empty() && std::any_cast<routes::ConfirmationSheetRoute>(&stack.back().match.route) && root->canPop())
      root->pop(true);
    root->pushLocation(routes::IPChangeVerificationPageRoute{}.location());
  });
  r->pushLocation(prompt.location(), prompt.extraValue());
}

QCoro::Task<bool> showAddressChangedTip(QString message) {
  if (!signInPorts().showTip) co_return false;
  const QString title = l10n::tr().authTips();
  QCoro::Task<bool> shown = signInPorts().showTip(title, std::move(message));
  co_return co_await std::move(shown);
}

}  // namespace korvella::utils
