// Tray icon and menu, shown through the panel's StatusNotifierWatcher; owned by the desktop window controller.
// The panel's clicks reach the application as "onTrayEvent" with "mouseDown" (activation), "rightMouseDown"
// and "menuItemClick" (with the item's id). Without a watcher nothing shows: "isAvailable" answers false then.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"
#include "plugins/src/status_notifier.h"

namespace korvella::plugins {

namespace {

const QString kTrayChannel = QStringLiteral("korvella/tray");

// The program's mark, built in: used when the asked-for file is not beside the program or is unreadable.
QImage builtInIcon() {
  QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer mark(QStringLiteral(":/korvella/logo/korvella.svg"));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  mark.render(&p);
  return image;
}

QImage loadIcon(const QString& path, const QString& assetsPath) {
  QString file = path;
  if (!file.isEmpty() && QFileInfo(file).isRelative() && !assetsPath.isEmpty()) {
    // "assets/x.png" and "x.png" both name a file of the asset folder.
    if (file.startsWith(QLatin1String("assets/"))) file = file.mid(7);
    file = QDir(assetsPath).filePath(file);
  }
  QImage image(file);
  return image.isNull() ? builtInIcon() : image;
}

std::vector<TrayMenuEntry> menuFrom(const engine::ChannelValue& items) {
  std::vector<TrayMenuEntry> entries;
  const auto* list = items.get<engine::ChannelList>();
  if (!list) return entries;
  for (const auto& item : *list) {
    TrayMenuEntry entry;
    const auto id = item["id"].integer();
    if (!id) continue;
    entry.id = int(*id);
    if (const auto* label = item["label"].get<QString>()) entry.label = *label;
    if (const auto* disabled = item["disabled"].get<bool>()) entry.enabled = !*disabled;
    if (const auto* type = item["type"].get<QString>()) entry.separator = *type == QLatin1String("separator");
    entries.push_back(std::move(entry));
  }
  return entries;
}

struct TrayState {
  std::unique_ptr<StatusNotifierItem> item;
};

}  // namespace

void registerTrayPlugin(PluginRegistrar* registrar) {
  auto events =
      std::make_shared<engine::MethodChannel>(registrar->messenger(), kTrayChannel, engine::Messenger::Side::host);
  auto state = std::make_shared<TrayState>();
  registrar->addPlugin(state);
  const QString assetsPath = registrar->controller() ? registrar->controller()->project().assetsPath : QString();

  auto send = [events](const char* name, std::optional<int> id = std::nullopt) {
    engine::ChannelMap arguments{{QStringLiteral("eventName"), QString::fromLatin1(name)}};
    if (id) arguments.emplace(QStringLiteral("id"), int32_t(*id));
    events->invokeMethod(QStringLiteral("onTrayEvent"), std::move(arguments));
  };
  // The item is made on first use, so a program that never sets up a tray never touches the bus.
  auto item = [state, send]() -> StatusNotifierItem& {
    if (!state->item) {
      StatusNotifierCallbacks callbacks;
      callbacks.activate = [send] { send("mouseDown"); };
      callbacks.secondaryActivate = [send] { send("rightMouseDown"); };
      callbacks.contextMenu = [send] { send("rightMouseDown"); };
      callbacks.menuItemClicked = [send](int id) { send("menuItemClick", id); };
      state->item = std::make_unique<StatusNotifierItem>(QDBusConnection::sessionBus(), std::move(callbacks));
    }
    return *state->item;
  };

  serveChannel(
      registrar, kTrayChannel,
      {
          {QStringLiteral("setIcon"),
           [item, assetsPath](const engine::MethodCall& call, engine::MethodResult& r) {
             const auto* path = call.arguments["iconPath"].get<QString>();
             auto& tray = item();
             tray.setIcon(loadIcon(path ? *path : QString(), assetsPath));
             tray.publish();
             r.success();
           }},
          {QStringLiteral("setToolTip"),
           [item](const engine::MethodCall& call, engine::MethodResult& r) {
             const auto* text = call.arguments["toolTip"].get<QString>();
             if (!text) return r.error(QStringLiteral("bad_arguments"), QStringLiteral("toolTip is required"));
             item().setToolTip(*text);
             r.success();
           }},
          {QStringLiteral("setContextMenu"),
           [item](const engine::MethodCall& call, engine::MethodResult& r) {
             item().setMenu(menuFrom(call.arguments["items"]));
             r.success();
           }},
          // The panel draws the exported menu itself when the icon is right-clicked.
          {QStringLiteral("popUpContextMenu"), [](const engine::MethodCall&, engine::MethodResult& r) { r.success(); }},
          {QStringLiteral("isAvailable"),
           [state](const engine::MethodCall&, engine::MethodResult& r) {
             r.success(state->item && state->item->shown());
           }},
          {QStringLiteral("destroy"),
           [state](const engine::MethodCall&, engine::MethodResult& r) {
             state->item.reset();
             r.success();
           }},
      });
}

}  // namespace korvella::plugins
