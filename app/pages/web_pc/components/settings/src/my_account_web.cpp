/*
 * Decides which dialog an account row opens, from the identifier and the state of the signed-in
 * user, and then opens it. The user is read from the shared signed-in state on each call and not
 * kept, while a listener on that state emits changed() so that QML reads again. One static
 * decision serves both the query and the opening, so the two cannot disagree for the same user.
 */
#include "my_account_web.h"

#include "account_dialogs_web.h"

#include "app/routes/generated/app_routes.h"
#include "app/pages/settings/src/account_settings_models.h"
#include "app/utils/account_utils.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "router/src/router.h"

namespace korvella::webpc::settings {
namespace {
const api::LoggedInUser* account() { return bl::loggedInUser().value().user.get(); }

bool blank(const std::string& text) { return QString::fromStdString(text).trimmed().isEmpty(); }
}  // namespace

// The listener captures this, so the destructor has to remove it.
MyAccountWeb::MyAccountWeb(QObject* parent) : QObject(parent) {
  listener_ = bl::loggedInUser().addListener([this] { emit changed(); });
}

MyAccountWeb::~MyAccountWeb() { bl::loggedInUser().removeListener(listener_); }

// A missing user counts as having no email or phone. An email that is present and verified, or a
// phone that is present, leaves the switch and is decided by whether the account may unbind.
MyAccountWeb::Edit MyAccountWeb::editAction(Identifier identifier, const api::LoggedInUser* user) {
  switch (identifier) {
    case Nickname:
      return UserProfile;
    case Username:
      return UsernameDialog;
    case Email:
      if (!user || blank(user->email)) return NewEmailDialog;
      if (!user->emailVerified) return EmailBindDialog;
      break;
    case Phone:
      if (!user || user->phone.empty()) return PhoneNumberDialog;
      break;
  }
  return utils::AccountUtils::checkAccountCanUnbind(user) ? UnbindConfirm : UnbindNotice;
}

QString MyAccountWeb::phone() const {
  const auto* user = account();
  return user ? QString::fromStdString(user->phone) : QString();
}

// Gives -1 when there is no user or the stored code is 0 or less, so callers test for a value
// above 0.
int MyAccountWeb::areaCode() const {
  const auto* user = account();
  return user && user->areaCode > 0 ? int(user->areaCode) : -1;
}

int MyAccountWeb::edit(int identifier) const { return editAction(Identifier(identifier), account()); }

void MyAccountWeb::openChange(int identifier, const QString& presentName) const {
  AccountDialogsWeb::installDesktopPorts();
  switch (editAction(Identifier(identifier), account())) {
    case UserProfile:
    case UnbindNotice:
      // Nothing is opened here for these two; the caller can tell them apart through edit().
      return;
    case UsernameDialog:
      return AccountDialogsWeb::showChangeUsernameDialog(presentName);
    case NewEmailDialog:
      if (const auto& open = utils::accountPorts().showNewEmailDialog) open();
      return;
    case EmailBindDialog:
      return AccountDialogsWeb::showChangeEmailDialog(false);
    case PhoneNumberDialog:
      return AccountDialogsWeb::showChangePhoneNumDialog();
    case UnbindConfirm:
      if (Identifier(identifier) == Email) return AccountDialogsWeb::showChangeEmailDialog(true);
      // Without the record's area code no code could reach the phone.
      if (areaCode() > 0) AccountDialogsWeb::showChangePhoneVerifyDialog(phone(), areaCode(), true);
      return;
  }
}

void MyAccountWeb::openDeleteAccount() const {
  if (auto* r = utils::rootRouter()) r->pushLocation(routes::DeleteAccountPageRoute{}.location());
}

}  // namespace korvella::webpc::settings
