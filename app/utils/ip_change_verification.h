// The check after a sign-in from a changed network address: the code goes to
// the signed-in account's phone when it has one, else to its e-mail, and the
// reminder names the same place.
#pragma once

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include "app/routes/generated/app_routes.h"
#include "app/utils/login_and_register_utils.h"
#include "data_access_layer/src/api/account_api.h"

namespace korvella::utils {

class IpChangeVerification {
 public:
  // phonePassword when the record has a phone, else emailPassword.
  static LoginStyle channel();
  // "+<dial> <phone>" or the e-mail (empty when neither).
  static QString shownAccount();
  static QString reminderMessage();
  static api::SendVerificationCodeBody codeBody();

  // Sends the "sms_check" code; a success toast and true when sent.
  static QCoro::Task<bool> sendCode();
  // Checks the code; on success the record is checked and the root goes home.
  static QCoro::Task<bool> verify(QString code);

  // The reminder: on the desktop the tip, whose OK opens the desktop sign-in's step;
  // true when confirmed.
  static QCoro::Task<bool> showIPChangeVerification();
  // Shows `prompt` (a confirmation route), whose OK closes it and opens the verification page.
  static void promptVerification(routes::ConfirmationSheetRoute prompt);
};

// The desktop tip: "Tips", the message, one "OK"; true when confirmed.
QCoro::Task<bool> showAddressChangedTip(QString message);

}  // namespace korvella::utils
