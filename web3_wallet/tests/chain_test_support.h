// Shared pieces of the chain service tests: a Node helper started on a free
// loopback port (ended with the fixture), and the "abandon x11 about" phrase
// whose addresses the published vectors give.
#pragma once

#include <QtCore/QProcess>
#include <QtCore/QStringList>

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
