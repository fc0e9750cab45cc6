// What keeps a signed-in session valid while the home page is mounted: the
// sign-out on an expired or revoked authorisation, the token's renewal, the
// refresh of the signed-in user's record, the socket's connection and what
// follows its client id (the "x-client" header, the push token, the launch
// payload).
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "business_layer/src/global_events/global_events.h"
#include "data_access_layer/src/http/http_types.h"
#include "ws/src/socket_connection.h"

namespace korvella::provider {
class Container;
}
namespace korvella::router {
class Router;
}

namespace korvella::global_events {

// What the session processors reach outside themselves; tests replace parts.
// Unset members take the process's own.
struct SessionPorts {
  std::function<void(std::chrono::milliseconds, std::function<void()>)> schedule;  // QTimer by default
  std::function<router::Router*()> rootNavigator;                                  // the root shell's router
  std::function<QDateTime()> now;                                                  // local time
  std::function<QCoro::Task<>(std::chrono::milliseconds)> sleep;                   // the push-token retry wait
  std::function<ws::SocketConnection&()> socket;
  // The desktop sign-out without the service's sign-out call.
  std::function<void()> webLogout;
  // The push-messaging service's token: none on the desktop.
  std::function<QCoro::Task<std::optional<std::string>>()> pushToken;
  // The top tips window: cleared by a sign-out and by the maintenance notice.
  std::function<void()> clearTips;
  // The e-mail verification dialog (`isForEmailVerify` true).
  std::function<void()> showEmailVerifyDialog;
};
SessionPorts& sessionPorts();

// Age after which the token is renewed when a home page is created.
inline constexpr std::chrono::seconds kTokenAgeLimit{1'382'400};

// The socket's client properties from the common request headers: "User-Agent"
// dropped, every other name without its first "X-", "-" as "_", lower case.
QList<QPair<QString, QString>> socketClientProperties(const dal::HeaderMap& headers);

// The desktop sign-out: signs out (telling the service unless it already ended
// the session), clears the tips and remarks, empties the selection and goes to
// "/login" unless `mounted` says the view that asked is gone.
void webLogout(bool signOut = true, std::function<bool()> mounted = {});
// Back to the sign-in step of the sign-in pages, signing out.
void jumpToLoginPage(std::function<bool()> mounted = {});
// Opens the sign-in pages over the home on the address verification step.
void jumpToIpChangePage();

// Renews a token older than kTokenAgeLimit and puts the new one into every
// holder. Never throws: a failure is logged and the old token stays.
QCoro::Task<> checkTokenRenewal();
// Connects the socket with the device id, the client properties and the token.
QCoro::Task<> optionsAfterGetDeviceId();
// Refreshes the signed-in record, or signs out a deleted device or a banned
// account. Never throws.
QCoro::Task<> fetchLoggedUserInfo(provider::Container& container);

// The sign-out of one home page: the first reason wins, later ones are ignored.
class SessionGuard {
 public:
  void signOutWith(GlobalEventUnauthorizedReason reason);
  bool loggingOut() const { return loggingOut_; }

 private:
  bool loggingOut_ = false;
};

// The subscriptions of `listenTokenExpired` and `listenSocketCommandEvents`;
// destroying it cancels them.
class SessionSubscriptions {
 public:
  SessionSubscriptions() = default;
  SessionSubscriptions(SessionSubscriptions&&) = default;
  SessionSubscriptions& operator=(SessionSubscriptions&&) = default;
  ~SessionSubscriptions();

  std::shared_ptr<SessionGuard> guard;
  ws::Subscription tokenExpire;
  ws::Subscription clientId;
  GlobalEventSubscription emailVerify;
};

// Signs out on the first GlobalEventUnauthorized and on the socket's
// "tokenExpire" command.
void listenTokenExpired(SessionSubscriptions& into);
// On every "clientId" command: sets "x-client", starts the push-token upload
// and acts on the launch payload.
void listenSocketCommandEvents(SessionSubscriptions& into, provider::Container& container);
// On HomePageNeedEmailVerifyEvent, asks an unchecked user to verify the address.
void listenerEmailNeedVerify(SessionSubscriptions& into);

// Asks for the device's push token until it is given (none ends it) and sends it.
QCoro::Task<> uploadPushToken();
// The last push token sent to the service; the sign-out call receives it.
std::optional<std::string>& processPushToken();
// The wait after the n-th failed push-token request (n from 1), before the random factor.
std::chrono::milliseconds pushTokenRetryDelay(int failures, double random);

}  // namespace korvella::global_events
