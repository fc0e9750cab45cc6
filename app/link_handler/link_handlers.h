// The handlers of the in-app link chain, in chain order, and what they reach outside themselves. Each handler's
// test and action live in a file of their own beside this one.
#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/utils/opening/link_handler.h"
#include "data_access_layer/src/api/invite_api.h"

namespace korvella::provider {
class Container;
}
namespace korvella::router {
class Router;
}
namespace korvella::engine {
class Messenger;
}

namespace korvella::links {

using opening::LinkHandler;
using Context = bl::CommunityAndChannelContext;

// What the actions reach outside the chain. Unset members take the process's own.
struct LinkPorts {
  std::function<router::Router*()> router;
  std::function<void(const QString& text)> infoToast;
  std::function<void(const QString& text)> errorToast;
  // The desktop's invitation landing page, as a modal dialog over the current page.
  std::function<void(QString code, api::CodeInfoResult info)> showInvitationDialog;
  // A mini program in its own desktop window. Without `withUserData` the page is not told who is signed in nor
  // the community: links from the chain name no bot of their own.
  std::function<QCoro::Task<bool>(QString botId, QString channelId, QString communityId, QString title, QString url,
                                  bool withUserData)>
      openMiniProgramWindow;
  // The community's own page (jumping into a joined community).
  std::function<void(const std::string& communityId)> jumpCommunity;
};
LinkPorts& linkPorts();
// linkPorts() with every unset member filled in.
LinkPorts resolvedPorts();

// The message around a link: its bot (the author), community, channel and message. The message row registers
// it for the context it hands to the chain, for as long as the handling runs.
struct BotCallbackContext {
  QString botId;
  std::optional<QString> communityId;  // none inside direct messages
  QString channelId;
  qint64 messageId = 0;

  static const BotCallbackContext* of(const Context* context);
};
class BotCallbackScope {
 public:
  BotCallbackScope(const Context* context, BotCallbackContext value);
  ~BotCallbackScope();
  BotCallbackScope(const BotCallbackScope&) = delete;
  BotCallbackScope& operator=(const BotCallbackScope&) = delete;

 private:
  const Context* context_;
};

class BotCallbackLinkHandler : public LinkHandler {
 public:
  bool canHandle(const QString& link) override;
  QCoro::Task<> onHandle(const Context* context, QString link, bool replacePage) override;
};

class BotInstallationLinkHandler : public LinkHandler {
 public:
  bool canHandle(const QString& link) override;
  QCoro::Task<> onHandle(const Context* context, QString link, bool replacePage) override;
  QString clientId;
};

class InvitationLinkHandler : public LinkHandler {
 public:
  InvitationLinkHandler() = default;
  // Callers outside the chain (the scheme processor) name the code, their container and whether their view is
  // still on screen.
  InvitationLinkHandler(QString code, provider::Container* container, std::function<bool()> mounted = {})
      : code(std::move(code)), mounted(std::move(mounted)), container_(container) {}
  bool canHandle(const QString& link) override;
  QCoro::Task<> onHandle(const Context* context, QString link, bool replacePage) override;
  // The direct conversation with the user, as a single task; "Already in conversation" when it is on screen.
  QCoro::Task<> pushDmPage(models::UserStruct user);
  provider::Container& container() const;
  QString code;
  // Whether the view that handed over the code is still shown; the code's answer may come after it has gone, and
  // then no page opens over whatever is shown now. Unset: the chain's caller, whose view outlives the handling.
  std::function<bool()> mounted;

 private:
  bool isMounted() const { return !mounted || mounted(); }
  provider::Container* container_ = nullptr;
};

// The code of a scheme link ("invite-code"), handled as a tapped invitation link is, while `mounted` holds.
QCoro::Task<> handleInvitationCode(QString code, std::function<bool()> mounted,
                                   provider::Container* container = nullptr);

class CircleHomeLinkHandler : public LinkHandler {
 public:
  bool canHandle(const QString& link) override;
  QCoro::Task<> onHandle(const Context* context, QString link, bool replacePage) override;
  // The link the circle screens show and copy.
  static QString getLink(const QString& communityId, const QString& channelId);
};

class CircleLinkHandler : public LinkHandler {
 public:
  bool canHandle(const QString& link) override;
  QCoro::Task<> onHandle(const Context* context, QString link, bool replacePage) override;
};

class QuestionLinkHandler : public LinkHandler {
 public:
  bool canHandle(const QString& link) override;
  QCoro::Task<> onHandle(const Context* context, QString link, bool replacePage) override;
};

class ActivityLinkHandler : public LinkHandler {
 public:
  bool canHandle(const QString& link) override;
  QCoro::Task<> onHandle(const Context* context, QString link, bool replacePage) override;
};

class MiniProgramLinkHandler : public LinkHandler {
 public:
  MiniProgramLinkHandler() = default;
  // Bot commands and check-ins name their bot; only they hand the page the user and the community.
  MiniProgramLinkHandler(QString botId, QString communityId, QString channelId, QString title)
      : botId(std::move(botId)), communityId(std::move(communityId)), channelId(std::move(channelId)),
        title(std::move(title)) {}
  bool canHandle(const QString& link) override;
  QCoro::Task<> onHandle(const Context* context, QString link, bool replacePage) override;
  // "mps" becomes "https" and "mp" "http"; other addresses are unchanged.
  static QUrl rewrite(const QString& link);
  QString botId, communityId, channelId, title;
};

// Web links to the application's own site as router locations.
class WebDeepLinkMatcher {
 public:
  explicit WebDeepLinkMatcher(QSet<QString> hosts) : hosts_(std::move(hosts)) {}
  static const WebDeepLinkMatcher& defaultMatcher();  // the web host of every environment
  static QString normalizePath(const QString& path);
  bool isWebDeepLink(const QUrl& uri) const;
  // Only locations of screens a link may open: the home, community, channel and conversation locations, the
  // friend list, explore, circle home, QA channel, question, answer and event details, the invitation page
  // and its QR code, the agreements, the saved stickers. Any other location of the site goes on down the chain.
  std::optional<QString> toRouterLocation(const QUrl& uri) const;
  static bool isAllowedLocation(const QString& path);

 private:
  QSet<QString> hosts_;
};

class WebDeepLinkHandler : public LinkHandler {
 public:
  explicit WebDeepLinkHandler(const WebDeepLinkMatcher& matcher) : matcher_(matcher) {}
  bool canHandle(const QString& link) override;
  QCoro::Task<> onHandle(const Context* context, QString link, bool replacePage) override;
  std::optional<QString> location;

 private:
  const WebDeepLinkMatcher& matcher_;
};

class TextualLinkHandler : public LinkHandler {
 public:
  bool canHandle(const QString&) override { return true; }
  QCoro::Task<> onHandle(const Context* context, QString link, bool replacePage) override;
};

// Scanned sign-in codes of the open platform; the scanner asks it before the chain.
class OpenPlatformLoginLinkHandler : public LinkHandler {
 public:
  bool canHandle(const QString& link) override;
  QCoro::Task<> onHandle(const Context* context, QString link, bool replacePage) override;
  QString c, g, siteName;
};

// Whether a handler of the chain other than the last, which shows any text as a scanned code's result, takes the
// link: a link that only that one takes is not a link the client understands.
bool understandsLink(const QString& link, LinkHandler& chain = LinkHandler::inApp());

// The eleven handlers in chain order.
std::vector<std::unique_ptr<LinkHandler>> inAppLinkHandlers();
// Makes inAppLinkHandlers() the process's chain and sends the links tapped in messages along it; mini programs
// open over the messenger's window channel. Call before the chain is first used.
void installLinkChain(engine::Messenger* messenger = nullptr);

// Opens a typed route: replacing the top page, or pushed on top without waiting for its result.
template <class R>
void openRoute(router::Router& router, const R& route, bool replace);

}  // namespace korvella::links
