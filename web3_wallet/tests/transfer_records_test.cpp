/*
 * Feeds recorded JSON answers and small inline documents to the wallet's record readers and
 * compares the decoded fields, the JSON written back and the errors raised. The expected values
 * depend on the content and order of the fixture files under WEB3_WALLET_FIXTURE_DIR, so a fixture
 * and its test have to change together. Malformed records are expected to end in
 * RecordDecodeError, while token pricing answers some unusable input with zero and some with
 * std::invalid_argument. No test changes state that another one reads.
 */
#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <string>

#include "web3_wallet/src/models/transfer_records.h"
#include "web3_wallet/src/utils/big_int_util.h"

namespace korvella::web3 {
namespace {

using models::SendingState;
using models::TokenType;
using models::TransferDirection;
using models::TransferType;

const std::string kOwn = "bc1qownaddressxxxxxxxxxxxxxxxxxxxxxxxxxx";

// Uses EXPECT_TRUE because ASSERT_TRUE does not compile in a function that returns a value. After
// a failed open the name is reported and the parse of the empty text ends the test.
Json fixture(const char* name) {
  QFile f(QStringLiteral(WEB3_WALLET_FIXTURE_DIR "/") + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return Json::parse(f.readAll().toStdString());
}

TEST(TransferRecords, BitcoinTransactionsAreReadFromTheOwnAddress) {
  const auto result = TransferResult::fromBitCoinData(fixture("esplora_address_txs.json"), kOwn);
  ASSERT_EQ(result.transferList.size(), 3u);
  // The cursor for the next page is the hash of the last transfer, so the order of the list
  // matters. An empty list gives an empty cursor, as checked further down.
  EXPECT_EQ(result.cursor, result.transferList.back().hash);
  EXPECT_EQ(result.page, 0);

  const auto& sent = result.transferList[0];
  EXPECT_EQ(sent.transferDirection, TransferDirection::sent);
  EXPECT_EQ(sent.fromAddress, kOwn);
  EXPECT_EQ(sent.toAddress, "bc1qpayeexxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
  EXPECT_EQ(sent.value, "0.00150000");  // the change back to the sender is not counted
  // The amount is in bitcoin with eight decimals, 150000 satoshi here, but the fee stays a plain
  // integer.
  EXPECT_EQ(sent.gasValue, "1410");
  EXPECT_EQ(sent.sendingState, SendingState::success);
  EXPECT_EQ(sent.timestamp, QDateTime::fromSecsSinceEpoch(1713571767));
  EXPECT_EQ(sent.tokenType, TokenType::btc);
  EXPECT_EQ(sent.tokenSymbol, "BTC");
  EXPECT_EQ(sent.tokenIcon, transferRecordSettings().bitcoinLogoUrl);

  const auto& received = result.transferList[1];
  EXPECT_EQ(received.transferDirection, TransferDirection::received);
  EXPECT_EQ(received.toAddress, kOwn);
  EXPECT_EQ(received.value, "0.01000000");  // both outputs to the own address

  // Nothing leaves the wallet here, so the value is zero, yet the transfer still counts as sent
  // and names the own address as receiver.
  const auto& toSelf = result.transferList[2];
  EXPECT_EQ(toSelf.transferDirection, TransferDirection::sent);
  EXPECT_EQ(toSelf.value, "0.00000000");
  EXPECT_EQ(toSelf.toAddress, kOwn);
  EXPECT_EQ(toSelf.sendingState, SendingState::sending);
  EXPECT_EQ(toSelf.timestamp, QDateTime::fromSecsSinceEpoch(0));
  // QDateTime compares instants and ignores the time spec, so local time needs a check of its own.
  EXPECT_EQ(toSelf.timestamp.timeSpec(), Qt::LocalTime);

  EXPECT_EQ(TransferResult::fromBitCoinData(Json::object(), kOwn).cursor, "");
  EXPECT_THROW(TransferInfoReader::fromBitcoinData(Json::parse(R"({"txid": 5})"), kOwn), RecordDecodeError);
}

TEST(TransferRecords, EvmHistoryReadsCategoriesStatesAndTheFirstTransfer) {
  const auto result = TransferResult::fromEthData(fixture("evm_wallet_history.json"));
  EXPECT_EQ(result.cursor, "eyJhbGciOiJIUzI1NiJ9.next");
  EXPECT_EQ(result.pageSize, 3);
  ASSERT_EQ(result.transferList.size(), 3u);

  const auto& tokenIn = result.transferList[0];
  EXPECT_EQ(tokenIn.transferType, TransferType::token);
  EXPECT_EQ(tokenIn.transferDirection, TransferDirection::received);
  EXPECT_EQ(tokenIn.tokenType, TokenType::erc20);
  EXPECT_EQ(tokenIn.sendingState, SendingState::success);
  EXPECT_EQ(tokenIn.tokenSymbol, "USDT");
  EXPECT_EQ(tokenIn.tokenIcon, "https://logo/usdt.png");
  EXPECT_EQ(tokenIn.value, "25");
  EXPECT_EQ(tokenIn.nftAddress, "");
  EXPECT_EQ(tokenIn.gasValue, "0.000514");
  EXPECT_EQ(tokenIn.timestamp, QDateTime::fromString("2024-04-20T08:15:30.000Z", Qt::ISODateWithMs));
  EXPECT_EQ(tokenIn.timestamp.timeSpec(), Qt::LocalTime);

  const auto& nftOut = result.transferList[1];
  EXPECT_EQ(nftOut.transferType, TransferType::nft);
  EXPECT_EQ(nftOut.transferDirection, TransferDirection::sent);
  EXPECT_EQ(nftOut.tokenType, TokenType::eth);
  EXPECT_EQ(nftOut.sendingState, SendingState::failed);
  EXPECT_EQ(nftOut.nftAddress, "0xnftcontract");

  // Without a category the transfer falls back to a sent token transfer in ETH.
  const auto& noCategory = result.transferList[2];
  EXPECT_EQ(noCategory.transferType, TransferType::token);
  EXPECT_EQ(noCategory.transferDirection, TransferDirection::sent);
  EXPECT_EQ(noCategory.sendingState, SendingState::sending);
  EXPECT_EQ(noCategory.tokenSymbol, "ETH");
  EXPECT_EQ(noCategory.value, "1.5");

  // The three differ in what is wrong: no transfer list, no hash, and a timestamp that is not a
  // date.
  for (const char* bad : {R"({"hash": "0x1"})", R"({"erc20_transfers": []})",
                          R"({"hash": "0x1", "erc20_transfers": [], "block_timestamp": "yesterday"})"})
    EXPECT_THROW(TransferInfoReader::fromEthData(Json::parse(bad)), RecordDecodeError) << bad;
}

TEST(TransferRecords, WholeSecondTransferRoundTripsThroughJson) {
  auto transfer = TransferResult::fromEthData(fixture("evm_wallet_history.json")).transferList[0];
  // Times are written in whole seconds, so equality holds only because this transfer's time ends
  // in .000.
  EXPECT_EQ(TransferInfo::fromJson(transfer.toJson()), transfer);
  // Unset fields are left out of a page's JSON, whereas NFTMetaData writes them as null.
  const Json page = TransferResult{.transferList = {}}.toJson();
  EXPECT_EQ(page.dump(), R"({"transfer_list":[]})");
  EXPECT_EQ(DateTimeConverter::toJson(DateTimeConverter::fromJson(1713571767)), 1713571767);
  // The milliseconds are cut off, not rounded: 1999 ms becomes 1 s.
  EXPECT_EQ(DateTimeConverter::toJson(QDateTime::fromMSecsSinceEpoch(1999)), 1);
}

TEST(TransferRecords, CollectibleMetadataOfBothChains) {
  const auto evm = NFTMetaData::fromMetaData(fixture("evm_nft_metadata.json"));
  EXPECT_EQ(evm, (NFTMetaData{"ipfs://cat77.png", "Space Cat #77", "A cat in space"}));
  const auto sol = NFTMetaData::fromSolMetaData(fixture("sol_get_asset.json"));
  EXPECT_EQ(sol, (NFTMetaData{"https://arweave.net/monkey5.png", "Solana Monkey #5", ""}));
  EXPECT_EQ(NFTMetaData{}.toJson().dump(), R"({"image":null,"name":null,"description":null})");

  // Empty metadata, as text in a string or as a nested object, is refused instead of giving a
  // record of nulls.
  EXPECT_THROW(NFTMetaData::fromMetaData(Json::parse(R"({"metadata": "{}"})")), RecordDecodeError);
  EXPECT_THROW(NFTMetaData::fromSolMetaData(Json::parse(R"({"result": {"content": {"metadata": {}}}})")),
               RecordDecodeError);
}

TEST(TransferRecords, TokenBalancesReadWriteAndPrice) {
  const auto balance = WalletTokenBalance::fromJson(fixture("token_balances.json"));
  const auto& tokens = balance.data.tokens;
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].tokenMetadata->decimals, 18);  // 18.0 in the answer
  EXPECT_FALSE(tokens[0].tokenAddress);
  EXPECT_FALSE(tokens[0].tokenMetadata->logo);
  EXPECT_EQ(tokens[0].tokenPrices->at(0).lastUpdatedAt, QDateTime::fromSecsSinceEpoch(1713600000, Qt::UTC));
  EXPECT_EQ(balance.data.pageKey, Json::parse(R"({"offset": 3})"));
  EXPECT_EQ(WalletTokenBalance::fromJson(balance.toJson()), balance);
  EXPECT_FALSE(tokens[1].toJson().contains("tokenMetadata"));

  // The value is the balance divided by ten to the power of the decimals, times the price: 1.5 *
  // 3000.50 = 4500.75.
  EXPECT_DOUBLE_EQ(BigIntUtil::calculateTokenValue(tokens[0]), 1.5 * 3000.50);
  EXPECT_DOUBLE_EQ(BigIntUtil::calculateTokenValue(tokens[1]), 2.0 * 150);  // 9 decimals on Solana
  EXPECT_EQ(BigIntUtil::calculateTokenValue(tokens[2]), 0);                 // no prices
  // This token has no metadata, so its network decides the decimals. Under eth-mainnet the same
  // 2e9 units are divided by 1e18 instead of 1e9 and are worth 3e-7.
  auto other = tokens[1];
  other.network = "eth-mainnet";
  EXPECT_DOUBLE_EQ(BigIntUtil::calculateTokenValue(other), 2e9 / 1e18 * 150);
  other.tokenPrices->at(0).value = "cheap";
  EXPECT_THROW(BigIntUtil::calculateTokenValue(other), std::invalid_argument);
  // The price is still "cheap", yet no exception comes: an unreadable balance gives zero before
  // the price is parsed.
  other.tokenBalance = "0xnothex";
  EXPECT_EQ(BigIntUtil::calculateTokenValue(other), 0);

  for (const char* bad : {R"({"data": {}})", R"({})", R"({"data": {"tokens": [{"address": "a"}]}})",
                          R"({"data": {"tokens": [{"address": "a", "network": "n", "tokenPrices": [)"
                          R"({"currency": "usd", "value": "1", "lastUpdatedAt": "soon"}]}]}})"})
    EXPECT_THROW(WalletTokenBalance::fromJson(Json::parse(bad)), RecordDecodeError) << bad;
}

TEST(TransferRecords, BitcoinBalanceSumsChainAndMempool) {
  QFile f(QStringLiteral(WEB3_WALLET_FIXTURE_DIR "/esplora_address.json"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const auto balance = BtcParser::getBalanceFromJson(f.readAll().toStdString());
  EXPECT_EQ(balance.address, kOwn);
  // Confirmed funds are 1250000 - 250000 = 1000000 satoshi and the mempool part is -900, so a
  // negative part has to be carried into the sum: 999100 satoshi, or 0.009991.
  EXPECT_DOUBLE_EQ(balance.balance, (1250000 - 250000 + 50000 - 50900) / 1e8);
  // Text that is not JSON surfaces as RecordDecodeError too, so callers need to catch one type
  // only.
  EXPECT_THROW(BtcParser::getBalanceFromJson("not json"), RecordDecodeError);
  EXPECT_THROW(BtcParser::getBalanceFromJson(R"({"address": "a", "chain_stats": {"funded_txo_sum": 1.5}})"),
               RecordDecodeError);
}

}  // namespace
}  // namespace korvella::web3
