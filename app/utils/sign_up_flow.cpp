/*
 * Carries a sign-up from the start page to a registered account by filling one shared body that
 * the steps fetch from the business layer. submit picks the path: an e-mail goes straight to the
 * nickname page, a phone goes through the code page first. create and createWithBirthday add the
 * last values and both end in finish, which registers the body and then drops it. The typed
 * username and password are also held in two static values that refill the form when the body
 * lacks them. The username check runs beside this and guards itself against late answers with a
 * cancel token.
 */
#include "app/utils/sign_up_flow.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

#include "app/routes/generated/app_routes.h"
#include "app/utils/login_and_register_utils.h"
#include "app/utils/login_register_inputs.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/sign_in_rules.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/config_tag_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/http/http_types.h"
#include "extensions/src/logger.h"

namespace korvella::utils {
namespace {

using Json = nlohmann::ordered_json;

// Does nothing when there is no root router, so the steps can still report success without
// navigating.
void push(const QString& location) {
  if (auto* r = rootRouter()) r->pushLocation(location);
}

}  // namespace

void SignUpFlow::startPageOpened() {
  // A fresh body: fields of an earlier attempt must not travel with this one.
  bl::dropSignUpBody();
  // These are function statics, not part of the body, so dropping the body leaves them in place
  // and they need their own reset.
  rememberedUsername().reset();
  rememberedPassword().reset();
  LoginRegisterInputs::selectRememberedCountry();
}

QCoro::Task<bool> SignUpFlow::submit(SignUpStyle style, QString account) {
  const bool byEmail = style == SignUpStyle::email;
  // A copy taken before the first await: the check, the body and the cached country all agree even
  // if the selection changes while the request runs.
  const Country country = LoginRegisterInputs::changeCountryValue().value();
  if (validateField(byEmail ? SignInField::email : SignInField::phone, account, country.isoCode)) co_return false;
  const std::int64_t areaCode = country.areaCode();
  models::CheckAccountBody check;
  check.checkContent = account.toStdString();
  check.checkType = byEmail ? models::CheckAccountType::email : models::CheckAccountType::phone;
  if (!byEmail) check.areaCode = areaCode;
  const auto [free, message] = co_await bl::checkUserExistsStatus(std::move(check));
  if (!free) co_return false;
  // Fetched only after the await, since startPageOpened may have dropped the body while the
  // request was running.
  api::SignUpBody& body = bl::getSignUpBody();
  body.username.reset();
  body.password.reset();
  if (byEmail) {
    body.email = account.toStdString();
    // Each branch clears the other kind of account. finish prefers a phone over an e-mail, so a
    // phone left from an earlier submit would be cached as the account of an e-mail sign-up.
    body.phone.reset();
    body.areaCode.reset();
    body.isoCode.reset();
    push(routes::InputNicknamePageRoute{}.location());
  } else {
    body.email.reset();
    body.phone = account.toStdString();
    body.areaCode = areaCode;
    body.isoCode = country.isoCode.toStdString();
    bl::setCountryCache(Json{{"isoCode", country.isoCode.toStdString()}, {"dialCode", "+" + std::to_string(areaCode)}});
    routes::RegisterVerifyPageRoute next;
    next.phone = account;
    next.areaCode = areaCode;
    push(next.location());
  }
  co_return true;
}

// Shared by sending and checking, so a code is verified for the same account it was sent to. An
// empty phone becomes none before the password-reset helper sees it, and the business type is then
// set to registration.
api::SendVerificationCodeBody SignUpFlow::registerCodeBody(const ResetAccount& a) {
  api::SendVerificationCodeBody body = PasswordReset::codeBody(ResetAccount{
      a.email, a.phone && !a.phone->isEmpty() ? a.phone : std::nullopt, a.areaCode});
  body.bType = api::LoginBusinessType::register_;
  return body;
}

QCoro::Task<bool> SignUpFlow::sendRegisterCode(ResetAccount a) {
  api::SendVerificationCodeBody body = registerCodeBody(a);
  const bool sent = co_await bl::sendVerificationCode(std::move(body));
  if (sent) showToast(SignInToast::success, l10n::tr().sendSuccessfully());
  co_return sent;
}

QCoro::Task<bool> SignUpFlow::verifyRegisterCode(ResetAccount a, QString code) {
  if (validateField(SignInField::code, code)) co_return false;
  api::SendVerificationCodeBody body = registerCodeBody(a);
  const bool ok = co_await bl::checkVerificationCode(std::move(body), code.toStdString());
  if (ok) push(routes::InputNicknamePageRoute{}.location());
  co_return ok;
}

// The text is trimmed, so "  Ann " is stored as "Ann". A nickname of spaces alone is stored as an
// empty string, which defaultUsername treats like a missing one.
void SignUpFlow::setNickname(std::optional<QString> nickname) {
  api::SignUpBody& body = bl::getSignUpBody();
  if (nickname)
    body.nickname = nickname->trimmed().toStdString();
  else
    body.nickname.reset();
}

std::optional<QString>& SignUpFlow::rememberedUsername() {
  static std::optional<QString> value;
  return value;
}

std::optional<QString>& SignUpFlow::rememberedPassword() {
  static std::optional<QString> value;
  return value;
}

// With nickname "Alexandra" and digits 4, 8, 2, 1 the result is "Alexandra4821"; "Ann Lee"
// contains a space and gives none. One letter plus four digits is 5 characters and 16 plus four is
// 20, so a generated name stays within the 5 to 28 that validateField allows.
std::optional<QString> SignUpFlow::defaultUsername(const std::function<int()>& randomDigit) {
  const api::SignUpBody& body = bl::getSignUpBody();
  const QString nickname = QString::fromStdString(body.nickname.value_or(std::string()));
  std::optional<QString> out;
  if (nickname.isEmpty()) {
    const QString username = QString::fromStdString(body.username.value_or(std::string()));
    out = !username.isEmpty() ? std::optional<QString>(username) : rememberedUsername();
  } else {
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]+$"));
    if (letters.match(nickname).hasMatch()) {
      QString name = nickname.left(16);
      for (int i = 0; i < 4; ++i)
        name += QString::number(randomDigit ? randomDigit() : int(QRandomGenerator::global()->bounded(10)));
      out = name;
    }
  }
  if (rememberedUsername() && rememberedUsername()->isEmpty()) rememberedUsername().reset();
  return out;
}

QString SignUpFlow::defaultPassword() {
  const QString p = QString::fromStdString(bl::getSignUpBody().password.value_or(std::string()));
  return p.isEmpty() ? rememberedPassword().value_or(QString()) : p;
}

// The body holds what will be sent; the remembered copy survives submit, which clears the body's
// username and password. A user who goes back and submits the account again therefore finds the
// typed text.
void SignUpFlow::usernameChanged(const QString& value) {
  bl::getSignUpBody().username = value.toStdString();
  rememberedUsername() = value;
}

void SignUpFlow::passwordChanged(const QString& value) {
  bl::getSignUpBody().password = value.toStdString();
  rememberedPassword() = value;
}

QCoro::Task<bool> SignUpFlow::create(QString username, QString password) {
  // The parameters are the coroutine's own copies, so clearing the remembered values cannot blank
  // a username or password that came from them.
  rememberedUsername().reset();
  rememberedPassword().reset();
  api::SignUpBody& shared = bl::getSignUpBody();
  shared.username = username.toStdString();
  shared.password = password.toStdString();
  co_return co_await finish();
}

// " 18 " gives 18 and "0" gives 0, while "-1", "18.5" and "abc" fall back to 13.
int SignUpFlow::ageLimitOf(const std::optional<std::string>& text) {
  if (!text) return kDefaultAgeLimit;
  bool ok = false;
  const int years = QString::fromStdString(*text).trimmed().toInt(&ok);
  return ok && years >= 0 ? years : kDefaultAgeLimit;
}

QCoro::Task<int> SignUpFlow::fetchAgeLimit() {
  try {
    const dal::HttpResult<std::string> answer = co_await api::ConfigTagApi(dal::dio()).keySetting();
    co_return answer.status ? ageLimitOf(answer.data) : kDefaultAgeLimit;
  } catch (const std::exception&) {
    co_return kDefaultAgeLimit;
  }
}

QDateTime SignUpFlow::latestBirthDate(const QDateTime& now, int ageLimit) {
  // A limit of 13 goes back 4745 days. The limit is widened before multiplying, so a huge number
  // from the service cannot overflow an int.
  return now.addDays(-qint64(ageLimit) * 365);
}

QCoro::Task<bool> SignUpFlow::createWithBirthday(QDateTime birthDate) {
  rememberedUsername().reset();
  rememberedPassword().reset();
  bl::getSignUpBody().birthday = birthDate.toSecsSinceEpoch();
  co_return co_await finish();
}

QCoro::Task<bool> SignUpFlow::finish() {
  // A copy, because the shared body is dropped below while the phone and e-mail are still needed
  // to remember the account. When registration throws, the shared body is kept, so the same step
  // can be tried again.
  const api::SignUpBody body = bl::getSignUpBody();
  try {
    co_await bl::signup(body);
  } catch (const std::exception&) {
    co_return false;  // the service layer has shown why
  }
  // The wizard ends here: the next sign-up starts from an empty body.
  bl::dropSignUpBody();
  const std::string account = body.phone && !body.phone->empty() ? *body.phone : body.email.value_or(std::string());
  // Caches the account with a flag in the password entry, not the password itself.
  bl::setLoginAccountCache(Json{{"account", account}, {"password", true}});
  if (auto* r = rootRouter()) routes::SignupResultPageRoute{}.go(*r);
  co_return true;
}

QCoro::Task<bool> SignUpFlow::saveAvatar(std::optional<QString> pickedFile, std::optional<QString> selected,
                                         const std::function<int(int bound)>& random,
                                         std::function<void()> done) {
  // Replaced only once an upload has succeeded. If the upload throws, nothing is saved and the
  // selection is not used in its place.
  std::optional<QString> avatar = selected;
  try {
    if (pickedFile && !pickedFile->isEmpty()) {
      // Named first: a braced temporary inside a co_await is destroyed twice by GCC 12.
      bl::PickedFile picked{*pickedFile, {}, {}};
      QCoro::Task<QUrl> upload = bl::FileUploader::uploadXFile(std::move(picked), bl::UploadPath::avatar);
      const QUrl uploaded = co_await std::move(upload);
      avatar = uploaded.toString();
    }
    if (!avatar || avatar->isEmpty()) {
      // The index must be 0 to 3, so a supplied `random` has to stay below the bound it is given,
      // and the default avatars must number at least four.
      const int i = random ? random(4) : int(QRandomGenerator::global()->bounded(4));
      avatar = LoginAndRegisterUtils::avatars().at(i);
    }
    api::ModifyUserBody change;
    change.avatar = avatar->toStdString();
    const dal::HttpResult<Json> saved = co_await api::AccountApi(dal::dio()).modifyUserInfo(std::move(change));
    // A refusal by the service is reported with its own message if a toast function is set;
    // transport errors go to the handler below, and other exceptions end in a silent false.
    if (!saved.status) {
      if (const auto& toast = bl::toastFunc()) toast(saved.message);
      co_return false;
    }
  } catch (const dal::HttpError& e) {
    bl::toastTransportError(e);
    co_return false;
  } catch (const std::exception&) {
    co_return false;
  }
  // `done` takes the place of going home and runs only after the avatar was saved.
  if (done)
    done();
  else if (auto* r = rootRouter())
    routes::HomeRoute{}.go(*r);
  co_return true;
}

UsernameAvailability::UsernameAvailability() : token_(std::make_shared<dal::CancelToken>()) {}
// Cancelling here lets a validate still waiting for its answer see that this object is gone and
// leave the flag alone.
UsernameAvailability::~UsernameAvailability() { token_->cancel(); }

void UsernameAvailability::nameChanged() {
  token_->cancel();
  token_ = std::make_shared<dal::CancelToken>();
  available_.setValue(false);
}

// Does not clear the flag itself, so nameChanged must run first for each new name; an empty name
// or a failed request then leaves it false. A failure also returns none, so the row shows no error
// for it.
QCoro::Task<std::optional<QString>> UsernameAvailability::validate(QString name) {
  if (name.isEmpty()) co_return std::nullopt;
  // Keeps the token alive on its own: after the await the member may hold a newer token or be
  // destroyed, so staleness is read from this copy before any member is touched.
  const std::shared_ptr<dal::CancelToken> token = token_;
  models::CheckAccountBody body;
  body.checkContent = name.toStdString();
  body.checkType = models::CheckAccountType::username;
  try {
    const auto [free, message] = co_await bl::checkUserExistsStatus(std::move(body), token, false);
    // Destroyed or overtaken by a newer name meanwhile: this answer is stale.
    if (token->isCancelled()) co_return std::nullopt;
    available_.setValue(free);
    if (!free) co_return message;
  } catch (const std::exception& e) {
    if (!token->isCancelled()) log::warning(std::string("validate username error: ") + e.what());
  }
  co_return std::nullopt;
}

}  // namespace korvella::utils
