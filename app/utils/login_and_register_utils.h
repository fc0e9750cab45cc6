// The operations the sign-in and sign-up screens share: restoring the
// remembered account into a form, signing in (or linking an outside account
// while signing in), sign-in codes, the phone existence check, the
// registration e-mail, the default avatars and the way into password reset.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "app/routes/src/route_extras.h"

namespace korvella::utils {

enum class LoginStyle { phonePassword, phoneCode, emailPassword };

enum class EditPhoneNumberPageType { bind, unbind };

// The account a step of the desktop sign-in works on.
struct AccountWebData {
  std::optional<QString> email;
  std::optional<QString> phone;
  std::optional<std::int64_t> areaCode;
  std::optional<EditPhoneNumberPageType> type;
};

// The form's values by field name: "email", "phone", "password", "code".
using SignInForm = QVariantMap;

class LoginAndRegisterUtils {
 public:
  // The remembered account as the form's initial values. With a style it chooses the style and
  // fills the phone text; without one it returns an empty map and touches neither.
  static SignInForm loginInit(LoginStyle* style, QString* phoneText);

  // Signs in with the form (or links `thirdParty` while signing in). One sign-in runs at a time:
  // a second call while one is in flight returns at once. `page` is the page that asked; its
  // follow-ups run only while it exists. `onFailure` runs for a refused sign-in.
  static QCoro::Task<> loginSubmit(SignInForm form, LoginStyle style, QPointer<QObject> page,
                                   std::optional<routes::ThirdPartyInfo> thirdParty, std::function<void()> onFailure);
  static bool signInInFlight();

  // Asks for an SMS sign-in code for the form's phone; false when the phone is invalid or refused.
  static QCoro::Task<bool> sendCode(QString phone);
  static QCoro::Task<std::pair<bool, QString>> checkPhoneExist(QString phone, std::int64_t areaCode);
  static QCoro::Task<> sendRegisterEmail();
  static QStringList avatars();

  // Signs in with an outside provider's identity: home when linked, the option page when the identity is
  // linked to no account (while `page` exists), the service's message otherwise.
  static QCoro::Task<> thirdPartySignIn(routes::ThirdPartyInfo info, QPointer<QObject> page);
  // Creates an account for the identity with only a username; the service's code (1000: signed in, home).
  static QCoro::Task<int> thirdPartyRegister(routes::ThirdPartyInfo info, QString username);

  // Validates the account field and opens the reset flow; answers the validation result.
  static QCoro::Task<bool> gotoForgetPassword(SignInForm form, LoginStyle style, QPointer<QObject> page);

 private:
  static QCoro::Task<> submitOnce(SignInForm form, LoginStyle style, QPointer<QObject> page,
                                  std::optional<routes::ThirdPartyInfo> thirdParty, std::function<void()> onFailure);

};

// The image host of the default avatars; a deployment setting.
QString& avatarHost();

}  // namespace korvella::utils
