/*
 * Decides how a bot command opens and carries it out. openCommandAction() sorts the command by its
 * type and address without side effects, and openCommand() acts on that answer. After the web page
 * is pushed or the link handling is started, the command is added to the recent ones and the event
 * is reported, without waiting for the link to finish.
 */
#include "app/components/im/input/components/command_actions.h"

#include <QtCore/QUrl>

#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/link_handler.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/channel/bot_commands.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "report_sdk/src/report_sdk.h"

namespace korvella::im {

OpenCommandAction openCommandAction(const models::BotCommand& command) {
  const bool opens = command.type == models::BotCommandType::h5 || command.type == models::BotCommandType::miniProgram;
  const bool addressed = command.content && command.content->url && !command.content->url->empty();
  if (!opens || !addressed) return OpenCommandAction::notFound;
  const QUrl address(QString::fromStdString(*command.content->url).trimmed(), QUrl::StrictMode);
  const QString scheme = address.scheme().toLower();
  const bool web = address.isValid() && (scheme == "http" || scheme == "https") && !address.host().isEmpty();
  // The type counts too: a miniProgram command with an https address still goes through the link
  // chain.
  return command.type == models::BotCommandType::h5 && web ? OpenCommandAction::openWebPage
                                                           : OpenCommandAction::openLink;
}

void openCommand(const models::BotCommand& command, const std::optional<std::string>& communityId,
                 const std::optional<std::string>& channelId) {
  // Leaving here keeps a command that cannot open out of the recent list and the report.
  if (openCommandAction(command) == OpenCommandAction::notFound) {
    if (auto* toast = design::Toast::instance()) toast->warning(l10n::tr().slashCommandNotFound());
    return;
  }
  bl::CommunityAndChannelContext context;
  if (communityId) context.communityId = QString::fromStdString(*communityId);
  if (channelId) context.channelId = QString::fromStdString(*channelId);
  // The notFound check above guarantees that both content and url are set, so they can be
  // dereferenced.
  const QString link = QString::fromStdString(*command.content->url);
  auto* router = utils::rootRouter();
  // Without a root router even a web address falls back to the link chain.
  if (openCommandAction(command) == OpenCommandAction::openWebPage && router) {
    // Titled with its app.
    routes::WebViewPageRoute route;
    route.webUrl = link.trimmed();
    if (command.appName) route.pageTitle = QString::fromStdString(*command.appName);
    router->pushLocation(route.location());
  } else {
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine and outlive this function. Nothing awaits the task, so failures are caught and
    // logged inside it.
    [](bl::CommunityAndChannelContext context, QString link) -> QCoro::Task<> {
      try {
        co_await opening::LinkHandler::inApp().handle(&context, link);
      } catch (const std::exception& e) {
        log::error(std::string("openCommand: ") + e.what());
      }
    }(context, link);
  }
  // An empty community id counts as none: "" with channel "c1" gives the key "c1". With neither id
  // the command is not kept.
  const std::string key = communityId && !communityId->empty() ? *communityId : channelId.value_or(std::string());
  if (auto* root = provider::Container::root(); root && !key.empty()) {
    [](provider::Container* c, std::string key, std::string commandId, std::string appId) -> QCoro::Task<> {
      try {
        co_await c->notifier(bl::recentCommandsProvider(key)).add(commandId, appId);
      } catch (const std::exception& e) {
        log::warning(std::string("openCommand: recent command not kept: ") + e.what());
      }
    }(root, key, command.commandId, command.appId);
  }
  if (auto* sdk = report::ReportSdk::instance())
    sdk->reportEventDetached("user_open_page", report::Json{{"community_id", communityId.value_or(std::string())}});
}

}  // namespace korvella::im
