// The demo's chains: the fake explorer on the wallet host and a local Solana
// node, both funding the addresses of the "abandon x11 about" phrase (SOL,
// one token, one collectible; two legacy and one SegWit output) and a local
// EVM node (ETH, the demo ERC-20 and one ERC-721 token). The two nodes are
// child processes, ended with this object.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>

#include <memory>

#include "tools/fake_service/fake_service.h"
#include "tools/fake_service/routes_esplora.h"

namespace korvella::fake {

// The token data API of the demo on the wallet host: two priced tokens for any address asked about (ETH and a
// dollar token for an EVM address, SOL and the same dollar token for a Solana one), so a wallet made in the
// client shows a balance at first look.
void installDemoAssets(FakeService& walletHost);

class DemoChains {
 public:
  // `nodeDir`: the folder of the Node chain checks (with their node_modules).
  DemoChains(FakeService& walletHost, const QString& nodeDir);
  ~DemoChains();
  DemoChains(const DemoChains&) = delete;
  DemoChains& operator=(const DemoChains&) = delete;

  // "EXPLORER_URL=..." and, for each node that came up, "SOLANA_RPC_URL=..." and "EVM_RPC_URL=...", one a line.
  QByteArray portLines() const;

 private:
  EsploraLedger ledger_;
  QString explorerUrl_;
  std::unique_ptr<QProcess> solana_;
  int solanaPort_ = 0;
  std::unique_ptr<QProcess> evm_;
  int evmPort_ = 0;
};

}  // namespace korvella::fake
