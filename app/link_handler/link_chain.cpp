/*
 * Puts the link handlers in order, supplies the ports their actions use and connects both to
 * messages and check-in cards. A link tapped in a message gets a Context of its own, and a
 * BotCallbackScope registers the message's ids under that Context's address for the bot callback
 * handler to find. The ports set for the process live in one shared object, while resolvedPorts
 * fills the gaps in a copy.
 */
#include <QtCore/QHash>

#include "app/components/im/message_items/im_items.h"
#include "app/components/im/src/im_rows.h"
#include "app/link_handler/link_handlers.h"
#include "app/mixins/mini_program_mixin.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/invitation_dialog.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/router.h"

namespace korvella::links {

LinkPorts& linkPorts() {
  static LinkPorts ports;
  return ports;
}

LinkPorts resolvedPorts() {
  // The defaults go into a copy and never into the shared ports. installLinkChain tests whether
  // openMiniProgramWindow is unset, and a stored default would make it skip the messenger's
  // window.
  LinkPorts p = linkPorts();
  if (!p.router) p.router = [] { return utils::rootRouter(); };
  if (!p.infoToast) p.infoToast = [](const QString& text) { design::Toast::instance()->info(text); };
  if (!p.errorToast) p.errorToast = [](const QString& text) { design::Toast::instance()->error(text); };
  if (!p.showInvitationDialog)
    p.showInvitationDialog = [](QString code, api::CodeInfoResult info) { opening::showInvitationDialog(code, info); };
  if (!p.openMiniProgramWindow)
    p.openMiniProgramWindow = [](QString, QString, QString, QString, QString url, bool) -> QCoro::Task<bool> {
      log::info("mini program " + url.toStdString() + ": no window in this build");
      co_return false;
    };
  // Captures p.router by value, so the router default has to be filled in before this step; an
  // empty function would throw when called.
  if (!p.jumpCommunity)
    p.jumpCommunity = [router = p.router](const std::string& communityId) {
      if (router::Router* r = router()) {
        routes::HomeFollowByCommunityIdRoute route;
        route.communityId = QString::fromStdString(communityId);
        r->go(route.location());
      }
    };
  return p;
}

namespace {

// Keyed by address, not by content: two contexts with equal fields stay apart, and an entry means
// something only while its Context lives.
QHash<const Context*, BotCallbackContext>& botContexts() {
  static QHash<const Context*, BotCallbackContext> contexts;
  return contexts;
}

}  // namespace

// The result points into the hash, where a later insert or removal can invalidate it. Read what is
// needed before suspending, as BotCallbackLinkHandler does by filling its body first.
const BotCallbackContext* BotCallbackContext::of(const Context* context) {
  if (!context) return nullptr;
  auto it = botContexts().constFind(context);
  return it == botContexts().constEnd() ? nullptr : &*it;
}

// One scope per context at a time: a second would replace the value, and the first to end would
// remove it.
BotCallbackScope::BotCallbackScope(const Context* context, BotCallbackContext value) : context_(context) {
  botContexts().insert(context, std::move(value));
}
BotCallbackScope::~BotCallbackScope() { botContexts().remove(context_); }

// Order matters. TextualLinkHandler accepts any text and must stay last, so a new handler goes
// somewhere before it.
std::vector<std::unique_ptr<LinkHandler>> inAppLinkHandlers() {
  std::vector<std::unique_ptr<LinkHandler>> list;
  list.push_back(std::make_unique<BotCallbackLinkHandler>());
  list.push_back(std::make_unique<BotInstallationLinkHandler>());
  list.push_back(std::make_unique<InvitationLinkHandler>());
  list.push_back(std::make_unique<CircleHomeLinkHandler>());
  list.push_back(std::make_unique<CircleLinkHandler>());
  list.push_back(std::make_unique<QuestionLinkHandler>());
  list.push_back(std::make_unique<ActivityLinkHandler>());
  list.push_back(std::make_unique<MiniProgramLinkHandler>());
  // A web site's sign-in link opens its confirmation, which asks before anything is agreed.
  list.push_back(std::make_unique<OpenPlatformLoginLinkHandler>());
  // The handler keeps only a reference, so the matcher must outlive it.
  list.push_back(std::make_unique<WebDeepLinkHandler>(WebDeepLinkMatcher::defaultMatcher()));
  list.push_back(std::make_unique<opening::FallbackLinkHandler>());
  list.push_back(std::make_unique<TextualLinkHandler>());
  return list;
}

// Finding a handler proves nothing by itself, because the last one takes everything; the cast
// tells that one apart.
bool understandsLink(const QString& link, LinkHandler& chain) {
  LinkHandler* handler = chain.findHandlerInChain(link);
  return handler && !dynamic_cast<TextualLinkHandler*>(handler);
}

namespace {

// A link tapped in a message: the chain in the message's community, with the message as the bot context.
QCoro::Task<> handleMessageLink(QString link, im::LinkOrigin origin) {
  // Context and scope sit in the coroutine frame, which the co_await below keeps alive until the
  // handling ends. The scope is declared later and so is destroyed first, while its key is still a
  // living Context.
  Context context;
  // In a direct message communityId stays unset, and the bot context below inherits that.
  if (!origin.communityId.isEmpty() && origin.communityId != QLatin1String("dm")) context.communityId = origin.communityId;
  context.channelId = origin.channelId;
  context.canOperate = !bl::isVisitorMode(context.communityId);
  BotCallbackContext bot{origin.authorId, context.communityId, origin.channelId, origin.messageId.toLongLong()};
  BotCallbackScope scope(&context, std::move(bot));
  co_await LinkHandler::inApp().handle(&context, std::move(link));
}

// A check-in card's mission page, as the mini program of the bot that posted the card.
void openCheckInMiniProgram(const QUrl& url, const std::string& botId, const std::string& communityId,
                            const std::string& channelId) {
  auto handler = std::make_shared<MiniProgramLinkHandler>(
      QString::fromStdString(botId), QString::fromStdString(communityId), QString::fromStdString(channelId),
      l10n::tr().checkInTitle());
  // The handler is a parameter rather than a capture: parameters are kept in the coroutine frame,
  // while captures would die with the temporary lambda at the end of this statement.
  [](std::shared_ptr<MiniProgramLinkHandler> h, QString link) -> QCoro::Task<> {
    // Nobody awaits this task, so an exception is logged here or reaches no one.
    try {
      co_await h->handle(nullptr, std::move(link));
    } catch (const std::exception& e) {
      log::warning(std::string("check-in mini program: ") + e.what());
    }
  }(handler, url.toString(QUrl::FullyEncoded));
}

}  // namespace

void installLinkChain(engine::Messenger* messenger) {
  opening::setInAppHandlersFactory(&inAppLinkHandlers);
  // A port set earlier is kept, and without a messenger the fallback in resolvedPorts applies. The
  // messenger is held as a raw pointer and must outlive the port.
  if (messenger && !linkPorts().openMiniProgramWindow)
    linkPorts().openMiniProgramWindow = [messenger](QString botId, QString channelId, QString communityId,
                                                    QString title, QString url, bool) {
      return mixins::openBrowser(messenger, botId, channelId, communityId, title, url);
    };
  im::LinkGuard::handler() = &handleMessageLink;
  im::itemHooks().openMiniProgram = &openCheckInMiniProgram;
}

}  // namespace korvella::links
