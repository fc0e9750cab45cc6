// Small pieces the community stores share (not for screens).
#pragma once

#include <exception>
#include <string>

#include <qcoro/qcorotask.h>

#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/logger.h"

namespace korvella::bl::community_detail {

// Acknowledgements may come without data: only the status counts. A refusal
// shows the toast and fails as toastError does.
template <class T>
QCoro::Task<> toastErrorAck(QCoro::Task<dal::HttpResult<T>> pending) {
  auto acked = [](QCoro::Task<dal::HttpResult<T>> p) -> QCoro::Task<dal::HttpResult<bool>> {
    dal::HttpResult<T> r = co_await std::move(p);
    dal::HttpResult<bool> out;
    out.status = r.status;
    out.code = r.code;
    out.message = r.message;
    if (r.status) out.data = true;
    co_return out;
  };
  co_await toastError(acked(std::move(pending)));
}

// Starts a database task without waiting for it; a failure is logged.
template <class T>
void startDetached(QCoro::Task<T> task, const char* what) {
  [](QCoro::Task<T> t, std::string label) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception& e) {
      log::info(label + ": " + e.what());
    }
  }(std::move(task), what);
}

}  // namespace korvella::bl::community_detail
