// The wallet's one ordered, priced token list and the token vocabulary every wallet screen shows: the
// list's composition from the wallet state and two price replies, the view's filter, the two amount
// formats, the Bitcoin address-type tag and the network icons.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QtCore/QString>

#include "data_access_layer/src/models/wallet_records.h"
#include "web3_wallet/src/models/transfer_records.h"
#include "web3_wallet/src/models/wallet_models.h"

namespace korvella::wallet_screens {

using models::BlockchainNetwork;
using models::TokenInfo;

// One native coin: the address its token carries, its id at the price service and its data-API network.
struct NativeTokenConfig {
  std::string_view key, priceId, name, symbol;
  int decimals;
  BlockchainNetwork network;
  std::string_view networkKey;
};
// ethereum, solana, bsc, polygon.
const std::vector<NativeTokenConfig>& nativeTokenConfigs();
// The row of a data-API network key; the ethereum row for any other key.
const NativeTokenConfig& configForNetworkKey(std::string_view networkKey);

// The inputs of one build, selected from the wallet state; a change of any member rebuilds the list.
struct TokenListInputs {
  std::optional<web3::WalletTokenBalance> balance;
  std::vector<TokenInfo> customTokens;
  std::optional<BlockchainNetwork> network;
  std::optional<double> legacyBalance, segWitBalance, bitcoinPrice;
  bool operator==(const TokenListInputs&) const = default;
};

TokenInfo tokenFromBalance(const web3::TokenItem& item);
// A positive balance, or a native coin's address.
bool shouldKeepToken(const TokenInfo& token);
// The custom tokens the reply does not already carry (all of them for an empty reply).
std::vector<TokenInfo> customTokensToAppend(const std::vector<web3::TokenItem>& items,
                                            const std::vector<TokenInfo>& custom);
// The coin ids asked for: the four natives' then "bitcoin".
std::string coinPriceIds();
// The batch body pricing the custom tokens of ethereum, solana and bsc (never polygon).
models::PriceBatchBody priceBatchBody(const std::vector<TokenInfo>& custom);

// The whole list: SegWit BTC, legacy BTC, the priced natives the reply lacks, the kept reply tokens in reply
// order, then the custom tokens (priced from `batch` when it carries prices).
std::vector<TokenInfo> composeTokenList(const TokenListInputs& in, const models::TokenPriceResult& coinPrices,
                                        const std::optional<models::TokenPriceResult>& batch);

// The view's rows: `network` other than all keeps that chain's tokens; a keyword matches name or symbol.
std::vector<TokenInfo> filterTokens(const std::vector<TokenInfo>& tokens, BlockchainNetwork network,
                                    const QString& keyword);

// "$12.50" for up to two decimals of x, "≈$0.12" beyond.
QString priceText(double x);
// "0.00", "<0.000001", or up to six decimals with trailing zeros dropped.
QString quantityText(double x);
// Grouped thousands, exactly two decimals.
QString currencyText(double x);
// The Bitcoin address-type label by network (wins) or by the address's first characters.
QString tokenTagText(const QString& address, const QString& network);
// The network a native key names ("bitcoin" → legacy); none for a contract address.
std::optional<BlockchainNetwork> nativeNetworkOf(const QString& address);
// The network's vector icon in the package's resources.
QString networkIcon(BlockchainNetwork network);
// The default logo of a contract token from the logo repository; empty without a repository base.
QString tokenLogoUrl(const QString& address);

struct WalletAssetSettings {
  // The base of a public token-logo collection ("…/blockchains/ethereum/assets/<address>/logo.png").
  QString tokenLogoBase;
  // How long the custom-token page waits for the token's data.
  int tokenInfoTimeoutMs = 10000;
};
WalletAssetSettings& walletAssetSettings();

// The custom token page's store form of a token's chain: "ETH" or empty → "ethereum", "SOL" → "solana".
std::string normalisedBlockchain(const std::string& blockchain);

}  // namespace korvella::wallet_screens
