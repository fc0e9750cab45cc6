/*
 * Turns an HTTP verb and path into a named operation, serves requests by that mapping, and
 * afterwards tells which operations a log touched. One table feeds every lookup: operation() goes
 * from an id to its entry, resolve() from a request to the best-fitting entry. A router registers
 * itself as the service's fallback, and serve() then cuts the prefix, resolves the path and picks
 * a handler. Handlers are stored under verb and pattern rather than under the id, so operations
 * with the same route share them. logOf() prepares the received requests for unexercised() and
 * unrouted(), which use the same resolve() as serving does, so coverage and routing agree.
 */
#include "tools/fake_service/operations.h"

#include "tools/fake_service/routes_content.h"

#include <algorithm>
#include <stdexcept>

namespace korvella::fake {

// The returned text is a string literal, so callers may keep the pointer without owning it. It
// goes into the exception texts of answer() and override() and into the 404 body of serve(). The
// switch has no default, which lets a compiler warn when an enumerator is added without a name
// here.
const char* hostName(Host host) {
  switch (host) {
    case Host::main: return "main";
    case Host::openPlatform: return "openPlatform";
    case Host::wallet: return "wallet";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast. Without this
  // return the function would run off its end, which is undefined behaviour.
  return "?";
}

namespace {
// Works on its own copy of the table and appends the content operations behind it. The position
// matters: resolve() keeps the earlier entry on a tie, so an entry written in this file wins over
// an equally good content entry.
std::vector<Operation> withContent(std::vector<Operation> table) {
  const auto& content = contentOperations();
  table.insert(table.end(), content.begin(), content.end());
  return table;
}
}  // namespace

// The client is part of the id because names repeat between clients: "InviteApi.getCodeInfo" and
// "AuthApi.getCodeInfo" are different operations, and so are the two getStickers. The string is
// built anew on each call.
QString Operation::id() const { return QString::fromLatin1(client) + '.' + QString::fromLatin1(name); }

// The reference stays valid until the program ends, and so do the references and pointers that
// operation() and resolve() take from it. The vector is const, so no later insertion can move its
// entries.
const std::vector<Operation>& operations() {
  // A function-local static is built on the first call, once, even when several threads arrive
  // together. It also avoids depending on the initialization order of other files, since
  // contentOperations() is called only when the table is first needed. When adding an entry, keep
  // in mind that order decides between patterns with equal scores.
  static const std::vector<Operation> table = withContent({
    {"MessageApi", "sendMessage", Host::main, "POST", "/v2/channels/:channelId/messages"},
    {"MessageApi", "editMessage", Host::main, "PATCH", "/v1/channels/:channelId/messages/:messageId"},
    {"MessageApi", "publishMessage", Host::main, "POST", "/v1/channels/:channelId/messages/:messageId/crosspost"},
    {"MessageApi", "deleteMessage", Host::main, "DELETE", "/v1/channels/:channelId/messages/:messageId/:action"},
    {"MessageApi", "recallMessage", Host::main, "PATCH", "/v1/channels/:channelId/messages/:messageId/retract"},
    {"MessageApi", "pinMessage", Host::main, "PATCH", "/v1/channels/:channelId/messages/:messageId/pin"},
    {"MessageApi", "unpinMessage", Host::main, "PATCH", "/v1/channels/:channelId/messages/:messageId/unpin"},
    {"MessageApi", "addReaction", Host::main, "POST", "/v1/channels/:channelId/messages/:messageId/reaction"},
    {"MessageApi", "reactionsRemove", Host::main, "PATCH", "/v1/channels/:channelId/messages/:messageId/reactions/remove"},
    {"MessageApi", "getMessages", Host::main, "GET", "/v2/channels/:channelId/messages"},
    {"MessageApi", "getMessagesByIds", Host::main, "POST", "/v1/message/ids"},
    {"MessageApi", "getPins", Host::main, "GET", "/v2/channels/:channelId/pins"},
    {"MessageApi", "getOfflineMessages", Host::main, "POST", "/v1/messages/offline-list"},
    {"MessageApi", "read", Host::main, "POST", "/v1/messages/already_read"},
    {"MessageApi", "searchChannelMessage", Host::main, "GET", "/v1/channel/:channelId/message/search"},
    {"MessageApi", "reactionsUsers", Host::main, "GET", "/v1/messages/:messageId/reactions/users"},
    {"MessageApi", "translateMessage", Host::main, "POST", "/v1/messages/translate"},
    {"MessageApi", "reportsReasons", Host::main, "GET", "/v2/reports/reasons/tipsoff"},
    {"MessageApi", "createMeeting", Host::main, "POST", "/v1/channels/:channelId/meetings"},
    {"MessageApi", "createAttendees", Host::main, "POST", "/v1/channels/:channelId/attendees"},
    {"MessageApi", "deleteMeeting", Host::main, "DELETE", "/v2/channels/:channelId/meetings"},
    {"MessageApi", "deleteAttendees", Host::main, "DELETE", "/v1/channels/:channelId/attendees"},
    {"MessageApi", "meetingInvite", Host::main, "POST", "/v1/channels/:channelId/meeting-invite"},
    {"MessageApi", "meetingMessage", Host::main, "POST", "/v1/channels/:channelId/meeting-message"},
    {"MessageApi", "onCall", Host::main, "PATCH", "/v1/channels/:channelId/messages/:messageId/on-call"},
    {"DmApi", "getDirectMessageByRecipientId", Host::main, "GET", "/v1/dm/channels/user/:userId"},
    {"DmApi", "getDmList", Host::main, "GET", "/v2/dm/channel"},
    {"DmApi", "getDmChannelById", Host::main, "GET", "/v1/dm/channels/:channelId"},
    {"DmApi", "patchDirectMessage", Host::main, "PATCH", "/v1/dm/channels/:channelId"},
    {"DmApi", "getPrivateConversationById", Host::main, "GET", "/v1/security/channel/:channelId"},
    {"DmApi", "securityCreate", Host::main, "POST", "/v1/security/create"},
    {"DmApi", "securityAgree", Host::main, "POST", "/v1/security/agree"},
    {"DmApi", "securityDelete", Host::main, "DELETE", "/v1/security/channel/:channelId"},
    {"DmApi", "createGroup", Host::main, "POST", "/v1/group/channels"},
    {"DmApi", "updateGroup", Host::main, "PATCH", "/v2/group/channels/:channelId"},
    {"DmApi", "quitGroup", Host::main, "DELETE", "/v1/group/channels/:channelId/quit"},
    {"DmApi", "disbandGroup", Host::main, "DELETE", "/v1/group/channels/:channelId"},
    {"DmApi", "kickInGroup", Host::main, "DELETE", "/v1/group/channels/:channelId/users/:userId"},
    {"DmApi", "setGroupAdmin", Host::main, "POST", "/v1/group/channels/:channelId/admins"},
    {"DmApi", "applyGroup", Host::main, "GET", "/v2/group/channels/:channelId/apply"},
    {"DmApi", "agreeGroupApply", Host::main, "PATCH", "/v1/group/channels/:channelId/apply"},
    {"DmApi", "getGroupApplyCount", Host::main, "POST", "/v1/group/channels/pending-counts"},
    {"DmApi", "getGroupApplyList", Host::main, "GET", "/v1/group/channels/:channelId/apply_list"},
    {"DmApi", "pullToGroup", Host::main, "POST", "/v1/group/channels/:channelId/pull"},
    {"DmApi", "getGroupMemberIds", Host::main, "GET", "/v1/group/channels/:channelId/members"},
    {"DmApi", "joinGroup", Host::main, "GET", "/v1/group/channels/:channelId/join"},
    {"DmApi", "getGroupBlocks", Host::main, "GET", "/v1/group/channels/:channelId/blocks"},
    {"DmApi", "searchGroupMembers", Host::main, "GET", "/v1/group/channels/:channelId/members-search"},
    {"CommunityApi", "getCommunities", Host::main, "GET", "/v2/communities"},
    {"CommunityApi", "getCommunityById", Host::main, "GET", "/v1/communities/:communityId"},
    {"CommunityApi", "createCommunity", Host::main, "POST", "/v1/communities"},
    {"CommunityApi", "updateCommunity", Host::main, "PATCH", "/v1/communities/:communityId"},
    {"CommunityApi", "updateGuestVisibleChannels", Host::main, "PATCH", "/v1/communities/:communityId"},
    {"CommunityApi", "disbandCommunity", Host::main, "DELETE", "/v1/communities/:communityId"},
    {"CommunityApi", "leaveCommunity", Host::main, "DELETE", "/v1/communities/exit/:communityId"},
    {"CommunityApi", "getCommunityMemberCount", Host::main, "GET", "/memberv1/api/community/members/count"},
    {"CommunityApi", "getMutualCommunities", Host::main, "GET", "/v1/communities/common"},
    {"CommunityApi", "searchCommunities", Host::main, "GET", "/v1/communities/search"},
    {"CommunityApi", "getCommunityCommands", Host::main, "GET", "/v1/communities/:communityId/commands"},
    {"CommunityApi", "communityInvitesPause", Host::main, "POST", "/v1/communities/:communityId/invites/pause"},
    {"CommunityApi", "deleteCommunityInvitesPause", Host::main, "DELETE", "/v1/communities/:communityId/invites/pause"},
    {"CommunityApi", "searchCommunityMembers", Host::main, "GET", "/v2/communities/:communityId/members/search"},
    {"CommunityApi", "searchCommunityMembersV3", Host::main, "GET", "/v3/communities/:communityId/members/search"},
    {"CommunityApi", "editCommunityMemberRoles", Host::main, "PUT", "/v1/communities/:communityId/members/:userId/roles"},
    {"CommunityApi", "updateCommunityNickname", Host::main, "PATCH", "/v1/communities/:communityId/nickname"},
    {"CommunityApi", "removeFromCommunity", Host::main, "DELETE", "/v1/communities/remove_member/:communityId"},
    {"CommunityApi", "addToCommunityBlacklist", Host::main, "POST", "/v1/communities/blacklists"},
    {"CommunityApi", "communityBlacklists", Host::main, "GET", "/v1/communities/blacklists/:communityId"},
    {"CommunityApi", "communityUnlock", Host::main, "DELETE", "/v1/communities/blacklists/:communityId"},
    {"CommunityApi", "muteMember", Host::main, "POST", "/v1/communities/:communityId/member/:userId/communication"},
    {"CommunityApi", "unMuteMember", Host::main, "DELETE", "/v1/communities/:communityId/member/:userId/communication"},
    {"InviteApi", "createInviteCode", Host::main, "POST", "/v1/channels/:channelId/invites"},
    {"InviteApi", "getCodeInfo", Host::main, "GET", "/v1/invites/:code"},
    {"InviteApi", "getMyInvitationLink", Host::main, "GET", "/v1/users/invites"},
    {"InviteApi", "getInviteCode", Host::main, "POST", "/v1/users/:userId/invites"},
    {"InviteApi", "groupInviteList", Host::main, "GET", "/v1/groups/invites/list"},
    {"InviteApi", "invitesLists", Host::main, "GET", "/v1/communities/:communityId/invites/list"},
    {"InviteApi", "deleteInviteCode", Host::main, "DELETE", "/v1/invites/:code"},
    {"InviteApi", "joinCommunity", Host::main, "POST", "/v1/invites/:code"},
    {"InviteApi", "joinCommunityByWidget", Host::main, "POST", "/v1/widget/communities/join/:widgetCommunityId"},
    {"InviteApi", "joinCommunityById", Host::main, "POST", "/v1/communities/join/:communityId"},
    {"ChannelApi", "createChannel", Host::main, "POST", "/v1/channels"},
    {"ChannelApi", "updateChannel", Host::main, "PATCH", "/v1/communities/:communityId/channels"},
    {"ChannelApi", "deleteChannel", Host::main, "DELETE", "/v1/channels/:channelId"},
    {"ChannelApi", "copyChannel", Host::main, "POST", "/v1/channel/:channelId/copy"},
    {"ChannelApi", "communitiesBatchPosition", Host::main, "PATCH", "/v1/communities/batch/position/:communityId"},
    {"ChannelApi", "putOverwrite", Host::main, "PUT", "/v1/channels/:channelId/permissions"},
    {"ChannelApi", "deleteOverwrite", Host::main, "DELETE", "/v1/channels/:channelId/permissions"},
    {"ChannelApi", "updateChannelCapabilities", Host::main, "PUT", "/v1/channels/:channelId/capabilities"},
    {"ChannelApi", "getChannelMembersV2", Host::main, "GET", "/v2/channels/:channelId/members/list"},
    {"ChannelApi", "mediaUsers", Host::main, "GET", "/v1/channels/:channelId/media/users"},
    {"ChannelApi", "updateUserMedia", Host::main, "PATCH", "/v1/channels/:channelId/media/users/:userId"},
    {"ChannelApi", "subscribe", Host::main, "POST", "/v1/channels/subscriptions"},
    {"ChannelApi", "cancelSubscribe", Host::main, "DELETE", "/v2/channels/subscriptions"},
    {"ChannelApi", "getChannelSubscribedList", Host::main, "GET", "/v1/channels/:channelId/subscriptions"},
    {"ChannelApi", "getSubscribeTargetChannelIds", Host::main, "POST", "/v1/channels/subscriptions/targets"},
    {"RoleApi", "getRolesMembersCount", Host::main, "GET", "/v1/communities/:communityId/roles/members_count"},
    {"RoleApi", "getRoleMembers", Host::main, "GET", "/v1/communities/:communityId/roles/:roleId/members"},
    {"RoleApi", "addRoleMembers", Host::main, "PATCH", "/v1/communities/:communityId/roles/:roleId/members"},
    {"RoleApi", "removeRoleMembers", Host::main, "DELETE", "/v1/communities/:communityId/roles/:roleId/members/:userId"},
    {"RoleApi", "createRole", Host::main, "POST", "/v1/communities/:communityId/roles"},
    {"RoleApi", "modifyRole", Host::main, "PATCH", "/v1/communities/:communityId/roles/:roleId"},
    {"RoleApi", "deleteRole", Host::main, "DELETE", "/v1/communities/:communityId/roles/:roleId"},
    {"RoleApi", "reorderRoles", Host::main, "PATCH", "/v1/communities/:communityId/roles/positions"},
    {"CommunityApi", "getStickers", Host::main, "GET", "/v1/communities/:communityId/stickers"},
    {"CommunityApi", "updateStickers", Host::main, "PUT", "/v1/communities/:communityId/stickers"},
    {"CommunityApi", "createSticker", Host::main, "POST", "/v2/communities/:communityId/stickers"},
    {"CommunityApi", "getCommunityPreviewTemplate", Host::main, "POST", "/v1/communities/preview"},
    {"CommunityApi", "communityTemplates", Host::main, "GET", "/v1/communities/templates"},
    {"CommunityApi", "getOperationLogOperators", Host::main, "GET", "/v1/communities/:communityId/operate-logs/operators"},
    {"CommunityApi", "getOperationLogs", Host::main, "GET", "/v2/communities/:communityId/operate-logs"},
    {"CommunityUserDataCardApi", "getCommunityUserDataCards", Host::main, "GET", "/v1/users/cards"},
    {"CommunityUserDataCardApi", "deleteCommunityUserDataCard", Host::main, "DELETE", "/v1/users/cards"},
    {"CommunityUserDataCardApi", "reorderCommunityUserDataCards", Host::main, "PUT", "/v1/users/cards/rank"},
    {"BotApi", "getAppStore", Host::openPlatform, "GET", "/v1/app-store"},
    {"BotApi", "getAppStoreApps", Host::openPlatform, "GET", "/v1/app-store/apps"},
    {"BotApi", "getAddedApp", Host::main, "GET", "/v1/communities/:communityId/apps"},
    {"BotApi", "getUserAuthorizedApps", Host::openPlatform, "GET", "/v1/users/installed-apps"},
    {"BotApi", "removeUserAuthorizedApp", Host::openPlatform, "DELETE", "/v1/users/apps/:appId"},
    {"BotApi", "botProfile", Host::openPlatform, "GET", "/v1/app-store/bots/:botId/profile"},
    {"BotApi", "getBotDetail", Host::openPlatform, "GET", "/v1/app-store/bots/:botId"},
    {"BotApi", "getCommandList", Host::openPlatform, "GET", "/v1/apps/commands"},
    {"BotApi", "commandInteractions", Host::openPlatform, "POST", "/v1/interactions"},
    {"BotApi", "callback", Host::openPlatform, "POST", "/v1/messages/callback"},
    {"BotApi", "joinUser", Host::openPlatform, "POST", "/v1/users/join"},
    {"BotApi", "communitiesJoin", Host::openPlatform, "POST", "/v1/communities/join"},
    {"AccountApi", "passwordSignIn", Host::main, "POST", "/v1/auth/pwd/signin"},
    {"AccountApi", "phoneCodeSignIn", Host::main, "POST", "/v1/auth/sms/signin"},
    {"AccountApi", "thirdPartySignIn", Host::main, "POST", "/v1/auth/third/signin"},
    {"AccountApi", "thirdPartyBind", Host::main, "POST", "/v1/auth/third/bind"},
    {"AccountApi", "thirdPartyRegister", Host::main, "POST", "/v1/auth/third/register"},
    {"AccountApi", "register", Host::main, "POST", "/v1/auth/register"},
    {"AccountApi", "registerEmailSend", Host::main, "POST", "/v1/register/email/send"},
    {"AccountApi", "sendVerificationCodeV1", Host::main, "POST", "/v1/auth/verifications"},
    {"AccountApi", "checkVerificationCode", Host::main, "GET", "/v1/auth/verifications/:code"},
    {"AccountApi", "checkUserExistsStatus", Host::main, "POST", "/v1/auth/users/check"},
    {"AccountApi", "resetPwd", Host::main, "PATCH", "/v1/auth/reset_password"},
    {"AccountApi", "signOut", Host::main, "POST", "/v1/auth/sign_out"},
    {"AccountApi", "getSelfInfo", Host::main, "GET", "/v1/users"},
    {"AccountApi", "getUserInfo", Host::main, "GET", "/v1/users/:userId"},
    {"AccountApi", "getUserInfoList", Host::main, "GET", "/v1/users/get_info_list"},
    {"AccountApi", "getUserInfoListWithAutoRetry", Host::main, "GET", "/v1/users/get_info_list"},
    {"AccountApi", "usersGetInfo", Host::main, "GET", "/v1/users/get_info"},
    {"AccountApi", "modifyUserInfo", Host::main, "PATCH", "/v1/users"},
    {"AccountApi", "modifyPassword", Host::main, "PATCH", "/v1/modify/password"},
    {"AccountApi", "verifyPassword", Host::main, "POST", "/v1/verify/password"},
    {"AccountApi", "userUnbind", Host::main, "PATCH", "/v1/users/unbind"},
    {"AccountApi", "setPhoneDiscoverable", Host::main, "PATCH", "/v1/users/phone-discover"},
    {"AuthApi", "authQrcode", Host::main, "GET", "/v1/auth/qrcode"},
    {"AuthApi", "getCodeInfo", Host::main, "GET", "/v1/auth/qrcode/:qrcodeId/scan"},
    {"AuthApi", "authLogin", Host::main, "POST", "/v1/auth/qrcode/:qrcodeId/auth"},
    {"AuthApi", "cancelAuth", Host::main, "GET", "/v1/auth/qrcode/:qrcodeId/cancel"},
    {"OauthApi", "getOauthCode", Host::openPlatform, "GET", "/v1/oauth/authorize"},
    {"ReportApi", "report", Host::main, "POST", "/v2/reports/tips_off"},
    {"ReportApi", "feedback", Host::main, "POST", "/v2/reports/feedback"},
    {"ReportApi", "feedbackReasonList", Host::main, "GET", "/v2/reports/reasons/feedback"},
    {"SecurityApi", "setSelfDestructTtl", Host::main, "PATCH", "/v1/security/:channelId/ttl"},
    {"WalletApi", "getTokenPrice", Host::wallet, "GET", "/v1/token/price"},
    {"WalletApi", "getTokenAddressPriceBatch", Host::wallet, "POST", "/v1/token/address/price/batch"},
    {"WalletApi", "getTokenInfoByContract", Host::wallet, "GET", "/v1/currencies/contract"},
    {"WalletApi", "getShowNfts", Host::wallet, "GET", "/v2/user/show-nft/:userId"},
    {"WalletApi", "setShowNfts", Host::wallet, "PUT", "/v2/user/show-nft"},
    {"WalletApi", "setShowNftWallets", Host::wallet, "PUT", "/v2/wallets/show-nft"},
    {"WalletApi", "getMyNftList", Host::wallet, "POST", "/v2/nfts/wallet"},
    {"WalletApi", "updateWalletGroupName", Host::wallet, "PUT", "/v1/wallet-groups"},
    {"WalletApi", "getContacts", Host::wallet, "GET", "/v1/contacts"},
    {"WalletApi", "addContact", Host::wallet, "POST", "/v1/contacts"},
    {"WalletApi", "updateContact", Host::wallet, "PUT", "/v1/contacts"},
    {"WalletApi", "deleteContact", Host::wallet, "DELETE", "/v1/contacts"},
    {"WalletApi", "getTransactions", Host::wallet, "GET", "/v1/transactions/wallet"},
    {"CommonApi", "getCommonSettingsInfo", Host::main, "GET", "/v1/common/settings"},
    {"ConfigTagApi", "keySetting", Host::main, "GET", "/v1/key/setting"},
    {"StickerApi", "getStickers", Host::main, "GET", "/v1/users/stickers"},
    {"StickerApi", "addSticker", Host::main, "POST", "/v1/users/stickers"},
    {"StickerApi", "reorderEmoji", Host::main, "PATCH", "/v1/users/stickers"},
    {"StickerApi", "deleteEmoji", Host::main, "DELETE", "/v1/users/stickers"},
    {"UserApi", "setReadState", Host::main, "POST", "/v2/messages/read"},
    {"UserApi", "getUserPref", Host::main, "GET", "/v1/users/settings"},
    {"UserApi", "updateUserPref", Host::main, "PATCH", "/v1/users/settings"},
    {"UserApi", "getUserRemarks", Host::main, "GET", "/v1/users/remarks"},
    {"UserApi", "modifyUserRemark", Host::main, "PATCH", "/v1/users/remarks"},
    {"UserApi", "getDeviceList", Host::main, "GET", "/v1/user/devices"},
    {"UserApi", "removeDevice", Host::main, "DELETE", "/v1/user/devices/:deviceId"},
    {"UserApi", "getAppList", Host::openPlatform, "GET", "/v1/user/apps"},
    {"UserApi", "fcmToken", Host::main, "POST", "/v1/users/sync_token"},
    {"UserApi", "renewToken", Host::main, "POST", "/v1/user/token"},
    {"UserApi", "checkAccountCancelable", Host::main, "GET", "/v1/check/logoff_status"},
    {"UserApi", "deleteAccount", Host::main, "DELETE", "/v1/user/logoff"},
    {"UserRelationApi", "getRelation", Host::main, "GET", "/v2/relations"},
    {"UserRelationApi", "getRelationRecords", Host::main, "GET", "/v1/relations/records"},
    {"UserRelationApi", "getNumFriendRequest", Host::main, "GET", "/v2/relations/pendings/count"},
    {"UserRelationApi", "getMutualFriends", Host::main, "GET", "/v1/users/:userId/friends/common"},
    {"UserRelationApi", "addFriend", Host::main, "POST", "/v1/relations"},
    {"UserRelationApi", "handleFriendRequest", Host::main, "PATCH", "/v1/relations"},
    {"UserRelationApi", "cancelAdd", Host::main, "DELETE", "/v2/relations/cancel_add"},
    {"UserRelationApi", "deleteFriend", Host::main, "DELETE", "/v1/relations/friends"},
    {"UserRelationApi", "deleteBlocks", Host::main, "DELETE", "/v2/relations/blocks"},
    {"ContactApi", "list", Host::main, "POST", "/v1/address-book/list"},
    {"ContactApi", "sync", Host::main, "POST", "/v1/address-book/sync"},
    {"FormApiApi", "getFormItems", Host::main, "GET", "/v2/form-items/:formType"},
    {"FormApiApi", "createFormItem", Host::main, "POST", "/v1/form-items/:formType"},
    {"FormApiApi", "editFormItem", Host::main, "PUT", "/v1/form-items/:formType"},
    {"FormApiApi", "deleteFormItem", Host::main, "DELETE", "/v1/form-items/:formType"},
    {"FormApiApi", "sortFormItems", Host::main, "POST", "/v1/form-items/:formType/sort"},
    {"FormApiApi", "submitFormItems", Host::main, "POST", "/v1/form-items/:formType/submit"},
  });
  return table;
}

// Compares the full "client.name" text, case included, against each entry in turn. Throwing makes
// a mistyped id in a test fail at once; answer(), clearAnswer() and override() all pass their ids
// through here and so share this behaviour.
const Operation& operation(std::string_view id) {
  // A string_view need not end in a null character, so the length is passed along with the
  // pointer.
  const QString wanted = QString::fromUtf8(id.data(), qsizetype(id.size()));
  for (const auto& op : operations())
    if (op.id() == wanted) return op;
  throw std::out_of_range("no operation " + std::string(id));
}

// The result follows the table's order, not that of `clients`. Naming a client twice does not
// repeat its ids, and an unknown client adds nothing and raises no error. The list has the form
// unexercised() expects as `wanted`.
QStringList operationIds(const QStringList& clients) {
  QStringList ids;
  for (const auto& op : operations())
    if (clients.contains(QString::fromLatin1(op.client))) ids << op.id();
  return ids;
}

namespace {

// Number of literal segments, or -1 when the path does not match.
int matchScore(const QString& pattern, const QString& path, QMap<QString, QString>* params) {
  // split() keeps empty parts, so the leading slash yields an empty first segment: "/v1/users"
  // becomes "", "v1", "users". That empty segment matches on both sides and adds one to the score
  // of every pattern that starts with a slash, which leaves their ranking unchanged.
  const auto want = pattern.split('/');
  const auto got = path.split('/');
  // A parameter stands for exactly one segment, so different counts can never match. A trailing
  // slash counts too: "/v1/users/" has four segments and does not match the three of "/v1/users".
  if (want.size() != got.size()) return -1;
  int literal = 0;
  // Collected locally so that a pattern failing halfway leaves the caller's map untouched.
  QMap<QString, QString> found;
  for (qsizetype i = 0; i < want.size(); ++i) {
    if (want[i].startsWith(':')) {
      // An empty segment is no value for a parameter. Without this check "/v1/users/" would match
      // "/v1/users/:userId" with an empty userId.
      if (got[i].isEmpty()) return -1;
      // mid(1) drops the colon, so handlers look the value up as "userId", not ":userId".
      found.insert(want[i].mid(1), got[i]);
    } else if (want[i] == got[i]) {
      ++literal;
    } else {
      // One differing literal rules out the whole pattern; there are no partial scores.
      return -1;
    }
  }
  // Replaces the whole map, so entries the caller had in it before are gone after a match.
  if (params) *params = found;
  // For "/v1/communities/search" the literal pattern scores 4 (the empty segment, "v1",
  // "communities", "search"), while "/v1/communities/:communityId" scores 3. A pattern made of
  // parameters alone could score 0, which is still a match, so callers have to test against -1 and
  // not against zero.
  return literal;
}

// Gives for instance "PATCH /v1/communities/:communityId". The host is not part of the key: a
// router's maps belong to a single host, and unexercised() compares the hosts itself. Code that
// mixes hosts must do the same.
QString routeKey(const Operation& op) { return QString::fromLatin1(op.method) + ' ' + QString::fromLatin1(op.pattern); }

}  // namespace

// Tells only whether this one pattern fits, without looking at the host or at better candidates.
// GET "/v1/communities/search" matches getCommunityById here, although resolve() picks
// searchCommunities for it.
bool matches(const Operation& op, const QString& method, const QString& path) {
  return method == QLatin1String(op.method) && matchScore(QString::fromLatin1(op.pattern), path, nullptr) >= 0;
}

// Goes through the whole table instead of stopping at the first match, because a more literal
// pattern may come later: getCommunityById stands before searchCommunities. Returns null when
// nothing fits, and `params` then keeps its old content. The path must already be free of the
// host's prefix.
const Operation* resolve(Host host, const QString& method, const QString& path, QMap<QString, QString>* params) {
  const Operation* best = nullptr;
  // Starting at -1 lets a score of 0 win while the -1 of a failed match never does.
  int bestScore = -1;
  QMap<QString, QString> bestParams;
  for (const auto& op : operations()) {
    // The host is compared first because each host has its own set of routes; a path known to the
    // wallet means nothing on the main host. The verb comparison is case-sensitive, so "get" finds
    // no "GET" entry.
    if (op.host != host || method != QLatin1String(op.method)) continue;
    QMap<QString, QString> found;
    const int score = matchScore(QString::fromLatin1(op.pattern), path, &found);
    // Strictly greater, so the earlier entry stays on a tie. PATCH "/v1/communities/7" scores 3
    // for both updateCommunity and updateGuestVisibleChannels and yields updateCommunity. With >=
    // the later one would be returned.
    if (score > bestScore) {
      best = &op;
      bestScore = score;
      // Kept together with the best entry, since `found` is made new for each candidate and a
      // later, weaker match must not replace these values.
      bestParams = found;
    }
  }
  if (best && params) *params = bestParams;
  return best;
}

// The slash is required after the prefix so that only whole segments are cut: with "/api",
// "/api/v1/app-store" becomes "/v1/app-store", but "/apix/v1" stays as it is. The cut leaves that
// slash in place, which the patterns need at their start. A path without the prefix passes
// unchanged and can still resolve. The prefix is therefore given without a slash at its end.
static QString opsWithoutPrefix(const QString& path, const QString& prefix) {
  return !prefix.isEmpty() && path.startsWith(prefix + '/') ? path.mid(prefix.size()) : path;
}

// The router keeps a reference to the service and the service keeps a callback into the router.
// Both must therefore be alive while requests are being served.
OperationRouter::OperationRouter(FakeService& service, Host host, QString prefix)
    : service_(service), host_(host), prefix_(std::move(prefix)) {
  // Set before the fallback is registered, so serve() has a default to call from the first request
  // on.
  default_ = [](const Request&) { return Answer::ok(); };
  // The callback captures `this`, so it is tied to the address of this router. That is why the
  // class cannot be copied: a copy would have its own maps while the service went on asking the
  // original.
  service_.setFallback([this](const Request& r) { return serve(r); });
}

// Throws before anything is stored, both for an unknown id and for one of another host, so a
// failed call leaves the existing answers as they were. A second call for the same route replaces
// the first handler.
void OperationRouter::answer(std::string_view id, Handler handler) {
  const Operation& op = operation(id);
  // serve() resolves only operations of its own host, so an answer stored for another host would
  // not be used for the operation it names. The exception brings the mistake to light at setup.
  if (op.host != host_)
    throw std::logic_error(std::string(id) + " is served by the " + hostName(op.host) + " host, not " + hostName(host_));
  answers_[routeKey(op)] = std::move(handler);
}

// The answer is copied into the handler and returned by copy, so it can serve repeated requests.
// Wrapping the lambda in Handler selects the other overload, which does the checks and the
// storing.
void OperationRouter::answer(std::string_view id, Answer a) {
  answer(id, Handler([a](const Request&) { return a; }));
}

// The route then falls back to the default answer, unless an override is set for it, since
// overrides are kept apart. Clearing a route that has no answer does nothing, but an unknown id
// throws. An operation sharing the verb and pattern loses its answer as well.
void OperationRouter::clearAnswer(std::string_view id) { answers_.erase(routeKey(operation(id))); }

// Makes the same checks as answer() but stores into a separate map. The regular answer stays in
// place underneath and takes effect again after clearOverrides(), so a test need not restore it.
void OperationRouter::override(std::string_view id, Handler handler) {
  const Operation& op = operation(id);
  if (op.host != host_)
    throw std::logic_error(std::string(id) + " is served by the " + hostName(op.host) + " host, not " + hostName(host_));
  overrides_[routeKey(op)] = std::move(handler);
}

// Applies to operations of this host that have neither an override nor an answer. Requests that
// resolve to no operation do not get here; they end in the 404 of serve().
void OperationRouter::setDefault(Handler handler) { default_ = std::move(handler); }

// Handlers receive a copy of the request with the prefix cut from its path and the pattern's
// values in `params`. For "/v1/users/42" on the main host, getUserInfo's handler finds "42" under
// "userId".
Answer OperationRouter::serve(const Request& request) const {
  QMap<QString, QString> params;
  Request withParams = request;
  withParams.path = opsWithoutPrefix(request.path, prefix_);
  const Operation* op = resolve(host_, request.method, withParams.path, &params);
  // The text names the path as it arrived, prefix included, so it can be compared with what the
  // client sent. Answering 404 instead of the default success makes a wrong path or verb visible
  // to the client.
  if (!op)
    return Answer::json(Json{{"error", "no operation for " + request.method.toStdString() + " " +
                                           request.path.toStdString() + " on " + hostName(host_)}},
                        404);
  withParams.params = params;
  // Overrides are looked up first; in the other order a scripted answer would have no effect on a
  // route that already has a regular one. The lookup uses the pattern of the resolved operation,
  // not the concrete path, so one handler covers all ids.
  if (const auto o = overrides_.find(routeKey(*op)); o != overrides_.end()) return o->second(withParams);
  const auto it = answers_.find(routeKey(*op));
  return it != answers_.end() ? it->second(withParams) : default_(withParams);
}

// `prefix` should be the one given to the router of the same service. unexercised() and unrouted()
// resolve the paths as they stand, so a prefix left in would make served requests look unrouted.
std::vector<LoggedRequest> logOf(const FakeService& service, Host host, const QString& prefix) {
  std::vector<LoggedRequest> out;
  for (auto& r : service.requests()) {
    // Has to come before the move below, after which `r` no longer holds a usable request.
    r.path = opsWithoutPrefix(r.path, prefix);
    out.push_back(LoggedRequest{host, std::move(r)});
  }
  return out;
}

// A request counts by its route alone, whatever answer it got, so one served by the default counts
// too. With an empty log all of `wanted` comes back.
QStringList unexercised(const std::vector<LoggedRequest>& log, const QStringList& wanted) {
  // May hold the same id many times when a route was requested repeatedly; that does no harm,
  // since it is only searched.
  QStringList hit;
  for (const auto& entry : log) {
    const Operation* op = resolve(entry.host, entry.request.method, entry.request.path);
    // Requests without an operation prove nothing about coverage; unrouted() reports them
    // separately.
    if (!op) continue;
    // resolve() names only the first of several operations with one route, so the table is
    // searched again for the others. PATCH "/v1/communities/7" thus marks
    // updateGuestVisibleChannels as well as updateCommunity; otherwise the former could never be
    // covered. The host is compared because the route key leaves it out.
    for (const auto& other : operations())
      if (other.host == op->host && routeKey(other) == routeKey(*op)) hit << other.id();
  }
  QStringList missing;
  // Keeps the order of `wanted` and any duplicates in it. An id that is not in the table is never
  // hit and so is always listed as missing, without an exception.
  for (const auto& id : wanted)
    if (!hit.contains(id)) missing << id;
  return missing;
}

// Returns copies in log order, so the result stays valid when the log is gone. An empty result
// means each logged request found an operation on its own host; it does not say that a specific
// answer was set for it.
std::vector<LoggedRequest> unrouted(const std::vector<LoggedRequest>& log) {
  std::vector<LoggedRequest> out;
  for (const auto& entry : log)
    if (!resolve(entry.host, entry.request.method, entry.request.path)) out.push_back(entry);
  return out;
}

}  // namespace korvella::fake
