/*
 * Turns tray operations into named method calls on one channel and hands the calls arriving on
 * that channel to a single event handler. The shared instance is null until install and again
 * after uninstall, so callers must check it. Commands are coroutines that use the channel, so the
 * object must outlive the calls it has started.
 */
#include "app/utils/src/desktop_tray.h"

#include "engine/src/method_channel.h"

namespace korvella::app::utils {

namespace {

std::unique_ptr<DesktopTray>& currentTray() {
  static std::unique_ptr<DesktopTray> tray;
  return tray;
}

// The channel speaks of "disabled", so the item's enabled flag is sent inverted.
engine::ChannelList menuItems(const std::vector<TrayMenuItem>& items) {
  engine::ChannelList list;
  for (const auto& item : items)
    list.push_back(engine::ChannelMap{{QStringLiteral("id"), int32_t(item.id)},
                                      {QStringLiteral("key"), item.key},
                                      {QStringLiteral("label"), item.label},
                                      {QStringLiteral("type"), item.type},
                                      {QStringLiteral("disabled"), !item.enabled}});
  return list;
}

}  // namespace

DesktopTray::DesktopTray(engine::Messenger* messenger)
    : channel_(std::make_unique<engine::MethodChannel>(messenger, QStringLiteral("korvella/tray"),
                                                       engine::Messenger::Side::app)) {}

DesktopTray::~DesktopTray() = default;

DesktopTray* DesktopTray::instance() { return currentTray().get(); }
// The new tray is built before the old one is destroyed. Pointers obtained earlier from instance()
// dangle afterwards, and an event handler has to be set again on the new object.
void DesktopTray::install(engine::Messenger* messenger) { currentTray() = std::make_unique<DesktopTray>(messenger); }
void DesktopTray::uninstall() { currentTray().reset(); }

QCoro::Task<> DesktopTray::setIcon(QString iconPath) {
  engine::ChannelMap arguments;
  arguments.emplace(QString::fromLatin1("iconPath"), iconPath);
  co_await channel_->call(QString::fromLatin1("setIcon"), std::move(arguments));
}

QCoro::Task<> DesktopTray::setToolTip(QString toolTip) {
  engine::ChannelMap arguments;
  arguments.emplace(QString::fromLatin1("toolTip"), toolTip);
  co_await channel_->call(QString::fromLatin1("setToolTip"), std::move(arguments));
}

QCoro::Task<> DesktopTray::setContextMenu(std::vector<TrayMenuItem> items) {
  engine::ChannelMap arguments;
  arguments.emplace(QString::fromLatin1("items"), menuItems(items));
  co_await channel_->call(QString::fromLatin1("setContextMenu"), std::move(arguments));
}

QCoro::Task<> DesktopTray::popUpContextMenu() { co_await channel_->call(QString::fromLatin1("popUpContextMenu")); }
QCoro::Task<> DesktopTray::destroy() { co_await channel_->call(QString::fromLatin1("destroy")); }

QCoro::Task<bool> DesktopTray::isAvailable() {
  const auto answer = co_await channel_->call(QString::fromLatin1("isAvailable"));
  // The pointer is null when the answer holds no bool, which counts as not available.
  const auto* flag = answer.get<bool>();
  co_return flag&&* flag;
}

// An empty handler unregisters from the channel. Otherwise the channel's callback captures this
// object and reads handler_ at each event, so it must not be called once the tray is destroyed.
void DesktopTray::setEventHandler(EventHandler handler) {
  handler_ = std::move(handler);
  if (!handler_) return channel_->setMethodCallHandler({});
  channel_->setMethodCallHandler([this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
    if (call.method != QLatin1String("onTrayEvent")) return result->notImplemented();
    const auto* name = call.arguments["eventName"].get<QString>();
    std::optional<int> id;
    if (auto value = call.arguments["id"].integer()) id = int(*value);
    // Answered before the handler runs, so the tray side does not wait for the application's
    // reaction.
    result->success();
    if (name && handler_) handler_(*name, id);
  });
}

}  // namespace korvella::app::utils
