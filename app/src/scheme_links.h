// Links of the "korvella" scheme that reach the running client (a link opened elsewhere, or handed over by a
// second start). They wait until the home screen has loaded its communities, then go to the in-app link chain
// first; the scheme-only forms (wallet pages, shared items, invitation codes, community widgets) are handled here.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

#include "business_layer/src/global_events/global_events.h"

namespace korvella::app {

// What the processor needs from the screens; the home page installs them. Unset ports do nothing.
struct SchemeLinkPorts {
  std::function<bool()> contextMounted;
  std::function<bool(const QString& link)> inAppCanHandle;
  std::function<void(const QString& link, bool replace)> inAppHandle;
  std::function<void(const QString& code)> handleInvitationCode;
  std::function<bool(const QString& communityId)> isJoinedCommunity;
  std::function<void(const QString& communityId)> jumpCommunity;
  std::function<void(const QString& communityId)> openWidgetCommunity;
  std::function<void(const QString& identifier)> pushCollectionDetail;
  std::function<void(const QString& address)> pushReceiveToken;
  // A link nothing here understands; unset: a toast says it cannot be opened. The page stays as it was.
  std::function<void()> unhandledLink;
};

class SchemeLinks : public QObject {
  Q_OBJECT
 public:
  // One per process: the pending link and the flag outlive the home page and sign-out.
  static SchemeLinks& instance();

  // The home page's hook: its ports, and the release of the pending link on every
  // GlobalEventCheckExternalParam, for as long as `homePage` lives.
  void checkScheme(SchemeLinkPorts ports, QObject* homePage);

  // A link from the platform's link listener; text that is not a URL is logged and dropped.
  void onIncomingLink(const QString& text);
  void dealWithSchema(const QUrl& uri);

  std::optional<QUrl> pendingLink() const { return pending_; }
  // The "code" of the pending link: sign-up takes it as the new account's invitation code.
  QString pendingCode() const { return pendingCode_; }
  bool canUse() const { return canUse_; }

  // Forgets everything (tests).
  void reset();

 private:
  void checkParam();
  // False when the wallet link names no page this client has.
  bool handleWeb3Schema(const QUrl& uri);
  void refuse();
  bool mounted() const;

  SchemeLinkPorts ports_;
  QPointer<QObject> homePage_;
  GlobalEventSubscription subscription_;
  std::optional<QUrl> pending_;
  QString pendingCode_;
  bool canUse_ = false;
};

// The install-attribution hook: nothing is attributed on the desktop.
void initOpenInstall();

}  // namespace korvella::app
