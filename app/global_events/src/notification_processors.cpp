/*
 * Shows desktop notifications for incoming messages and takes the user to the right place when one
 * is clicked. On the way out, a message event is checked against focus and selection, given a
 * title and body from the stores, and sent with a JSON payload that names channel, message and
 * type. On the way back, the clicked payload is sorted by kind and jumpToMessage opens the
 * community channel or private conversation, asking for the conversation first if the store lacks
 * it. Screens, navigation and the notification service are reached through the ports of
 * notificationSeams(), and listenGlobalEvents connects both directions.
 */
#include "app/global_events/src/notification_processors.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <exception>

#include "app/components/desktop/src/desktop_chrome.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/src/show_for_windows.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/notification/local_notification.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::global_events {

using models::ChannelType;
using models::MessageType;

namespace {

// Both arguments must deduce the same F, so callers wrap their lambda in the exact std::function
// type of the port.
template <class F>
F orDefault(const F& set, F fallback) {
  return set ? set : std::move(fallback);
}

// Fills a copy and leaves notificationPorts() untouched, so each call sees the ports as they are
// set at that moment.
NotificationPorts notificationSeams() {
  NotificationPorts p = notificationPorts();
  p.windowFocused = orDefault(p.windowFocused, std::function<bool()>([] { return app::utils::windowFocused(); }));
  p.showForWindows =
      orDefault(p.showForWindows, std::function<QCoro::Task<>()>([] { return app::utils::showForWindows(); }));
  if (!p.show)
    p.show = [](QString title, QString body, QString payload) {
      // The order differs between the two: the port takes title, body, payload, and the service
      // takes body, payload, title.
      return bl::LocalNotification::instance().sendMsgNotification(std::move(body), std::move(payload), std::move(title));
    };
  if (!p.selectHomeTab)
    p.selectHomeTab = [](int tab) { app::desktop::HomeIndexWindow::instance()->setSelectedTab(tab); };
  if (!p.setChannelInitMessageId)
    p.setChannelInitMessageId = [](const std::string& channelId, std::optional<int64_t> messageId,
                                   std::optional<std::string> communityId) {
      // The default uses the root container, not the one passed to jumpToMessage; a caller with
      // its own container has to set this port to keep the two together.
      if (auto* c = provider::Container::root())
        opening::setChannelInitMessageId(channelId, messageId, std::move(communityId), *c);
    };
  if (!p.openChannel)
    p.openChannel = [](const std::string& channelId) {
      if (auto* c = provider::Container::root()) opening::openChannel(channelId, *c);
    };
  if (!p.activeDmByChannelId)
    p.activeDmByChannelId = [](std::string channelId) -> QCoro::Task<> {
      auto* c = provider::Container::root();
      // Without a root container this completes without activating anything, and jumpToMessage
      // then stops because the conversation is still missing.
      if (c) co_await c->notifier(bl::dmsProvider).activeDmByChannelId(std::move(channelId), false);
    };
  if (!p.openFriendRequests)
    p.openFriendRequests = [](const std::string&) {
      // On the desktop the friends pane switches at once; elsewhere the page is left to close by itself.
      if (auto* router = utils::rootRouter()) routes::FriendRequestProcessingRoute{}.open(*router);
    };
  if (!p.openGroupApplyList)
    p.openGroupApplyList = [](const std::string& channelId) {
      const routes::GroupChatApplyManagementPageRoute route{QString::fromStdString(channelId)};
      if (auto* router = utils::rootRouter()) router->pushLocation(route.location(), route.extraValue());
    };
  if (!p.navigatorMounted) p.navigatorMounted = [] { return utils::rootRouter() != nullptr; };
  return p;
}

// A message without a channel type compares unequal and so does not count as a group message.
bool isGroup(const models::MessageStruct& m) { return m.channelType == ChannelType::groupChat; }

// Decides both how a notice's body is cleaned and which page a click opens, so a new notice type
// has to be added here for both.
bool isNoticeType(ChannelType t) {
  return t == ChannelType::systemMessage || t == ChannelType::communityNotice || t == ChannelType::circleNotice ||
         t == ChannelType::circle;
}

// Reads back what notificationPayloadOf wrote. "3" gives the type with value 3, while "abc", "-1"
// and "300" give nothing. The range check matters because the cast itself would accept any number.
std::optional<ChannelType> channelTypeFromDecimal(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  bool ok = false;
  const uint value = QString::fromStdString(*text).toUInt(&ok);
  if (!ok || value > 255) return std::nullopt;
  return ChannelType(value);
}

// Empty or non-numeric text such as "12a" means no particular message, and the conversation then
// opens without a position to jump to.
std::optional<int64_t> messageIdOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  bool ok = false;
  const qlonglong id = QString::fromStdString(text).toLongLong(&ok);
  return ok ? std::optional<int64_t>(id) : std::nullopt;
}

// The container outlives the deferred jump: it is the root one or the test's.
void deferJumpUntilHttpReady(const std::string& channelId, provider::Container& container) {
  // The id is captured by value because the callback runs after the caller has returned. The empty
  // message id opens the conversation without a target message.
  dal::setOnHttpReady([channelId, c = &container] { jumpToMessage(channelId, std::string(), *c, ChannelType::crypto); });
}

}  // namespace

NotificationPorts& notificationPorts() {
  static NotificationPorts p;
  return p;
}

// Bracketed codes are taken out first so that underscores inside them survive, then markers are
// stripped and the codes put back. "[a_b] **hi** _x_" becomes "[a_b] hi x".
QString removeMarkdownSymbols(const QString& text) {
  static const QRegularExpression codes(QStringLiteral(R"(\[([\w+-]+)])"));
  // The closing marker must equal the opening one, and the lazy group stops at the nearest: "**a**
  // and **b**" gives "a and b". A lone marker stays as it is.
  static const QRegularExpression bold(QStringLiteral(R"((\*\*|__)(.*?)\1)"));
  static const QRegularExpression italic(QStringLiteral(R"((\*|_)(.*?)\1)"));
  QStringList kept;
  QString out;
  qsizetype from = 0;
  for (auto it = codes.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    out += text.mid(from, m.capturedStart() - from);
    // The number is the code's index in kept, read before the code is appended. The private-use
    // characters around it contain no marker, so neither pattern can match the placeholder itself.
    out += QChar(0xE000) + QString::number(kept.size()) + QChar(0xE001);
    kept << m.captured(0);
    from = m.capturedEnd();
  }
  out += text.mid(from);
  out.replace(bold, QStringLiteral("\\2"));
  out.replace(italic, QStringLiteral("\\2"));
  for (qsizetype i = 0; i < kept.size(); ++i) {
    // The closing character keeps the placeholder for 1 from matching the start of the one for 10.
    const QString placeholder = QChar(0xE000) + QString::number(i) + QChar(0xE001);
    if (const auto at = out.indexOf(placeholder); at >= 0) out.replace(at, placeholder.size(), kept[i]);
  }
  return out;
}

// Drops the first two words of a text that begins with '#': "#news Anna posted a photo" gives
// "posted a photo". Other text, the empty one included, comes back unchanged.
QString extractCircleNoticeBody(const QString& text) {
  const QStringList words = text.trimmed().split(QLatin1Char(' '));
  if (words.isEmpty() || !words.first().trimmed().startsWith(QLatin1Char('#'))) return text;
  return words.mid(2).join(QLatin1Char(' ')).trimmed();
}

// An unfocused window notifies for every channel, even the selected one. With focus, only the
// selected channel is silent; the selected community plays no part.
bool shouldSendNotification(const std::string& channelId) {
  if (!notificationSeams().windowFocused()) return true;
  return bl::selectedCommunityAndChannel().value().channelId != QString::fromStdString(channelId);
}

// The message is taken by value because it is needed after the suspension in message2plainText.
// The container is a reference and has to outlive the task.
QCoro::Task<std::pair<QString, QString>> getTitleAndBody(provider::Container& container, bool isDm,
                                                         models::MessageStruct message, bool bodyOnly) {
  const auto& channels = container.read(bl::channelsProvider);
  const models::ChannelPtr* channelEntry = channels.find(message.channelId);
  // Copying the shared pointer keeps the channel alive independently of the store's entry.
  const models::ChannelPtr channel = channelEntry ? *channelEntry : nullptr;
  const std::optional<models::DmChannelStruct> dm = container.read(bl::dmProvider(message.channelId));
  const bool group = isGroup(message);

  bl::UserDisplayNameKey key;
  key.userId = message.author;
  key.channelId = message.channelId;
  // A private conversation has no community, so its key carries just the user and the channel.
  if (channel && !channel->communityId.empty()) key.communityId = channel->communityId;
  const QString author = container.read(bl::userDisplayNameProvider(key)).value_or(QString());
  const QString groupName = dm && dm->name ? QString::fromStdString(*dm->name) : QString();

  QString title;
  if (isDm) {
    title = group ? groupName : author;
    // An application to join is about the group as a whole, so the title is a fixed text and the
    // group's name moves into the body.
    if (group && message.type == MessageType::friend_) title = l10n::tr().notifyGroupEntryApplication();
  } else {
    QString communityName;
    if (channel) {
      const auto& communities = container.read(bl::communitiesProvider);
      if (const auto* community = communities.find(channel->communityId))
        communityName = QString::fromStdString(community->name);
    }
    // Community "Rivers" and channel "channel 1" give "Rivers-channel 1". A name that is not in
    // the stores leaves its side of the dash empty.
    title = communityName + QLatin1Char('-') + (channel ? QString::fromStdString(channel->name) : QString());
  }

  const auto shared = std::make_shared<models::MessageStruct>(message);
  bl::Message2TextOptions options;
  options.mentionChannelGlobal = true;
  QString body = co_await bl::message2plainText(container, shared, options);
  const bool system = bl::message_struct_x::isSystem(message);
  // The leading words are cut before the markup is stripped, so the '#' test sees the text as it
  // was written. The type comes from the stored conversation, not from the message.
  if (dm && isNoticeType(dm->type)) body = removeMarkdownSymbols(extractCircleNoticeBody(body));
  // "Bob" and "hello" give "Bob: hello". System messages get no author, and neither do callers who
  // ask for the body alone.
  if (!isDm && !bodyOnly && !system) body = author + QStringLiteral(": ") + body;
  // Groups are handled apart because the prefix above leaves out private conversations. Here
  // bodyOnly has no effect.
  if (group) {
    if (message.type == MessageType::friend_)
      body = author + QLatin1Char(' ') + l10n::tr().notifyApplyToJoin() + QLatin1Char(' ') + groupName;
    else if (!system)
      body = author + QStringLiteral(": ") + body;
  }
  if (message.type == MessageType::checkIn) body = l10n::tr().notifyCheckIn();
  // Comes last so that it replaces whatever was built before, a check-in text included: the
  // content of a crypto conversation does not appear in the notification.
  if (message.channelType == ChannelType::crypto) body = l10n::tr().notifyNewMessage();
  co_return std::pair{title, body};
}

// Everything a click needs must be in here, as the message itself is not kept. Id 1000 travels as
// "1000" and messageIdOf turns it back. Without a channel type, a click can open only channels
// already in the store.
models::PushNotificationIM notificationPayloadOf(const models::MessageStruct& message) {
  models::PushNotificationIM payload;
  payload.channelId = message.channelId;
  payload.msgId = std::to_string(message.messageId);
  if (message.channelType) payload.channelType = std::to_string(int(*message.channelType));
  // Marks an application to join, so that jumpToMessage can lead owners and admins to the list of
  // applications instead of the chat.
  if (isGroup(message) && message.type == MessageType::friend_) payload.pType = models::PushPType::groupApply;
  return payload;
}

QCoro::Task<> sendNotificationIfNecessary(provider::Container& container, GlobalEventIMSendNotification event) {
  if (!event.message) co_return;
  const models::MessageStruct message = *event.message;
  // Checked before the texts are built, so a message in the channel being viewed costs no lookups.
  // It is not checked again after the wait below.
  if (!shouldSendNotification(message.channelId)) co_return;
  // Calls have their own overlay.
  if (message.type == MessageType::call || message.type == MessageType::awsCall) co_return;
  const auto [title, body] = co_await getTitleAndBody(container, event.isDm, message);
  const models::PushNotification payload(notificationPayloadOf(message));
  const QString json = QString::fromStdString(payload.toJson().dump());
  co_await notificationSeams().show(title, body, json);
}

QCoro::Task<> processPushNotification(std::optional<models::PushNotification> payload, provider::Container& container,
                                      bool fromOffline) {
  // A call without a payload takes the one held by the notification service; if that is empty too,
  // nothing is opened.
  if (!payload) payload = co_await bl::consumePushNotificationPayload();
  log::info("[PushNotification] payload: " + (payload ? payload->toString() : std::string("null")) + ", " +
            (fromOffline ? "true" : "false"));
  if (!payload) co_return;
  if (const auto* im = payload->as<models::PushNotificationIM>()) {
    const auto type = channelTypeFromDecimal(im->channelType);
    log::info("[PushNotification] IM: " + im->channelId + "，" + im->msgId + ", " + im->channelType.value_or("null") +
              ", " + (im->pType == models::PushPType::groupApply ? "groupApply" : "null"));
    co_await jumpToMessage(im->channelId, im->msgId, container, type, im->pType);
  } else if (payload->as<models::PushNotificationFriendRequest>()) {
    const auto p = notificationSeams();
    // Without a navigator the click is dropped, not kept for later.
    if (p.navigatorMounted()) p.openFriendRequests(std::string());
  } else if (const auto* security = payload->as<models::PushNotificationSecurityCreate>()) {
    log::info("[PushNotification] security: " + security->channelId);
    // The jump may have to ask the service for the conversation, so before HTTP is ready it is
    // only registered, and this task ends without waiting for it.
    if (dal::httpReady())
      co_await jumpToMessage(security->channelId, std::string(), container, ChannelType::crypto);
    else
      deferJumpUntilHttpReady(security->channelId, container);
  }
}

// A channel in the community store is opened directly and the given type is ignored. Anything else
// is treated as a private conversation, which needs a type, an entry in the conversation store and
// a mounted navigator.
QCoro::Task<> jumpToMessage(std::string channelId, std::string messageId, provider::Container& container,
                            std::optional<ChannelType> channelType, std::optional<models::PushPType> pType) {
  const NotificationPorts p = notificationSeams();
  const std::optional<int64_t> id = messageIdOf(messageId);
  const auto& channels = container.read(bl::channelsProvider);
  if (const models::ChannelPtr* entry = channels.find(channelId); entry && *entry) {
    const models::ChannelPtr channel = *entry;
    p.selectHomeTab(0);
    // Only these two types get a starting message, set before the channel opens so that it is
    // there when the page is built.
    if (channel->type == ChannelType::text || channel->type == ChannelType::announcement)
      p.setChannelInitMessageId(channelId, id, channel->communityId);
    p.openChannel(channelId);
    co_return;
  }
  if (!channelType) co_return;
  static constexpr ChannelType kConversations[] = {ChannelType::directMessage, ChannelType::crypto,
                                                   ChannelType::groupChat,     ChannelType::systemMessage,
                                                   ChannelType::communityNotice, ChannelType::circleNotice,
                                                   ChannelType::circle};
  // Stops a type that is no conversation, such as a text channel missing from the store, before
  // the service is asked to activate it.
  if (std::find(std::begin(kConversations), std::end(kConversations), *channelType) == std::end(kConversations))
    co_return;
  std::optional<models::DmChannelStruct> dm = container.read(bl::dmProvider(channelId));
  if (!dm) {
    try {
      co_await p.activeDmByChannelId(channelId);
    } catch (const std::exception& e) {
      // The store has shown the service's error.
      log::warning(std::string("Failed to open the conversation: ") + e.what());
      co_return;
    }
    // Read again because activation reports its result through the store, not as a return value.
    dm = container.read(bl::dmProvider(channelId));
  }
  if (!dm || !p.navigatorMounted()) co_return;
  p.setChannelInitMessageId(channelId, id, std::nullopt);
  // The desktop home shows the selected conversation; the location alone does not select it.
  bl::selectedDirectMessage().setValue(QString::fromStdString(channelId));
  // Can be null even after the check above, since navigatorMounted is a port and may be replaced;
  // each use below therefore tests it.
  auto* router = utils::rootRouter();
  // From here the stored conversation's type decides, not the one the payload carried.
  if (isNoticeType(dm->type)) {
    // Named first: GCC 12 destroys a braced temporary inside a co_await expression twice.
    const routes::NotificationMessageRoute route{QString::fromStdString(channelId), dm->type};
    if (router) co_await routes::open(*router, route);
    co_return;
  }
  if (dm->type == ChannelType::groupChat) {
    // A member without those rights falls through to the group chat itself.
    if (pType == models::PushPType::groupApply && bl::dm_ext::isOwnerOrAdmin(*dm)) {
      p.openGroupApplyList(channelId);
      co_return;
    }
    if (router) routes::pushSingleTask(*router, routes::GroupChatMessageRoute{QString::fromStdString(channelId)});
    co_return;
  }
  // Direct and crypto conversations share this page.
  if (router) routes::pushSingleTask(*router, routes::DirectMessageRoute{QString::fromStdString(channelId)});
}

// Both listeners hold a reference to the container, so they have to be gone before it is
// destroyed. A clicks value of zero means none was registered.
NotificationSubscriptions::~NotificationSubscriptions() {
  messages.cancel();
  if (clicks) bl::LocalNotification::instance().unlisten(clicks);
}

// Call it once for each `into`: a second call overwrites the click id, and the destructor could
// then remove only the newer listener.
void listenGlobalEvents(NotificationSubscriptions& into, provider::Container& container) {
  into.messages = GlobalEvents::instance().listen<GlobalEventIMSendNotification>(
      [&container](const GlobalEventIMSendNotification& event) {
        // The event is a parameter and not a capture, so the coroutine owns its copy after the
        // handler returns.
        [](provider::Container& c, GlobalEventIMSendNotification e) -> QCoro::Task<> {
          try {
            co_await sendNotificationIfNecessary(c, std::move(e));
          } catch (const std::exception& error) {
            log::warning(std::string("Failed to show a notification: ") + error.what());
          }
        }(container, event);
      });
  into.clicks = bl::LocalNotification::instance().listenSelectNotification(
      [&container](const std::optional<models::PushNotification>& payload) {
        [](provider::Container& c, std::optional<models::PushNotification> clicked) -> QCoro::Task<> {
          try {
            // The window comes up first, then the home event fires, and the jump follows last so
            // that its page is the one opened at the end. A click without a payload falls back to
            // the stored one.
            co_await notificationSeams().showForWindows();
            GlobalEvents::instance().fire<GlobalEventBackHome>();
            co_await processPushNotification(std::move(clicked), c);
          } catch (const std::exception& error) {
            log::warning(std::string("Failed to open a notification: ") + error.what());
          }
        }(container, payload);
      });
}

}  // namespace korvella::global_events
