/*
 * Checks the head of a service answer and copies it into typed fields, with helpers that log a
 * failed request. readEnvelopeHead tests code, message and status in that order and throws
 * HttpResultTypeError at the first that is missing or of the wrong type, so a returned head is
 * complete.
 */
#include "data_access_layer/src/http/http_result.h"

#include <cmath>

#include "extensions/src/logger.h"

namespace korvella::dal {

HttpBusinessError::HttpBusinessError(QString message, int code) : message(std::move(message)), code(code) {
  // toString reads the members, which the initialiser list has already filled; text_ is a copy and
  // does not follow later changes to them.
  text_ = toString().toStdString();
}

QString HttpBusinessError::toString() const {
  return QStringLiteral("HttpBusinessError{message: %1, code: %2}").arg(message).arg(code);
}

namespace detail {

EnvelopeHead readEnvelopeHead(const Json& json) {
  if (!json.is_object()) throw HttpResultTypeError("The answer is not a JSON object.");
  EnvelopeHead head;
  const auto code = json.find("code");
  if (code == json.end() || !code->is_number()) throw HttpResultTypeError("The answer's \"code\" is not a number.");
  if (code->is_number_float()) {
    // 200.9 becomes 200 and -1.5 becomes -1. The range is tested before the cast because
    // converting a double that does not fit in an int is undefined behaviour.
    const double value = std::trunc(code->get<double>());
    if (!std::isfinite(value) || value > 2147483647.0 || value < -2147483648.0)
      throw HttpResultTypeError("The answer's \"code\" is out of range.");
    head.code = int(value);
  } else if (code->is_number_unsigned()) {
    const auto value = code->get<std::uint64_t>();
    // 2147483647 passes and 2147483648 is refused; unchecked, it would wrap to a negative code.
    if (value > 2147483647u) throw HttpResultTypeError("The answer's \"code\" is out of range.");
    head.code = int(value);
  } else {
    const auto value = code->get<std::int64_t>();
    if (value > 2147483647 || value < -2147483648LL) throw HttpResultTypeError("The answer's \"code\" is out of range.");
    head.code = int(value);
  }
  const auto message = json.find("message");
  if (message == json.end() || !message->is_string()) throw HttpResultTypeError("The answer's \"message\" is not a string.");
  head.message = QString::fromStdString(message->get<std::string>());
  const auto status = json.find("status");
  if (status == json.end() || !status->is_boolean()) throw HttpResultTypeError("The answer's \"status\" is not a boolean.");
  head.status = status->get<bool>();
  return head;
}

void logFailureWithCode(int code, const QString& message) {
  log::error("[HttpResult.maybeError] Request failed due to:" + std::to_string(code) + " " + message.toStdString());
}

void logFailureWithoutCode(const QString& message) {
  log::error("[HttpResult.maybeError] Request failed due to: " + message.toStdString());
}

}  // namespace detail

}  // namespace korvella::dal
