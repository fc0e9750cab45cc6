/*
 * Requests invite codes, and the details of what a code or a community invites to, and hands the
 * answers to the provider layer. The fetch providers only forward their key to a free coroutine,
 * so a direct call and a provider read run the same request. The channel link is a notifier
 * instead, because its value can be replaced after loading. A failed member count is the one
 * failure swallowed here; other exceptions leave the coroutines.
 */
#include "business_layer/src/providers/community/invite_links.h"

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/periphery_support.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<InviteLink, std::string> inviteLinkProvider{"inviteLinkProvider"};

const provider::FutureProvider<api::CreateInviteCodeResult> fetchMyInvitationLinkProvider{
    "fetchMyInvitationLinkProvider", [](provider::Ref&) { return fetchMyInvitationLink(); }};

const provider::FutureProviderFamily<api::CreateInviteCodeResult, std::string> fetchUserInviteLinkProvider{
    "fetchUserInviteLinkProvider",
    [](provider::Ref&, const std::string& userId) { return fetchUserInviteLink(userId); }};

const provider::FutureProviderFamily<api::CodeInfoResult, std::string> fetchInviteCodeInfoProvider{
    "fetchInviteCodeInfoProvider", [](provider::Ref&, const std::string& code) { return fetchInviteCodeInfo(code); }};

const provider::FutureProviderFamily<api::CodeInfoResult, std::string> fetchCommunityInfoProvider{
    "fetchCommunityInfoProvider",
    [](provider::Ref&, const std::string& communityId) { return fetchCommunityInfo(communityId); }};

QCoro::Task<api::CreateInviteCodeResult> InviteLink::build(provider::Ref& ref) {
  // Set before the first suspension, so the keep-alive already applies while the request is in
  // flight.
  keepForPeriphery(ref);
  api::CreateInviteCodeBody body;
  // 604800 seconds is 7 * 24 * 3600, seven days; the 0 below sets no limit on uses.
  body.maxAge = kDefaultMaxAge;
  body.maxUses = 0;
  const api::InviteApi api(dal::dio());
  co_return co_await dal::toFutureValue(api.createInviteCode(channelId_, body));
}

QCoro::Task<api::CreateInviteCodeResult> fetchMyInvitationLink() {
  const api::InviteApi api(dal::dio());
  co_return co_await dal::maybeError(api.getMyInvitationLink());
}

// Taken by value so that the coroutine frame owns the id: the provider's lambda only has a
// reference, which need not outlive a suspension.
QCoro::Task<api::CreateInviteCodeResult> fetchUserInviteLink(std::string userId) {
  api::CreateInviteCodeBody body;
  body.type = kUserInviteType;
  const api::InviteApi api(dal::dio());
  api::Json extras = api::Json::object();
  extras["maxAttempts"] = -1;  // retried without a count limit
  co_return co_await dal::maybeError(api.getInviteCode(userId, body, extras));
}

QCoro::Task<api::CodeInfoResult> fetchInviteCodeInfo(std::string code) {
  // Codes come from links, routes and redirects: one that is not of the code form never reaches a request and
  // reads as the service's own refusal of an unknown code.
  if (!LinkUtils::isInvitationCode(QString::fromStdString(code)))
    throw dal::HttpBusinessError(l10n::tr().invitationInvalidOrExpired(), kInvalidInvitationCode);
  const api::InviteApi api(dal::dio());
  co_return co_await dal::toFutureValue(api.getCodeInfo(code));
}

QCoro::Task<api::CodeInfoResult> fetchCommunityInfo(std::string communityId) {
  const api::CommunityApi api(dal::dio());
  // Awaited outside the try, so a failure here ends the whole fetch.
  models::CommunityStruct community = co_await dal::maybeError(api.getCommunityById(communityId));
  // A refused count counts as 0; only the community itself must be there.
  int64_t members = 0;
  try {
    const dal::HttpResult<int64_t> count = co_await api.getCommunityMemberCount(communityId);
    // A false status, a true status without data and a thrown HttpBusinessError all leave 0; any
    // other exception still reaches the caller.
    if (count.status) members = count.data.value_or(0);
  } catch (const dal::HttpBusinessError&) {
  }
  community.memberCount = members;
  // Only the community is filled in; the remaining fields keep their defaults.
  api::CodeInfoResult info;
  info.community = std::move(community);
  co_return info;
}

}  // namespace korvella::bl
