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
#include <optional>
#include <string>

#include "tools/fake_service/fake_service.h"
#include "tools/fake_service/routes_esplora.h"

namespace korvella::fake {

// The demo nodes' loopback ports (0: not running) and the demo tokens on them.
struct DemoNodes {
  int evmPort = 0;
  std::string evmToken;  // the demo ERC-20, lower case
  int solanaPort = 0;
  std::string solanaMint;  // the demo dollar's mint
};

// One JSON-RPC call to a demo node on `port`, waited for; its "result", nullopt on an error or no answer.
std::optional<Json> nodeCall(int port, const std::string& method, const Json& params);

// The token data API of the demo on the wallet host. An address the demo nodes hold something for gets what they
// hold (ETH and the demo ERC-20 on chain 1, SOL and the demo dollar on Solana), read on every request so a send
// shows in the next balance; any other address gets two priced tokens (ETH and a dollar token for an EVM address,
// SOL and the same dollar token for a Solana one), so a wallet made in the client shows a balance at first look.
void installDemoAssets(FakeService& walletHost, DemoNodes nodes = {});

class DemoChains {
 public:
  // `nodeDir`: the folder of the Node chain checks (with their node_modules). Installs the demo token data API
  // on `walletHost` with the nodes' balances.
  DemoChains(FakeService& walletHost, const QString& nodeDir);
  ~DemoChains();
  DemoChains(const DemoChains&) = delete;
  DemoChains& operator=(const DemoChains&) = delete;

  // "EXPLORER_URL=..." and, for each node that came up, "SOLANA_RPC_URL=..." and "EVM_RPC_URL=...", one a line.
  QByteArray portLines() const;
  const DemoNodes& nodes() const { return nodes_; }

 private:
  EsploraLedger ledger_;
  QString explorerUrl_;
  std::unique_ptr<QProcess> solana_;
  int solanaPort_ = 0;
  std::unique_ptr<QProcess> evm_;
  int evmPort_ = 0;
  DemoNodes nodes_;
};

}  // namespace korvella::fake
