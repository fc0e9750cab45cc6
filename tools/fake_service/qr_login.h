// The QR sign-in of the fake service: codes issued by "/v1/auth/qrcode", one event stream per code at
// "/v1/sse/<code>", and what a test (or the demo's console) makes the phone do on it.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <string>

#include "tools/fake_service/operations.h"
#include "tools/fake_service/state.h"

class QTcpSocket;

namespace korvella::fake {

class QrLoginFake : public QObject {
  Q_OBJECT
 public:
  QrLoginFake(FakeService& main, FakeState& state);
  // The one installed on `main`; null when none is.
  static QrLoginFake* of(FakeService& main);

  // What the next issued codes carry: their lifetime, and a shift of their creation time against now (negative:
  // issued in the past).
  int64_t expireSeconds = 120;
  int64_t timeShift = 0;
  // The status the next streams answer with; 500 and more answer an error body instead of a stream.
  int streamStatus = 200;

  QStringList issued() const { return issued_; }
  QString lastCode() const { return issued_.isEmpty() ? QString() : issued_.last(); }
  QString contentOf(const QString& code) const;
  bool streamOpen(const QString& code) const;
  int openStreams() const;

  // Raw bytes on the code's stream, as they are.
  bool send(const QString& code, const QByteArray& bytes);
  // One event whose data is `data` as compact JSON.
  bool sendEvent(const QString& code, const Json& data);
  // The phone scanned the code: cmd 1, status 1, the scanner's name and picture.
  bool scan(const QString& code, const std::string& nickname, const std::string& avatar = {});
  // The phone turned it down: cmd 1 with status 0.
  bool refuse(const QString& code);
  // The phone confirmed for `userId`: the user is signed in and cmd 2 carries the sign-in result.
  bool confirm(const QString& code, const std::string& userId);
  // Ends the stream: cut without a word, or closed in good order.
  void cut(const QString& code);
  void finish(const QString& code);

  // The answers of the code request and of the stream route.
  Answer issue(const Request& r);
  Answer stream(const Request& r);

 signals:
  void streamOpened(const QString& code);
  void streamClosed(const QString& code);

 private:
  FakeState& state_;
  QStringList issued_;
  std::map<QString, QPointer<QTcpSocket>> streams_;
};

// The code request's answer and the stream route on the main host.
void installQrLoginAnswers(OperationRouter& main, FakeState& state);

// The demo's phone on the console: lines "qr scan <nickname>", "qr refuse", "qr confirm <username>" and
// "qr cut" act on the newest code; each code issued is announced on standard output.
void startQrConsole(QrLoginFake& qr, FakeState& state);

}  // namespace korvella::fake
