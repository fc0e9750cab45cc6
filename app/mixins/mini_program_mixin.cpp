#include "app/mixins/mini_program_mixin.h"

#include <nlohmann/json.hpp>

#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "engine/src/method_channel.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::mixins {

namespace {

// A JSON text is a JavaScript literal; an absent one is null.
std::string literal(const std::optional<QString>& json) {
  if (!json) return "null";
  const auto parsed = nlohmann::json::parse(json->toStdString(), nullptr, false);
  return parsed.is_discarded() ? "null" : parsed.dump();
}

}  // namespace

engine::ChannelMap openWindowArguments(const MiniProgramWindow& w, const QString& windowId) {
  const nlohmann::json ids{{"botId", w.botId.toStdString()},
                           {"channelId", w.channelId.toStdString()},
                           {"communityId", w.communityId.toStdString()}};
  const std::string script = "window.korvellaMiniProgram = Object.freeze({ids: " + ids.dump() +
                             ", user: " + literal(w.userJson) + ", community: " + literal(w.communityJson) + "});";
  engine::ChannelMap frame{{"x", 120.0}, {"y", 80.0}, {"width", 1000.0}, {"height", 720.0}};
  engine::ChannelMap minSize{{"width", 400.0}, {"height", 300.0}};
  return engine::ChannelMap{{"windowId", windowId},
                            {"url", w.url},
                            {"title", w.title},
                            {"coreSource", QString::fromStdString(script)},
                            {"hostChromeSource", QString()},
                            {"frame", engine::ChannelValue(frame)},
                            {"minSize", engine::ChannelValue(minSize)}};
}

QCoro::Task<bool> openBrowser(engine::Messenger* messenger, QString botId, QString channelId, QString communityId,
                              QString title, QString url, bool withUserData) {
  if (!messenger) co_return false;
  MiniProgramWindow w{botId, channelId, communityId, title, url, std::nullopt, std::nullopt};
  if (withUserData) {
    // Only who the user is: the signed-in record also holds the token, the phone and the e-mail address.
    if (const std::string me = bl::loggedInUserId(); !me.empty())
      w.userJson = QString::fromStdString(nlohmann::json{{"user_id", me}}.dump());
    if (auto* container = provider::Container::root())
      if (const auto* c = container->read(bl::communitiesProvider).find(communityId.toStdString()))
        w.communityJson = QString::fromStdString(c->toJson().dump());
  }
  static int next = 0;
  engine::MethodChannel channel(messenger, QStringLiteral("korvella/desktop_mini_program_window"),
                                engine::Messenger::Side::app);
  try {
    co_await channel.call(QStringLiteral("openWindow"),
                          engine::ChannelValue(openWindowArguments(w, QStringLiteral("mp-%1").arg(++next))));
  } catch (const std::exception& e) {
    log::warning(std::string("mini program window not opened: ") + e.what());
    co_return false;
  }
  co_return true;
}

}  // namespace korvella::mixins
