// A loopback HTTP/1.1 server for download tests and benchmarks: every GET is answered with the status set for
// its path (200 otherwise) and a body of `bodySize` patterned bytes, streamed as the socket drains so that a
// large body never sits in memory; without `withLength` the body ends when the connection closes.
#pragma once

#include <QtCore/QHash>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace korvella::testing {

class LoopbackHttpServer : public QObject {
 public:
  LoopbackHttpServer() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) serve(s);
    });
  }
  // The body's byte at an offset, so that a file can be checked byte for byte.
  static char bodyByteAt(qint64 offset) { return char(offset % kPatternPeriod); }

  QString url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
  }
  qint64 bodySize = 1000;
  bool withLength = true;
  QHash<QString, int> statusOf;  // by path
  int requests = 0;

 private:
  void serve(QTcpSocket* socket) {
    auto request = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
      request->append(socket->readAll());
      if (!request->contains("\r\n\r\n")) return;
      ++requests;
      const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
      const QString path = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
      const int status = statusOf.value(path, 200);
      const qint64 size = status == 200 ? bodySize : 9;
      QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") + "\r\n";
      if (withLength || status != 200) head += "Content-Length: " + QByteArray::number(size) + "\r\n";
      head += "Connection: close\r\n\r\n";
      socket->write(head);
      auto left = std::make_shared<qint64>(size);
      auto pump = [socket, left, size] {
        while (*left > 0 && socket->bytesToWrite() < (1 << 18)) {
          const qint64 at = size - *left, n = std::min<qint64>(*left, 1 << 16);
          socket->write(bodyPattern().constData() + at % kPatternPeriod, n);
          *left -= n;
        }
        if (*left == 0 && socket->bytesToWrite() == 0) {
          *left = -1;
          socket->disconnectFromHost();
        }
      };
      QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
      pump();
    });
  }
  static constexpr qint64 kPatternPeriod = 251;  // prime: no chunk size lines up with it
  static const QByteArray& bodyPattern() {
    static const QByteArray pattern = [] {
      QByteArray p((1 << 16) + kPatternPeriod, Qt::Uninitialized);
      for (qsizetype i = 0; i < p.size(); ++i) p[i] = bodyByteAt(i);
      return p;
    }();
    return pattern;
  }
  QTcpServer server_;
};

}  // namespace korvella::testing
