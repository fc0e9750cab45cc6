// The signed-in account's own changes: codes for an e-mail or phone change,
// binding and unbinding sign-in methods, the account page's row decisions,
// the device list and the deletion conditions. Every change reaches the
// signed-in record only after the service accepted it.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/routes/generated/app_routes.h"
#include "app/utils/login_and_register_utils.h"
#include "data_access_layer/src/api/logged_in_user.h"
#include "data_access_layer/src/api/user_api.h"
#include "data_access_layer/src/models/account_bodies.h"

namespace korvella::utils {

using models::CheckAccountType;

// The shown name of a method ("Phone", "Google Account", ...).
QString checkAccountTypeLabel(CheckAccountType type);

// What tapping a sign-in method's row on the account page does.
enum class AccountMethodAction { unbind, bindPhonePage, bindEmailPage, verifyEmailWait, bindOutside };
// The trailing mark of the e-mail row.
enum class EmailRowIcon { none, verified, unverified };

// The signed-in record's method state as the account page shows it.
struct AccountRows {
  static AccountMethodAction methodAction(CheckAccountType type, const api::LoggedInUser& user);
  // The e-mail row is left out while the record holds no verified flag at all.
  static bool emailRowShown(std::optional<bool> emailVerified) { return emailVerified.has_value(); }
  static EmailRowIcon emailIcon(const api::LoggedInUser& user);
  // The address or number, "Bound" for an outside id, else "Unbound".
  static QString trailing(CheckAccountType type, const api::LoggedInUser& user);
  static const std::string& fieldOf(CheckAccountType type, const api::LoggedInUser& user);
  // The already-bound dialog's words: "Your apple account  [Ann]  has been bound to the following account",
  // the bracketed part only with a shown name.
  static QString alreadyBoundText(CheckAccountType type, const QString& displayName);
};

// The device list split as the device manager shows it.
struct DeviceLists {
  api::DeviceResult current;
  std::vector<api::DeviceResult> others;
};

struct DeviceManager {
  // The device whose id is `thisId` is current (the last match wins); the others keep the answer's order
  // without removed ones. A list without this device gets one built from `model` and `computerName`.
  static DeviceLists split(const std::vector<api::DeviceResult>& list, const QString& thisId, const QString& model,
                           const QString& computerName);
  static QString displayName(const std::optional<api::DeviceResult>& device);
  // "<time>- <region> <city>", the time in the locale's long date with the time of day.
  static QString lastLogin(const std::optional<api::DeviceResult>& device);
};

// Deletion needs a safe account that owns no community.
inline bool canDeleteAccount(const api::AccountStatusStruct& status) {
  return status.isSafe && status.ownsNoCommunities;
}

// An acknowledgement call: a refusal shows the service's message and fails, as bl::toastError does.
QCoro::Task<> guardedAck(QCoro::Task<dal::HttpResult<api::Json>> pending);

// What an outside provider's sign-in yielded: the account's id there and its shown name (may be empty).
struct OutsideAccount {
  QString id;
  QString displayName;
};

// The desktop dialogs the operations open; the settings screens install them.
struct AccountPorts {
  // The provider's own sign-in for a binding; nothing when cancelled or when the platform has no such provider.
  std::function<QCoro::Task<std::optional<OutsideAccount>>(CheckAccountType type)> outsideSignIn;
  std::function<void(const QString& email)> showEmailVerificationDialog;
  // True when the user asked to bind a new address.
  std::function<QCoro::Task<bool>()> showEmailUnbindSuccessDialog;
  std::function<void()> showNewEmailDialog;
};
AccountPorts& accountPorts();

class AccountUtils {
 public:
  // At least two sign-in methods (a verified e-mail, phone, Google, Apple, X, Facebook) remain.
  static bool checkAccountCanUnbind();
  static bool checkAccountCanUnbind(const api::LoggedInUser* user);

  // A "modify_email" code to the current address; true when it went out.
  static QCoro::Task<bool> sendEmailCode();
  // A "modify_phone" code to the number.
  static QCoro::Task<bool> sendPhoneCode(int64_t areaCode, QString phone);

  // Checks the "modify_email" code, then unbinds the address (unbind) or leads to the new address (bind).
  // Fails (after a toast) when the code or the unbinding is refused.
  static QCoro::Task<> checkVerifyEmailCode(routes::EditEmailVerifyPageType type, QString code);
  // Checks the "modify_phone" code, then binds the number with its hash or unbinds the phone.
  static QCoro::Task<> checkVerifyPhoneCode(QString phone, int64_t areaCode, routes::EditPhoneNumberPageType type,
                                            QString code);

  // The availability check's answer (1000: free; 1118: bound, the holder as data); a transport failure is
  // shown and raised.
  static QCoro::Task<dal::HttpResult<models::UserStruct>> checkAccount(models::CheckAccountBody body);
  // The answer code and message of the availability check.
  static QCoro::Task<std::pair<int, QString>> checkAccountFree(models::CheckAccountBody body);
  // The address is free: it replaces the account's; otherwise the service's message is shown.
  static QCoro::Task<> checkEmailExists(QString email);
  static QCoro::Task<> modifyEmail(QString email);
  static QCoro::Task<> sendVerifyEmail(QString email);
  // A verified address may be replaced only within ten minutes of a passed "modify_email" code check.
  static bool emailChangeAllowed();
  static void forgetEmailCodeCheck();
  static std::function<QDateTime()>& clock();

  // Unbinds an outside account (Google, Apple, Facebook, X) and clears its id in the record.
  static QCoro::Task<> unbindOutside(CheckAccountType type);
  // Binds the outside account `id` to the signed-in account and records it; a refusal is shown and raised.
  static QCoro::Task<> bindOutside(CheckAccountType type, QString id);

  static int64_t getAreaCode();
  static QString getAccount(const AccountWebData& data);
  static QString getShowAccount(const AccountWebData& data);

  // The record copied with `changes`; nothing while signed out.
  static void updateUser(const api::LoggedInUser::Changes& changes);
};

}  // namespace korvella::utils
