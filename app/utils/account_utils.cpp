/*
 * Carries out the account page's requests as service calls and, once these succeed, as a new
 * signed-in record. A typical change is a coroutine: a code check where one is needed, the request
 * through guardedAck, then updateUser with the changed fields. A refusal throws out of the
 * co_await, so the steps after it, the record update included, don't run. The time of the last
 * passed e-mail code check is shared state: checkVerifyEmailCode sets it, emailChangeAllowed reads
 * it and modifyEmail clears it. A verified address can therefore be replaced through
 * checkEmailExists only after that code check.
 */
#include "app/utils/account_utils.h"

#include <QtCore/QLocale>

#include "app/utils/login_register_inputs.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/providers/user/phone_hash.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::utils {
namespace {

using models::CheckAccountType;

// A borrowed pointer, null while signed out. updateUser puts a new record in place, which can end
// the old one's life, so fetch the pointer again after a co_await instead of keeping it across
// one.
const api::LoggedInUser* signedInUser() { return bl::loggedInUser().value().user.get(); }

api::AccountApi accountApi() { return api::AccountApi(dal::dio()); }

// Acknowledgements may come without data; only the status counts.
QCoro::Task<dal::HttpResult<api::Json>> acked(QCoro::Task<dal::HttpResult<api::Json>> pending) {
  dal::HttpResult<api::Json> result = co_await std::move(pending);
  // A result with a false status passes through unchanged, so a refusal still reaches toastError
  // as one.
  if (result.status && !result.data) result.data = api::Json();
  co_return result;
}

// When the last "modify_email" code check passed.
std::optional<QDateTime>& emailCodeCheckedAt() {
  static std::optional<QDateTime> at;
  return at;
}

// Turns a false answer into an exception, so whatever follows its co_await in a caller runs only
// for an accepted code.
QCoro::Task<> checkCode(api::SendVerificationCodeBody body, QString code) {
  const bool ok = co_await bl::checkVerificationCode(std::move(body), code.toStdString());
  if (!ok) throw dal::HttpBusinessError(QStringLiteral("verification code refused"), 0);
}

// Sending and checking both build their body here, so the check names the same address and
// business type as the sending. While signed out the content is empty.
api::SendVerificationCodeBody emailCodeBody() {
  api::SendVerificationCodeBody body;
  const auto* user = signedInUser();
  body.content = user ? user->email : std::string();
  body.bType = api::LoginBusinessType::modifyEmail;
  body.sType = api::LoginSendCodeType::email;
  return body;
}

// The number comes from the caller, not the record, because a number about to be bound isn't in
// the record yet.
api::SendVerificationCodeBody phoneCodeBody(int64_t areaCode, const QString& phone) {
  api::SendVerificationCodeBody body;
  body.content = phone.toStdString();
  body.bType = api::LoginBusinessType::modifyPhone;
  body.sType = api::LoginSendCodeType::phone;
  body.areaCode = areaCode;
  return body;
}

}  // namespace

// The acknowledgement's data is dropped; a normal return is the only sign of success.
QCoro::Task<> guardedAck(QCoro::Task<dal::HttpResult<api::Json>> pending) {
  co_await bl::toastError(acked(std::move(pending)));
}

QString checkAccountTypeLabel(CheckAccountType type) {
  const auto& t = l10n::tr();
  switch (type) {
    case CheckAccountType::email:
      return t.accountTypeEmail();
    case CheckAccountType::phone:
      return t.accountTypePhone();
    case CheckAccountType::username:
      return t.accountTypeUsername();
    case CheckAccountType::google:
      return t.accountTypeGoogle();
    case CheckAccountType::apple:
      return t.accountTypeApple();
    case CheckAccountType::facebook:
      return t.accountTypeFacebook();
    case CheckAccountType::x:
      return t.accountTypeX();
  }
  // A value that matches no case gets an empty label. With no default in the switch, a compiler
  // can warn about an enumerator added later.
  return {};
}

// ---- the account page's rows ------------------------------------------------

const std::string& AccountRows::fieldOf(CheckAccountType type, const api::LoggedInUser& user) {
  // Static because the function returns a reference, which must outlive the call. The other
  // results refer into `user`, so they last only as long as that record.
  static const std::string none;
  switch (type) {
    case CheckAccountType::email:
      return user.email;
    case CheckAccountType::phone:
      return user.phone;
    case CheckAccountType::google:
      return user.googleId;
    case CheckAccountType::apple:
      return user.appleId;
    case CheckAccountType::facebook:
      return user.facebookId;
    case CheckAccountType::x:
      return user.xId;
    case CheckAccountType::username:
      return none;
  }
  return none;
}

AccountMethodAction AccountRows::methodAction(CheckAccountType type, const api::LoggedInUser& user) {
  switch (type) {
    case CheckAccountType::phone:
      return user.phone.empty() ? AccountMethodAction::bindPhonePage : AccountMethodAction::unbind;
    case CheckAccountType::email:
      if (user.email.empty()) return AccountMethodAction::bindEmailPage;
      // An address has three states: none leads to the binding page, held but unverified to the
      // waiting step, and verified to unbinding.
      return user.emailVerified ? AccountMethodAction::unbind : AccountMethodAction::verifyEmailWait;
    default:
      return fieldOf(type, user).empty() ? AccountMethodAction::bindOutside : AccountMethodAction::unbind;
  }
}

EmailRowIcon AccountRows::emailIcon(const api::LoggedInUser& user) {
  if (user.email.empty()) return EmailRowIcon::none;
  return user.emailVerified ? EmailRowIcon::verified : EmailRowIcon::unverified;
}

QString AccountRows::alreadyBoundText(CheckAccountType type, const QString& displayName) {
  const QString name = displayName.isEmpty() ? QString() : QStringLiteral(" [%1] ").arg(displayName);
  return l10n::tr().accountAlreadyBound(QString::fromUtf8(models::checkAccountTypeName(type)), name);
}

QString AccountRows::trailing(CheckAccountType type, const api::LoggedInUser& user) {
  const std::string& value = fieldOf(type, user);
  if (value.empty()) return l10n::tr().accountUnbound();
  // Only an address or number is shown itself; a held outside id yields just the bound text.
  if (type == CheckAccountType::email || type == CheckAccountType::phone) return QString::fromStdString(value);
  return l10n::tr().accountBound();
}

// ---- devices ------------------------------------------------------------------

DeviceLists DeviceManager::split(const std::vector<api::DeviceResult>& list, const QString& thisId,
                                 const QString& model, const QString& computerName) {
  DeviceLists out;
  bool found = false;
  const std::string here = thisId.toStdString();
  for (const auto& device : list) {
    // The id is compared before the removal mark, so this device stays current even when marked
    // removed, and a repeated entry of it never lands among the others. With ids A, B (removed),
    // C, A and `thisId` A, current is the second A and others holds only C.
    if (device.deviceId == here) {
      out.current = device;
      found = true;
    } else if (!device.deletedAt) {
      out.others.push_back(device);
    }
  }
  // The built entry gets an id, model and name only; its other fields keep their defaults.
  if (!found) {
    out.current.deviceId = here;
    out.current.deviceModel = model.toStdString();
    out.current.deviceName = computerName.toStdString();
  }
  return out;
}

QString DeviceManager::displayName(const std::optional<api::DeviceResult>& device) {
  if (!device) return {};
  // The literal "unknown" is what makes a field fall through: name "unknown" with model "M5" shows
  // "M5", and both unknown gives the fallback text with the system's name.
  if (device->deviceName != "unknown") return QString::fromStdString(device->deviceName);
  if (device->deviceModel != "unknown") return QString::fromStdString(device->deviceModel);
  return l10n::tr().accountDeviceFallback(QString::fromStdString(device->deviceOs));
}

QString DeviceManager::lastLogin(const std::optional<api::DeviceResult>& device) {
  if (!device) return {};
  QString time;
  if (device->lastLoginAt) {
    const QLocale locale;
    // Converted before date and time are split, so both belong to the same local day: 23:30 UTC at
    // two hours ahead shows the next date with 01:30.
    const QDateTime at = device->lastLoginAt->toLocalTime();
    time = locale.toString(at.date(), QLocale::LongFormat) + QLatin1Char(' ') +
           locale.toString(at.time(), QLocale::ShortFormat);
  }
  // Without a login time the text starts at the dash; without a city it ends after the region and
  // a space.
  return time + QStringLiteral("- ") + QString::fromStdString(device->lastLoginRegion) + QLatin1Char(' ') +
         QString::fromStdString(device->lastLoginCity.value_or(std::string()));
}

// ---- account operations -----------------------------------------------------

bool AccountUtils::checkAccountCanUnbind() { return checkAccountCanUnbind(signedInUser()); }

bool AccountUtils::checkAccountCanUnbind(const api::LoggedInUser* user) {
  if (!user) return false;
  // An e-mail counts only once verified. A phone plus an unverified address makes 1, so nothing
  // may be unbound; adding Google makes 2, and one method remains after unbinding.
  const bool methods[] = {user->emailVerified,    !user->phone.empty(), !user->googleId.empty(),
                          !user->appleId.empty(), !user->xId.empty(),   !user->facebookId.empty()};
  int count = 0;
  for (bool m : methods) count += m ? 1 : 0;
  return count > 1;
}

void AccountUtils::updateUser(const api::LoggedInUser::Changes& changes) {
  // Checked at the time of the write, so a sign-out during a caller's request leaves nothing to
  // update. The record is const: a changed copy replaces it, and setting the value publishes the
  // copy.
  const auto& user = bl::loggedInUser().value().user;
  if (!user) return;
  bl::loggedInUser().setValue(
      bl::LoggedInUserValue{std::make_shared<const api::LoggedInUser>(user->copyWith(changes))});
}

QCoro::Task<bool> AccountUtils::sendEmailCode() {
  api::SendVerificationCodeBody body = emailCodeBody();
  const bool sent = co_await bl::sendVerificationCode(std::move(body));
  if (sent) showToast(SignInToast::success, l10n::tr().sendSuccessfully());
  co_return sent;
}

QCoro::Task<bool> AccountUtils::sendPhoneCode(int64_t areaCode, QString phone) {
  api::SendVerificationCodeBody body = phoneCodeBody(areaCode, phone);
  const bool sent = co_await bl::sendVerificationCode(std::move(body));
  if (sent) showToast(SignInToast::success, l10n::tr().sendSuccessfully());
  co_return sent;
}

// Returned by reference so that another time source can be put in its place. The stamp and its
// later comparison both read this clock, so they stay comparable.
std::function<QDateTime()>& AccountUtils::clock() {
  static std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
  return now;
}

bool AccountUtils::emailChangeAllowed() {
  const auto* user = signedInUser();
  // Without a verified address there is nothing a code could confirm, so the change needs no
  // earlier check.
  if (!user || user->email.empty() || !user->emailVerified) return true;
  const auto& at = emailCodeCheckedAt();
  // The limit is inclusive: a check passed at 12:00:00 still counts at 12:10:00 (600 seconds) but
  // not at 12:10:01. With no check on record the answer is false.
  return at && at->secsTo(clock()()) <= 10 * 60;
}

void AccountUtils::forgetEmailCodeCheck() { emailCodeCheckedAt().reset(); }

QCoro::Task<> AccountUtils::checkVerifyEmailCode(routes::EditEmailVerifyPageType type, QString code) {
  api::SendVerificationCodeBody body = emailCodeBody();
  // Copied because the body is moved into the check on the next line, while the unbinding below
  // needs the same address.
  const std::string email = body.content;
  co_await checkCode(std::move(body), std::move(code));
  // Stamped only after the code passed. For bind this starts the ten minutes in which the new
  // address must be submitted.
  emailCodeCheckedAt() = clock()();
  auto* router = rootRouter();
  if (type == routes::EditEmailVerifyPageType::bind) {
    if (router) router->pushLocation(routes::EditEmailConfirmPageRoute{}.location());
    co_return;
  }
  QCoro::Task<dal::HttpResult<api::Json>> unbind = accountApi().userUnbind(std::nullopt, email, std::string("email"));
  co_await guardedAck(std::move(unbind));
  api::LoggedInUser::Changes changes;
  // An empty string clears the field, whereas a field left unset in the changes keeps its value.
  changes.email = std::string();
  changes.emailVerified = false;
  updateUser(changes);
  if (!router) co_return;
  // The page is closed before the question is asked, so the dialog doesn't open on top of it. If
  // no dialog is installed, the flow ends here with the address already unbound.
  router->pop();
  bool bindNew = false;
  if (const auto& ask = accountPorts().showEmailUnbindSuccessDialog) {
    QCoro::Task<bool> asked = ask();
    bindNew = co_await std::move(asked);
  }
  // The router is asked for again because it may have gone while the dialog was waiting for the
  // user.
  if (bindNew && rootRouter())
    if (const auto& open = accountPorts().showNewEmailDialog) open();
}

// Check and change happen in one call, so unlike the e-mail path no time of the check is kept for
// a later step.
QCoro::Task<> AccountUtils::checkVerifyPhoneCode(QString phone, int64_t areaCode, routes::EditPhoneNumberPageType type,
                                                 QString code) {
  api::SendVerificationCodeBody body = phoneCodeBody(areaCode, phone);
  co_await checkCode(std::move(body), std::move(code));
  const auto api = accountApi();
  api::LoggedInUser::Changes changes;
  if (type == routes::EditPhoneNumberPageType::bind) {
    api::ModifyUserBody modify;
    modify.phone = phone.toStdString();
    modify.areaCode = areaCode;
    QCoro::Task<dal::HttpResult<api::Json>> sent =
        bl::AccountApiPhoneHashX::modifyPhoneWithPhoneHash(api, std::move(modify), phone.toStdString(), areaCode);
    co_await guardedAck(std::move(sent));
    showToast(SignInToast::success, l10n::tr().newPhoneBound());
    changes.phone = phone.toStdString();
    changes.areaCode = areaCode;
  } else {
    QCoro::Task<dal::HttpResult<api::Json>> sent = api.userUnbind(areaCode, phone.toStdString(), std::string("phone"));
    co_await guardedAck(std::move(sent));
    showToast(SignInToast::success, l10n::tr().unbindSuccessful());
    changes.phone = std::string();  // the dial code stays
  }
  // Both branches get here only after guardedAck returned, so a refused request leaves the old
  // number in the record.
  updateUser(changes);
}

// Turns business refusals into ordinary results, so callers judge by the code; transport errors
// still throw.
QCoro::Task<dal::HttpResult<models::UserStruct>> AccountUtils::checkAccount(models::CheckAccountBody body) {
  const api::AccountApi api = accountApi();
  try {
    QCoro::Task<dal::HttpResult<models::UserStruct>> asked = api.checkUserExistsStatus(std::move(body));
    co_return co_await std::move(asked);
  } catch (const api::ServiceBusinessError& e) {  // a refusal keeps its data: the user holding the account
    dal::HttpResult<models::UserStruct> refused;
    refused.code = e.code;
    refused.message = e.message;
    // Data that isn't an object is left out, so a refusal may come without a holder and readers
    // must test for one.
    if (e.data.is_object()) refused.data = models::UserStruct::fromJson(e.data);
    co_return refused;
  } catch (const dal::HttpBusinessError& e) {  // the client may refuse a false envelope itself
    dal::HttpResult<models::UserStruct> refused;
    refused.code = e.code;
    refused.message = e.message;
    co_return refused;
  } catch (const dal::HttpError& e) {
    // Shown here and then rethrown, so a caller that catches it needs no second toast.
    bl::toastTransportError(e);
    throw;
  }
}

QCoro::Task<std::pair<int, QString>> AccountUtils::checkAccountFree(models::CheckAccountBody body) {
  QCoro::Task<dal::HttpResult<models::UserStruct>> asked = checkAccount(std::move(body));
  const dal::HttpResult<models::UserStruct> answer = co_await std::move(asked);
  co_return std::pair<int, QString>{answer.code, answer.message};
}

QCoro::Task<> AccountUtils::checkEmailExists(QString email) {
  // Tested before any request is made; this failure throws without a toast.
  if (!emailChangeAllowed()) throw dal::HttpBusinessError(QStringLiteral("e-mail code not checked"), 0);
  models::CheckAccountBody body;
  body.checkContent = email.toStdString();
  body.checkType = CheckAccountType::email;
  QCoro::Task<std::pair<int, QString>> asked = checkAccountFree(std::move(body));
  const auto [code, message] = co_await std::move(asked);
  // Any other code, such as 1118 for an address already bound, shows the message and throws, so
  // modifyEmail is never reached.
  if (code != bl::kCodeSuccess) {
    bl::toastFunc()(message);
    throw dal::HttpBusinessError(message, code);
  }
  co_await modifyEmail(std::move(email));
}

QCoro::Task<> AccountUtils::modifyEmail(QString email) {
  api::ModifyUserBody body;
  body.email = email.toStdString();
  QCoro::Task<dal::HttpResult<api::Json>> sent = accountApi().modifyUserInfo(std::move(body));
  co_await guardedAck(std::move(sent));
  // Read after the request but before updateUser, which writes the new address: afterwards a first
  // binding would look like a replacement.
  const auto* user = signedInUser();
  const bool hadEmail = user && !user->email.empty();
  api::LoggedInUser::Changes changes;
  changes.email = email.toStdString();
  changes.emailVerified = false;
  updateUser(changes);
  // The passed check is used up, so it can't cover a second replacement.
  forgetEmailCodeCheck();
  if (hadEmail) {
    if (auto* router = rootRouter()) router->pop();
  } else {
    co_await sendVerifyEmail(std::move(email));
  }
}

// The success toast comes only if the sending didn't throw. Without a root router the mail still
// goes out, but no page closes and no dialog opens.
QCoro::Task<> AccountUtils::sendVerifyEmail(QString email) {
  co_await bl::registerEmailSend("bind", email.toStdString());
  showToast(SignInToast::success, l10n::tr().sendSuccessfully());
  // The desktop shows its verification dialog in place of the change page.
  if (auto* router = rootRouter()) {
    router->pop();
    if (const auto& show = accountPorts().showEmailVerificationDialog) show(email);
  }
}

// Ports that nobody installed are empty functions, and calling one throws, so test each before
// use.
AccountPorts& accountPorts() {
  static AccountPorts ports;
  return ports;
}

namespace {
// The record's, or the request's, field of an outside method.
template <class Fields>
std::optional<std::string>* outsideField(CheckAccountType type, Fields& fields) {
  switch (type) {
    case CheckAccountType::google:
      return &fields.googleId;
    case CheckAccountType::apple:
      return &fields.appleId;
    case CheckAccountType::facebook:
      return &fields.facebookId;
    case CheckAccountType::x:
      return &fields.xId;
    // Null marks a method that has no outside id, such as phone or e-mail; callers must test for
    // it before writing.
    default:
      return nullptr;
  }
}

void recordOutsideId(CheckAccountType type, std::string id) {
  api::LoggedInUser::Changes changes;
  if (auto* field = outsideField(type, changes)) *field = std::move(id);
  AccountUtils::updateUser(changes);
}
}  // namespace

QCoro::Task<> AccountUtils::unbindOutside(CheckAccountType type) {
  const auto* user = signedInUser();
  if (!user) co_return;
  // Copied before the request, since the record it comes from may be replaced while the call is
  // pending.
  const std::string id = AccountRows::fieldOf(type, *user);
  const std::string code(models::checkAccountTypeName(type));
  QCoro::Task<dal::HttpResult<api::Json>> sent = accountApi().userUnbind(std::nullopt, id, code);
  co_await guardedAck(std::move(sent));
  recordOutsideId(type, std::string());
  showToast(SignInToast::success, l10n::tr().unbindSuccessful());
}

QCoro::Task<> AccountUtils::bindOutside(CheckAccountType type, QString id) {
  api::ModifyUserBody body;
  // Points into `body`, so the id must be written through it before the body is moved into the
  // request.
  auto* field = outsideField(type, body);
  // An unsuitable method, an empty id or a signed-out user ends the call quietly, with no request
  // and no toast.
  if (!field || id.isEmpty() || !signedInUser()) co_return;
  *field = id.toStdString();
  QCoro::Task<dal::HttpResult<api::Json>> sent = accountApi().modifyUserInfo(std::move(body));
  co_await guardedAck(std::move(sent));
  showToast(SignInToast::success, l10n::tr().bindingSuccessful());
  recordOutsideId(type, id.toStdString());
}

int64_t AccountUtils::getAreaCode() { return LoginRegisterInputs::selectedAreaCode(); }

QString AccountUtils::getAccount(const AccountWebData& data) {
  const QString phone = data.phone.value_or(QString());
  // A missing phone and an empty one count alike, and a phone wins over an e-mail when both are
  // given.
  return phone.isEmpty() ? data.email.value_or(QString()) : phone;
}

QString AccountUtils::getShowAccount(const AccountWebData& data) {
  const QString phone = data.phone.value_or(QString());
  if (phone.isEmpty()) return data.email.value_or(QString());
  // Area code 44 with phone 123 gives "+44 123"; a missing area code shows as "+0 123".
  return QStringLiteral("+%1 %2").arg(data.areaCode.value_or(0)).arg(phone);
}

}  // namespace korvella::utils
