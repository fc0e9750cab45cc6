/*
 * Sends HTTP requests through an interceptor chain and turns the outcome into a Response or an
 * HttpError. request fills in the client's defaults and hands over to fetch, which runs the chain
 * around send; send does the network work and waits for the reply. A time-out, a cancel or a
 * forced close does not report directly: it marks the request's ReplyState and aborts the reply,
 * which wakes send to read the mark and throw. inFlight_ lists the replies being awaited so that
 * close can reach them.
 */
#include "data_access_layer/src/http/http_client.h"

#include <QtCore/QTimer>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

#include "data_access_layer/src/http/proxy.h"
#include "extensions/src/bounded_json.h"
#include "extensions/src/logger.h"

namespace korvella::dal {

QCoro::Task<void> Interceptor::onRequest(RequestOptions&, HttpClient&) { co_return; }
QCoro::Task<void> Interceptor::onResponse(Response&, HttpClient&) { co_return; }
QCoro::Task<std::optional<Response>> Interceptor::onError(HttpError&, HttpClient&) { co_return std::nullopt; }

namespace http_detail {

struct ReplyState {
  // Set just before our own abort() and empty when the reply ended by itself; this is how send
  // tells the two apart.
  std::optional<HttpErrorType> abortedAs;
  HttpErrorCause cause = HttpErrorCause::none;
  HttpErrorType armedAs = HttpErrorType::connectionTimeout;
  bool sent = false;
};

// Connect, send and receive time-outs: the connect limit runs until the first
// upload progress, the send limit between upload steps, the receive limit
// between received pieces once the request is sent.
QTimer* watchTimeouts(QNetworkReply* reply, const RequestOptions& options, const std::shared_ptr<ReplyState>& state) {
  // As a child of the reply the timer is deleted with it, so the raw reply pointer in its slot
  // cannot dangle.
  auto* timer = new QTimer(reply);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, reply, [state, reply] {
    state->abortedAs = state->armedAs;
    reply->abort();
  });
  auto arm = [state, timer](std::optional<std::chrono::milliseconds> limit, HttpErrorType as) {
    state->armedAs = as;
    // start() on a running timer begins the limit anew. Without a limit the timer has to stop, or
    // the previous phase's limit would run on into this one.
    if (limit)
      timer->start(*limit);
    else
      timer->stop();
  };
  arm(options.connectTimeout, HttpErrorType::connectionTimeout);
  auto receiving = [state, arm, receive = options.receiveTimeout] {
    state->sent = true;
    arm(receive, HttpErrorType::receiveTimeout);
  };
  // An empty body reports only its final upload step (0 of 0), not requestSent.
  QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                   [state, arm, receiving, send = options.sendTimeout](qint64 bytes, qint64 total) {
                     // With limits of 5 s to connect, 10 s to send and 30 s to receive, progress
                     // of 0 of 100 leaves the 5 s running, 40 of 100 starts the 10 s and 100 of
                     // 100 starts the 30 s. Once sent is set, a late upload report must not put
                     // the send limit back.
                     if (state->sent) return;
                     if (total >= 0 && bytes == total)
                       receiving();
                     else if (bytes > 0)
                       arm(send, HttpErrorType::sendTimeout);
                   });
  // Any of these shows that the request has gone out, and each piece received restarts the receive
  // limit, which bounds the gap between pieces and not the whole answer.
  QObject::connect(reply, &QNetworkReply::requestSent, reply, receiving);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, receiving);
  QObject::connect(reply, &QNetworkReply::readyRead, reply, receiving);
  return timer;
}

int watchCancel(QNetworkReply* reply, const std::shared_ptr<CancelToken>& token, const std::shared_ptr<ReplyState>& state) {
  if (!token) return -1;
  // The token can outlive the reply, so the callback holds a guarded pointer; the isFinished test
  // keeps a late cancel from relabelling a completed request.
  QPointer<QNetworkReply> guard(reply);
  return token->onCancel([guard, state] {
    if (!guard || guard->isFinished()) return;
    state->abortedAs = HttpErrorType::cancel;
    guard->abort();
  });
}

}  // namespace http_detail

namespace {

HttpErrorType errorTypeOf(QNetworkReply::NetworkError error) {
  using E = QNetworkReply::NetworkError;
  switch (error) {
    case E::OperationCanceledError: return HttpErrorType::cancel;
    case E::TimeoutError: return HttpErrorType::connectionTimeout;
    case E::SslHandshakeFailedError: return HttpErrorType::badCertificate;
    case E::ConnectionRefusedError:
    case E::RemoteHostClosedError:
    case E::HostNotFoundError:
    case E::NetworkSessionFailedError:
    case E::TemporaryNetworkFailureError:
    case E::ProxyConnectionRefusedError:
    case E::ProxyConnectionClosedError:
    case E::ProxyNotFoundError:
    case E::ProxyTimeoutError:
    case E::UnknownNetworkError:
      return HttpErrorType::connectionError;
    default: return HttpErrorType::unknown;
  }
}

bool isJson(const QByteArray& contentType) { return contentType.toLower().contains("json"); }

}  // namespace

HttpClient::HttpClient(ClientOptions options) : options_(std::move(options)) {
  // Redirects are followed unless they lead from https to http.
  nam_.get()->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  applyProxy();
  connect(&ProcessProxy::instance(), &ProcessProxy::changed, this, [this] { applyProxy(); });
}

HttpClient::~HttpClient() = default;

void HttpClient::applyProxy() {
  if (QNetworkAccessManager* network = nam_.get()) ProcessProxy::instance().applyTo(*network);
}

void HttpClient::setHeader(const QByteArray& name, const QByteArray& value) { dal::setHeader(options_.headers, name, value); }
void HttpClient::removeHeader(const QByteArray& name) { dal::removeHeader(options_.headers, name); }

void HttpClient::addInterceptor(std::shared_ptr<Interceptor> interceptor) { interceptors_.push_back(std::move(interceptor)); }

QCoro::Task<Response> HttpClient::request(RequestOptions options) {
  // This overwrites a base address set by the caller; fetch leaves it as it is, so a repeat of
  // complete options keeps its own.
  options.baseUrl = options_.baseUrl;
  HeaderMap merged = options_.headers;
  for (const auto& [k, v] : options.headers) dal::setHeader(merged, k, v);
  options.headers = merged;
  // The request's own limit wins, then the client's; if both are unset, that phase has no limit.
  if (!options.connectTimeout) options.connectTimeout = options_.connectTimeout;
  if (!options.sendTimeout) options.sendTimeout = options_.sendTimeout;
  if (!options.receiveTimeout) options.receiveTimeout = options_.receiveTimeout;
  co_return co_await fetch(std::move(options));
}

QCoro::Task<Response> HttpClient::fetch(RequestOptions options) {
  // Keeps the client alive across the suspensions below. The client has to be owned by a
  // shared_ptr, otherwise this throws std::bad_weak_ptr.
  auto self = shared_from_this();
  // A copy, since an interceptor added while this is suspended could move the vector's storage; it
  // takes part from the next request on.
  const auto chain = interceptors_;
  // C++ forbids co_await inside a catch block, so the error is carried out of it before the error
  // interceptors run. Only HttpError is caught, whether from send or from an interceptor; other
  // exceptions go straight to the caller.
  std::optional<HttpError> failure;
  std::optional<Response> response;
  try {
    for (const auto& interceptor : chain) co_await interceptor->onRequest(options, *this);
    response = co_await send(options);
    for (const auto& interceptor : chain) co_await interceptor->onResponse(*response, *this);
  } catch (const HttpError& error) {
    failure = error;
  }
  if (!failure) co_return std::move(*response);
  for (const auto& interceptor : chain) {
    auto done = co_await interceptor->onError(*failure, *this);
    if (done) co_return std::move(*done);
  }
  throw *failure;
}

QCoro::Task<Response> HttpClient::get(QString path, QList<QPair<QString, QString>> query, Json extra) {
  RequestOptions o;
  o.path = std::move(path);
  o.query = std::move(query);
  o.extra = std::move(extra);
  co_return co_await request(std::move(o));
}

namespace {
RequestOptions withBody(QByteArray method, QString path, RequestBody body, Json extra) {
  RequestOptions o;
  o.method = std::move(method);
  o.path = std::move(path);
  o.body = std::move(body);
  o.extra = std::move(extra);
  return o;
}
}  // namespace

QCoro::Task<Response> HttpClient::post(QString path, RequestBody body, Json extra) {
  co_return co_await request(withBody("POST", std::move(path), std::move(body), std::move(extra)));
}
QCoro::Task<Response> HttpClient::put(QString path, RequestBody body, Json extra) {
  co_return co_await request(withBody("PUT", std::move(path), std::move(body), std::move(extra)));
}
QCoro::Task<Response> HttpClient::del(QString path, RequestBody body, Json extra) {
  co_return co_await request(withBody("DELETE", std::move(path), std::move(body), std::move(extra)));
}

void HttpClient::close(bool force) {
  closed_ = true;
  if (!force) return;
  // abort() emits finished() at once, which resumes send and erases the reply from inFlight_;
  // looping over the set itself would break the iterator.
  const auto replies = inFlight_;
  for (QNetworkReply* reply : replies) {
    // The property holds a raw pointer, valid because send keeps its shared_ptr while the reply is
    // in inFlight_.
    if (auto* state = static_cast<http_detail::ReplyState*>(reply->property("korvellaState").value<void*>())) {
      state->abortedAs = HttpErrorType::unknown;
      state->cause = HttpErrorCause::closed;
    }
    reply->abort();
  }
}

QCoro::Task<Response> HttpClient::send(RequestOptions options) {
  if (closed_) throw HttpError(HttpErrorType::unknown, options, kClientClosedMessage, std::nullopt, HttpErrorCause::closed);
  if (options.cancelToken && options.cancelToken->isCancelled())
    throw HttpError(HttpErrorType::cancel, options, QStringLiteral("The request was cancelled."));

  QNetworkRequest request(options.uri());
  for (const auto& [k, v] : options.headers) request.setRawHeader(k, v);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, options_.http2);
  const QByteArray body = options.body.render().toUtf8();
  QNetworkAccessManager& network = *nam_.get();  // not closed_, so still there
  QNetworkReply* reply = nullptr;
  if (options.method == "HEAD")
    reply = network.head(request);
  else if (options.method == "GET" && body.isEmpty())
    reply = network.get(request);
  else if (body.isEmpty())
    reply = network.sendCustomRequest(request, options.method);
  else
    reply = network.sendCustomRequest(request, options.method, body);

  auto state = std::make_shared<http_detail::ReplyState>();
  reply->setProperty("korvellaState", QVariant::fromValue(static_cast<void*>(state.get())));
  inFlight_.insert(reply);

  QTimer* timer = http_detail::watchTimeouts(reply, options, state);
  const int cancelId = http_detail::watchCancel(reply, options.cancelToken, state);

  // A reply that has already finished will not emit finished() again, and waiting for it would
  // never end.
  if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
  timer->stop();
  inFlight_.erase(reply);
  if (options.cancelToken) options.cancelToken->removeCallback(cancelId);
  // Deletion waits for the event loop, so the reads below still have a live reply. The aborted
  // branch suspends and must not touch the reply after that.
  reply->deleteLater();

  if (state->abortedAs) {
    // finished() came from inside our own abort(): let the network stack unwind
    // before anything (a repeat) sends on it again.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    QString message;
    switch (*state->abortedAs) {
      case HttpErrorType::connectionTimeout: message = QStringLiteral("The connection timed out."); break;
      case HttpErrorType::sendTimeout: message = QStringLiteral("Sending the request timed out."); break;
      case HttpErrorType::receiveTimeout: message = QStringLiteral("Receiving the answer timed out."); break;
      case HttpErrorType::cancel: message = QStringLiteral("The request was cancelled."); break;
      default: message = kClientClosedMessage; break;
    }
    throw HttpError(*state->abortedAs, options, message, std::nullopt, state->cause);
  }

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // A missing status means no HTTP answer arrived. With one, even 404 or 500 goes on and is judged
  // by its number below.
  if (!status.isValid()) throw HttpError(errorTypeOf(reply->error()), options, reply->errorString());

  Response response;
  response.statusCode = status.toInt();
  response.body = reply->readAll();
  for (const auto& [k, v] : reply->rawHeaderPairs()) response.headers.append(qMakePair(k, v));
  response.requestOptions = options;
  const bool ok = response.statusCode >= 200 && response.statusCode < 300;
  if (isJson(response.header("content-type")) && !response.body.isEmpty()) {
    json::BoundedParse outcome{};
    response.data =
        json::parseBounded(std::string_view(response.body.constData(), size_t(response.body.size())), &outcome);
    if (outcome == json::BoundedParse::tooDeep)
      log::warning("[HTTP] Dropped an answer of " + std::to_string(response.body.size()) +
                   " bytes: JSON nested deeper than " + std::to_string(json::kMaxNesting));
    // A broken body fails a 200 as a format error; with a 502 it only clears data, so the caller
    // gets badResponse with the raw body.
    if (response.data.is_discarded()) {
      response.data = nullptr;
      if (ok)
        throw HttpError(HttpErrorType::unknown, options, QStringLiteral("FormatException: the answer is not valid JSON"),
                        response, HttpErrorCause::format);
    }
  }
  if (!ok)
    throw HttpError(HttpErrorType::badResponse, options,
                    QStringLiteral("The request failed with status %1.").arg(response.statusCode), response);
  co_return response;
}

}  // namespace korvella::dal
