/*
 * Drives the native window and reads the screen layout through two method channels, one for each.
 * Commands pack their arguments into a map and await the reply; queries convert loosely typed
 * answers through the helpers at the top, which yield none for values they cannot read. Most
 * queries then fall back to a harmless default, but getBounds throws. As with the tray, a shared
 * instance exists between install and uninstall, and it must outlive the calls in progress.
 */
#include "app/utils/src/desktop_window.h"

#include <QtGui/QGuiApplication>

#include "engine/src/method_channel.h"

namespace korvella::app::utils {

namespace {

std::unique_ptr<DesktopWindow>& current() {
  static std::unique_ptr<DesktopWindow> window;
  return window;
}

// Whole numbers may arrive as integers, so 800 and 800.0 both give 800.0; anything else gives
// none.
std::optional<double> number(const engine::ChannelValue& value) {
  if (const auto* d = value.get<double>()) return *d;
  if (auto i = value.integer()) return double(*i);
  return std::nullopt;
}

// Width and height are required, while a missing x or y counts as 0.
std::optional<WindowRect> rectFrom(const engine::ChannelValue& value) {
  const auto x = number(value["x"]), y = number(value["y"]);
  const auto w = number(value["width"]), h = number(value["height"]);
  if (!w || !h) return std::nullopt;
  return WindowRect::fromSize(x.value_or(0), y.value_or(0), *w, *h);
}

}  // namespace

// Prefers the visible frame and falls back to the full size. If either visible dimension is
// missing, both are taken from the full size so that the two stay consistent: with no visible
// frame and a size of 1920 by 1080 the bounds are 1920 by 1080 at 0, 0. Without a usable size
// there is no display.
std::optional<DisplayInfo> displayFromChannel(const engine::ChannelValue& value) {
  if (!value.is<engine::ChannelMap>()) return std::nullopt;
  DisplayInfo display;
  if (const auto* id = value["id"].get<QString>()) display.id = *id;
  const auto& visible = value["visibleFrame"];
  auto width = number(visible["width"]), height = number(visible["height"]);
  if (!width || !height) {
    const auto full = rectFrom(value["size"]);
    if (!full) return std::nullopt;
    width = full->width();
    height = full->height();
  }
  const auto bounds =
      WindowRect::fromSize(number(visible["x"]).value_or(0), number(visible["y"]).value_or(0), *width, *height);
  display.logicalBounds = bounds;
  const auto scale = number(value["scaleFactor"]);
  // A missing, zero or negative scale becomes 1, so the stored factor can be used as a divisor.
  display.scaleFactor = scale && *scale > 0 ? *scale : 1;
  return display;
}

DesktopWindow::DesktopWindow(engine::Messenger* messenger)
    : window_(std::make_unique<engine::MethodChannel>(messenger, QStringLiteral("korvella/window_manager"),
                                                      engine::Messenger::Side::app)),
      screens_(std::make_unique<engine::MethodChannel>(messenger, QStringLiteral("korvella/screen_info"),
                                                       engine::Messenger::Side::app)) {}

DesktopWindow::~DesktopWindow() = default;

DesktopWindow* DesktopWindow::instance() { return current().get(); }
// Replaces an earlier window object, which ends pointers taken from instance() and drops the event
// handler set on it.
void DesktopWindow::install(engine::Messenger* messenger) { current() = std::make_unique<DesktopWindow>(messenger); }
void DesktopWindow::uninstall() { current().reset(); }

// An empty handler unregisters. Unlike the tray's, this handler runs before the reply is sent, so
// the caller is answered only when it returns. An event without a readable name is skipped but
// still answered with success.
void DesktopWindow::setWindowEventHandler(std::function<void(const QString& eventName)> handler) {
  eventHandler_ = std::move(handler);
  if (!eventHandler_) return window_->setMethodCallHandler({});
  window_->setMethodCallHandler([this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
    if (call.method != QLatin1String("onWindowEvent")) return result->notImplemented();
    const auto* name = call.arguments["eventName"].get<QString>();
    if (name && eventHandler_) eventHandler_(*name);
    result->success();
  });
}

// Wayland does not let a client choose the position of its top-level window. The prefix test also
// covers platform names such as "wayland-egl".
bool DesktopWindow::canPlaceWindows() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// Completes at once, as the channels are already made in the constructor.
QCoro::Task<> DesktopWindow::ensureInitialized() { co_return; }

QCoro::Task<> DesktopWindow::waitUntilReadyToShow(std::optional<QSizeF> size, QSizeF minimumSize) {
  engine::ChannelMap options;
  options.emplace(QStringLiteral("minimumWidth"), minimumSize.width());
  options.emplace(QStringLiteral("minimumHeight"), minimumSize.height());
  // Without a size only the minimum is sent, and the receiving side is given no width or height to
  // apply.
  if (size) {
    options.emplace(QStringLiteral("width"), size->width());
    options.emplace(QStringLiteral("height"), size->height());
  }
  co_await window_->call(QStringLiteral("waitUntilReadyToShow"), std::move(options));
}

QCoro::Task<> DesktopWindow::setPreventClose(bool prevent) {
  engine::ChannelMap arguments;
  arguments.emplace(QStringLiteral("isPreventClose"), prevent);
  co_await window_->call(QStringLiteral("setPreventClose"), std::move(arguments));
}

QCoro::Task<> DesktopWindow::setBounds(WindowRect bounds) {
  engine::ChannelMap arguments;
  arguments.emplace(QStringLiteral("width"), bounds.width());
  arguments.emplace(QStringLiteral("height"), bounds.height());
  // On Wayland the position is left out and only the size is requested; elsewhere both are sent
  // together.
  if (canPlaceWindows()) {
    arguments.emplace(QStringLiteral("x"), bounds.left);
    arguments.emplace(QStringLiteral("y"), bounds.top);
  }
  co_await window_->call(QStringLiteral("setBounds"), std::move(arguments));
}

QCoro::Task<> DesktopWindow::maximize() { co_await window_->call(QStringLiteral("maximize")); }
QCoro::Task<> DesktopWindow::show() { co_await window_->call(QStringLiteral("show")); }
QCoro::Task<> DesktopWindow::hide() { co_await window_->call(QStringLiteral("hide")); }
QCoro::Task<> DesktopWindow::minimize() { co_await window_->call(QStringLiteral("minimize")); }
QCoro::Task<> DesktopWindow::focus() { co_await window_->call(QStringLiteral("focus")); }

QCoro::Task<bool> DesktopWindow::isMaximized() {
  const auto answer = co_await window_->call(QStringLiteral("isMaximized"));
  // An answer that is not a bool counts as not maximized.
  const auto* flag = answer.get<bool>();
  co_return flag&&* flag;
}

QCoro::Task<WindowRect> DesktopWindow::getBounds() {
  const auto answer = co_await window_->call(QStringLiteral("getBounds"));
  const auto rect = rectFrom(answer);
  // There is no sensible default for bounds, so an answer without width or height is an error the
  // caller must be ready to catch.
  if (!rect) throw engine::PlatformError(QStringLiteral("bad_answer"), QStringLiteral("getBounds"));
  co_return *rect;
}

QCoro::Task<double> DesktopWindow::devicePixelRatio() {
  const auto answer = co_await window_->call(QStringLiteral("getDevicePixelRatio"));
  const auto ratio = number(answer);
  // An unreadable or non-positive ratio becomes 1.0, so callers can multiply or divide by it.
  co_return ratio&&* ratio > 0 ? *ratio : 1.0;
}

// The two questions are asked one after the other, so the primary display is read separately and
// need not match an entry in the list. Entries that cannot be read are skipped, and an answer that
// is no list leaves the displays empty. The primary may be none, so callers must handle both
// cases.
QCoro::Task<DisplayList> DesktopWindow::displays() {
  DisplayList list;
  const auto all = co_await screens_->call(QStringLiteral("getAllDisplays"));
  if (const auto* items = all.get<engine::ChannelList>())
    for (const auto& item : *items)
      if (auto display = displayFromChannel(item)) list.displays.push_back(*display);
  list.primary = displayFromChannel(co_await screens_->call(QStringLiteral("getPrimaryDisplay")));
  co_return list;
}

}  // namespace korvella::app::utils
