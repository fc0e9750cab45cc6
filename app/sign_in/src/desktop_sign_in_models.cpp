/*
 * Drives password reset and registration as chains of pages that hand over to each other through
 * two channels: the data of the top entry on the route stack for the reset pages, and the shared
 * sign-up body for the registration pages. An action builds a coroutine yielding bool and turns it
 * into a Pending whose task fails when the answer is false. Coroutines take the values they need
 * as parameters and hold the model by QPointer, since a page can be destroyed while a request
 * runs. The sign-up body is filled step by step, so where it is written and dropped decides what
 * the next page shows.
 */
#include "app/sign_in/src/desktop_sign_in_models.h"

#include "app/routes/generated/app_routes.h"
#include "app/sign_in/src/sign_in_models.h"
#include "app/utils/login_register_inputs.h"
#include "app/utils/sign_up_flow.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "app/utils/auth_route_manager.h"
#include "app/utils/login_and_register_utils.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/sign_in_rules.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::sign_in {
namespace {

using utils::AuthMode;
using utils::AuthRouteManager;

// Reads the typed payload of the top stack entry. An empty stack, another mode or a payload of
// another type all give a default-built T, so a model can be constructed outside its flow and
// simply starts with empty data.
template <typename T>
T topData(AuthMode mode) {
  if (!AuthRouteManager::exists()) return {};
  // A copy, which keeps the payload alive while the pointer from any_cast is read below. The
  // pointer form of any_cast yields null on a type mismatch instead of throwing.
  const utils::AuthRouteData top = AuthRouteManager::top();
  if (top.mode != mode) return {};
  if (const T* data = std::any_cast<T>(&top.data)) return *data;
  return {};
}

// Turns a false result into an exception, so a refusal and a thrown error both end the wrapped
// task by throwing.
design::Pending* pendingOfBool(QCoro::Task<bool> task, QObject* parent) {
  // The task is a parameter and not a capture: parameters move into the coroutine frame, while
  // captures would die with the temporary lambda at the end of this statement.
  return design::Pending::fromTask(
      [](QCoro::Task<bool> t) -> QCoro::Task<> {
        if (!co_await std::move(t)) throw std::runtime_error("refused");
      }(std::move(task)),
      parent);
}

int strengthOf(const QString& password) {
  return int(utils::passwordStrengthOf(utils::estimatePasswordStrength(password)));
}

}  // namespace

// ---- the code page --------------------------------------------------------------

ForgotPasswordModel::ForgotPasswordModel(QObject* parent) : QObject(parent) {
  // The account is read once here; the properties built on it are CONSTANT, so QML is not told of
  // later changes.
  installScreenPorts();
  const auto data = topData<utils::AccountWebData>(AuthMode::forgotPassword);
  account_ = utils::ResetAccount{data.email, data.phone, data.areaCode};
}

void ForgotPasswordModel::setCode(const QString& code) {
  // The same code is ignored only while no error shows. Entering it again after a failed check
  // still clears the message.
  if (code == code_ && errorText_.isEmpty()) return;
  code_ = code;
  errorText_.clear();
  emit changed();
}

design::Pending* ForgotPasswordModel::sendCode() { return pendingOfBool(utils::PasswordReset::sendCode(account_), this); }

design::Pending* ForgotPasswordModel::verify() {
  // A code of five characters, for example, sets the error and returns a Pending that fails
  // without any request. Callers therefore get a Pending on both paths.
  if (code_.size() < 6) {
    errorText_ = l10n::tr().codeTooShort();
    emit changed();
    return pendingOfBool([]() -> QCoro::Task<bool> { co_return false; }(), this);
  }
  // Account and code are passed by value, so the code checked is also the code handed on, even if
  // the field is edited during the request.
  return pendingOfBool(
      [](QPointer<ForgotPasswordModel> self, utils::ResetAccount a, QString code) -> QCoro::Task<bool> {
        const bool ok = co_await utils::PasswordReset::checkCode(a, code);
        // The page may have gone meanwhile; then the flow has moved on without it.
        if (!ok || !self) co_return ok;
        // The next page gets the code as well as the account, because the reset call there sends
        // both again. A missing area code travels as 0.
        AuthRouteManager::push(AuthMode::resetPassword,
                               utils::ResetPasswordWebData{a.email, a.phone, a.areaCode.value_or(0), code});
        co_return true;
      }(this, account_, code_),
      this);
}

// ---- the new password -----------------------------------------------------------

ResetPasswordModel::ResetPasswordModel(QObject* parent)
    : QObject(parent), data_(topData<utils::ResetPasswordWebData>(AuthMode::resetPassword)) {
  installScreenPorts();
}

void ResetPasswordModel::setPassword(const QString& password) {
  if (password == password_) return;
  password_ = password;
  // validateField gives no value for a valid password, which becomes an empty error here.
  // canModify relies on that and also asks for a non-empty password.
  passwordError_ = utils::validateField(utils::SignInField::password, password).value_or(QString());
  strength_ = password.isEmpty() ? -1 : strengthOf(password);
  emit changed();
}

design::Pending* ResetPasswordModel::modify() {
  return pendingOfBool(
      [](QPointer<ResetPasswordModel> self, utils::ResetPasswordWebData d, QString password) -> QCoro::Task<bool> {
        // Checked again on the submitted copy, so a call made while canModify is false ends as a
        // refusal without a request.
        if (utils::validateField(utils::SignInField::password, password)) co_return false;
        const utils::ResetAccount a{d.email, d.phone, d.areaCode};
        const bool ok = co_await utils::PasswordReset::reset(a, d.code, password);
        // When the page is gone the result is still reported, but the toast and the jump to the
        // login page are left out.
        if (!ok || !self) co_return ok;
        utils::showToast(utils::SignInToast::success, l10n::tr().modifiedSuccessfully());
        AuthRouteManager::reset(AuthMode::login);
        co_return true;
      }(this, data_, password_),
      this);
}

// Keeps ASCII digits only and stops at the limit: "12a3-4567" with length 6 gives "123456". A
// length of zero or less gives an empty string.
QString CodeInputRules::digits(const QString& text, int length) {
  QString out;
  for (const QChar c : text) {
    if (out.size() >= length) break;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
  }
  return out;
}

}  // namespace korvella::sign_in

// ---- registration -------------------------------------------------------------------

namespace korvella::sign_in {
namespace {

using Json = nlohmann::ordered_json;

QString bodyText(const std::optional<std::string>& v) { return QString::fromStdString(v.value_or(std::string())); }

// The service's message when the name or address is taken; none when free or unknown.
QCoro::Task<QString> takenMessage(models::CheckAccountType type, QString content) {
  models::CheckAccountBody check;
  check.checkContent = content.toStdString();
  check.checkType = type;
  try {
    const auto [free, message] = co_await bl::checkUserExistsStatus(std::move(check), {}, false);
    co_return free ? QString() : message;
  } catch (const std::exception&) {
    co_return QString();
  }
}

}  // namespace

EmailRegisterModel::EmailRegisterModel(QObject* parent) : QObject(parent) {
  installScreenPorts();
  // A phone in the shared body means the phone step came first, so no e-mail is asked for. Fixed
  // for the life of the page.
  hasEmailField_ = bodyText(bl::getSignUpBody().phone).isEmpty();
}

void EmailRegisterModel::setUsername(const QString& v) {
  if (v == username_) return;
  username_ = v;
  bl::getSignUpBody().username = v.toStdString();
  emit changed();
}

void EmailRegisterModel::setPassword(const QString& v) {
  // strength_ starts at -1, so a first call with an empty password is not skipped although it
  // equals the stored value.
  if (v == password_ && strength_ >= 0) return;
  password_ = v;
  bl::getSignUpBody().password = v.toStdString();
  strength_ = strengthOf(v);
  emit changed();
}

// Runs the local rules first and shows their errors at once, then asks the service only about
// fields that passed. A field with a local error keeps it, as its lookup is skipped.
QCoro::Task<bool> EmailRegisterModel::validate() {
  QPointer<EmailRegisterModel> self(this);
  using utils::SignInField;
  using utils::validateField;
  emailError_ = hasEmailField_ ? validateField(SignInField::email, email_).value_or(QString()) : QString();
  nicknameError_ = validateField(SignInField::nickname, nickname_).value_or(QString());
  usernameError_ = validateField(SignInField::username, username_).value_or(QString());
  passwordError_ = validateField(SignInField::password, password_).value_or(QString());
  emit changed();
  // Copies taken before the first suspension, so the lookups work on the values that were
  // validated.
  const QString email = email_, username = username_;
  const bool checkEmail = hasEmailField_ && emailError_.isEmpty();
  const bool checkName = usernameError_.isEmpty();
  QString emailTaken, nameTaken;
  if (checkEmail) emailTaken = co_await takenMessage(models::CheckAccountType::email, email);
  // After each co_await the model may have been destroyed, so self is tested before any member is
  // touched.
  if (!self) co_return false;
  if (checkName) nameTaken = co_await takenMessage(models::CheckAccountType::username, username);
  if (!self) co_return false;
  if (checkEmail) {
    emailError_ = emailTaken;
    // The address enters the shared body only here, once it passed both checks; submit relies on
    // this and does not write it itself.
    if (emailTaken.isEmpty()) bl::getSignUpBody().email = email.toStdString();
  }
  if (checkName) usernameError_ = nameTaken;
  emit changed();
  co_return emailError_.isEmpty() && nicknameError_.isEmpty() && usernameError_.isEmpty() &&
      passwordError_.isEmpty();
}

design::Pending* EmailRegisterModel::submit() {
  return pendingOfBool(
      [](QPointer<EmailRegisterModel> self) -> QCoro::Task<bool> {
        const bool valid = co_await self->validate();
        // Short-circuit order matters little here: validate already yields false for a destroyed
        // model, and the self test guards the member reads below.
        if (!valid || !self) co_return false;
        api::SignUpBody& shared = bl::getSignUpBody();
        shared.nickname = self->nickname_.trimmed().toStdString();
        shared.username = self->username_.toStdString();
        shared.password = self->password_.toStdString();
        // A separate copy, because the shared body is dropped after the sign-up while the phone
        // and address are still needed.
        const api::SignUpBody body = shared;
        try {
          co_await bl::signup(body);
        } catch (const std::exception&) {
          co_return false;  // the service layer has shown why; the typed values stay
        }
        // Nothing of the password stays behind; the avatar step only needs the address.
        bl::dropSignUpBody();
        // AvatarStepModel::next reads this address to choose between e-mail verification and home.
        // A phone registration leaves it empty.
        bl::getSignUpBody().email = body.email;
        // The phone wins over the address as the remembered account; the cached "password" entry
        // is just a flag, not the typed password.
        const std::string account = body.phone && !body.phone->empty() ? *body.phone : body.email.value_or(std::string());
        bl::setLoginAccountCache(Json{{"account", account}, {"password", true}});
        AuthRouteManager::push(AuthMode::signupSettingAvatar);
        co_return true;
      }(this),
      this);
}

void EmailRegisterModel::logIn() { AuthRouteManager::replace(AuthMode::login); }
void EmailRegisterModel::registerByPhone() {
  // Dropping the body first keeps details of the abandoned e-mail registration out of the phone
  // one.
  bl::dropSignUpBody();
  AuthRouteManager::replace(AuthMode::phoneRegister);
}

PhoneRegisterModel::PhoneRegisterModel(QObject* parent) : QObject(parent) {
  installScreenPorts();
  utils::LoginRegisterInputs::selectRememberedCountry();
}

// Checks the number against the rules of the currently selected country, stores the message for
// the page and reports whether it is empty.
bool PhoneRegisterModel::phoneValid() {
  phoneError_ = utils::validateField(utils::SignInField::phone, phone_,
                                     utils::LoginRegisterInputs::changeCountryValue().value().isoCode)
                    .value_or(QString());
  emit changed();
  return phoneError_.isEmpty();
}

design::Pending* PhoneRegisterModel::sendCode() {
  if (!phoneValid()) return pendingOfBool([]() -> QCoro::Task<bool> { co_return false; }(), this);
  return pendingOfBool(
      [](QString phone) -> QCoro::Task<bool> {
        const std::int64_t areaCode = utils::LoginRegisterInputs::selectedAreaCode();
        const auto [free, message] = co_await utils::LoginAndRegisterUtils::checkPhoneExist(phone, areaCode);
        // A number that is already registered ends here, before any code is sent.
        if (!free) co_return false;
        api::SendVerificationCodeBody body;
        body.content = phone.toStdString();
        body.bType = api::LoginBusinessType::register_;
        body.sType = api::LoginSendCodeType::phone;
        body.areaCode = areaCode;
        const bool sent = co_await bl::sendVerificationCode(std::move(body));
        if (sent) utils::showToast(utils::SignInToast::success, l10n::tr().sendSuccessfully());
        co_return sent;
      }(phone_),
      this);
}

design::Pending* PhoneRegisterModel::submit() {
  // Both checks run before the early return, so a bad number and a bad code are marked together.
  const bool phoneOk = phoneValid();
  codeError_ = utils::validateField(utils::SignInField::code, code_).value_or(QString());
  emit changed();
  if (!phoneOk || !codeError_.isEmpty()) return pendingOfBool([]() -> QCoro::Task<bool> { co_return false; }(), this);
  return pendingOfBool(
      [](QPointer<PhoneRegisterModel> self, QString phone, QString code) -> QCoro::Task<bool> {
        // One copy of the country serves the whole submission, so area code, ISO code and cache
        // agree even if the selection changes during a request.
        const utils::Country country = utils::LoginRegisterInputs::changeCountryValue().value();
        const std::int64_t areaCode = country.areaCode();
        const auto [free, message] = co_await utils::LoginAndRegisterUtils::checkPhoneExist(phone, areaCode);
        if (!free || !self) co_return false;
        api::SignUpBody& body = bl::getSignUpBody();
        // Clears what an earlier attempt may have left. Setting the phone below is what makes
        // EmailRegisterModel hide its e-mail field.
        body.password.reset();
        body.username.reset();
        body.email.reset();
        body.phone = phone.toStdString();
        body.areaCode = areaCode;
        body.isoCode = country.isoCode.toStdString();
        // The dial code is stored with its plus sign: area code 44 becomes "+44".
        bl::setCountryCache(Json{{"isoCode", country.isoCode.toStdString()}, {"dialCode", "+" + std::to_string(areaCode)}});
        api::SendVerificationCodeBody check;
        check.content = phone.toStdString();
        check.bType = api::LoginBusinessType::register_;
        check.sType = api::LoginSendCodeType::phone;
        check.areaCode = areaCode;
        const bool ok = co_await bl::checkVerificationCode(std::move(check), code.toStdString());
        if (ok && self) AuthRouteManager::push(AuthMode::emailRegister);
        co_return ok;
      }(this, phone_, code_),
      this);
}

void PhoneRegisterModel::logIn() { AuthRouteManager::pop(); }
void PhoneRegisterModel::registerByEmail() {
  // Without this the phone left by submit would make the next page hide its e-mail field.
  bl::dropSignUpBody();
  AuthRouteManager::replace(AuthMode::emailRegister);
}

AvatarStepModel::AvatarStepModel(QObject* parent) : QObject(parent) { installScreenPorts(); }
QStringList AvatarStepModel::avatars() const { return utils::LoginAndRegisterUtils::avatars(); }

design::Pending* AvatarStepModel::next() {
  // Empty strings mean nothing was chosen and are passed on as no value.
  const std::optional<QString> picked = pickedFile_.isEmpty() ? std::nullopt : std::optional<QString>(pickedFile_);
  const std::optional<QString> selected = selected_.isEmpty() ? std::nullopt : std::optional<QString>(selected_);
  QPointer<AvatarStepModel> self(this);
  if (!landscape_) return pendingOfBool(utils::SignUpFlow::saveAvatar(picked, selected), this);
  // The landscape step hands over its own continuation; the other layout calls saveAvatar without
  // one.
  return pendingOfBool(utils::SignUpFlow::saveAvatar(picked, selected, {},
                                                     [self] {
                                                       if (!self) return;
                                                       const bool email =
                                                           !bodyText(bl::getSignUpBody().email).trimmed().isEmpty();
                                                       if (email) {
                                                         AuthRouteManager::reset(AuthMode::emailVerification);
                                                       } else {
                                                         // No address means a phone registration: nothing is
                                                         // left to verify, so the body is dropped before
                                                         // going home.
                                                         bl::dropSignUpBody();
                                                         if (auto* r = utils::rootRouter()) routes::HomeRoute{}.go(*r);
                                                       }
                                                     }),
                       this);
}

EmailVerificationModel::EmailVerificationModel(QObject* parent) : QObject(parent) { installScreenPorts(); }

QString EmailVerificationModel::email() const {
  const auto& user = bl::loggedInUser().value().user;
  return user ? QString::fromStdString(user->email) : QString();
}

void EmailVerificationModel::sendEmail() {
  // The registration is over: the pending sign-up has done its work.
  bl::dropSignUpBody();
  if (!bl::loggedInUser().value().user) return;
  // Nobody awaits this coroutine, so errors must be caught inside it.
  [](QCoro::Task<> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception&) {
      // The service's message was shown; "I Got It" still enters the application.
    }
  }(utils::LoginAndRegisterUtils::sendRegisterEmail());
}

design::Pending* EmailVerificationModel::gotIt() {
  return pendingOfBool(
      [](QPointer<EmailVerificationModel> self) -> QCoro::Task<bool> {
        dal::HttpResult<Json> answer = co_await api::AccountApi(dal::dio()).getSelfInfo();
        if (!answer.status || !answer.data) co_return false;
        // Read after the request, so a sign-out in the meantime ends in a refusal instead of
        // bringing the user back.
        const auto current = bl::loggedInUser().value().user;
        if (!current) co_return false;
        api::LoggedInUser fresh = api::LoggedInUser::fromJson(*answer.data);
        // The new user is built from the answer, while the token and its creation time are carried
        // over from the running session.
        fresh.token = current->token;
        fresh.tokenCreatedAt = current->tokenCreatedAt;
        bl::loggedInUser().setValue({std::make_shared<const api::LoggedInUser>(std::move(fresh))});
        // The refreshed user is stored even if the page has closed; only the move home depends on
        // the page.
        if (self)
          if (auto* r = utils::rootRouter()) routes::HomeRoute{}.go(*r);
        co_return true;
      }(this),
      this);
}

}  // namespace korvella::sign_in
