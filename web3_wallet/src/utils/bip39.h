// BIP-39 mnemonics over the standard English word list: entropy to words
// with the checksum, the checksum test, and the seed (PBKDF2-HMAC-SHA512,
// 2048 rounds, salt "mnemonic" + passphrase, both NFKD-normalised).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "web3_wallet/src/utils/secure_bytes.h"

namespace korvella::web3 {

class Bip39 {
 public:
  static const std::vector<std::string_view>& wordList();
  // 16, 20, 24, 28 or 32 bytes; std::invalid_argument otherwise.
  static std::string entropyToMnemonic(std::span<const uint8_t> entropy);
  // nullopt for an unknown word, a wrong word count or a failed checksum.
  static std::optional<SecureBytes> mnemonicToEntropy(std::string_view mnemonic);
  static bool validateMnemonic(std::string_view mnemonic) { return mnemonicToEntropy(mnemonic).has_value(); }
  // A new phrase of `strengthBits` (128 to 256, a multiple of 32) random bits.
  static std::string generateMnemonic(int strengthBits = 128);
  // Words separated by single spaces, NFKD-normalised.
  static std::string normalize(std::string_view mnemonic);
  static SecureBytes mnemonicToSeed(std::string_view mnemonic, std::string_view passphrase = {});
};

}  // namespace korvella::web3
