// The usual way to call a service from state and screen code: the data on
// success; a refusal shows the service's message (unless the caller declines
// its code) and fails with HttpBusinessError; a transport failure shows the
// connection text and passes on.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_types.h"
#include "provider/src/async.h"

namespace korvella::bl {

// Shows a warning toast; the default shows nothing. Start-up sets it.
std::function<void(const std::optional<QString>&)>& toastFunc();
// Shows a success toast, for an action the user asked for that went through; the default shows nothing.
std::function<void(const QString&)>& successToastFunc();
// The connection time-out text; the default is "Connection timeout".
std::function<QString()>& connectionTimeout();

// Time-outs show the connection text; other kinds show their message.
void toastTransportError(const dal::HttpError& error);

namespace detail {
void logUnexpected(const std::exception& error);
void toastRefusal(int code, const QString& message, const std::function<bool(int code)>& showToast);
}  // namespace detail

namespace detail {
// The answer of an accepted call; a refusal or a failure is toasted (or logged) and raised.
template <class T>
QCoro::Task<dal::HttpResult<T>> accepted(QCoro::Task<dal::HttpResult<T>> pending, std::function<bool(int code)> showToast) {
  std::optional<dal::HttpResult<T>> result;
  try {
    result = co_await std::move(pending);
  } catch (const dal::HttpBusinessError& e) {  // a client that refuses false envelopes itself
    toastRefusal(e.code, e.message, showToast);
    throw;
  } catch (const dal::HttpError& e) {
    toastTransportError(e);
    throw;
  } catch (const std::exception& e) {
    logUnexpected(e);
    throw;
  }
  if (!result->status) {
    toastRefusal(result->code, result->message, showToast);
    throw dal::HttpBusinessError(result->message, result->code);
  }
  co_return std::move(*result);
}
}  // namespace detail

template <class T>
QCoro::Task<T> toastError(QCoro::Task<dal::HttpResult<T>> pending, std::function<bool(int code)> showToast = {}) {
  QCoro::Task<dal::HttpResult<T>> checked = detail::accepted(std::move(pending), std::move(showToast));
  dal::HttpResult<T> result = co_await std::move(checked);
  if (!result.data) {
    const dal::HttpResultMissingDataError missing;
    detail::logUnexpected(missing);
    throw missing;
  }
  co_return std::move(*result.data);
}

// As toastError, for calls whose answer carries nothing to read: success needs no "data".
template <class T>
QCoro::Task<> toastErrorStatus(QCoro::Task<dal::HttpResult<T>> pending, std::function<bool(int code)> showToast = {}) {
  QCoro::Task<dal::HttpResult<T>> checked = detail::accepted(std::move(pending), std::move(showToast));
  co_await std::move(checked);
}

// Never fails: a refusal is an error state with the service's message.
template <class T>
QCoro::Task<provider::AsyncValue<T>> toAsyncValue(QCoro::Task<dal::HttpResult<T>> pending) {
  try {
    dal::HttpResult<T> result = co_await std::move(pending);
    if (!result.status)
      co_return provider::AsyncValue<T>::error(
          std::make_exception_ptr(std::runtime_error(result.message.toStdString())));
    if (!result.data)
      co_return provider::AsyncValue<T>::error(std::make_exception_ptr(dal::HttpResultMissingDataError()));
    co_return provider::AsyncValue<T>::data(std::move(*result.data));
  } catch (...) {
    co_return provider::AsyncValue<T>::error(std::current_exception());
  }
}

}  // namespace korvella::bl
