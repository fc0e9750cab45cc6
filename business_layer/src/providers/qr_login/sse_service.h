// The client of one server-sent-events stream: a plain GET of its own (no signature, no authorisation), the body
// read strictly as UTF-8 and cut into events, each event's data handed on as a JSON map. It never reconnects.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class QNetworkAccessManager;

namespace korvella::bl {

using Json = nlohmann::ordered_json;

// A stream that cannot be read on: bad status, malformed UTF-8, over a bound, undecodable data.
class SseStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SseEvent {
  std::optional<std::string> id;
  std::optional<std::string> event;
  std::optional<Json> data;  // none: no data lines, or data that is not JSON
};

// Cuts a byte stream into events. Lines end at LF, CR LF or CR; an empty line ends the event collected so far.
class SseParser {
 public:
  static constexpr qsizetype kMaxLineBytes = 64 * 1024;
  static constexpr qsizetype kMaxEventBytes = 1024 * 1024;

  // The events completed by `bytes`; SseStreamError on malformed UTF-8 or a line or event over its bound.
  std::vector<SseEvent> feed(const QByteArray& bytes);

 private:
  void takeLine(const QByteArray& line, std::vector<SseEvent>& out);
  QByteArray partial_;
  bool afterCr_ = false;
  QStringList lines_;
  qsizetype eventBytes_ = 0;
};

// The map an event's data stands for: a JSON object as it is; a JSON string decoded once more, which must then be
// an object (SseStreamError otherwise); anything else an empty map.
Json jsonMessageOf(const SseEvent& event);

class SseService : public QObject {
  Q_OBJECT
 public:
  explicit SseService(QUrl address, QObject* parent = nullptr);
  ~SseService() override;

  struct Listener {
    std::function<void(const Json& message)> onMessage;
    std::function<void(const QString& failure)> onError;
    std::function<void()> onDone;
  };
  // Set before connect; each callback runs on the GUI thread, never after close.
  void listen(Listener listener) { listener_ = std::move(listener); }
  void connect();
  // Ends the request; no callback runs afterwards.
  void close();
  bool isOpen() const { return reply_ != nullptr; }
  QUrl address() const { return address_; }

 private:
  void onReadyRead();
  void onFinished();
  void fail(const QString& failure);
  QUrl address_;
  Listener listener_;
  std::unique_ptr<QNetworkAccessManager> network_;
  QPointer<QNetworkReply> reply_;
  SseParser parser_;
  bool statusChecked_ = false;
  bool closed_ = false;
};

}  // namespace korvella::bl
