/*
 * Carries a session from its socket connection to its sign-out. Once the device id and headers are
 * read the socket is connected, and its client id command then sets the client header and starts
 * the push token upload and the launch notification. Unauthorized events and the socket's token
 * expiry command meet in one SessionGuard, which signs out once and then shows the reason. The
 * signed-in user is shared state that may change at any suspension, so the coroutines here read it
 * again after waiting, before they act on it.
 */
#include "app/global_events/src/session_processors.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>

#include <qcoro/qcorotimer.h>

#include <cmath>
#include <exception>
#include <string>

#include "app/global_events/src/notification_processors.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/auth_route_manager.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/http_header_utils.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/api/user_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::global_events {

namespace {

// A copy: a coroutine keeps the functions it awaits alive even when a test replaces the ports.
SessionPorts ports() {
  // clearTips and showEmailVerifyDialog get no default here, so their callers test them before
  // use.
  SessionPorts resolved = sessionPorts();
  if (!resolved.schedule)
    resolved.schedule = [](std::chrono::milliseconds delay, std::function<void()> action) {
      QTimer::singleShot(delay, std::move(action));
    };
  if (!resolved.rootNavigator) resolved.rootNavigator = [] { return utils::rootRouter(); };
  if (!resolved.now) resolved.now = [] { return QDateTime::currentDateTime(); };
  if (!resolved.sleep)
    resolved.sleep = [](std::chrono::milliseconds delay) -> QCoro::Task<> { co_await QCoro::sleepFor(delay); };
  if (!resolved.socket) resolved.socket = []() -> ws::SocketConnection& { return ws::SocketConnection::instance(); };
  if (!resolved.webLogout) resolved.webLogout = [] { webLogout(false); };
  if (!resolved.pushToken)
    resolved.pushToken = []() -> QCoro::Task<std::optional<std::string>> { co_return std::nullopt; };
  return resolved;
}

// Each clearing step catches its own failure, so a failed sign-out or a failed clearing of remarks
// still leads to the sign-in page. mounted is taken by value because it is called after the waits.
QCoro::Task<> localSignOut(bool signOut, std::function<bool()> mounted) {
  try {
    co_await bl::logout(signOut);
  } catch (const std::exception& e) {
    log::error(std::string("Local sign-out failed: ") + e.what());
  }
  if (const auto& clear = sessionPorts().clearTips) clear();
  try {
    co_await bl::UserRemarkStorage::clearAllRemarks();
  } catch (const std::exception& e) {
    log::warning(std::string("Failed to clear remarks: ") + e.what());
  }
  bl::selectedCommunityAndChannel().setValue(bl::CommunityAndChannel{QString(), QString()});
  // A view gone meanwhile leaves the navigation to whoever is on screen now.
  if (mounted && !mounted()) co_return;
  if (auto* router = ports().rootNavigator()) router->go(routes::LoginSignupRootPageRoute{}.location());
}

// Accepts plain text, a JSON string or an object: "a1" and {"client_id": "a1"} both give "a1".
// Other forms give an empty string rather than an error.
QString clientIdOf(const ws::SocketPayload& payload) {
  if (const auto* text = std::get_if<QString>(&payload)) return *text;
  if (const auto* json = std::get_if<ws::Json>(&payload)) {
    if (json->is_string()) return QString::fromStdString(json->get<std::string>());
    if (json->is_object()) {
      const auto it = json->find("client_id");
      if (it != json->end() && it->is_string()) return QString::fromStdString(it->get<std::string>());
    }
  }
  return {};
}

// The user signed in when a step started; a sign-out in between ends it.
bool stillSignedIn(const std::string& userId) { return !userId.empty() && bl::loggedInUserId() == userId; }

}  // namespace

SessionPorts& sessionPorts() {
  static SessionPorts p;
  return p;
}

// Turns header names into property names: "X-App-Version" becomes "app_version". User-Agent is
// left out whatever its case.
QList<QPair<QString, QString>> socketClientProperties(const dal::HeaderMap& headers) {
  QList<QPair<QString, QString>> out;
  for (const auto& [name, value] : headers) {
    QString key = QString::fromUtf8(name);
    if (key.compare(QLatin1String("User-Agent"), Qt::CaseInsensitive) == 0) continue;
    // The search is case-sensitive and removes the first match only, so it has to come before the
    // lower-casing.
    if (const auto at = key.indexOf(QLatin1String("X-")); at >= 0) key.remove(at, 2);
    key = key.replace(QLatin1Char('-'), QLatin1Char('_')).toLower();
    out.append({key, QString::fromUtf8(value)});
  }
  return out;
}

// Starts the sign-out and drops its task. The coroutine runs on by itself, so the caller gets
// control back at the first suspension, possibly before the sign-out is complete.
void webLogout(bool signOut, std::function<bool()> mounted) { localSignOut(signOut, std::move(mounted)); }

void jumpToLoginPage(std::function<bool()> mounted) {
  // Reset first, because the sign-out below may reach the sign-in page before it returns.
  utils::AuthRouteManager::reset(utils::AuthMode::login);
  webLogout(true, std::move(mounted));
}

void jumpToIpChangePage() {
  auto* router = ports().rootNavigator();
  // Without a router the auth mode is not pushed either, so the mode and the visible page stay in
  // step.
  if (!router) return;
  router->pushLocation(routes::LoginSignupRootPageRoute{}.location());
  utils::AuthRouteManager::push(utils::AuthMode::ipChange);
}

// Renews only a token strictly older than kTokenAgeLimit. A failed request or an answer without a
// token is logged and leaves the old token in use, so the next call tries again.
QCoro::Task<> checkTokenRenewal() {
  const bl::LoggedInUserPtr user = bl::loggedInUser().value().user;
  if (!user) co_return;
  const QDateTime created = user->tokenCreatedAt.toDateTime();
  if (!(created.addSecs(kTokenAgeLimit.count()) < ports().now())) co_return;
  std::exception_ptr failure;
  try {
    const api::UserApi api(dal::dio());
    const auto result = co_await api.renewToken();
    if (!result.data || result.data->authToken.empty()) throw std::runtime_error("the answer has no token");
    const std::string token = result.data->authToken;
    // Only the account that asked gets the token.
    if (!stillSignedIn(user->userId)) co_return;
    // Nothing suspends between the check above and the store below, so both the header and the
    // stored user belong to the account that asked.
    dal::setAuthorization(QString::fromStdString(token));
    api::LoggedInUser::Changes changes;
    changes.tokenCreatedAt = api::TokenTime::fromDateTime(ports().now());
    changes.token = token;
    // Read again instead of using the user from the start: the stored value may have been replaced
    // during the request, and copying the old one would undo that.
    const auto current = bl::loggedInUser().value().user;
    bl::loggedInUser().setValue(
        bl::LoggedInUserValue{std::make_shared<const api::LoggedInUser>(current->copyWith(changes))});
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) log::error("Failed to renew token: " + log::errorText(failure));
}

// Connects the socket for the user signed in at the start. With nobody signed in the id is empty,
// stillSignedIn() fails and no connection is made.
QCoro::Task<> optionsAfterGetDeviceId() {
  const std::string userId = bl::loggedInUserId();
  const QString deviceId = co_await bl::getDeviceId();
  const dal::HeaderMap headers = co_await bl::HttpHeaderUtils::headers();
  // The user may have signed out while these were read.
  if (!stillSignedIn(userId)) co_return;
  // Read after the waits, so a token renewed in the meantime is the one sent.
  const QString token = QString::fromStdString(bl::loggedInUser().value().user->token);
  const SessionPorts p = ports();
  // A second client would bind the user twice.
  if (p.socket().connected()) co_return;
  co_await p.socket().connect(deviceId, socketClientProperties(headers), token);
}

// Replaces the stored user with the service's answer, unless the answer says that the device was
// deleted or the account is banned. Those two cases fire an unauthorized event and leave the
// stored user as it is.
QCoro::Task<> fetchLoggedUserInfo(provider::Container& container) {
  Json data;
  try {
    const api::AccountApi api(dal::dio());
    const auto result = co_await api.getSelfInfo();
    data = result.data.value_or(Json::object());
  } catch (const std::exception& e) {
    log::warning(std::string("Failed to fetch the signed-in user: ") + e.what());
    co_return;
  }
  // Read only after the request, so a sign-out during it ends here and the answer does not bring
  // the user back.
  const bl::LoggedInUserPtr stored = bl::loggedInUser().value().user;
  if (!stored) co_return;
  try {
    api::LoggedInUser fresh = api::LoggedInUser::fromJson(data);
    log::info("USER ID: " + fresh.userId + " " + (fresh.userId == stored->userId ? "true" : "false"));
    if (fresh.deviceDeletedAt && !fresh.deviceDeletedAt->empty()) {
      GlobalEvents::instance().fire(GlobalEventUnauthorized{.reason = GlobalEventUnauthorizedReason::deviceDeleted});
      co_return;
    }
    if (fresh.banExpiryTime && bl::ExpirationUtils::isActive(*fresh.banExpiryTime)) {
      // The ban is recorded before the event is fired, so a listener can already read it.
      bl::setBannedAccount(QString::fromStdString(fresh.userId), *fresh.banExpiryTime);
      GlobalEvents::instance().fire(GlobalEventUnauthorized{.reason = GlobalEventUnauthorizedReason::banned});
      co_return;
    }
    // The whole user is replaced below, so the token and its creation time are carried over from
    // the stored one. checkTokenRenewal() judges the token's age by that time.
    fresh.token = stored->token;
    fresh.tokenCreatedAt = stored->tokenCreatedAt;
    // The same answer is read a second time as a profile. This happens before the store, so a
    // profile that cannot be read leaves both the signed-in user and the users store unchanged.
    const models::UserStruct profile = models::UserStruct::fromJson(data);
    bl::loggedInUser().setValue(bl::LoggedInUserValue{std::make_shared<const api::LoggedInUser>(std::move(fresh))});
    container.notifier(bl::userProvider(profile.userId)).insertUser(profile);
  } catch (const std::exception& e) {
    log::warning(std::string("Failed to read the signed-in user: ") + e.what());
  }
}

// The event bus and the socket may both report the end of one session. The flag is set before
// anything else, so the second report, even one arriving during the sign-out, does nothing.
void SessionGuard::signOutWith(GlobalEventUnauthorizedReason reason) {
  if (loggingOut_) return;
  loggingOut_ = true;
  const SessionPorts p = ports();
  p.webLogout();
  // The sign-out is not awaited; the delay gives it time to reach the sign-in page before the
  // alert is pushed over it. The navigator is copied, so the action does not need the guard to be
  // alive, and the router is looked up only when the action runs.
  p.schedule(std::chrono::milliseconds(200), [navigator = p.rootNavigator, reason] {
    if (auto* router = navigator()) router->pushLocation(routes::LogoutAlertDialogRoute{reason}.location());
  });
}

namespace {
// One slot for the whole process, so at most one unauthorized listener is registered through it,
// whichever SessionSubscriptions asked last.
GlobalEventSubscription& unauthorizedSlot() {
  static GlobalEventSubscription slot;
  return slot;
}
}  // namespace

SessionSubscriptions::~SessionSubscriptions() {
  // The slot is shared, so an object that never listened, and therefore has no guard, must not
  // cancel another's listener.
  if (guard) unauthorizedSlot().cancel();
  emailVerify.cancel();
}

// An existing guard is kept, so listening again does not clear the mark of a sign-out already
// under way. The callbacks hold it weakly and do nothing once its owner is gone.
void listenTokenExpired(SessionSubscriptions& into) {
  if (!into.guard) into.guard = std::make_shared<SessionGuard>();
  unauthorizedSlot().cancel();
  unauthorizedSlot() = GlobalEvents::instance().listen<GlobalEventUnauthorized>(
      [guard = std::weak_ptr<SessionGuard>(into.guard)](const GlobalEventUnauthorized& event) {
        // Cancelling may destroy this callback: take what it needs first.
        const auto g = guard.lock();
        const auto reason = event.reason;
        // The listener handles one event and then removes itself. After this line only the local
        // copies may be used, not the captures.
        unauthorizedSlot().cancel();
        if (g) g->signOutWith(reason);
      });
  into.tokenExpire =
      ports().socket().listenByCommand(ws::SocketMessageCommand::tokenExpire,
                                       [guard = std::weak_ptr<SessionGuard>(into.guard)](const ws::SocketPayload&) {
                                         if (const auto g = guard.lock())
                                           g->signOutWith(GlobalEventUnauthorizedReason::tokenExpired);
                                       });
}

// Runs for each client id the socket delivers. The container is captured by reference and must
// outlive the subscription.
void listenSocketCommandEvents(SessionSubscriptions& into, provider::Container& container) {
  into.clientId = ports().socket().listenByCommand(ws::SocketMessageCommand::clientId,
                                                   [&container](const ws::SocketPayload& payload) {
                                                     // The header is set before the two tasks below
                                                     // start. Neither is awaited, so a push token that
                                                     // keeps failing does not hold up the notification.
                                                     const QString clientId = clientIdOf(payload);
                                                     if (auto client = dal::dio())
                                                       client->setHeader("x-client", clientId.toUtf8());
                                                     uploadPushToken();
                                                     processPushNotification(std::nullopt, container, true);
                                                   });
}

void listenerEmailNeedVerify(SessionSubscriptions& into) {
  // Dropping the earlier listener first means that calling this again does not show the dialog
  // twice for one event.
  into.emailVerify.cancel();
  into.emailVerify =
      GlobalEvents::instance().listen<HomePageNeedEmailVerifyEvent>([](const HomePageNeedEmailVerifyEvent&) {
        const auto user = bl::loggedInUser().value().user;
        if (!user || user->status != api::AccountEmailCheckStatus::unchecked) return;
        if (const auto& show = sessionPorts().showEmailVerifyDialog) show();
      });
}

// Holds the last token obtained. uploadPushToken() sets it before sending, so it stays set even
// when the sending fails.
std::optional<std::string>& processPushToken() {
  static std::optional<std::string> token;
  return token;
}

// Doubles with each failure up to 30 seconds. With random 1.0, one failure gives 400 ms, three
// give 1600 ms, and eight would give 51200 ms and are cut to 30000.
std::chrono::milliseconds pushTokenRetryDelay(int failures, double random) {
  const int n = std::min(failures, 31);
  const double ms = 200.0 * std::ldexp(1.0, n) * random;
  // The limit is applied while the value is still a double, so the conversion to an integer cannot
  // overflow.
  return std::chrono::milliseconds(static_cast<int64_t>(std::min(ms, 30'000.0)));
}

// Repeats until the token source answers, with no limit on the number of tries. "No token" is an
// answer and ends the loop; only a standard exception leads to another try.
QCoro::Task<> uploadPushToken() {
  const SessionPorts p = ports();
  std::optional<std::string> token;
  for (int failures = 0;;) {
    // C++ does not allow co_await inside a catch block, so the message is carried out of it and
    // the wait happens below.
    std::string failure;
    try {
      token = co_await p.pushToken();
      break;
    } catch (const std::exception& e) {
      failure = e.what();
    }
    ++failures;
    log::warning("Failed to get the push token: " + failure);
    // Spreads the delay between 0.75 and just under 1.25 times its base, so the first retry comes
    // after about 300 to 500 ms.
    const double random = 0.75 + 0.5 * QRandomGenerator::global()->generateDouble();
    const auto delay = pushTokenRetryDelay(failures, random);
    co_await p.sleep(delay);
  }
  // The desktop push stand-in answers "no token": nothing to send.
  if (!token) co_return;
  processPushToken() = token;
  log::info("Push token refreshed");
  // Sending is tried once: a failure is logged and not repeated here, unlike the fetching above.
  try {
    const api::UserApi api(dal::dio());
    api::FcmTokenBody body;
    body.fcmToken = *token;
    co_await api.fcmToken(std::move(body));
  } catch (const std::exception& e) {
    log::warning(std::string("Failed to send the push token: ") + e.what());
  }
}

}  // namespace korvella::global_events
