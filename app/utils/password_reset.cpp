/*
 * Turns a ResetAccount into request bodies and runs the calls of a password reset. A code is sent
 * and then checked with bodies from the same codeBody, and reset passes the code once more along
 * with the new password. Nothing is kept between the calls, so the caller hands over the account
 * each time.
 */
#include "app/utils/password_reset.h"

#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/user/login_state.h"

namespace korvella::utils {

QString PasswordReset::account(const ResetAccount& a) {
  if (a.phone && !a.phone->isEmpty()) return *a.phone;
  return a.email.value_or(QString());
}

QString PasswordReset::shownAccount(const ResetAccount& a) {
  // Area code 44 with phone 7700 gives "+44 7700"; a missing area code is shown as 0.
  if (a.phone && !a.phone->isEmpty()) return QStringLiteral("+%1 %2").arg(a.areaCode.value_or(0)).arg(*a.phone);
  return a.email.value_or(QString());
}

api::SendVerificationCodeBody PasswordReset::codeBody(const ResetAccount& a) {
  api::SendVerificationCodeBody body;
  body.content = account(a).toStdString();
  body.bType = api::LoginBusinessType::resetPwd;
  const bool byPhone = channel(a) == LoginStyle::phonePassword;
  body.sType = byPhone ? api::LoginSendCodeType::phone : api::LoginSendCodeType::email;
  // An e-mail body leaves the area code unset even when the account carries one.
  if (byPhone) body.areaCode = a.areaCode;
  return body;
}

models::SignInBody PasswordReset::resetBody(const ResetAccount& a, const QString& code, const QString& password) {
  models::SignInBody body;
  body.password = password.toStdString();
  body.code = code.toStdString();
  if (channel(a) == LoginStyle::phonePassword) {
    // channel picks phonePassword only when phone holds a value, so this dereference is valid.
    body.phone = a.phone->toStdString();
    body.areaCode = a.areaCode;
  } else {
    body.email = a.email.value_or(QString()).toStdString();
  }
  return body;
}

// The account is taken by value so that the coroutine owns its copy across the co_await.
QCoro::Task<bool> PasswordReset::sendCode(ResetAccount a) {
  api::SendVerificationCodeBody body = codeBody(a);
  const bool sent = co_await bl::sendVerificationCode(std::move(body));
  if (sent) showToast(SignInToast::success, l10n::tr().sendSuccessfully());
  co_return sent;
}

QCoro::Task<bool> PasswordReset::checkCode(ResetAccount a, QString code) {
  api::SendVerificationCodeBody body = codeBody(a);
  co_return co_await bl::checkVerificationCode(std::move(body), code.toStdString());
}

QCoro::Task<bool> PasswordReset::reset(ResetAccount a, QString code, QString password) {
  models::SignInBody body = resetBody(a, code, password);
  co_return co_await bl::resetPwd(std::move(body));
}

}  // namespace korvella::utils
