// The desktop runtime over the real frame server and a real meeting page in the embedded browser: one start for
// concurrent callers, tiles and their pumps, frames into holders, and a page that never loads.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtNetwork/QTcpServer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <QtWebEngineCore/QWebEnginePage>

#include "chime_bridge/src/method_channel_coordinator.h"
#include "chime_bridge/tests/chime_test_support.h"
#include "chime_bridge/views/desktop_chime_runtime.h"
#include "chime_bridge/views/page_browser_module.h"
#include "chime_bridge/views/web_engine_page_host.h"

using namespace korvella::chime;
using korvella::chime::testing::PrivateLog;
using korvella::chime::testing::spin;
using korvella::chime::testing::waitOrThrow;

namespace {

// Records the pump calls and answers each start with one drawn JPEG frame.
const char* kPumpApp = R"JS(
var token = new URLSearchParams(location.search).get('token');
window.pumpLog = [];
function answer() { return {result: true, arguments: null, error: null}; }
window.chimeApp = {
  startFramePump: function(tile, port, fps) {
    window.pumpLog.push('start ' + tile + ' ' + fps);
    var canvas = document.createElement('canvas');
    canvas.width = 32; canvas.height = 18;
    var context = canvas.getContext('2d');
    context.fillStyle = '#3060c0'; context.fillRect(0, 0, 32, 18);
    return new Promise(function(resolve) {
      canvas.toBlob(function(blob) {
        fetch('http://127.0.0.1:' + port + '/frame?tileId=' + tile + '&token=' + token, {method: 'POST', body: blob})
            .then(function() { resolve(answer()); });
      }, 'image/jpeg', 0.8);
    });
  },
  stopFramePump: function(tile) { window.pumpLog.push('stop ' + tile); return answer(); }
};
)JS";

// Never answers: a page that waits on it never finishes loading.
struct Blackhole {
  // The port is picked by the system. Connections are accepted but nothing is ever sent back, so a
  // request to it stays open.
  Blackhole() { server.listen(QHostAddress::LocalHost); }
  QTcpServer server;
};

// Runs the real runtime, server and browser page, with only the page files replaced by small ones
// from asset(). The tests look at the result from three sides: the runtime's own state, the log
// text and the values of the page's script.
class DesktopRuntimeTest : public ::testing::Test {
 protected:
  // The program's runtime lives for the process; this one goes with its test, after the page's last answers.
  void TearDown() override {
    // Disposed while the coordinator and the log still exist; the extra turns let late page
    // answers and deferred deletions run before the members are destroyed.
    QCoro::waitFor(runtime.disposeRuntime());
    spin(100);
  }

  QByteArray asset(const QString& key) {
    if (key.endsWith("/index.html")) {
      // The inline script comes before chime_app.js and notes whether the headless flag was
      // already set. The body colour e03020 is what the overlay test looks for in the window.
      QByteArray page = "<!doctype html><html><head><script>window.flagAtStart = window.chimeHeadlessMode === true;"
                        "</script><script src='chime_app.js'></script></head><body style='margin:0;background:#e03020'>";
      // A page's load event waits for its images, so this one, asked of the silent server, keeps
      // the page loading.
      if (hang) page += "<img src='http://127.0.0.1:" + QByteArray::number(blackhole.server.serverPort()) + "/x'>";
      return page + "</body></html>";
    }
    if (key.endsWith("/chime_app.js")) return kPumpApp;
    // The page script used here needs nothing from the SDK, so a comment is enough for the third
    // file.
    return "// sdk";
  }

  QString logText() {
    // Gives work that is already queued a chance to log before the file is read.
    spin(50);
    return log.text();
  }

  // A value of the page's script, as JSON text.
  QString pageValue(QWebEnginePage* page, const QString& expression) {
    QString value;
    bool done = false;
    page->runJavaScript(QStringLiteral("JSON.stringify(%1)").arg(expression), [&](const QVariant& v) {
      value = v.toString();
      done = true;
    });
    for (int i = 0; i < 200 && !done; ++i) spin(10);
    return value;
  }

  QWebEnginePage* headlessPage() const {
    // Null while there is no page host or when it is of another kind.
    auto* host = dynamic_cast<WebEnginePageHost*>(runtime.pageHost());
    return host ? host->headlessPage() : nullptr;
  }

  // Waits for at most about three seconds and does not fail when the time is up, so a test has to
  // check the condition again afterwards.
  void waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 300 && !condition(); ++i) spin(10);
  }

  // Read both when the index page is loaded and when a host is made, so it must be set before the
  // runtime is started.
  bool hang = false;
  Blackhole blackhole;
  int hostsMade = 0;
  PrivateLog log;
  MethodChannelCoordinator coordinator{log.diagnostics};
  // Declared last because it uses the members above: the coordinator, the log, the host counter
  // and the page files. It is therefore destroyed first.
  DesktopChimeRuntime runtime{coordinator, log.diagnostics,
                              [this](ChimePageHost::Hooks hooks) -> std::unique_ptr<ChimePageHost> {
                                // Counts the hosts made, which shows whether a start reused the
                                // page or built a new one.
                                ++hostsMade;
                                // A hanging page gets 400 ms instead of 30 seconds, so the failing
                                // start ends quickly.
                                return std::make_unique<WebEnginePageHost>(coordinator, log.diagnostics,
                                                                           std::move(hooks), QString(),
                                                                           std::chrono::milliseconds(hang ? 400 : 30000));
                              },
                              [this](const QString& key) { return asset(key); }};
};

}  // namespace

TEST_F(DesktopRuntimeTest, ConcurrentStartsShareOneServerAndPageAndTheOverlayReusesIt) {
  // Both starts are begun before either is waited for, so the second one meets the first still
  // under way.
  auto first = runtime.initializeIfNeeded();
  auto second = runtime.initializeIfNeeded();
  // A headless start has no overlay entry to give, so success is a null result.
  EXPECT_EQ(waitOrThrow(std::move(first)), nullptr);
  EXPECT_EQ(waitOrThrow(std::move(second)), nullptr);
  EXPECT_EQ(hostsMade, 1);
  EXPECT_TRUE(runtime.isUp());
  EXPECT_EQ(logText().count("http_server_started port="), 1);
  ASSERT_TRUE(headlessPage());
  // The headless flag was there before the page's own script.
  EXPECT_EQ(pageValue(headlessPage(), "window.flagAtStart"), "true");

  // With false the call asks for the overlay and gives its entry. The host count stays at 1, so
  // the overlay is made by the host that already runs.
  auto* entry = qobject_cast<ChimeOverlayEntry*>(waitOrThrow(runtime.initializeIfNeeded(false)));
  ASSERT_TRUE(entry && entry->view());
  EXPECT_EQ(hostsMade, 1);
  // Asking again gives the same entry and not a second overlay.
  EXPECT_EQ(waitOrThrow(runtime.initializeIfNeeded(false)), entry);
  runtime.showOverlayWebView();
  // The repeated show must change nothing: one rebuild is expected after two calls.
  runtime.showOverlayWebView();
  EXPECT_EQ(entry->rebuilds(), 1);
  EXPECT_TRUE(entry->overlayVisible());
  runtime.hideOverlayWebView();
  EXPECT_FALSE(entry->overlayVisible());
}

TEST_F(DesktopRuntimeTest, TheOverlayIsThePageDrawnOverTheWindowAndLetsThePointerThroughWhileHidden) {
  // A window as the call screens have it: the application under the root overlay the entry's view goes into.
  QQmlEngine engine;
  QQmlComponent component(&engine);
  // The overlay item lies above the mouse area because it is declared after it. It takes no mouse
  // input itself, so a click that is not counted was taken by the page's view.
  component.setData(R"QML(
import QtQuick
Window {
  width: 200; height: 120; visible: true; color: "white"
  property int clicks: 0
  MouseArea { anchors.fill: parent; onClicked: clicks += 1 }
  Item { objectName: "overlay"; anchors.fill: parent }
}
)QML", QUrl());
  // An object made by QQmlComponent::create belongs to the caller. The window is declared after
  // the engine and so is destroyed before it.
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
  ASSERT_TRUE(window) << component.errorString().toStdString();
  auto* overlay = window->findChild<QQuickItem*>("overlay");
  ASSERT_TRUE(overlay);

  // Registered before the start, so the page's load already finds a tile whose pump it has to
  // start.
  runtime.registerTile(4);
  auto* entry = qobject_cast<ChimeOverlayEntry*>(waitOrThrow(runtime.initializeIfNeeded(false)));
  ASSERT_TRUE(entry && entry->view());
  // The view is drawn only once it has a parent in the window; it then takes the parent's size,
  // 200 by 120.
  entry->view()->setParentItem(overlay);
  waitFor([&] { return runtime.pageLoaded(); });
  ASSERT_TRUE(runtime.pageLoaded());
  EXPECT_EQ(entry->view()->size(), QSizeF(200, 120));
  // The overlay's page is the bridge's page now: it answers the coordinator, with the flag set before its scripts,
  // and its load started the registered tile's pump.
  ASSERT_TRUE(coordinator.pageController());
  // Goes through the coordinator's controller and not the headless page, which proves that calls
  // now reach the overlay's page.
  EXPECT_EQ(waitOrThrow(coordinator.pageController()->evaluateAsyncFunction("return window.flagAtStart;")), true);
  // Its own origin gets the camera (the test's fake device) without anyone being asked.
  EXPECT_EQ(waitOrThrow(coordinator.pageController()->evaluateAsyncFunction(
                "return navigator.mediaDevices.getUserMedia({video: true}).then("
                "function(s) { s.getTracks().forEach(function(t) { t.stop(); }); return 'granted'; },"
                "function(e) { return e.name; });")),
            "granted");
  waitFor([&] { return logText().contains("start_frame_pump tileId=4"); });
  EXPECT_TRUE(logText().contains("start_frame_pump tileId=4"));

  // The body colour from asset(), e03020.
  const QColor page(0xe0, 0x30, 0x20);
  // The point (100, 60) is the middle of the 200 by 120 window.
  const auto centre = [&] { return window->grabWindow().pixelColor(100, 60); };
  // Allows less than 24 per channel for differences in drawing. The white window cannot be
  // mistaken for the page: its green is 255 against 48.
  const auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
  };
  // Gives the total of clicks the application has counted so far, not whether this one arrived.
  const auto click = [&] {
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(100, 60));
    spin(50);
    return window->property("clicks").toInt();
  };
  // Hidden: not drawn, and the application under it takes the click.
  spin(200);
  EXPECT_FALSE(near(centre(), page));
  // The first click passes through the hidden overlay and is counted.
  EXPECT_EQ(click(), 1);

  runtime.showOverlayWebView();
  // Drawing follows some time after the call, so the colour is waited for before it is checked.
  waitFor([&] { return near(centre(), page); });
  EXPECT_TRUE(near(centre(), page));
  // Still 1: the visible page took this click.
  EXPECT_EQ(click(), 1);

  runtime.hideOverlayWebView();
  waitFor([&] { return !near(centre(), page); });
  EXPECT_FALSE(near(centre(), page));
  // Up to 2: with the overlay hidden again, the third click reaches the application.
  EXPECT_EQ(click(), 2);
  // Hidden, it still runs: the page answers.
  EXPECT_EQ(waitOrThrow(coordinator.pageController()->evaluateAsyncFunction("return 1 + 1;")), 2);
}

TEST_F(DesktopRuntimeTest, ATileKeepsItsPumpAndImageWhileAnyViewShowsIt) {
  // The page is up before any tile is registered, so here the registration itself starts the pump
  // and not the page's load.
  waitOrThrow(runtime.initializeIfNeeded());
  TileImageHolder* holder = runtime.registerTile(3);
  // Stands for a second view of the same tile: it shares the holder and adds one more registration
  // to be undone.
  EXPECT_EQ(runtime.registerTile(3), holder);
  // The page's drawn frame reaches the holder, decoded.
  waitFor([&] { return !holder->image().isNull(); });
  // The size of the canvas that the page script draws.
  EXPECT_EQ(holder->image().size(), QSize(32, 18));

  // One of two registrations goes, so the holder must stay; only the second call below lets it go.
  runtime.unregisterTile(3);
  EXPECT_EQ(runtime.holder(3), holder);
  runtime.unregisterTile(3);
  EXPECT_EQ(runtime.holder(3), nullptr);
  waitFor([&] { return pageValue(headlessPage(), "window.pumpLog").contains("stop"); });
  // Each registration sends a start, but only the last one to go sends a stop. The 24 is the frame
  // rate passed to the page.
  EXPECT_EQ(pageValue(headlessPage(), "window.pumpLog"), R"(["start 3 24","start 3 24","stop 3"])");

  // A frame for a tile nobody shows is decoded and let go.
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QByteArray jpeg = korvella::chime::testing::jpegOf(picture);
  // Called directly, without the server, as if a frame had come in late after its tile was
  // released.
  runtime.onFrameReceived(3, jpeg);
  spin(100);
  EXPECT_EQ(runtime.holder(3), nullptr);
  // A frame that does not decode keeps the tile's last image.
  TileImageHolder* other = runtime.registerTile(5);
  runtime.onFrameReceived(5, jpeg);
  waitFor([&] { return !other->image().isNull(); });
  // The page posts its own one frame for the tile too; let both settle.
  spin(300);
  // The cache key identifies the contents of a QImage, so an unchanged key means the image was not
  // replaced, not even by an equal one. It is taken after the page's own frame has had time to
  // arrive.
  const qint64 shown = other->image().cacheKey();
  // Four bytes that begin like a JPEG but hold no picture, so it is the decoding that fails; hence
  // "bytes=4" in the log.
  runtime.onFrameReceived(5, QByteArray::fromHex("ffd8ff00"));
  EXPECT_TRUE(logText().contains("decode_failed tileId=5 bytes=4"));
  EXPECT_EQ(other->image().cacheKey(), shown);
}

TEST_F(DesktopRuntimeTest, EveryLoadStartsThePumpsOfTheRegisteredTilesOnce) {
  // No page exists yet, so the two registrations can only be remembered; the load has to start
  // both pumps.
  runtime.registerTile(3);
  runtime.registerTile(5);
  waitOrThrow(runtime.initializeIfNeeded());
  waitFor([&] { return pageValue(headlessPage(), "window.pumpLog.length") == "2"; });
  EXPECT_EQ(pageValue(headlessPage(), "window.pumpLog"), R"(["start 3 24","start 5 24"])");

  // A reload gives the page a new window object, so its pumpLog starts empty and shows only what
  // the second load caused.
  headlessPage()->triggerAction(QWebEnginePage::Reload);
  // The second load is waited for first. The old page's log already has length 2 and would satisfy
  // the next wait too early.
  waitFor([&] { return logText().count("load_stop url=") == 2; });
  waitFor([&] { return pageValue(headlessPage(), "window.pumpLog.length") == "2"; });
  EXPECT_EQ(pageValue(headlessPage(), "window.pumpLog"), R"(["start 3 24","start 5 24"])");
  // The diagnostics log spans both loads, so the tile is counted once for each.
  EXPECT_EQ(logText().count("start_frame_pump tileId=3 port="), 2);
}

TEST_F(DesktopRuntimeTest, APageThatNeverLoadsLeavesNothingAndTheNextCallStartsAgain) {
  // Set before the first start, which reads it for the page and for the timeout.
  hang = true;
  EXPECT_THROW(waitOrThrow(runtime.initializeIfNeeded()), std::runtime_error);
  // The server had to be running for the page to be loaded, so these checks show that a failed
  // start takes back what it had already set up.
  EXPECT_FALSE(runtime.server());
  EXPECT_FALSE(runtime.port());
  EXPECT_FALSE(runtime.pageHost());
  EXPECT_FALSE(coordinator.hasPageController());
  EXPECT_TRUE(logText().contains("headless_initialization_failed"));
  EXPECT_TRUE(logText().contains("initialize_failed"));

  // From now on the index page comes without the hanging image, and the next host gets the long
  // timeout.
  hang = false;
  waitOrThrow(runtime.initializeIfNeeded());
  EXPECT_TRUE(runtime.isUp());
  // The failed host was not used again; the second start made its own.
  EXPECT_EQ(hostsMade, 2);
}

TEST(PageHostTest, OnlyThePagesOwnOriginIsGrantedDevices) {
  const QUrl page("http://127.0.0.1:5100/index.html?token=ab");
  struct Row {
    const char* origin;
    bool granted;
  };
  // Each refused row differs from the page in port, host name or scheme. "localhost" is refused
  // although it usually leads to the same machine, because origins are compared by name and not by
  // address.
  const Row rows[] = {{"http://127.0.0.1:5100", true},  {"http://127.0.0.1:5101", false},
                      {"http://localhost:5100", false}, {"https://127.0.0.1:5100", false},
                      {"file:///index.html", false},    {"http://example.com", false}};
  for (const Row& row : rows) EXPECT_EQ(WebEnginePageHost::isPageOrigin(QUrl(row.origin), page), row.granted) << row.origin;
  // As long as no page address is known, no origin is granted anything.
  EXPECT_FALSE(WebEnginePageHost::isPageOrigin(QUrl("http://127.0.0.1:5100"), std::nullopt));
}

TEST(PageBrowserModuleTest, TheProgramsBrowserPartMakesThePageAndAMissingOneFailsTheStart) {
  PrivateLog log;
  MethodChannelCoordinator coordinator{log.diagnostics};
  // The path leads to no library, so the start has to fail at loading the browser part.
  DesktopChimeRuntime missing{coordinator, log.diagnostics,
                              pageBrowserModuleFactory(coordinator, log.diagnostics, QStringLiteral("/nonexistent.so"))};
  try {
    waitOrThrow(missing.initializeIfNeeded());
    ADD_FAILURE() << "started without its browser";
  } catch (const std::runtime_error& error) {
    // Only the beginning is compared, as the rest is the reason given for the failed load and may
    // vary.
    EXPECT_TRUE(std::string(error.what()).starts_with("The meeting page's browser cannot be loaded: "));
  }
  EXPECT_FALSE(missing.server());

  // Uses the same coordinator as the failed runtime, which shows that the failure left it fit for
  // another start.
  DesktopChimeRuntime runtime{coordinator, log.diagnostics,
                              pageBrowserModuleFactory(coordinator, log.diagnostics, KORVELLA_CHIME_PAGE_BROWSER)};
  waitOrThrow(runtime.initializeIfNeeded());
  EXPECT_TRUE(runtime.isUp());
  EXPECT_TRUE(runtime.pageLoaded());
  EXPECT_TRUE(coordinator.hasPageController());
  // There is no fixture here, so the test disposes of the runtime itself and lets the last events
  // run before its locals are destroyed.
  QCoro::waitFor(runtime.disposeRuntime());
  spin(100);
}
