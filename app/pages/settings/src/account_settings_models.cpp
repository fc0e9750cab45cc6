/*
 * Runs the account settings: the sign-in method rows, binding and unbinding, the pages that change
 * a password, name, phone or e-mail, the device list and account deletion. Work that a form waits
 * for is returned to QML as a Pending, while the rest goes through runQuietly(), which drops its
 * errors. Flows over several pages carry their values in the routes, and AccountChange reads them
 * back from the top of the root stack when it is created. The signed-in user is looked up again at
 * each use because it can change during a wait.
 */
#include "app/pages/settings/src/account_settings_models.h"

#include "app/pages/settings/src/account_dialogs.h"

#include <QtCore/QUrl>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/routes/generated/app_routes.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/account_utils.h"
#include "app/utils/login_register_inputs.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/sign_in_rules.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/http_header_utils.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"

namespace korvella::settings {
namespace {

using models::CheckAccountType;
using utils::AccountUtils;

// The availability check's answer for an outside account another user holds.
constexpr int kCodeAlreadyBound = 1118;

// Null when signed out. The pointer belongs to the shared record, so fetch it again after a
// co_await instead of keeping it across one.
const api::LoggedInUser* signedInUser() { return bl::loggedInUser().value().user.get(); }

router::Router* nav() { return utils::rootRouter(); }

// The Pending reports how the coroutine ends, so a coroutine below has to throw to report a
// failure; returning early would count as success.
design::Pending* pending(QCoro::Task<> task, QObject* parent) {
  return design::Pending::fromTask(std::move(task), parent);
}

// Stops at the first page that cannot be popped, so asking for two may close only one.
void popPages(int count) {
  for (int i = 0; i < count; ++i)
    if (auto* r = nav(); !r || !r->pop()) return;
}

// The route entry of the page being created: the top of the root stack.
template <class R>
std::optional<R> topRoute() {
  // Gives the wanted entry only while the page is being created; once another page is pushed, the
  // top is a different route.
  return routes::topRoute<R>(nav());
}

// Returns a copy, which does not follow later changes to the stored user.
std::optional<models::UserStruct> signedInUserStruct() {
  const auto* user = signedInUser();
  auto* c = provider::Container::root();
  if (!user || !c) return std::nullopt;
  const bl::UserState& state = c->read(bl::userProvider(user->userId));
  return state;
}

QCoro::Task<bool> confirm(QString text, QString okText, bool dangerous, bool showCancel) {
  components::ConfirmationOptions options;
  options.okText = okText;
  options.showCancel = showCancel;
  options.dangerous = dangerous;
  // The dialog wants an action to run on confirmation. This one does nothing, because the callers
  // act on the returned answer instead.
  components::DialogAction::Action noAction = [] { return []() -> QCoro::Task<void> { co_return; }(); };
  QCoro::Task<std::optional<bool>> asked =
      components::showConfirmationDialog(nav(), std::move(noAction), std::move(text), QString(), std::move(options));
  const std::optional<bool> answer = co_await std::move(asked);
  // Dismissing the dialog counts as a refusal.
  co_return answer.value_or(false);
}

QCoro::Task<> unbindFlow(CheckAccountType type) {
  const auto& t = l10n::tr();
  // Unbinding the last sign-in method would lock the user out, so this case only shows a notice
  // without a cancel button and ends.
  if (!AccountUtils::checkAccountCanUnbind()) {
    QCoro::Task<bool> told = confirm(t.onlyLoginMethod(), t.iGotIt(), false, false);
    co_await std::move(told);
    co_return;
  }
  QCoro::Task<bool> asked =
      confirm(t.afterUnbinding(utils::checkAccountTypeLabel(type)), t.accountConfirm(), true, true);
  if (!co_await std::move(asked)) co_return;
  // Looked up only now, since the user may have signed out while the dialog was open.
  const auto* user = signedInUser();
  if (!user || !nav()) co_return;
  // E-mail and phone continue on their own pages, opened in unbind mode; the outside accounts are
  // unbound right here.
  if (type == CheckAccountType::email) {
    nav()->pushLocation(routes::EditEmailPageRoute{routes::EditEmailVerifyPageType::unbind}.location());
  } else if (type == CheckAccountType::phone) {
    routes::EditPhoneNumberVerifyPageRoute route{QString::fromStdString(user->phone), user->areaCode,
                                                 routes::EditPhoneNumberPageType::unbind};
    nav()->pushLocation(route.location());
  } else {
    QCoro::Task<> sent = AccountUtils::unbindOutside(type);
    co_await std::move(sent);
  }
}

// The provider's sign-in, then the availability check: free binds it, held by someone else shows that user.
QCoro::Task<> bindFlow(CheckAccountType type) {
  const auto& t = l10n::tr();
  QCoro::Task<bool> asked = confirm(t.wantsToOpen(utils::checkAccountTypeLabel(type)), t.accountOpen(), false, true);
  if (!co_await std::move(asked)) co_return;
  // A copy, so the function stays alive through the wait even if the port is replaced meanwhile.
  const auto signIn = utils::accountPorts().outsideSignIn;
  if (!signIn) co_return;
  QCoro::Task<std::optional<utils::OutsideAccount>> signedIn = signIn(type);
  const std::optional<utils::OutsideAccount> account = co_await std::move(signedIn);
  // No account or an empty id means that the sign-in was given up, and nothing is sent.
  if (!account || account->id.isEmpty()) co_return;
  models::CheckAccountBody body;
  body.checkContent = account->id.toStdString();
  body.checkType = type;
  QCoro::Task<dal::HttpResult<models::UserStruct>> checked = AccountUtils::checkAccount(std::move(body));
  const dal::HttpResult<models::UserStruct> answer = co_await std::move(checked);
  // Success binds the account and 1118 shows who holds it. With another code the flow ends here
  // without binding.
  if (answer.code == bl::kCodeSuccess) {
    QCoro::Task<> bound = AccountUtils::bindOutside(type, account->id);
    co_await std::move(bound);
  } else if (answer.code == kCodeAlreadyBound) {
    // The empty function leaves the dialog without a confirm action, and a reply without a user
    // shows an empty card instead of failing.
    QCoro::Task<std::optional<bool>> told =
        showAccountAlreadyBindDialog({}, utils::AccountRows::alreadyBoundText(type, account->displayName),
                                     t.bindingFailed(), answer.data.value_or(models::UserStruct{}));
    co_await std::move(told);
  }
}

// No provider's own sign-in runs on this computer: a small sign-in panel of ours stands in for Apple and
// Facebook; Google has none here, so its binding ends before any request.
QCoro::Task<std::optional<utils::OutsideAccount>> standInSignIn(CheckAccountType type) {
  if (type != CheckAccountType::apple && type != CheckAccountType::facebook) co_return std::nullopt;
  routes::DialogRoute route;
  route.barrierDismissible = true;
  route.extra.view = routes::QmlView{
      QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Settings/OutsideSignInDialogBody.qml")),
      {{"title", l10n::tr().outsideSignInTitle(utils::checkAccountTypeLabel(type))}}};
  router::Router* router = nav();
  if (!router) co_return std::nullopt;
  auto pending = router->pushLocation(route.location(), route.extraValue());
  // A dismissed dialog gives a value that turns into an empty map, so the id below comes out empty
  // and the sign-in counts as given up.
  const QVariantMap answer = (co_await pending->wait()).toMap();
  // Spaces alone are no id: "  42 " becomes "42", while "   " ends without an account.
  const QString id = answer.value(QStringLiteral("id")).toString().trimmed();
  if (id.isEmpty()) co_return std::nullopt;
  co_return utils::OutsideAccount{id, answer.value(QStringLiteral("name")).toString().trimmed()};
}

// Callers drop the returned task, so this is the last place that can catch an error. The task is
// moved in, which keeps it alive until it finishes.
QCoro::Task<> runQuietly(QCoro::Task<> task) {
  try {
    co_await std::move(task);
  } catch (const std::exception&) {  // the failure was shown where it happened
  }
}

void toastSuccess(const QString& text) { design::Toast::instance()->success(text); }

}  // namespace

// Fills only ports that are still empty, so it can run from each model's constructor and leaves a
// port set earlier as it is.
void installAccountPorts() {
  auto& ports = utils::accountPorts();
  if (!ports.outsideSignIn) ports.outsideSignIn = standInSignIn;
  if (!ports.showEmailVerificationDialog)
    ports.showEmailVerificationDialog = [](const QString& email) {
      // The texts are looked up when the dialog opens, so they follow the language in use then,
      // not the one at installation.
      components::DialogRouteOptions options;
      options.dialog = {{"title", QVariantMap{{"title", l10n::tr().verifyEmailAddress()},
                                              {"subtitle", l10n::tr().checkYourInbox(email)}}},
                        {"button", QVariantMap{{"type", "oneOk"}, {"okText", l10n::tr().iGotIt()}}}};
      components::pushDialogRoute(std::move(options));
    };
  if (!ports.showEmailUnbindSuccessDialog)
    ports.showEmailUnbindSuccessDialog = []() -> QCoro::Task<bool> {
      // Anything but "Rebind" leaves the page, like "OK".
      QCoro::Task<std::optional<bool>> asked = showEmailUnbindSuccessDialog();
      const std::optional<bool> answer = co_await std::move(asked);
      co_return answer.value_or(false);
    };
  if (!ports.showNewEmailDialog)
    ports.showNewEmailDialog = [] {
      components::DialogRouteOptions options;
      options.dialog = {
          {"title", QVariantMap{{"title", l10n::tr().bindNewEmail()}}},
          {"childSource", QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Settings/NewEmailDialog.qml"))}};
      components::pushDialogRoute(std::move(options));
    };
}

// ---- account rows -------------------------------------------------------------

AccountSettingsModel::AccountSettingsModel(QObject* parent) : QObject(parent) {
  // Comes before any row can be tapped, since bindFlow() ends silently without a sign-in port.
  installAccountPorts();
  // The subscription moves to the new user before the signal goes out, so QML reads its rows again
  // with the right record followed.
  listener_ = bl::loggedInUser().addListener([this] {
    followUserRecord();
    emit changed();
  });
  // The listener covers later changes; this call covers a user who is already signed in.
  followUserRecord();
}

// The listener holds `this` and the login record is shared beyond this model, so it has to be
// removed here.
AccountSettingsModel::~AccountSettingsModel() { bl::loggedInUser().removeListener(listener_); }

// Keeps one subscription, to the record of whoever is signed in, and moves it when the user
// changes.
void AccountSettingsModel::followUserRecord() {
  const auto* user = signedInUser();
  const std::string userId = user ? user->userId : std::string();
  // Returns early when this user is already followed or when nobody was and is signed in. The same
  // user without a subscription, as after a call with no container, goes on and tries again.
  if (userId == followedUserId_ && (userRecord_ || userId.empty())) return;
  followedUserId_ = userId;
  // The old user's subscription is dropped first, so signing out or a missing container leaves
  // none behind.
  userRecord_.reset();
  auto* c = provider::Container::root();
  if (userId.empty() || !c) return;
  userRecord_ = std::make_unique<provider::Subscription>(
      c->listen(bl::userProvider(userId), [this](const bl::UserState*, const bl::UserState&) { emit changed(); }));
}

bool AccountSettingsModel::signedIn() const { return signedInUser() != nullptr; }

QString AccountSettingsModel::username() const {
  const auto user = signedInUserStruct();
  return user ? QString::fromStdString(user->username) : QString();
}

QString AccountSettingsModel::displayName() const {
  const auto user = signedInUserStruct();
  return user ? bl::displayName(*user) : QString();
}

bool AccountSettingsModel::emailShown() const {
  const auto* user = signedInUser();
  // The stored record always carries the flag; see AccountRows::emailRowShown.
  return user && utils::AccountRows::emailRowShown(user->emailVerified);
}

// The method number is cast straight to CheckAccountType, so this class's Email, Phone and other
// values must equal the ones there.
QString AccountSettingsModel::trailing(int method) const {
  const auto* user = signedInUser();
  return user ? utils::AccountRows::trailing(CheckAccountType(method), *user) : QString();
}

QString AccountSettingsModel::emailText() const { return trailing(Email); }
// Signed out gives 0; otherwise the number is that of the icon enum.
int AccountSettingsModel::emailIcon() const {
  const auto* user = signedInUser();
  return user ? int(utils::AccountRows::emailIcon(*user)) : 0;
}
QString AccountSettingsModel::phoneText() const { return trailing(Phone); }
QString AccountSettingsModel::googleText() const { return trailing(Google); }
QString AccountSettingsModel::appleText() const { return trailing(Apple); }
QString AccountSettingsModel::facebookText() const { return trailing(Facebook); }

void AccountSettingsModel::open(const QString& location) {
  if (auto* r = nav()) r->pushLocation(location);
}

// The action is chosen from the record as it is at the tap. The two flows are started without
// waiting, so the tap returns at once.
void AccountSettingsModel::tapMethod(int method) {
  const auto* user = signedInUser();
  if (!user || !nav()) return;
  const auto type = CheckAccountType(method);
  switch (utils::AccountRows::methodAction(type, *user)) {
    case utils::AccountMethodAction::unbind:
      runQuietly(unbindFlow(type));
      break;
    case utils::AccountMethodAction::bindOutside:
      runQuietly(bindFlow(type));
      break;
    case utils::AccountMethodAction::bindPhonePage:
      open(routes::EditPhoneNumberPageRoute{}.location());
      break;
    case utils::AccountMethodAction::bindEmailPage:
      open(routes::EditEmailConfirmPageRoute{}.location());
      break;
    case utils::AccountMethodAction::verifyEmailWait:
      open(routes::VerifyEmailAddressWaitPageRoute{true}.location());
      break;
  }
}

// ---- form rules -------------------------------------------------------------------

QString AccountForms::oldPasswordError(const QString& text) {
  // An empty result means no error, here and in the other checks of this class. Whether the old
  // password is right is left to the service.
  return text.isEmpty() ? l10n::tr().oldPassword() : QString();
}

// From 6 to 20 characters pass, both ends included: 5 gives the minimum message and 21 the maximum
// one. The empty text is tested first, or it would get the minimum message.
QString AccountForms::newPasswordError(const QString& text) {
  const auto& t = l10n::tr();
  if (text.isEmpty()) return t.newPassword();
  if (text.size() < 6) return t.passwordMinLength();
  if (text.size() > 20) return t.passwordMaxLength();
  return {};
}

QString AccountForms::usernameError(const QString& text) {
  return utils::validateField(utils::SignInField::username, text).value_or(QString());
}

// The number is judged by the rules of the chosen region, so the same digits can pass for one
// country and fail for another.
QString AccountForms::phoneError(const QString& text, const QString& isoCode) {
  if (text.isEmpty()) return l10n::tr().enterYourPhoneNumber();
  return utils::isValidPhoneForRegion(text, isoCode) ? QString() : l10n::tr().phoneFormatIncorrect();
}

QString AccountForms::emailError(const QString& text) {
  if (text.isEmpty()) return l10n::tr().enterNewEmailAddress();
  return utils::isEmail(text) ? QString() : l10n::tr().emailFormatIncorrect();
}

QString AccountForms::passwordFiltered(const QString& text) {
  return utils::filterFieldText(utils::SignInField::password, text);
}
QString AccountForms::usernameFiltered(const QString& text) {
  return utils::filterFieldText(utils::SignInField::username, text);
}

// An estimate is made from the text and then sorted into a strength class, passed on as a number.
int AccountForms::passwordStrength(const QString& text) {
  return int(utils::passwordStrengthOf(utils::estimatePasswordStrength(text)));
}
int AccountForms::selectedAreaCode() { return int(AccountUtils::getAreaCode()); }
QString AccountForms::selectedIsoCode() { return utils::LoginRegisterInputs::changeCountryValue().value().isoCode; }

// ---- change pages ---------------------------------------------------------------

AccountChange::AccountChange(QObject* parent) : QObject(parent) {
  installAccountPorts();
  // At most one of these routes is on top. On a page whose route is not listed, the members keep
  // their defaults.
  if (const auto phone = topRoute<routes::EditPhoneNumberVerifyPageRoute>()) {
    phone_ = phone->phoneNumber;
    areaCode_ = phone->areaCode;
    unbind_ = phone->type == routes::EditPhoneNumberPageType::unbind;
  } else if (const auto email = topRoute<routes::EditEmailVerifyPageRoute>()) {
    unbind_ = email->type == routes::EditEmailVerifyPageType::unbind;
  } else if (const auto emailPage = topRoute<routes::EditEmailPageRoute>()) {
    unbind_ = emailPage->type == routes::EditEmailVerifyPageType::unbind;
  } else if (const auto name = topRoute<routes::EditUsernameConfirmPageRoute>()) {
    userName_ = name->userName;
  }
}

QString AccountChange::currentEmail() const {
  const auto* user = signedInUser();
  return user ? QString::fromStdString(user->email) : QString();
}

// Both passwords go in as arguments, so the coroutine holds its own copies and does not depend on
// this object, whose page it closes itself.
design::Pending* AccountChange::changePassword(const QString& oldPassword, const QString& password) {
  return pending(
      [](std::string oldPassword, std::string password) -> QCoro::Task<> {
        const api::AccountApi api(dal::dio());
        QCoro::Task<dal::HttpResult<api::Json>> sent = api.modifyPassword(std::move(oldPassword), std::move(password));
        co_await utils::guardedAck(std::move(sent));
        // The page closes before the notice is pushed; the other way round, the pop would take the
        // notice away.
        popPages(1);
        const auto& t = l10n::tr();
        components::DialogRouteOptions options;
        // Neither a tap outside nor a close button ends this notice, only its one button.
        options.barrierDismissible = false;
        options.dialog = {{"title", QVariantMap{{"title", t.reminderTitle()}, {"subtitle", t.passwordChangedTip()}}},
                          {"showDialogClose", false},
                          {"button", QVariantMap{{"type", "oneOk"}, {"okText", t.iGotIt()}}}};
        components::pushDialogRoute(std::move(options));
      }(oldPassword.toStdString(), password.toStdString()),
      this);
}

design::Pending* AccountChange::checkUsername(const QString& username) {
  return pending(
      [](QString username) -> QCoro::Task<> {
        models::CheckAccountBody body;
        body.checkContent = username.toStdString();
        body.checkType = CheckAccountType::username;
        QCoro::Task<std::pair<int, QString>> asked = AccountUtils::checkAccountFree(std::move(body));
        const auto [code, message] = co_await std::move(asked);
        // The throw keeps the user on this page even when the message is blank and no toast
        // appears.
        if (code != bl::kCodeSuccess) {
          if (!message.trimmed().isEmpty()) bl::toastFunc()(message);
          throw dal::HttpBusinessError(message, code);
        }
        // The checked name travels in the route, and the next page's AccountChange reads it back
        // as userName_.
        if (auto* r = nav()) r->pushLocation(routes::EditUsernameConfirmPageRoute{username}.location());
      }(username),
      this);
}

design::Pending* AccountChange::changeUsername(const QString& password) {
  return pending(
      [](std::string password, std::string username) -> QCoro::Task<> {
        const auto* user = signedInUser();
        auto* c = provider::Container::root();
        // Returning here would tell the form that the name was changed.
        if (!user || !c) throw std::runtime_error("signed out");
        QCoro::Task<> changed =
            c->notifier(bl::userProvider(user->userId)).changeUsername(std::move(password), username);
        co_await std::move(changed);
        design::Toast::instance()->warning(l10n::tr().modifiedSuccessfully());
        // Closes the confirm page and the name page below it, which checkUsername() had left in
        // the stack.
        popPages(2);
      }(password.toStdString(), userName_.toStdString()),
      this);
}

// Asks whether the number is free before a code is requested. A free one opens the verify page,
// with the number, area code and bind mode in its route.
design::Pending* AccountChange::checkPhone(const QString& phone, int areaCode) {
  return pending(
      [](QString phone, int64_t areaCode) -> QCoro::Task<> {
        models::CheckAccountBody body;
        body.checkContent = phone.toStdString();
        body.checkType = CheckAccountType::phone;
        QCoro::Task<std::pair<int, QString>> asked = AccountUtils::checkAccountFree(std::move(body));
        const auto [code, message] = co_await std::move(asked);
        if (code != bl::kCodeSuccess) {  // in use or refused
          bl::toastFunc()(message);
          throw dal::HttpBusinessError(message, code);
        }
        if (auto* r = nav())
          r->pushLocation(routes::EditPhoneNumberVerifyPageRoute{phone, areaCode, routes::EditPhoneNumberPageType::bind}
                              .location());
      }(phone, areaCode),
      this);
}

design::Pending* AccountChange::sendPhoneCode() {
  return pending(
      [](int64_t areaCode, QString phone) -> QCoro::Task<> {
        // The helper reports failure as false, which has to become an exception for the Pending to
        // fail.
        if (!co_await AccountUtils::sendPhoneCode(areaCode, phone)) throw std::runtime_error("not sent");
      }(areaCode_, phone_),
      this);
}

// Number, area code and mode are copied into the coroutine, because popPages() may destroy this
// object while it is still running.
design::Pending* AccountChange::verifyPhone(const QString& code) {
  return pending(
      [](QString phone, int64_t areaCode, bool unbind, QString code) -> QCoro::Task<> {
        const auto type = unbind ? routes::EditPhoneNumberPageType::unbind : routes::EditPhoneNumberPageType::bind;
        QCoro::Task<> checked = AccountUtils::checkVerifyPhoneCode(phone, areaCode, type, code);
        co_await std::move(checked);
        // Binding closes this page and the number page; unbinding returns to the account page below.
        popPages(unbind ? 1 : 2);
      }(phone_, areaCode_, unbind_, code),
      this);
}

design::Pending* AccountChange::sendEmailCode() {
  return pending(
      []() -> QCoro::Task<> {
        if (!co_await AccountUtils::sendEmailCode()) throw std::runtime_error("not sent");
      }(),
      this);
}

design::Pending* AccountChange::verifyEmail(const QString& code) {
  if (code.isEmpty() && unbind_) {
    // Nothing goes out without a code.
    design::Toast::instance()->warning(l10n::tr().enterVerificationCode());
    // The form gets a Pending that is already rejected, so it handles this case like a refused
    // code. This object owns it.
    auto* p = new design::Pending(this);
    p->reject(l10n::tr().enterVerificationCode());
    return p;
  }
  return pending(
      [](bool unbind, QString code) -> QCoro::Task<> {
        const auto type = unbind ? routes::EditEmailVerifyPageType::unbind : routes::EditEmailVerifyPageType::bind;
        QCoro::Task<> checked = AccountUtils::checkVerifyEmailCode(type, code);
        co_await std::move(checked);
      }(unbind_, code),
      this);
}

design::Pending* AccountChange::confirmEmail(const QString& email) {
  return pending(AccountUtils::checkEmailExists(email), this);
}

// True tells the page that it is being left, also when there is no router to carry that out.
bool AccountChange::leaveUnlessEmailChangeAllowed() {
  if (AccountUtils::emailChangeAllowed()) return false;
  if (auto* r = nav())
    r->pushReplacement(routes::EditEmailVerifyPageRoute{routes::EditEmailVerifyPageType::bind}.location());
  return true;
}

// Hands the bind or unbind mode on, so the verify page continues the flow this page was opened
// for.
void AccountChange::pushEmailVerify() {
  const auto type = unbind_ ? routes::EditEmailVerifyPageType::unbind : routes::EditEmailVerifyPageType::bind;
  if (auto* r = nav()) r->pushLocation(routes::EditEmailVerifyPageRoute{type}.location());
}

// ---- devices ---------------------------------------------------------------------

DeviceManagerModel::DeviceManagerModel(QObject* parent) : QAbstractListModel(parent) { reload(); }

// A flat list: rows have no children, so a valid parent has none.
int DeviceManagerModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(others_.size()); }

QVariant DeviceManagerModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(others_.size())) return {};
  const auto& d = others_[std::size_t(index.row())];
  switch (role) {
    case DeviceIdRole:
      return QString::fromStdString(d.deviceId);
    case NameRole:
      return utils::DeviceManager::displayName(d);
    case ModelRole:
      return QString::fromStdString(d.deviceModel);
    case LastLoginRole:
      return utils::DeviceManager::lastLogin(d);
    default:
      return {};
  }
}

QHash<int, QByteArray> DeviceManagerModel::roleNames() const {
  return {{DeviceIdRole, "deviceId"}, {NameRole, "name"}, {ModelRole, "model"}, {LastLoginRole, "lastLogin"}};
}

QString DeviceManagerModel::currentName() const { return utils::DeviceManager::displayName(current_); }
// Falls back on the model name read from this computer when the service has no entry for it or an
// entry without a model.
QString DeviceManagerModel::currentModel() const {
  if (current_ && !current_->deviceModel.empty()) return QString::fromStdString(current_->deviceModel);
  return localModel_;
}
QString DeviceManagerModel::currentLastLogin() const { return utils::DeviceManager::lastLogin(current_); }

void DeviceManagerModel::reload() { runQuietly(load()); }

// Fetches the account's devices and this computer's own id, model and name, then splits the list
// into the current device and the others.
QCoro::Task<> DeviceManagerModel::load() {
  QPointer<DeviceManagerModel> self(this);
  // Announced before the first wait, so the page can show that loading has begun.
  loading_ = true;
  emit changed();
  try {
    const api::UserApi api(dal::dio());
    QCoro::Task<std::vector<api::DeviceResult>> fetched = bl::toastError(api.getDeviceList());
    std::vector<api::DeviceResult> list = co_await std::move(fetched);
    const QString id = co_await bl::getDeviceId();
    const QString model = co_await bl::getDeviceModel();
    const QString name = co_await bl::DeviceUtils::getDeviceName();
    // The model may have been destroyed during the waits. Until this check only local variables
    // are used.
    if (!self) co_return;
    auto lists = utils::DeviceManager::split(list, id, model, name);
    // The rows are replaced inside a reset, so views let go of the old ones. The changed signal
    // follows after it, when list and flag agree.
    beginResetModel();
    localModel_ = model;
    current_ = std::move(lists.current);
    others_ = std::move(lists.others);
    loading_ = false;
    endResetModel();
    emit changed();
  } catch (...) {
    // A failed load leaves the earlier devices in place and only clears the flag; `self` is tested
    // because the model may be gone.
    if (self) {
      self->loading_ = false;
      emit self->changed();
    }
    throw;
  }
}

// Checks the password first and removes the device only once that has passed. The list itself is
// not touched here; removed() loads it again.
design::Pending* DeviceManagerModel::remove(const QString& deviceId, const QString& password) {
  return pending(
      [](std::string deviceId, std::string password) -> QCoro::Task<> {
        const api::AccountApi account(dal::dio());
        try {
          QCoro::Task<api::Json> checked =
              dal::maybeError(account.verifyPassword(std::move(password), "remove_device"));
          co_await std::move(checked);
        } catch (const dal::HttpResultMissingDataError&) {  // an acknowledgement without data passed
        } catch (const dal::HttpBusinessError& e) {
          // A wrong password is not toasted; its text goes to the form through the Pending. The
          // other refusals are toasted and then thrown on.
          if (e.code == 1111) throw std::runtime_error(l10n::tr().passwordError().toStdString());
          bl::toastFunc()(e.message);
          throw;
        } catch (const dal::HttpError& e) {
          bl::toastTransportError(e);
          throw;
        }
        const api::UserApi api(dal::dio());
        QCoro::Task<dal::HttpResult<api::Json>> sent = api.removeDevice(deviceId);
        co_await utils::guardedAck(std::move(sent));
      }(deviceId.toStdString(), password.toStdString()),
      this);
}

void DeviceManagerModel::removed() {
  // The load only starts here, so the toast appears before the new list has arrived.
  reload();
  toastSuccess(l10n::tr().operationSuccessful());
}

// ---- deletion ----------------------------------------------------------------------

DeleteAccountModel::DeleteAccountModel(QObject* parent) : QObject(parent) {
  // The two requests are independent, so a failure of one does not stop the other.
  check();
  runQuietly(loadApps());
}

bool DeleteAccountModel::canDelete() const { return utils::canDeleteAccount(status_); }

void DeleteAccountModel::check() { runQuietly(checkStatus()); }

QCoro::Task<> DeleteAccountModel::checkStatus() {
  QPointer<DeleteAccountModel> self(this);
  const api::UserApi api(dal::dio());
  QCoro::Task<api::AccountStatusStruct> fetched = bl::toastError(api.checkAccountCancelable());
  const api::AccountStatusStruct status = co_await std::move(fetched);
  // The answer is stored only if the model still exists. A failed request never gets here, so the
  // earlier status stays.
  if (!self) co_return;
  status_ = status;
  emit changed();
}

QCoro::Task<> DeleteAccountModel::loadApps() {
  QPointer<DeleteAccountModel> self(this);
  // Applications come from the open platform's client, not from the one used for the account
  // status.
  const api::UserApi api(dal::openApiDio());
  QCoro::Task<std::vector<api::ApplicationResult>> fetched = dal::maybeError(api.getAppList());
  const std::vector<api::ApplicationResult> apps = co_await std::move(fetched);
  // The flag is only ever set to true; an empty list or a failed request leaves it as it was.
  if (!self || apps.empty()) co_return;
  hasApps_ = true;
  emit changed();
}

// Opens the transfer page and, once it closes, asks for the status again, since a transfer there
// can change whether deletion is allowed.
void DeleteAccountModel::pendingCommunity() {
  QPointer<DeleteAccountModel> self(this);
  runQuietly([](QPointer<DeleteAccountModel> self) -> QCoro::Task<> {
    auto* r = nav();
    if (!r) co_return;
    auto waiting = r->pushLocation(QStringLiteral("/transfer-communities"));
    co_await waiting->wait();
    // The deletion page may have closed while the other one was open.
    if (self) self->check();
  }(self));
}

void DeleteAccountModel::openApplications() {
  if (auto* r = nav()) r->pushLocation(routes::ApplicationListPageRoute{}.location());
}

design::Pending* DeleteAccountModel::confirmDeletion() {
  return pending(
      []() -> QCoro::Task<> {
        const auto& t = l10n::tr();
        components::ConfirmationOptions options;
        options.okText = t.accountYes();
        options.cancelText = t.accountNo();
        options.dangerous = true;
        // Runs only if the user confirms. It captures nothing, so it does not need this model to
        // exist.
        components::DialogAction::Action deleteNow = []() -> QCoro::Task<void> {
          const api::UserApi api(dal::dio());
          QCoro::Task<dal::HttpResult<api::Json>> sent = api.deleteAccount();
          // The request comes before the toast and the sign-out, so a deletion that throws leaves
          // the user signed in.
          co_await utils::guardedAck(std::move(sent));
          toastSuccess(l10n::tr().deleteAccount());
          // Signs out even when the page is gone; navigation only while a navigator is there.
          QCoro::Task<> out = bl::logout();
          co_await std::move(out);
          if (auto* r = nav()) r->go(routes::LoginSignupRootPageRoute{}.location());
        };
        QCoro::Task<std::optional<bool>> asked = components::showConfirmationDialog(
            nav(), std::move(deleteNow), t.deletionNotice(), t.deletionNoticeTitle(), std::move(options));
        // The answer is not looked at: the deletion is done by the action, and the Pending ends
        // the same way when the user declines.
        co_await std::move(asked);
      }(),
      this);
}

}  // namespace korvella::settings
