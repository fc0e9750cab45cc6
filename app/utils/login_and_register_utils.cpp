#include "app/utils/login_and_register_utils.h"

#include "app/routes/generated/app_routes.h"
#include "app/utils/auth_route_manager.h"
#include "app/utils/ip_change_verification.h"
#include "app/utils/login_register_inputs.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/sign_in_rules.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/utils/http_header_utils.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/http/http_types.h"
#include "extensions/src/logger.h"

namespace korvella::utils {
namespace {

using Json = nlohmann::ordered_json;

bool& inFlight() {
  static bool value = false;
  return value;
}


std::optional<std::string> nonEmpty(const SignInForm& form, const char* key) {
  const QString v = form.value(QString::fromLatin1(key)).toString();
  if (v.isEmpty()) return std::nullopt;
  return v.toStdString();
}

QString text(const SignInForm& form, const char* key) { return form.value(QString::fromLatin1(key)).toString(); }

bool desktop() { return !bl::DizuzuravEdarozizX::isMobileBrowser(); }

// The body of the form for the style: only the fields the style signs in with.
models::SignInBody bodyOf(const SignInForm& form, LoginStyle style) {
  models::SignInBody body;
  body.email = nonEmpty(form, "email");
  body.phone = nonEmpty(form, "phone");
  body.code = nonEmpty(form, "code");
  body.password = nonEmpty(form, "password");
  if (style == LoginStyle::emailPassword) {
    body.code.reset();
    body.areaCode.reset();
    body.phone.reset();
  } else {
    body.areaCode = LoginRegisterInputs::selectedAreaCode();
    body.email.reset();
    if (style == LoginStyle::phonePassword)
      body.code.reset();
    else
      body.password.reset();
  }
  return body;
}

void rememberSignIn(const models::SignInBody& body, LoginStyle style) {
  const std::string account = body.phone ? *body.phone : body.email.value_or(std::string());
  bl::setLoginAccountCache(Json{{"account", account}, {"password", style != LoginStyle::phoneCode}});
  const PhoneNumberRecord& n = LoginRegisterInputs::number().value();
  bl::setCountryCache(Json{{"isoCode", n.isoCode.toStdString()}, {"dialCode", n.dialCode.toStdString()}});
}

// A key of an outside identity; absent when empty.
std::optional<std::string> infoValue(const routes::ThirdPartyInfo& info, const char* key) {
  const QString v = info.data.value(QString::fromLatin1(key)).toString();
  return v.isEmpty() ? std::nullopt : std::optional<std::string>(v.toStdString());
}

void goHome() {
  if (auto* r = rootRouter()) routes::HomeRoute{}.go(*r);
}

QCoro::Task<> afterIpChangedSignIn(QPointer<QObject> page) {
  if (!page) co_return;
  if (desktop()) {
    // The tip's OK opens the address-change step of the desktop sign-in.
    co_await IpChangeVerification::showIPChangeVerification();
    co_return;
  }
  routes::ConfirmationSheetRoute sheet;
  sheet.subtitle = IpChangeVerification::reminderMessage();
  sheet.okText = l10n::tr().authOk();
  sheet.showCancel = false;
  IpChangeVerification::promptVerification(std::move(sheet));
}

QCoro::Task<> bindAndSignIn(models::SignInBody body, routes::ThirdPartyInfo info, std::function<void()> onFailure) {
  const QString provider = info.data.value(QStringLiteral("provider")).toString();
  body.provider = provider.toStdString();
  body.uid = info.data.value(QStringLiteral("userId")).toString().toStdString();
  body.verify = body.code && !body.code->empty() ? "sms" : "pwd";
  const dal::HttpResult<models::SignUpResult> result = co_await bl::bindThirdParty(std::move(body));
  if (result.code == bl::kCodeSuccess && rootRouter()) {
    goHome();
    co_return;
  }
  if (result.code == 1118) {
    const auto& t = l10n::tr();
    SignInConfirm c{t.bindingFailed(),
                    t.boundToAnotherAccount(provider == QStringLiteral("apple") ? QStringLiteral("Apple")
                                                                                : QStringLiteral("Google")),
                    {}, t.createWithoutBinding(), t.logoutAlertGotIt(), true};
    if (signInPorts().confirm && co_await signInPorts().confirm(c))
      if (auto* r = rootRouter()) {
        const routes::ThirdPartyRegisterPageRoute route{info};
        r->pushLocation(route.location(), route.extraValue());
      }
    co_return;
  }
  if (onFailure) onFailure();
}

}  // namespace

QCoro::Task<> LoginAndRegisterUtils::thirdPartySignIn(routes::ThirdPartyInfo info, QPointer<QObject> page) {
  const std::optional<std::string> provider = infoValue(info, "provider"), token = infoValue(info, "token");
  const std::optional<std::string> uid = infoValue(info, "userId");
  // Only X signs its token exchange with a nonce, which is the token again.
  const std::optional<std::string> nonce = provider == std::optional<std::string>("x") ? token : std::nullopt;
  const QString properties = co_await bl::HttpHeaderUtils::superPropertiesString(true);
  int code = 0;
  QString message;
  std::optional<models::SignUpResult> data;
  try {
    dal::HttpResult<models::SignUpResult> result =
        co_await api::AccountApi(dal::dio()).thirdPartySignIn(provider, token, uid, properties, nonce);
    code = result.code;
    message = result.message;
    data = std::move(result.data);
  } catch (const api::ServiceBusinessError& e) {
    code = e.code;
    message = e.message;
  }
  if (code == bl::kCodeSuccess) {
    if (!data) throw dal::HttpResultMissingDataError();
    co_await bl::obtainTokenSuccess(std::move(*data));
    if (rootRouter()) goHome();
    co_return;
  }
  if (code == 1112) {
    if (page && rootRouter()) {
      const routes::ThirdPartyOptionPageRoute route{info};
      rootRouter()->pushLocation(route.location(), route.extraValue());
    }
    co_return;
  }
  showToast(SignInToast::error, message);
}

QCoro::Task<int> LoginAndRegisterUtils::thirdPartyRegister(routes::ThirdPartyInfo info, QString username) {
  api::SignUpBody body;
  body.username = username.toStdString();
  body.nickname = info.data.value(QStringLiteral("name")).toString().toStdString();
  body.provider = info.data.value(QStringLiteral("provider")).toString().toStdString();
  body.uid = info.data.value(QStringLiteral("userId")).toString().toStdString();
  const int code = co_await bl::registerThirdParty(std::move(body));
  if (code == bl::kCodeSuccess && rootRouter()) goHome();
  co_return code;
}

QString& avatarHost() {
  static QString host = QStringLiteral("https://fs.korvella.com");
  return host;
}

SignInForm LoginAndRegisterUtils::loginInit(LoginStyle* style, QString* phoneText) {
  SignInForm values;
  Json country = bl::getCountryCache().value_or(Json());
  if (!country.is_object() || !country.contains("isoCode")) country = defaultCountry();
  const QString iso = QString::fromStdString(country.value("isoCode", std::string()));
  const QString dial = QString::fromStdString(country.value("dialCode", std::string()));
  const std::optional<Json> account = bl::getLoginAccountCache();
  if (!account || !account->is_object() || !style) {
    LoginRegisterInputs::select(dial, iso);
    return values;
  }
  const QString name = QString::fromStdString(account->value("account", std::string()));
  // A stored flag that is not a boolean is read as a password sign-in.
  const auto flag = account->find("password");
  const bool byPassword = flag == account->end() || !flag->is_boolean() || flag->get<bool>();
  if (isEmail(name)) {
    *style = LoginStyle::emailPassword;
    values.insert(QStringLiteral("email"), name);
    LoginRegisterInputs::select(dial, iso);
  } else {
    *style = byPassword ? LoginStyle::phonePassword : LoginStyle::phoneCode;
    values.insert(QStringLiteral("phone"), name);
    LoginRegisterInputs::select(dial, iso, name);
    if (phoneText) *phoneText = name;
  }
  return values;
}

bool LoginAndRegisterUtils::signInInFlight() { return inFlight(); }

QCoro::Task<> LoginAndRegisterUtils::loginSubmit(SignInForm form, LoginStyle style, QPointer<QObject> page,
                                                 std::optional<routes::ThirdPartyInfo> thirdParty,
                                                 std::function<void()> onFailure) {
  if (inFlight()) co_return;
  inFlight() = true;
  try {
    co_await submitOnce(std::move(form), style, std::move(page), std::move(thirdParty), std::move(onFailure));
  } catch (...) {
    inFlight() = false;
    throw;
  }
  inFlight() = false;
}

QCoro::Task<> LoginAndRegisterUtils::submitOnce(SignInForm form, LoginStyle style, QPointer<QObject> page,
                                                std::optional<routes::ThirdPartyInfo> thirdParty,
                                                std::function<void()> onFailure) {
  models::SignInBody body = bodyOf(form, style);
  try {
    if (thirdParty) {
      co_await bindAndSignIn(std::move(body), std::move(*thirdParty), std::move(onFailure));
      co_return;
    }
    const models::SignInBody sent = body;
    const int code = co_await bl::login(std::move(body));
    if (code == bl::kCodeSuccess) {
      rememberSignIn(sent, style);
      goHome();
    } else if (code == bl::kCodeIpChanged) {
      co_await afterIpChangedSignIn(page);
    } else if (onFailure) {
      onFailure();
    }
  } catch (const bl::AccountBannedException& e) {
    bl::setBannedAccount(QString::fromStdString(e.userId), e.until);
    if (auto* r = rootRouter())
      r->pushLocation(routes::LogoutAlertDialogRoute{GlobalEventUnauthorizedReason::banned}.location());
  } catch (const std::exception& e) {
    log::warning(std::string("sign-in failed: ") + e.what());
    showToast(SignInToast::error, l10n::tr().networkException());
  }
}

QCoro::Task<bool> LoginAndRegisterUtils::sendCode(QString phone) {
  if (validateField(SignInField::phone, phone, LoginRegisterInputs::changeCountryValue().value().isoCode))
    co_return false;
  api::SendVerificationCodeBody body;
  body.content = phone.toStdString();
  body.bType = api::LoginBusinessType::login;
  body.sType = api::LoginSendCodeType::phone;
  body.areaCode = LoginRegisterInputs::selectedAreaCode();
  const bool sent = co_await bl::sendVerificationCode(std::move(body));
  if (sent) showToast(SignInToast::success, l10n::tr().sendSuccessfully());
  co_return sent;
}

QCoro::Task<std::pair<bool, QString>> LoginAndRegisterUtils::checkPhoneExist(QString phone, std::int64_t areaCode) {
  models::CheckAccountBody body;
  body.checkContent = phone.toStdString();
  body.checkType = models::CheckAccountType::phone;
  body.areaCode = areaCode;
  co_return co_await bl::checkUserExistsStatus(std::move(body));
}

QCoro::Task<> LoginAndRegisterUtils::sendRegisterEmail() {
  const auto& user = bl::loggedInUser().value().user;
  if (!user) throw std::logic_error("sendRegisterEmail needs a signed-in user");
  co_await bl::registerEmailSend("register", user->email);
  showToast(SignInToast::success, l10n::tr().sendSuccessfully());
}

QStringList LoginAndRegisterUtils::avatars() {
  QStringList out;
  for (int i = 1; i <= 6; ++i)
    out << avatarHost() + QStringLiteral("/images/avatar/default-avatars/avatar-%1.png").arg(i);
  return out;
}

QCoro::Task<bool> LoginAndRegisterUtils::gotoForgetPassword(SignInForm form, LoginStyle style, QPointer<QObject> page) {
  const bool byEmail = style == LoginStyle::emailPassword;
  const QString account = text(form, byEmail ? "email" : "phone");
  const bool valid = !validateField(byEmail ? SignInField::email : SignInField::phone, account,
                                    LoginRegisterInputs::changeCountryValue().value().isoCode);
  if (!valid) co_return false;
  if (byEmail) {
    if (!page) co_return true;
    const auto& t = l10n::tr();
    SignInConfirm c{t.passwordModification(), t.forgotPasswordMail(account), account, t.authOk(), {}, false};
    if (signInPorts().confirm) co_await signInPorts().confirm(c);
    if (desktop()) {
      AuthRouteManager::push(AuthMode::forgotPassword, AccountWebData{account, std::nullopt, std::nullopt, std::nullopt});
    } else if (auto* r = rootRouter()) {
      routes::ForgotPasswordPageRoute route;
      route.email = account;
      r->pushLocation(route.location(), route.extraValue());
    }
    co_return true;
  }
  const std::int64_t areaCode = LoginRegisterInputs::selectedAreaCode();
  if (!rootRouter()) co_return true;
  if (desktop()) {
    AuthRouteManager::push(AuthMode::forgotPassword, AccountWebData{std::nullopt, account, areaCode, std::nullopt});
  } else {
    routes::ForgotPasswordPageRoute route;
    route.phone = account;
    route.areaCode = areaCode;
    rootRouter()->pushLocation(route.location(), route.extraValue());
  }
  co_return true;
}

}  // namespace korvella::utils
