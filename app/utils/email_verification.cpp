/*
 * Marks the signed-in account as verified when the service pushes a confirmation over the event
 * socket, and carries out a change of address. Both pushes end in one handler, which updates the
 * user record, clears the desktop strip, navigates and then fires a global event. The two
 * subscriptions live in a process-wide holder until they are disposed of. The address change talks
 * to the service first and touches the local record, the cache and the route only after both
 * requests succeeded.
 */
#include "app/utils/email_verification.h"

#include <optional>

#include "app/routes/generated/app_routes.h"
#include "app/utils/account_utils.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "ws/src/socket_connection.h"

namespace korvella::utils {
namespace {

// Optional, so that disposing can destroy the subscriptions while the static holder itself stays.
struct Listeners {
  std::optional<ws::Subscription> registered, verified;
};
Listeners& listeners() {
  static Listeners l;
  return l;
}

// The record is updated before navigation and the event, so whatever they trigger already reads
// the verified account. A verify push in a mobile browser closes the top page; in the other cases
// the router goes home. The event is fired even without a root router.
void onVerified(bool registerCommand) {
  log::info(registerCommand ? "emailCheckListen 1" : "emailCheckListen 2");
  EmailVerification::applyVerified();
  if (const auto& clear = EmailVerification::clearVerificationStrip()) clear();
  if (auto* r = rootRouter()) {
    if (!registerCommand && bl::DizuzuravEdarozizX::isMobileBrowser())
      r->pop();
    else
      routes::HomeRoute{}.go(*r);
  }
  GlobalEvents::instance().fire(GlobalEventCheckExternalParam{});
}

}  // namespace

void EmailVerification::applyVerified() {
  const auto& user = bl::loggedInUser().value().user;
  if (!user) return;
  api::LoggedInUser::Changes changes;
  changes.status = api::AccountEmailCheckStatus::checked;
  changes.emailVerified = true;
  // The stored user is const and shared, so a changed copy replaces it. Code still holding the old
  // pointer keeps seeing the old values.
  bl::loggedInUser().setValue(
      bl::LoggedInUserValue{std::make_shared<const api::LoggedInUser>(user->copyWith(changes))});
}

void EmailVerification::emailCheckListen() { emailCheckListen(ws::SocketConnection::instance()); }

void EmailVerification::emailCheckListen(ws::SocketConnection& socket) {
  // Each assignment overwrites the subscription stored before, so the holder keeps one per command
  // however often this is called.
  listeners().registered = socket.listenByCommand(ws::SocketMessageCommand::emailRegister,
                                                  [](const ws::SocketPayload&) { onVerified(true); });
  listeners().verified = socket.listenByCommand(ws::SocketMessageCommand::emailVerify,
                                                [](const ws::SocketPayload&) { onVerified(false); });
}

void EmailVerification::disposeEmailCheckListen() {
  listeners().registered.reset();
  listeners().verified.reset();
}

// Looking at one of the two is enough, because they are set together and reset together.
bool EmailVerification::listening() { return listeners().registered.has_value(); }

// Empty until something is installed, so callers must test it before calling, as onVerified does.
std::function<void()>& EmailVerification::clearVerificationStrip() {
  static std::function<void()> clear;
  return clear;
}

QCoro::Task<bool> EmailVerification::newEmailFree(QString email) {
  models::CheckAccountBody check;
  check.checkContent = email.toStdString();
  check.checkType = models::CheckAccountType::email;
  const auto [free, message] = co_await bl::checkUserExistsStatus(std::move(check));
  co_return free;
}

QCoro::Task<bool> EmailVerification::changeEmail(QString email, QString password) {
  if (!bl::loggedInUser().value().user) co_return false;
  api::AccountApi account(dal::dio());
  try {
    // The password is checked before the new address is sent. An exception from either request
    // skips all the local updates below.
    co_await guardedAck(account.verifyPassword(password.toStdString(), "modify_email"));
    api::ModifyUserBody change;
    change.email = email.toStdString();
    co_await guardedAck(account.modifyUserInfo(std::move(change)));
  } catch (const std::exception&) {
    co_return false;  // the service's message (or the transport's) was shown
  }
  api::LoggedInUser::Changes changes;
  changes.email = email.toStdString();
  AccountUtils::updateUser(changes);
  // Replaces the cached account name with the new address. The "password" entry is a plain flag,
  // not the password itself.
  bl::setLoginAccountCache(nlohmann::ordered_json{{"account", email.toStdString()}, {"password", true}});
  if (auto* r = rootRouter()) routes::HomeRoute{}.go(*r);
  GlobalEvents::instance().fire(HomePageNeedEmailVerifyEvent{});
  co_return true;
}

}  // namespace korvella::utils
