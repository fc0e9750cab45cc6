// Password reset: prove the e-mail or phone with a "reset_pwd" code, then set
// the new password. The account is the phone when given, else the e-mail.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/utils/login_and_register_utils.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/models/account_bodies.h"

namespace korvella::utils {

struct ResetAccount {
  std::optional<QString> email;
  std::optional<QString> phone;
  std::optional<std::int64_t> areaCode;
};

// The desktop hand-over from the code page to the reset page.
struct ResetPasswordWebData {
  std::optional<QString> email;
  std::optional<QString> phone;
  std::int64_t areaCode = 0;
  QString code;
};

class PasswordReset {
 public:
  // phonePassword when a phone was given (even an empty one).
  static LoginStyle channel(const ResetAccount& a) {
    return a.phone ? LoginStyle::phonePassword : LoginStyle::emailPassword;
  }
  static QString account(const ResetAccount& a);
  static QString shownAccount(const ResetAccount& a);
  static api::SendVerificationCodeBody codeBody(const ResetAccount& a);
  static models::SignInBody resetBody(const ResetAccount& a, const QString& code, const QString& password);

  // A success toast and true when the code was sent.
  static QCoro::Task<bool> sendCode(ResetAccount a);
  static QCoro::Task<bool> checkCode(ResetAccount a, QString code);
  static QCoro::Task<bool> reset(ResetAccount a, QString code, QString password);
};

}  // namespace korvella::utils
