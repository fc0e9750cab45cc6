// An HTTP client on QNetworkAccessManager with an interceptor chain: request
// interceptors run in order before sending, response interceptors after a 2xx
// answer, error interceptors on any failure. An error interceptor may complete
// the request with a response (a successful repeat) or pass the error on.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtNetwork/QNetworkAccessManager>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/app_bound_network.h"
#include "data_access_layer/src/http/http_types.h"

class QNetworkReply;

namespace korvella::dal {

class HttpClient;

class Interceptor {
 public:
  virtual ~Interceptor() = default;
  virtual QCoro::Task<void> onRequest(RequestOptions& options, HttpClient& client);
  virtual QCoro::Task<void> onResponse(Response& response, HttpClient& client);
  // A response completes the request; nothing passes `error` (possibly
  // replaced) to the next error interceptor.
  virtual QCoro::Task<std::optional<Response>> onError(HttpError& error, HttpClient& client);
};

struct ClientOptions {
  QUrl baseUrl;
  HeaderMap headers;
  std::optional<std::chrono::milliseconds> connectTimeout;
  std::optional<std::chrono::milliseconds> sendTimeout;
  std::optional<std::chrono::milliseconds> receiveTimeout;
  bool http2 = false;  // HTTP/2 where the server offers it, else HTTP/1.1
};

class HttpClient : public QObject, public std::enable_shared_from_this<HttpClient> {
  Q_OBJECT
 public:
  explicit HttpClient(ClientOptions options);
  ~HttpClient() override;

  const ClientOptions& options() const { return options_; }
  void setHeader(const QByteArray& name, const QByteArray& value);
  void removeHeader(const QByteArray& name);

  void addInterceptor(std::shared_ptr<Interceptor> interceptor);
  const std::vector<std::shared_ptr<Interceptor>>& interceptors() const { return interceptors_; }

  // Merges the client's base address, default headers and time-outs into
  // `options`, then fetches. Failures throw HttpError.
  QCoro::Task<Response> request(RequestOptions options);
  // Runs the chain for options that are already complete (repeats use this).
  QCoro::Task<Response> fetch(RequestOptions options);

  QCoro::Task<Response> get(QString path, QList<QPair<QString, QString>> query = {}, Json extra = Json::object());
  QCoro::Task<Response> post(QString path, RequestBody body = {}, Json extra = Json::object());
  QCoro::Task<Response> put(QString path, RequestBody body = {}, Json extra = Json::object());
  QCoro::Task<Response> del(QString path, RequestBody body = {}, Json extra = Json::object());

  // Forced closing fails the requests in flight; either way later requests
  // fail with the closed-client state error. The application's end closes the
  // client too: its requests in flight go with the manager, never answered.
  void close(bool force = false);
  bool isClosed() const { return closed_; }

  // Null once the application has ended.
  QNetworkAccessManager* network() const { return nam_.get(); }

 private:
  QCoro::Task<Response> send(RequestOptions options);
  void applyProxy();

  ClientOptions options_;
  std::vector<std::shared_ptr<Interceptor>> interceptors_;
  // The main clients live in statics: the manager must not outlive the application.
  AppBoundNetwork nam_{[this] {
    inFlight_.clear();
    closed_ = true;
  }};
  std::set<QNetworkReply*> inFlight_;
  bool closed_ = false;
};

}  // namespace korvella::dal
