#include "tools/fake_service/qr_login.h"

#include <QtCore/QDateTime>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTextStream>
#include <QtNetwork/QTcpSocket>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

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

void startQrConsole(QrLoginFake& qr, FakeState& state) {
  QObject::connect(&qr, &QrLoginFake::streamOpened, &qr, [](const QString& code) {
    std::fprintf(stdout, "qr code %s is waiting: \"qr scan <nickname>\", \"qr refuse\", \"qr confirm <username>\"\n",
                 code.toUtf8().constData());
    std::fflush(stdout);
  });
  auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &qr);
  QObject::connect(input, &QSocketNotifier::activated, &qr, [&qr, &state, input] {
    char buffer[512];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
    if (n <= 0) {
      input->setEnabled(false);  // the console closed
      return;
    }
    for (const QString& line : QString::fromUtf8(buffer, int(n)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      const QStringList words = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (words.size() < 2 || words[0] != QLatin1String("qr")) continue;
      const QString code = qr.lastCode();
      const QString arg = words.mid(2).join(QLatin1Char(' '));
      bool done = false;
      if (words[1] == QLatin1String("scan")) {
        done = qr.scan(code, arg.toStdString());
      } else if (words[1] == QLatin1String("refuse")) {
        done = qr.refuse(code);
      } else if (words[1] == QLatin1String("cut")) {
        done = qr.streamOpen(code);
        qr.cut(code);
      } else if (words[1] == QLatin1String("confirm")) {
        for (const auto& [id, user] : state.users)
          if (user.value("username", "") == arg.toStdString()) done = qr.confirm(code, id);
      }
      std::fprintf(stdout, "qr %s: %s\n", words[1].toUtf8().constData(), done ? "sent" : "no open code or user");
      std::fflush(stdout);
    }
  });
}

}  // namespace korvella::fake
