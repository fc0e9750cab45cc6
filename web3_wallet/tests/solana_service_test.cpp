// The Solana service against a loopback node whose transactions run in
// LiteSVM with the real System, SPL Token and Associated Token Account
// programs and signature checks on: what arrives on chain is what counts.
#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <sodium.h>

#include "tools/testing/await.h"
#include "web3_wallet/src/services/solana/web3_solana_service.h"
#include "web3_wallet/src/utils/base_encoding.h"
#include "web3_wallet/src/utils/chain_hash.h"
#include "web3_wallet/tests/chain_test_support.h"

namespace korvella::web3 {
namespace {

using korvella::testing::run;
using testing::kAbandonPhrase;

// An RFC 8032 seed, so the key forms below are fixed texts.
constexpr const char* kSeedHex = "9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60";

// The secret key is 64 bytes long, the 32-byte seed followed by the public key. Solana wallets
// exchange it in this Base58 form.
std::string base58Of64(const Ed25519KeyPair& pair) { return base58Encode(pair.secretKey.span()); }

// Five texts for one key: a JSON array of 64 numbers, the same with blanks around it, Base58, hex
// with "0x", and the bare hex of the 32-byte seed. Given only the seed, the public half has to be
// computed.
TEST(SolanaKeys, EveryFormGivesTheSameKeyPair) {
  const auto seed = fromHex(kSeedHex).value();
  const Ed25519KeyPair expected = Ed25519KeyPair::fromSeed(seed);
  std::string jsonArray = "[";
  for (size_t i = 0; i < 64; ++i) jsonArray += (i ? "," : "") + std::to_string(expected.secretKey[i]);
  jsonArray += "]";
  const std::string forms[] = {jsonArray, " " + jsonArray + "\n", base58Of64(expected),
                               "0x" + toHex(expected.secretKey.span()), kSeedHex};
  for (const auto& form : forms) {
    // The first characters are enough to tell which form failed.
    SCOPED_TRACE(form.substr(0, 12));
    const Ed25519KeyPair pair = KeypairUtils::fromPrivateKey(form);
    EXPECT_EQ(pair.publicKey, expected.publicKey);
    EXPECT_TRUE(pair.secretKey == expected.secretKey);
  }
}

// The messages are compared word for word, so rewording one breaks this test. The inputs fail at
// different stages: a readable array of the wrong length, a text that is no Base58 because of its
// zeros and too short as hex, and an array that never closes.
TEST(SolanaKeys, BadFormsFailWithTheirMessages) {
  std::string array48 = "[";
  for (int i = 0; i < 48; ++i) array48 += (i ? ",7" : "7");
  array48 += "]";
  const std::pair<std::string, std::string> cases[] = {
      {array48, "解析私钥失败: 无效的密钥长度: 48 字节，期望32或64字节"},
      {"00112233", "解析私钥失败: 无法解析私钥字符串。请确保私钥格式正确（Base58、Hex或JSON数组）。错误: 无效的Hex密钥长度: 4 字节"},
      {"[1,2,", "解析私钥失败: 不是JSON数组"},
  };
  for (const auto& [text, message] : cases) {
    try {
      KeypairUtils::fromPrivateKey(text);
      // Reached only when nothing was thrown. Without it, an accepted bad key would pass
      // unnoticed.
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

// This check is stricter than KeypairUtils::fromPrivateKey, which also takes hex, arrays and bare
// seeds. A text refused here may still be readable there.
TEST(SolanaKeys, OnlyBase58Of64BytesIsAValidPrivateKey) {
  Web3SolanaService service;
  const Ed25519KeyPair pair = Ed25519KeyPair::fromSeed(fromHex(kSeedHex).value());
  EXPECT_TRUE(service.isValidPrivateKey(base58Of64(pair)));
  EXPECT_FALSE(service.isValidPrivateKey(base58Encode(fromHex(kSeedHex).value())));  // 32 bytes
  EXPECT_FALSE(service.isValidPrivateKey(toHex(pair.secretKey.span())));
  EXPECT_FALSE(service.isValidPrivateKey(""));
  EXPECT_FALSE(service.isValidContractAddress(""));
  EXPECT_TRUE(service.isValidContractAddress("TokenkegQfeZyiNwAJbNbGKPFXCWuBvf9Ss623VQ5DA"));
  // The array is well formed but holds two bytes. The service turns the failure into an empty pair
  // where KeypairUtils throws.
  EXPECT_EQ(run([&] { return service.importAddressFromPrivateKey("[1,2]"); }), AddressAndKey{});
}

// Importing the created key text must give back the same pair, text included, so the key is
// written in the form that import returns.
TEST(SolanaKeys, MnemonicGivesItsPublishedAddressAndAMatchingKey) {
  Web3SolanaService service;
  const AddressAndKey created = run([&] { return service.createAddress(kAbandonPhrase); });
  EXPECT_EQ(created.first, "HAgk14JpMQLgt6rVgv7cBQFJWFto5Dqxi472uT3DKpqk");
  EXPECT_EQ(run([&] { return service.importAddressFromPrivateKey(created.second); }), created);
}

TEST(SolanaAddresses, CurveTestCountsEveryPointOfTheCurve) {
  // Copies into 32 zeroed bytes with no length check, so the text must not decode to more than 32
  // bytes.
  const auto key = [](const char* hexText) {
    solana::PublicKey k{};
    const auto bytes = fromHex(hexText).value();
    std::copy(bytes.begin(), bytes.end(), k.begin());
    return k;
  };
  // Points of small order lie on the curve, though outside the prime-order
  // subgroup: a program address must never be one of them.
  EXPECT_TRUE(solana::isOnCurve(key("0000000000000000000000000000000000000000000000000000000000000000")));
  EXPECT_TRUE(solana::isOnCurve(key("0100000000000000000000000000000000000000000000000000000000000000")));
  EXPECT_TRUE(solana::isOnCurve(key("26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc05")));
  EXPECT_TRUE(solana::isOnCurve(Ed25519KeyPair::fromSeed(fromHex(kSeedHex).value()).publicKey));
  // y = 2 has no x on the curve.
  EXPECT_FALSE(solana::isOnCurve(key("0200000000000000000000000000000000000000000000000000000000000000")));
  // Such an address is derived by trying bump values until the result is off the curve, so no
  // private key can exist for it.
  const auto ata = solana::associatedTokenAddress(*solana::parsePublicKey("HAgk14JpMQLgt6rVgv7cBQFJWFto5Dqxi472uT3DKpqk"),
                                                  solana::kTokenProgram);
  EXPECT_FALSE(solana::isOnCurve(ata));
}

// The double nearest to 1.005 lies slightly below it, and multiplying by 1e9 and cutting off the
// fraction would give 1004999999. The expected 1005000000 needs a conversion that respects the
// decimal digits.
TEST(SolanaAmounts, DecimalAmountsConvertExactly) {
  EXPECT_EQ(SolTransferParams::fromSol("r", "k", 1.005).lamports, BigInt(1005000000));
  EXPECT_EQ(SplTransferParams::fromAmount(6, "m", "r", "k", 0.29).amount, BigInt(290000));
  // The text names recipient and amount but not the private key "k".
  EXPECT_EQ(SolTransferParams::fromSol("r", "k", 1.5).toString(), "SolTransferParams( recipient: r, amount: 1.5 SOL)");
}

// Transfers go through the service, and results are read back from the node by a separate RPC
// client. Failed sends give the same empty text whether the service or the chain refused, so the
// tests also count attempts to see how far a send got.
class SolanaChain : public ::testing::Test {
 protected:
  void SetUp() override {
    // Port 0 means that the helper did not come up, and its error output says why.
    ASSERT_GT(node.port(), 0) << node.errors().toStdString();
    // Has to come first, as the RPC client below is built on the service's web client.
    service.init({{BlockchainNetwork::solana, Endpoint{node.url(), "", ""}}});
    rpc = std::make_unique<solana::SolanaRpcClient>(service.webClient(), node.url());
  }
  Json call(const std::string& method, Json params) { return run([&] { return rpc->call(method, params); }); }
  // A fresh funded key pair: (address, Base58 private key).
  AddressAndKey account(uint64_t lamports) {
    // A random seed gives an address that the node has not seen, so balances start from nothing.
    const SecureBytes seed = [] {
      SecureBytes s(32);
      randombytes_buf(s.data(), 32);
      return s;
    }();
    const Ed25519KeyPair pair = Ed25519KeyPair::fromSeed(seed.span());
    const std::string address = solana::toBase58(pair.publicKey);
    // With 0 lamports no airdrop is made, and the address stays unknown to the chain.
    if (lamports) call("test_airdrop", Json::array({address, lamports}));
    return {address, base58Of64(pair)};
  }
  AddressAndKey recipient() { return account(0); }
  uint64_t balance(const std::string& address) { return run([&] { return rpc->getBalance(address); }); }
  // Counts the transactions that reached the node, refused ones included.
  int attempts() { return call("test_sent", Json::array())["attempts"].get<int>(); }
  // Gives null when the owner has no account for this mint.
  Json tokenAccount(const std::string& owner, const std::string& mint) {
    return call("test_tokenAccount", Json::array({owner, mint}));
  }
  // Returns the transaction's signature, or an empty text when the send failed.
  std::string send(const std::string& contract, int decimals, const AddressAndKey& from, const std::string& to,
                   double amount) {
    return run([&] { return service.sendTokenTransaction(contract, decimals, from.first, from.second, to, amount); });
  }

  testing::NodeHelper node{"solana_rpc.js", {WEB3_WALLET_FIXTURE_DIR "/sol_get_asset.json"}};
  Web3SolanaService service;
  // Built in SetUp, since it needs the node's URL. Declared last, it is destroyed before the
  // service and the node that it works with.
  std::unique_ptr<solana::SolanaRpcClient> rpc;
};

TEST_F(SolanaChain, SolMovesExactDecimalAmounts) {
  const auto sender = account(3000000000);
  const auto to = recipient();
  const std::string signature = send("solana", 9, sender, to.first, 1.005);
  EXPECT_FALSE(signature.empty());
  EXPECT_EQ(balance(to.first), 1005000000u);
  EXPECT_EQ(attempts(), 1);
}

// A balance under 0.001 SOL stops the send inside the service, with no attempt counted. From that
// balance on the amount is not compared first: 5 SOL out of 0.001 goes to the node, which refuses
// it.
TEST_F(SolanaChain, TheMinimumBalanceGatesTheSend) {
  const auto poor = account(900000);  // 0.0009 SOL
  EXPECT_EQ(send("solana", 9, poor, recipient().first, 0.0001), "");
  EXPECT_EQ(attempts(), 0);
  // 0.001 SOL is enough to try, even for more than the balance; the chain refuses.
  const auto enough = account(1000000);
  EXPECT_EQ(send("solana", 9, enough, recipient().first, 5), "");
  EXPECT_EQ(attempts(), 1);
}

// Tokens are held in a separate account per owner and mint, which a new recipient lacks. With 6
// decimals 1.25 tokens are 1250000 units, leaving the sender 5000000 - 1250000 = 3750000.
TEST_F(SolanaChain, TokenToANewHolderCreatesItsAccountInTheSameTransaction) {
  const auto sender = account(2000000000);
  const std::string mint = call("test_createMint", Json::array({6})).get<std::string>();
  call("test_fundToken", Json::array({sender.first, mint, 5000000}));
  const auto to = recipient();
  EXPECT_TRUE(tokenAccount(to.first, mint).is_null());

  EXPECT_FALSE(send(mint, 6, sender, to.first, 1.25).empty());
  EXPECT_EQ(tokenAccount(to.first, mint)["amount"], "1250000");
  EXPECT_EQ(tokenAccount(sender.first, mint)["amount"], "3750000");
  // One attempt for both creating the account and moving the tokens: either both happen or neither
  // does.
  EXPECT_EQ(attempts(), 1);
  EXPECT_EQ(balance(to.first), 0u);  // the sender paid the account's rent
  // A second transfer finds the account and only moves tokens.
  EXPECT_FALSE(send(mint, 6, sender, to.first, 0.75).empty());
  // 1250000 + 750000, so the second transfer went to the same account.
  EXPECT_EQ(tokenAccount(to.first, mint)["amount"], "2000000");
}

TEST_F(SolanaChain, TokenAmountAboveTheBalanceSendsNothing) {
  const auto sender = account(2000000000);
  const std::string mint = call("test_createMint", Json::array({6})).get<std::string>();
  call("test_fundToken", Json::array({sender.first, mint, 1000000}));
  // One unit too many: 1000001 against a balance of 1000000. Unlike SOL amounts, token amounts are
  // compared with the balance before anything is sent.
  EXPECT_EQ(send(mint, 6, sender, recipient().first, 1.000001), "");
  EXPECT_EQ(send("not-a-mint", 6, sender, recipient().first, 0.1), "");
  EXPECT_EQ(attempts(), 0);
}

// With no decimals one unit is the whole token, and the minted supply here is a single unit. The
// sender's account remains afterwards with amount 0.
TEST_F(SolanaChain, CollectibleOfAZeroDecimalMintMovesOneUnit) {
  const auto sender = account(2000000000);
  const std::string mint = call("test_createMint", Json::array({0})).get<std::string>();
  call("test_fundToken", Json::array({sender.first, mint, 1}));
  const auto to = recipient();
  const std::string signature =
      run([&] { return service.sendNftTransaction(mint, sender.first, sender.second, to.first, BigInt(1), "spl"); });
  EXPECT_FALSE(signature.empty());
  EXPECT_EQ(tokenAccount(to.first, mint)["amount"], "1");
  EXPECT_EQ(tokenAccount(to.first, mint)["owner"], to.first);
  EXPECT_EQ(tokenAccount(sender.first, mint)["amount"], "0");
}

TEST_F(SolanaChain, ARefusedTransactionGivesTheEmptyText) {
  const auto sender = account(2000000000);
  call("test_refuse", Json::array({true}));
  EXPECT_EQ(send("solana", 9, sender, recipient().first, 0.5), "");
  // One attempt, so a refused transaction is not sent again.
  EXPECT_EQ(attempts(), 1);
}

TEST_F(SolanaChain, BalancesAndMetadata) {
  const auto holder = account(12345678);
  EXPECT_EQ(run([&] { return service.getSolBalance(holder.first); }), BigInt(12345678));
  // The address belongs to the token program and not to a mint. Reading a balance throws in that
  // case, while a failed send returns an empty text.
  try {
    run([&] { return service.getSplTokenBalance(holder.first, "TokenkegQfeZyiNwAJbNbGKPFXCWuBvf9Ss623VQ5DA"); });
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix and leaves the rest of the message open.
    EXPECT_EQ(std::string(error.what()).rfind("SPL Token: ", 0), 0u);
  }
}

}  // namespace
}  // namespace korvella::web3
