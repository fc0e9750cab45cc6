// A signed-in user's wallet home for the screens' tests and benchmarks: the real wallet core and its
// encrypted file, the per-user preference box, the wallet state watched in a root container; and, where the
// Node chain checks are at hand, the demo's EVM chain.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>
#include <QtTest/QTest>

#include <functional>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/web3/web3_wallet.h"
#include "provider/src/microtask.h"
#include "tools/testing/await.h"
#include "web3_wallet/src/config/wallet_endpoints.h"
#include "web3_wallet/src/web3_wallet_sdk.h"

namespace korvella::wallet_screens::testing {

// The public test phrase and its wallet id.
inline constexpr const char* kPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
inline constexpr const char* kPhraseId = "9b15219d8a265bea595193c611ad3e71";

struct WalletHome {
  // `verifierIterations` 0 keeps the core's own rounds.
  void start(int verifierIterations) {
    auto& sdk = web3::Web3WalletSdk::instance();
    if (verifierIterations > 0) web3::walletSdkSettings().verifierIterations = verifierIterations;
    auto endpoints = web3::walletApi().at(dal::Env::prod);
    if (solanaNode) endpoints[web3::BlockchainNetwork::solana].nodeApi = *solanaNode;
    sdk.init(endpoints);
    web3::walletDatabaseSettings().folder = dir.path();
    web3::walletDatabaseSettings().secureStore =
        std::make_shared<secure_store::FileSecureStore>(QDir(dir.path()).filePath("store"));
    auto& boxSettings = boxes::boxesSettings();
    boxSettings = boxes::BoxesSettings{};
    boxSettings.documentsFolder = dir.path();
    boxSettings.secureStore = std::make_shared<secure_store::FileSecureStore>(QDir(dir.path()).filePath("keys"));
    korvella::testing::await(boxes::openDatabase("42"));
    auto me = std::make_shared<api::LoggedInUser>();
    me->userId = "42";
    bl::loggedInUser().setValue({me});
    korvella::testing::await(sdk.web3DataBase("42"));
    provider::Container::setRoot(&c);
    watching = c.listen(bl::web3WalletProvider, [](const auto*, const auto&) {});
    korvella::testing::await([this]() -> QCoro::Task<> { co_await provider::futureOf(c, bl::web3WalletProvider); }());
  }
  void stop() {
    watching = {};
    settle();
    provider::Container::setRoot(nullptr);
    korvella::testing::await(web3::Web3WalletSdk::instance().web3DataBaseClose());
    if (boxes::Boxes::opened) korvella::testing::await(boxes::Boxes::close());
    web3::walletDatabaseSettings() = {};
    web3::walletSdkSettings() = {};
    bl::loggedInUser().setValue({});
  }
  void settle() {
    for (int i = 0; i < 5; ++i) {
      provider::microtask::drain();
      QCoreApplication::processEvents();
    }
  }
  const bl::WalletState& state() { return c.read(bl::web3WalletProvider).value(); }
  // Settles and checks again until `done` holds, for up to ten seconds.
  bool waitFor(const std::function<bool()>& done) {
    return QTest::qWaitFor([&] {
      settle();
      return done();
    }, 10000);
  }

  // The Solana node the core talks to, when not the built-in one.
  std::optional<std::string> solanaNode;
  QTemporaryDir dir;
  provider::Container c;
  provider::Subscription watching;
};

#ifdef WEB3_WALLET_NODE_DIR
// The demo's EVM chain: ganache with the phrase's address funded and the demo tokens deployed.
class DemoEvm {
 public:
  DemoEvm() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    port_ = probe.serverPort();
    probe.close();
    node_.setWorkingDirectory(WEB3_WALLET_NODE_DIR);
    node_.start("node", {"evm_demo.js", QString::number(port_)});
    QByteArray out;
    while (!out.contains("listening") && node_.waitForReadyRead(60000)) out += node_.readAllStandardOutput();
    for (const auto& line : out.split('\n')) {
      if (line.startsWith("token ")) token = line.mid(6).trimmed().toStdString();
      if (line.startsWith("collectible ")) collectible = line.mid(12).trimmed().toStdString();
    }
  }
  ~DemoEvm() {
    node_.kill();
    node_.waitForFinished(5000);
  }
  bool ready() const { return !collectible.empty(); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string token, collectible;

 private:
  QProcess node_;
  quint16 port_ = 0;
};

#endif

}  // namespace korvella::wallet_screens::testing
