// Shared pieces of the chain service tests: a Node helper started on a free
// loopback port (ended with the fixture), and the "abandon x11 about" phrase
// whose addresses the published vectors give.
#pragma once

#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <chrono>
#include <memory>
#include <string>

#include "web3_wallet/src/web3_wallet_sdk.h"

namespace korvella::web3::testing {

inline constexpr const char* kAbandonPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

// `node <script> 0 <args>` from the tests' Node folder; port() is 0 when it
// did not come up.
class NodeHelper {
 public:
  explicit NodeHelper(const QString& script, QStringList args = {}) {
    process_ = std::make_unique<QProcess>();
    process_->setWorkingDirectory(WEB3_WALLET_NODE_DIR);
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->start("node", QStringList{script, "0"} + args);
    if (!process_->waitForStarted(10000)) return;
    while (process_->state() == QProcess::Running && port_ == 0) {
      if (!process_->canReadLine() && !process_->waitForReadyRead(20000)) break;
      const QByteArray line = process_->readLine().trimmed();
      if (line.startsWith("listening ")) port_ = line.mid(10).toInt();
    }
  }
  ~NodeHelper() {
    if (process_->state() != QProcess::NotRunning) {
      process_->kill();
      process_->waitForFinished(5000);
    }
  }
  NodeHelper(const NodeHelper&) = delete;
  NodeHelper& operator=(const NodeHelper&) = delete;

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  QByteArray errors() { return process_->readAllStandardError(); }

 private:
  std::unique_ptr<QProcess> process_;
  int port_ = 0;
};

// A ganache node for one chain id on a free loopback port, the given key funded; ended with the object. Ready once
// it answers an RPC call with its chain id: what it prints comes in pieces of any size and may come before its
// server answers. Under load a start takes long, so the wait is generous; a node that exits (the free port was
// taken meanwhile) is started again on another.
class Ganache {
 public:
  Ganache(int chainId, const QString& fundedKey, std::chrono::milliseconds patience = std::chrono::minutes(2)) {
    const QDeadlineTimer deadline(patience);
    for (int attempt = 0; attempt < 3 && !ready_ && !deadline.hasExpired(); ++attempt) {
      QTcpServer probe;
      probe.listen(QHostAddress::LocalHost, 0);
      port_ = probe.serverPort();
      probe.close();
      process_ = std::make_unique<QProcess>();
      process_->setWorkingDirectory(WEB3_WALLET_NODE_DIR);
      process_->setProcessChannelMode(QProcess::MergedChannels);
      process_->start("node", {"node_modules/.bin/ganache", "--chain.chainId", QString::number(chainId),
                               "--server.host", "127.0.0.1", "--server.port", QString::number(port_),
                               "--wallet.accounts", QStringLiteral("0x%1,%2").arg(fundedKey, "1000000000000000000000")});
      const QByteArray expected = "\"result\":\"0x" + QByteArray::number(chainId, 16) + "\"";
      while (!deadline.hasExpired()) {
        if (answer("eth_chainId").contains(expected)) {
          ready_ = true;
          break;
        }
        // Also gathers what it prints.
        if (process_->waitForFinished(250) || process_->state() == QProcess::NotRunning) break;
      }
      output_ += process_->readAll();
      if (!ready_ && process_->state() == QProcess::NotRunning)
        output_ += "[ended: " + process_->errorString().toUtf8() + ", exit code " +
                   QByteArray::number(process_->exitCode()) + "]\n";
      if (!ready_) stop();
    }
    if (!ready_)
      error_ = "ganache for chain " + std::to_string(chainId) + " answered no RPC call (up to 3 starts within " +
               std::to_string(patience.count()) + " ms); it printed:\n" + output_.toStdString();
  }
  ~Ganache() { stop(); }
  Ganache(const Ganache&) = delete;
  Ganache& operator=(const Ganache&) = delete;

  bool ready() const { return ready_; }
  // Why it is not ready, with what the node printed.
  const std::string& error() const { return error_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  // The whole answer to a JSON-RPC call without parameters, empty when there is none yet.
  QByteArray answer(const char* method) const {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port_));
    if (!socket.waitForConnected(1000)) return {};
    const QByteArray body = QByteArray(R"({"jsonrpc":"2.0","id":1,"method":")") + method + R"(","params":[]})";
    socket.write("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nConnection: close\r\n"
                 "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray reply;
    while (socket.waitForReadyRead(5000)) reply += socket.readAll();
    return reply + socket.readAll();
  }
  void stop() {
    if (process_ && process_->state() != QProcess::NotRunning) {
      process_->kill();
      process_->waitForFinished(5000);
    }
  }

  std::unique_ptr<QProcess> process_;
  int port_ = 0;
  bool ready_ = false;
  QByteArray output_;
  std::string error_;
};

// The values older versions wrote: Base64 IV ":" Base64 of `openssl enc`.
inline std::string legacyValue(const std::string& plain,
                               const std::string& keyText = walletSdkSettings().legacyWalletKey) {
  const QByteArray iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
  QByteArray key = QByteArray::fromStdString(keyText).left(32);
  key.append(QByteArray(32 - key.size(), '\0'));
  QProcess openssl;
  openssl.start("openssl", {"enc", "-aes-256-cbc", "-K", QString::fromLatin1(key.toHex()), "-iv",
                            QString::fromLatin1(iv.toHex())});
  openssl.write(QByteArray::fromStdString(plain));
  openssl.closeWriteChannel();
  openssl.waitForFinished(10000);
  return (iv.toBase64() + ":" + openssl.readAllStandardOutput().toBase64()).toStdString();
}

}  // namespace korvella::web3::testing
