#include "chime_bridge/src/platform/chime_platform_invoker.h"

#include <exception>
#include <variant>

#include "chime_bridge/src/platform/js_runtime_adapter.h"
#include "extensions/src/logger.h"

namespace korvella::chime {

namespace {

constexpr std::string_view kJsonStart = "__JSON_START__";
constexpr std::string_view kJsonEnd = "__JSON_END__";

QString q(const std::string& text) { return QString::fromStdString(text); }

MethodChannelResponse fromAnswerObject(const Json& map) {
  MethodChannelResponse response;
  const auto result = map.find("result");
  response.result = result != map.end() && result->is_boolean() && result->get<bool>();
  if (const auto args = map.find("arguments"); args != map.end()) response.arguments = *args;
  if (const auto error = map.find("error"); error != map.end() && !error->is_null())
    response.error = error->is_string() ? error->get<std::string>() : JsRuntimeAdapter::jsonText(*error);
  return response;
}

struct Decoded {
  MethodChannelResponse response;
  bool answerObject = false;
};

Decoded decode(const Json& value) {
  if (value.is_null()) {
    log::debug("ChimePlatformInvoker: no value, taken as success");
    return {MethodChannelResponse::success(), false};
  }
  if (value.is_object()) {
    log::debug("ChimePlatformInvoker: answer object");
    return {fromAnswerObject(value), true};
  }
  std::string text = value.is_string() ? value.get<std::string>() : JsRuntimeAdapter::jsonText(value);
  const auto start = text.find(kJsonStart);
  const auto end = text.find(kJsonEnd);
  if (start != std::string::npos && end != std::string::npos) {
    if (end < start + kJsonStart.size()) {
      log::debug("ChimePlatformInvoker: markers out of order, raw value taken as success");
      return {MethodChannelResponse::success(value), false};
    }
    text = text.substr(start + kJsonStart.size(), end - start - kJsonStart.size());
  }
  const Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    log::debug("ChimePlatformInvoker: answer is not JSON, raw value taken as success");
    return {MethodChannelResponse::success(value), false};
  }
  if (parsed.is_object()) {
    log::debug("ChimePlatformInvoker: answer object from text");
    return {fromAnswerObject(parsed), true};
  }
  log::debug("ChimePlatformInvoker: JSON value taken as success");
  return {MethodChannelResponse::success(parsed), false};
}

}  // namespace

MethodChannelResponse ChimePlatformInvoker::parseDesktopResult(const Json& value, bool requireAnswerObject) {
  Decoded decoded = decode(value);
  if (requireAnswerObject && !decoded.answerObject)
    return MethodChannelResponse::failure("Desktop JS bridge: the page gave no answer object");
  return decoded.response;
}

QCoro::Task<Json> ChimePlatformInvoker::evaluateWithOverlay(const std::string& method, QString body) {
  const bool overlay = method == "startContentShare" || method == "changeContentShare";
  if (!overlay || !visibility_) co_return co_await evaluator_(std::move(body));
  // The share picker needs the page on screen; it is hidden again whatever the outcome.
  visibility_(true);
  std::exception_ptr failure;
  Json value;
  try {
    value = co_await evaluator_(std::move(body));
  } catch (...) {
    failure = std::current_exception();
  }
  visibility_(false);
  if (failure) std::rethrow_exception(failure);
  co_return value;
}

QCoro::Task<MethodChannelResponse> ChimePlatformInvoker::invoke(std::string method, Json arguments) {
  const QString name = q(method);
  if (starter_) {
    std::exception_ptr failure;
    try {
      co_await starter_();
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      const std::string error = log::errorText(failure);
      co_await diagnostics_.log(QStringLiteral("desktop.invoke"), QStringLiteral("initDesktopEngine failed"), q(error));
      co_return MethodChannelResponse::failure("Failed to initialize desktop engine: " + error);
    }
  }
  const Json loggable = JsRuntimeAdapter::loggableArguments(method, arguments);
  co_await diagnostics_.log(
      QStringLiteral("desktop.invoke"),
      QStringLiteral("method=") + name + QStringLiteral(" start args=") + q(JsRuntimeAdapter::jsonText(loggable)));
  const auto expression = [&]() -> std::variant<std::optional<std::string>, std::exception_ptr> {
    try {
      return JsRuntimeAdapter::buildCall(method, arguments);
    } catch (...) {
      return std::current_exception();
    }
  }();
  std::exception_ptr failure;
  if (const auto* built = std::get_if<std::optional<std::string>>(&expression)) {
    if (!*built) {
      co_await diagnostics_.log(QStringLiteral("desktop.invoke"),
                                QStringLiteral("method=") + name + QStringLiteral(" missing_js_mapping"));
      co_return MethodChannelResponse::failure("Desktop JS bridge: no mapping for method " + method);
    }
    try {
      const bool strict = JsRuntimeAdapter::needsExplicitAnswer(method);
      const std::string consoleText = JsRuntimeAdapter::buildCall(method, loggable).value_or(**built);
      const std::string wrapped = JsRuntimeAdapter::wrapAsyncIife(**built, consoleText, !strict);
      const Json value = co_await evaluateWithOverlay(method, q("return await (" + wrapped + ");"));
      MethodChannelResponse response = parseDesktopResult(value, strict);
      log::debug("ChimePlatformInvoker: " + method + " answered result=" + (response.result ? "true" : "false"));
      co_await diagnostics_.log(QStringLiteral("desktop.invoke"),
                                QStringLiteral("method=") + name + QStringLiteral(" completed result=") +
                                    (response.result ? QStringLiteral("true") : QStringLiteral("false")) +
                                    QStringLiteral(" error=") + q(response.error.value_or("null")) +
                                    QStringLiteral(" arguments=") + q(JsRuntimeAdapter::jsonText(response.arguments)));
      co_return response;
    } catch (...) {
      failure = std::current_exception();
    }
  } else {
    failure = std::get<std::exception_ptr>(expression);
  }
  const std::string error = log::errorText(failure);
  log::debug("ChimePlatformInvoker: " + method + " threw: " + error);
  co_await diagnostics_.log(QStringLiteral("desktop.invoke"),
                            QStringLiteral("method=") + name + QStringLiteral(" threw"), q(error));
  co_return MethodChannelResponse::failure(error);
}

QCoro::Task<std::optional<std::vector<Json>>> ChimePlatformInvoker::listAudioDevices() {
  const MethodChannelResponse response = co_await invoke("listAudioDevices");
  if (!response.result || response.arguments.is_null()) co_return std::nullopt;
  if (!response.arguments.is_array()) throw std::invalid_argument("listAudioDevices: arguments is not a list");
  std::vector<Json> devices;
  for (const Json& device : response.arguments) {
    if (!device.is_object()) throw std::invalid_argument("listAudioDevices: a device is not a map");
    devices.push_back(device);
  }
  co_return devices;
}

}  // namespace korvella::chime
