/*
 * Checks the conversions between hex or decimal text, big integers, doubles and printed amounts.
 * Most tests run a table of cases through one function and print the inputs on a mismatch, so a
 * new edge case is one more row. Expected big values come from pow10 or shifts, which keeps them
 * exact beyond 64 bits.
 */
#include <gtest/gtest.h>

#include <string>

#include "web3_wallet/src/utils/big_int_util.h"

namespace korvella::web3 {
namespace {

BigInt pow10(int n) {
  BigInt v = 1;
  for (int i = 0; i < n; ++i) v *= 10;
  return v;
}

// The value is divided by 10^decimals: 10^18 at 24 gives 1e-6, and at -1 it grows to 1e19. Empty
// or malformed text counts as 0 and does not throw. Thirteen f digits are 2^52 - 1, which a double
// still holds exactly.
TEST(BigIntUtil, ConvertsHexBalances) {
  const std::string oneEther = "de0b6b3a7640000";  // 10^18
  struct Case {
    std::string hex;
    int decimals;
    double expected;
  } cases[] = {
      {oneEther, 18, 1.0},
      {"0x" + oneEther, 18, 1.0},
      {"0x" + oneEther, 24, 1e-6},
      {"0x" + oneEther, -1, 1e19},
      {"0x0f4240", 6, 1.0},
      {"0xfffffffffffff", 0, 4503599627370495.0},   // the longest text read without a big number
      {"0x10000000000000", 0, 4503599627370496.0},  // one digit more
      {"0x0000000000000f4240", 6, 1.0},             // leading zeros past that length
      {"", 18, 0},
      {"0x", 18, 0},
      {"0xzz", 18, 0},
      {"0x 1", 0, 0},
      {"0x000", 18, 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(BigIntUtil::convertHexBalanceToDecimal(c.hex, c.decimals), c.expected)
        << c.hex << " / " << c.decimals;
}

TEST(BigIntUtil, HexBeyondSixtyFourBitsStaysExact) {
  // 2^100: more digits than any machine word.
  EXPECT_EQ(*parseHexBigInt("10000000000000000000000000"), BigInt(1) << 100);
  // Digits on both sides of a word's boundary, in either case; a bad digit past the first word still refuses.
  EXPECT_EQ(*parseHexBigInt("123456789abcdef0123456789ABCDEF"), *parseDecimalBigInt("1512366075204170929049582354406559215"));
  EXPECT_FALSE(parseHexBigInt("123456789abcdef01g"));
  EXPECT_EQ(*parseDecimalBigInt("-1267650600228229401496703205376"), -(BigInt(1) << 100));
  // A leading minus is accepted only with digits after it; a letter or a plus sign refuses the
  // whole text.
  EXPECT_FALSE(parseDecimalBigInt("12a"));
  EXPECT_FALSE(parseDecimalBigInt("-"));
  EXPECT_FALSE(parseDecimalBigInt("+1"));
}

// The fraction is cut, not rounded: 0.9876543 at 6 is 987654.3 and gives 987654. Negative decimals
// give 0.
TEST(BigIntUtil, MultipliesByDecimalsCuttingTheFraction) {
  struct Case {
    int decimals;
    double amount;
    BigInt expected;
  } cases[] = {
      {18, 1.5, 15 * pow10(17)},
      {6, 0.9876543, 987654},
      {2, 1e-7, 0},
      {-1, 5.0, 0},
      {8, 0.1, 10000000},
      {9, 123.456789123, 123456789123},
      {2, -3.0, -300},
      {0, 7.9, 7},
      {18, 1e21, pow10(39)},
      {18, 1e-7, pow10(11)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BigIntUtil::multiplyByDecimals(c.decimals, c.amount), c.expected) << c.decimals << " / " << c.amount;
  EXPECT_THROW(BigIntUtil::multiplyByDecimals(18, std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
  EXPECT_THROW(BigIntUtil::multiplyByDecimals(18, std::numeric_limits<double>::infinity()), std::invalid_argument);
}

// decimals is a minimum, not a limit: 0.125 at 2 keeps its three digits, while 2.5 at 4 is padded
// to "2.5000".
TEST(BigIntUtil, WritesAmountsWithoutExponent) {
  struct Case {
    int decimals;
    double amount;
    std::string expected;
  } cases[] = {
      {4, 2.5, "2.5000"}, {2, 0.125, "0.125"},     {2, -3.0, "-3.00"},
      {3, 0.0, "0.000"},  {8, 1e-7, "0.00000010"}, {2, 1e21, "1000000000000000000000.00"},
      {1, 1e-22, "0.0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BigIntUtil::_toNonScientificString(c.decimals, c.amount), c.expected) << c.decimals << " / " << c.amount;
}

// The divisor is 10^8. For -250 the whole part is 0 and carries no sign, so this row checks that
// the minus is still written.
TEST(BigIntUtil, WritesSatoshisAsBitcoins) {
  struct Case {
    BigInt value;
    std::string expected;
  } cases[] = {
      {1, "0.00000001"},
      {150000000, "1.50000000"},
      {-250, "-0.00000250"},
      {0, "0.00000000"},
      {2100000000000000, "21000000.00000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(BigIntUtil::dividerBigIntByDecimals(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace korvella::web3
