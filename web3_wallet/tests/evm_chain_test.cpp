// EVM sends on a local ganache node per chain id (1, 56, 137), with the
// "abandon x11 about" address funded and our own token contracts deployed by
// our own signer: each send is mined and read back from the chain's state.
#include <gtest/gtest.h>

#include <QtCore/QProcess>

#include "tools/testing/await.h"
#include "web3_wallet/src/services/chain_settings.h"
#include "web3_wallet/src/services/ethereum/web3_eth_service.h"
#include "web3_wallet/tests/chain_test_support.h"

namespace korvella::web3 {
namespace {

using korvella::testing::run;

// Must be the key of kFrom. The node funds the account of this key, while the sends and the nonce
// lookup name the address.
constexpr const char* kKey = "1ab42cc412b618bdea3a599e3c9bae199ebf030895b039e9db1e30dafb12b727";
constexpr const char* kFrom = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";
constexpr const char* kTo = "0x2CfF890f0378a11913B6129B2E97417a2c302680";

// Compiles the contracts once per process and shares the result among all chain ids. Parsing is
// told not to throw, so a failed compiler run gives a value that is no object, which SetUp
// reports.
const dal::Json& contractCode() {
  static const dal::Json code = [] {
    QProcess node;
    node.setWorkingDirectory(WEB3_WALLET_NODE_DIR);
    node.start("node", {"evm_contracts.js"});
    node.waitForFinished(60000);
    return dal::Json::parse(node.readAllStandardOutput().toStdString(), nullptr, false);
  }();
  return code;
}

Bytes codeOf(const char* name) { return *fromHex(contractCode()[name].get<std::string>().substr(2)); }

// Addresses are written before the numbers whatever the signature says, so it suits only functions
// that take their addresses first. balanceOf(address,uint256) becomes 4 + 32 + 32 = 68 bytes.
Bytes call(std::string_view signature, std::initializer_list<BigInt> words, std::vector<evm::Address> addresses = {}) {
  const auto selector = evm::abi::selector(signature);
  Bytes data(selector.begin(), selector.end());
  for (const auto& a : addresses) evm::abi::appendAddress(data, a);
  for (const auto& w : words) evm::abi::appendUint(data, w);
  return data;
}

// Reads the whole result as one number, which fits functions returning a single word; a padded
// address can be compared this way too.
BigInt wordOf(const Bytes& result) { return *parseHexBigInt(toHex(result)); }

// The parameter is the chain id. Each run gets a new node, so balances and nonces start from the
// same state every time.
class EvmChain : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(contractCode().is_object()) << "the contracts did not compile";
    ganache = std::make_unique<testing::Ganache>(GetParam(), kKey);
    ASSERT_TRUE(ganache->ready()) << ganache->error();
    // Set before the service is made, under the same chain id that it is given.
    chainSettings().evmNodes[GetParam()] = ganache->url();
    // Aims both gas station lookups at a loopback port, so the test does not depend on a public
    // service.
    chainSettings().ethGasStationHost = chainSettings().polygonGasStationHost = "http://127.0.0.1:1";
    service = std::make_unique<Web3EthService>(GetParam());
    service->init({{BlockchainNetwork::ethereum, Endpoint{"", "", ""}}});
  }
  void TearDown() override { chainSettings() = saved; }

  // Deploys with our own signer; the new contract's address.
  std::string deploy(Bytes code) {
    evm::UnsignedTransaction tx;
    // The account's transaction count is the next free nonce. This works because each earlier send
    // has been mined by the time the next one is built.
    tx.nonce = run([&] { return service->client().getTransactionCount(kFrom); });
    tx.gasPrice = run([&] { return service->client().gasPrice(); });
    tx.gasLimit = 3000000;
    // No receiver is set, which makes this a contract creation with the data as its init code.
    tx.data = std::move(code);
    const auto key = evm::parsePrivateKey(kKey);
    // The chain id is part of what is signed, so the signature holds only for the node started
    // with that id.
    const Bytes raw = evm::signTransaction(tx, static_cast<uint64_t>(GetParam()), key->span());
    const std::string hash = run([&] { return service->client().sendRawTransaction(raw); });
    const dal::Json receipt =
        run([&] { return service->client().call("eth_getTransactionReceipt", dal::Json::array({hash})); });
    return receipt.value("contractAddress", "");
  }
  dal::Json transaction(const std::string& hash) {
    return run([&] { return service->client().call("eth_getTransactionByHash", dal::Json::array({hash})); });
  }
  BigInt read(const std::string& contract, const Bytes& data) {
    return wordOf(run([&] { return service->client().ethCall(contract, data); }));
  }

  ChainSettings saved = chainSettings();
  std::unique_ptr<testing::Ganache> ganache;
  std::unique_ptr<Web3EthService> service;
};

TEST_P(EvmChain, SendsAreMinedAndVisible) {
  const evm::Address to = *evm::parseAddress(kTo);
  const evm::Address from = *evm::parseAddress(kFrom);

  // Native, through a contract text naming a network's coin.
  const std::string nativeHash =
      run([&] { return service->sendTokenTransaction("polygon", 18, kFrom, kKey, kTo, 0.5); });
  EXPECT_EQ(run([&] { return service->client().getBalance(kTo); }), BigIntUtil::multiplyByDecimals(18, 0.5));
  // 0x5208 is 21000, the fixed gas cost of a plain transfer.
  EXPECT_EQ(transaction(nativeHash)["gas"], "0x5208");

  Bytes erc20Code = codeOf("erc20");
  // Constructor arguments follow the bytecode directly, here a supply of 1000 tokens with 18
  // decimals.
  evm::abi::appendUint(erc20Code, BigIntUtil::multiplyByDecimals(18, 1000));
  const std::string erc20 = deploy(std::move(erc20Code));
  ASSERT_FALSE(erc20.empty());
  // Estimated before the send, while the receiver still has no tokens. Afterwards its balance slot
  // would no longer be zero, writing it would cost less gas, and the comparison below would fail.
  const auto estimate = run([&] {
    return service->estimateGas(evm::TransactionParams::erc20(erc20, kFrom, evm::GasConfig::standard(1, 60000), kTo,
                                                              BigIntUtil::multiplyByDecimals(18, 2.5)));
  });
  const std::string tokenHash = run([&] { return service->sendTokenTransaction(erc20, 18, kFrom, kKey, kTo, 2.5); });
  EXPECT_EQ(read(erc20, call("balanceOf(address)", {}, {to})), BigIntUtil::multiplyByDecimals(18, 2.5));
  const dal::Json tokenTx = transaction(tokenHash);
  // 0xa9059cbb is the selector of transfer(address,uint256).
  EXPECT_TRUE(tokenTx["input"].get<std::string>().starts_with("0xa9059cbb"));
  // The service adds a fifth to the estimate in whole numbers: 51234 becomes 61480, with the
  // fraction dropped.
  EXPECT_EQ(tokenTx["gas"], evm::toQuantity(estimate.estimatedGas * 120 / 100));

  const std::string erc721 = deploy(codeOf("erc721"));
  run([&] { return service->sendNftTransaction(erc721, kFrom, kKey, kTo, 1, "ERC721"); });
  EXPECT_EQ(read(erc721, call("ownerOf(uint256)", {1})), *parseHexBigInt(toHex(to)));

  const std::string erc1155 = deploy(codeOf("erc1155"));
  run([&] { return service->sendNftTransaction(erc1155, kFrom, kKey, kTo, 1, "ERC1155"); });
  EXPECT_EQ(read(erc1155, call("balanceOf(address,uint256)", {1}, {to})), 1);
  // One unit moved and nine stayed, so the transfer took the amount asked for and not the whole
  // holding.
  EXPECT_EQ(read(erc1155, call("balanceOf(address,uint256)", {1}, {from})), 9);
}

// Runs the same sends once for each chain id, with a separate node each time.
INSTANTIATE_TEST_SUITE_P(ChainIds, EvmChain, ::testing::Values(1, 56, 137));

}  // namespace
}  // namespace korvella::web3
