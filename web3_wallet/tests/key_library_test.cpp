// The key library against published vectors: BIP-39 (the Trezor table with
// passphrase "TREZOR"), BIP-32 vectors 1-3, SLIP-0010 ed25519 vector 1,
// RFC 8032 and BIP-173.
#include <gtest/gtest.h>

#include <string>

#include "web3_wallet/src/utils/base_encoding.h"
#include "web3_wallet/src/utils/bip39.h"
#include "web3_wallet/src/utils/chain_hash.h"
#include "web3_wallet/src/utils/hd_keys.h"

namespace korvella::web3 {
namespace {

// For constants in these tests only: value() throws on malformed hex, which fails the test at
// once.
Bytes hex(std::string_view text) { return fromHex(text).value(); }

// Entropy and seed are hex. The 64-byte seed is computed from the words and a passphrase, not from
// the entropy.
struct Bip39Case {
  const char* entropy;
  const char* mnemonic;
  const char* seed;
};

// Each word stands for 11 bits, and the entropy gets one checksum bit per 32 bits. 16 bytes give
// 128 + 4 = 132 bits and so 12 words; 24 bytes give 18 and 32 give 24. For zero entropy the first
// eleven words are number 0, "abandon", and the checksum bits 0011 turn the last into number 3,
// "about".
TEST(Bip39, TrezorVectorsGiveWordsAndSeed) {
  const Bip39Case cases[] = {
      {"00000000000000000000000000000000",
       "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about",
       "c55257c360c07c72029aebc1b53c05ed0362ada38ead3e3e9efa3708e53495531f09a6987599d18264c1e1c92f2cf141630c7a3c4ab7c81b2f"
       "001698e7463b04"},
      {"7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f", "legal winner thank year wave sausage worth useful legal winner thank yellow",
       "2e8905819b8723fe2c1d161860e5ee1830318dbf49a83bd451cfb8440c28bd6fa457fe1296106559a3c80937a1c1069be3a3a5bd381ee626"
       "0e8d9739fce1f607"},
      {"80808080808080808080808080808080", "letter advice cage absurd amount doctor acoustic avoid letter advice cage above",
       "d71de856f81a8acc65e6fc851a38d4d7ec216fd0796d0a6827a3ad6ed5511a30fa280f12eb2e47ed2ac03b5c462a0358d18d69fe4f985ec8"
       "1778c1b370b652a8"},
      {"ffffffffffffffffffffffffffffffff", "zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong",
       "ac27495480225222079d7be181583751e86f571027b0497b5b5d11218e0a8a13332572917f0f8e5a589620c6f15b11c61dee327651a14c34"
       "e18231052e48c069"},
      {"000000000000000000000000000000000000000000000000",
       "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
       "abandon abandon abandon agent",
       "035895f2f481b1b0f01fcf8c289c794660b289981a78f8106447707fdd9666ca06da5a9a565181599b79f53b844d8a71dd9f439c52a3d7b3"
       "e8a79c906ac845fa"},
      {"7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f",
       "legal winner thank year wave sausage worth useful legal winner thank year wave sausage worth useful legal winner "
       "thank year wave sausage worth title",
       "bc09fca1804f7e69da93c2f2028eb238c227f2e9dda30cd63699232578480a4021b146ad717fbb7e451ce9eb835f43620bf5c514db0f8add"
       "49f5d121449d3e87"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mnemonic);
    EXPECT_EQ(Bip39::entropyToMnemonic(hex(c.entropy)), c.mnemonic);
    // The way back drops the checksum bits, so the result must be the entropy alone. The check is
    // fatal because the value is read right after it.
    const auto entropy = Bip39::mnemonicToEntropy(c.mnemonic);
    ASSERT_TRUE(entropy);
    EXPECT_EQ(toHex(entropy->span()), c.entropy);
    // The passphrase goes into the salt of the key stretching. A different one gives a different
    // seed with no error, so it has to match the one the published table was made with.
    EXPECT_EQ(toHex(Bip39::mnemonicToSeed(c.mnemonic, "TREZOR").span()), c.seed);
  }
}

TEST(Bip39, ChecksumAndWordsAreChecked) {
  // 2^11 words, one for each value that 11 bits can take.
  EXPECT_EQ(Bip39::wordList().size(), 2048u);
  // Twelve times word 0 stands for zero entropy with checksum 0, but that entropy needs checksum
  // 3.
  EXPECT_FALSE(Bip39::validateMnemonic("abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                                       "abandon abandon"));  // checksum
  EXPECT_FALSE(Bip39::validateMnemonic("abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
                                       "abandon abouts"));
  // Both words are in the list, so it is the word count that is refused.
  EXPECT_FALSE(Bip39::validateMnemonic("abandon about"));
  // The argument counts bits of entropy. The words differ on each run, so validity is all that can
  // be checked.
  EXPECT_TRUE(Bip39::validateMnemonic(Bip39::generateMnemonic(256)));
  // Extra blanks do not change the seed.
  EXPECT_EQ(Bip39::mnemonicToSeed("  zoo zoo zoo zoo zoo zoo\tzoo zoo zoo zoo zoo  wrong\n", "TREZOR"),
            Bip39::mnemonicToSeed("zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong", "TREZOR"));
}

struct Bip32Case {
  const char* seed;
  const char* path;
  const char* xprv;
};

// An extended key text holds depth, parent fingerprint, child number, chain code and private key,
// closed by a checksum. One text comparison therefore covers the whole derivation and not only the
// final key.
TEST(Bip32, PublishedVectorsOneToThree) {
  // An apostrophe marks a hardened step, which adds 2^31 to the index, so 2147483647' is the
  // highest index there is. Path "m" takes no step and gives the master key. The last seed guards
  // against losing leading zero bytes of a key.
  const Bip32Case cases[] = {
      {"000102030405060708090a0b0c0d0e0f", "m",
       "xprv9s21ZrQH143K3QTDL4LXw2F7HEK3wJUD2nW2nRk4stbPy6cq3jPPqjiChkVvvNKmPGJxWUtg6LnF5kejMRNNU3TGtRBeJgk33yuGBxrMPHi"},
      {"000102030405060708090a0b0c0d0e0f", "m/0'/1/2'/2/1000000000",
       "xprvA41z7zogVVwxVSgdKUHDy1SKmdb533PjDz7J6N6mV6uS3ze1ai8FHa8kmHScGpWmj4WggLyQjgPie1rFSruoUihUZREPSL39UNdE3BBDu76"},
      {"fffcf9f6f3f0edeae7e4e1dedbd8d5d2cfccc9c6c3c0bdbab7b4b1aeaba8a5a29f9c999693908d8a8784817e7b7875726f6c696663605d5a57"
       "54514e4b484542",
       "m/0/2147483647'/1/2147483646'/2",
       "xprvA2nrNbFZABcdryreWet9Ea4LvTJcGsqrMzxHx98MMrotbir7yrKCEXw7nadnHM8Dq38EGfSh6dqA9QWTyefMLEcBYJUuekgW4BYPJcr9E7j"},
      {"4b381541583be4423346c643850da4b320e46a87ae3d2a4e6da11eba819cd4acba45d239319ac14f863b8d5ab5a0d0c64d2e8a1e7d1457df2e"
       "5a3c51c73235be",
       "m/0'",
       "xprv9uPDJpEQgRQfDcW7BkF7eTya6RPxXeJCqCJGHuCJ4GiRVLzkTXBAJMu2qaMWPrS7AANYqdq6vcBcBUdJCVVFceUvJFjaPdGZ2y9WACViL4L"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Bip32::toXprv(Bip32::derivePath(hex(c.seed), c.path)), c.xprv);
  }
}

// Ed25519 keys have hardened derivation only in this scheme, which is why no step in the path
// lacks its apostrophe.
TEST(Slip10, Ed25519VectorOne) {
  const auto seed = hex("000102030405060708090a0b0c0d0e0f");
  const auto key = Slip10Ed25519::derivePath(seed, "m/0'/1'/2'/2'/1000000000'");
  EXPECT_EQ(toHex(key.chainCode), "68789923a0cac2cd5a29172a475fe9e0fb14cd6adb5ad98a3fa70333e7afa230");
  EXPECT_EQ(toHex(key.key.span()), "8f94d394a8e8fd6b1bc2f3f49f5c47e385281d5c17e65324b0f62483e37e8793");
  // The derived 32 bytes are a seed for the key pair, not a finished signing key. The public key
  // has to be computed through fromSeed.
  EXPECT_EQ(toHex(Ed25519KeyPair::fromSeed(key.key.span()).publicKey),
            "3c24da049451555d51a7014a37337aa4e12d41e485abccfa46b47dfb2af54b7a");
  const auto master = Slip10Ed25519::derivePath(seed, "m");
  EXPECT_EQ(toHex(master.key.span()), "2b400a92cf9a73c11db2ba8c5366108616100675b7baf3b1c534f3c4c3fd30b1");
}

TEST(Ed25519, Rfc8032TestTwo) {
  const auto pair = Ed25519KeyPair::fromSeed(hex("4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb"));
  EXPECT_EQ(toHex(pair.publicKey), "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c");
  // One byte, 0x72, and not the two characters "72".
  const auto message = hex("72");
  // Ed25519 signatures use no random input, so the 64 bytes can be compared with a fixed text.
  EXPECT_EQ(toHex(pair.sign(message)),
            "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302a"
            "eeb00d291612bb0c00");
}

// Decoding takes an address all in upper or all in lower case, and encoding writes lower case. The
// 20-byte program is the same public key hash that the Base58 and hash tests below use.
TEST(Bech32, Bip173Addresses) {
  const auto ok = segwitDecode("bc", "BC1QW508D6QEJXTDG4C9G4C9G4C9G4C9G4C9G4C9G4C9G4C9G4C9G4C9G4C9G4C9G4C9G4C9G4C9G4C9G4C9G4C9G4C9G4");
  EXPECT_FALSE(ok);  // far too long
  const auto addr = segwitDecode("bc", "BC1QW508D6QEJXTDG4Y5R3ZARVARY0C5XW7KV8F3T4");
  ASSERT_TRUE(addr);
  EXPECT_EQ(toHex(addr->program), "751e76e8199196d454941c45d1b3a323f1433bd6");
  EXPECT_EQ(segwitEncode("bc", 0, addr->program), "bc1qw508d6qejxtdg4y5r3zarvary0c5xw7kv8f3t4");
  // The last two carry programs whose length is outside the 2 to 40 bytes that BIP-173 allows, and
  // their versions, 3 and 15, are not zero either.
  for (const char* bad : {"bc1qw508d6qejxtdg4y5r3zarvary0c5xw7kv8f3t5",          // checksum
                          "tb1qw508d6qejxtdg4y5r3zarvary0c5xw7kv8f3t4",          // other network
                          "bc1qw508d6qejxtdg4y5R3zarvary0c5xw7kv8f3t4",          // mixed case
                          "bc1zw508d6qejxtdg4y5r3zarvary0c5xw7kvhpxj6s",         // version 2 is not ours
                          "bc1rw5uspcuh", "bc10w508d6qejxtdg4y5r3zarvary0c5xw7kw508d6qejxtdg4y5r3zarvary0c5xw7kw5rljs90"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(segwitDecode("bc", bad));
  }
}

// Base58 reads the bytes as one big number, which would lose zero bytes at the front. Each of them
// is written as a "1" instead: two zero bytes here, hence the leading "11".
TEST(Base58, RoundTripsAndChecks) {
  EXPECT_EQ(base58Encode(hex("0000287fb4cd")), "11233QC4");
  EXPECT_EQ(toHex(base58Decode("11233QC4").value()), "0000287fb4cd");
  // These four characters are left out of the alphabet because they look alike.
  EXPECT_FALSE(base58Decode("0OIl"));
  // Empty text is a failure, not an empty byte string, so callers need no length check of their
  // own for it.
  EXPECT_FALSE(base58Decode(""));
  // Version byte 00 and a 20-byte hash. Encoding appends four checksum bytes, and decoding checks
  // and removes them, so the payload comes back without them.
  const auto payload = hex("00751e76e8199196d454941c45d1b3a323f1433bd6");
  const std::string text = base58CheckEncode(payload);
  EXPECT_EQ(text, "1BgGZ9tcN4rm9KBzDn7KprQz87SZ26SAMH");
  EXPECT_EQ(base58CheckDecode(text).value(), payload);
  // Only the last character differs from the address above, and the checksum catches it.
  EXPECT_FALSE(base58CheckDecode("1BgGZ9tcN4rm9KBzDn7KprQz87SZ26SAMJ"));
}

// hash160 is SHA-256 followed by RIPEMD-160. Its input here is a 33-byte compressed public key,
// and the result is the hash inside both addresses tested above.
TEST(Hashes, Ripemd160AndHash160) {
  EXPECT_EQ(toHex(ripemd160(asBytes("abc"))), "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc");
  EXPECT_EQ(toHex(hash160(hex("0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798"))),
            "751e76e8199196d454941c45d1b3a323f1433bd6");
}

}  // namespace
}  // namespace korvella::web3
