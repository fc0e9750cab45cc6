/*
 * Signs accounts in and out and keeps the signed-in record on disk. The sign-in and registration
 * calls end in obtainTokenSuccess, which publishes the record, opens the user's stores and then
 * sets the authorization. A listener on loggedInUser splits each change between the preferences
 * and the secure store, and retrieveLoggedInUser joins the two again. logout clears the record at
 * once but delays the logout event and the removal of the authorization. A generation counter,
 * raised by each sign-in, tells those delayed steps that a new account has taken over.
 */
#include "business_layer/src/providers/user/login_state.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>

#include <deque>

#include <qcoro/qcorotimer.h>

#include "boxes/src/boxes.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/phone_hash.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/http_header_utils.h"
#include "business_layer/src/utils/small_utils.h"
#include "business_layer/src/utils/text_utils.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/migration/version14_migration.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/http/preferences.h"
#include "extensions/src/logger.h"
#include "quest_system/src/quest_system.h"
#include "ws/src/socket_connection.h"

namespace korvella::bl {

namespace login_detail {

// The sign-in answer's code and data; a refused envelope gives its code and
// no data, so the caller can return it unchanged.
struct SignInAnswer {
  int code = 0;
  std::optional<models::SignUpResult> data;
};
QCoro::Task<SignInAnswer> signInAnswer(QCoro::Task<dal::HttpResult<models::SignUpResult>> pending) {
  // Turns a business refusal into an ordinary answer, so login and registerThirdParty can return
  // its code. Other exceptions pass through to the caller.
  try {
    auto result = co_await std::move(pending);
    co_return SignInAnswer{result.code, std::move(result.data)};
  } catch (const api::ServiceBusinessError& e) {
    std::optional<models::SignUpResult> data;
    // With this code the refusal can still carry an account, which login accepts. is_object()
    // keeps fromJson away from an answer without one.
    if (e.code == kCodeIpChanged && e.data.is_object()) data = models::SignUpResult::fromJson(e.data);
    co_return SignInAnswer{e.code, std::move(data)};
  }
}

// Acknowledgement answers may come without data; only the status counts.
QCoro::Task<dal::HttpResult<api::Json>> acknowledged(QCoro::Task<dal::HttpResult<api::Json>> pending) {
  dal::HttpResult<api::Json> result = co_await std::move(pending);
  // Gives a successful answer without data an empty Json, so that data holds a value; a refused
  // answer is passed on unchanged.
  if (result.status && !result.data) result.data = api::Json();
  co_return result;
}

}  // namespace login_detail

using login_detail::SignInAnswer;
using login_detail::signInAnswer;

namespace {

// Names both the record in the preferences and the entry in the secure store, which holds the
// token alone.
const QString kLoggedInUserKey = QStringLiteral("loggedInUser");
const QString kCountryCacheKey = QStringLiteral("CountryCacheKey");
const QString kLoginAccountCacheKey = QStringLiteral("LoginAccountCacheKey");
constexpr int kInstallChannel = 4;
// LeavingReason is declared hangUp, endCall, displace, kicked, logout, ...
constexpr auto kLeavingReasonLogout = static_cast<LeavingReason>(4);

// Starts at 0 and only grows. obtainTokenSuccess raises it, and logout compares it later with the
// value it captured.
std::uint64_t& generation() {
  static std::uint64_t value = 0;
  return value;
}

// A store supplied by the hooks wins over the default one; it is looked up at each call, so the
// hook has to be set before the first use.
std::shared_ptr<secure_store::SecureStore> secureStore() {
  const auto& hooks = accountHooks();
  return hooks.secureStore ? hooks.secureStore : secure_store::defaultSecureStore();
}

// For the record in the preferences: the token is kept out of it and goes to the secure store.
Json withoutToken(const api::LoggedInUser& user) {
  Json json = user.toJson();
  json.erase("token");
  return json;
}

// Secure-store writes and removals run one after another, in the order of the
// value changes, so a quick sign-in then sign-out cannot leave a token behind.
struct SecretQueue {
  std::deque<std::function<QCoro::Task<>()>> ops;
  // True from before a drain starts until the queue is empty; enqueueSecret and
  // flushLoggedInUserWrites both rely on it.
  bool running = false;
  // Holds the drain's task while it is suspended.
  std::optional<QCoro::Task<>> runner;
};
SecretQueue& secretQueue() {
  static SecretQueue q;
  return q;
}

QCoro::Task<> drainSecrets() {
  auto& q = secretQueue();
  while (!q.ops.empty()) {
    // Taken off the queue before it runs, because further operations can be appended while it is
    // suspended; the loop then picks those up too.
    auto op = std::move(q.ops.front());
    q.ops.pop_front();
    // A failed operation is logged and the next one still runs. If a std::exception escaped,
    // running would stay true and nothing queued later would ever be written.
    try {
      co_await op();
    } catch (const std::exception& e) {
      log::error(std::string("Failed to store the signed-in account's token: ") + e.what());
    }
  }
  q.running = false;
}

void enqueueSecret(std::function<QCoro::Task<>()> op) {
  auto& q = secretQueue();
  q.ops.push_back(std::move(op));
  if (q.running) return;
  // Set before the drain is created, because a QCoro task starts running at once and may already
  // have cleared the flag when emplace returns.
  q.running = true;
  q.runner.reset();  // the previous drain has finished
  q.runner.emplace(drainSecrets());
}

void persist(const LoggedInUserValue& value) {
  auto store = secureStore();
  auto& prefs = dal::Preferences::instance();
  if (value.user) {
    prefs.setMap(kLoggedInUserKey, withoutToken(*value.user));
    // Copied now, since the queued write may run after the signed-in user has changed again.
    const QByteArray token = QByteArray::fromStdString(value.user->token);
    enqueueSecret([store, token]() { return store->write(kLoggedInUserKey, token); });
  } else {
    prefs.remove(kLoggedInUserKey);
    enqueueSecret([store]() { return store->remove(kLoggedInUserKey); });
  }
}

// A hook takes the place of the Qt timer, which fires only while an event loop runs.
void schedule(std::chrono::milliseconds delay, std::function<void()> fn) {
  if (const auto& hook = accountHooks().schedule) return hook(delay, std::move(fn));
  QTimer::singleShot(delay, std::move(fn));
}

// Opens the boxes; one retry after deleting the user's box folder.
QCoro::Task<> openBoxes(const std::string& userId) {
  // A sign-in that follows another (or a sign-out whose screens have not
  // closed them yet) finds the previous user's boxes still open.
  if (boxes::Boxes::opened) {
    // Called while the previous user's boxes are still open, so its work can still use them.
    if (const auto& before = accountHooks().beforePreviousStoresClose) before();
    co_await boxes::Boxes::close();
  }
  try {
    co_await boxes::openDatabase(userId);
    // Success ends here, which makes the code after the handler the retry. It stands outside the
    // handler because C++ does not allow co_await inside a catch block.
    co_return;
  } catch (const std::exception& e) {
    log::error(std::string("Failed to open the boxes, retrying with a new folder: ") + e.what());
  }
  // Deletes this user's local boxes for good. A failure of the second attempt is not caught and
  // reaches the caller.
  QDir(boxes::boxFolderFor(userId)).removeRecursively();
  co_await boxes::openDatabase(userId);
}

api::AccountApi accountApi() { return api::AccountApi(dal::dio()); }

void toastMessage(const QString& message) {
  if (const auto& toast = toastFunc()) toast(message);
}

// Sets the channel and, when the hook supplies one, the invite code. A code made only of spaces
// counts as none and leaves body.inviteCode as the caller set it.
void applyRegistrationDefaults(api::SignUpBody& body, bool logCode) {
  body.channel = getInstallChannel();
  const auto& pending = accountHooks().pendingInviteCode;
  const std::optional<std::string> code = pending ? pending() : std::nullopt;
  if (code && !QString::fromStdString(*code).trimmed().isEmpty()) {
    body.inviteCode = *code;
    if (logCode) log::info("signup: invite code from the pending link applied");
  }
}

}  // namespace

// The base class is initialised first, so end is formatted into the message before it is moved
// into until.
AccountBannedException::AccountBannedException(std::string id, QDateTime end)
    : std::runtime_error("Account is banned until " + end.toString(Qt::ISODate).toStdString()),
      userId(std::move(id)),
      until(std::move(end)) {}

AccountHooks& accountHooks() {
  static AccountHooks hooks;
  return hooks;
}

std::uint64_t signInGeneration() { return generation(); }

// The flag makes repeated calls harmless, where a second listener would store each change twice.
// retrieveLoggedInUser, obtainTokenSuccess and logout call this before they set the value, so
// their change is recorded.
void installLoggedInUserPersistence() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  loggedInUser().addListener([] { persist(loggedInUser().value()); });
}

// Polls each millisecond until the running drain has emptied the queue, and returns at once when
// none is running.
QCoro::Task<> flushLoggedInUserWrites() {
  while (secretQueue().running) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

// Rebuilds the signed-in user from disk. Without a stored record the current value stays, and a
// std::exception is logged instead of reaching the caller.
QCoro::Task<> retrieveLoggedInUser() {
  installLoggedInUserPersistence();
  try {
    auto& prefs = dal::Preferences::instance();
    const std::optional<Json> stored = prefs.getMap(kLoggedInUserKey);
    if (!stored) co_return;
    Json json = *stored;
    std::optional<std::string> legacyToken;
    if (const auto it = json.find("token"); it != json.end() && it->is_string()) legacyToken = it->get<std::string>();
    const std::optional<QByteArray> secret = co_await secureStore()->read(kLoggedInUserKey);
    // The secure store wins over a token found in the record; with neither, the token is empty.
    json["token"] = secret ? secret->toStdString() : legacyToken.value_or(std::string());
    auto user = std::make_shared<const api::LoggedInUser>(api::LoggedInUser::fromJson(json));
    loggedInUser().setValue(LoggedInUserValue{user});
    if (legacyToken) {
      // An earlier version kept the token beside the record: move it out.
      prefs.setMap(kLoggedInUserKey, withoutToken(*user));
      if (!secret) {
        auto store = secureStore();
        const QByteArray token = QByteArray::fromStdString(user->token);
        enqueueSecret([store, token]() { return store->write(kLoggedInUserKey, token); });
      }
    }
  } catch (const std::exception& e) {
    log::error(std::string("Failed to retrieve logged in user ") + e.what());
  }
}

QCoro::Task<> obtainTokenSuccess(models::SignUpResult result, std::optional<int> resultCode) {
  installLoggedInUserPersistence();
  api::LoggedInUser user = api::LoggedInUser::fromSignUpResult(result);
  // Checked before anything is published, so a banned account leaves the current user, the stores
  // and the generation as they were.
  if (user.banExpiryTime && ExpirationUtils::isActive(*user.banExpiryTime))
    throw AccountBannedException(user.userId, *user.banExpiryTime);
  // login passes its code on for this: the record notes that the check is still owed, and
  // checkVerificationCode later marks it as checked.
  if (resultCode == kCodeIpChanged) user.ipCheckStatus = api::AccountIpCheckStatus::unchecked;

  // Raised before the first await, so the delayed steps of an earlier logout stop themselves: they
  // captured 3, now find 4 and return.
  ++generation();
  const auto record = std::make_shared<const api::LoggedInUser>(std::move(user));
  loggedInUser().setValue(LoggedInUserValue{record});
  const std::string userId = record->userId;

  // The authorization is set only after the stores have opened; an exception while opening skips
  // it.
  co_await openUserStores(userId);
  dal::setAuthorization(QString::fromStdString(record->token));
}

// The steps run strictly one after another, with the migration finished before preloading starts.
// The wallet hook is optional.
QCoro::Task<> openUserStores(std::string userId) {
  co_await openBoxes(userId);
  db::AppDatabase::defaults(userId);
  co_await db::migrateSqliteFromVersion14(userId);
  if (const auto& wallet = accountHooks().openWalletDatabase) wallet(userId);
  co_await db::Preloader::preload();
}

// Returns the service's code, so the caller can tell a refusal from a sign-in; the changed-IP code
// counts as signed in here.
QCoro::Task<int> login(models::SignInBody body) {
  const QString properties = co_await HttpHeaderUtils::superPropertiesString(false);
  // Read before body is moved below. A missing or empty code selects the password route, any other
  // the phone-code route.
  const bool byPassword = !body.code || body.code->empty();
  auto api = accountApi();
  // Named tasks: a conditional between two tasks inside co_await miscompiles.
  QCoro::Task<dal::HttpResult<models::SignUpResult>> pending =
      byPassword ? api.passwordSignIn(std::move(body), properties) : api.phoneCodeSignIn(std::move(body), properties);
  SignInAnswer answer = co_await signInAnswer(std::move(pending));
  if (answer.code == kCodeSuccess || answer.code == kCodeIpChanged) {
    // An accepted code without account data cannot become a record, so it is raised as an error
    // and not returned as success.
    if (!answer.data) throw dal::HttpResultMissingDataError();
    co_await obtainTokenSuccess(std::move(*answer.data), answer.code);
  }
  co_return answer.code;
}

// Returns no code: the awaited call yields the bare result, so a failure can only leave as an
// exception, and then nobody is signed in.
QCoro::Task<> signup(api::SignUpBody body) {
  auto api = accountApi();
  applyRegistrationDefaults(body, true);
  Json parameters{{"platform", "windows"}};
  // Decided before body is moved into the request; an empty email counts as none.
  const std::string method = body.email && !body.email->empty() ? "email" : "phone";
  if (const auto& analytics = accountHooks().logSignUp)
    analytics(method, parameters);
  else
    log::info("analytics: sign_up method=" + method + " platform=windows");
  models::SignUpResult result = co_await toastError(AccountApiPhoneHashX::registerWithPhoneHash(api, std::move(body)));
  co_await obtainTokenSuccess(std::move(result));
}

// Only the success code signs in here. Another code, the changed-IP one included, goes back to the
// caller with the current user unchanged.
QCoro::Task<int> registerThirdParty(api::SignUpBody body) {
  applyRegistrationDefaults(body, false);
  const QString properties = co_await HttpHeaderUtils::superPropertiesString(false);
  auto api = accountApi();
  QCoro::Task<dal::HttpResult<models::SignUpResult>> pending = api.thirdPartyRegister(std::move(body), properties);
  SignInAnswer answer = co_await signInAnswer(std::move(pending));
  if (answer.code == kCodeSuccess) {
    if (!answer.data) throw dal::HttpResultMissingDataError();
    co_await obtainTokenSuccess(std::move(*answer.data), kCodeSuccess);
  }
  co_return answer.code;
}

QCoro::Task<dal::HttpResult<models::SignUpResult>> bindThirdParty(models::SignInBody body) {
  auto api = accountApi();
  const QString properties = co_await HttpHeaderUtils::superPropertiesString(false);
  dal::HttpResult<models::SignUpResult> result;
  // Builds the refused result by hand because the caller gets the message too, which signInAnswer
  // would drop.
  try {
    result = co_await api.thirdPartyBind(std::move(body), properties);
  } catch (const api::ServiceBusinessError& e) {
    result.status = false;
    result.code = e.code;
    result.message = e.message;
    co_return result;
  }
  if (result.code == kCodeSuccess) {
    if (!result.data) throw dal::HttpResultMissingDataError();
    // Copied and not moved, as the caller still receives result with its data.
    co_await obtainTokenSuccess(*result.data, kCodeSuccess);
  }
  co_return result;
}

// With signOut false the service is not told and the session ends only on this device. The
// generation is not raised, so the delayed steps at the end can recognise a later sign-in.
QCoro::Task<> logout(bool signOut) {
  auto api = accountApi();
  const std::string userId = loggedInUserId();
  GlobalEvents::instance().fire(GlobalEventHangUp{.reason = kLeavingReasonLogout, .detail = userId});

  if (signOut) {
    // Best effort: without network the account must still end signed out here.
    // Named first: a conditional inside the co_await expression miscompiles.
    const auto& push = accountHooks().lastPushMessageToken;
    std::string pushToken;
    if (push) pushToken = push().value_or(std::string());
    try {
      co_await api.signOut(std::move(pushToken));
    } catch (const std::exception& e) {
      log::warning(std::string("Sign-out request failed, signing out locally: ") + e.what());
    }
  }

  // Comes after the sign-out request, which still has to go out through the old clients.
  const dal::HeaderMap headers = co_await HttpHeaderUtils::headers();
  dal::closeAllAndReinitializeDio(headers);
  if (const auto& destroy = accountHooks().destroySocket)
    destroy();
  else
    ws::SocketConnection::instance().destroy();

  installLoggedInUserPersistence();
  // Empties the stored record right away; the change of value below then makes the listener remove
  // the entry and queue the removal of the token.
  dal::Preferences::instance().setMap(kLoggedInUserKey, Json::object());
  loggedInUser().setValue(LoggedInUserValue{});
  quest::QuestSystem::clear();

  // A sign-in that starts before these run owns the clients and the providers.
  const std::uint64_t signedOutAt = generation();
  // Without a new sign-in the logout event fires after 1 second and the authorization goes after
  // 1.5 seconds. The generation is compared at both points, because a sign-in can fall into either
  // gap.
  schedule(std::chrono::seconds(1), [signedOutAt] {
    if (generation() != signedOutAt) return;
    GlobalEvents::instance().fire<GlobalEventLogout>();
    if (const auto& analytics = accountHooks().clearAnalyticsUserId) analytics();
    schedule(std::chrono::milliseconds(500), [signedOutAt] {
      if (generation() == signedOutAt) dal::removeAuthorization();
    });
  });
}

// A false status and a ServiceBusinessError both end as a toast and false; other exceptions reach
// the caller.
QCoro::Task<bool> sendVerificationCode(api::SendVerificationCodeBody body) {
  auto api = accountApi();
  try {
    auto result = co_await api.sendVerificationCodeV1(std::move(body));
    if (!result.status) toastMessage(result.message);
    co_return result.status;
  } catch (const api::ServiceBusinessError& e) {
    toastMessage(e.message);
    co_return false;
  }
}

QCoro::Task<bool> checkVerificationCode(api::SendVerificationCodeBody body, std::string code) {
  auto api = accountApi();
  bool ok = false;
  QString message;
  try {
    auto result = co_await api.checkVerificationCode(
        std::move(code), std::string(api::loginBusinessTypeCode(body.bType)), body.content,
        std::string(api::loginSendCodeTypeCode(body.sType)), body.areaCode);
    // Both the status and the code have to report success; the message is kept for the toast
    // below.
    ok = result.status && result.code == kCodeSuccess;
    message = result.message;
  } catch (const api::ServiceBusinessError& e) {
    message = e.message;
  }
  if (!ok) {
    toastMessage(message);
    co_return false;
  }
  // The record is shared and const, so a changed copy is published in its place. With nobody
  // signed in there is nothing to mark, and the check still returns true.
  if (const auto& user = loggedInUser().value().user) {
    api::LoggedInUser::Changes changes;
    changes.ipCheckStatus = api::AccountIpCheckStatus::checked;
    loggedInUser().setValue(LoggedInUserValue{std::make_shared<const api::LoggedInUser>(user->copyWith(changes))});
  }
  co_return true;
}

// The second value is the service's message, on acceptance too, so a caller that turns the toast
// off can show it itself.
QCoro::Task<std::pair<bool, QString>> checkUserExistsStatus(models::CheckAccountBody body,
                                                            std::shared_ptr<dal::CancelToken> cancelToken,
                                                            bool showToast) {
  auto api = accountApi();
  bool accepted = false;
  QString message;
  try {
    auto result = co_await api.checkUserExistsStatus(std::move(body), std::move(cancelToken));
    accepted = result.code == kCodeSuccess;
    message = result.message;
  } catch (const api::ServiceBusinessError& e) {
    message = e.message;
  }
  if (!accepted && showToast) toastMessage(message);
  co_return std::make_pair(accepted, message);
}

QCoro::Task<> registerEmailSend(std::string type, std::string email) {
  auto api = accountApi();
  QCoro::Task<dal::HttpResult<api::Json>> pending = api.registerEmailSend(std::move(email), std::move(type));
  // acknowledged sits in between so that a success without data reaches toastError with a value in
  // data.
  co_await toastError(login_detail::acknowledged(std::move(pending)));
}

// Judged by the code alone; a refusal is shown as a toast and returned as false.
QCoro::Task<bool> resetPwd(models::SignInBody body) {
  auto api = accountApi();
  bool ok = false;
  QString message;
  try {
    auto result = co_await api.resetPwd(std::move(body));
    ok = result.code == kCodeSuccess;
    message = result.message;
  } catch (const api::ServiceBusinessError& e) {
    message = e.message;
  }
  if (!ok) toastMessage(message);
  co_return ok;
}

namespace {
std::unique_ptr<api::SignUpBody>& signUpBody() {
  static std::unique_ptr<api::SignUpBody> body;
  return body;
}
}  // namespace

api::SignUpBody& getSignUpBody() {
  // Created on first use and then shared by later callers. The reference is valid until
  // dropSignUpBody, after which the next call starts with a new body.
  if (!signUpBody()) signUpBody() = std::make_unique<api::SignUpBody>();
  return *signUpBody();
}
void dropSignUpBody() { signUpBody().reset(); }

int getInstallChannel() {
  log::info("installChannel: " + std::to_string(kInstallChannel));
  return kInstallChannel;
}

// These caches have keys of their own in the preferences, so the writes to the signed-in record do
// not touch them.
std::optional<Json> getCountryCache() { return dal::Preferences::instance().getMap(kCountryCacheKey); }
void setCountryCache(const Json& value) { dal::Preferences::instance().setMap(kCountryCacheKey, value); }
std::optional<Json> getLoginAccountCache() { return dal::Preferences::instance().getMap(kLoginAccountCacheKey); }
void setLoginAccountCache(const Json& value) { dal::Preferences::instance().setMap(kLoginAccountCacheKey, value); }

}  // namespace korvella::bl
