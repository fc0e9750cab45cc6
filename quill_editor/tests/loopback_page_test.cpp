// The packaged editor page on the real browser engine, served by the runtime loader and talking through the host
// transport: the load's secret header comes from the profile, the envelopes pass the load's capability.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtWebChannel/QQmlWebChannel>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

#include "quill_editor/controller/rich_text_transport.h"
#include "quill_editor/host/web_channel_handler.h"
#include "quill_editor/media/media_resource_registry.h"
#include "quill_editor/protocol/codec.h"
#include "quill_editor/runtime/runtime_loader.h"
#include "quill_editor/tests/editor_page.h"
#include "tools/testing/await.h"

namespace korvella::quill {
namespace {

using korvella::testing::await;

// Adds the load's secret to each request made through the profile it is set on, so the page itself
// needs no part in sending it.
class LoadSecret final : public QWebEngineUrlRequestInterceptor {
 public:
  explicit LoadSecret(QByteArray secret) : secret_(std::move(secret)) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override { info.setHttpHeader(kLoadSecretHeader, secret_); }

 private:
  QByteArray secret_;
};

// Drops whatever the transport sends towards the page; the test looks only at what comes in from
// it.
class NoHost final : public RichTextWebViewHost {
 public:
  QCoro::Task<> deliverProtocol(std::string) override { co_return; }
  QCoro::Task<> wakeEditingSession(bool) override { co_return; }
};

TEST(LoopbackPage, ThePackagedPageReachesReadyOverTheLoaderAndTheBridge) {
  QTemporaryDir cache, media;
  // The same capability goes to the transport here and, as token and nonce, into the runtime
  // options below. With two different ones the page's envelopes would not match what the transport
  // expects.
  const auto capability = BridgeCapability::create();
  NoHost host;
  HostedRichTextTransport transport(host, capability);
  std::vector<std::string> types;
  // Listening starts before the page exists, so an early message cannot be missed. Only text that
  // decodes as a protocol message is counted, so a malformed "ready" would not pass the test.
  auto sub = transport.inbound().listen([&](const std::string& text) {
    const auto parsed = decodeProtocolMessage(text);
    if (std::holds_alternative<ProtocolParseSuccess>(parsed)) types.push_back(Json::parse(text).value("type", ""));
  });
  MediaResourceRegistry registry({}, {});
  RuntimeAssetSource source = RuntimeAssetSource::packaged();
  source.readAsset = [](const QString&) { return testing::pngBytes(32, 32); };
  NativeRuntimeLoader loader(cache.filePath(QStringLiteral("richtext_webview_runtime")), media.path(), source);
  RuntimeLoadOptions options;
  options.bootstrap.token = QString::fromStdString(capability.token);
  options.bootstrap.placeholder = QStringLiteral("Write something");
  options.nonce = QString::fromStdString(capability.nonce);
  options.emoji = {{QStringLiteral("smile"), QStringLiteral("assets/images/emoji/smile.png")}};
  // The runtime files are written to the cache first, with token, nonce and emoji already set, and
  // only then does the server start.
  await(loader.materializeRuntimeToCache(options));
  const QString url = await(loader.startLocalServer(registry));

  WebChannelHandler bridge([&](const QString& raw) { transport.handleRawBridgeMessage(raw.toStdString()); });
  QQmlWebChannel channel;
  // The page looks the bridge up under this name, so it has to be the same on both sides.
  channel.registerObject(QStringLiteral("QvRichTextBridge"), &bridge);
  LoadSecret secret(loader.loadSecret());
  QQuickView window;
  window.resize(640, 400);
  QQmlComponent component(window.engine());
  // The view is built from QML so that the script can be made with WebEngine.script(). Injecting
  // it at document creation in the main world defines QWebChannel before the page's own scripts
  // run.
  component.setData(R"QML(
import QtQuick
import QtWebEngine
WebEngineView {
  profile: WebEngineProfile { offTheRecord: true }
  function addScript(source) {
    var s = WebEngine.script();
    s.name = "qwebchannel";
    s.sourceCode = source;
    s.injectionPoint = WebEngineScript.DocumentCreation;
    s.worldId = WebEngineScript.MainWorld;
    userScripts.insert(s);
  }
}
)QML",
                    QUrl(QStringLiteral("qrc:/loopback_page_test/View.qml")));
  // Owned here: setParentItem sets only the visual parent, so the view lives until the reset at
  // the end.
  std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create(window.engine()->rootContext())));
  ASSERT_TRUE(view) << component.errorString().toStdString();
  view->setParentItem(window.contentItem());
  view->setSize(QSizeF(640, 400));
  // Interceptor, channel and channel script are all in place before the url is set, because
  // setting it starts the load and the very first request already needs the header.
  view->property("profile").value<QQuickWebEngineProfile*>()->setUrlRequestInterceptor(&secret);
  view->setProperty("webChannel", QVariant::fromValue(&channel));
  QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  ASSERT_TRUE(channelScript.open(QIODevice::ReadOnly));
  QMetaObject::invokeMethod(view.get(), "addScript", Q_ARG(QVariant, QString::fromUtf8(channelScript.readAll())));
  window.show();
  view->setProperty("url", QUrl(url));

  EXPECT_TRUE(testing::waitUntil([&] { return std::find(types.begin(), types.end(), "ready") != types.end(); }, 20000))
      << "the page never reported ready";
  // The view goes while the server, the channel, the bridge and the interceptor it uses still
  // exist; only then is the loader closed.
  view.reset();
  await(loader.close());
}

}  // namespace
}  // namespace korvella::quill
