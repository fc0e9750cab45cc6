/*
 * Passes a link along a singly linked chain of handlers until one accepts it. The list owns the
 * handlers and the chain only borrows pointers into it, so the list must outlive every walk. The
 * in-app chain is built once, from the factory if one is set and otherwise from a list that holds
 * just the fallback.
 */
#include "app/utils/opening/link_handler.h"

#include <QtCore/QUrlQuery>

#include "app/utils/opening/channel_opener.h"
#include "app/utils/src/downloads.h"
#include "data_access_layer/src/http/env.h"
#include "extensions/src/logger.h"

namespace korvella::opening {

namespace {

QString validatorAddress() { return dal::apiHost() + QStringLiteral("/v1/url/redirect"); }

}  // namespace

LinkHandler* buildHandlerChain(std::vector<std::unique_ptr<LinkHandler>>& handlers) {
  // Written as `i + 1 < size` because the size is unsigned: `size - 1` would wrap to a huge bound
  // on an empty list.
  for (std::size_t i = 0; i + 1 < handlers.size(); ++i) handlers[i]->next_ = handlers[i + 1].get();
  if (!handlers.empty()) handlers.back()->next_ = nullptr;
  return handlers.empty() ? nullptr : handlers.front().get();
}

std::vector<std::unique_ptr<LinkHandler>> inAppHandlers() {
  std::vector<std::unique_ptr<LinkHandler>> list;
  list.push_back(std::make_unique<FallbackLinkHandler>());
  return list;
}

namespace {
HandlerListFactory& handlersFactory() {
  static HandlerListFactory factory = nullptr;
  return factory;
}
}  // namespace

void setInAppHandlersFactory(HandlerListFactory factory) { handlersFactory() = factory; }

LinkHandler& LinkHandler::inApp() {
  // The list is never deleted, which keeps the chain's pointers valid until the process ends. A
  // factory must return at least one handler, since the head is dereferenced below.
  static auto* handlers =
      new std::vector<std::unique_ptr<LinkHandler>>(handlersFactory() ? handlersFactory()() : inAppHandlers());
  static LinkHandler* head = buildHandlerChain(*handlers);
  return *head;
}

QCoro::Task<> LinkHandler::handle(const bl::CommunityAndChannelContext* context, QString link, bool replacePage) {
  for (LinkHandler* h = this; h; h = h->next_) {
    if (!checkCommunityOperate(context)) co_return;
    if (h->canHandle(link)) {
      co_await h->onHandle(context, std::move(link), replacePage);
      co_return;
    }
  }
}

LinkHandler* LinkHandler::findHandlerInChain(const QString& link) {
  for (LinkHandler* h = this; h; h = h->next_)
    if (h->canHandle(link)) return h;
  return nullptr;
}

bool FallbackLinkHandler::canHandle(const QString& link) {
  const QString text = link.trimmed();
  if (text.isEmpty() || text.contains(QLatin1Char(' '))) return false;
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QCoro::Task<> FallbackLinkHandler::onHandle(const bl::CommunityAndChannelContext*, QString link, bool) {
  try {
    co_await utils::launchURL(link.trimmed());
  } catch (const std::exception& e) {
    // A failed launch ends here, so whoever awaits `handle` sees a normal completion.
    log::warning(std::string("could not open the link: ") + e.what());
  }
}

QUrl FallbackLinkHandler::getUrlWithValidator(const QString& link) {
  const QString validator = validatorAddress();
  if (link.startsWith(validator)) return QUrl(link);
  QUrl url(validator);
  QUrlQuery query;
  // Encoding keeps the link's own `&` and `#` inside the one value: `?x=1&y=2` becomes
  // `%3Fx%3D1%26y%3D2`, so `y` does not turn into a second parameter.
  query.addQueryItem(QStringLiteral("url"), QString::fromUtf8(QUrl::toPercentEncoding(link)));
  url.setQuery(query);
  return url;
}

}  // namespace korvella::opening
