// The desktop dialogs behind My Account's "Edit" buttons: the username, e-mail and phone changes and the
// e-mail verification prompts. Each opens as a dialog route on the root stack and closes itself when done;
// the account steps themselves are AccountUtils', shared with the phone pages.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>

#include "kvl_design/src/components/button/pending.h"

namespace korvella::webpc::settings {

class AccountDialogsWeb : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The service's refusal of the name last asked for, shown on the username field.
  Q_PROPERTY(QString usernameError READ usernameError NOTIFY usernameErrorChanged FINAL)
 public:
  explicit AccountDialogsWeb(QObject* parent = nullptr);

  static void showChangeUsernameDialog(const QString& presentName);
  // bind: the address is unverified; unbind: a verified address is about to be removed.
  static void showChangeEmailDialog(bool unbind);
  static void showChangeEmailVerifyDialog();
  static void showChangePhoneNumDialog();
  static void showChangePhoneVerifyDialog(const QString& phone, int areaCode, bool unbind);
  // "Need verification": neither the barrier nor Escape closes it; "Sign Out" returns to the sign-in page.
  static void showEmailVerificationDialog();
  static void showEmailVerificationFullScreenDialog();
  // Makes the e-mail binding step ask with the desktop prompt above.
  static void installDesktopPorts();

  QString usernameError() const { return usernameError_; }

  Q_INVOKABLE void openChangeEmailVerify() const { showChangeEmailVerifyDialog(); }
  Q_INVOKABLE void openNewEmail() const;
  Q_INVOKABLE void openEmailVerificationFullScreen() const { showEmailVerificationFullScreenDialog(); }
  Q_INVOKABLE void openPhoneVerify(const QString& phone, int areaCode) const {
    showChangePhoneVerifyDialog(phone, areaCode, false);
  }
  Q_INVOKABLE QString currentEmail() const;

  // The name must be free (the service's message lands in usernameError), then the password is checked and
  // the name saved; the dialog closes after "Modified successfully".
  Q_INVOKABLE korvella::design::Pending* changeUsername(const QString& username, const QString& password);
  Q_INVOKABLE korvella::design::Pending* sendEmailCode();
  // Checks the code, unbinds the address, closes the dialog and offers to bind a new one.
  Q_INVOKABLE korvella::design::Pending* unbindEmail(const QString& code);
  Q_INVOKABLE korvella::design::Pending* sendPhoneCode(int areaCode, const QString& phone);
  Q_INVOKABLE korvella::design::Pending* verifyPhone(const QString& phone, int areaCode, bool unbind,
                                                     const QString& code);

 signals:
  void usernameErrorChanged();

 private:
  void setUsernameError(const QString& error);
  QString usernameError_;
};

}  // namespace korvella::webpc::settings
