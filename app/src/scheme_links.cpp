/*
 * Sends a link either straight to a port of the home page or into a single pending slot. Dispatch
 * needs a living page that reports itself mounted and a canUse_ flag that the first
 * GlobalEventCheckExternalParam sets; until then the link waits. Each such event puts the waiting
 * link through the same dispatch again, unless the user's email is still unchecked. Dispatch
 * offers the link to the in-app chain first, then chooses by host, and refuses a host it does not
 * know.
 */
#include "app/src/scheme_links.h"

#include <QtCore/QUrlQuery>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::app {
namespace {

template <class F, class... A>
void call(const F& port, A&&... args) {
  // Calling an empty std::function throws, so an unset port is skipped here.
  if (port) port(std::forward<A>(args)...);
}

std::optional<QString> queryValue(const QUrl& uri, const QString& key) {
  const QUrlQuery query(uri);
  // Keeps an absent key (nullopt) apart from one with an empty value: "?code=" gives an empty
  // string.
  if (!query.hasQueryItem(key)) return std::nullopt;
  return query.queryItemValue(key, QUrl::FullyDecoded);
}

bool emailNeedsVerifying() {
  const auto& user = bl::loggedInUser().value().user;
  return user && user->status == models::AccountEmailCheckStatus::unchecked;
}

}  // namespace

SchemeLinks& SchemeLinks::instance() {
  static SchemeLinks links;
  return links;
}

void SchemeLinks::checkScheme(SchemeLinkPorts ports, QObject* homePage) {
  subscription_.cancel();
  ports_ = std::move(ports);
  homePage_ = homePage;
  subscription_ = GlobalEvents::instance().subscribe<GlobalEventCheckExternalParam>(
      homePage, [this](const GlobalEventCheckExternalParam&) { checkParam(); });
  // QPointer already reads null when destroyed() is emitted, so a non-null homePage_ here means
  // that a later page has taken over.
  if (homePage)
    connect(homePage, &QObject::destroyed, this, [this, homePage] {
      if (homePage_ && homePage_ != homePage) return;  // an earlier page: the current one keeps its ports
      ports_ = {};
      subscription_.cancel();
    });
}

// An unset contextMounted port counts as not mounted, so links are postponed.
bool SchemeLinks::mounted() const { return homePage_ && ports_.contextMounted && ports_.contextMounted(); }

void SchemeLinks::checkParam() {
  log::info("checkParam wakeupParam: " + (pending_ ? pending_->toString().toStdString() : std::string("null")));
  canUse_ = true;
  if (emailNeedsVerifying()) {
    log::info("checkParam: email need verify");
    // The pending link stays in its slot for the next event.
    return;
  }
  if (!pending_) return;
  const QUrl link = *pending_;
  // Emptied before the dispatch, which may store the link again if the page is not mounted;
  // clearing afterwards would lose it.
  pending_.reset();
  pendingCode_.clear();
  dealWithSchema(link);
}

void SchemeLinks::onIncomingLink(const QString& text) {
  const QUrl uri(text, QUrl::StrictMode);
  // A relative reference such as "invite-code?code=1" is a valid QUrl, hence the separate scheme
  // check.
  if (!uri.isValid() || uri.scheme().isEmpty()) {
    log::info("AppLink dropped: not a link");
    return;
  }
  dealWithSchema(uri);
}

void SchemeLinks::dealWithSchema(const QUrl& uri) {
  const QString text = uri.toString(QUrl::FullyEncoded);
  log::info("AppLink uri: " + uri.host().toStdString() + ", " + text.toStdString());
  if (!mounted() || !canUse_) {
    log::info("AppLink postponed: context not ready or _wakeupParamCanUse is false");
    // There is one slot, so a later link replaces an earlier one and its code; a link without a
    // code leaves pendingCode_ empty.
    pending_ = uri;
    pendingCode_ = queryValue(uri, QStringLiteral("code")).value_or(QString());
    return;
  }
  // A page a link opens goes on top of the current one, so that back returns to it.
  if (ports_.inAppCanHandle && ports_.inAppCanHandle(text)) {
    call(ports_.inAppHandle, text, false);
    log::info("AppLink handled by LinkHandler.inApp");
    return;
  }
  // A link of another scheme gets an empty host, matches no branch below and is refused.
  const QString host = uri.scheme() == QLatin1String("korvella") ? uri.host() : QString();
  if (host == QLatin1String("web3")) {
    if (!handleWeb3Schema(uri)) refuse();
  } else if (host == QLatin1String("korvella-share")) {
    call(ports_.inAppHandle, text, false);
  } else if (host == QLatin1String("invite-code")) {
    call(ports_.handleInvitationCode, queryValue(uri, QStringLiteral("code")).value_or(QString()));
  } else if (host == QLatin1String("widget")) {
    const QString communityId = queryValue(uri, QStringLiteral("communityId")).value_or(QString()).trimmed();
    // A missing or blank id opens nothing and is not refused.
    if (!communityId.isEmpty()) {
      if (ports_.isJoinedCommunity && ports_.isJoinedCommunity(communityId)) {
        call(ports_.jumpCommunity, communityId);
        return;
      }
      call(ports_.openWidgetCommunity, communityId);
    }
  } else if (host != QLatin1String("sharemedia-com.korvella.kvl:share")) {
    // Shared media is not received on the desktop; any other link is refused where the user can see it.
    refuse();
  }
  log::info("AppLink end");
}

void SchemeLinks::refuse() {
  log::info("AppLink dropped: no handler");
  if (ports_.unhandledLink)
    ports_.unhandledLink();
  else if (auto* toast = design::Toast::instance())
    toast->info(l10n::tr().linkCannotOpen());
}

bool SchemeLinks::handleWeb3Schema(const QUrl& uri) {
  const QString path = uri.path();
  if (path == QLatin1String("/nft-collection-detail")) {
    if (auto identifier = queryValue(uri, QStringLiteral("identifier"))) call(ports_.pushCollectionDetail, *identifier);
    return true;
  }
  if (path == QLatin1String("/wallet-receive-token")) {
    if (auto address = queryValue(uri, QStringLiteral("address"))) call(ports_.pushReceiveToken, *address);
    return true;
  }
  return false;
}

void SchemeLinks::reset() {
  subscription_.cancel();
  ports_ = {};
  homePage_.clear();
  pending_.reset();
  pendingCode_.clear();
  canUse_ = false;
}

void initOpenInstall() { log::info("initOpenInstall: false"); }

}  // namespace korvella::app
