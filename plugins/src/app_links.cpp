// Links the program was started with, and links that later starts hand over to the running one.
#include <QtCore/QPointer>

#include <map>

#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

namespace {

const QString kAppLinksChannel = QStringLiteral("korvella/app_links");

struct AppLinks {
  engine::ChannelValue initialLink;
  engine::ChannelValue latestLink;
  std::shared_ptr<engine::MethodChannel> events;
};

std::map<engine::ViewController*, std::weak_ptr<AppLinks>>& appLinksByController() {
  static std::map<engine::ViewController*, std::weak_ptr<AppLinks>> map;
  return map;
}

}  // namespace

void registerAppLinksPlugin(PluginRegistrar* registrar) {
  auto links = std::make_shared<AppLinks>();
  // A link is the first entry argument; the program path is never among them.
  const QStringList& arguments = registrar->controller()->project().entrypointArguments;
  if (!arguments.isEmpty()) links->initialLink = links->latestLink = arguments.first();
  links->events =
      std::make_shared<engine::MethodChannel>(registrar->messenger(), kAppLinksChannel, engine::Messenger::Side::host);
  registrar->addPlugin(links);
  appLinksByController()[registrar->controller()] = links;
  serveChannel(
      registrar, kAppLinksChannel,
      {
          {QStringLiteral("getInitialLink"),
           [links](const engine::MethodCall&, engine::MethodResult& result) { result.success(links->initialLink); }},
          {QStringLiteral("getLatestLink"),
           [links](const engine::MethodCall&, engine::MethodResult& result) { result.success(links->latestLink); }},
      });
}

void deliverForwardedArguments(engine::ViewController* controller, const QStringList& arguments) {
  auto links = appLinksByController()[controller].lock();
  if (!links || arguments.isEmpty()) return;
  links->latestLink = arguments.first();
  links->events->invokeMethod(QStringLiteral("onAppLink"), arguments.first());
}

}  // namespace korvella::plugins
