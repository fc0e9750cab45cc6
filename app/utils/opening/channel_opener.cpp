/*
 * Turns a channel id into the page, dialog or toast that fits it. openChannel() looks among the
 * community channels first and the direct conversations second. A community channel passes the
 * visitor, client and permission checks in that order before its type decides the action; a
 * conversation sets the selection and opens a route. Most outside effects go through a copy of
 * openingPorts() whose empty slots seams() fills, so a port has to be set before the operation
 * starts. For a jump to a message, the message id is handed over first and the channel opened
 * afterwards.
 */
#include "app/utils/opening/channel_opener.h"

#include <exception>

#include "app/components/desktop/src/desktop_chrome.h"
#include "app/routes/generated/app_routes.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/opening/link_handler.h"
#include "app/utils/opening/opening_dialogs.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "report_sdk/src/report_sdk.h"
#include "router/src/page_kind.h"
#include "router/src/route_stack.h"

namespace korvella::opening {

using models::ChannelType;

namespace {

void notBuilt(const char* what) { log::debug(std::string(what) + ": not available in this build"); }

// F is deduced from both arguments, so they must have the very same type. That is why the callers
// wrap each lambda in the slot's std::function; a bare lambda would not compile.
template <class F>
void fill(F& slot, F fallback) {
  if (!slot) slot = std::move(fallback);
}

// Works on a copy, so the defaults are not written back into openingPorts(). Each operation calls
// this anew and sees the ports as they are at that moment.
OpeningPorts seams() {
  OpeningPorts p = openingPorts();
  fill(p.router, std::function<router::Router*()>([] { return utils::rootRouter(); }));
  fill(p.infoToast,
       std::function<void(const QString&)>([](const QString& text) { design::Toast::instance()->info(text); }));
  fill(p.showNoPermissionDialog, std::function<void()>([] { showChannelNoPermissionDialog(); }));
  fill(p.showQrDownloadDialog, std::function<void()>([] { showQrDownloadDialog(); }));
  fill(p.showMutedVoiceNotice,
       std::function<void(const std::string&, const QDateTime&)>(
           [](const std::string& communityId, const QDateTime& until) { showMutedVoiceNotice(communityId, until); }));
  fill(p.selectHomeTab,
       std::function<void(int)>([](int tab) { app::desktop::HomeIndexWindow::instance()->setSelectedTab(tab); }));
  // The desktop home has no page view to move.
  fill(p.gotoHomeWindow, std::function<void()>([] {}));
  fill(p.reportChannelView, std::function<void(const models::ChannelStruct&)>([](const models::ChannelStruct& c) {
         if (auto* sdk = report::ReportSdk::instance())
           sdk->reportEventDetached(std::string(models::kChannelViewStartEvent),
                                    models::ChannelViewBody{c.channelId, c.name}.toJson());
       }));
  fill(p.reportChannelEvent,
       std::function<void(models::ReportEnum, const std::string&)>([](models::ReportEnum kind, const std::string& id) {
         if (auto* sdk = report::ReportSdk::instance())
           sdk->reportEventDetached(std::string(models::reportEnumEventName(kind)), report::Json{{"channel_id", id}});
       }));
  fill(p.openQuestionHome, std::function<void(const std::string&, const std::string&)>(
                               [](const std::string& community, const std::string& channel) {
                                 // Asks the process's navigator directly, not the `router` port.
                                 // Code that replaces `router` alone does not redirect this page
                                 // or the circle topic page below.
                                 auto* router = utils::rootRouter();
                                 if (!router) return;
                                 routes::QAChannelRoute route;
                                 route.communityId = QString::fromStdString(community);
                                 route.channelId = QString::fromStdString(channel);
                                 routes::open(*router, route);
                               }));
  fill(p.openCircleTopicPage, std::function<void(const std::string&, const std::string&)>(
                                  [](const std::string& community, const std::string& channel) {
                                    auto* router = utils::rootRouter();
                                    if (!router) return;
                                    routes::CircleHomePageRoute route;
                                    route.communityId = QString::fromStdString(community);
                                    route.circleId = QString::fromStdString(channel);
                                    routes::open(*router, route, false);
                                  }));
  // With this default a voice channel on a mobile layout takes the member list branch, never the
  // one that re-enters a call.
  fill(p.isCallIn, std::function<bool(const std::string&)>([](const std::string&) { return false; }));
  fill(p.reenterVoiceRoom, std::function<void(const std::string&)>([](const std::string&) { notBuilt("voice room"); }));
  fill(p.showVoiceMemberListSheet,
       std::function<void(const std::string&)>([](const std::string&) { notBuilt("voice member list"); }));
  // The handler is looked up first because the fallback is given the validated address in encoded
  // form, while other links enter the chain unchanged. The link is a by-value parameter and the
  // lambda captures nothing, so all the coroutine needs lives in its own frame.
  fill(p.handleLink, std::function<QCoro::Task<>(QString)>([](QString link) -> QCoro::Task<> {
         LinkHandler& chain = LinkHandler::inApp();
         LinkHandler* handler = chain.findHandlerInChain(link);
         if (dynamic_cast<FallbackLinkHandler*>(handler))
           co_await handler->handle(nullptr,
                                    FallbackLinkHandler::getUrlWithValidator(link).toString(QUrl::FullyEncoded));
         else
           co_await chain.handle(nullptr, link);
       }));
  fill(p.now, std::function<QDateTime()>([] { return QDateTime::currentDateTimeUtc(); }));
  fill(p.showDesktopGallery, std::function<QCoro::Task<>(std::vector<models::AttachmentPtr>, int, models::MessagePtr)>(
                                 [](std::vector<models::AttachmentPtr>, int, models::MessagePtr) -> QCoro::Task<> {
                                   notBuilt("desktop gallery");
                                   co_return;
                                 }));
  return p;
}

// Asked about direct conversations only. A circle found among the community channels does not come
// here; openCommunityChannel() handles that type itself.
bool isNoticeConversation(ChannelType t) {
  return t == ChannelType::systemMessage || t == ChannelType::communityNotice || t == ChannelType::circleNotice ||
         t == ChannelType::circle;
}

// Community channel types outside this list lead to the QR download dialog unless the platform is
// a mobile browser. A new case in the switch of openCommunityChannel() needs its type here too, or
// other clients do not reach it.
bool openedOnClient(ChannelType t) {
  switch (t) {
    case ChannelType::text:
    case ChannelType::announcement:
    case ChannelType::circle:
    case ChannelType::forum:
    case ChannelType::link:
    case ChannelType::event:
    case ChannelType::voice:
      return true;
    default:
      return false;
  }
}

bool mayView(const std::string& channelId) {
  return bl::PermissionCalculator::hasChannelPermission(channelId, bl::Permission::viewChannels);
}

// Returns the pointer by value, null for an unknown id, so callers can hold it across an await
// without pointing into the provider's own state.
models::ChannelPtr communityChannel(provider::Container& c, const std::string& id) {
  const models::ChannelPtr* entry = c.read(bl::channelsProvider).find(id);
  return entry ? *entry : nullptr;
}

// `dm` and `p` are references into the frame of openChannel(), which awaits this coroutine.
// Starting it without awaiting it would let them dangle.
QCoro::Task<> openConversation(const std::string& id, const models::DmChannelStruct& dm, const OpeningPorts& p,
                               bool isCurrentShowToast) {
  // Set before the navigator is asked for, so the selection changes even when there is no router
  // and no page opens.
  bl::selectedDirectMessage().setValue(QString::fromStdString(id));
  router::Router* router = p.router();
  if (!router) co_return;
  const QString channelId = QString::fromStdString(id);
  if (dm.type == ChannelType::groupChat) {
    routes::GroupChatMessageRoute route;
    route.channelId = channelId;
    // The toast only informs. The push below runs in either case, and only group chats look at
    // this option.
    if (isCurrentShowToast && router->currentLocation() == route.location())
      p.infoToast(l10n::tr().alreadyInConversation());
    routes::pushSingleTask(*router, route);
  } else if (isNoticeConversation(dm.type)) {
    routes::NotificationMessageRoute route;
    route.channelId = channelId;
    route.channelType = dm.type;
    co_await routes::open(*router, route);
  } else {
    routes::DirectMessageRoute route;
    route.channelId = channelId;
    routes::pushSingleTask(*router, route);
  }
}

void navigate(const models::ChannelStruct& channel, provider::Container& c) {
  navigateToChannelWindow(channel.channelId, channel.communityId, channel.type, c);
}

// `channel` is a copy because it may be swapped for the welcome channel below, while `requestedId`
// keeps the id that was asked for.
QCoro::Task<> openCommunityChannel(std::string requestedId, models::ChannelPtr channel, provider::Container& c,
                                   OpenChannelOptions options, const OpeningPorts& p) {
  // Comes first because visitors have rules of their own: openVisitorChannel() does its own
  // permission check and answers a refusal with a toast, not with the dialogs below.
  if (bl::isVisitorMode(QString::fromStdString(channel->communityId))) {
    co_await openVisitorChannel(channel, c);
    co_return;
  }
  if (!router::platform().mobileBrowser && !openedOnClient(channel->type)) {
    p.showQrDownloadDialog();
    co_return;
  }
  if (!mayView(channel->channelId)) {
    // With the tip switched on, as it is by default, refusal ends in the dialog. With it off, the
    // community's welcome channel is tried instead.
    if (options.showNoPermissionTip) {
      p.showNoPermissionDialog();
      co_return;
    }
    const models::CommunityStruct* community = c.read(bl::communitiesProvider).find(channel->communityId);
    models::ChannelPtr welcome =
        community && community->welcomeChannel ? communityChannel(c, *community->welcomeChannel) : nullptr;
    if (!welcome) {
      // No welcome channel is set or known, so the community opens with no channel selected. The
      // missing type also keeps navigateToChannelWindow() from clearing a read state.
      navigateToChannelWindow(std::string(), channel->communityId, std::nullopt, c);
      co_return;
    }
    channel = welcome;
  }
  switch (channel->type) {
    case ChannelType::voice: {
      const bl::CommunityUserState member =
          c.read(bl::communityUserProvider(bl::CommunityUserKey{bl::loggedInUserId(), channel->communityId}));
      // Only an end still ahead of the clock blocks. With the ban ending at 12:00:00, 11:59:59
      // shows the notice and 12:00:00 lets the user in. An unknown member or one without an end
      // passes as well.
      if (member && member->communicationDisableExpire && *member->communicationDisableExpire > p.now()) {
        p.showMutedVoiceNotice(channel->communityId, *member->communicationDisableExpire);
        co_return;
      }
      // Landscape shows the voice channel in the home pane. Elsewhere it has no page here: the
      // user goes back into a running call or gets the member list.
      if (router::platform().isLandscape())
        navigate(*channel, c);
      else if (p.isCallIn(channel->channelId))
        p.reenterVoiceRoom(channel->channelId);
      else
        p.showVoiceMemberListSheet(channel->channelId);
      break;
    }
    case ChannelType::circle:
      if (router::platform().mobileBrowser) {
        p.openCircleTopicPage(channel->communityId, channel->channelId);
        p.reportChannelView(*channel);
        break;
      }
      // Outside a mobile browser a circle opens in the home pane like a text channel.
      [[fallthrough]];
    case ChannelType::text:
    case ChannelType::announcement:
    case ChannelType::event:
      p.selectHomeTab(0);
      navigate(*channel, c);
      p.reportChannelView(*channel);
      break;
    case ChannelType::forum:
      p.openQuestionHome(channel->communityId, requestedId);
      p.reportChannelView(*channel);
      break;
    case ChannelType::link: {
      // Reported before the link is followed, so the event is sent even when handling the link
      // throws and openChannel() logs the failure.
      p.reportChannelEvent(models::ReportEnum::linkChannelRedirect, requestedId);
      const models::ChannelPtr asked = communityChannel(c, requestedId);
      const QString link = asked && asked->link ? QString::fromStdString(*asked->link).trimmed() : QString();
      co_await p.handleLink(link);
      break;
    }
    default:
      break;
  }
}

void landscapeVisitorChannel(const std::string& communityId, const std::string& channelId, const OpeningPorts& p,
                             bool replace = true) {
  // The aggregate takes the channel first and the community second, the reverse of this function's
  // parameters. navigateToChannelWindow() fills its selection in the same order.
  const bl::CommunityAndChannel pair{QString::fromStdString(channelId), QString::fromStdString(communityId)};
  // Opening the pair already selected ends here, so a repeated tap causes no second navigation.
  if (bl::visitorCommunityAndChannel().value() == pair) return;
  bl::visitorCommunityAndChannel().setValue(pair);
  router::Router* router = p.router();
  if (!router) return;
  routes::HomeChannelRoute route;
  route.communityId = pair.communityId.value();
  route.channelId = pair.channelId.value();
  routes::navigateAsVisitor(*router, route, replace);
}

}  // namespace

// The reference leads to the one process-wide instance, so assigning a member through it changes
// what later seams() calls return.
OpeningPorts& openingPorts() {
  static OpeningPorts p;
  return p;
}

bool checkCommunityOperate(const bl::CommunityAndChannelContext* context) {
  if (bl::canOperate(context)) return true;
  seams().infoToast(l10n::tr().joinCommunityFirst());
  return false;
}

QCoro::Task<> openDirectMessageWith(std::string userId) {
  auto* root = provider::Container::root();
  if (!root || userId.empty()) co_return;
  std::string channelId;
  // Guards only the lookup or creation of the conversation; openChannel() below catches and logs
  // its own errors.
  try {
    // Built outside the awaits: temporaries inside a co_await are freed twice by this compiler.
    auto opening = root->notifier(bl::dmsProvider).activeDirectMessage(userId);
    channelId = co_await std::move(opening);
  } catch (const std::exception&) {
    co_return;  // the conversation store has shown why
  }
  // The coroutine may have been suspended for long, so the existence of a root container is
  // checked again before anything is opened.
  if (channelId.empty() || !provider::Container::root()) co_return;
  auto showing = openChannel(channelId, *root);
  co_await std::move(showing);
}

QCoro::Task<> openChannel(std::string channelId, provider::Container& container, OpenChannelOptions options) {
  // Kept in this frame because the helpers take it by reference and may still use it after they
  // suspend.
  const OpeningPorts p = seams();
  try {
    // Community channels win: an id found here is not looked up among the direct conversations.
    if (models::ChannelPtr channel = communityChannel(container, channelId)) {
      co_await openCommunityChannel(channelId, std::move(channel), container, options, p);
      co_return;
    }
    // A copy, so a change in the store while the conversation is opening does not alter the type
    // being acted on.
    const std::optional<models::DmChannelStruct> dm = container.read(bl::dmProvider(channelId));
    if (dm) co_await openConversation(channelId, *dm, p, options.isCurrentShowToast);
  } catch (const std::exception& e) {
    log::warning(std::string("openChannel failed: ") + e.what());
  }
}

void navigateToChannelWindow(const std::string& channelId, const std::string& communityId,
                             std::optional<models::ChannelType> type, provider::Container& container) {
  const OpeningPorts p = seams();
  const QString community = QString::fromStdString(communityId);
  const QString channel = QString::fromStdString(channelId);
  // The desktop home shows what the selection holds; the location keeps it after a restart.
  bl::selectedCommunityAndChannel().setValue(
      {channel.isEmpty() ? std::nullopt : std::optional<QString>(channel), community});
  // The selection above is written first and also without a navigator, so a page built by go()
  // already finds its channel. An empty channel id is stored as no channel there but goes into the
  // route as an empty string.
  if (router::Router* router = p.router()) {
    routes::HomeChannelRoute route;
    route.communityId = community;
    route.channelId = channel;
    route.go(*router);
  }
  p.gotoHomeWindow();
  // Circle and forum channels are marked as read on opening in landscape. A call without a type
  // skips this, which covers the community opened without a channel.
  if (router::platform().isLandscape() && type && (*type == ChannelType::circle || *type == ChannelType::forum)) {
    // The task is not awaited, so navigation does not wait for it and errors must be caught
    // inside. The id is passed as a by-value parameter because a capture would die with the
    // temporary lambda while the coroutine still runs. The container is a reference and has to
    // outlive the task.
    [](provider::Container& c, std::string id) -> QCoro::Task<> {
      try {
        co_await c.notifier(bl::readStateProvider(id)).clearReadState();
      } catch (const std::exception& e) {
        log::warning(std::string("could not clear the read state: ") + e.what());
      }
    }(container, channelId);
  }
}

void setChannelInitMessageId(const std::string& channelId, std::optional<int64_t> messageId,
                             std::optional<std::string> communityId, provider::Container& container) {
  log::info("setChannelInitMessageId: " + channelId + ", " + (messageId ? std::to_string(*messageId) : "null") +
            ", communityId: " + communityId.value_or("null"));
  const std::optional<QString> community =
      communityId ? std::optional<QString>(QString::fromStdString(*communityId)) : std::nullopt;
  // Without a message id even a displayed list takes the path below, which is how a kept starting
  // message is cleared. On the jump path the stored value is left as it was.
  if (messageId && bl::channelIsDisplayed(community, QString::fromStdString(channelId))) {
    GlobalEventRequestJumpToMessageId jump;
    jump.channelId = channelId;
    jump.messageId = messageId;
    GlobalEvents::instance().fire(jump);
    return;
  }
  container.notifier(bl::messagesProvider(channelId)).mutableCurrent().initMessageId = messageId;
}

void toMessageListPage(provider::Container& container, const std::optional<std::string>& communityId,
                       const std::string& channelId, int64_t messageId) {
  bool found = false;
  if (router::Router* router = seams().router()) {
    // For id 42 this looks for "/dm/42" and "/dm/group/42". A channel shown under another path is
    // not found here and goes through openChannel().
    const QString dm = QStringLiteral("/dm/") + QString::fromStdString(channelId);
    const QString group = QStringLiteral("/dm/group/") + QString::fromStdString(channelId);
    found = router::backRoute(*router, [&](const router::RouteMatch& m) {
      return m.state.matchedLocation == dm || m.state.matchedLocation == group;
    });
  }
  // Runs after the way back, so the check for a displayed list sees the screen as it is then, and
  // before openChannel(), so a list opened there finds its starting message.
  setChannelInitMessageId(channelId, messageId, communityId, container);
  // Left to run on its own; openChannel() logs failures itself, so none is lost with the dropped
  // task.
  if (!found) openChannel(channelId, container);
}

QCoro::Task<> openChatPinList(provider::Container& container, std::string channelId,
                              std::optional<std::string> communityId, std::function<bool()> mounted) {
  router::Router* router = seams().router();
  if (!router) co_return;
  routes::ChatPinListRoute route;
  route.channelId = QString::fromStdString(channelId);
  if (communityId) route.communityId = QString::fromStdString(*communityId);
  const std::optional<QVariant> result = co_await route.push(*router);
  // The page may stay open for long, and `container` is used afterwards, so the caller can report
  // through `mounted` that it is gone. An empty `mounted` counts as still there.
  if (!result || (mounted && !mounted())) co_return;
  // Only a message id ends in the conversation; any other result ends here.
  bool ok = false;
  // A result of "123" gives 123 and goes on; "abc" or an empty text leaves `ok` false and ends
  // here.
  const qint64 messageId = result->toString().toLongLong(&ok);
  if (!ok || result->toString().isEmpty()) co_return;
  toMessageListPage(container, communityId, channelId, messageId);
}

QCoro::Task<> openVisitorChannel(models::ChannelPtr channel, provider::Container& container) {
  if (!channel) co_return;
  const OpeningPorts p = seams();
  const QString refuse = l10n::tr().joinCommunityFirst();
  const models::CommunityStruct* community = container.read(bl::communitiesProvider).find(channel->communityId);
  // Circles skip the guest list, and so does a channel whose community is not loaded. Both still
  // have to pass mayView() below.
  if (community && channel->type != ChannelType::circle) {
    const bool isPublic = container.read(bl::channelPublicProvider(channel->channelId));
    if (!bl::isChannelGuestVisible(*channel, community->guestVisibleChannels, isPublic)) {
      p.infoToast(refuse);
      co_return;
    }
  }
  if (!mayView(channel->channelId)) {
    p.infoToast(refuse);
    co_return;
  }
  // Types outside these four, voice, event and link among them, get the same toast as a refusal,
  // even though the permission checks have passed.
  switch (channel->type) {
    case ChannelType::text:
    case ChannelType::announcement:
    case ChannelType::circle:
    case ChannelType::forum:
      landscapeVisitorChannel(channel->communityId, channel->channelId, p);
      break;
    default:
      p.infoToast(refuse);
  }
}

std::vector<models::AttachmentPtr> previewMedia(const std::vector<models::AttachmentPtr>& mediaList,
                                                const models::MessagePtr& message) {
  if (!mediaList.empty()) return mediaList;
  if (!message) return {};
  return bl::message_struct_x::medias(*message);
}

QCoro::Task<std::optional<QVariant>> openMediaPreviewer(int index, MediaPreviewOptions options) {
  const std::vector<models::AttachmentPtr> media = previewMedia(options.mediaList, options.message);
  // With three media the indexes 0 to 2 pass. An empty list fails for every index, so the element
  // access below stays in range.
  if (index < 0 || std::size_t(index) >= media.size()) co_return std::nullopt;
  const models::AttachmentPtr& item = media[std::size_t(index)];
  if (!item || !item->contentType || item->contentType->empty()) co_return std::nullopt;
  const OpeningPorts p = seams();
  // The desktop gallery yields no result, so an empty return here does not tell the caller that
  // nothing was shown.
  if (router::platform().isLandscape()) {
    co_await p.showDesktopGallery(media, index, options.message);
    co_return std::nullopt;
  }
  router::Router* router = p.router();
  // The phone gallery's route carries the message itself, so a bare media list without one cannot
  // be shown there and is only logged.
  if (!router || !options.message) {
    notBuilt("gallery page");
    co_return std::nullopt;
  }
  routes::ImGalleryRoute route;
  route.initIndex = index;
  route.heroPrefix = options.heroPrefix;
  // The key travels in the extra value, never in the location.
  route.extra = {*options.message, options.base64Key};
  co_return co_await route.push(*router);
}

}  // namespace korvella::opening
