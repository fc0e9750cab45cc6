/*
 * Drives the sign-up, password reset, outside identity and e-mail verification pages. A page model
 * takes its input from the current route when it is built, checks it locally, lets a utils flow or
 * an API call do the work, and then moves on through the root router. Steps share no model: the
 * account and the code travel in the address, an outside identity travels as the route's extra
 * value, and the next page reads them back. Actions return a Pending that fails both for input
 * refused locally and for a refused request, and without a root router the moves do nothing.
 */
#include "app/sign_in/src/sign_up_pages.h"

#include <QtCore/QUrl>

#include "app/routes/generated/app_routes.h"
#include "app/sign_in/src/sign_in_models.h"
#include "app/utils/login_and_register_utils.h"
#include "app/utils/login_register_inputs.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/sign_in_rules.h"
#include "app/utils/sign_up_flow.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "router/src/router.h"

namespace korvella::sign_in {
namespace {

design::Pending* pendingOfTask(QCoro::Task<bool> task, QObject* parent) {
  // Turns a false answer into an exception so that the Pending fails. The task is a parameter
  // because parameters live in the coroutine's frame, while captures would die with the temporary
  // lambda.
  return design::Pending::fromTask(
      [](QCoro::Task<bool> t) -> QCoro::Task<> {
        if (!co_await std::move(t)) throw std::runtime_error("refused");
      }(std::move(task)),
      parent);
}

design::Pending* refused(QObject* parent) {
  // Gives input that fails the local checks the same failed Pending as a refused request, so a
  // button handles both in one way and nothing is sent.
  return pendingOfTask([]() -> QCoro::Task<bool> { co_return false; }(), parent);
}

void pushLocation(const QString& location) {
  if (auto* r = utils::rootRouter()) r->pushLocation(location);
}

}  // namespace

QUrlQuery currentRouteQuery() {
  auto* r = utils::rootRouter();
  return r ? QUrlQuery(QUrl(r->currentLocation()).query()) : QUrlQuery();
}

utils::ResetAccount resetAccountOf(const QUrlQuery& query) {
  utils::ResetAccount a;
  // The query item is tested first, so an absent parameter leaves the member as it was instead of
  // storing an empty string. Full decoding turns %40 back into @.
  if (query.hasQueryItem(QStringLiteral("email")))
    a.email = query.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded);
  if (query.hasQueryItem(QStringLiteral("phone")))
    a.phone = query.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded);
  bool ok = false;
  const qlonglong area = query.queryItemValue(QStringLiteral("area-code")).toLongLong(&ok);
  // "86" gives 86, while a missing or non-numeric value fails the conversion and leaves areaCode
  // untouched.
  if (ok) a.areaCode = area;
  return a;
}

QVariantMap currentThirdParty() {
  auto* r = utils::rootRouter();
  if (!r || r->configuration().empty()) return {};
  // The page on top is the last match, and its route object is stored there as std::any.
  const std::any& route = r->configuration().back().match.route;
  std::optional<routes::ThirdPartyInfo> info;
  // The pointer form of any_cast gives null for another type instead of throwing, so at most one
  // of these three lines applies; for any other route info stays empty and the result is an empty
  // map.
  if (const auto* login = std::any_cast<routes::LoginRoute>(&route)) info = login->extra;
  if (const auto* option = std::any_cast<routes::ThirdPartyOptionPageRoute>(&route)) info = option->extra;
  if (const auto* reg = std::any_cast<routes::ThirdPartyRegisterPageRoute>(&route)) info = reg->extra;
  return info ? info->data : QVariantMap();
}

// ---- start page ---------------------------------------------------------------------

SignUpPageModel::SignUpPageModel(QObject* parent) : QObject(parent) {
  installScreenPorts();
  // The flow is told about each newly built start page, before anything is typed.
  utils::SignUpFlow::startPageOpened();
}

void SignUpPageModel::switchStyle() {
  byEmail_ = !byEmail_;
  // The error belonged to the field that is being hidden. The typed e-mail and phone stay, so
  // switching back finds them again.
  errorText_.clear();
  emit changed();
}

design::Pending* SignUpPageModel::submit() {
  const QString account = byEmail_ ? email_ : phone_;
  // Only the account of the visible style is checked; what was typed in the other field does not
  // matter.
  const auto error = utils::validateField(byEmail_ ? utils::SignInField::email : utils::SignInField::phone, account,
                                          utils::LoginRegisterInputs::changeCountryValue().value().isoCode);
  // Also clears the previous error when the account is now valid, and is announced before the
  // request starts.
  errorText_ = error.value_or(QString());
  emit changed();
  if (error) return refused(this);
  return pendingOfTask(utils::SignUpFlow::submit(byEmail_ ? utils::SignUpStyle::email : utils::SignUpStyle::phone,
                                                 account),
                       this);
}

// ---- code step ----------------------------------------------------------------------

AccountPageBase::AccountPageBase(QObject* parent) : QObject(parent), account_(resetAccountOf(currentRouteQuery())) {
  // account_ was read from the address once, in the initializer, so the page's route must be
  // current when the model is built; later route changes do not reach it.
  installScreenPorts();
}

design::Pending* RegisterVerifyModel::sendCode() {
  if (!valid()) return refused(this);
  return pendingOfTask(utils::SignUpFlow::sendRegisterCode(account_), this);
}

design::Pending* RegisterVerifyModel::verify() {
  // A code made of spaces is refused here without a request.
  if (!valid() || code_.trimmed().isEmpty()) return refused(this);
  return pendingOfTask(utils::SignUpFlow::verifyRegisterCode(account_, code_), this);
}

// ---- nickname -----------------------------------------------------------------------

NicknameModel::NicknameModel(QObject* parent) : QObject(parent) { installScreenPorts(); }

bool NicknameModel::valid() const { return !utils::validateField(utils::SignInField::nickname, nickname_); }

void NicknameModel::next() {
  // Checked again here, so a call from QML with an invalid nickname neither stores it nor moves
  // on.
  if (!valid()) return;
  utils::SignUpFlow::setNickname(nickname_);
  pushLocation(routes::InputAccountPasswordPageRoute{}.location());
}

void NicknameModel::skip() {
  // Passes no value instead of an empty string, so skipping needs no validation; the next page is
  // the same as after next().
  utils::SignUpFlow::setNickname(std::nullopt);
  pushLocation(routes::InputAccountPasswordPageRoute{}.location());
}

// ---- password reset -----------------------------------------------------------------

design::Pending* ForgotPasswordPageModel::sendCode() {
  if (!valid()) return refused(this);
  return pendingOfTask(utils::PasswordReset::sendCode(account_), this);
}

design::Pending* ForgotPasswordPageModel::verify() {
  if (!valid() || code_.trimmed().isEmpty()) return refused(this);
  return pendingOfTask(
      [](utils::ResetAccount a, QString code) -> QCoro::Task<bool> {
        // The move happens only after the code was accepted. The coroutine works on copies of the
        // account and the code, so it needs nothing from the page during the wait.
        if (!co_await utils::PasswordReset::checkCode(a, code)) co_return false;
        routes::ResetPasswordPageRoute next;
        // The code goes along because the reset call sends it again together with the new
        // password.
        next.code = code;
        // A non-empty phone wins over an e-mail. With phone "5550100" and area code 86, the next
        // page gets those two and no e-mail; with an empty phone it gets only the e-mail.
        if (a.phone && !a.phone->isEmpty()) {
          next.phone = a.phone;
          next.areaCode = a.areaCode;
        } else {
          next.email = a.email;
        }
        pushLocation(next.location());
        co_return true;
      }(account_, code_),
      this);
}

ResetPasswordPageModel::ResetPasswordPageModel(QObject* parent)
    : AccountPageBase(parent), code_(currentRouteQuery().queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded)) {}

void ResetPasswordPageModel::setPassword(const QString& v) {
  if (v == password_) return;
  password_ = v;
  // Validated on each change, without a pause; an empty error means the password meets the rules.
  passwordError_ = utils::validateField(utils::SignInField::password, v).value_or(QString());
  emit changed();
}

design::Pending* ResetPasswordPageModel::modify() {
  if (!canModify() || !valid()) return refused(this);
  return pendingOfTask(
      [](utils::ResetAccount a, QString code, QString password) -> QCoro::Task<bool> {
        // A refused reset ends here and keeps the user on the page; the success page opens only
        // after a true answer.
        if (!co_await utils::PasswordReset::reset(a, code, password)) co_return false;
        pushLocation(routes::ResetPasswordSuccessPageRoute{}.location());
        co_return true;
      }(account_, code_, password_),
      this);
}

// ---- moves --------------------------------------------------------------------------

void SignUpSteps::pushLogin() { pushLocation(routes::LoginRoute{}.location()); }
void SignUpSteps::pushSignUp() { pushLocation(routes::SignUpRoute{}.location()); }
void SignUpSteps::resultNext() {
  if (auto* r = utils::rootRouter()) routes::SignupSettingAvatarPageRoute{}.go(*r);
}
void SignUpSteps::returnToLogin() {
  if (auto* r = utils::rootRouter()) routes::LoginRoute{}.go(*r);
}

// ---- outside identities -------------------------------------------------------------

ThirdPartyModel::ThirdPartyModel(QObject* parent)
    : QObject(parent), info_(currentThirdParty()), availability_(std::make_unique<utils::UsernameAvailability>()) {
  installScreenPorts();
}

// Running checks hold a copy of the pointer and see the flag even after the model is gone.
ThirdPartyModel::~ThirdPartyModel() { *alive_ = false; }

void ThirdPartyModel::setUsername(const QString& v) {
  if (v == username_) return;
  username_ = v;
  // The note shows at once while the name is not empty; the check then decides.
  available_ = !v.isEmpty();
  // The verdict on the previous name no longer counts; only a finished check can set this again.
  checkedFree_ = false;
  availability_->nameChanged();
  usernameError_ = utils::validateField(utils::SignInField::username, v).value_or(QString());
  emit changed();
  // Called after username_ is set, because check() compares its name with that member. The task is
  // not awaited and reports through changed().
  if (usernameError_.isEmpty()) check(v);
}

QCoro::Task<> ThirdPartyModel::check(QString name) {
  // The name is taken by value, since the caller's reference may be gone once the check waits. If
  // "ann" is followed by "anna" before the answer comes, the first check finds username_ changed
  // and drops its result.
  const std::shared_ptr<bool> alive = alive_;
  const std::optional<QString> taken = co_await availability_->validate(name);
  // Gone, or overtaken by a newer name: this answer is stale.
  if (!*alive || name != username_) co_return;
  // Read only after the staleness test above, so an old answer cannot mark a newer name as free.
  available_ = availability_->available().value();
  checkedFree_ = available_;
  if (taken) {
    usernameError_ = *taken;
    utils::showToast(utils::SignInToast::warning, *taken);
  }
  emit changed();
}

void ThirdPartyModel::bindExisting() {
  const routes::LoginRoute route{routes::ThirdPartyInfo{info_}};
  // The identity goes as the extra value beside the location, which is where currentThirdParty()
  // looks for it on the page that opens.
  if (auto* r = utils::rootRouter()) r->pushLocation(route.location(), route.extraValue());
}

void ThirdPartyModel::createDirectly() {
  const routes::ThirdPartyRegisterPageRoute route{routes::ThirdPartyInfo{info_}};
  if (auto* r = utils::rootRouter()) r->pushLocation(route.location(), route.extraValue());
}

design::Pending* ThirdPartyModel::next() {
  // Without an identity, for example when the page was opened by its bare address, there is
  // nothing to register.
  if (!valid() || info_.isEmpty()) return refused(this);
  return pendingOfTask(
      [](QVariantMap info, QString username) -> QCoro::Task<bool> {
        // A refused registration shows nothing and leaves the page as it is.
        // Named first: a braced temporary inside a co_await is destroyed twice by GCC 12.
        routes::ThirdPartyInfo identity{info};
        QCoro::Task<int> registration = utils::LoginAndRegisterUtils::thirdPartyRegister(std::move(identity), username);
        const int code = co_await std::move(registration);
        // Only 1000 resolves the Pending; each other code makes it fail.
        co_return code == 1000;
      }(info_, username_),
      this);
}

// ---- e-mail verification ------------------------------------------------------------

VerifyEmailModel::VerifyEmailModel(QObject* parent) : QObject(parent) {
  installScreenPorts();
  // Only the exact text "true" counts; a missing parameter, "1" or "TRUE" leaves it false.
  bindEmail_ = currentRouteQuery().queryItemValue(QStringLiteral("is-bind-email")) == QLatin1String("true");
}

// Ends the subscription, so a later ready event does not call into a model that is gone.
VerifyEmailModel::~VerifyEmailModel() { ready_.cancel(); }

QString VerifyEmailModel::email() const {
  const auto& user = bl::loggedInUser().value().user;
  // Empty while no user is signed in.
  return user ? QString::fromStdString(user->email) : QString();
}

design::Pending* VerifyEmailModel::sendEmail() {
  return pendingOfTask(
      []() -> QCoro::Task<bool> {
        const auto& user = bl::loggedInUser().value().user;
        // Nobody signed in means no address to send to, so the Pending fails without a request.
        if (!user) co_return false;
        try {
          co_await bl::registerEmailSend("register", user->email);
        } catch (const std::exception&) {
          co_return false;  // the service's message was shown
        }
        // Toast and move come only after the send went through; an exception has already left
        // through the catch above.
        utils::showToast(utils::SignInToast::success, l10n::tr().sendSuccessfully());
        pushLocation(routes::VerifyEmailAddressWaitPageRoute{}.location());
        co_return true;
      }(),
      this);
}

design::Pending* VerifyEmailModel::resendEmail() {
  return pendingOfTask(
      [](bool bind) -> QCoro::Task<bool> {
        const auto& user = bl::loggedInUser().value().user;
        if (!user) co_return false;
        try {
          // Unlike sendEmail(), the purpose depends on how the page was opened, and the user stays
          // on this page afterwards. The flag comes in as a parameter, so the coroutine does not
          // read the model.
          co_await bl::registerEmailSend(bind ? "bind" : "register", user->email);
        } catch (const std::exception&) {
          co_return false;
        }
        utils::showToast(utils::SignInToast::success, l10n::tr().sendSuccessfully());
        co_return true;
      }(bindEmail_),
      this);
}

void VerifyEmailModel::bindNewEmail() {
  if (auto* r = utils::rootRouter()) r->pushReplacement(routes::EditEmailConfirmPageRoute{}.location());
}

void VerifyEmailModel::signOut() {
  // The sign-out runs on by itself and its exceptions are swallowed here, so the move below
  // neither waits for the service nor depends on its answer.
  [](QCoro::Task<> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception&) {
    }
  }(bl::logout());
  if (auto* r = utils::rootRouter()) routes::LoginSignupRootPageRoute{}.go(*r);
}

void VerifyEmailModel::waitForVerification() {
  // One subscription is enough; a repeated call would otherwise make each event fetch the user
  // more than once.
  if (ready_.active()) return;
  QPointer<VerifyEmailModel> self(this);
  ready_ = GlobalEvents::instance().subscribe<GlobalEventReady>(this, [self](const GlobalEventReady&) {
    // The pointer is passed as a parameter, so the fetch keeps its own copy even if the
    // subscription and its handler are removed during the wait.
    [](QPointer<VerifyEmailModel> self) -> QCoro::Task<> {
      try {
        dal::HttpResult<nlohmann::ordered_json> answer = co_await api::AccountApi(dal::dio()).getSelfInfo();
        if (!answer.status || !answer.data) co_return;
        // Read after the wait, because the user may have signed out during the fetch; storing the
        // answer then would sign them in again. The copy keeps the object alive when the value is
        // replaced below.
        const auto current = bl::loggedInUser().value().user;
        if (!current) co_return;
        api::LoggedInUser fresh = api::LoggedInUser::fromJson(*answer.data);
        // The session token and its creation time are carried over from the current user, so the
        // refresh replaces the profile but not the session.
        fresh.token = current->token;
        fresh.tokenCreatedAt = current->tokenCreatedAt;
        // Taken before fresh is moved from in the next statement.
        const bool checked = fresh.status == models::AccountEmailCheckStatus::checked;
        bl::loggedInUser().setValue({std::make_shared<const api::LoggedInUser>(std::move(fresh))});
        // The refreshed user is stored even when the page is gone, but the move home needs the
        // page to be still there. An address not yet verified updates the user and leaves the page
        // waiting for the next event.
        if (checked && self)
          if (auto* r = utils::rootRouter()) routes::HomeRoute{}.go(*r);
      } catch (const std::exception&) {
        // A failed fetch changes nothing.
      }
    }(self);
  });
}

}  // namespace korvella::sign_in
