/*
 * Sends a bot the data of a tapped bot link, along with the ids of the message around it. Those
 * ids come from the BotCallbackContext registered for the same Context pointer, so a caller must
 * keep a BotCallbackScope alive during the handling.
 */
#include "app/link_handler/link_handlers.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/bot_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::links {

bool BotCallbackLinkHandler::canHandle(const QString& link) {
  const QUrl url(link, QUrl::StrictMode);
  return url.isValid() && url.scheme().toLower() == QLatin1String("bot") && url.host() == QLatin1String("callback");
}

QCoro::Task<> BotCallbackLinkHandler::onHandle(const Context* context, QString link, bool) {
  const BotCallbackContext* bot = BotCallbackContext::of(context);
  if (!bot) {
    log::warning(
        "BotCallbackLinkHandler: No BotCallbackContext found in the widget tree. Cannot handle bot callback link.");
    co_return;
  }
  models::RobotCallBackBody body;
  body.botId = bot->botId.toStdString();
  body.channelId = bot->channelId.toStdString();
  if (bot->communityId) body.communityId = bot->communityId->toStdString();
  body.messageId = std::to_string(bot->messageId);
  const qsizetype mark = link.indexOf(QLatin1Char('?'));
  body.data = mark < 0 ? std::string() : link.mid(mark + 1).toStdString();
  const api::BotApi bots(dal::openApiDio());
  co_await bl::toastErrorStatus(bots.callback(body));
}

}  // namespace korvella::links
