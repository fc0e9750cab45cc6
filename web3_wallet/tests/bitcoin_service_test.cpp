// The Bitcoin service against the fake explorer, whose "/tx" has every
// posted transaction judged by bitcoinjs-lib (each input's signature over its
// own legacy or BIP-143 digest) before the ledger checks fee and dust.
#include <gtest/gtest.h>

#include "tools/fake_service/routes_esplora.h"
#include "tools/testing/await.h"
#include "web3_wallet/src/services/bitcoin/bitcoin_transaction.h"
#include "web3_wallet/src/services/bitcoin/web3_bitcoin_service.h"
#include "web3_wallet/tests/chain_test_support.h"

namespace korvella::web3 {
namespace {

using korvella::testing::run;
using testing::kAbandonPhrase;

// Both accounts come from one phrase but from different keys, so the SegWit address is not just
// another encoding of the legacy key. No init call is made here, since deriving and importing need
// no explorer.
TEST(BitcoinKeys, OneMnemonicGivesALegacyAndASegWitAccount) {
  Web3BitcoinService service;
  const AddressAndKey legacy = run([&] { return service.createAddress(kAbandonPhrase); });
  const AddressAndKey segWit = run([&] { return service.createSegWitAddress(kAbandonPhrase); });
  EXPECT_EQ(legacy.first, "1LqBGSKuX5yYUonjxT5qGfpUsXKYYWeabA");
  EXPECT_EQ(segWit.first, "bc1qcr8te4kr609gcawutmrza0j4xv80jy8z306fyu");
  EXPECT_NE(legacy.second, segWit.second);
  // A bare private key does not say which address form it belongs to, and import answers with the
  // legacy one. The whole pair is compared, so the key text must also come back exactly as
  // createAddress gave it.
  EXPECT_EQ(run([&] { return service.importAddressFromPrivateKey(legacy.second); }), legacy);
  // Text that is no key yields an empty pair, not an exception, so callers have to look at the
  // result.
  EXPECT_EQ(run([&] { return service.importAddressFromPrivateKey("zz"); }), AddressAndKey{});
}

// A secp256k1 key must lie between 1 and the curve order minus 1, written as exactly 64 hex
// digits. The table takes the lowest valid value and then steps just outside each limit.
TEST(BitcoinKeys, PrivateKeyAndAddressChecks) {
  Web3BitcoinService service;
  const std::pair<std::string, bool> keys[] = {
      {"0000000000000000000000000000000000000000000000000000000000000001", true},
      {"000000000000000000000000000000000000000000000000000000000000001", false},   // 63 digits
      {"g000000000000000000000000000000000000000000000000000000000000001", false},  // not hex
      {"fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141", false},  // the curve order
      {"0000000000000000000000000000000000000000000000000000000000000000", false},
  };
  for (const auto& [key, valid] : keys) EXPECT_EQ(service.isValidPrivateKey(key), valid) << key;
  // The three accepted forms are mainnet P2PKH, P2SH and bech32. The "tb1" entry is well formed
  // but belongs to testnet, and the one ending in J differs from the first entry in its last
  // character only, so it is the checksum that refuses it.
  const std::pair<std::string, bool> addresses[] = {
      {"1BgGZ9tcN4rm9KBzDn7KprQz87SZ26SAMH", true},
      {"3J98t1WpEZ73CNmQviecrnyiWrnqRhWNLy", true},
      {"bc1qw508d6qejxtdg4y5r3zarvary0c5xw7kv8f3t4", true},
      {"tb1qw508d6qejxtdg4y5r3zarvary0c5xw7kxpjzsx", false},
      {"1BgGZ9tcN4rm9KBzDn7KprQz87SZ26SAMJ", false},
      {"", false},
  };
  for (const auto& [address, valid] : addresses) EXPECT_EQ(service.isValidBitcoinAddress(address), valid) << address;
}

// A BIP-143 digest covers the outpoints and sequences of both inputs, all outputs and the value of
// the coin being spent. The two sequences and indexes differ, so mixing up the inputs changes the
// hash.
TEST(BitcoinTransaction, Bip143NativeP2wpkhDigest) {
  bitcoin::Transaction tx;
  tx.version = 1;
  tx.lockTime = 0x11;
  // Bytes are copied in wire order. Explorers show a txid reversed, so an id pasted from one would
  // need turning round before it could be used here.
  const auto txid = [](const char* wireHex) {
    Hash256 h{};
    const auto bytes = fromHex(wireHex).value();
    std::copy(bytes.begin(), bytes.end(), h.begin());
    return h;
  };
  tx.inputs.push_back({txid("fff7f7881a8099afa6940d42d1e7f6362bec38171ea3edf433541db4e4ad969f"), 0, 0xffffffee, {}, {}});
  tx.inputs.push_back({txid("ef51e1b804cc89d182d279655c3aa89e815b1b309fe287d9b2b55d57b90ec68a"), 1, 0xffffffff, {}, {}});
  tx.outputs.push_back({112340000, fromHex("76a9148280b37df378db99f66f85c95a783a76ac7a6d5988ac").value()});
  tx.outputs.push_back({223450000, fromHex("76a9143bde42dbee7e4dbe6a21b2d50ce2f0167faa815988ac").value()});
  // For a P2WPKH input the script code is the P2PKH script around the same key hash, not the short
  // witness program stored in the output.
  const Bytes scriptCode = fromHex("76a9141d0f172a0ecb48aee1be1f2687d2963ae33f71a188ac").value();
  // Signs for input 1, the SegWit one. The last argument is that coin's value, 600000000 satoshi
  // or 6 BTC, which a legacy digest would not include.
  EXPECT_EQ(toHex(tx.segwitSighash(1, scriptCode, 600000000)),
            "c37af31116d1b27caf68aae9e3ac82f1477929014d5b917657d0eb49478cb670");
  const SecureBytes key(fromHex("619c335025c7f4012e556c2a58b2506e30b8511b53ade95ea316fd8c3286feb9").value());
  EXPECT_EQ(toHex(Secp256k1::publicKey(key.span())),
            "025476c2e83188368da1ff3e292e7acafcdb3566bb0ad253f62fc70f07aeee6357");
}

// Gives each test its own fake explorer, ledger and service, so coins and posted transactions
// never carry over. The fake starts first because the explorer URL is read from it.
class BitcoinChain : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fake.start());
    ledger.install(fake);
    service.explorerBaseUrl = fake.httpUrl().toString().toStdString() + "/api";
    // The Bitcoin service is set up from the ethereum entry, and init throws without one, even
    // though these tests talk only to the explorer.
    service.init({{BlockchainNetwork::ethereum, Endpoint{"http://127.0.0.1:1", "", ""}}});
    legacy = run([&] { return service.createAddress(kAbandonPhrase); });
    segWit = run([&] { return service.createSegWitAddress(kAbandonPhrase); });
  }
  // Turns satoshi into the coin amount the service expects, for example 25000 into 0.00025. The
  // tests compare balances to the satoshi, so the service has to get the exact integer back from
  // the double.
  std::string send(const AddressAndKey& from, uint64_t satoshi) {
    return run([&] {
      return service.sendTokenTransaction("bitcoin", 8, from.first, from.second, kPayee,
                                          static_cast<double>(satoshi) / 1e8);
    });
  }
  // The fee rule: estimated size x (halfHourFee x 1024) / 1000.
  uint64_t feeFor(size_t inputs, bitcoin::ScriptKind kind, const std::string& from) {
    // The size always counts two outputs, payee and change, even for a send whose change ends up
    // being dropped.
    const uint64_t size = bitcoin::estimateVirtualSize(
        inputs, kind, {bitcoin::decodeAddress(kPayee)->script, bitcoin::decodeAddress(from)->script});
    // Multiplying before dividing keeps the fraction of the rate. With 226 vbytes and a rate of
    // 10, 226 x 10240 / 1000 gives 2314, whereas dividing first would give 2260.
    return size * (ledger.fees["halfHourFee"].get<uint64_t>() * 1024) / 1000;
  }

  static constexpr const char* kPayee = "bc1qw508d6qejxtdg4y5r3zarvary0c5xw7kv8f3t4";
  fake::FakeService fake;
  fake::EsploraLedger ledger{WEB3_WALLET_NODE_DIR "/btc_check.js"};
  Web3BitcoinService service;
  AddressAndKey legacy, segWit;
};

TEST_F(BitcoinChain, ChangeAtTheDustLimitGoesToTheMinersAndAboveItComesBack) {
  ledger.fund(legacy.first, 60000);
  ledger.fund(legacy.first, 40000);
  const uint64_t fee = feeFor(2, bitcoin::ScriptKind::p2pkh, legacy.first);
  // The two coins add up to 100000, so exactly 546 satoshi remain after payment and fee. That is
  // still dust: the transaction has one output and the miners get the remainder.
  const std::string txid = send(legacy, 100000 - fee - 546);
  EXPECT_EQ(txid, ledger.lastJudgement()["txid"]);
  EXPECT_EQ(ledger.lastJudgement()["outputs"].size(), 1u);
  EXPECT_EQ(ledger.balanceOf(kPayee), 100000 - fee - 546);
  EXPECT_EQ(ledger.balanceOf(legacy.first), 0u);

  // The first send emptied the address, so this coin is the only input and the fee is worked out
  // for one.
  ledger.fund(legacy.first, 100000);
  const uint64_t fee1 = feeFor(1, bitcoin::ScriptKind::p2pkh, legacy.first);
  // One satoshi less is sent, which leaves 547 and brings the change output back.
  EXPECT_FALSE(send(legacy, 100000 - fee1 - 547).empty());
  ASSERT_EQ(ledger.lastJudgement()["outputs"].size(), 2u);
  EXPECT_EQ(ledger.balanceOf(legacy.first), 547u);
}

TEST_F(BitcoinChain, SegWitInputsAreSignedOverTheirOwnDigest) {
  ledger.fund(segWit.first, 30000);
  ledger.fund(segWit.first, 20000);
  ledger.fund(segWit.first, 10000);
  EXPECT_FALSE(send(segWit, 25000).empty());
  EXPECT_EQ(ledger.balanceOf(kPayee), 25000u);
  // The 30000 coin might have covered this payment alone, yet the fee is that of three inputs: the
  // service spends every coin of the address and returns the rest as change.
  EXPECT_EQ(ledger.balanceOf(segWit.first), 60000 - 25000 - feeFor(3, bitcoin::ScriptKind::p2wpkh, segWit.first));
  // The estimate never falls short of the real size.
  EXPECT_GE(bitcoin::estimateVirtualSize(
                3, bitcoin::ScriptKind::p2wpkh,
                {bitcoin::decodeAddress(kPayee)->script, bitcoin::decodeAddress(segWit.first)->script}),
            ledger.lastJudgement()["vsize"].get<uint64_t>());
}

TEST_F(BitcoinChain, FundsShortOfTheFeeSendNothing) {
  EXPECT_EQ(send(legacy, 1000), "");  // no UTXOs at all
  ledger.fund(legacy.first, 10000);
  // Only 10 satoshi would be left for the fee. The shortage shows as an empty txid, not as an
  // exception.
  EXPECT_EQ(send(legacy, 9990), "");
  EXPECT_EQ(ledger.posts(), 0);
}

TEST_F(BitcoinChain, InputChecksComeFirstWithTheirMessages) {
  ledger.fund(legacy.first, 10000);
  // Catches only std::invalid_argument; any other exception escapes and fails the test. Each call
  // below spoils one argument and keeps the others valid, so a message can have only one cause.
  const auto messageOf = [&](const std::string& from, const std::string& key, const std::string& to, double amount) {
    try {
      run([&] { return service.sendTokenTransaction("bitcoin", 8, from, key, to, amount); });
    } catch (const std::invalid_argument& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(messageOf("1xyz", legacy.second, kPayee, 0.0001), "Invalid Bitcoin address");
  EXPECT_EQ(messageOf(legacy.first, legacy.second, "bc1nope", 0.0001), "Invalid Bitcoin address");
  EXPECT_EQ(messageOf(legacy.first, legacy.second.substr(1), kPayee, 0.0001), "Invalid private key");
  EXPECT_EQ(messageOf(legacy.first, legacy.second, kPayee, 0), "Amount must be greater than 0");
  // Funding writes straight to the ledger, so an empty request list means that every check ran
  // before the coins were looked up.
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(BitcoinChain, ExplorerRefusalsCarryStatusAndMessage) {
  ledger.fund(legacy.first, 100000);
  // Hands back a copy of the exception so its fields can be checked outside the catch block;
  // nullopt means the send went through.
  const auto failure = [&]() -> std::optional<ApiProviderException> {
    try {
      send(legacy, 1000);
    } catch (const ApiProviderException& error) {
      return error;
    }
    return std::nullopt;
  };
  // A route added later wins over the one the ledger installed. Coin lookup still works here, so
  // the refusal comes from the post itself.
  fake.route("POST", "/api/tx", fake::Answer{400, {}, "bad"});
  auto error = failure();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "bad");
  EXPECT_EQ(error->status, 400);
  EXPECT_EQ(error->toString(), "status: 400 bad ");

  // With no body to quote, the message falls back to a fixed text. The post route still refuses
  // with 400, so seeing 500 shows that the lookup comes first and ends the send.
  fake.route("GET", "/api/address/:address/utxo", fake::Answer{500, {}, ""});
  error = failure();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "request_error");
  EXPECT_EQ(error->status, 500);

  fake.route("GET", "/api/address/:address/utxo", fake::Answer::json({{"error", "rate"}}, 429));
  error = failure();
  ASSERT_TRUE(error);
  // A JSON body is kept in parsed form next to the status, so callers can read its fields.
  EXPECT_EQ(error->responseData, (Json{{"error", "rate"}}));
}

// The result is the same empty text as for a send that cannot pay its fee, so the value alone does
// not tell the two apart.
TEST_F(BitcoinChain, CollectiblesSendNothing) {
  EXPECT_EQ(run([&] { return service.sendNftTransaction("x", legacy.first, legacy.second, kPayee, BigInt(1), ""); }),
            "");
}

}  // namespace
}  // namespace korvella::web3
