// Text forms of chain bytes: Base58 (Bitcoin alphabet), Base58Check (a
// 4-byte double-SHA-256 checksum) and BIP-173 bech32 SegWit addresses.
// Decoders are strict and answer nullopt for any malformed text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvella::web3 {

std::string base58Encode(std::span<const uint8_t> bytes);
std::optional<std::vector<uint8_t>> base58Decode(std::string_view text);
// Payload (version byte included) with its checksum appended.
std::string base58CheckEncode(std::span<const uint8_t> payload);
std::optional<std::vector<uint8_t>> base58CheckDecode(std::string_view text);

struct SegwitProgram {
  int version = 0;
  std::vector<uint8_t> program;
};

// BIP-173 (witness version 0 only: bech32, not bech32m).
std::string segwitEncode(std::string_view hrp, int version, std::span<const uint8_t> program);
// One case throughout, the expected human-readable part, a valid checksum
// and a version 0 program of 20 or 32 bytes.
std::optional<SegwitProgram> segwitDecode(std::string_view hrp, std::string_view address);

}  // namespace korvella::web3
