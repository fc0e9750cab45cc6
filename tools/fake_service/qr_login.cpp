#include "tools/fake_service/qr_login.h"

#include <QtCore/QDateTime>
#include <QtNetwork/QTcpSocket>

#include <sys/socket.h>

#include "tools/fake_service/routes_account.h"

namespace korvella::fake {

QrLoginFake::QrLoginFake(FakeService& main, FakeState& state) : QObject(&main), state_(state) {
  setObjectName(QStringLiteral("qrLoginFake"));
}

QrLoginFake* QrLoginFake::of(FakeService& main) {
  return main.findChild<QrLoginFake*>(QStringLiteral("qrLoginFake"), Qt::FindDirectChildrenOnly);
}

QString QrLoginFake::contentOf(const QString& code) const {
  const auto it = state_.qrcodes.find(code.toStdString());
  return it == state_.qrcodes.end() ? QString() : QString::fromStdString(it->second.value("content", ""));
}

bool QrLoginFake::streamOpen(const QString& code) const {
  const auto it = streams_.find(code);
  return it != streams_.end() && it->second && it->second->state() == QAbstractSocket::ConnectedState;
}

int QrLoginFake::openStreams() const {
  int n = 0;
  for (const auto& [code, socket] : streams_) n += streamOpen(code) ? 1 : 0;
  return n;
}

namespace {
// One piece of a chunked body; an empty one ends the body.
QByteArray chunk(const QByteArray& bytes) { return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n"; }
}  // namespace

bool QrLoginFake::send(const QString& code, const QByteArray& bytes) {
  if (!streamOpen(code) || bytes.isEmpty()) return false;
  streams_[code]->write(chunk(bytes));
  streams_[code]->flush();
  return true;
}

bool QrLoginFake::sendEvent(const QString& code, const Json& data) {
  return send(code, "data: " + QByteArray::fromStdString(data.dump()) + "\n\n");
}

bool QrLoginFake::scan(const QString& code, const std::string& nickname, const std::string& avatar) {
  if (auto it = state_.qrcodes.find(code.toStdString()); it != state_.qrcodes.end()) it->second["state"] = "scanned";
  return sendEvent(code, Json{{"cmd", 1}, {"payload", {{"status", 1}, {"nickname", nickname}, {"avatar", avatar}}}});
}

bool QrLoginFake::refuse(const QString& code) {
  if (auto it = state_.qrcodes.find(code.toStdString()); it != state_.qrcodes.end()) it->second["state"] = "cancelled";
  return sendEvent(code, Json{{"cmd", 1}, {"payload", {{"status", 0}}}});
}

bool QrLoginFake::confirm(const QString& code, const std::string& userId) {
  if (!state_.users.count(userId) || !state_.accounts.count(userId)) return false;
  if (auto it = state_.qrcodes.find(code.toStdString()); it != state_.qrcodes.end()) it->second["state"] = "confirmed";
  return sendEvent(code, Json{{"cmd", 2}, {"payload", signUpData(state_, userId, Request{})}});
}

void QrLoginFake::cut(const QString& code) {
  if (!streamOpen(code)) return;
  // A reset rather than an orderly close, so the client sees a broken connection and not the stream's end.
  const linger reset{1, 0};
  ::setsockopt(int(streams_[code]->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  streams_[code]->abort();
}

void QrLoginFake::finish(const QString& code) {
  if (!streamOpen(code)) return;
  streams_[code]->write(chunk({}));
  streams_[code]->disconnectFromHost();
}

Answer QrLoginFake::issue(const Request& r) {
  const std::string code = "qr" + state_.newId();
  const int64_t now = QDateTime::currentSecsSinceEpoch() + timeShift;
  const std::string content = "https://www.korvella.com/qrlogin?code=" + code;
  Json entry{{"state", "waiting"}, {"content", content}};
  if (const QString reset = r.queryValue(QStringLiteral("reset_code")); !reset.isEmpty()) {
    entry["reset_code"] = reset.toStdString();
    if (auto old = state_.qrcodes.find(reset.toStdString()); old != state_.qrcodes.end())
      old->second["state"] = "replaced";
  }
  state_.qrcodes[code] = entry;
  issued_.append(QString::fromStdString(code));
  return Answer::ok(Json{
      {"code", code}, {"status", 0}, {"expire", expireSeconds}, {"content", content}, {"time", std::to_string(now)}});
}

Answer QrLoginFake::stream(const Request& r) {
  const QString code = r.params.value(QStringLiteral("code"));
  if (!state_.qrcodes.count(code.toStdString())) return Answer::fail(1404, QStringLiteral("no such code"), 404);
  if (streamStatus >= 500) return Answer::json(Json{{"error", "stream unavailable"}}, streamStatus);
  Answer a;
  const int status = streamStatus;
  a.takeOver = [this, code, status](QTcpSocket* socket) {
    if (!socket) return;
    // Chunked, so that a cut connection is told apart from the body's end.
    socket->write("HTTP/1.1 " + QByteArray::number(status) +
                  " OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-cache\r\n"
                  "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
    streams_[code] = socket;
    send(code, ": stream of " + code.toUtf8() + "\n\n");
    connect(socket, &QTcpSocket::disconnected, this, [this, code] { emit streamClosed(code); });
    emit streamOpened(code);
  };
  return a;
}

void installQrLoginAnswers(OperationRouter& main, FakeState& state) {
  QrLoginFake* qr = QrLoginFake::of(main.service());
  if (!qr) qr = new QrLoginFake(main.service(), state);
  main.answer("AuthApi.authQrcode", [qr](const Request& r) { return qr->issue(r); });
  main.service().route(QStringLiteral("GET"), QStringLiteral("/v1/sse/:code"),
                       [qr](const Request& r) { return qr->stream(r); });
}

}  // namespace korvella::fake
