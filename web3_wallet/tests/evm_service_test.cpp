// The EVM service: the published vectors of its codec, its address and key
// checks, the send checks that stop before any request, and the fee and gas
// fallbacks against loopback gas stations and a scripted JSON-RPC node.
#include <gtest/gtest.h>

#include <map>

#include "tools/fake_service/fake_service.h"
#include "tools/testing/await.h"
#include "web3_wallet/src/services/chain_settings.h"
#include "web3_wallet/src/services/ethereum/web3_eth_service.h"
#include "web3_wallet/tests/chain_test_support.h"

namespace korvella::web3 {
namespace {

using korvella::testing::run;
using testing::kAbandonPhrase;

// The digits come out in lower case with no "0x", and the expected texts in these tests are
// written the same way.
std::string hexOf(std::span<const uint8_t> bytes) { return toHex(bytes); }

// Keccak-256 pads its input differently from the later SHA3-256, so swapping in a standard SHA-3
// routine would change both digests, starting with the one for empty input.
TEST(EvmCodec, PublishedVectors) {
  EXPECT_EQ(hexOf(evm::keccak256({})), "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470");
  EXPECT_EQ(hexOf(evm::keccak256(asBytes("abc"))), "4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45");
  // A selector is the first four bytes of the Keccak hash of the signature text. That text has no
  // spaces and no parameter names, and a single changed character would make contracts see a
  // different method.
  EXPECT_EQ(hexOf(evm::abi::selector("transfer(address,uint256)")), "a9059cbb");
  EXPECT_EQ(hexOf(evm::abi::selector("safeTransferFrom(address,address,uint256)")), "42842e0e");
  EXPECT_EQ(hexOf(evm::abi::selector("safeTransferFrom(address,address,uint256,uint256,bytes)")), "f242432a");
}

// The encoding can be compared byte for byte only because signing uses no fresh randomness. Chain
// id 1 shows up in the tail: after "80" for the empty data comes "25", which is v = 37 = 1 * 2 +
// 35 + 0.
TEST(EvmCodec, Eip155SignatureOfTheStandardExample) {
  evm::UnsignedTransaction tx;
  tx.nonce = 9;
  tx.gasPrice = 20 * evm::kGwei;
  tx.gasLimit = 21000;
  tx.to = evm::parseAddress("0x3535353535353535353535353535353535353535");
  // The decimals come first and the amount second: 1 with 18 decimals is 10^18 wei, the
  // "0de0b6b3a7640000" in the expected text. Swapped arguments would still compile.
  tx.value = BigIntUtil::multiplyByDecimals(18, 1);
  const auto key = evm::parsePrivateKey("0x4646464646464646464646464646464646464646464646464646464646464646");
  ASSERT_TRUE(key);
  EXPECT_EQ(hexOf(evm::signTransaction(tx, 1, key->span())),
            "f86c098504a817c800825208943535353535353535353535353535353535353535880de0b6b3a76400008025a028ef61340bd939"
            "bc2195fe537567866003e1a15d3c71ff63e1590620aa636276a067cbe9d8997f761aecb703304b3800ccf555c9f3dc64214b297f"
            "b1966a3b6d83");
}

// The letter case of an address is a checksum, but only when both cases occur. Texts in a single
// case are therefore judged by prefix, length and digits alone.
TEST(EvmCodec, AddressTexts) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", true},   {"0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359", true},
      {"0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed", true},    // all lower: no checksum
      {"0x5AAEB6053F3E94C9B9A09F33669435E7EF1BEAED", true},    // all upper: no checksum
      {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeD", false},   // one letter's case wrong
      {"0x5aaeb6053f3e94c9b9a09f33669435e7ef1beae", false},    // 41 characters
      {"0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaedd", false},  // 43
      {"005aaeb6053f3e94c9b9a09f33669435e7ef1beaed", false},   // no "0x"
      {"0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaeg", false},
  };
  for (const auto& c : cases) EXPECT_EQ(evm::isValidAddressText(c.text), c.valid) << c.text;
  // Parsing leaves plain bytes, which have no letter case. Getting the same text back shows that
  // the case is computed from the address and not carried over from the input.
  for (const char* mixed : {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", "0xdbF03B407c01E7cD3CBea99509d93f8DDDC8C6FB",
                            "0xD1220A0cf47c7B9Be7A2E6BA89F429762e7b9aDb"})
    EXPECT_EQ(evm::checksumAddress(*evm::parseAddress(mixed)), mixed);
}

// The call data is a 4-byte selector and six 32-byte words: sender, recipient, token id, amount,
// the offset of the bytes argument and its length. In hex that is 8 digits and then 64 per word,
// so word n starts at 8 + n * 64.
TEST(EvmCodec, Erc1155CallDataCarriesOneUnitAndEmptyBytes) {
  const evm::Address from = *evm::parseAddress("0x1111111111111111111111111111111111111111");
  const evm::Address to = *evm::parseAddress("0x2222222222222222222222222222222222222222");
  const std::string data = hexOf(evm::erc1155TransferData(from, to, 7));
  // Fatal on purpose: the substr calls below would throw on a text that is too short.
  ASSERT_EQ(data.size(), 8u + 6 * 64);
  EXPECT_EQ(data.substr(8 + 3 * 64, 64), std::string(63, '0') + "1");
  // The offset counts bytes from just after the selector. Five words stand before the length word,
  // and 5 * 32 = 160 = 0xa0.
  EXPECT_EQ(data.substr(8 + 4 * 64, 64), std::string(62, '0') + "a0");
  // Reading to the end of the text also shows that nothing follows the zero length.
  EXPECT_EQ(data.substr(8 + 5 * 64), std::string(64, '0'));
}

// Both ways of getting an account return a pair of checksummed address and bare hex key. Importing
// the created key must lead back to the created address, with or without the "0x" that the service
// leaves off.
TEST(EvmService, KeysAndAddresses) {
  Web3EthService service;
  const auto created = run([&] { return service.createAddress(kAbandonPhrase); });
  const std::string& address = created.first;
  const std::string& key = created.second;
  EXPECT_EQ(address, "0x9858EfFD232B4033E47d90003D41EC34EcaEda94");
  EXPECT_EQ(key, "1ab42cc412b618bdea3a599e3c9bae199ebf030895b039e9db1e30dafb12b727");
  EXPECT_EQ(run([&] { return service.importAddressFromPrivateKey("0x" + key); }).first, address);
  // Bad key text gives an empty pair and not an exception, so a caller has to look at the result.
  EXPECT_EQ(run([&] { return service.importAddressFromPrivateKey("not a key"); }), AddressAndKey{});
  EXPECT_TRUE(service.isValidPrivateKey("0x" + key));
  // The next two texts have 63 and 65 digits. The last one has the right length but is zero, which
  // is no valid secp256k1 private key.
  EXPECT_FALSE(service.isValidPrivateKey(key.substr(1)));
  EXPECT_FALSE(service.isValidPrivateKey(key + "0"));
  EXPECT_FALSE(service.isValidPrivateKey(std::string(64, '0')));
}

// A JSON-RPC node whose answers the test scripts per method; an absent
// method answers an error.
class ScriptedNode {
 public:
  // Looked up when a request arrives and not when the route is installed, so a test can change the
  // answers between calls.
  std::map<std::string, dal::Json> results;
  // May be called for several paths. They then share one set of results and one call list.
  void install(fake::FakeService& fake, const QString& path) {
    fake.route("POST", path, [this](const fake::Request& request) {
      // The request's id is copied into both kinds of answer, as JSON-RPC pairs a reply with its
      // call by that id.
      const dal::Json call = request.json();
      const std::string method = call.value("method", "");
      // Recorded before the lookup, so a call that gets an error answer is still counted.
      calls.push_back(method);
      const auto result = results.find(method);
      if (result == results.end())
        return fake::Answer::json(
            {{"jsonrpc", "2.0"}, {"id", call["id"]}, {"error", {{"code", -32000}, {"message", "no"}}}});
      return fake::Answer::json({{"jsonrpc", "2.0"}, {"id", call["id"]}, {"result", result->second}});
    });
  }
  std::vector<std::string> calls;
};

// Points the gas stations and the nodes at one loopback server through the shared chain settings.
// A test sets the routes and node.results, builds a service for a chain id and compares what it
// returns. Settings have to be in place before the service is built, and TearDown puts the old
// ones back so that other tests don't see loopback hosts.
class EvmFees : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failure here ends SetUp, and gtest then skips the test body. The base URL below depends on
    // a running server.
    ASSERT_TRUE(fake.start());
    base = fake.httpUrl().toString().toStdString();
    chainSettings().evmProviderHost = base;
    // Chain 1 has no entry here. Its calls go through evmProviderHost and arrive at the
    // "/eth/:key" route, while chains 56 and 137 use "/node".
    chainSettings().evmNodes = {{56, base + "/node"}, {137, base + "/node"}};
    chainSettings().ethGasStationHost = base;
    chainSettings().polygonGasStationHost = base;
    node.install(fake, "/eth/:key");
    node.install(fake, "/node");
  }
  void TearDown() override { chainSettings() = saved; }

  // The endpoint is registered under the ethereum network for the other chain ids too. Only the
  // constructor argument tells the chains apart.
  std::unique_ptr<Web3EthService> service(int chainId) {
    auto s = std::make_unique<Web3EthService>(chainId);
    s->init({{BlockchainNetwork::ethereum, Endpoint{"", "", ""}}});
    return s;
  }

  // Copied while the fixture object is being built, which is before SetUp changes the settings.
  ChainSettings saved = chainSettings();
  fake::FakeService fake;
  ScriptedNode node;
  std::string base;
};

// Gives wei. The cast cuts off any fraction, so use values whose product with 1e9 is exact, such
// as 21.5 or 40.25.
BigInt gwei(double value) { return BigInt(static_cast<uint64_t>(value * 1e9)); }

// The sources are tried in order: the gas station, the base fee of the node's block, the node's
// plain gas price, and last a fixed 20/25/30 gwei. A plain price p becomes p, 1.25p and 1.5p:
// 0x1dcd65000 is 8 gwei and gives 8, 10 and 12, and 0x4 gives 4, 5 and 6 wei. Chain 56 skips all
// this and keeps its table even though the node offers 0x1.
TEST_F(EvmFees, EachFallbackInTurn) {
  const dal::Json polygonStation = {{"safeLow", {{"maxFee", 30.5}, {"maxPriorityFee", 30}}},
                                    {"standard", {{"maxFee", 40.25}, {"maxPriorityFee", 31}}},
                                    {"fast", {{"maxFee", 50}, {"maxPriorityFee", 32.5}}}};
  struct Case {
    const char* name;
    int chainId;
    std::optional<fake::Answer> station;  // nullopt: unreachable
    dal::Json block;                      // null: no block answer
    dal::Json gasPrice;                   // null: no gas price answer
    // Three prices from slow to fast, then whether EIP-1559 fees are known, then those fees as
    // pairs of maximum fee and priority fee. The pairs stay empty when the flag is false.
    evm::GasPriceSuggestion expected;
  };
  // The Ethereum station counts in tenths of a gwei, so 215 means 21.5. Base fee 0x2540be400 is 10
  // gwei, and the expected maximum fees are twice that plus priority fees of 1, 2 and 3: 21, 22
  // and 23. The Polygon station gives its fees in gwei, and its maximum fees also serve as the
  // plain prices.
  const Case cases[] = {
      {"ethereum station",
       1,
       fake::Answer::json({{"safeLow", 100}, {"standard", 215}, {"fast", 300}}),
       nullptr,
       nullptr,
       {gwei(10), gwei(21.5), gwei(30), false, {}}},
      {"ethereum node EIP-1559",
       1,
       fake::Answer{200, {}, "not json"},
       dal::Json{{"baseFeePerGas", "0x2540be400"}},
       nullptr,
       {gwei(21), gwei(22), gwei(23), true,
        evm::EIP1559GasPrices{{gwei(21), gwei(1)}, {gwei(22), gwei(2)}, {gwei(23), gwei(3)}}}},
      {"ethereum tier missing, node without base fee",
       1,
       fake::Answer::json({{"safeLow", 1}, {"fast", 3}}),
       dal::Json::object(),
       "0x1dcd65000",
       {gwei(8), gwei(10), gwei(12), false, {}}},
      {"nothing reachable", 1, std::nullopt, nullptr, nullptr, {gwei(20), gwei(25), gwei(30), false, {}}},
      {"bsc fixed table", 56, std::nullopt, nullptr, "0x1", {gwei(5), gwei(10), gwei(20), false, {}}},
      {"polygon station",
       137,
       fake::Answer::json(polygonStation),
       nullptr,
       nullptr,
       {gwei(30.5), gwei(40.25), gwei(50), true,
        evm::EIP1559GasPrices{{gwei(30.5), gwei(30)}, {gwei(40.25), gwei(31)}, {gwei(50), gwei(32.5)}}}},
      {"polygon station down, node legacy",
       137,
       fake::Answer{503, {}, ""},
       dal::Json{{"number", "0x1"}},
       "0x4",
       {4, 5, 6, false, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, an answer from the case before could satisfy a step that should fail in this
    // one.
    node.results.clear();
    if (!c.block.is_null()) node.results["eth_getBlockByNumber"] = c.block;
    if (!c.gasPrice.is_null()) node.results["eth_gasPrice"] = c.gasPrice;
    const fake::Answer down{0, {}, {}, {}, true};
    // Both station paths get the same answer, because the service chooses the path by its chain.
    fake.route("GET", "/api/ethgasAPI.json", c.station.value_or(down));
    fake.route("GET", "/v2", c.station.value_or(down));
    // The std::string makes this compare text and not pointers. An empty script would still answer
    // with an error, so the provider itself is moved to a port where no connection is expected,
    // before the service is built.
    if (c.name == std::string("nothing reachable")) chainSettings().evmProviderHost = "http://127.0.0.1:1";
    auto s = service(c.chainId);
    EXPECT_EQ(run([&] { return s->getGasPriceSuggestion(); }), c.expected);
    // The settings outlast the loop turn, so the next chain 1 case needs the loopback host back.
    chainSettings().evmProviderHost = base;
  }
}

// The result holds the estimate and the limit to send with, which is the estimate plus a fifth,
// rounded down: 21001 * 1.2 = 25201.2 gives 25201. When the node gives no estimate, the configured
// limit is used for both values with nothing added.
TEST_F(EvmFees, GasLimitsFromTheEstimate) {
  auto s = service(1);
  const std::string from = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";
  const std::string to = "0x2CfF890f0378a11913B6129B2E97417a2c302680";
  const auto erc20 = evm::TransactionParams::erc20(to, from, evm::GasConfig::standard(1, 60000), from, 5);
  struct Case {
    const char* estimate;
    evm::TransactionParams params;
    evm::GasEstimateResult expected;
  };
  // In the first case 50000 * 1.2 happens to equal the configured 60000. The second case is the
  // one that tells the margin apart from the fallback.
  const Case cases[] = {
      {"0xc350", erc20, {50000, 60000}},
      {"0x5209", erc20, {21001, 25201}},
      {nullptr, evm::TransactionParams::erc721(to, from, evm::GasConfig::standard(1, 85000), from, 1), {85000, 85000}},
      {nullptr, evm::TransactionParams::erc20(to, from, evm::GasConfig::standard(1, 60000), from, 5), {60000, 60000}},
  };
  for (const auto& c : cases) {
    node.results.clear();
    if (c.estimate) node.results["eth_estimateGas"] = c.estimate;
    EXPECT_EQ(run([&] { return s->estimateGas(c.params); }), c.expected);
  }
  // The fee preview: 25 gwei standard price times the bare estimate.
  node.results = {{"eth_estimateGas", "0x5208"}, {"eth_gasPrice", "0x4a817c800"}};
  fake.route("GET", "/api/ethgasAPI.json", fake::Answer{500, {}, ""});
  chainSettings().evmNodes[137] = base + "/node";
  auto polygon = service(137);
  fake.route("GET", "/v2", fake::Answer{500, {}, ""});
  // A block without a base fee, together with the failed station, leaves only the plain gas price
  // as a source.
  node.results["eth_getBlockByNumber"] = dal::Json::object();
  // The node's 0x4a817c800 is 20 gwei, so the standard price is 25 gwei. 0x5208 is 21000 gas, and
  // 21000 * 25 = 525000 gwei. The one-fifth margin of estimateGas is not part of the preview.
  EXPECT_EQ(run([&] { return polygon->getEstimateGas(from); }), gwei(525000));
}

TEST_F(EvmFees, SendChecksStopBeforeAnyRequest) {
  auto s = service(1);
  const std::string key = "1ab42cc412b618bdea3a599e3c9bae199ebf030895b039e9db1e30dafb12b727";
  const std::string from = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";
  // The last digit 4 has become a letter. Length and alphabet are still right, so only the
  // checksum can refuse it.
  const std::string badChecksum = "0x9858EfFD232B4033E47d90003D41EC34EcaEda9a";
  // Returns the message of an std::invalid_argument. Another exception type escapes and fails the
  // test, and a send that goes through gives a text that matches none of the expected messages.
  auto failure = [](auto makeTask) -> std::string {
    try {
      run(makeTask);
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
    return "no failure";
  };
  EXPECT_EQ(failure([&] { return s->sendTokenTransaction("ethereum", 18, from, key, from, 0); }),
            "Amount must be greater than 0");
  EXPECT_EQ(failure([&] { return s->sendTokenTransaction("ethereum", 18, from, key, badChecksum, 1); }),
            "Invalid Ethereum address");
  EXPECT_EQ(failure([&] { return s->sendTokenTransaction("ethereum", 18, "0x12", key, from, 1); }),
            "Invalid Ethereum address");
  // Dropping two digits leaves 62, still whole bytes but one byte short.
  EXPECT_EQ(failure([&] { return s->sendTokenTransaction("ethereum", 18, from, key.substr(2), from, 1); }),
            "Invalid private key");
  EXPECT_EQ(failure([&] { return s->sendNftTransaction(from, from, key, from, 1, "erc721"); }),
            "Unsupported token standard: erc721");
  // The script sees only JSON-RPC calls. The server's own list below also covers the gas stations,
  // so an early fee lookup would show up there.
  EXPECT_TRUE(node.calls.empty());
  EXPECT_TRUE(fake.requests().empty());
}

}  // namespace
}  // namespace korvella::web3
