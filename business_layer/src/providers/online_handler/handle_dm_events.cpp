#include "business_layer/src/providers/online_handler/handle_dm_events.h"

#include <optional>
#include <set>
#include <vector>

#include "business_layer/proto_gen/channel.pb.h"
#include "business_layer/proto_gen/user.pb.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/models/push_notification.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/online_handler/event_conversions.h"
#include "business_layer/src/providers/preferences/message_notification_util.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/cryption_utils.h"
#include "business_layer/src/utils/http_header_utils.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace {

using models::ChannelType;
using models::DmChannelStruct;

QCoro::Task<> detachedDmWork(QCoro::Task<> work, std::string what) {
  try {
    co_await std::move(work);
  } catch (const std::exception& e) {
    log::error(what + " failed: " + e.what());
  }
}

void fireDmNotification(std::string channelId, std::string content, std::string author, ChannelType channelType,
                        models::MessageType type) {
  auto message = std::make_shared<models::MessageStruct>(0, std::move(channelId), std::move(content),
                                                         models::SystemTime::instance().now());
  message->type = type;
  message->author = std::move(author);
  message->channelType = channelType;
  GlobalEventIMSendNotification event;
  event.isDm = true;
  event.message = std::move(message);
  GlobalEvents::instance().fire(std::move(event));
}

models::InviteMode inviteModeOfIndex(int32_t index) {
  switch (index) {
    case 0:
      return models::InviteMode::all;
    case 1:
      return models::InviteMode::onlyOwner;
    case 2:
      return models::InviteMode::ownerConfirm;
    default:
      return models::InviteMode::unknown;
  }
}

// Channels whose answer is running; the socket event and the list check share it.
std::set<std::string>& agreeing() {
  static std::set<std::string> running;
  return running;
}

QCoro::Task<bool> answerRequest(provider::Container& c, std::string channelId, std::string requesterId,
                                std::string requesterPublicKey) {
  const EcKeyPair pair = CryptionUtils::generateECDHKeyPair();
  api::SecurityAgreeBody body;
  body.channelId = channelId;
  body.fromUserId = requesterId;
  body.publicKey = CryptionUtils::exportPublicKey(pair.publicKey).toStdString();
  const api::DmApi api(dal::dio());
  const auto answer = co_await api.securityAgree(body);
  if (!answer.status) {
    log::warning("securityAgree refused for channel " + channelId + ": " + answer.message.toStdString());
    co_return false;
  }
  const EcPublicKey peer = CryptionUtils::importPublicKey(QString::fromStdString(requesterPublicKey));
  co_await saveCryptoChatSecret(channelId, CryptionUtils::computeSharedSecret(pair.privateKey, peer).toStdString());

  DmChannelStruct dm;
  dm.channelId = channelId;
  dm.recipient = requesterId;
  dm.type = ChannelType::crypto;
  models::SecurityInfo security;
  security.channelId = channelId;
  security.fromUserId = requesterId;
  security.toUserId = loggedInUserId();
  security.status = models::SecurityStatus::normal;
  dm.security = std::move(security);
  auto& dms = c.notifier(dmsProvider);
  dms.updateChannel(std::move(dm));
  co_await dms.activePrivateDm(channelId);
  co_return true;
}

}  // namespace

QCoro::Task<bool> agreePrivateConversation(provider::Container& c, std::string channelId, std::string requesterId,
                                           std::string requesterPublicKey) {
  if (!agreeing().insert(channelId).second) {
    log::info("agreePrivateConversation: an answer for " + channelId + " is already running");
    co_return false;
  }
  try {
    const bool agreed = co_await answerRequest(c, channelId, std::move(requesterId), std::move(requesterPublicKey));
    agreeing().erase(channelId);
    co_return agreed;
  } catch (...) {
    agreeing().erase(channelId);
    throw;
  }
}

void installPrivateConversationLink() {
  storeLinks().agreePrivateConversation = [](std::string channelId, std::string requesterId,
                                             std::string requesterPublicKey) -> QCoro::Task<bool> {
    auto* root = provider::Container::root();
    const auto secret = getCryptoChatSecret(channelId);
    if (!root || (secret && !secret->empty())) co_return false;
    try {
      co_return co_await agreePrivateConversation(*root, std::move(channelId), std::move(requesterId),
                                                  std::move(requesterPublicKey));
    } catch (const std::exception& e) {
      log::error(std::string("checkPrivateConversation agree failed: ") + e.what());
      co_return false;
    }
  };
}

void handleUpdateDmChannel(provider::Ref& ref, const channel::UpdateDmChannel& p) {
  const auto dm = ref.read(dmProvider(event_conv::idText(p.channel_id())));
  if (!dm) return;
  DmChannelStruct next = *dm;
  next.flags = p.flags();
  ref.container().notifier(dmsProvider).updateChannel(std::move(next));
}

QCoro::Task<> handleGroupApplyMessage(provider::Ref& ref, const channel::GroupApplyMessage& p) {
  if (!p.has_applicant()) co_return;
  const std::string channelId = event_conv::idText(p.channel_id());
  const auto dm = ref.read(dmProvider(channelId));
  if (!dm || !dm_ext::isOwnerOrAdmin(*dm)) co_return;
  auto& c = ref.container();
  Dms::GroupChatChanges change;
  change.applyCountChange = 1;
  co_await c.notifier(dmsProvider).modifyGroupChat(channelId, std::move(change));
  const models::UserStruct applicant = models::UserMessageExtension::intoUserStruct(p.applicant());
  (void)detachedDmWork(c.notifier(userProvider(applicant.userId)).setUserPartial(applicant), "groupApplyMessage");
  if (MessageNotificationUtil::isMuted(c, std::nullopt, channelId)) co_return;
  fireDmNotification(channelId, "", applicant.userId, ChannelType::groupChat, models::MessageType::friend_);
}

void handleGroupChange(provider::Ref& ref, const channel::GroupChange& p) {
  const std::string channelId = event_conv::idText(p.channel_id());
  Dms::GroupChatChanges change;
  if (p.change_type() == 2) {
    std::vector<models::UserStruct> admins;
    for (const auto& m : p.admins()) {
      models::UserStruct u;
      u.userId = event_conv::idText(m.user_id());
      u.nickname = m.nickname();
      u.username = m.username();
      u.avatar = m.avatar();
      admins.push_back(u);
      (void)detachedDmWork(StorageUtils::setUserAndRoles(std::move(u), std::nullopt), "groupChange");
    }
    change.admins = std::move(admins);
  }
  if (p.change_type() == 1) change.inviteMode = inviteModeOfIndex(p.close_invite());
  if (p.has_preemptive_disabled()) change.preemptiveDisabled = p.preemptive_disabled();
  if (p.has_host_only_share()) change.hostOnlyShare = p.host_only_share();
  // Settles at once: the merge awaits nothing.
  (void)detachedDmWork(ref.container().notifier(dmsProvider).modifyGroupChat(channelId, std::move(change)),
                       "groupChange");
}

QCoro::Task<> handleSecurityChannel(provider::Ref& ref, const channel::SecurityChannel& p) {
  const std::string channelId = event_conv::idText(p.channel_id());
  const std::string userId = event_conv::idText(p.user_id());
  auto& c = ref.container();
  auto token = ref.mounted();
  const auto dm = ref.read(dmProvider(channelId));
  switch (p.event()) {
    case 1: {
      // Only the requester of a known conversation may ask again.
      if (dm && (!dm->security || dm->security->fromUserId != userId)) {
        log::warning("securityChannel: request for " + channelId + " from " + userId + " who is not its requester");
        co_return;
      }
      const bool agreed = co_await agreePrivateConversation(c, channelId, userId, p.public_key());
      if (!token || !agreed) co_return;
      fireDmNotification(channelId, l10n::tr().notifyStartPrivateConversation().toStdString(), userId,
                         ChannelType::crypto, models::MessageType::text);
      co_return;
    }
    case 2: {
      if (!dm) co_return;
      if (!dm->security || dm->security->toUserId != userId) {
        log::warning("securityChannel: agreement for " + channelId + " from " + userId + " who was not invited");
        co_return;
      }
      const auto key = getCryptoChatKey(channelId);
      if (!key) co_return;
      const QString secret =
          CryptionUtils::computeSharedSecret(CryptionUtils::importPrivateKey(*key),
                                             CryptionUtils::importPublicKey(QString::fromStdString(p.public_key())));
      co_await saveCryptoChatSecret(channelId, secret.toStdString());
      if (!token) co_return;
      const auto held = ref.read(dmProvider(channelId));
      if (!held || !held->security) co_return;
      DmChannelStruct next = *held;
      next.security->status = models::SecurityStatus::normal;
      c.notifier(dmsProvider).updateChannel(std::move(next));
      co_return;
    }
    case 3:
      co_await c.notifier(dmsProvider).deleteChannel(channelId);
      co_return;
    default:
      co_return;
  }
}

QCoro::Task<> handleForceOffline(const user::ForceOffline& p) {
  const std::string target = p.device_id();
  const QString mine = co_await getDeviceId();
  if (!target.empty() && QString::fromStdString(target) != mine) co_return;
  GlobalEventUnauthorized event;
  event.reason = GlobalEventUnauthorizedReason::deviceDeleted;
  GlobalEvents::instance().fire(std::move(event));
}

}  // namespace korvella::bl
