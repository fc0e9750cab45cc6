/*
 * Turns entropy into English word phrases and back, and stretches a phrase into a 64-byte seed.
 * Both directions rest on one word list in which a word's position is its 11-bit value: encoding
 * reads a word by index, decoding finds the index by binary search. mnemonicToSeed takes a
 * separate path: it normalises the text and runs PBKDF2 without testing words or checksum, so a
 * caller who needs that test must run mnemonicToEntropy as well.
 */
#include "web3_wallet/src/utils/bip39.h"

#include <QtCore/QString>

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

#include "web3_wallet/src/utils/chain_hash.h"

namespace korvella::web3 {

// The word list, one word a line, generated into the build from its data file.
extern const char kBip39EnglishWords[];

namespace {

// The views point into `text`, so they are valid only while that buffer lives. A run of blanks
// counts as one separator, and blanks at either end yield no empty word.
std::vector<std::string_view> splitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    const size_t start = i;
    while (i < text.size() && !(text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::string nfkd(std::string_view text) {
  QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  QByteArray bytes = q.normalized(QString::NormalizationForm_KD).toUtf8();
  std::string out(bytes.constData(), static_cast<size_t>(bytes.size()));
  // The intermediate copies held the phrase too.
  sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
  q.fill(QChar(0));
  return out;
}

}  // namespace

const std::vector<std::string_view>& Bip39::wordList() {
  static const std::vector<std::string_view> words = splitWords(kBip39EnglishWords);
  return words;
}

std::string Bip39::entropyToMnemonic(std::span<const uint8_t> entropy) {
  const size_t n = entropy.size();
  if (n < 16 || n > 32 || n % 4 != 0) throw std::invalid_argument("entropy must be 16 to 32 bytes, a multiple of 4");
  const Hash256 hash = sha256(entropy);
  // One checksum bit for every 32 bits of entropy, n * 8 / 32 = n / 4: 16 bytes give 128 + 4 = 132
  // bits, or 12 words.
  const size_t bits = n * 8 + n / 4;
  // Reads the entropy and then the hash as one bit stream, highest bit of a byte first: for 16
  // bytes, i = 128 is the top bit of hash[0].
  auto bitAt = [&](size_t i) -> int {
    const uint8_t byte = i < n * 8 ? entropy[i / 8] : hash[(i - n * 8) / 8];
    return (byte >> (7 - i % 8)) & 1;
  };
  const auto& words = wordList();
  std::string out;
  for (size_t w = 0; w < bits / 11; ++w) {
    int index = 0;
    for (size_t b = 0; b < 11; ++b) index = index << 1 | bitAt(w * 11 + b);
    if (!out.empty()) out.push_back(' ');
    out.append(words[static_cast<size_t>(index)]);
  }
  return out;
}

std::optional<SecureBytes> Bip39::mnemonicToEntropy(std::string_view mnemonic) {
  const auto words = splitWords(mnemonic);
  if (words.size() < 12 || words.size() > 24 || words.size() % 3 != 0) return std::nullopt;
  const auto& list = wordList();
  const size_t bits = words.size() * 11;
  const size_t checksumBits = bits / 33;
  const size_t entropyBytes = (bits - checksumBits) / 8;
  // Rounded up to whole bytes: 12 words carry 132 bits in 17 bytes, 16 of entropy and a last one
  // whose top 4 bits are the checksum.
  SecureBytes all((bits + 7) / 8);
  size_t at = 0;
  for (auto word : words) {
    // The search needs the list in ascending byte order. lower_bound gives the first entry not
    // less than the word, so only the equality test rejects an unknown one.
    const auto it = std::lower_bound(list.begin(), list.end(), word);
    if (it == list.end() || *it != word) return std::nullopt;
    const auto index = static_cast<uint32_t>(it - list.begin());
    for (int b = 10; b >= 0; --b, ++at)
      if ((index >> b) & 1) all[at / 8] |= static_cast<uint8_t>(0x80 >> (at % 8));
  }
  SecureBytes entropy(all.span().subspan(0, entropyBytes));
  const Hash256 hash = sha256(entropy.span());
  for (size_t i = 0; i < checksumBits; ++i) {
    const size_t bit = entropyBytes * 8 + i;
    const int got = (all[bit / 8] >> (7 - bit % 8)) & 1;
    const int want = (hash[i / 8] >> (7 - i % 8)) & 1;
    if (got != want) return std::nullopt;
  }
  return entropy;
}

std::string Bip39::generateMnemonic(int strengthBits) {
  if (strengthBits < 128 || strengthBits > 256 || strengthBits % 32 != 0)
    throw std::invalid_argument("strength must be 128 to 256 bits, a multiple of 32");
  // libsodium must be initialised before its random bytes are drawn; a repeated call returns 1, so
  // only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("no random source");
  SecureBytes entropy(static_cast<size_t>(strengthBits / 8));
  randombytes_buf(entropy.data(), entropy.size());
  return entropyToMnemonic(entropy.span());
}

std::string Bip39::normalize(std::string_view mnemonic) {
  std::string joined;
  for (auto word : splitWords(mnemonic)) {
    if (!joined.empty()) joined.push_back(' ');
    joined.append(word);
  }
  std::string out = nfkd(joined);
  wipe(joined);
  return out;
}

SecureBytes Bip39::mnemonicToSeed(std::string_view mnemonic, std::string_view passphrase) {
  std::string words = normalize(mnemonic);
  // An empty passphrase leaves the salt as plain "mnemonic".
  std::string salt = "mnemonic" + nfkd(passphrase);
  SecureBytes seed = pbkdf2Sha512(words, salt, 2048, 64);
  wipe(words);
  wipe(salt);
  return seed;
}

}  // namespace korvella::web3
