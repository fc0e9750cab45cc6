// Signing in, signing up and signing out, and the signed-in account's
// persistence: its JSON (without the token) in the preferences under
// "loggedInUser", the token in the secure store under the same entry.
#pragma once

#include <QtCore/QDateTime>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

#include "boxes/src/secure_store.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/http/http_types.h"

namespace korvella::bl {

using Json = nlohmann::ordered_json;

// A sign-in whose account is banned; nothing was stored.
class AccountBannedException : public std::runtime_error {
 public:
  AccountBannedException(std::string userId, QDateTime until);
  std::string userId;
  QDateTime until;
};

// What the sign-in flows reach that is set up elsewhere or differs per
// platform. Defaults: the process-wide secure store, QTimer, no push token,
// no pending link, no wallet database.
struct AccountHooks {
  std::shared_ptr<secure_store::SecureStore> secureStore;  // empty: the default store
  std::function<void(std::chrono::milliseconds, std::function<void()>)> schedule;
  std::function<std::optional<std::string>()> lastPushMessageToken;
  // The "code" query value of the pending app link, if any.
  std::function<std::optional<std::string>()> pendingInviteCode;
  std::function<void(const std::string& userId)> openWalletDatabase;
  std::function<QCoro::Task<>()> closeWalletDatabase;
  std::function<void()> clearAnalyticsUserId;
  std::function<void()> destroySocket;
  // Runs when a sign-in finds a previous user's stores still open, before it closes them: writes still waiting
  // (a send's bookkeeping, set up by bl_im) go to that user's stores while they are current.
  std::function<void()> beforePreviousStoresClose;
  // Usage analytics: sign-up method ("email" or "phone") and parameters.
  std::function<void(const std::string& method, const Json& parameters)> logSignUp;
};
AccountHooks& accountHooks();

// Installs the listener that mirrors `loggedInUser` into the preferences and
// the secure store. Idempotent; the operations below call it.
void installLoggedInUserPersistence();
// Waits until every secure-store write started so far has finished.
QCoro::Task<> flushLoggedInUserWrites();

// Restores `loggedInUser` at start-up. Never fails: errors are logged and the
// user starts signed out.
QCoro::Task<> retrieveLoggedInUser();

// Stores the account and opens the user's stores; AccountBannedException
// before anything is stored when the ban is still active.
QCoro::Task<> obtainTokenSuccess(models::SignUpResult result, std::optional<int> resultCode = std::nullopt);

// Opens the signed-in user's stores in their order: boxes (a folder that cannot be opened is recreated), SQL
// database, the old database's migration, the wallet database, the preloader. Sign-in and the start-up of a
// remembered user both run it.
QCoro::Task<> openUserStores(std::string userId);

// Result codes of the account service.
inline constexpr int kCodeSuccess = 1000;
inline constexpr int kCodeIpChanged = 1113;

QCoro::Task<int> login(models::SignInBody body);
QCoro::Task<> signup(api::SignUpBody body);
QCoro::Task<int> registerThirdParty(api::SignUpBody body);
QCoro::Task<dal::HttpResult<models::SignUpResult>> bindThirdParty(models::SignInBody body);
QCoro::Task<> logout(bool signOut = true);

QCoro::Task<bool> sendVerificationCode(api::SendVerificationCodeBody body);
QCoro::Task<bool> checkVerificationCode(api::SendVerificationCodeBody body, std::string code);
QCoro::Task<std::pair<bool, QString>> checkUserExistsStatus(models::CheckAccountBody body,
                                                            std::shared_ptr<dal::CancelToken> cancelToken = {},
                                                            bool showToast = true);
QCoro::Task<> registerEmailSend(std::string type, std::string email);
QCoro::Task<bool> resetPwd(models::SignInBody body);

// The shared sign-up body; dropSignUpBody lets the next call start a new one.
api::SignUpBody& getSignUpBody();
void dropSignUpBody();
int getInstallChannel();

std::optional<Json> getCountryCache();
void setCountryCache(const Json& value);
std::optional<Json> getLoginAccountCache();
void setLoginAccountCache(const Json& value);

// The number of sign-ins so far; the delayed steps of a sign-out check it.
std::uint64_t signInGeneration();

}  // namespace korvella::bl
