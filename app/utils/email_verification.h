// The e-mail verification loop: the service pushes emailRegister or emailVerify
// over the event socket once the link in the e-mail was opened; the client
// records the account as verified and returns home.
#pragma once

#include <QtCore/QString>

#include <functional>

#include <qcoro/qcorotask.h>

namespace korvella::ws {
class SocketConnection;
}

namespace korvella::utils {

class EmailVerification {
 public:
  // The signed-in user copied with the e-mail checked and verified; nothing when signed out.
  static void applyVerified();
  // Subscribes to both commands for the home screen's life.
  static void emailCheckListen();
  static void emailCheckListen(ws::SocketConnection& socket);
  static void disposeEmailCheckListen();
  static bool listening();
  // Clears the desktop shell's verification strip; the shell installs it.
  static std::function<void()>& clearVerificationStrip();

  // The address-change page: true when no account uses the address (else the service's message shows).
  static QCoro::Task<bool> newEmailFree(QString email);
  // The password check ("modify_email"), then the new address; the record keeps its check status and
  // verified flag. Then the sign-in cache, home and HomePageNeedEmailVerifyEvent. False, with nothing
  // changed, when the service refuses either step (its message shows).
  static QCoro::Task<bool> changeEmail(QString email, QString password);
};

}  // namespace korvella::utils
