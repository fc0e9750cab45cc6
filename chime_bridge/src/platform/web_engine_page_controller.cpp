/*
 * Runs JavaScript in the meeting page and turns the page's later answer into the result of a
 * coroutine. evaluateAsyncFunction files an Outcome under a new call id, starts the script and
 * suspends; the answer comes back through the channel object to settle, which ends the call in
 * finish. The timeout, the loss of the page and the destructor end calls in finish too, and the
 * first of them to come removes the entry, so later ones find nothing to do. Page events arrive
 * over the same channel but go straight to the event sink.
 */
#include "chime_bridge/src/platform/web_engine_page_controller.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWebChannel/QQmlWebChannel>
#include <QtWebEngineCore/QWebEngineScript>
#include <QtWebEngineCore/QWebEngineScriptCollection>

#include <coroutine>
#include <stdexcept>

namespace korvella::chime {

// What the page may call: the settlement of an evaluation and its event handler. Nothing else is exposed.
class PageChannelObject : public QObject {
  Q_OBJECT
 public:
  explicit PageChannelObject(WebEnginePageController* owner) : owner_(owner) {}
  Q_INVOKABLE void settle(int callId, bool ok, const QString& payload) { owner_->settle(callId, ok, payload); }
  Q_INVOKABLE void pageEvent(const QString& payload) { owner_->pageEvent(payload); }

 private:
  WebEnginePageController* owner_;
};

// Held by both pending_ and the suspended coroutine: finish erases the map entry first, and the
// coroutine reads the result on a later turn.
struct WebEnginePageController::Outcome {
  bool done = false;
  std::optional<Json> value;
  std::optional<std::string> error;
  std::coroutine_handle<> waiter;
};

namespace {

struct OutcomeAwaiter {
  std::shared_ptr<WebEnginePageController::Outcome> outcome;
  // A call that finished before the co_await had no waiter to resume, so the coroutine must go on
  // without suspending.
  bool await_ready() const { return outcome->done; }
  void await_suspend(std::coroutine_handle<> handle) { outcome->waiter = handle; }
  void await_resume() const {}
};

QString webChannelSource() {
  QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The channel client stays in a closure; the page sees only the settle hook and `window.chimeBridge`.
QString bridgeScript() {
  // Calls made before the channel is connected are queued and replayed in order. A value travels
  // inside {v: ...} so that undefined, which JSON cannot hold, still gives the parsable text "{}".
  // A value that cannot be turned into JSON, such as a cyclic object, is sent as its String()
  // text.
  return QStringLiteral("(function() {\n") + webChannelSource() + QStringLiteral(R"(
  if (typeof qt === 'undefined' || !qt.webChannelTransport) return;
  var native = null;
  var queued = [];
  function send(name, args) {
    if (native) native[name].apply(native, args); else queued.push([name, args]);
  }
  Object.defineProperty(window, '__chimeSettle', {value: function(id, ok, value) {
    if (ok) {
      var text;
      try { text = JSON.stringify({v: value}); } catch (e) { text = JSON.stringify({v: String(value)}); }
      send('settle', [id, true, text]);
    } else {
      send('settle', [id, false, (value && value.message) ? String(value.message) : String(value)]);
    }
  }});
  Object.defineProperty(window, 'chimeBridge', {value: Object.freeze({
    callHandler: function(handler) {
      if (handler !== 'ChimeEventHandler' || arguments.length < 3) return;
      var data = arguments[2] === undefined ? null : arguments[2];
      var text;
      try { text = JSON.stringify([String(arguments[1]), data]); } catch (e) { return; }
      send('pageEvent', [text]);
    }
  })});
  new QWebChannel(qt.webChannelTransport, function(channel) {
    native = channel.objects.chimeNative;
    for (var i = 0; i < queued.length; ++i) native[queued[i][0]].apply(native, queued[i][1]);
    queued = [];
  });
})();
)");
}

}  // namespace

QWebEngineScript WebEnginePageController::documentStartScript(const QString& name, const QString& source) {
  QWebEngineScript script;
  script.setName(name);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  // The script defines hooks on `window` that the page's scripts and the evaluations use, so all
  // of them must run in the same world.
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(source);
  return script;
}

// The lambdas keep the bare page pointer, so they may run only while the target lives;
// evaluateAsyncFunction checks target_ before it calls run_.
WebEnginePageController::Surface WebEnginePageController::pageSurface(QWebEnginePage* page) {
  return {page, [page](QWebChannel* channel) { page->setWebChannel(channel, QWebEngineScript::MainWorld); },
          [page](const QString& name, const QString& source) {
            page->scripts().insert(documentStartScript(name, source));
          },
          [page](const QString& script) { page->runJavaScript(script, QWebEngineScript::MainWorld); }};
}

WebEnginePageController::WebEnginePageController(QWebEnginePage* page, EventSink events,
                                                 std::chrono::milliseconds answerTimeout)
    : WebEnginePageController(pageSurface(page), std::move(events), answerTimeout) {}

WebEnginePageController::WebEnginePageController(Surface surface, EventSink events,
                                                 std::chrono::milliseconds answerTimeout)
    : target_(surface.target), run_(std::move(surface.run)), events_(std::move(events)), answerTimeout_(answerTimeout) {
  channelObject_ = new PageChannelObject(this);
  channelObject_->setParent(this);
  // The QML view takes only this kind of channel; a page takes it as well.
  channel_ = new QQmlWebChannel(this);
  // The name must match `channel.objects.chimeNative` in the bridge script. The object is
  // registered before the page gets the channel, so the client finds it when it connects.
  channel_->registerObject(QStringLiteral("chimeNative"), channelObject_);
  surface.setChannel(channel_);
  surface.addDocumentStartScript(QStringLiteral("chime-bridge"), bridgeScript());
  connect(surface.target, &QObject::destroyed, this, [this] {
    // finish erases the entry it is given, so the iterator has to move on before the call.
    for (auto it = pending_.begin(); it != pending_.end();)
      finish((it++)->first, std::nullopt, "The meeting page is gone");
  });
}

WebEnginePageController::~WebEnginePageController() {
  while (!pending_.empty()) finish(pending_.begin()->first, std::nullopt, "The meeting page is gone");
}

QCoro::Task<Json> WebEnginePageController::evaluateAsyncFunction(QString body) {
  if (!target_) throw std::runtime_error("The meeting page is gone");
  const int callId = nextCallId_++;
  auto outcome = std::make_shared<Outcome>();
  // Filed before the script starts, so that an answer finds its entry however early it comes.
  pending_.emplace(callId, outcome);
  // The timer is not cancelled by an answer; it then fires for an id that is no longer pending and
  // does nothing.
  QTimer::singleShot(answerTimeout_, this, [this, callId] { finish(callId, std::nullopt, "no answer"); });
  // The body is put in last, so a "%1" inside it is left as it is. The line break after it keeps a
  // closing "//" comment in the body from swallowing the brace.
  run_(QStringLiteral("(function() { var id = %1; (async function() {\n%2\n})().then("
                                      "function(v) { window.__chimeSettle(id, true, v); }, "
                                      "function(e) { window.__chimeSettle(id, false, e); }); })();")
                           .arg(callId)
                           .arg(body));
  co_await OutcomeAwaiter{outcome};
  // From here on only the local outcome is read and no member, because the controller may be gone
  // by the time the coroutine resumes.
  if (outcome->error) throw std::runtime_error(*outcome->error);
  co_return outcome->value.value_or(Json());
}

void WebEnginePageController::finish(int callId, std::optional<Json> value, std::optional<std::string> error) {
  const auto it = pending_.find(callId);
  // A second answer, an answer after the timeout and an id that was never given out all end here.
  if (it == pending_.end()) return;
  std::shared_ptr<Outcome> outcome = it->second;
  pending_.erase(it);
  outcome->done = true;
  outcome->value = std::move(value);
  outcome->error = std::move(error);
  // Resumed on a later turn, never inside the page's channel message or this object's teardown.
  if (auto waiter = outcome->waiter) QTimer::singleShot(0, QCoreApplication::instance(), [waiter] { waiter.resume(); });
}

void WebEnginePageController::settle(int callId, bool ok, const QString& payload) {
  if (!ok) {
    finish(callId, std::nullopt, payload.toStdString());
    return;
  }
  // With exceptions turned off, text that is not JSON gives a discarded value. {"v":5} answers 5,
  // and "{}" (an undefined result) answers null.
  const Json wrapper = Json::parse(payload.toStdString(), nullptr, false);
  if (wrapper.is_discarded() || !wrapper.is_object()) {
    finish(callId, std::nullopt, "The meeting page gave an unreadable answer");
    return;
  }
  const auto it = wrapper.find("v");
  finish(callId, it == wrapper.end() ? Json() : *it, std::nullopt);
}

void WebEnginePageController::pageEvent(const QString& payload) {
  const Json call = Json::parse(payload.toStdString(), nullptr, false);
  // The payload is a two-part array of event name and data, like ["name", {...}]. Any other shape
  // is dropped without an answer, as the page waits for none.
  if (call.is_discarded() || !call.is_array() || call.size() < 2 || !call[0].is_string() || !events_) return;
  events_(call[0].get<std::string>(), call[1]);
}

}  // namespace korvella::chime

#include "web_engine_page_controller.moc"
