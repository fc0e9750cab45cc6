/*
 * Runs the invite actions that need the service, the providers or the router: revoking a code,
 * naming its channel, and opening its landing page. Revocation and joining are coroutines that
 * await the service first and then touch the screen, so the order of their steps carries the
 * meaning. joinWithInviteText ends in openInvitationPage, and deleteInviteCode ends in a toast
 * after scheduling a reload if needed. The ports from invitationPorts are process-wide state: a
 * port that is set replaces the real toast or timer.
 */
#include "app/mixins/invitation_mixin.h"

#include <QtCore/QTimer>

#include "app/mixins/invitation_rules.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::mixins {

// The static is built on the first call and shared by every caller, so a port set once stays in
// force until it is set again.
InvitationPorts& invitationPorts() {
  static InvitationPorts ports;
  return ports;
}

namespace {

// A new link is fetched once the frame that shows the revocation is drawn.
void reloadAfterFrame(provider::Container& container, const std::string& inviteLinkId) {
  // The container is captured by reference and must outlive the deferred call; the id is copied
  // because the caller's string may be gone by then. Exceptions are caught here since no caller is
  // left to receive them.
  auto invalidate = [&container, inviteLinkId] {
    try {
      container.invalidate(bl::inviteLinkProvider(inviteLinkId));
    } catch (const std::exception& e) {
      log::warning(std::string("invalidate invite link error: ") + e.what());
    }
  };
  if (const auto& later = invitationPorts().afterFrame)
    later(invalidate);
  else
    QTimer::singleShot(0, invalidate);
}

}  // namespace

// The strings and the callback are taken by value because they must survive the suspension at the
// request. The container is a reference and has to stay alive until the coroutine ends.
QCoro::Task<> deleteInviteCode(provider::Container& container, std::function<void()> onRevoked,
                               std::string inviteLinkId, std::string code, std::optional<QString> successText) {
  const api::InviteApi api(dal::dio());
  co_await bl::toastErrorStatus(api.deleteInviteCode(code));
  if (onRevoked) onRevoked();
  const auto& held = container.read(bl::inviteLinkProvider(inviteLinkId));
  // hasValue() is asked first, so a link that is not loaded is left alone. With "abc" revoked and
  // "xyz" held, nothing is fetched again.
  if (held.hasValue() && held.value().code == code) reloadAfterFrame(container, inviteLinkId);
  const QString text = successText.value_or(l10n::tr().linkCancellationSuccessful());
  if (const auto& toast = invitationPorts().successToast)
    toast(text);
  else
    design::Toast::instance()->success(text);
}

QString getChannelName(provider::Container& container, const std::string& channelId, const std::string& communityId) {
  // A community id of nothing but spaces counts as no community and leads to the group chat lookup
  // below.
  if (!QString::fromStdString(communityId).trimmed().isEmpty()) {
    const models::ChannelPtr* channel = container.read(bl::channelsProvider).find(channelId);
    return channel && *channel ? QString::fromStdString((*channel)->name) : QString();
  }
  const models::DmChannelStruct* dm = container.read(bl::dmsProvider).find(channelId);
  return dm && dm->name ? QString::fromStdString(*dm->name) : QString();
}

QString remainingInvite(const api::ManagerInviteCodeListElement& code) {
  // The limit is tested before the uses left, so maxCount 0 with remainingCount 0 reads as
  // unlimited and not as zero times.
  if (code.maxCount == 0) return l10n::tr().linkInfinity();
  return l10n::tr().linkRemainingTimes(QString::number(code.remainingCount));
}

bool isInvitationCode(const QString& text) { return bl::LinkUtils::isInvitationCode(text); }

void openInvitationPage(router::Router& router, const QString& code, std::optional<api::CodeInfoResult> data,
                        bool replace, std::optional<QString> widgetCommunityId) {
  routes::InvitationPageRoute route;
  route.code = code;
  route.background = true;
  route.extra = std::move(data);
  route.widgetCommunityId = std::move(widgetCommunityId);
  // The pop has to come before the push; the other way round it would close the page just opened.
  if (replace) router.pop();
  router.pushLocation(route.location(), route.extraValue());
}

QCoro::Task<> joinWithInviteText(provider::Container& container, router::Router& router, QString text,
                                 std::function<bool()> mounted) {
  const std::optional<QString> code = joinCodeFromInput(text);
  if (!code) {
    if (const auto& toast = bl::toastFunc()) toast(l10n::tr().invitationCodeError());
    co_return;
  }
  try {
    // The result is dropped and the page below is opened without data, whether the lookup
    // succeeded or threw.
    co_await provider::futureOf(container, bl::fetchInviteCodeInfoProvider(code->toStdString()));
  } catch (const std::exception& e) {
    log::info(std::string("invitation code lookup failed: ") + e.what());
  }
  // The asking screen may have closed during the lookup. Without a `mounted` function the page
  // opens regardless.
  if (mounted && !mounted()) co_return;
  openInvitationPage(router, *code, std::nullopt);
}

}  // namespace korvella::mixins
