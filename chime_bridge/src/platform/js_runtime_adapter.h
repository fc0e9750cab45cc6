// How a bridge method becomes one JavaScript expression against the meeting page's `window.chimeApp`, and how
// that expression is wrapped so that every call answers with an answer object {result, arguments, error}.
#pragma once

#include <optional>
#include <string>

#include "chime_bridge/models/chime_models.h"

namespace korvella::chime {

class JsRuntimeAdapter {
 public:
  // The expression of the method, or none for a method the page does not offer. Throws std::invalid_argument when
  // a tile id, port or frame rate is not an integer.
  static std::optional<std::string> buildCall(const std::string& method, const Json& arguments);

  // An immediately invoked async function that awaits `expression`. `consoleText` is what the page console is
  // told it calls (the expression without secrets). With `defaultAnswer` a falsy result answers
  // {result: true, ...}; without it the falsy value itself comes back, for methods that must answer explicitly.
  static std::string wrapAsyncIife(const std::string& expression, const std::string& consoleText,
                                   bool defaultAnswer = true);
  static std::string wrapAsyncIife(const std::string& expression) { return wrapAsyncIife(expression, expression); }

  // The arguments as they may be logged or shown in the page console: "join" loses "JoinToken".
  static Json loggableArguments(const std::string& method, const Json& arguments);

  // Methods whose success must be an explicit answer object with `result` true: a page that answers nothing
  // must not grant the microphone, the camera or a join.
  static bool needsExplicitAnswer(const std::string& method);

  // JSON text of a value, safe for any text it holds.
  static std::string jsonText(const Json& value);
};

}  // namespace korvella::chime
