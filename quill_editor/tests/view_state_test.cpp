// The editor view's load generations over the real browser view, runtime loader and bridge: ready, the failure
// placeholder and Retry with the content restored, time-outs on a clock the test moves, late hosts, two views at
// once, pasted media, theme syncs and the pointer gate.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

#include <qcoro/qcorotimer.h>

#include "quill_editor/controller/rich_text_editor_controller.h"
#include "quill_editor/host/windows_rich_text_web_view_host.h"
#include "quill_editor/src/desktop_platform_view_pointer_gate.h"
#include "quill_editor/src/webview_surface_focus.h"
#include "quill_editor/tests/editor_page.h"
#include "quill_editor/tests/editor_view_fixture.h"
#include "quill_editor/tests/playing_page.h"
#include "quill_editor/view/rich_text_web_view_state.h"
#include "tools/testing/await.h"

namespace korvella::quill {
namespace {

using korvella::testing::await;
using namespace std::chrono_literals;
using testing::waitUntil;
using view_fixture::packagedWithEmoji;
using view_fixture::silentPage;
using view_fixture::View;

// Builds one text insert in the form the editor's content uses, for comparing snapshots and for
// setting them.
Json textOp(std::string s) { return Json{{"insert", std::move(s)}}; }

TEST(RichTextWebViewPlaceholder, TextAndRetryByStage) {
  using S = RichTextWebViewFailureStage;
  struct Row {
    // No stage stands for a view that failed without a recorded failure; the text then names no
    // stage.
    std::optional<S> stage;
    const char* text;
    bool retry;
  };
  const Row rows[] = {
      {std::nullopt, "The editor failed to load.", true},
      {S::navigation, "The editor failed to load (navigation).", true},
      {S::protocolReadyTimeout, "The editor failed to load (protocolReadyTimeout).", true},
      {S::runtimeMissing, "The editor failed to load (runtimeMissing).", false},
      {S::unsupportedBrowser, "This browser cannot run the editor. Please upgrade Chrome, Edge, or Safari.", false},
  };
  for (const Row& row : rows) {
    std::optional<RichTextWebViewFailure> failure;
    // The message "x" appears in none of the expected texts, so the placeholder is shown to depend
    // on the stage alone.
    if (row.stage) failure = RichTextWebViewFailure{*row.stage, QStringLiteral("x"), {}, nullptr};
    EXPECT_EQ(richTextFailedPlaceholderText(failure), QString::fromUtf8(row.text));
    EXPECT_EQ(richTextFailedPlaceholderOffersRetry(failure), row.retry) << row.text;
  }
}

TEST(RichTextWebViewState, AStoppedServerShowsTheNavigationPlaceholderAndRetryRestoresContentAndSelection) {
  View view;
  view.start();
  ASSERT_TRUE(view.becomesReady()) << view.errors.join(QLatin1Char('\n')).toStdString();
  // The callbacks may come a little after the view turns ready, so their counts are waited for and
  // not read at once.
  EXPECT_TRUE(waitUntil([&] { return view.readies == 1 && view.controllers == 1 && view.registries == 1; }, 5000));
  EXPECT_FALSE(view.state->coverShown());

  // What the user typed: a title and a body line, the caret after "Hello".
  const Json content = Json::array({textOp("Hello there\n")});
  // Setting a value from script fires no input event, so the title's event is sent by hand. The
  // body goes through execCommand, which edits at the caret as typing does.
  view.pageCheck(
      QStringLiteral("var t = document.querySelector('.qv-webview-title-input'); t.value = 'Greeting';"
                     "t.dispatchEvent(new Event('input'));"
                     "var e = document.querySelector('.ql-editor'); e.focus(); document.execCommand('insertText', "
                     "false, 'Hello there');"));
  // Equal ends make this a caret and not a selected stretch.
  await(view.state->controller()->setSelection({5, 5}));
  // Title, body and caret must all have reached the view before the server is closed. Once the
  // page is lost, a retry has only what the view last heard to restore from.
  ASSERT_TRUE(waitUntil(
      [&] {
        const auto& snapshot = view.state->latestSnapshot();
        return snapshot && snapshot->content() == content &&
               snapshot->title() == std::optional<std::string>("Greeting") &&
               view.state->latestSelection() == std::optional<ProtocolSelection>({5, 5});
      },
      10000))
      << (view.state->latestSnapshot() ? view.state->latestSnapshot()->toJson().dump() : std::string("no snapshot"))
      << " "
      << (view.state->latestSelection() ? view.state->latestSelection()->toJson().dump() : std::string("no selection"));

  // The server goes away; the page's next load fails on its main frame.
  await(view.state->runtimeLoader()->close());
  // The page still runs after its server has stopped, so it can be told to reload, and that load
  // finds nobody at the address.
  await(view.state->host()->runJavaScript(QStringLiteral("location.reload();")));
  ASSERT_TRUE(waitUntil([&] { return view.state->isFailed(); }, 20000));
  // One failure must give one report, and the check also guards the access to the first element
  // below.
  ASSERT_EQ(view.failures.size(), 1u);
  EXPECT_EQ(view.failures[0].stage, RichTextWebViewFailureStage::navigation);
  EXPECT_EQ(view.state->failureText(), QStringLiteral("The editor failed to load (navigation)."));
  EXPECT_TRUE(view.state->retryOffered());
  EXPECT_EQ(view.errors.size(), 1);

  const int before = view.state->generation();
  view.state->retry();
  // A second Retry while the first is under way must do nothing; the generation below has moved by
  // one, not two.
  view.state->retry();
  ASSERT_TRUE(view.becomesReady());
  EXPECT_EQ(view.state->generation(), before + 1);
  // Asks the new page through its controller, so this shows what was put back into the page and
  // not what the view remembered.
  const RichTextSnapshot restored = await(view.state->controller()->getSnapshot());
  EXPECT_EQ(restored.content(), content);
  EXPECT_EQ(restored.title(), std::optional<std::string>("Greeting"));
  EXPECT_EQ(await(view.state->controller()->getSelection()), std::optional<ProtocolSelection>({5, 5}));
  // The focus also returns to the editor, and the page reports that in a later state message,
  // hence the wait.
  EXPECT_TRUE(waitUntil(
      [&] {
        const auto& s = view.state->controller()->lastEditorState();
        return s && s->focused;
      },
      10000));
  EXPECT_TRUE(waitUntil([&] { return view.readies == 2 && view.controllers == 2; }, 5000));
  // Ready and controller were reported once per load, but the registry was not reported again for
  // the new load.
  EXPECT_EQ(view.registries, 1);
}

TEST(RichTextWebViewState, TwoViewsLoadingAtOnceFromOneCacheBothReachReady) {
  // Declared before the views, so the folder is removed after both are destroyed.
  QTemporaryDir shared;
  const QString cache = shared.filePath(QStringLiteral("richtext_webview_runtime"));
  View a(packagedWithEmoji(), nullptr, {}, cache), b(packagedWithEmoji(), nullptr, {}, cache);
  a.start();
  // Started before the first view is ready, so both loads are under way together over one cache
  // folder.
  b.start();
  EXPECT_TRUE(a.becomesReady());
  EXPECT_TRUE(b.becomesReady());
  EXPECT_TRUE(a.failures.empty() && b.failures.empty());
}

TEST(RichTextWebViewState, TimeOutsFollowTheClockAndOnlyTheFirstFailureIsShown) {
  {
    // The view's time-outs run on this clock, which moves only through advance, while waitUntil
    // goes on using real time.
    auto timers = std::make_shared<ManualTimers>();
    View view(packagedWithEmoji(), timers);
    view.start(false, /*placed=*/false);  // a surface that is never in a window
    // The host must exist before the clock is moved, so that the wait for its surface has begun.
    ASSERT_TRUE(waitUntil([&] { return view.state->host() != nullptr; }, 5000));
    timers->advance(9999ms);
    EXPECT_FALSE(view.state->isFailed());
    // 9999 + 1 reaches the limit of 10000 ms exactly, and reaching it counts as expired. The
    // failure is there as soon as advance returns, with no event loop in between.
    timers->advance(1ms);
    ASSERT_TRUE(view.state->isFailed());
    EXPECT_EQ(view.state->failure()->stage, RichTextWebViewFailureStage::hostSurfaceReadyTimeout);
    EXPECT_EQ(view.state->failure()->message, QStringLiteral("Host surface was not ready within 0:00:10.000000."));
  }
  auto timers = std::make_shared<ManualTimers>();
  View view(silentPage(), timers);
  view.start();
  // The page loads in real time while the test's clock stands still. The cover going away shows
  // that the load got past the page and now waits for a ready event that this page does not send.
  ASSERT_TRUE(waitUntil([&] { return !view.state->coverShown(); }, 20000));
  timers->advance(14999ms);
  EXPECT_FALSE(view.state->isFailed());
  // 14999 + 1 reaches the protocol limit of 15000 ms, one millisecond after the view was still
  // waiting.
  timers->advance(1ms);
  ASSERT_TRUE(view.state->isFailed());
  EXPECT_EQ(view.state->failure()->stage, RichTextWebViewFailureStage::protocolReadyTimeout);
  EXPECT_EQ(view.state->failure()->message, QStringLiteral("Protocol ready event not received within 0:00:15.000000."));
  // A later failure of the same load replaces nothing and calls no one.
  await(view.state->runtimeLoader()->close());
  await(view.state->host()->runJavaScript(QStringLiteral("location.reload();")));
  // The result is left unused on purpose: this gives a second failure up to three seconds to show
  // itself, and the checks below decide.
  waitUntil([&] { return view.failures.size() > 1; }, 3000);
  EXPECT_EQ(view.failures.size(), 1u);
  EXPECT_EQ(view.errors.size(), 1);
  EXPECT_EQ(view.state->failure()->stage, RichTextWebViewFailureStage::protocolReadyTimeout);
}

TEST(RichTextWebViewState, AHostArrivingAfterItsLoadWasGivenUpIsDisposed) {
  // Holds a share in every host made, so a host the view has dropped can still be asked for its
  // surface.
  std::vector<std::shared_ptr<WindowsRichTextWebViewHost>> made;
  // One gate for each call of the factory, so the test chooses the order in which the loads get
  // their hosts.
  std::vector<std::shared_ptr<bool>> gates;
  // The factory is needed to build the view, but the engine and profile come from the view. They
  // are captured by reference and filled in before start() first calls the factory.
  QQmlEngine* engine = nullptr;
  QQuickWebEngineProfile* profile = nullptr;
  RichTextWebViewHostFactory slow = [&](RichTextWebViewHostCallbacks callbacks,
                                        QString) -> QCoro::Task<std::shared_ptr<RichTextWebViewSurfaceHost>> {
    auto open = std::make_shared<bool>(false);
    gates.push_back(open);
    // The lambda object lives until the awaited expression ends, so the gate it captured stays
    // valid across the sleeps.
    co_await [open]() -> QCoro::Task<> {
      while (!*open) co_await QCoro::sleepFor(1ms);
    }();
    auto host = std::make_shared<WindowsRichTextWebViewHost>(std::move(callbacks), *engine, profile);
    made.push_back(host);
    co_return host;
  };
  View view(packagedWithEmoji(), nullptr, slow);
  engine = view.window.engine();
  profile = &view.profile;
  view.start();
  ASSERT_EQ(gates.size(), 1u);
  // Gives up the first load while its factory still waits at gate 0; the retry then asks for a
  // second host.
  view.state->retry();
  ASSERT_TRUE(waitUntil([&] { return gates.size() == 2; }, 5000));
  *gates[1] = true;
  ASSERT_TRUE(waitUntil([&] { return view.state->host() != nullptr; }, 5000));
  *gates[0] = true;
  ASSERT_TRUE(waitUntil([&] { return made.size() == 2; }, 5000));
  // Hosts are listed in the order they were finished. Gate 1 was opened first, so made[0] belongs
  // to the current load and made[1] to the one given up. A disposed host has no surface.
  EXPECT_EQ(made[1]->surface(), nullptr) << "the late host was kept";
  EXPECT_EQ(view.state->host(), made[0].get());
  EXPECT_NE(made[0]->surface(), nullptr);
  EXPECT_TRUE(view.becomesReady());

  // After the view is gone, a host still on its way is disposed too.
  view.state->retry();
  ASSERT_TRUE(waitUntil([&] { return gates.size() == 3; }, 5000));
  // Disposed while the third factory call still waits, so its host arrives when there is no load
  // left to take it.
  view.state->dispose();
  *gates[2] = true;
  ASSERT_TRUE(waitUntil([&] { return made.size() == 3; }, 5000));
  EXPECT_EQ(made[2]->surface(), nullptr);
  EXPECT_TRUE(view.failures.empty());
}

TEST(RichTextWebViewState, AThemeSwitchRunsTheBootstrapOnceAndAnUnchangedRebuildDoesNot) {
  View view;
  view.start();
  ASSERT_TRUE(view.becomesReady());
  // A condition that is never true makes this a plain pause with the event loop running, so syncs
  // left over from the load can finish before they are counted.
  waitUntil([] { return false; }, 100);
  // Later checks count from here, since loading the page may itself have caused syncs.
  const int syncs = view.state->themeSyncs();
  // The page's checks report by throwing; the message carries the class that was found.
  view.pageCheck(
      QStringLiteral("if (document.documentElement.className !== 'qv-theme-light') throw new "
                     "Error(document.documentElement.className);"));

  view.state->setDarkTheme(true);
  ASSERT_TRUE(waitUntil([&] { return view.state->themeSyncs() == syncs + 1; }, 5000));
  view.pageCheck(
      QStringLiteral("if (document.documentElement.className !== 'qv-theme-dark') throw new "
                     "Error(document.documentElement.className);"));
  view.state->setDarkTheme(true);
  // Neither the same theme nor equal parameters may start a sync. The pause that follows gives an
  // unwanted one time to be counted.
  view.state->setParams(view.params());
  waitUntil([] { return false; }, 200);
  EXPECT_EQ(view.state->themeSyncs(), syncs + 1);

  // A new shell colour is a change of its own.
  RichTextWebViewParams coloured = view.params();
  // The colour is written as alpha, red, green, blue. The opaque alpha ff is dropped for the page,
  // so 0xff1e1f22 becomes #1e1f22.
  coloured.shellBackgroundColor = 0xff1e1f22u;
  view.state->setParams(coloured);
  ASSERT_TRUE(waitUntil([&] { return view.state->themeSyncs() == syncs + 2; }, 5000));
  EXPECT_EQ(view.state->shellBackgroundCss(), QStringLiteral("#1e1f22"));
}

TEST(RichTextWebViewState, APastedPictureBecomesAFileOfTheMediaFolderAndGoesIntoThePage) {
  View view;
  view.start();
  ASSERT_TRUE(view.becomesReady());
  // Starts from a known text, so an image insert found later can only come from the paste.
  await(view.state->controller()->setSnapshot(RichTextSnapshot(Json{{"content", Json::array({textOp("ab\n")})}})));
  const QByteArray png = testing::pngBytes(40, 30);
  // The picture travels into the script as base64 and is turned back into bytes there, then
  // offered as a file in a paste event like one from the clipboard.
  view.pageCheck(
      QStringLiteral("var b = Uint8Array.from(atob('%1'), function (c) { return c.charCodeAt(0); });"
                     "var d = new DataTransfer(); d.items.add(new File([b], 'pic.png', {type: 'image/png'}));"
                     "document.querySelector('.ql-editor').dispatchEvent(new ClipboardEvent('paste', "
                     "{clipboardData: d, bubbles: true, cancelable: true}))")
          .arg(QString::fromLatin1(png.toBase64())));
  Json image;
  ASSERT_TRUE(waitUntil(
      [&] {
        const auto& s = view.state->latestSnapshot();
        // No snapshot may have arrived yet; the wait then simply goes on.
        if (!s) return false;
        for (const Json& op : s->content())
          if (op.contains("insert") && op["insert"].is_object() && op["insert"].contains("image")) image = op;
        // A Json value starts as null, which here means that no image insert has been found so
        // far.
        return !image.is_null();
      },
      10000));
  const QString token = QString::fromStdString(image["insert"]["image"].get<std::string>());
  // The content holds a local media token and not the picture's data; the registry turns the token
  // into a path.
  ASSERT_TRUE(token.startsWith(QLatin1String(kLocalMediaPrefix)));
  const auto path = view.state->mediaRegistry()->pathForToken(token);
  ASSERT_TRUE(path.has_value());
  EXPECT_TRUE(path->startsWith(view.mediaDir.filePath(QStringLiteral("richtext_media")) + QLatin1Char('/')));
  QFile file(*path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file must hold the pasted bytes unchanged.
  EXPECT_EQ(file.readAll(), png);
  // The width is the picture's own 40 pixels, stored as text.
  EXPECT_EQ(image["attributes"].value("width", ""), "40");

  // A pasted video the page could not measure goes in at 300 by 200.
  // Sent through a transport of its own; the page's keeps the deliveries.
  view.pageCheck(QStringLiteral(
      "var d = window.__QV_RICHTEXT_DELIVER__, h = window.__QV_RICHTEXT_DELIVER_FROM_HOST__;"
      "window.__QV_RICHTEXT_CREATE_TRANSPORT__().send(JSON.stringify({version: 2, kind: 'event', "
      "type: 'request_paste_media', payload: {mimeType: 'video/mp4', fileSize: 4, dataBase64: 'AAECAw==', "
      "fileName: 'clip.mp4', isVideo: true, duration: 3, selection: null}}));"
      "window.__QV_RICHTEXT_DELIVER__ = d; window.__QV_RICHTEXT_DELIVER_FROM_HOST__ = h;"));
  Json video;
  ASSERT_TRUE(waitUntil(
      [&] {
        // A snapshot is known to exist here, since the image was found in one, so it is read
        // without a check.
        for (const Json& op : view.state->latestSnapshot()->content())
          if (op.contains("insert") && op["insert"].is_object() && op["insert"].contains("video")) video = op;
        return !video.is_null();
      },
      10000));
  EXPECT_EQ(video["attributes"].value("width", ""), "300") << video.dump();
  EXPECT_EQ(video["attributes"].value("height", ""), "200") << video.dump();
  const auto clip = view.state->mediaRegistry()->pathForToken(QString::fromStdString(video["insert"]["video"]));
  ASSERT_TRUE(clip.has_value());
  // The stored file keeps the ending of the pasted name.
  EXPECT_TRUE(clip->endsWith(QLatin1String(".mp4")));
}

TEST(RichTextWebViewState, TheGateEndsInItsFinalStateAndFocusBlockingTakesTheFocusAtOnce) {
  View view;
  view.start();
  ASSERT_TRUE(view.becomesReady());
  // The gate is one object shared by the whole process. What this test acquires or registers has
  // to be given back, or later tests would start with a blocked page.
  auto* gate = DesktopPlatformViewPointerGate::instance();
  int downs = 0;
  // The listener refers to a local counter, so it must be removed under the same key before the
  // test ends.
  gate->addOutsidePointerListener(1, [&] { ++downs; });
  const QString blockedCheck =
      QStringLiteral("if (!document.getElementById('__qv_pointer_gate__')) throw new Error('not blocked');");
  const QString freeCheck =
      QStringLiteral("if (document.getElementById('__qv_pointer_gate__')) throw new Error('still blocked');");

  // On, off and on again before the first script is back: the page ends blocked.
  gate->acquire(false);
  gate->release(false);
  // The three calls run without returning to the event loop, so the later two arrive while the
  // first script is out and are merged by the reconciler. The last wish, blocked, must win.
  gate->acquire(false);
  ASSERT_TRUE(view.pageHolds(blockedCheck));
  await(view.state->host()->runJavaScript(
      QStringLiteral("document.body.dispatchEvent(new PointerEvent('pointerdown', {bubbles: true}));")));
  // The press goes from the page to the host as a message, so it arrives some time after the
  // script has returned.
  EXPECT_TRUE(waitUntil([&] { return downs == 1; }, 10000));
  gate->release(false);
  ASSERT_TRUE(view.pageHolds(freeCheck));
  await(view.state->host()->runJavaScript(
      QStringLiteral("document.body.dispatchEvent(new PointerEvent('pointerdown', {bubbles: true}));")));
  // Leaves time for a press that was wrongly reported to arrive before the count is checked.
  waitUntil([] { return false; }, 200);
  EXPECT_EQ(downs, 1);
  gate->removeOutsidePointerListener(1);

  // Focus blocking takes the keyboard from the page at once.
  view.window.requestActivate();
  requestRichTextWebViewSurfaceFocus(view.state->host()->surface());
  // The surface must really hold the focus first, or its loss below would prove nothing.
  ASSERT_TRUE(waitUntil([&] { return view.state->host()->surface()->hasActiveFocus(); }, 5000));
  gate->acquire(true);
  // Checked straight after acquire, with no wait: the focus is taken within the call itself and
  // does not depend on a script coming back from the page.
  EXPECT_FALSE(view.state->host()->surface()->hasActiveFocus());
  EXPECT_TRUE(view.state->focusBlocked());
  // Uses the same flag as the acquire, so the focus block is given back along with the gate.
  gate->release(true);
}

}  // namespace
}  // namespace korvella::quill
