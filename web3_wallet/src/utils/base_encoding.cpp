/*
 * Converts between raw bytes and the text forms of addresses and keys: Base58, Base58 with a
 * checksum, and Bech32 SegWit addresses. Base58 treats the bytes as one large number and changes
 * its base by carrying through a digit array. The SegWit pair regroups 8-bit bytes into 5-bit
 * symbols with convertBits and guards them with bech32Polymod over the expanded prefix and the
 * data. Decoders return nullopt for malformed text.
 */
#include "web3_wallet/src/utils/base_encoding.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "web3_wallet/src/utils/chain_hash.h"

namespace korvella::web3 {

namespace {

constexpr char kBase58Alphabet[] = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

int base58Digit(char c) {
  const char* at = std::strchr(kBase58Alphabet, c);
  // strchr also finds the terminating zero of the alphabet, so '\0' is excluded explicitly;
  // otherwise it would count as digit 58.
  return (c != '\0' && at) ? static_cast<int>(at - kBase58Alphabet) : -1;
}

constexpr char kBech32Charset[] = "qpzry9x8gf2tvdw0s3jn54khce6mua7l";

// The Bech32 checksum: a 30-bit remainder fed one 5-bit value at a time. The five bits shifted out
// at the top select which generator constants are mixed back in.
uint32_t bech32Polymod(const std::vector<uint8_t>& values) {
  static constexpr uint32_t kGen[] = {0x3b6a57b2, 0x26508e6d, 0x1ea119fa, 0x3d4233dd, 0x2a1462b3};
  uint32_t chk = 1;
  for (uint8_t v : values) {
    const uint32_t top = chk >> 25;
    chk = (chk & 0x1ffffff) << 5 ^ v;
    for (int i = 0; i < 5; ++i)
      if ((top >> i) & 1) chk ^= kGen[i];
  }
  return chk;
}

// Puts the high bits of each prefix letter first, then a zero, then the low five bits, so that the
// checksum covers the prefix too. "bc" becomes 3, 3, 0, 2, 3.
std::vector<uint8_t> hrpExpand(std::string_view hrp) {
  std::vector<uint8_t> out;
  for (char c : hrp) out.push_back(static_cast<uint8_t>(c) >> 5);
  out.push_back(0);
  for (char c : hrp) out.push_back(static_cast<uint8_t>(c) & 31);
  return out;
}

// Regroups a bit stream from one width to another, most significant bits first. Old bits may run
// off the top of acc, since only the lowest pending ones are read. It returns false for a value
// wider than its group.
bool convertBits(std::vector<uint8_t>& out, std::span<const uint8_t> in, int from, int to, bool pad) {
  uint32_t acc = 0;
  int bits = 0;
  const uint32_t maxv = (1u << to) - 1;
  for (uint8_t value : in) {
    if (value >> from) return false;
    acc = acc << from | value;
    bits += from;
    while (bits >= to) {
      bits -= to;
      out.push_back(static_cast<uint8_t>((acc >> bits) & maxv));
    }
  }
  // With padding, 32 bytes (256 bits) give 51 full groups and one last bit, filled up with four
  // zeros. Without it, on the way back, the leftover must be shorter than one group and all zero,
  // so that one program has just one spelling.
  if (pad) {
    if (bits) out.push_back(static_cast<uint8_t>((acc << (to - bits)) & maxv));
  } else if (bits >= from || ((acc << (to - bits)) & maxv)) {
    return false;
  }
  return true;
}

}  // namespace

std::string base58Encode(std::span<const uint8_t> bytes) {
  // Leading zero bytes add nothing to the number, so they are counted here and written as one '1'
  // each. The bytes {0, 58} encode as "121": one '1' for the zero, then "21" for 58.
  size_t zeros = 0;
  while (zeros < bytes.size() && bytes[zeros] == 0) ++zeros;
  std::vector<uint8_t> digits;  // base 58, least significant first
  // One byte needs about 1.37 Base58 digits, so 138/100 reserves enough room up front.
  digits.reserve(bytes.size() * 138 / 100 + 1);
  for (size_t i = zeros; i < bytes.size(); ++i) {
    uint32_t carry = bytes[i];
    // Multiplies the number so far by 256 and adds the next byte, digit by digit; the carry left
    // over becomes new top digits.
    for (auto& d : digits) {
      carry += static_cast<uint32_t>(d) << 8;
      d = static_cast<uint8_t>(carry % 58);
      carry /= 58;
    }
    while (carry) {
      digits.push_back(static_cast<uint8_t>(carry % 58));
      carry /= 58;
    }
  }
  std::string out(zeros, '1');
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) out.push_back(kBase58Alphabet[*it]);
  return out;
}

std::optional<std::vector<uint8_t>> base58Decode(std::string_view text) {
  // Empty text is refused, although base58Encode gives it for empty input.
  if (text.empty()) return std::nullopt;
  size_t ones = 0;
  while (ones < text.size() && text[ones] == '1') ++ones;
  std::vector<uint8_t> bytes;  // base 256, least significant first
  for (size_t i = ones; i < text.size(); ++i) {
    const int digit = base58Digit(text[i]);
    if (digit < 0) return std::nullopt;
    uint32_t carry = static_cast<uint32_t>(digit);
    // The reverse step: multiply by 58 and add the digit. For "121", the 2 stores 1, and the final
    // 1 turns it into 58 behind one leading zero byte.
    for (auto& b : bytes) {
      carry += static_cast<uint32_t>(b) * 58;
      b = static_cast<uint8_t>(carry & 0xff);
      carry >>= 8;
    }
    while (carry) {
      bytes.push_back(static_cast<uint8_t>(carry & 0xff));
      carry >>= 8;
    }
  }
  std::vector<uint8_t> out(ones, 0);
  out.insert(out.end(), bytes.rbegin(), bytes.rend());
  return out;
}

std::string base58CheckEncode(std::span<const uint8_t> payload) {
  std::vector<uint8_t> data(payload.begin(), payload.end());
  const Hash256 check = sha256d(payload);
  data.insert(data.end(), check.begin(), check.begin() + 4);
  return base58Encode(data);
}

std::optional<std::vector<uint8_t>> base58CheckDecode(std::string_view text) {
  auto data = base58Decode(text);
  // Four checksum bytes and at least one payload byte are required, which also keeps the
  // subtraction below from wrapping.
  if (!data || data->size() < 5) return std::nullopt;
  const size_t body = data->size() - 4;
  const Hash256 check = sha256d(std::span<const uint8_t>(data->data(), body));
  if (!std::equal(check.begin(), check.begin() + 4, data->begin() + static_cast<long>(body))) return std::nullopt;
  data->resize(body);
  return data;
}

std::string segwitEncode(std::string_view hrp, int version, std::span<const uint8_t> program) {
  // The version is a 5-bit symbol of its own and stays outside the bit regrouping.
  std::vector<uint8_t> values{static_cast<uint8_t>(version)};
  convertBits(values, program, 8, 5, true);
  std::vector<uint8_t> check = hrpExpand(hrp);
  check.insert(check.end(), values.begin(), values.end());
  // Six zero symbols hold the place of the checksum while the remainder is computed. XOR with 1
  // then makes the finished address give 1, the value segwitDecode tests for.
  check.resize(check.size() + 6, 0);
  const uint32_t mod = bech32Polymod(check) ^ 1;
  std::string out(hrp);
  out.push_back('1');
  for (uint8_t v : values) out.push_back(kBech32Charset[v]);
  for (int i = 0; i < 6; ++i) out.push_back(kBech32Charset[(mod >> (5 * (5 - i))) & 31]);
  return out;
}

std::optional<SegwitProgram> segwitDecode(std::string_view hrp, std::string_view address) {
  if (address.size() < 8 || address.size() > 90) return std::nullopt;
  bool lower = false, upper = false;
  for (char c : address) {
    if (c < 33 || c > 126) return std::nullopt;
    lower |= std::islower(static_cast<unsigned char>(c)) != 0;
    upper |= std::isupper(static_cast<unsigned char>(c)) != 0;
  }
  // Bech32 allows all lower or all upper case but not a mixture. After this test the text is
  // lowered, so hrp must be passed in lower case.
  if (lower && upper) return std::nullopt;
  std::string text(address);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  // The last '1' is the separator, because the data charset has no '1' while a prefix may contain
  // one. At least six checksum symbols must follow it.
  const size_t sep = text.rfind('1');
  if (sep == std::string::npos || sep == 0 || sep + 7 > text.size()) return std::nullopt;
  if (std::string_view(text).substr(0, sep) != hrp) return std::nullopt;
  std::vector<uint8_t> values;
  for (size_t i = sep + 1; i < text.size(); ++i) {
    const char* at = std::strchr(kBech32Charset, text[i]);
    if (!at) return std::nullopt;
    values.push_back(static_cast<uint8_t>(at - kBech32Charset));
  }
  std::vector<uint8_t> check = hrpExpand(hrp);
  check.insert(check.end(), values.begin(), values.end());
  if (bech32Polymod(check) != 1) return std::nullopt;
  // The checksum symbols are dropped only after they were verified; what remains is the version
  // followed by the program.
  values.resize(values.size() - 6);
  if (values.empty() || values[0] != 0) return std::nullopt;
  SegwitProgram result;
  result.version = 0;
  if (!convertBits(result.program, std::span<const uint8_t>(values).subspan(1), 5, 8, false)) return std::nullopt;
  // Version 0 has just two program lengths: 20 bytes for a key hash and 32 for a script hash.
  if (result.program.size() != 20 && result.program.size() != 32) return std::nullopt;
  return result;
}

}  // namespace korvella::web3
