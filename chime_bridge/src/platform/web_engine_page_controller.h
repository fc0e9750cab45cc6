// The meeting page in the embedded browser, as a page controller. The browser's own script evaluation does not
// await promises, so each evaluation carries a call id and the page settles it through a web channel object;
// an evaluation the page leaves unsettled fails with "no answer" after the answer timeout, so a hung page cannot
// hang a join. The same channel carries the page's events to the event sink: the page calls
// `window.chimeBridge.callHandler("ChimeEventHandler", name, data)`; a call without data is ignored.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineScript>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "chime_bridge/src/platform/chime_page_controller.h"

class QWebChannel;

namespace korvella::chime {

// The meeting page: its console is not forwarded anywhere.
class ChimeWebPage : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
};

class PageChannelObject;

class WebEnginePageController : public QObject, public ChimePageController {
  Q_OBJECT
 public:
  using EventSink = std::function<void(const std::string& event, const Json& data)>;
  static constexpr std::chrono::milliseconds kAnswerTimeout{30000};

  // How the controller reaches a page: a `QWebEnginePage`, or a QML view that runs the page in the window.
  struct Surface {
    QObject* target = nullptr;  // its going fails the calls still waiting
    std::function<void(QWebChannel*)> setChannel;
    std::function<void(const QString& name, const QString& source)> addDocumentStartScript;
    std::function<void(const QString& script)> run;
  };
  static Surface pageSurface(QWebEnginePage* page);
  // A script run at document start in the page's main frame and own world, before the page's scripts.
  static QWebEngineScript documentStartScript(const QString& name, const QString& source);

  // Installs the web channel and the document-start script; they take effect from the page's next load.
  WebEnginePageController(QWebEnginePage* page, EventSink events,
                          std::chrono::milliseconds answerTimeout = kAnswerTimeout);
  WebEnginePageController(Surface surface, EventSink events, std::chrono::milliseconds answerTimeout = kAnswerTimeout);
  ~WebEnginePageController() override;

  QCoro::Task<Json> evaluateAsyncFunction(QString body) override;

  struct Outcome;

 private:
  friend class PageChannelObject;
  void settle(int callId, bool ok, const QString& payload);
  void pageEvent(const QString& payloadJson);
  void finish(int callId, std::optional<Json> value, std::optional<std::string> error);

  QPointer<QObject> target_;
  std::function<void(const QString&)> run_;
  EventSink events_;
  std::chrono::milliseconds answerTimeout_;
  PageChannelObject* channelObject_ = nullptr;
  QWebChannel* channel_ = nullptr;
  int nextCallId_ = 1;
  std::map<int, std::shared_ptr<Outcome>> pending_;
};

}  // namespace korvella::chime
