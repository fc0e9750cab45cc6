/*
 * Opens the detail page of a circle post named by a link. The code is extracted once to claim the
 * link and again to act on it, and only a code of kind "post" leads to a page.
 */
#include "app/link_handler/link_handlers.h"
#include "app/routes/src/route_pages.h"
#include "app/utils/post/post_helpers.h"
#include "business_layer/src/utils/link_utils.h"

namespace korvella::links {

bool CircleLinkHandler::canHandle(const QString& link) { return bl::LinkUtils::extractCircleCode(link).has_value(); }

QCoro::Task<> CircleLinkHandler::onHandle(const Context*, QString link, bool replacePage) {
  const auto code = bl::LinkUtils::extractCircleCode(link);
  if (!code || code->kind != QLatin1String("post")) co_return;
  co_await post::openCircleDetail(routes::OpenCircleDetailWithIdsParams{code->channelId, code->postId, std::nullopt},
                                  std::nullopt, replacePage);
}

}  // namespace korvella::links
