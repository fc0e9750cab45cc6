#include "app/pages/web3_wallet/src/token_list.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "business_layer/src/utils/text_utils.h"
#include "web3_wallet/src/utils/big_int_util.h"

namespace korvella::wallet_screens {
namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool containsIgnoringCase(const std::string& text, const std::string& needle) {
  return lower(text).find(lower(needle)) != std::string::npos;
}

bool isNativeKey(const std::string& address) {
  for (const auto& c : nativeTokenConfigs())
    if (address == c.key) return true;
  return false;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

bool hasNativeToken(const std::vector<TokenInfo>& tokens, std::string_view key) {
  return std::any_of(tokens.begin(), tokens.end(),
                     [&](const TokenInfo& t) { return t.address && equalsIgnoringCase(*t.address, key); });
}

// Lower-cased texts joined into one buffer, so that "the first text containing a needle" is one search rather
// than one per text. A needle never holds the separator, so a match never spans two texts.
class LoweredTexts {
 public:
  void add(const std::string& text) {
    starts_.push_back(joined_.size());
    joined_ += lower(text);
    joined_ += '\n';
  }
  // The index of the first text containing `needle` (already lower-cased), or -1.
  int firstContaining(const std::string& needle) const {
    if (starts_.empty() || needle.find('\n') != std::string::npos) return -1;
    const size_t at = joined_.find(needle);
    if (at == std::string::npos) return -1;
    return int(std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin()) - 1;
  }

 private:
  std::string joined_;
  std::vector<size_t> starts_;
};

// The first datum whose id contains `needle`; an entry without an id matches nothing.
const models::PriceDatum* priceContaining(const models::TokenPriceResult& prices, const std::string& needle) {
  if (!prices.priceData) return nullptr;
  for (const auto& d : *prices.priceData)
    if (d.id && containsIgnoringCase(*d.id, needle)) return &d;
  return nullptr;
}

std::string networkName(BlockchainNetwork n) { return std::string(models::blockchainNetworkCode(n)); }

TokenInfo bitcoinToken(BlockchainNetwork network, std::optional<double> balance, std::optional<double> btcPrice,
                       double unitPrice) {
  TokenInfo t;
  t.address = "bitcoin";
  t.blockchain = networkName(network);
  t.thumbnail = "";
  t.name = "Bitcoin";
  t.symbol = "BTC";
  t.decimals = 8;
  t.unitPrice = unitPrice;
  t.totalPrice = balance.value_or(0) * btcPrice.value_or(0);
  t.balance = balance;
  return t;
}

}  // namespace

const std::vector<NativeTokenConfig>& nativeTokenConfigs() {
  static const std::vector<NativeTokenConfig> rows{
      {"ethereum", "ethereum", "Ether", "ETH", 18, BlockchainNetwork::ethereum, "eth-mainnet"},
      {"solana", "solana", "Solana", "SOL", 9, BlockchainNetwork::solana, "solana-mainnet"},
      {"bsc", "wbnb", "BNB", "BNB", 18, BlockchainNetwork::bsc, "bnb-mainnet"},
      {"polygon", "polygon", "POL", "POL", 18, BlockchainNetwork::polygon, "matic-mainnet"}};
  return rows;
}

const NativeTokenConfig& configForNetworkKey(std::string_view networkKey) {
  for (const auto& c : nativeTokenConfigs())
    if (c.networkKey == networkKey) return c;
  return nativeTokenConfigs().front();
}

TokenInfo tokenFromBalance(const web3::TokenItem& item) {
  const auto& config = configForNetworkKey(item.network);
  const auto& meta = item.tokenMetadata;
  const int decimals =
      meta && meta->decimals ? int(*meta->decimals) : (item.network == "solana-mainnet" ? 9 : 18);
  TokenInfo t;
  t.address = item.tokenAddress.value_or(std::string(config.key));
  t.blockchain = networkName(config.network);
  t.thumbnail = meta && meta->logo ? *meta->logo : std::string(config.symbol);
  t.name = meta && meta->name ? *meta->name : std::string(config.name);
  t.symbol = meta && meta->symbol ? *meta->symbol : std::string(config.symbol);
  if (meta) t.decimals = meta->decimals;
  // An unpriced token is worth nothing until the service prices it, not one dollar.
  t.unitPrice = 0.0;
  if (item.tokenPrices && !item.tokenPrices->empty()) {
    const std::string& text = item.tokenPrices->front().value;
    try {
      size_t used = 0;
      const double v = std::stod(text.empty() ? "0.0" : text, &used);
      t.unitPrice = std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    } catch (const std::exception&) {
      t.unitPrice = std::nullopt;
    }
  }
  try {
    t.totalPrice = web3::BigIntUtil::calculateTokenValue(item);
  } catch (const std::invalid_argument&) {
    t.totalPrice = 0.0;  // a price text that is no number prices nothing
  }
  t.balance = web3::BigIntUtil::convertHexBalanceToDecimal(item.tokenBalance.value_or(""), decimals);
  return t;
}

bool shouldKeepToken(const TokenInfo& token) {
  if (token.balance.value_or(0) > 0) return true;
  return isNativeKey(token.address.value_or(""));
}

std::vector<TokenInfo> customTokensToAppend(const std::vector<web3::TokenItem>& items,
                                            const std::vector<TokenInfo>& custom) {
  if (items.empty()) return custom;
  LoweredTexts contracts;  // lower-cased once, not once per custom token
  for (const auto& i : items)
    if (i.tokenAddress) contracts.add(*i.tokenAddress);
  std::vector<TokenInfo> out;
  for (const auto& token : custom)
    if (contracts.firstContaining(lower(token.address.value_or(""))) < 0) out.push_back(token);
  return out;
}

std::string coinPriceIds() {
  std::string ids;
  for (const auto& c : nativeTokenConfigs()) ids += std::string(c.priceId) + ",";
  return ids + "bitcoin";
}

models::PriceBatchBody priceBatchBody(const std::vector<TokenInfo>& custom) {
  models::PriceBatchBody body;
  for (const auto& t : custom) {
    const std::string chain = t.blockchain.value_or("");
    const std::string address = t.address.value_or("");
    if (containsIgnoringCase(chain, "eth")) body.networks.ethereum.push_back(address);
    if (containsIgnoringCase(chain, "sol")) body.networks.solana.push_back(address);
    if (containsIgnoringCase(chain, "bsc")) body.networks.bsc.push_back(address);
  }
  return body;
}

std::vector<TokenInfo> composeTokenList(const TokenListInputs& in, const models::TokenPriceResult& coinPrices,
                                        const std::optional<models::TokenPriceResult>& batch) {
  static const std::vector<web3::TokenItem> none;
  const auto& items = in.balance ? in.balance->data.tokens : none;
  std::vector<TokenInfo> custom = customTokensToAppend(items, in.customTokens);
  std::vector<TokenInfo> tokens;
  for (const auto& item : items) {
    TokenInfo t = tokenFromBalance(item);
    if (shouldKeepToken(t)) tokens.push_back(std::move(t));
  }
  std::vector<TokenInfo> natives;
  for (const auto& c : nativeTokenConfigs()) {
    if (hasNativeToken(tokens, c.key)) continue;
    const auto* d = priceContaining(coinPrices, std::string(c.priceId));
    if (!d) continue;  // an unpriced native the reply lacks is not shown
    const auto* info = d->tokenInfo ? &*d->tokenInfo : nullptr;
    TokenInfo t;
    t.address = std::string(c.key);
    t.blockchain = networkName(c.network);
    if (info) t.thumbnail = info->thumbnail;
    t.name = info && info->name ? *info->name : std::string(c.name);
    t.symbol = info && info->symbol ? *info->symbol : std::string(c.symbol);
    t.decimals = info && info->decimals ? *info->decimals : c.decimals;
    t.unitPrice = d->usdPrice();
    t.totalPrice = 0.0;
    t.balance = 0.0;
    natives.insert(natives.begin(), std::move(t));  // each goes to the head: polygon … ethereum
  }
  const auto* btc = priceContaining(coinPrices, "bitcoin");
  const double btcUnit = btc ? btc->usdPrice() : 0.0;
  std::vector<TokenInfo> out;
  out.reserve(2 + natives.size() + tokens.size() + custom.size());
  out.push_back(bitcoinToken(BlockchainNetwork::bitcoinSegWit, in.segWitBalance, in.bitcoinPrice, btcUnit));
  out.push_back(bitcoinToken(BlockchainNetwork::bitcoinLegacy, in.legacyBalance, in.bitcoinPrice, btcUnit));
  for (auto& t : natives) out.push_back(std::move(t));
  for (auto& t : tokens) out.push_back(std::move(t));
  const bool priced = batch && batch->priceData && !batch->priceData->empty();
  LoweredTexts ids;  // lower-cased once; an entry without an id is empty and so matches no address
  if (priced)
    for (const auto& d : *batch->priceData) ids.add(d.id.value_or(std::string()));
  for (auto& t : custom) {
    if (priced && t.address && !t.address->empty()) {  // an address-less token takes no other's price
      const int i = ids.firstContaining(lower(*t.address));
      if (i >= 0) t.unitPrice = (*batch->priceData)[size_t(i)].usdPrice();
    }
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<TokenInfo> filterTokens(const std::vector<TokenInfo>& tokens, BlockchainNetwork network,
                                    const QString& keyword) {
  std::vector<TokenInfo> out;
  const std::string wanted = networkName(network);
  for (const auto& t : tokens) {
    if (network != BlockchainNetwork::all && lower(t.blockchain.value_or("")) != lower(wanted)) continue;
    if (!keyword.isEmpty()) {
      const bool byName = t.name && bl::fuzzyContains(QString::fromStdString(*t.name), keyword);
      const bool bySymbol = t.symbol && bl::fuzzyContains(QString::fromStdString(*t.symbol), keyword);
      if (!byName && !bySymbol) continue;
    }
    out.push_back(t);
  }
  return out;
}

QString currencyText(double x) {
  static const QLocale english(QLocale::English, QLocale::UnitedStates);
  return english.toString(x, 'f', 2);
}

QString priceText(double x) {
  // Digits after the point of the shortest fixed text that reads back as x; a whole number counts one.
  char buf[400];
  const auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed).ptr;
  const std::string_view shortest(buf, size_t(end - buf));
  const auto dot = shortest.find('.');
  const int digits = dot == std::string_view::npos ? 1 : int(shortest.size() - dot - 1);
  return (digits < 3 ? QStringLiteral("$") : QStringLiteral("≈$")) + currencyText(x);
}

QString quantityText(double x) {
  if (x == 0) return QStringLiteral("0.00");
  if (x < 0.000001) return QStringLiteral("<0.000001");
  QString s = QString::number(x, 'f', 6);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  return s;
}

QString tokenTagText(const QString& address, const QString& network) {
  if (!network.isEmpty())
    return network.contains(QLatin1String("bitcoinLegacy")) ? QStringLiteral("Legacy") : QStringLiteral("Native SegWit");
  const auto starts = [&](std::initializer_list<const char*> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const char* p) { return address.startsWith(QLatin1String(p)); });
  };
  if (starts({"1", "m", "n"})) return QStringLiteral("Legacy");
  if (starts({"3", "2"})) return QStringLiteral("Nested SegWit");
  if (starts({"bc1q", "tb1q"})) return QStringLiteral("Native SegWit");
  if (starts({"bc1p", "tb1p"})) return QStringLiteral("Taproot");
  return QStringLiteral("UNKNOW");
}

std::optional<BlockchainNetwork> nativeNetworkOf(const QString& address) {
  if (address == QLatin1String("bitcoin")) return BlockchainNetwork::bitcoinLegacy;
  for (const auto& c : nativeTokenConfigs())
    if (address == QLatin1String(c.key.data(), qsizetype(c.key.size()))) return c.network;
  return std::nullopt;
}

QString networkIcon(BlockchainNetwork network) {
  const char* file = "All.svg";
  switch (network) {
    case BlockchainNetwork::all: file = "All.svg"; break;
    case BlockchainNetwork::ethereum: file = "ETH.svg"; break;
    case BlockchainNetwork::solana: file = "Solana.svg"; break;
    case BlockchainNetwork::bsc: file = "BNB.svg"; break;
    case BlockchainNetwork::polygon: file = "polygon.svg"; break;
    case BlockchainNetwork::bitcoinLegacy:
    case BlockchainNetwork::bitcoinSegWit: file = "BTC.svg"; break;
  }
  return QStringLiteral("qrc:/qt-project.org/imports/Korvella/Web3Wallet/assets/svg/") + QLatin1String(file);
}

QString tokenLogoUrl(const QString& address) {
  const QString base = walletAssetSettings().tokenLogoBase;
  if (base.isEmpty() || address.isEmpty()) return {};
  return base + QStringLiteral("blockchains/ethereum/assets/") + address + QStringLiteral("/logo.png");
}

WalletAssetSettings& walletAssetSettings() {
  static WalletAssetSettings s;
  return s;
}

std::string normalisedBlockchain(const std::string& blockchain) {
  if (containsIgnoringCase("ethereum", blockchain)) return "ethereum";
  if (containsIgnoringCase("solana", blockchain)) return "solana";
  return blockchain;
}

}  // namespace korvella::wallet_screens
