// The chain every link the client meets is handed to: each handler recognises one kind of link and opens it;
// the first that accepts a link handles it. The chain's head is `LinkHandler::inApp()`.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/global/global_selection.h"

namespace korvella::opening {

class LinkHandler {
 public:
  virtual ~LinkHandler() = default;

  // The process-wide chain, built on first use.
  static LinkHandler& inApp();

  // Whether this handler recognises the link text.
  virtual bool canHandle(const QString& link) = 0;
  // This handler's action; `replacePage` asks it to replace the current page rather than open one on top.
  virtual QCoro::Task<> onHandle(const bl::CommunityAndChannelContext* context, QString link, bool replacePage) = 0;

  // Walks the chain from this handler: while the user may not act in the context's community nothing is
  // asked (the join toast shows); the first handler that accepts the link handles it.
  QCoro::Task<> handle(const bl::CommunityAndChannelContext* context, QString link, bool replacePage = false);
  // The first handler from this one on that accepts the link, without the community check or any action.
  LinkHandler* findHandlerInChain(const QString& link);

  LinkHandler* next() const { return next_; }

 private:
  friend LinkHandler* buildHandlerChain(std::vector<std::unique_ptr<LinkHandler>>& handlers);
  LinkHandler* next_ = nullptr;
};

// Links each handler to the one after it and answers the first (none for an empty list); the list keeps them.
LinkHandler* buildHandlerChain(std::vector<std::unique_ptr<LinkHandler>>& handlers);
// The handlers of the in-app chain in their order; the chain is built from it on first use.
std::vector<std::unique_ptr<LinkHandler>> inAppHandlers();
// Replaces inAppHandlers() as the source of the chain; to be set before the chain is first used.
using HandlerListFactory = std::vector<std::unique_ptr<LinkHandler>> (*)();
void setInAppHandlersFactory(HandlerListFactory factory);

// Outside web addresses: opened in the browser.
class FallbackLinkHandler : public LinkHandler {
 public:
  // Only a whole text that is an http or https address with a host.
  bool canHandle(const QString& link) override;
  QCoro::Task<> onHandle(const bl::CommunityAndChannelContext* context, QString link, bool replacePage) override;

  // The address behind the service's redirect check (the API host's "/v1/url/redirect" with the address as
  // "url"), unless the link already is one.
  static QUrl getUrlWithValidator(const QString& link);
};

}  // namespace korvella::opening
