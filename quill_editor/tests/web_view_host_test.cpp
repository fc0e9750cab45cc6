// The editor's browser surface on the real engine: the packaged page over the loader, scripts that throw, no new
// windows, and main-frame navigations away from the page handed off.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

#include "quill_editor/bridge/async_bool_reconciler.h"
#include "quill_editor/controller/rich_text_editor_controller.h"
#include "quill_editor/host/windows_rich_text_web_view_host.h"
#include "quill_editor/media/media_resource_registry.h"
#include "quill_editor/protocol/codec.h"
#include "quill_editor/runtime/runtime_loader.h"
#include "quill_editor/tests/editor_page.h"
#include "tools/testing/await.h"

namespace korvella::quill {
namespace {

using korvella::testing::await;

TEST(WebViewHost, LoadsThePageKeepsItsOriginAndReportsScriptErrors) {
  QTemporaryDir cache, media;
  QQuickView window;
  window.resize(640, 400);
  QQuickWebEngineProfile profile;  // off the record: tests leave no browser data behind
  profile.setUrlRequestInterceptor(richTextLoadSecrets());
  const auto capability = BridgeCapability::create();
  QList<QUrl> handedOff;
  int gateDowns = 0;
  std::vector<std::string> types;
  std::unique_ptr<HostedRichTextTransport> transport;
  WindowsRichTextWebViewHost host(
      {.onBridgeMessage = [&](const QString& raw) { transport->handleRawBridgeMessage(raw.toStdString()); },
       .onPointerGate = [&] { ++gateDowns; },
       .onNavigationHandOff = [&](const QUrl& url) { handedOff << url; }},
      *window.engine(), &profile);
  transport = std::make_unique<HostedRichTextTransport>(host, capability);
  auto sub = transport->inbound().listen([&](const std::string& text) {
    if (std::holds_alternative<ProtocolParseSuccess>(decodeProtocolMessage(text)))
      types.push_back(Json::parse(text).value("type", ""));
  });
  host.surface()->setParentItem(window.contentItem());
  host.surface()->setSize(QSizeF(640, 400));
  window.show();

  MediaResourceRegistry registry({}, {});
  RuntimeAssetSource source = RuntimeAssetSource::packaged();
  source.readAsset = [](const QString&) { return testing::pngBytes(32, 32); };
  NativeRuntimeLoader loader(cache.filePath(QStringLiteral("richtext_webview_runtime")), media.path(), source);
  RuntimeLoadOptions options;
  options.bootstrap.token = QString::fromStdString(capability.token);
  options.nonce = QString::fromStdString(capability.nonce);
  await(loader.materializeRuntimeToCache(options));
  const QUrl url(await(loader.startLocalServer(registry)));
  richTextLoadSecrets()->add(loader.port(), loader.requestSecret());
  // Commands sent before the page is up wait for its ready event, then each gets its own answer.
  RichTextEditorController controller(*transport, [&](bool keep) { return transport->wakeEditingSession(keep); });
  auto early = controller.getSnapshot();
  auto selection = controller.getSelection();
  await(host.loadUrl(url));
  EXPECT_NO_THROW(await(std::move(early)));
  EXPECT_NO_THROW(await(std::move(selection)));
  EXPECT_TRUE(controller.isReady());
  ASSERT_TRUE(testing::waitUntil([&] { return std::find(types.begin(), types.end(), "ready") != types.end(); }, 20000));

  try {
    await(host.runJavaScript(QStringLiteral("throw new Error('boom');")));
    ADD_FAILURE() << "a throwing script succeeded";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "boom");
  }
  EXPECT_NO_THROW(await(host.runJavaScript(
      QStringLiteral("if (window.open('http://127.0.0.1:9/') !== null) throw new Error('a window opened');"))));

  // A click into the page while the gate is on comes back through "QvPointerGate".
  await(host.runJavaScript(buildPointerGateJs(true)));
  await(host.runJavaScript(QStringLiteral("document.body.dispatchEvent(new PointerEvent('pointerdown', {bubbles: true}));")));
  EXPECT_TRUE(testing::waitUntil([&] { return gateDowns == 1; }, 5000)) << gateDowns;

  const QUrl away(QStringLiteral("http://127.0.0.1:%1/index.html").arg(loader.port() + 1));
  await(host.runJavaScript(QStringLiteral("location.href = '%1';").arg(away.toString())));
  EXPECT_TRUE(testing::waitUntil([&] { return !handedOff.isEmpty(); }, 5000));
  EXPECT_EQ(handedOff, QList<QUrl>{away});
  EXPECT_EQ(host.surface()->property("url").toUrl(), url);
  EXPECT_FALSE(host.allowNavigation(away, true));
  EXPECT_TRUE(host.allowNavigation(away, false));

  await(controller.dispose());
  EXPECT_THROW(await(controller.focus()), std::exception);
  richTextLoadSecrets()->remove(loader.port());
  host.dispose();
  EXPECT_THROW(await(host.runJavaScript(QStringLiteral("1"))), StateError);
  await(loader.close());
}

// The view's answers come through the event queue: one given twice, or given in the same turn as the view's
// disposal, still resumes its script once, and a host destroyed with a script running resumes nothing.
TEST(WebViewHost, EachScriptIsAnsweredOnceWhateverComesAfterIt) {
  QQuickView window;
  QQuickWebEngineProfile profile;  // off the record
  auto host = std::make_unique<WindowsRichTextWebViewHost>(RichTextWebViewHostCallbacks{}, *window.engine(), &profile);
  const QVariantMap ok{{QStringLiteral("ok"), true}};
  const QVariantMap failed{{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("late")}};

  // Scripts 1 and 2; their answers are given here before the page's own.
  QCoro::Task<> first = host->runJavaScript(QStringLiteral("void 0"));
  QCoro::Task<> second = host->runJavaScript(QStringLiteral("void 0"));
  host->scriptFinished(1, ok);
  host->scriptFinished(1, ok);
  EXPECT_NO_THROW(await(std::move(first)));
  host->scriptFinished(2, failed);
  host->dispose();
  try {
    await(std::move(second));
    ADD_FAILURE() << "a failed script succeeded";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "late");
  }
  testing::waitUntil([] { return false; }, 100);
  EXPECT_THROW(await(host->runJavaScript(QStringLiteral("1"))), StateError);

  // Still running when its host goes: nothing is left to resume it.
  auto other = std::make_unique<WindowsRichTextWebViewHost>(RichTextWebViewHostCallbacks{}, *window.engine(), &profile);
  bool resumed = false;
  auto pending = [](WindowsRichTextWebViewHost& h, bool& flag) -> QCoro::Task<> {
    try {
      co_await h.runJavaScript(QStringLiteral("void 0"));
    } catch (...) {
    }
    flag = true;
  }(*other, resumed);
  other.reset();
  testing::waitUntil([] { return false; }, 100);
  EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace korvella::quill
