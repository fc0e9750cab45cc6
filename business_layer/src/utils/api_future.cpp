/*
 * Routes failures of service calls to the user or the log. Each hook is a function-local static
 * handed out by reference, so assigning through the accessor replaces what later calls use. The
 * accepted template in the header picks the path: transport errors, refusals and other exceptions
 * each have their own function here.
 */
#include "business_layer/src/utils/api_future.h"

#include "extensions/src/logger.h"

namespace korvella::bl {

std::function<void(const std::optional<QString>&)>& toastFunc() {
  static std::function<void(const std::optional<QString>&)> fn = [](const std::optional<QString>&) {};
  return fn;
}

std::function<void(const QString&)>& successToastFunc() {
  static std::function<void(const QString&)> fn = [](const QString&) {};
  return fn;
}

std::function<QString()>& connectionTimeout() {
  static std::function<QString()> fn = [] { return QStringLiteral("Connection timeout"); };
  return fn;
}

void toastTransportError(const dal::HttpError& error) {
  using dal::HttpErrorType;
  const auto& toast = toastFunc();
  if (!toast) return;
  switch (error.type) {
    case HttpErrorType::connectionTimeout:
    case HttpErrorType::sendTimeout:
    case HttpErrorType::receiveTimeout:
      // An empty text hook still gives a toast, with an empty string rather than nullopt.
      toast(connectionTimeout() ? connectionTimeout()() : QString());
      return;
    default:
      toast(error.message.isEmpty() ? std::nullopt : std::optional<QString>(error.message));
  }
}

namespace detail {

void logUnexpected(const std::exception& error) {
  log::error(std::string("Maybe an unexpected error: ") + error.what());
}

void toastRefusal(int code, const QString& message, const std::function<bool(int)>& showToast) {
  // An empty predicate lets each refusal show; one returning false silences only the toast, since
  // accepted still throws.
  if (showToast && !showToast(code)) return;
  if (const auto& toast = toastFunc()) toast(message);
}

}  // namespace detail
}  // namespace korvella::bl
