// The editor page on the real browser engine, in a window of its own: its bundled assets served from loopback with the
// content policy of a real load, a bootstrap that installs the configuration, the emoji definitions and the transport
// factory over a web channel as the editor view does, and every message the page sends checked by the codec.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtHttpServer/QHttpServer>
#include <QtQuick/QQuickView>
#include <QtWebChannel/QQmlWebChannel>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quill_editor/protocol/codec.h"

namespace korvella::quill::testing {

// What the page posts through the "QvRichTextBridge" channel object: envelopes with the load's token.
class BridgeObject final : public QObject {
  Q_OBJECT
 public:
  explicit BridgeObject(QString token) : token_(std::move(token)) {}
  Q_INVOKABLE void postMessage(const QString& envelope);

  std::vector<Json> messages;  // every accepted protocol message, in order
  int refused = 0;             // envelopes that failed the token or shape check
  QStringList codecFailures;   // protocol texts the host's codec refused
  QStringList* console = nullptr;
  qint64 hostNanos = 0;  // time spent here checking and decoding what the page sent

 signals:
  void scriptDone(int id, const QVariant& result);

 public slots:
  void consoleError(const QString& text) {
    if (console) *console << text;
  }

 private:
  QString token_;
};

// Every request the page makes, of any origin; other origins are recorded and blocked.
class RequestLog final : public QWebEngineUrlRequestInterceptor {
 public:
  explicit RequestLog(QString origin) : origin_(std::move(origin)) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
  QStringList urls;

 private:
  QString origin_;
};

struct PageOptions {
  QString theme = QStringLiteral("light");
  QString toolbarMode = QStringLiteral("desktop");
  QString placeholder = QStringLiteral("Write something");
  QString titlePlaceholder = QStringLiteral("Title");
  QString shellColor = QStringLiteral("#ffffff");
  bool showCloseButton = true;
  int mediaMaxSize = 320;
  QStringList insertActions = {QStringLiteral("emoji"), QStringLiteral("mention"), QStringLiteral("channel"),
                               QStringLiteral("image")};
};

class EditorPageSession {
 public:
  explicit EditorPageSession(PageOptions options = {});
  ~EditorPageSession();

  // Loads the page (or another page of `pages`) and waits for its ready event.
  bool load(const QString& path = QStringLiteral("/index.html"));
  // Runs a script in the page and returns its result.
  QVariant js(const QString& script);
  // Sends one command (encoded by the codec) and waits for its response.
  Json command(const ProtocolCommand& command);
  Json command(std::string_view type, Json payload = Json::object());
  // Waits until a message matching the test arrives after message index `from`; returns it or null.
  Json waitFor(const std::function<bool(const Json&)>& test, std::size_t from = 0, int ms = 5000);
  Json waitForEvent(std::string_view type, std::size_t from = 0, int ms = 5000);
  // Re-runs the bootstrap, as the host does on a theme change.
  void rebootstrap(const PageOptions& options);
  std::string nextId();

  QString origin() const;
  QByteArray mediaRequestsFor(const QString& uuid) const;

  // The page as drawn in its window.
  QImage screenshot();

  BridgeObject* bridge() const { return bridge_.get(); }
  QStringList consoleErrors;
  RequestLog* requests() const { return log_.get(); }
  QStringList serverPaths;                           // paths the loopback server was asked for, in order
  QHash<QString, QPair<QByteArray, QString>> media;  // uuid -> bytes and content type
  QHash<QString, QByteArray> pages;                  // further HTML pages by path

  static QString bootstrapScript(const PageOptions& options, const QString& token);

 private:
  PageOptions options_;
  QString token_;
  QHttpServer server_;
  quint16 port_ = 0;
  std::unique_ptr<BridgeObject> bridge_;
  std::unique_ptr<RequestLog> log_;
  std::unique_ptr<QQmlWebChannel> channel_;
  std::unique_ptr<QQuickView> window_;
  QObject* view_ = nullptr;
  int counter_ = 0;
};

// Runs the event loop until `done` holds, checking at every turn (QTest::qWaitFor sleeps 10 ms a round).
bool waitUntil(const std::function<bool()>& done, int ms);

// A PNG of the given size, for pastes and media fixtures.
QByteArray pngBytes(int width, int height);

}  // namespace korvella::quill::testing
