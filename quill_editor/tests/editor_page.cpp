/*
 * Runs the editor page in a live web engine view and lets a test talk to it through the protocol.
 * A session serves the runtime files from a local HTTP server, injects the bootstrap script and
 * registers a bridge object on a web channel. Commands travel into the page as scripts, and
 * answers and events come back through the bridge, which checks them and appends them to one
 * message list. The waiting functions search that list from a given index while the event loop
 * keeps running. The server must be listening before its origin is used, and channel, request
 * filter and scripts must be in place before load() sets the URL.
 */
#include "quill_editor/tests/editor_page.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRandomGenerator>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtHttpServer/QHttpServerResponse>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>
#include <QtWebEngineQuick/QQuickWebEngineProfile>
#include <QtWebEngineQuick/QtWebEngineQuick>

#include <unistd.h>

#include "quill_editor/bridge/bootstrap_scripts.h"
#include "quill_editor/runtime/runtime_assets.h"
#include "quill_editor/runtime/runtime_loader.h"

namespace korvella::quill::testing {

namespace {

// Before the application object exists.
const bool editorEnginePrepared = [] {
  // Chromium does not start as root with its sandbox on, as often happens in containers.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // Flags already set in the environment win, so a run can choose its own.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  // Qt requires this attribute and the engine initialisation before the application object is
  // created, which is why they run during static initialisation.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QtWebEngineQuick::initialize();
  return true;
}();

}  // namespace

// Envelopes with the wrong version, token or shape are only counted, because tests may send such
// input on purpose. A proper envelope whose content the codec rejects fails the running test, as
// the page itself must speak the protocol correctly.
void BridgeObject::postMessage(const QString& envelope) {
  QElapsedTimer clock;
  clock.start();
  // Adds the time spent here to the total on each way out, including the early returns.
  const auto account = qScopeGuard([&] { hostNanos += clock.nsecsElapsed(); });
  // With exceptions turned off, unparsable text gives a discarded value, which is not an object
  // and so ends up among the refused ones.
  const Json e = Json::parse(envelope.toStdString(), nullptr, false);
  // The contains() checks must come before the indexing: `e` is const, and reading a missing key
  // of a const JSON object is undefined.
  if (!e.is_object() || !e.contains("v") || !e["v"].is_number() || e["v"].get<double>() != 1 || !e.contains("t") ||
      e["t"] != token_.toStdString() || !e.contains("p") || !e["p"].is_string()) {
    ++refused;
    return;
  }
  const std::string& text = e["p"].get_ref<const std::string&>();
  Json message = Json::parse(text, nullptr, false);
  const auto parsed = parseProtocolMessage(message);
  if (message.is_discarded() || std::holds_alternative<ProtocolParseFailure>(parsed)) {
    const std::string why =
        message.is_discarded() ? std::string("not JSON") : std::get<ProtocolParseFailure>(parsed).error.toString();
    codecFailures << QString::fromStdString(why + " in " + text);
    ADD_FAILURE() << "the codec refused " << text << ": " << why;
    return;
  }
  messages.push_back(std::move(message));
}

// The URL is recorded before the decision, so blocked requests show up in the list too. The slash
// after the origin matters: without it, port 5000 would also match port 50001.
void RequestLog::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QString url = info.requestUrl().toString();
  urls << url;
  const bool own = url.startsWith(origin_ + QLatin1Char('/'));
  if (!own) info.block(true);
}

bool waitUntil(const std::function<bool()>& done, int ms) {
  if (done()) return true;
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer poll;
  // An interval of zero checks the condition on each pass of the event loop, so page messages and
  // timers are still handled between checks. The condition may be called again after it was true,
  // so it must tolerate repeated calls.
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || clock.elapsed() > ms) loop.quit();
  });
  poll.start();
  loop.exec();
  // Asked once more after the loop, so a condition that comes true right at the deadline still
  // counts.
  return done();
}

QByteArray pngBytes(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor(80, 120, 220));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QString EditorPageSession::bootstrapScript(const PageOptions& o, const QString& token) {
  RichTextBootstrapOptions b;
  b.token = token;
  b.mediaMaxSize = o.mediaMaxSize;
  b.placeholder = o.placeholder;
  b.shellColor = QColor(o.shellColor).rgba();
  b.showCloseButton = o.showCloseButton;
  // Only the exact words "dark" and "desktop" switch these on; another value leaves them off.
  b.darkTheme = o.theme == QLatin1String("dark");
  b.titlePlaceholder = o.titlePlaceholder;
  b.desktopToolbar = o.toolbarMode == QLatin1String("desktop");
  b.visibleInsertActions = o.insertActions;
  const std::vector<RichTextEmojiDefinition> emoji{{QStringLiteral("smile"), QStringLiteral("assets/images/emoji/smile.png")},
                                                   {QStringLiteral("heart"), QStringLiteral("assets/images/emoji/heart.png")}};
  return buildRichTextTransportBootstrapJs(b) + QLatin1Char('\n') + buildEmojiDefinitionsBootstrapJs(emoji) +
         QLatin1Char('\n');
}

EditorPageSession::EditorPageSession(PageOptions options) : options_(std::move(options)) {
  ensureRuntimeAssets();
  // 32 random bytes become 43 URL-safe characters without padding. The full text is the bridge
  // token, and its first 22 characters are the nonce in the page's content policy.
  QByteArray raw(32, Qt::Uninitialized);
  QRandomGenerator::system()->generate(raw.begin(), raw.end());
  token_ = QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
  const QString nonce = token_.left(22);
  const QByteArray emoji = pngBytes(32, 32);

  // The route argument takes the rest of the path without its leading slash, which is put back
  // before matching. The order decides who answers: media, emoji, pages added by a test, then the
  // runtime files.
  server_.route(QStringLiteral("/<arg>"), [this, nonce, emoji](const QUrl& rest) {
    const QString path = QLatin1Char('/') + rest.path(QUrl::FullyEncoded);
    serverPaths << path;
    if (path.startsWith(QLatin1String("/__qv_media__/"))) {
      // The prefix has 15 characters, so skipping 14 keeps its last slash: a request for
      // "/__qv_media__/a" looks up the key "/a".
      const auto found = media.constFind(path.mid(14));
      if (found == media.constEnd()) return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
      QHttpServerResponse response(found->second.toUtf8(), found->first);
      response.setHeader("accept-ranges", "bytes");
      return response;
    }
    // One generated picture answers for all emoji names.
    if (path.startsWith(QLatin1String("/images/emoji/")))
      return QHttpServerResponse(QByteArrayLiteral("image/png"), emoji);
    if (pages.contains(path)) return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"), pages[path]);
    QFile file(QString::fromLatin1(kRuntimeAssetPrefix) +
               (path == QLatin1String("/") ? QStringLiteral("index.html") : path.mid(1)));
    if (!file.open(QIODevice::ReadOnly)) return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    QByteArray body = file.readAll();
    if (path == QLatin1String("/index.html") || path == QLatin1String("/")) {
      const QByteArray title = "<title>Korvella Rich Text</title>";
      // The policy is added right behind the title because a meta policy governs only what follows
      // it in the document. Only the index page gets it; pages added by a test have already been
      // returned as they are.
      const int at = body.indexOf(title);
      if (at >= 0) {
        body.insert(at + title.size(),
                    QStringLiteral("\n    <meta http-equiv=\"Content-Security-Policy\" content=\"%1\">")
                        .arg(buildContentSecurityPolicy(nonce))
                        .toUtf8());
      }
    }
    return QHttpServerResponse(contentTypeFor(path), body);
  });
  // Port 0 lets the system pick a free port, so sessions can run side by side. origin() depends on
  // the result, so the request log is created after this.
  port_ = server_.listen(QHostAddress::LocalHost, 0);

  bridge_ = std::make_unique<BridgeObject>(token_);
  log_ = std::make_unique<RequestLog>(origin());
  channel_ = std::make_unique<QQmlWebChannel>();
  channel_->registerObject(QStringLiteral("QvRichTextBridge"), bridge_.get());

  window_ = std::make_unique<QQuickView>();
  window_->setResizeMode(QQuickView::SizeRootObjectToView);
  window_->resize(720, 520);
  QQmlComponent component(window_->engine());
  // Script results arrive asynchronously, so run() sends the caller's id back with the result
  // through scriptDone. The profile is off the record, which keeps a session from finding stored
  // data of an earlier one.
  component.setData(R"QML(
import QtQuick
import QtWebEngine
WebEngineView {
  id: view
  signal scriptDone(int id, var result)
  signal consoleError(string text)
  profile: WebEngineProfile { offTheRecord: true }
  function run(id, script) { runJavaScript(script, function (result) { view.scriptDone(id, result) }) }
  function addScript(name, source) {
    var s = WebEngine.script();
    s.name = name;
    s.sourceCode = source;
    s.injectionPoint = WebEngineScript.DocumentCreation;
    s.worldId = WebEngineScript.MainWorld;
    userScripts.insert(s);
  }
  onJavaScriptConsoleMessage: function (level, message, line, source) {
    if (level === WebEngineView.ErrorMessageLevel) view.consoleError(source + ":" + line + " " + message)
  }
}
)QML",
                    QUrl(QStringLiteral("qrc:/editor_page_test/View.qml")));
  auto* item = qobject_cast<QQuickItem*>(component.create(window_->engine()->rootContext()));
  // If the QML cannot be created, the constructor stops before setting view_, and load() then
  // returns false.
  if (!item) {
    ADD_FAILURE() << component.errorString().toStdString();
    return;
  }
  view_ = item;
  item->setParentItem(window_->contentItem());
  item->setSize(QSizeF(720, 520));
  // These signals are declared in QML and have no C++ member pointer, so they are connected by
  // name.
  QObject::connect(item, SIGNAL(consoleError(QString)), bridge_.get(), SLOT(consoleError(QString)));
  QObject::connect(item, SIGNAL(scriptDone(int, QVariant)), bridge_.get(), SIGNAL(scriptDone(int, QVariant)));
  bridge_->console = &consoleErrors;
  item->setProperty("webChannel", QVariant::fromValue(static_cast<QQmlWebChannel*>(channel_.get())));
  if (auto* profile = item->property("profile").value<QQuickWebEngineProfile*>()) {
    profile->setUrlRequestInterceptor(log_.get());
  }
  QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  channelScript.open(QIODevice::ReadOnly);
  // Both scripts are injected at document creation in the main world, so they run before the
  // page's own scripts and share its globals. The channel library is inserted ahead of the
  // bootstrap.
  QMetaObject::invokeMethod(item, "addScript", Q_ARG(QVariant, QStringLiteral("qwebchannel")),
                            Q_ARG(QVariant, QString::fromUtf8(channelScript.readAll())));
  QMetaObject::invokeMethod(item, "addScript", Q_ARG(QVariant, QStringLiteral("bootstrap")),
                            Q_ARG(QVariant, bootstrapScript(options_, token_)));
  window_->show();
  window_->requestActivate();
  item->forceActiveFocus();
}

EditorPageSession::~EditorPageSession() {
  // The view goes first, while the bridge, channel and request log it refers to still exist, and
  // before the window whose engine created it.
  delete view_;
  window_.reset();
}

QString EditorPageSession::origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

bool EditorPageSession::load(const QString& path) {
  if (!view_) return false;
  view_->setProperty("url", QUrl(origin() + path));
  // The search starts at the first message, so a ready event that came in before the wait began is
  // found as well. After 20 seconds without one, the null result becomes false.
  return !waitForEvent("ready", 0, 20000).is_null();
}

QVariant EditorPageSession::js(const QString& script) {
  const int id = ++counter_;
  QVariant result;
  bool done = false;
  auto connection = QObject::connect(bridge_.get(), &BridgeObject::scriptDone, [&](int doneId, const QVariant& v) {
    // A late result of an earlier script that ran out of time carries another id and is ignored.
    if (doneId != id) return;
    result = v;
    done = true;
  });
  QMetaObject::invokeMethod(view_, "run", Q_ARG(QVariant, id), Q_ARG(QVariant, script));
  if (!waitUntil([&] { return done; }, 10000)) ADD_FAILURE() << "script did not return: " << script.toStdString();
  // The handler refers to local variables, so it must be disconnected before they go out of scope.
  QObject::disconnect(connection);
  return result;
}

std::string EditorPageSession::nextId() { return "t" + std::to_string(++counter_); }

Json EditorPageSession::command(const ProtocolCommand& command) {
  // Noted before sending, because js() runs the event loop and the response may arrive before it
  // returns.
  const std::size_t from = bridge_->messages.size();
  const std::string text = encodeProtocolMessage(command);
  js(buildDeliverProtocolJs(QString::fromStdString(text)));
  const std::string id = command.id();
  return waitFor([&](const Json& m) { return m.value("kind", "") == "response" && m.value("id", "") == id; }, from);
}

// Builds the message by hand instead of going through the encoder, so a test can also send types
// and payloads that no command class would produce.
Json EditorPageSession::command(std::string_view type, Json payload) {
  const std::size_t from = bridge_->messages.size();
  const std::string id = nextId();
  const Json message = {{"version", 2}, {"kind", "command"}, {"id", id}, {"type", type}, {"payload", payload}};
  js(buildDeliverProtocolJs(QString::fromStdString(message.dump())));
  return waitFor([&](const Json& m) { return m.value("kind", "") == "response" && m.value("id", "") == id; }, from);
}

// Returns a copy of the first matching message at or after `from`, or null when the time runs out,
// so callers must check for null.
Json EditorPageSession::waitFor(const std::function<bool(const Json&)>& test, std::size_t from, int ms) {
  Json found;
  waitUntil(
      [&] {
        for (std::size_t i = from; i < bridge_->messages.size(); ++i) {
          if (test(bridge_->messages[i])) {
            found = bridge_->messages[i];
            return true;
          }
        }
        return false;
      },
      ms);
  return found;
}

Json EditorPageSession::waitForEvent(std::string_view type, std::size_t from, int ms) {
  return waitFor([&](const Json& m) { return m.value("kind", "") == "event" && m.value("type", "") == type; }, from,
                 ms);
}

QImage EditorPageSession::screenshot() {
  // The page paints in its own process, so it gets a moment to bring its last changes to the
  // screen before the window is grabbed.
  QTest::qWait(300);
  return window_->grabWindow();
}

// Runs the script in the page that is already loaded. The token stays the same, so the bridge goes
// on accepting its messages. The script injected at document creation still holds the
// constructor's options, and those apply again on a later load().
void EditorPageSession::rebootstrap(const PageOptions& options) {
  options_ = options;
  js(bootstrapScript(options, token_));
}

}  // namespace korvella::quill::testing
