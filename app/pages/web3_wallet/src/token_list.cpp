#include "app/pages/web3_wallet/src/token_list.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "business_layer/src/utils/text_utils.h"
#include "web3_wallet/src/utils/big_int_util.h"

namespace korvella::wallet_screens {
namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Appends `text` lower-cased (ASCII: addresses, ids and network keys are).
void appendLower(std::string& out, std::string_view text) {
  const size_t at = out.size();
  out.resize(at + text.size());
  char* to = out.data() + at;
  for (const char *from = text.data(), *end = from + text.size(); from != end; ++from, ++to)
    *to = lowerAscii(*from);
}

std::string lower(std::string_view s) {
  std::string out;
  appendLower(out, s);
  return out;
}

bool isNativeKey(std::string_view address) {
  for (const auto& c : nativeTokenConfigs())
    if (address == c.key) return true;
  return false;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;  // one address from two sources is usually written alike
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// Compared in place: lowered copies of both texts cost more than the search.
bool containsIgnoringCase(std::string_view text, std::string_view needle) {
  for (size_t at = 0; at + needle.size() <= text.size(); ++at)  // every text contains the empty text
    if (equalsIgnoringCase(text.substr(at, needle.size()), needle)) return true;
  return false;
}

// Many needles looked for at once in texts that come one by one, in any letter case (ASCII: addresses, ids and
// network keys are): for each needle, the first text containing it. Scanning every text for every needle was most
// of a list rebuild. Here each text is read once for all the needles, in place, when it comes, so a caller walking
// its records reads each text while the record is at hand: a bit set of the quads (four characters) at the
// needles' first places lets the scan jump over up to eight places where no needle can start; a bit set of the
// needles' first four characters rules out almost every place left; at a place it lets through, each needle length sums the place up by a key of its first
// and last bytes (two loads, no loop over the characters), a second bit set of the needles' keys rules out the
// rest, and only a hit is compared in full. The loads are folded (each byte's 0x20 bit set), which maps both letter
// cases of a letter to one byte, so no text is lowered or copied; the full comparison then decides. Needles under
// four characters (no address is so short) are looked for one by one.
class CaselessSearch {
 public:
  // `needles` outlive this.
  explicit CaselessSearch(const std::vector<std::string_view>& needles)
      : needles_(needles), found_(needles.size(), -1) {
    for (const std::string_view needle : needles)
      if (needle.size() >= 4) ++missing_;
    if (missing_ == 0) {
      for (size_t n = 0; n < needles.size(); ++n) short_.push_back(n);
      return;
    }
    size_t capacity = 16;
    while (capacity < missing_ * 2) capacity *= 2;
    table_.resize(capacity);
    for (size_t n = 0; n < needles.size(); ++n) {
      const std::string_view needle = needles[n];
      if (needle.size() < 4) {
        short_.push_back(n);
        continue;
      }
      if (std::find(lengths_.begin(), lengths_.end(), needle.size()) == lengths_.end())
        lengths_.push_back(needle.size());
      set(heads_, headBit(needle.data()));
      const uint64_t key = keyOf(needle.data(), needle.size());
      set(bits_, key >> (64 - kBits));
      size_t at = key >> 20 & (capacity - 1);
      while (table_[at].needle >= 0) at = (at + 1) & (capacity - 1);
      table_[at] = {uint32_t(key), int(n)};
    }
    shortest_ = *std::min_element(lengths_.begin(), lengths_.end());
    stride_ = std::min<size_t>(shortest_ - 3, 8);
  }

  // Looks for the needles still missing in the next text.
  void look(std::string_view s) {
    const int t = texts_++;
    if (!short_.empty()) lookShort(s, t);
    if (missing_ == 0 || s.size() < shortest_) return;
    const size_t capacity = table_.size(), last = s.size() - shortest_;
    // The skip's bit set costs `stride_` quads a needle: made only once a text has room to skip in (texts as long
    // as the needles, the usual addresses, have one or two places).
    if (!skipping_ && last >= 2) startSkipping();
    for (size_t at = 0; at <= last; ++at) {
      // A needle starting at this place or one of the next `stride_ - 1` holds, four characters before the end
      // of the shortest needle, one of its first quads that `starts_` keeps: without it, they are all passed.
      if (skipping_ && !has(starts_, headBit(s.data() + at + shortest_ - 4))) {
        at += stride_ - 1;
        continue;
      }
      if (!has(heads_, headBit(s.data() + at))) continue;
      for (const size_t length : lengths_) {
        if (s.size() - at < length) continue;
        const uint64_t key = keyOf(s.data() + at, length);
        if (!has(bits_, key >> (64 - kBits))) continue;
        for (size_t slot = key >> 20 & (capacity - 1); table_[slot].needle >= 0; slot = (slot + 1) & (capacity - 1)) {
          const size_t n = size_t(table_[slot].needle);
          if (table_[slot].key == uint32_t(key) && found_[n] < 0 && needles_[n].size() == length &&
              equalsIgnoringCase(s.substr(at, length), needles_[n])) {
            found_[n] = t;
            --missing_;
          }
        }
      }
    }
  }
  // For each needle, the index of the first text looked in that contains it, or -1.
  const std::vector<int>& found() const { return found_; }

 private:
  static constexpr unsigned kBits = 12;  // a bit set of 4,096 keys: few false hits for the tens of needles
  template <class Word>
  static uint64_t folded(const char* at) {
    Word w;
    std::memcpy(&w, at, sizeof w);
    return w | Word(0x2020202020202020);
  }
  static uint64_t headBit(const char* at) { return (folded<uint32_t>(at) * 0x9e3779b97f4a7c15) >> (64 - kBits); }
  // The key of the `length` characters at `at` (four or more): their first and last four or eight.
  static uint64_t keyOf(const char* at, size_t length) {
    const bool wide = length >= 8;
    const uint64_t first = wide ? folded<uint64_t>(at) : folded<uint32_t>(at);
    const uint64_t last = wide ? folded<uint64_t>(at + length - 8) : folded<uint32_t>(at + length - 4);
    return (first ^ (last << 29 | last >> 35)) * 0x9e3779b97f4a7c15;
  }
  static void set(uint64_t* in, uint64_t bit) { in[bit / 64] |= uint64_t(1) << (bit % 64); }
  static bool has(const uint64_t* in, uint64_t bit) { return (in[bit / 64] >> (bit % 64) & 1) != 0; }

  void startSkipping() {
    skipping_ = true;
    std::memset(starts_, 0, sizeof starts_);
    for (const std::string_view needle : needles_)
      if (needle.size() >= 4)
        for (size_t o = shortest_ - 3 - stride_; o + 4 <= shortest_; ++o) set(starts_, headBit(needle.data() + o));
  }

  void lookShort(std::string_view s, int t) {
    for (const size_t n : short_) {
      if (found_[n] >= 0) continue;
      const std::string_view needle = needles_[n];
      if (containsIgnoringCase(s, needle)) found_[n] = t;
    }
  }

  // The key's low half only tells most needles apart cheaply: a hit is compared in full.
  struct Slot {
    uint32_t key;
    int needle = -1;
  };
  const std::vector<std::string_view>& needles_;
  std::vector<int> found_;
  std::vector<size_t> short_;
  size_t missing_ = 0;  // of the keyed needles
  std::vector<Slot> table_;
  std::vector<size_t> lengths_;
  size_t shortest_ = SIZE_MAX;
  // Of the needles' first four characters, which rule out most places whatever the lengths, and of their keys.
  uint64_t heads_[(1u << kBits) / 64] = {}, bits_[(1u << kBits) / 64] = {};
  // The quads at the last `stride_` places of the needles' first `shortest_` characters; cleared when first
  // needed, as most searches never skip.
  uint64_t starts_[(1u << kBits) / 64];
  size_t stride_ = 1;
  bool skipping_ = false;
  int texts_ = 0;
};

// The first datum whose id contains `needle`; an entry without an id matches nothing.
const models::PriceDatum* priceContaining(const models::TokenPriceResult& prices, std::string_view needle) {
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

namespace {

// The item's balance text as read once: its value in the smallest unit and in whole tokens.
struct Amount {
  double raw, balance;
  int64_t decimals;
};
// Up to 10^22 a power of ten is exact, so this table gives what pow does.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
Amount amountOf(const web3::TokenItem& item) {
  const auto& meta = item.tokenMetadata;
  const int64_t places = meta && meta->decimals ? *meta->decimals : (item.network == "solana-mainnet" ? 9 : 18);
  const int decimals = int(places);
  const double raw = web3::BigIntUtil::hexAmount(item.tokenBalance ? std::string_view(*item.tokenBalance) : "");
  // As convertHexBalanceToDecimal divides.
  const double scale = decimals >= 0 && decimals < int(std::size(kExactPowers)) ? kExactPowers[decimals]
                                                                              : std::pow(10.0, decimals);
  return {raw, raw == 0 ? 0 : raw / scale, places};
}

// A short plain decimal text ("1.25": digits, at most one point, no sign or exponent) read exactly: a whole
// number of up to 2^53 over an exact power of ten is one correctly rounded division, the value from_chars gives.
// None for any other text. One test per character: the point's place gives the digit and fraction counts after.
std::optional<double> shortDecimal(std::string_view text) {
  const size_t size = text.size();
  if (size == 0 || size > 20) return std::nullopt;  // 19 digits and a point at most
  uint64_t digits = 0;  // wraps past 19 digits, which are refused below
  size_t point = size;
  for (size_t i = 0; i < size; ++i) {
    const unsigned digit = unsigned(static_cast<unsigned char>(text[i])) - '0';
    if (digit < 10) {
      digits = digits * 10 + digit;
      continue;
    }
    if (text[i] != '.' || point != size) return std::nullopt;
    point = i;
  }
  const bool pointed = point != size;
  const size_t count = size - pointed, fraction = pointed ? size - point - 1 : 0;
  if (count == 0 || count > 19 || (pointed && fraction == 0) || digits > uint64_t(1) << 53 ||
      fraction >= std::size(kExactPowers))
    return std::nullopt;
  return double(digits) / kExactPowers[fraction];
}

// Fills `t`, a fresh record, from the reply's item whose balance text reads as `amount`.
void fillFromBalance(TokenInfo& t, const web3::TokenItem& item, const NativeTokenConfig& config, Amount amount) {
  const auto& meta = item.tokenMetadata;
  // Each text copied once into its place (a conditional expression would copy it into a temporary first).
  const auto put = [](std::optional<std::string>& to, const std::optional<std::string>* from, std::string_view or_) {
    if (from && *from)
      to = **from;
    else
      to.emplace(or_);
  };
  put(t.address, &item.tokenAddress, config.key);
  t.blockchain.emplace(models::blockchainNetworkCode(config.network));
  put(t.thumbnail, meta ? &meta->logo : nullptr, config.symbol);
  put(t.name, meta ? &meta->name : nullptr, config.name);
  put(t.symbol, meta ? &meta->symbol : nullptr, config.symbol);
  if (meta) t.decimals = meta->decimals;
  // An unpriced token is worth nothing until the service prices it, not one dollar.
  t.unitPrice = 0.0;
  // A plain decimal price text, read once here, also gives the total as calculateTokenValue reckons it.
  std::optional<double> plainPrice;
  if (item.tokenPrices && !item.tokenPrices->empty()) {
    // As std::stod reads it (a leading number, "" as 0), without its copy and exceptions. A plain decimal
    // text, the usual one, reads the same through from_chars, which is much cheaper than strtod.
    const std::string& price = item.tokenPrices->front().value;
    double v = 0.0;
    bool whole = false;
    if (const auto quick = shortDecimal(price)) {
      v = *quick;
      whole = true;
    } else {
      const auto plain = std::from_chars(price.data(), price.data() + price.size(), v);
      whole = plain.ec == std::errc() && plain.ptr == price.data() + price.size();
    }
    bool read = true;
    if (!price.empty() && whole) plainPrice = v;
    if (!price.empty() && !whole) {
      const char* text = price.c_str();
      char* end = nullptr;
      errno = 0;
      v = std::strtod(text, &end);
      read = end != text && errno != ERANGE;
    }
    t.unitPrice = read && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
  }
  if (amount.raw == 0) {
    t.totalPrice = 0.0;
  } else if (plainPrice && amount.decimals >= 0 && amount.decimals < int64_t(std::size(kExactPowers))) {
    t.totalPrice = amount.balance * *plainPrice;  // the balance is that same quotient of the raw amount
  } else {
    try {
      t.totalPrice = web3::BigIntUtil::calculateTokenValue(item, amount.raw);
    } catch (const std::invalid_argument&) {
      t.totalPrice = 0.0;  // a price text that is no number prices nothing
    }
  }
  t.balance = amount.balance;
}

// A reply token's record, built in its place in the list by `emplace_back(FromBalance{…})`: the conversion's
// result is constructed there directly, where `emplace_back()` would first zero the whole record.
struct FromBalance {
  const web3::TokenItem& item;
  const NativeTokenConfig& config;
  Amount amount;
  operator TokenInfo() const {
    TokenInfo t;
    fillFromBalance(t, item, config, amount);
    return t;
  }
};

}  // namespace

TokenInfo tokenFromBalance(const web3::TokenItem& item) {
  return FromBalance{item, configForNetworkKey(item.network), amountOf(item)};
}

bool shouldKeepToken(const TokenInfo& token) {
  if (token.balance.value_or(0) > 0) return true;
  return isNativeKey(token.address.value_or(""));
}

namespace {

// The custom tokens' addresses, as looked for among the reply's contracts ("" for none).
std::vector<std::string_view> addressesOf(const std::vector<TokenInfo>& custom) {
  std::vector<std::string_view> out(custom.size());
  for (size_t i = 0; i < custom.size(); ++i)
    if (custom[i].address) out[i] = *custom[i].address;
  return out;
}

// The custom tokens the reply does not already carry, in their order, without copying them: `contracts` has looked
// in every contract of the reply, which holds `items` tokens.
std::vector<const TokenInfo*> customTokensMissing(size_t items, const CaselessSearch& contracts,
                                                  const std::vector<TokenInfo>& custom) {
  std::vector<const TokenInfo*> out;
  out.reserve(custom.size());
  const std::vector<int>& found = contracts.found();
  for (size_t i = 0; i < custom.size(); ++i)
    if (items == 0 || found[i] < 0) out.push_back(&custom[i]);
  return out;
}

}  // namespace

std::vector<TokenInfo> customTokensToAppend(const std::vector<web3::TokenItem>& items,
                                            const std::vector<TokenInfo>& custom) {
  const std::vector<std::string_view> addresses = addressesOf(custom);
  CaselessSearch contracts(addresses);
  for (const auto& i : items)
    if (i.tokenAddress) contracts.look(*i.tokenAddress);
  std::vector<TokenInfo> out;
  for (const TokenInfo* t : customTokensMissing(items.size(), contracts, custom)) out.push_back(*t);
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
  const auto& natives = nativeTokenConfigs();
  // Which reply tokens stay, and whether they carry each native coin, is known before any record is made, so
  // that every record is built once in its place in the list.
  struct Kept {
    const web3::TokenItem* item;
    const NativeTokenConfig* config;
    Amount amount;
  };
  std::vector<Kept> kept;
  kept.reserve(items.size());
  uint32_t nativeListed = 0;  // a bit per native coin (there are four)
  // Each contract is looked at for the custom tokens while its record is at hand.
  const std::vector<std::string_view> addresses = addressesOf(in.customTokens);
  CaselessSearch contracts(addresses);
  for (const auto& item : items) {
    if (item.tokenAddress) contracts.look(*item.tokenAddress);
    const auto& config = configForNetworkKey(item.network);
    const std::string_view address = item.tokenAddress ? std::string_view(*item.tokenAddress) : config.key;
    const Amount amount = amountOf(item);
    if (!(amount.balance > 0) && !isNativeKey(address)) continue;
    kept.push_back({&item, &config, amount});
    for (size_t c = 0; c < natives.size(); ++c)
      if (equalsIgnoringCase(address, natives[c].key)) nativeListed |= uint32_t(1) << c;
  }
  const std::vector<const TokenInfo*> custom = customTokensMissing(items.size(), contracts, in.customTokens);
  const auto* btc = priceContaining(coinPrices, "bitcoin");
  const double btcUnit = btc ? btc->usdPrice() : 0.0;
  std::vector<TokenInfo> out;
  out.reserve(2 + natives.size() + kept.size() + custom.size());
  out.push_back(bitcoinToken(BlockchainNetwork::bitcoinSegWit, in.segWitBalance, in.bitcoinPrice, btcUnit));
  out.push_back(bitcoinToken(BlockchainNetwork::bitcoinLegacy, in.legacyBalance, in.bitcoinPrice, btcUnit));
  // The missing natives in reverse: polygon … ethereum.
  for (size_t c = natives.size(); c-- > 0;) {
    if (nativeListed >> c & 1) continue;
    const auto& config = natives[c];
    const auto* d = priceContaining(coinPrices, config.priceId);
    if (!d) continue;  // an unpriced native the reply lacks is not shown
    const auto* info = d->tokenInfo ? &*d->tokenInfo : nullptr;
    TokenInfo& t = out.emplace_back();
    t.address = std::string(config.key);
    t.blockchain = networkName(config.network);
    if (info) t.thumbnail = info->thumbnail;
    t.name = info && info->name ? *info->name : std::string(config.name);
    t.symbol = info && info->symbol ? *info->symbol : std::string(config.symbol);
    t.decimals = info && info->decimals ? *info->decimals : config.decimals;
    t.unitPrice = d->usdPrice();
    t.totalPrice = 0.0;
    t.balance = 0.0;
  }
  for (const auto& k : kept) out.emplace_back(FromBalance{*k.item, *k.config, k.amount});
  const bool priced = batch && batch->priceData && !batch->priceData->empty();
  // An address-less token takes no other's price: its needle stays out of the search.
  std::vector<std::string_view> needles;
  std::vector<size_t> asked;
  needles.reserve(priced ? custom.size() : 0);
  asked.reserve(priced ? custom.size() : 0);
  if (priced)
    for (size_t i = 0; i < custom.size(); ++i)
      if (custom[i]->address && !custom[i]->address->empty()) {
        needles.emplace_back(*custom[i]->address);
        asked.push_back(i);
      }
  CaselessSearch ids(needles);
  // An entry without an id is empty and so matches no address.
  if (priced)
    for (const auto& d : *batch->priceData) ids.look(d.id ? std::string_view(*d.id) : std::string_view());
  const std::vector<int>& found = ids.found();
  const size_t firstCustom = out.size();
  for (const TokenInfo* source : custom) out.emplace_back(*source);
  for (size_t k = 0; k < asked.size(); ++k)
    if (found[k] >= 0) out[firstCustom + asked[k]].unitPrice = (*batch->priceData)[size_t(found[k])].usdPrice();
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
