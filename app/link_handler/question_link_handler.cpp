/*
 * Opens the question or answer that a link names. Both methods extract the code from the link
 * themselves, so nothing has to be kept between them. An answer gets its page on every layout; a
 * question goes to its own page on a mobile browser, into its channel when the client holds that
 * channel, and to a landscape page otherwise.
 */
#include "app/link_handler/link_route.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/channel_opener.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/utils/link_utils.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"

namespace korvella::links {

bool QuestionLinkHandler::canHandle(const QString& link) {
  return bl::LinkUtils::extractQuestionCode(link).has_value();
}

QCoro::Task<> QuestionLinkHandler::onHandle(const Context*, QString link, bool replacePage) {
  const auto code = bl::LinkUtils::extractQuestionCode(link);
  router::Router* router = resolvedPorts().router();
  if (!code || !router) co_return;
  if (code->type == bl::LinkQuestionType::answer) {
    routes::AnswerDetailPageRoute route;
    route.postId = code->questionId;
    route.answerId = code->answerId;
    route.channelId = code->channelId;
    route.autoShowInput = false;
    openRoute(*router, route, replacePage);
    co_return;
  }
  if (router::platform().mobileBrowser) {
    routes::QuestionDetailPageRoute route;
    route.postId = code->questionId;
    route.channelId = code->channelId;
    openRoute(*router, route, replacePage);
    co_return;
  }
  provider::Container* container = provider::Container::root();
  if (container && container->read(bl::channelsProvider).find(code->channelId.toStdString())) {
    co_await opening::openChannel(code->channelId.toStdString(), *container);
    // Set after openChannel has finished, so the question is selected with its channel already
    // opened.
    bl::selectedOther().setValue(code->questionId);
    co_return;
  }
  routes::LandscapeQuestionDetailPageRoute route;
  route.questionId = code->questionId;
  route.channelId = code->channelId;
  openRoute(*router, route, false);
}

}  // namespace korvella::links
