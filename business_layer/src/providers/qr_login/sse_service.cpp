/*
 * Reads one HTTP response as an event stream and hands its events to a listener as JSON objects.
 * Received bytes go through the parser, which cuts them into lines and closes an event at each
 * blank line; jsonMessageOf() then turns the event's data into the message. The service connects
 * once, and closing is final: a failure or a normal end closes it first and then makes its one
 * last callback, while close() called from outside makes none.
 */
#include "business_layer/src/providers/qr_login/sse_service.h"

#include <QtCore/QStringDecoder>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include "extensions/src/logger.h"

namespace korvella::bl {

// Lines may be split anywhere between calls; partial_ and afterCr_ carry the rest over. With
// "data: 1\r" and then "\n\n", the CR ends the line, the first LF is swallowed as its pair, and
// the second makes the blank line that closes the event.
std::vector<SseEvent> SseParser::feed(const QByteArray& bytes) {
  std::vector<SseEvent> out;
  for (const char c : bytes) {
    if (afterCr_) {
      afterCr_ = false;
      if (c == '\n') continue;  // the LF of a CR LF
    }
    if (c == '\n' || c == '\r') {
      afterCr_ = c == '\r';
      takeLine(partial_, out);
      partial_.clear();
      continue;
    }
    partial_.append(c);
    if (partial_.size() > kMaxLineBytes) throw SseStreamError("stream line over its bound");
  }
  return out;
}

void SseParser::takeLine(const QByteArray& line, std::vector<SseEvent>& out) {
  // Stateless makes a character cut off at the line's end an error instead of state kept for
  // later. Splitting by byte beforehand is sound, since CR and LF never occur inside a multi-byte
  // UTF-8 character.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(line);
  if (decoder.hasError()) throw SseStreamError("stream is not UTF-8");
  if (!text.isEmpty()) {
    eventBytes_ += line.size() + 1;
    if (eventBytes_ > kMaxEventBytes) throw SseStreamError("stream event over its bound");
    lines_.append(text);
    return;
  }
  if (lines_.isEmpty()) return;
  SseEvent event;
  QStringList data;
  bool hasData = false;
  for (const QString& l : std::as_const(lines_)) {
    const qsizetype colon = l.indexOf(QLatin1Char(':'));
    // Such lines still count as content, so a lone ":" line and a blank one give an event without
    // data. It becomes an empty message, which QrCodeLogin ignores without stopping its timer.
    if (colon <= 0) continue;  // a comment, or no field at all
    const QString name = l.left(colon);
    const QString value = l.mid(colon + 1).trimmed();
    if (name == QLatin1String("id")) {
      event.id = value.toStdString();
    } else if (name == QLatin1String("event")) {
      event.event = value.toStdString();
    } else if (name == QLatin1String("data")) {
      data.append(value);
      hasData = true;
    }
  }
  lines_.clear();
  eventBytes_ = 0;
  const std::string joined = data.join(QLatin1Char('\n')).toStdString();
  if (hasData && !joined.empty()) {
    Json parsed = Json::parse(joined, nullptr, false);
    // Data that is not JSON is dropped and the event goes out without it; no error is raised here.
    if (!parsed.is_discarded()) event.data = std::move(parsed);
  }
  out.push_back(std::move(event));
}

Json jsonMessageOf(const SseEvent& event) {
  if (!event.data) return Json::object();
  if (event.data->is_object()) return *event.data;
  // The object may come wrapped as JSON text inside a JSON string, so the string is parsed a
  // second time.
  if (event.data->is_string()) {
    Json inner = Json::parse(event.data->get<std::string>(), nullptr, false);
    if (!inner.is_object()) throw SseStreamError("stream message is not an object");
    return inner;
  }
  return Json::object();
}

SseService::SseService(QUrl address, QObject* parent) : QObject(parent), address_(std::move(address)) {}

SseService::~SseService() { close(); }

void SseService::connect() {
  if (reply_ || closed_) return;
  network_ = std::make_unique<QNetworkAccessManager>();
  network_->setAutoDeleteReplies(false);
  QNetworkRequest request(address_);
  request.setRawHeader("Content-Type", "text/event-stream");
  request.setRawHeader("Accept", "text/event-stream");
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setTransferTimeout(0);  // the stream stays open as long as the service keeps it
  reply_ = network_->get(request);
  QObject::connect(reply_, &QNetworkReply::readyRead, this, &SseService::onReadyRead);
  QObject::connect(reply_, &QNetworkReply::finished, this, &SseService::onFinished);
}

void SseService::close() {
  closed_ = true;
  if (QNetworkReply* reply = reply_.data()) {
    reply_ = nullptr;
    // abort() emits finished, which would re-enter onFinished() if the reply were still connected.
    // deleteLater is used because close() may run inside one of the reply's own signals.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
}

void SseService::fail(const QString& failure) {
  if (closed_) return;
  // Copied first because the callback may destroy this service and its listener with it; no member
  // is used after the call.
  auto onError = listener_.onError;
  close();
  if (onError) onError(failure);
}

void SseService::onReadyRead() {
  if (!reply_ || closed_) return;
  if (!statusChecked_) {
    statusChecked_ = true;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 500) return fail(QStringLiteral("stream answered status %1").arg(status));
  }
  // A callback may close or delete this service, so both are checked after each message; the
  // remaining events of the batch are then dropped.
  const QPointer<SseService> self(this);
  std::vector<SseEvent> events;
  try {
    events = parser_.feed(reply_->readAll());
  } catch (const SseStreamError& e) {
    return fail(QString::fromUtf8(e.what()));
  }
  for (const SseEvent& event : events) {
    Json message;
    try {
      message = jsonMessageOf(event);
    } catch (const SseStreamError& e) {
      return fail(QString::fromUtf8(e.what()));
    }
    if (listener_.onMessage) listener_.onMessage(message);
    if (!self || closed_) return;
  }
}

void SseService::onFinished() {
  if (!reply_ || closed_) return;
  // Delivers bytes that arrived with the end of the stream. A last event without its closing blank
  // line stays in the parser and is not delivered.
  onReadyRead();
  if (!reply_ || closed_) return;
  const QNetworkReply::NetworkError error = reply_->error();
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status >= 500) return fail(QStringLiteral("stream answered status %1").arg(status));
  // A refusing status below 500 was read as a stream like any other; a broken connection is a failure. The
  // reply's own text names the address, whose last segment is the code: keep it out of the failure.
  const bool statusOnly = error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError;
  if (error != QNetworkReply::NoError && !statusOnly)
    return fail(QStringLiteral("stream connection failed (%1)").arg(int(error)));
  // A 404 also ends here, its body having gone through the parser. QrCodeLogin sets no onDone, so
  // its state and timer stay as they are.
  auto onDone = listener_.onDone;
  close();
  log::debug("SSE Connection Closed");
  if (onDone) onDone();
}

}  // namespace korvella::bl
