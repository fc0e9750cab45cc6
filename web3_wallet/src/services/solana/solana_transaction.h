// Solana transactions as the wallet sends them: System transfer, SPL Token
// transferChecked and Associated Token Account creation, compiled into a
// legacy message with the sender as fee payer and signed with ed25519.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web3_wallet/src/utils/hd_keys.h"

namespace korvella::web3::solana {

using PublicKey = std::array<uint8_t, 32>;

// A Base58 text of 32 bytes; nullopt otherwise.
std::optional<PublicKey> parsePublicKey(std::string_view text);
std::string toBase58(const PublicKey& key);
// Whether 32 bytes decompress to a point of the ed25519 curve (in any
// subgroup, as the runtime decides it).
bool isOnCurve(const PublicKey& key);

extern const PublicKey kSystemProgram;
extern const PublicKey kTokenProgram;
extern const PublicKey kAssociatedTokenProgram;

// The program-derived address of the seeds under `program`: the first bump
// from 255 down whose hash lies off the curve.
PublicKey findProgramAddress(const std::vector<std::vector<uint8_t>>& seeds, const PublicKey& program);
PublicKey associatedTokenAddress(const PublicKey& owner, const PublicKey& mint);

struct AccountMeta {
  PublicKey key;
  bool isSigner = false;
  bool isWritable = false;
};

struct Instruction {
  PublicKey programId;
  std::vector<AccountMeta> accounts;
  std::vector<uint8_t> data;
};

Instruction systemTransfer(const PublicKey& from, const PublicKey& to, uint64_t lamports);
Instruction createAssociatedTokenAccount(const PublicKey& payer, const PublicKey& account, const PublicKey& owner,
                                         const PublicKey& mint);
Instruction transferChecked(const PublicKey& source, const PublicKey& mint, const PublicKey& destination,
                            const PublicKey& owner, uint64_t amount, uint8_t decimals);

// The serialised legacy message.
std::vector<uint8_t> compileLegacyMessage(const PublicKey& feePayer, const std::vector<Instruction>& instructions,
                                          const PublicKey& recentBlockhash);
// One signature (the fee payer's) followed by the message.
std::vector<uint8_t> signTransaction(const std::vector<uint8_t>& message, const Ed25519KeyPair& signer);

}  // namespace korvella::web3::solana
