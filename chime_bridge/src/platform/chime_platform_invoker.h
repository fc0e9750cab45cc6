// Every outgoing bridge call on the desktop: makes sure the desktop meeting runtime is up, turns the method into
// a call in the meeting page, evaluates it and decodes the answer. Each step writes its diagnostics line and
// waits for it. Never raises for a page or runtime failure: those answer `result` false with the reason.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "chime_bridge/src/logging/chime_diagnostics.h"
#include "chime_bridge/src/platform/method_channel_response.h"

namespace korvella::chime {

class ChimePlatformInvoker {
 public:
  // Runs a script body as an async function in the meeting page and gives its value (null for none); throws
  // std::exception with the evaluation's error text.
  using Evaluator = std::function<QCoro::Task<Json>(QString body)>;
  // Starts the desktop runtime when it is not up; throws when it cannot.
  using RuntimeStarter = std::function<QCoro::Task<>()>;
  // Shows (true) or hides (false) the meeting page over the application.
  using PageVisibility = std::function<void(bool visible)>;

  ChimePlatformInvoker(Evaluator evaluator, ChimeDiagnostics& diagnostics)
      : evaluator_(std::move(evaluator)), diagnostics_(diagnostics) {}

  void setRuntime(RuntimeStarter starter, PageVisibility visibility) {
    starter_ = std::move(starter);
    visibility_ = std::move(visibility);
  }

  QCoro::Task<MethodChannelResponse> invoke(std::string method, Json arguments = nullptr);
  // The device maps of a successful "listAudioDevices", else none. Throws std::invalid_argument when the page's
  // `arguments` is not a list of maps.
  QCoro::Task<std::optional<std::vector<Json>>> listAudioDevices();

  // The page's value as an answer: a map is read as the answer object, a text may carry it between
  // "__JSON_START__" and "__JSON_END__", any other value is a success carrying it. With `requireAnswerObject`
  // only an answer object whose "result" is true succeeds.
  static MethodChannelResponse parseDesktopResult(const Json& value, bool requireAnswerObject = false);

 private:
  QCoro::Task<Json> evaluateWithOverlay(const std::string& method, QString body);

  Evaluator evaluator_;
  ChimeDiagnostics& diagnostics_;
  RuntimeStarter starter_;
  PageVisibility visibility_;
};

}  // namespace korvella::chime
