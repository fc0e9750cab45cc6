// Invitation codes: a channel's invite link, the user's own invitation, a
// code that recommends another user, and what a code (or a community met
// without one) invites to.
#pragma once

#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/api/invite_api.h"
#include "provider/src/async.h"

namespace korvella::bl {

// A channel's invite code with the default settings: seven days, any number of uses.
class InviteLink : public provider::AsyncNotifier<api::CreateInviteCodeResult> {
 public:
  static constexpr int64_t kDefaultMaxAge = 604800;
  explicit InviteLink(std::string channelId) : channelId_(std::move(channelId)) {}
  QCoro::Task<api::CreateInviteCodeResult> build(provider::Ref& ref) override;
  // A code made elsewhere (other expiry or uses) replaces it, with no request.
  void updateData(api::CreateInviteCodeResult result) { setData(std::move(result)); }

 private:
  std::string channelId_;
};

extern const provider::AsyncNotifierFamily<InviteLink, std::string> inviteLinkProvider;

// User invitations are of this invite type.
inline constexpr int64_t kUserInviteType = 2;

extern const provider::FutureProvider<api::CreateInviteCodeResult> fetchMyInvitationLinkProvider;
// Key: the user id to recommend.
extern const provider::FutureProviderFamily<api::CreateInviteCodeResult, std::string> fetchUserInviteLinkProvider;
// The service's code for an invalid or expired invitation code.
inline constexpr int kInvalidInvitationCode = 3100;
// Key: the invite code. A code not of the code form fails as kInvalidInvitationCode without a request.
extern const provider::FutureProviderFamily<api::CodeInfoResult, std::string> fetchInviteCodeInfoProvider;
// Key: the community id; an invitation without code or inviter.
extern const provider::FutureProviderFamily<api::CodeInfoResult, std::string> fetchCommunityInfoProvider;

QCoro::Task<api::CreateInviteCodeResult> fetchMyInvitationLink();
QCoro::Task<api::CreateInviteCodeResult> fetchUserInviteLink(std::string userId);
QCoro::Task<api::CodeInfoResult> fetchInviteCodeInfo(std::string code);
QCoro::Task<api::CodeInfoResult> fetchCommunityInfo(std::string communityId);

}  // namespace korvella::bl
