/*
 * Builds the list of channels and conversations a message can go to, shows it in a dialog and
 * sends the content to the chosen ones. `showForwardMessageSheet` fills in the forwarding options
 * and hands over to `showSendMessageSheet`, which gathers ids, turns them into rows and gives them
 * to a `SendSheetSession` that the dialog works on. The session keeps the selection and comment;
 * its `send` runs `sendToTargets`, which starts one `sendToOne` per id. Failures travel up as
 * exceptions as far as `handleSend`, which turns them into the caller's callbacks. The session
 * must outlive both the dialog and a running send.
 */
#include "send_sheet.h"

#include <QtCore/QUuid>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <set>
#include <stdexcept>

#include <qcoro/qcorosignal.h>
#include <spdlog/spdlog.h>

#include "app/components/dialogs/src/dialog_host.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_privacy.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/im/send/message_send.h"
#include "business_layer/src/providers/user/users_store.h"
#include "kvl_design/src/components/toast/toast.h"
#include "kvl_design/src/host/ui_host.h"

namespace korvella::components {

namespace {

using models::ChannelType;

QString text(const std::string& s) { return QString::fromStdString(s); }

QVariantMap dialogPadding(int all) {
  return {{"left", all}, {"top", all}, {"right", all}, {"bottom", all}};
}

// A send that the service refused comes back failed rather than raising.
struct SendRefused : std::runtime_error {
  // Throwing lets `sendToTargets` collect a refusal in the same catch as an error raised by the
  // send itself.
  SendRefused() : std::runtime_error("send refused") {}
};

// Sends the content and, only once that has succeeded, the comment, so the comment follows it in
// the conversation. `container` and `content` are references held across suspensions and must
// outlive the task; `sendToTargets` ensures this for `content` by awaiting each task. `channelId`
// is a copy because the caller passes a temporary.
QCoro::Task<> sendToOne(provider::Container& container, const SendContent& content, std::string channelId) {
  bl::SendMessageArgs args;
  args.messageType = content.messageType;
  if (content.attachments) {
    // Each target sends its own copies under fresh ids.
    std::vector<models::AttachmentPtr> copies;
    // The id is generated per attachment and per target: two pictures sent to three channels get
    // six different ids.
    for (const auto& a : *content.attachments)
      copies.push_back(a->copyWith({.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()}));
    args.attachments = std::move(copies);
  }
  const QString comment = content.comment;
  auto sending = bl::sendMessage(container, channelId, content.content, std::move(args));
  auto sent = co_await std::move(sending);
  // An empty result counts as a failure just like a failed status.
  if (!sent || sent->sendStatus == models::SendStatus::failed) throw SendRefused();
  container.notifier(bl::dmsProvider).setLastUpdateTime(channelId);
  // Trimming only decides whether there is a comment: one of spaces alone is not sent, while " hi
  // " goes out with its spaces.
  if (!comment.trimmed().isEmpty()) {
    auto commenting = bl::sendMessage(container, channelId, comment.toStdString());
    auto second = co_await std::move(commenting);
    // A refused comment makes the whole target count as failed, even though its content has
    // already gone out.
    if (!second || second->sendStatus == models::SendStatus::failed) throw SendRefused();
  }
}

void forwardFailedToast() {
  if (auto* t = design::Toast::instance()) t->error(l10n::tr().sendSheetForwardFailed());
}

void forwardedToast() {
  if (auto* t = design::Toast::instance()) t->success(l10n::tr().sendSheetForwarded());
}

}  // namespace

// Looks up each key once before sorting, not in each comparison. With a = 5, b = none, c = 9 and d
// = none the result is c, a, b, d: the stable sort keeps b before d.
std::vector<std::string> sortByLastMessage(std::vector<std::string> ids,
                                           const std::function<std::optional<int64_t>(const std::string&)>& lastIdOf) {
  std::vector<std::pair<std::optional<int64_t>, std::string>> keyed;
  keyed.reserve(ids.size());
  // `std::move` is only a cast here; the string is moved when the pair is built, after `lastIdOf`
  // has returned, so the lookup still sees the full id.
  for (auto& id : ids) keyed.emplace_back(lastIdOf(id), std::move(id));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    // Two missing keys must compare as equal, so a missing left side is never "less". Testing the
    // right side first would return true both ways round and break the ordering `std::stable_sort`
    // requires.
    if (!a.first) return false;
    if (!b.first) return true;
    return *a.first > *b.first;
  });
  std::vector<std::string> out;
  out.reserve(keyed.size());
  for (auto& [_, id] : keyed) out.push_back(std::move(id));
  return out;
}

// Collects ids from communities, then conversations, and sorts them at the end. When the given
// community is private to the user but absent from the communities read here, the result is empty.
std::vector<std::string> getAccessibleChannelIds(provider::Container& container,
                                                 const std::optional<std::string>& communityId) {
  const bool onlyThisCommunity =
      communityId && container.read(bl::communityUserPrivateProvider(bl::CommunityContextKey{communityId, {}}));
  std::vector<std::string> ids;
  std::set<std::string> seen;
  // The first occurrence of an id keeps its place. That place matters, because the sort keeps the
  // collected order for equal or missing message ids.
  auto add = [&](const std::string& id) {
    if (seen.insert(id).second) ids.push_back(id);
  };
  const auto& communities = container.read(bl::communitiesProvider);
  for (const auto& [id, community] : communities) {
    if (onlyThisCommunity && id != *communityId) continue;
    for (const auto& channel : container.read(bl::communityChannelsProvider(bl::CommunityChannelsKey{id})))
      if (channel && (channel->type == ChannelType::text || channel->type == ChannelType::announcement))
        add(channel->channelId);
  }
  if (!onlyThisCommunity)
    for (const auto& dm : container.read(bl::dmSendableChannelProvider)) add(dm.channelId);

  const auto& channels = container.read(bl::channelsProvider);
  return sortByLastMessage(std::move(ids), [&](const std::string& id) -> std::optional<int64_t> {
    // An id found among the channels uses that channel's value even when it has none; only ids not
    // found there, such as conversations, fall back to the last message provider.
    if (const auto* ch = channels.find(id)) return (*ch)->lastMessageId;
    const auto& last = container.read(bl::lastMessageProvider(id));
    if (last && last->messageId) return last->messageId;
    return std::nullopt;
  });
}

// The result can be shorter than `ids`: an id with no channel or conversation, a one-to-one
// conversation whose user is unknown, and a banned conversation are all left out. Rows carry the
// id as their value, which is what comes back as the selection.
std::vector<SearchChoiceSheetItem> getMultiChoicesItems(provider::Container& container,
                                                        const std::vector<std::string>& ids) {
  std::vector<SearchChoiceSheetItem> items;
  items.reserve(ids.size());
  const auto& channels = container.read(bl::channelsProvider);
  const auto& communities = container.read(bl::communitiesProvider);
  for (const auto& id : ids) {
    if (const auto* ch = channels.find(id)) {
      // A channel whose community is not found still gets a row, with an empty community name and
      // icon.
      const auto* community = communities.find((*ch)->communityId);
      const QString communityName = community ? text(community->name) : QString();
      items.push_back({text((*ch)->name), communityName, text(id),
                       QVariantMap{{"kind", "channel"},
                                   {"channelId", text(id)},
                                   {"channelType", int((*ch)->type)},
                                   {"name", text((*ch)->name)},
                                   {"communityIcon", community ? text(community->icon) : QString()},
                                   {"communityName", communityName}}});
      continue;
    }
    const auto dm = container.read(bl::dmProvider(id));
    if (!dm) {
      spdlog::warn("Cannot find channel for id: {}", id);
      continue;
    }
    // Anything that is not a group chat is treated as one-to-one and needs a known recipient.
    // Groups skip that lookup and leave the loop before `user` is dereferenced below.
    const bool group = dm->type == ChannelType::groupChat;
    std::optional<models::UserStruct> user;
    if (!group) {
      user = container.read(bl::userProvider(dm->recipient));
      if (!user) {
        spdlog::warn("Cannot find user for channel id: {}", id);
        continue;
      }
    }
    if (bl::dm_ext::isBanned(*dm)) continue;
    if (group) {
      const QString name = text(dm->name.value_or(""));
      items.push_back({name, std::nullopt, text(id),
                       QVariantMap{{"kind", "group"}, {"name", name}, {"icon", text(dm->icon.value_or(""))},
                                   {"channelId", text(id)}}});
      continue;
    }
    // The NFT picture is used only when the user shows it and it is present and not empty;
    // otherwise the row falls back to the plain avatar.
    const bool nft = user->nftCardShow && user->avatarNft && !user->avatarNft->empty();
    const bl::DisplayName shown = container.read(bl::userDisplayNameProvider(bl::UserDisplayNameKey{.userId = user->userId}));
    // No label: one-to-one conversations match only an empty search.
    items.push_back({QString(), std::nullopt, text(id),
                     QVariantMap{{"kind", "dm"},
                                 {"name", shown.value_or(text(user->nickname))},
                                 {"avatar", text(nft ? *user->avatarNft : user->avatar)},
                                 {"isNft", nft},
                                 {"crypto", dm->type == ChannelType::crypto},
                                 {"userId", text(user->userId)}}});
  }
  return items;
}

// With a search active, reported 70, 71, 80 and shown 71, 72 leave only 71: ticks hidden by the
// search are dropped, so nothing out of sight gets sent. The order of `reported` is kept.
QVariantList keptSelection(const QVariantList& reported, const QVariantList& shown, const QString& search) {
  if (search.isEmpty()) return reported;
  QVariantList out;
  for (const auto& v : reported)
    if (shown.contains(v)) out.append(v);
  return out;
}

// `content` is taken by value so that it lives in this coroutine's frame, where the running sends
// refer to it. Leaving before each task has ended would destroy it under them, so errors are held
// back until the loop is done.
QCoro::Task<> sendToTargets(provider::Container& container, SendContent content, QVariantList ids) {
  // Every send starts before any is awaited, so they run side by side.
  std::vector<QCoro::Task<>> running;
  running.reserve(size_t(ids.size()));
  // A QCoro task runs as soon as it is called, up to its first suspension, so this loop is what
  // starts the sends.
  for (const auto& id : ids) running.push_back(sendToOne(container, content, id.toString().toStdString()));
  std::exception_ptr first;
  for (auto& task : running) {
    try {
      co_await std::move(task);
    } catch (...) {
      // First means first in the order of `ids`, not in time: if 71 and 72 both fail, the error of
      // 71 is raised, even if 72 failed earlier.
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

SendSheetSession::SendSheetSession(provider::Container& container, SendContent content, bool enableComment,
                                   std::vector<SearchChoiceSheetItem> items, QObject* parent)
    : QObject(parent), container_(container), content_(std::move(content)), enableComment_(enableComment) {
  model_ = new SearchChoiceModel(std::move(items), labelOrSubtitleMatches, false, this);
  QPointer<SendSheetSession> self(this);
  // Each report from the model replaces `selection_`, which is what `send` reads. The guard turns
  // a report after the session is gone into a no-op.
  model_->onChange = [self](const QVariantList& selection, const QVariantList& shown, const QString& search) {
    if (!self) return;
    self->selection_ = keptSelection(selection, shown, search);
    emit self->selectionChanged();
  };
}

void SendSheetSession::setComment(const QString& text) {
  // Returning on equal text avoids a needless change signal when a bound field writes the same
  // value back.
  if (text == content_.comment) return;
  content_.comment = text;
  emit commentChanged();
}

// Ignores a second press during a send. `handleSend` sets `sending_` before its first suspension,
// so the flag is already up when this returns. The selection is passed as a copy, so later ticks
// do not alter a send in progress.
void SendSheetSession::send() {
  if (sending_) return;
  (void)handleSend(selection_);
}

// Does not check `sending_` itself; `send` does. With no ids it only raises and lowers the loading
// state: neither callback runs and the picker stays open.
QCoro::Task<> SendSheetSession::handleSend(QVariantList ids) {
  sending_ = true;
  emit sendingChanged();
  design::UiHost::instance()->showLoading(l10n::tr().sendSheetSending());
  bool failed = false;
  if (!ids.isEmpty()) {
    try {
      // `content_` is copied into the call, so a comment edited during the send takes effect only
      // in the next one.
      auto sending = sendToTargets(container_, content_, ids);
      co_await std::move(sending);
    } catch (const std::exception& e) {
      spdlog::warn("send sheet: {}", e.what());
      failed = true;
    }
    if (failed) {
      if (onFailure) onFailure();
    } else {
      if (onSuccess) onSuccess();
      // A caller that gave a context which has since been destroyed gets no close request,
      // although `onSuccess` has run. Without a context the picker closes on each success.
      if (!contextGiven || context) emit closeRequested();
    }
  }
  design::UiHost::instance()->hideLoading();
  sending_ = false;
  // This signal lets the waiting `showSendMessageSheet` go on and release the session, so it has
  // to stay the last thing done here.
  emit sendingChanged();
}

QCoro::Task<> showSendMessageSheet(QObject* context, provider::Container& container, models::MessageType messageType,
                                   std::function<void()> onFailure, std::function<void()> onSuccess, QString title,
                                   SendSheetOptions options) {
  (void)title;  // the desktop dialog always reads "Forward to"
  // The selection object is a shared instance, so it is emptied before the rows are built to keep
  // ticks of an earlier picker out of this one.
  SearchChoiceSelection::instance()->reset({});
  const auto ids = getAccessibleChannelIds(container, options.communityId);
  SendContent content{options.content, messageType, options.attachments, {}};
  auto* session = new SendSheetSession(container, std::move(content), options.enableComment,
                                       getMultiChoicesItems(container, ids));
  // The session has no parent and is handed to QML, so ownership is fixed on the C++ side: the QML
  // engine must not collect it while the coroutine below still uses it.
  QQmlEngine::setObjectOwnership(session, QQmlEngine::CppOwnership);
  session->onFailure = std::move(onFailure);
  session->onSuccess = std::move(onSuccess);
  session->context = context;
  // A null `QPointer` cannot tell a context that was never given from one that was destroyed, so
  // the difference is recorded here.
  session->contextGiven = context != nullptr;

  DialogRouteOptions route;
  route.dialog = {{"childSource", QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/"
                                                      "SendMessageDialog.qml"))},
                  {"childProperties", QVariantMap{{"session", QVariant::fromValue<QObject*>(session)}}},
                  {"title", QVariantMap{{"title", l10n::tr().sendSheetForwardTo()},
                                        {"padding", QVariantMap{{"left", 0}, {"top", 0}, {"right", 0}, {"bottom", 20}}}}},
                  {"padding", dialogPadding(32)},
                  {"width", 480},
                  {"maxHeight", 628},
                  {"showDialogClose", false}};
  // The callbacks and context are set before the route is pushed, so they are in place before the
  // dialog can start a send.
  auto pending = pushDialogRoute(std::move(route));
  (void)co_await pending->wait();
  // A send still running keeps its session until it ends.
  QPointer<SendSheetSession> guard(session);
  while (guard && guard->sending()) co_await qCoro(guard.data(), &SendSheetSession::sendingChanged);
  // Deletion is left to the event loop because the session may still be inside the signal or the
  // `handleSend` call that led here.
  if (guard) guard->deleteLater();
}

QCoro::Task<> showForwardMessageSheet(QObject* context, provider::Container& container,
                                      std::optional<std::vector<models::AttachmentPtr>> attachments,
                                      models::MessageType messageType, std::optional<std::string> communityId,
                                      std::optional<std::string> content) {
  SendSheetOptions options;
  options.attachments = std::move(attachments);
  options.communityId = std::move(communityId);
  // Missing content becomes empty text, so a forward may consist of attachments alone.
  options.content = content.value_or("");
  options.enableComment = true;
  // Arguments are made before the wait: temporaries inside an awaited expression are not safe here.
  std::function<void()> failed = forwardFailedToast, succeeded = forwardedToast;
  QString title = l10n::tr().sendSheetForwardTo();
  auto shown = showSendMessageSheet(context, container, messageType, std::move(failed), std::move(succeeded),
                                    std::move(title), std::move(options));
  co_await std::move(shown);
}

}  // namespace korvella::components
