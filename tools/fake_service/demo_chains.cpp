#include "tools/fake_service/demo_chains.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtNetwork/QTcpServer>

#include <cstdio>

namespace korvella::fake {

namespace {

// The published addresses of the phrase: m/44'/0'/0'/0/0, m/84'/0'/0'/0/0 and m/44'/501'/0'/0'.
constexpr const char* kLegacy = "1LqBGSKuX5yYUonjxT5qGfpUsXKYYWeabA";
constexpr const char* kSegWit = "bc1qcr8te4kr609gcawutmrza0j4xv80jy8z306fyu";
constexpr const char* kSolana = "HAgk14JpMQLgt6rVgv7cBQFJWFto5Dqxi472uT3DKpqk";

// `node <script> <args>` in nodeDir; the port of its "listening <port>" line
// (0 when it did not come up), its other lines echoed with `label`.
int startNode(QProcess& process, const QString& nodeDir, const QStringList& args, const char* label) {
  process.setWorkingDirectory(nodeDir);
  process.start(QStringLiteral("node"), args);
  if (!process.waitForStarted(10000)) return 0;
  while (process.state() == QProcess::Running) {
    if (!process.canReadLine() && !process.waitForReadyRead(30000)) break;
    const QByteArray line = process.readLine().trimmed();
    if (line.startsWith("listening ")) return line.mid(10).toInt();
    if (!line.isEmpty()) std::fprintf(stdout, "%s demo %s\n", label, line.constData());
  }
  return 0;
}

}  // namespace

DemoChains::DemoChains(FakeService& walletHost, const QString& nodeDir)
    : ledger_(QDir(nodeDir).filePath(QStringLiteral("btc_check.js"))) {
  ledger_.install(walletHost, QStringLiteral("/esplora/api"));
  ledger_.fund(kLegacy, 1500000);
  ledger_.fund(kLegacy, 750000);
  ledger_.fund(kSegWit, 4200000);
  explorerUrl_ = walletHost.httpUrl().toString() + QStringLiteral("/esplora/api");

  if (!QFileInfo::exists(QDir(nodeDir).filePath(QStringLiteral("node_modules/litesvm")))) {
    std::fputs("demo chains: no Solana node (run tools/setup.sh)\n", stderr);
    return;
  }
  const Json seed = {{"airdrops", Json::array({Json::array({kSolana, 2500000000LL})})},
                     {"tokens", Json::array({Json{{"decimals", 6}, {"holder", kSolana}, {"amount", 1250000000}},
                                             Json{{"decimals", 0}, {"holder", kSolana}, {"amount", 1}}})}};
  solana_ = std::make_unique<QProcess>();
  solanaPort_ = startNode(
      *solana_, nodeDir,
      {QStringLiteral("solana_rpc.js"), QStringLiteral("0"),
       QDir(nodeDir).filePath(QStringLiteral("../fixtures/sol_get_asset.json")), QString::fromStdString(seed.dump())},
      "Solana");

  // ganache takes no port 0: a free one is picked here.
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  evm_ = std::make_unique<QProcess>();
  evmPort_ = startNode(*evm_, nodeDir, {QStringLiteral("evm_demo.js"), QString::number(port)}, "EVM");
}

DemoChains::~DemoChains() {
  for (auto* node : {solana_.get(), evm_.get()}) {
    if (node && node->state() != QProcess::NotRunning) {
      node->kill();
      node->waitForFinished(5000);
    }
  }
}

QByteArray DemoChains::portLines() const {
  QByteArray lines = "EXPLORER_URL=" + explorerUrl_.toUtf8() + "\n";
  if (solanaPort_) lines += "SOLANA_RPC_URL=http://127.0.0.1:" + QByteArray::number(solanaPort_) + "\n";
  if (evmPort_) lines += "EVM_RPC_URL=http://127.0.0.1:" + QByteArray::number(evmPort_) + "\n";
  return lines;
}

}  // namespace korvella::fake
