// The per-load secret of the editor bridge: the page must echo the token in every envelope, and the nonce is
// the only script nonce its content policy allows. A new load gets a new capability, so a page left over from
// an earlier load can no longer talk to the host.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvella::quill {

// n bytes of the system's secure random source, base64url without padding.
std::string generateSecureRandomToken(std::size_t bytes);

struct BridgeCapability {
  std::string token;  // 32 random bytes: 43 characters
  std::string nonce;  // 16 random bytes: 22 characters

  static BridgeCapability create();

  // The protocol text of an envelope {"v": 1, "t": token, "p": "<text>"}, or nothing when any part is off.
  std::optional<std::string> decodeAndValidate(std::string_view raw) const;
};

// Envelopes larger than this are dropped unread: no editor message comes near it.
inline constexpr std::size_t kMaxBridgeEnvelopeBytes = std::size_t{64} << 20;

}  // namespace korvella::quill
