/*
 * Creates an encrypted conversation and offers two ways to ask for it first. Both questions look
 * up a display name, then hand the user id to the same creation coroutine, one awaiting it inside
 * the dialog's action, the other starting it detached once the sheet has closed. Creation runs
 * strictly in order: key pair, service call, check of the channel id, key storage, list entry,
 * activation, navigation. A step that throws stops the ones after it.
 */
#include "app/pages/home/windows/member_list/src/private_conversation.h"

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <stdexcept>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/pages/chat/group/src/group_quit.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/cryption_utils.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::home {

namespace {

// The channel id's text, whether the service sends it as text or as a number; "" when it names none.
std::string conversationChannelId(const api::Json& data) {
  if (!data.is_object() || !data.contains("channel_id")) return {};
  const auto& id = data["channel_id"];
  if (id.is_string()) return id.get<std::string>();
  // An unsigned number also counts as an integer, so this test comes first: an id above the
  // int64_t maximum would otherwise turn negative.
  if (id.is_number_unsigned()) return std::to_string(id.get<uint64_t>());
  if (id.is_number_integer()) return std::to_string(id.get<int64_t>());
  return {};
}

// Digits only, so an empty id fails, and so does "-5", which the signed branch above can produce.
bool isDecimalId(const std::string& id) {
  if (id.empty()) return false;
  for (const char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

QCoro::Task<> createPrivateConversation(std::string userId) {
  if (userId.empty()) co_return;
  const bl::EcKeyPair pair = bl::CryptionUtils::generateECDHKeyPair();
  api::SecurityCreateBody body;
  body.publicKey = bl::CryptionUtils::exportPublicKey(pair.publicKey).toStdString();
  body.toUserId = userId;
  const api::DmApi api(dal::dio());
  auto creating = bl::toastError(api.securityCreate(body));
  const api::Json data = co_await std::move(creating);
  const std::string channelId = conversationChannelId(data);
  // Nothing is kept for an answer that names no usable channel: the key would be stored under no conversation.
  if (!isDecimalId(channelId)) {
    log::error("createPrivateConversation: the answer names no channel");
    throw std::runtime_error("the service named no channel for the conversation");
  }
  // The private key is stored before the conversation is listed; if storing throws, no list entry
  // appears whose key was never kept.
  auto keeping = bl::saveCryptoChatKey(channelId, pair.privateKey.scalar);
  co_await std::move(keeping);

  // The entry is built locally from the ids at hand, with the viewer as sender, rather than read
  // back from the service.
  models::SecurityInfo security;
  security.channelId = channelId;
  security.fromUserId = bl::loggedInUserId();
  security.toUserId = userId;
  security.status = models::SecurityStatus::create;
  models::DmChannelStruct dm;
  dm.channelId = channelId;
  dm.recipient = userId;
  dm.type = models::ChannelType::crypto;
  dm.security = std::move(security);
  auto* root = provider::Container::root();
  // Without a root container the coroutine ends quietly here, with the key already stored but
  // nothing listed or opened.
  if (!root) co_return;
  auto& dms = root->notifier(bl::dmsProvider);
  dms.updateChannel(std::move(dm));
  auto activating = dms.activePrivateDm(channelId);
  co_await std::move(activating);

  // A missing router skips only the return home; the chat is still opened below.
  if (auto* router = utils::rootRouter()) routes::backHomeOrRoute(*router);
  co_await QCoro::sleepFor(std::chrono::milliseconds(200));
  // Looked up again because the container may have gone during the waits above.
  root = provider::Container::root();
  if (!root) co_return;
  auto opening = opening::openChannel(channelId, *root);
  co_await std::move(opening);
}

QCoro::Task<> confirmPrivateConversation(std::string userId, std::string communityId) {
  auto* root = provider::Container::root();
  if (!root || userId.empty()) co_return;
  // The name as the user sees it here: in the conversation already held with the user, else in the community.
  // No conversation is fetched or created only to name the user.
  bl::UserDisplayNameKey nameKey{.userId = userId};
  // The scan doesn't stop at a match, so the last direct conversation with the user would name
  // them if there were several.
  for (const auto& dm : root->read(bl::dmsProvider))
    if (dm.type == models::ChannelType::directMessage && dm.recipient == userId) nameKey.channelId = dm.channelId;
  // The community is a fallback: with a direct conversation found, its channel alone decides the
  // name.
  if (!nameKey.channelId && !communityId.empty()) nameKey.communityId = communityId;
  const QString name = root->read(bl::userDisplayNameProvider(nameKey)).value_or(QString());

  const auto& t = l10n::tr();
  components::ConfirmationOptions options;
  // Exceptions from the creation are not caught here, so they reach the dialog, which needs them
  // to tell failure from success.
  components::DialogAction::Action ok = [userId]() -> QCoro::Task<void> {
    auto creating = createPrivateConversation(userId);
    co_await std::move(creating);
  };
  auto asking = components::showConfirmationDialog(utils::rootRouter(), ok, t.privateConversationQuestion(name),
                                                   t.memberMenuCreatePrivate(), options);
  co_await std::move(asking);
}

QCoro::Task<> showCreatePrivateConversationDialog(std::string userId, std::string channelId) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  bl::UserDisplayNameKey nameKey{.userId = userId};
  if (!channelId.empty()) nameKey.channelId = channelId;
  const QString name = root->read(bl::userDisplayNameProvider(nameKey)).value_or(QString());
  const auto& t = l10n::tr();
  // One line in three runs, the name in the accent colour.
  std::vector<chat::TextRun> runs{{t.privateConversationSheetLead() + QLatin1Char(' '), QStringLiteral("text03")},
                                  {name, QStringLiteral("primary03")},
                                  {QLatin1Char(' ') + t.memberMenuCreatePrivate(), QStringLiteral("text03")}};
  auto asking = chat::showOptionsSheet({{t.privateConversationCreate(), true}}, t.memberMenuCreatePrivate(),
                                       std::nullopt, std::move(runs));
  const auto chosen = co_await std::move(asking);
  // Closing the sheet without a choice gives no value and ends here. An empty user id is also
  // caught only now, so the sheet still shows for it but starts nothing.
  if (!chosen || !chosen->toBool() || userId.empty()) co_return;
  // The sheet is gone; a refusal is toasted by the creation itself.
  korvella::runDetached([](std::string id) -> QCoro::Task<> {
    try {
      auto creating = createPrivateConversation(std::move(id));
      co_await std::move(creating);
    } catch (const std::exception& e) {
      log::warning(std::string("createPrivateConversation: ") + e.what());
    }
  }(std::move(userId)));
}

}  // namespace korvella::home
