// What the gateway engine hands the WebRTC layer when it creates a peer connection (ICE servers and gathering
// policies, as the layer's configuration map), and the process-wide gateway configuration that pairs it with the
// signalling address. The configuration is set once at start-up; reading it before is an error. The TURN
// credential is a deployment setting: no text form shows it.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvella::video_room {

using PeerJson = nlohmann::ordered_json;

struct IceServer {
  std::string urls;  // one address, "turn:host[:port]"
  std::string username;
  std::string credential;
  PeerJson toJson() const;       // always the three keys
  std::string toString() const;  // urls and username only
  std::size_t hash() const;
  bool operator==(const IceServer&) const = default;
};

enum class TcpCandidatePolicy { enabled, disabled };
enum class ContinualGatheringPolicy { gatherOnce, gatherContinually };
const char* wireValue(TcpCandidatePolicy value);        // "enabled", "disabled"
const char* wireValue(ContinualGatheringPolicy value);  // "gather_once", "gather_continually"
std::string toString(TcpCandidatePolicy value);         // "TcpCandidatePolicy.disabled"
std::string toString(ContinualGatheringPolicy value);

class PeerConnectionConfiguration {
 public:
  explicit PeerConnectionConfiguration(std::vector<IceServer> iceServers,
                                       std::optional<std::string> iceTransportPolicy = std::nullopt,
                                       std::optional<TcpCandidatePolicy> tcpCandidatePolicy = std::nullopt,
                                       std::optional<ContinualGatheringPolicy> continualGatheringPolicy = std::nullopt);

  const std::vector<IceServer>& iceServers() const { return iceServers_; }
  const std::optional<std::string>& iceTransportPolicy() const { return iceTransportPolicy_; }
  std::optional<TcpCandidatePolicy> tcpCandidatePolicy() const { return tcpCandidatePolicy_; }
  std::optional<ContinualGatheringPolicy> continualGatheringPolicy() const { return continualGatheringPolicy_; }

  struct Changes {
    std::optional<std::vector<IceServer>> iceServers;
    std::optional<std::string> iceTransportPolicy;
    std::optional<TcpCandidatePolicy> tcpCandidatePolicy;
    std::optional<ContinualGatheringPolicy> continualGatheringPolicy;
  };
  PeerConnectionConfiguration copyWith(const Changes& changes = {}) const;

  // "ice_servers" always, then each policy that is set.
  PeerJson toJson() const;
  std::string toString() const;
  std::size_t hash() const;
  bool operator==(const PeerConnectionConfiguration&) const = default;

 private:
  std::vector<IceServer> iceServers_;
  std::optional<std::string> iceTransportPolicy_;
  std::optional<TcpCandidatePolicy> tcpCandidatePolicy_;
  std::optional<ContinualGatheringPolicy> continualGatheringPolicy_;
};

// The subscribing peer connections' copy: no host candidates, no TCP candidates, gathering continually.
PeerConnectionConfiguration subscriberConfiguration(const PeerConnectionConfiguration& publishing);

struct Config {
  PeerConnectionConfiguration peerConnection;
  std::string signalingUrl;  // the gateway's WebSocket address
  bool operator==(const Config&) const = default;
};

class ConfigNotSetError : public std::logic_error {
 public:
  ConfigNotSetError() : std::logic_error("The gateway configuration `config` is read before start-up set it.") {}
};

// The process-wide gateway configuration; throws `ConfigNotSetError` until `setConfig`.
const Config& config();
// Start-up sets it once; a second call replaces it (tests).
void setConfig(Config value);
void clearConfigForTesting();

}  // namespace korvella::video_room
