#include "web3_wallet/src/utils/big_int_util.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "web3_wallet/src/models/transfer_records.h"

namespace korvella::web3 {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view dropHexPrefix(std::string_view hex) {
  if (hex.size() >= 2 && hex[0] == '0' && hex[1] == 'x') hex.remove_prefix(2);
  return hex;
}

// `amount` with exactly `digits` fraction digits, as Number.toFixed writes it.
std::string fixedText(double amount, int digits) {
  // The integer part of the largest double has 309 digits.
  std::string out(size_t(340 + digits), '\0');
  const auto r = std::to_chars(out.data(), out.data() + out.size(), amount, std::chars_format::fixed, digits);
  if (r.ec != std::errc()) throw std::invalid_argument("The amount cannot be written as a decimal number");
  out.resize(size_t(r.ptr - out.data()));
  return out;
}

// Up to 13 hex digits the value is below 2^52, exact in a double: no big number is needed. 0 for no digits or a
// digit that is not hex, as the big-number path gives; none when the text is longer.
std::optional<double> smallHexValue(std::string_view digits) {
  if (digits.size() > 13) return std::nullopt;
  uint64_t value = 0;
  for (const char c : digits) {
    const int d = hexDigit(c);
    if (d < 0) return 0.0;
    value = (value << 4) | uint64_t(d);
  }
  return double(value);
}

}  // namespace

std::optional<BigInt> parseHexBigInt(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  BigInt value = 0;
  // Fifteen digits at a time fit an unsigned 64-bit word: one big-number step per word, not per digit.
  while (!digits.empty()) {
    const size_t n = std::min<size_t>(digits.size(), 15);
    uint64_t chunk = 0;
    for (size_t i = 0; i < n; ++i) {
      const int d = hexDigit(digits[i]);
      if (d < 0) return std::nullopt;
      chunk = (chunk << 4) | uint64_t(d);
    }
    value <<= unsigned(4 * n);
    value += chunk;
    digits.remove_prefix(n);
  }
  return value;
}

std::optional<BigInt> parseDecimalBigInt(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  BigInt value = 0;
  // Nineteen digits at a time fit an unsigned 64-bit word.
  while (!text.empty()) {
    const size_t n = std::min<size_t>(text.size(), 19);
    uint64_t chunk = 0;
    uint64_t scale = 1;
    for (size_t i = 0; i < n; ++i) {
      const char c = text[i];
      if (c < '0' || c > '9') return std::nullopt;
      chunk = chunk * 10 + uint64_t(c - '0');
      scale *= 10;
    }
    value = value * scale + chunk;
    text.remove_prefix(n);
  }
  if (negative) value = -value;
  return value;
}

double BigIntUtil::hexAmount(std::string_view hex) {
  const std::string_view digits = dropHexPrefix(hex);
  if (const auto small = smallHexValue(digits)) return *small;
  const auto value = parseHexBigInt(digits);
  return !value || value->is_zero() ? 0 : value->convert_to<double>();
}

double BigIntUtil::convertHexBalanceToDecimal(std::string_view hex, int decimals) {
  const double amount = hexAmount(hex);
  return amount == 0 ? 0 : amount / std::pow(10.0, decimals);
}

double BigIntUtil::calculateTokenValue(const TokenItem& item) {
  return calculateTokenValue(item, hexAmount(item.tokenBalance ? std::string_view(*item.tokenBalance) : ""));
}

double BigIntUtil::calculateTokenValue(const TokenItem& item, double amount) {
  if (amount == 0) return 0;
  const int64_t decimals = item.tokenMetadata && item.tokenMetadata->decimals ? *item.tokenMetadata->decimals
                           : item.network == "solana-mainnet"                 ? 9
                                                                              : 18;
  if (!item.tokenPrices || item.tokenPrices->empty()) return 0;
  const std::string& priceText = item.tokenPrices->front().value;
  double price = 0;
  const auto r = std::from_chars(priceText.data(), priceText.data() + priceText.size(), price);
  if (r.ec != std::errc() || r.ptr != priceText.data() + priceText.size())
    throw std::invalid_argument("The token price is not a number: " + priceText);
  // Past 10^400 the quotient is 0 in any double; a power that large would only cost time.
  if (decimals > 400) return 0;
  if (decimals < -400) throw std::invalid_argument("The token's decimals are out of range");
  const unsigned power = unsigned(decimals < 0 ? -decimals : decimals);
  // Up to 10^22 a power of ten is exact in a double; only beyond does it need the big number.
  static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const double scale = power < std::size(kExact) ? kExact[power]
                                                 : boost::multiprecision::pow(BigInt(10), power).convert_to<double>();
  return (decimals < 0 ? amount * scale : amount / scale) * price;
}

BigInt BigIntUtil::multiplyByDecimals(int decimals, double amount) {
  if (decimals < 0) return 0;
  if (!std::isfinite(amount)) throw std::invalid_argument("The amount is not a finite number");
  // The text's digits with the point taken out, in place: one buffer for the whole conversion.
  std::string digits = _toNonScientificString(decimals, amount);
  const size_t dot = digits.find('.');
  const size_t fraction = digits.size() - dot - 1;
  digits.erase(dot, 1);
  if (fraction > size_t(decimals))
    digits.resize(dot + size_t(decimals));
  else
    digits.append(size_t(decimals) - fraction, '0');
  auto value = parseDecimalBigInt(digits);
  if (!value) throw std::invalid_argument("The amount cannot be read as a decimal number");
  return *value;
}

std::string BigIntUtil::dividerBigIntByDecimals(const BigInt& value) {
  std::string digits = BigInt(boost::multiprecision::abs(value)).str();
  if (digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
  const size_t split = digits.size() - 8;
  return (value < 0 ? "-" : "") + digits.substr(0, split) + "." + digits.substr(split);
}

std::string BigIntUtil::_toNonScientificString(int decimals, double amount) {
  if (decimals < 0) decimals = 0;
  const double magnitude = std::fabs(amount);
  std::string text;
  if (amount != 0 && magnitude >= 1e21) {
    text = fixedText(amount, decimals);
  } else if (amount != 0 && magnitude > 1e-21) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, amount);
    if (std::find(buffer, r.ptr, 'e') != r.ptr) {
      text = fixedText(amount, decimals);
    } else {
      text.reserve(size_t(r.ptr - buffer) + size_t(decimals) + 2);
      text.assign(buffer, r.ptr);
    }
  } else {
    text = fixedText(amount, decimals);
  }
  // Edited in place: a "0" before a bare point, a point when there is none, zeros up to `decimals`.
  const size_t start = !text.empty() && text.front() == '-' ? 1 : 0;
  size_t dot = text.find('.');
  if (dot == std::string::npos) {
    dot = text.size();
    text += '.';
  }
  if (dot == start) {
    text.insert(start, 1, '0');
    ++dot;
  }
  const size_t fraction = text.size() - dot - 1;
  if (fraction < size_t(decimals)) text.append(size_t(decimals) - fraction, '0');
  return text;
}

}  // namespace korvella::web3
