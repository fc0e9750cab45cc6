/*
 * Opens the desktop account dialogs as routes on the root stack and runs the account steps behind
 * their buttons. The static show functions push a QML page with its starting properties, and the
 * instance methods wrap a coroutine in a Pending for the button that started it. Steps report
 * failure by throwing, so whatever closes a dialog or reports success stands after the awaits and
 * is skipped when one fails. Shared e-mail steps reach the desktop prompts through
 * utils::accountPorts(), which is why the ports are installed before those steps run.
 */
#include "account_dialogs_web.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/global_events/src/session_processors.h"
#include "app/pages/settings/src/account_settings_models.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/account_utils.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/http/http_result.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::webpc::settings {
namespace {
using utils::AccountUtils;

QUrl dialogFile(const char* name) {
  return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/WebPc/Settings/%1.qml").arg(QLatin1String(name)));
}

// The card of every account dialog: its own title block, no close icon, the barrier closes it.
void pushCard(const char* file, QVariantMap properties = {}) {
  components::DialogRouteOptions options;
  options.dialog = {{"childSource", dialogFile(file)},
                    {"childProperties", properties},
                    {"showDialogClose", false},
                    {"padding", QVariantMap{{"left", 24}, {"top", 28}, {"right", 24}, {"bottom", 24}}}};
  components::pushDialogRoute(std::move(options));
}

// Pops whatever is on top of the root stack, so call it only while the caller's own dialog is
// still the top route.
void closeTopDialog() {
  if (auto* r = utils::rootRouter()) r->pop();
}

design::Pending* pending(QCoro::Task<> task, QObject* parent) {
  return design::Pending::fromTask(std::move(task), parent);
}

// The answer has three outcomes: true goes on to the full-screen verification, false leads to the
// sign-in page, and no value at all does neither.
QCoro::Task<> askForVerification() {
  const auto& t = l10n::tr();
  components::ConfirmationOptions options;
  options.okText = t.useEmailVerification();
  options.cancelText = t.homeSignOut();
  options.barrierDismissible = false;
  // The task is built in its own statement and awaited later, so no argument temporaries live
  // inside the co_await expression.
  QCoro::Task<std::optional<bool>> asked =
      components::showConfirmationDialog(utils::rootRouter(), {}, t.needVerificationText(), t.needVerification(),
                                         std::move(options));
  const std::optional<bool> answer = co_await std::move(asked);
  if (answer.value_or(false))
    AccountDialogsWeb::showEmailVerificationFullScreenDialog();
  else if (answer.has_value())
    global_events::jumpToLoginPage();
}
}  // namespace

AccountDialogsWeb::AccountDialogsWeb(QObject* parent) : QObject(parent) {}

void AccountDialogsWeb::showChangeUsernameDialog(const QString& presentName) {
  pushCard("ChangeUsernameDialog", {{"presentName", presentName}});
}

void AccountDialogsWeb::showChangeEmailDialog(bool unbind) { pushCard("ChangeEmailDialog", {{"unbind", unbind}}); }

void AccountDialogsWeb::showChangeEmailVerifyDialog() { pushCard("ChangeEmailVerifyDialog"); }

void AccountDialogsWeb::showChangePhoneNumDialog() { pushCard("ChangePhoneNumDialog"); }

void AccountDialogsWeb::showChangePhoneVerifyDialog(const QString& phone, int areaCode, bool unbind) {
  pushCard("ChangePhoneVerifyDialog", {{"phone", phone}, {"areaCode", areaCode}, {"unbind", unbind}});
}

// A QCoro task starts at once and keeps running after its handle is destroyed, so dropping the
// handle here does not cancel the prompt.
void AccountDialogsWeb::showEmailVerificationDialog() {
  // Nobody waits for the answer: the task runs on by itself.
  [[maybe_unused]] QCoro::Task<> asked = askForVerification();
}

// Both ways out are shut: the barrier through the route's flag, the back action through the page
// property. The page and its properties travel in the extra value, so it must be pushed together
// with the location.
void AccountDialogsWeb::showEmailVerificationFullScreenDialog() {
  routes::DialogRoute route;
  route.barrierDismissible = false;
  route.isTransparent = true;
  route.removePadding = true;
  route.extra.view = routes::QmlView{dialogFile("EmailVerificationFullScreenDialog"),
                                     {{QLatin1String(components::kBackDismissibleKey), false}}};
  if (auto* r = utils::rootRouter()) r->pushLocation(route.location(), route.extraValue());
}

// The shared ports go in first because the next line replaces one of them; the reverse order could
// overwrite the desktop prompt. Calling this again just assigns the same ports.
void AccountDialogsWeb::installDesktopPorts() {
  ::korvella::settings::installAccountPorts();
  utils::accountPorts().showEmailVerificationDialog = [](const QString&) { showEmailVerificationDialog(); };
}

// The ports are installed here because the dialog is opened through one of them; an unset port
// makes this a no-op.
void AccountDialogsWeb::openNewEmail() const {
  installDesktopPorts();
  if (const auto& open = utils::accountPorts().showNewEmailDialog) open();
}

// Empty when nobody is signed in.
QString AccountDialogsWeb::currentEmail() const {
  const auto* user = bl::loggedInUser().value().user.get();
  return user ? QString::fromStdString(user->email) : QString();
}

// Emits only on a real change, so setting the same text twice in a row goes unnoticed by the page.
void AccountDialogsWeb::setUsernameError(const QString& error) {
  if (usernameError_ == error) return;
  usernameError_ = error;
  emit usernameErrorChanged();
}

design::Pending* AccountDialogsWeb::changeUsername(const QString& username, const QString& password) {
  // Clearing first lets the same refusal be signalled again on a second try; otherwise
  // setUsernameError would drop it as unchanged.
  setUsernameError({});
  // The lambda captures nothing: a coroutine copies its parameters into its own frame, while
  // captures would die with the temporary lambda. The object comes as a QPointer because it may be
  // destroyed during the request.
  return pending(
      [](QPointer<AccountDialogsWeb> self, QString username, std::string password) -> QCoro::Task<> {
        models::CheckAccountBody body;
        body.checkContent = username.toStdString();
        body.checkType = models::CheckAccountType::username;
        QCoro::Task<std::pair<int, QString>> asked = AccountUtils::checkAccountFree(std::move(body));
        const auto [code, message] = co_await std::move(asked);
        // A refusal goes two ways: its text to the username field, if the object still exists, and
        // an exception that ends the task before the password is used.
        if (code != bl::kCodeSuccess) {
          if (self) self->setUsernameError(message);
          throw dal::HttpBusinessError(message, code);
        }
        // Looked up after the await, since the user may have signed out while the name was being
        // checked.
        const auto* user = bl::loggedInUser().value().user.get();
        auto* c = provider::Container::root();
        if (!user || !c) throw std::runtime_error("signed out");
        QCoro::Task<> changed = c->notifier(bl::userProvider(user->userId)).changeUsername(std::move(password),
                                                                                           username.toStdString());
        co_await std::move(changed);
        design::Toast::instance()->success(l10n::tr().modifiedSuccessfully());
        closeTopDialog();
      }(this, username, password.toStdString()),
      this);
}

// AccountUtils reports failure as false; it is turned into an exception because that is how a task
// tells its Pending that it failed.
design::Pending* AccountDialogsWeb::sendEmailCode() {
  return pending(
      []() -> QCoro::Task<> {
        if (!co_await AccountUtils::sendEmailCode()) throw std::runtime_error("not sent");
      }(),
      this);
}

// The ports come first so that a verification prompt raised by the shared step is the desktop one.
design::Pending* AccountDialogsWeb::unbindEmail(const QString& code) {
  installDesktopPorts();
  // The step closes this dialog itself before it offers the rebinding.
  return pending(AccountUtils::checkVerifyEmailCode(routes::EditEmailVerifyPageType::unbind, code), this);
}

design::Pending* AccountDialogsWeb::sendPhoneCode(int areaCode, const QString& phone) {
  return pending(
      [](int64_t areaCode, QString phone) -> QCoro::Task<> {
        if (!co_await AccountUtils::sendPhoneCode(areaCode, phone)) throw std::runtime_error("not sent");
      }(areaCode, phone),
      this);
}

// A rejected code throws out of the await, so the dialog stays open for another try; it closes
// only after the check has passed.
design::Pending* AccountDialogsWeb::verifyPhone(const QString& phone, int areaCode, bool unbind,
                                                const QString& code) {
  return pending(
      [](QString phone, int64_t areaCode, bool unbind, QString code) -> QCoro::Task<> {
        const auto type = unbind ? routes::EditPhoneNumberPageType::unbind : routes::EditPhoneNumberPageType::bind;
        QCoro::Task<> checked = AccountUtils::checkVerifyPhoneCode(phone, areaCode, type, code);
        co_await std::move(checked);
        closeTopDialog();
      }(phone, areaCode, unbind, code),
      this);
}

}  // namespace korvella::webpc::settings
