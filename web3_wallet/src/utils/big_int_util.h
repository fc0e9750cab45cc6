// Exact conversions between on-chain integer amounts (the token's smallest
// unit: wei, lamports, satoshi) and the amounts screens show and users type.
//
// Integers never pass through a double on the way in: hex and decimal texts
// are parsed digit by digit. Only convertHexBalanceToDecimal and
// calculateTokenValue end in floating point, for display.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <boost/multiprecision/cpp_int.hpp>

namespace korvella::web3 {

struct TokenItem;

using BigInt = boost::multiprecision::cpp_int;

// Strict readers: digits only (and a leading '-' for decimals), no blanks,
// no prefix; nullopt for anything else, the empty text included.
std::optional<BigInt> parseHexBigInt(std::string_view digits);
std::optional<BigInt> parseDecimalBigInt(std::string_view text);

class BigIntUtil {
 public:
  // The balance in whole tokens; 0 for a text that is not hex or is zero.
  // A leading "0x" is dropped.
  static double convertHexBalanceToDecimal(std::string_view hex, int decimals);
  // The value of the item's balance in its first price's currency; 0 without
  // balance or prices. Decimals default to 9 on "solana-mainnet", else 18.
  // std::invalid_argument when the price text is not a number.
  static double calculateTokenValue(const TokenItem& item);
  // The same for an item whose balance text `hexAmount` has already read as `amount`.
  static double calculateTokenValue(const TokenItem& item, double amount);
  // A hex text's value ("0x" dropped); 0 for a text that is not hex or is zero.
  static double hexAmount(std::string_view hex);
  // `amount` in the smallest unit, the fraction cut (not rounded) at
  // `decimals` digits; 0 for negative decimals. std::invalid_argument for a
  // value that is not finite.
  static BigInt multiplyByDecimals(int decimals, double amount);
  // Satoshis as bitcoins: exactly 8 fraction digits.
  static std::string dividerBigIntByDecimals(const BigInt& value);
  // `amount` as plain decimal text with at least `decimals` fraction digits.
  static std::string _toNonScientificString(int decimals, double amount);
};

}  // namespace korvella::web3
