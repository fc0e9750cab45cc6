// A TCP relay in front of the gateway's socket that a test can cut: every relayed connection is dropped and,
// for a while, new ones are refused, as when the network goes away under a call.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <vector>

namespace korvella::video_room::testing {

class CutProxy {
 public:
  explicit CutProxy(const QUrl& target) : target_(target) {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* in = server_.nextPendingConnection()) relay(in);
    });
  }

  QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server_.serverPort())); }

  // Drops every relayed connection and refuses new ones for `holdMs`.
  void cut(int holdMs) {
    refusing_ = true;
    for (const QPointer<QTcpSocket>& in : relayed_)
      if (in) in->abort();
    relayed_.clear();
    QTimer::singleShot(holdMs, [this] { refusing_ = false; });
  }

 private:
  void relay(QTcpSocket* in) {
    if (refusing_) {
      in->abort();
      in->deleteLater();
      return;
    }
    auto* out = new QTcpSocket(in);
    QObject::connect(in, &QTcpSocket::readyRead, out, [in, out] { out->write(in->readAll()); });
    QObject::connect(out, &QTcpSocket::readyRead, in, [in, out] { in->write(out->readAll()); });
    QObject::connect(in, &QTcpSocket::disconnected, in, [in, out] {
      out->abort();
      in->deleteLater();
    });
    QObject::connect(out, &QTcpSocket::disconnected, in, [in] { in->disconnectFromHost(); });
    out->connectToHost(QHostAddress::LocalHost, quint16(target_.port()));
    relayed_.emplace_back(in);
  }

  QUrl target_;
  QTcpServer server_;
  bool refusing_ = false;
  std::vector<QPointer<QTcpSocket>> relayed_;
};

}  // namespace korvella::video_room::testing
