// The e-mail verification loop: the service pushes emailRegister or emailVerify
// over the event socket once the link in the e-mail was opened; the client
// records the account as verified and returns home.
#pragma once

#include <functional>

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
};

}  // namespace korvella::utils
