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

// A native coin has no token address (nullptr).
Json pricedToken(const std::string& address, const std::string& network, const char* tokenAddress,
                 const char* balanceHex, const char* symbol, const char* name, int decimals, const char* usd) {
  Json token = {{"address", address}, {"network", network}};
  if (tokenAddress) token["tokenAddress"] = tokenAddress;
  token["tokenBalance"] = balanceHex;
  token["tokenMetadata"] = {{"symbol", symbol}, {"name", name}, {"decimals", decimals}};
  token["tokenPrices"] =
      Json::array({{{"currency", "usd"}, {"value", usd}, {"lastUpdatedAt", "2026-12-30T08:00:00Z"}}});
  return token;
}

}  // namespace

void installDemoAssets(FakeService& walletHost) {
  walletHost.route("POST", "/data/v1/:key/assets/tokens/by-address", [](const Request& r) {
    Json tokens = Json::array();
    const Json body = r.json();
    for (const Json& entry : body.value("addresses", Json::array())) {
      if (!entry.is_object() || !entry.value("address", Json()).is_string()) continue;
      const std::string address = entry["address"];
      const Json networks = entry.value("networks", Json::array());
      const std::string network =
          !networks.empty() && networks[0].is_string() ? networks[0].get<std::string>() : std::string("eth-mainnet");
      if (network == "solana-mainnet") {
        tokens.push_back(pricedToken(address, network, nullptr, "0x9502f900", "SOL", "Solana", 9, "182.40"));
        tokens.push_back(pricedToken(address, network, "DemoUSDdemo1111111111111111111111111111111", "0x4a817c80",
                                     "DUSD", "Demo Dollar", 6, "1"));
      } else {
        tokens.push_back(pricedToken(address, network, nullptr, "0x22b1c8c1227a0000", "ETH", "Ether", 18, "3412.55"));
        tokens.push_back(pricedToken(address, network, "0x5fbdb2315678afecb367f032d93f642f64180aa3", "0xee6b2800",
                                     "DUSD", "Demo Dollar", 6, "1"));
      }
    }
    return Answer::json({{"data", {{"tokens", tokens}, {"page_key", nullptr}}}});
  });
}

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
