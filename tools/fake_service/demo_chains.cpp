#include "tools/fake_service/demo_chains.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <cstdio>

namespace korvella::fake {

namespace {

// The published addresses of the phrase: m/44'/0'/0'/0/0, m/84'/0'/0'/0/0 and m/44'/501'/0'/0'.
constexpr const char* kLegacy = "1LqBGSKuX5yYUonjxT5qGfpUsXKYYWeabA";
constexpr const char* kSegWit = "bc1qcr8te4kr609gcawutmrza0j4xv80jy8z306fyu";
constexpr const char* kSolana = "HAgk14JpMQLgt6rVgv7cBQFJWFto5Dqxi472uT3DKpqk";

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
  solana_->setWorkingDirectory(nodeDir);
  solana_->start(QStringLiteral("node"),
                 {QStringLiteral("solana_rpc.js"), QStringLiteral("0"),
                  QDir(nodeDir).filePath(QStringLiteral("../fixtures/sol_get_asset.json")), QString::fromStdString(seed.dump())});
  if (!solana_->waitForStarted(10000)) return;
  while (solana_->state() == QProcess::Running && solanaPort_ == 0) {
    if (!solana_->canReadLine() && !solana_->waitForReadyRead(20000)) break;
    const QByteArray line = solana_->readLine().trimmed();
    if (line.startsWith("listening ")) solanaPort_ = line.mid(10).toInt();
    else if (line.startsWith("mint ")) std::fprintf(stdout, "Solana demo %s\n", line.constData());
  }
}

DemoChains::~DemoChains() {
  if (solana_ && solana_->state() != QProcess::NotRunning) {
    solana_->kill();
    solana_->waitForFinished(5000);
  }
}

QByteArray DemoChains::portLines() const {
  QByteArray lines = "EXPLORER_URL=" + explorerUrl_.toUtf8() + "\n";
  if (solanaPort_) lines += "SOLANA_RPC_URL=http://127.0.0.1:" + QByteArray::number(solanaPort_) + "\n";
  return lines;
}

}  // namespace korvella::fake
