#include "video_room/src/gateway/peer_connection_configuration.h"

#include <functional>
#include <memory>

namespace korvella::video_room {

namespace {

std::unique_ptr<Config>& slot() {
  static std::unique_ptr<Config> value;
  return value;
}

}  // namespace

PeerJson IceServer::toJson() const {
  return PeerJson{{"urls", urls}, {"username", username}, {"credential", credential}};
}
std::string IceServer::toString() const { return "IceServer(urls: " + urls + ", username: " + username + ")"; }
std::size_t IceServer::hash() const {
  // Over every field; the hash is never shown, so the credential may take part.
  return std::hash<std::string>{}("IceServer\n" + urls + "\n" + username + "\n" + credential);
}

const char* wireValue(TcpCandidatePolicy value) {
  return value == TcpCandidatePolicy::enabled ? "enabled" : "disabled";
}
const char* wireValue(ContinualGatheringPolicy value) {
  return value == ContinualGatheringPolicy::gatherOnce ? "gather_once" : "gather_continually";
}
std::string toString(TcpCandidatePolicy value) { return std::string("TcpCandidatePolicy.") + wireValue(value); }
std::string toString(ContinualGatheringPolicy value) {
  return value == ContinualGatheringPolicy::gatherOnce ? "ContinualGatheringPolicy.gatherOnce"
                                                       : "ContinualGatheringPolicy.gatherContinually";
}

PeerConnectionConfiguration::PeerConnectionConfiguration(
    std::vector<IceServer> iceServers, std::optional<std::string> iceTransportPolicy,
    std::optional<TcpCandidatePolicy> tcpCandidatePolicy,
    std::optional<ContinualGatheringPolicy> continualGatheringPolicy)
    : iceServers_(std::move(iceServers)),
      iceTransportPolicy_(std::move(iceTransportPolicy)),
      tcpCandidatePolicy_(tcpCandidatePolicy),
      continualGatheringPolicy_(continualGatheringPolicy) {}

PeerConnectionConfiguration PeerConnectionConfiguration::copyWith(const Changes& c) const {
  return PeerConnectionConfiguration(
      c.iceServers ? *c.iceServers : iceServers_, c.iceTransportPolicy ? c.iceTransportPolicy : iceTransportPolicy_,
      c.tcpCandidatePolicy ? c.tcpCandidatePolicy : tcpCandidatePolicy_,
      c.continualGatheringPolicy ? c.continualGatheringPolicy : continualGatheringPolicy_);
}

PeerJson PeerConnectionConfiguration::toJson() const {
  PeerJson servers = PeerJson::array();
  for (const IceServer& s : iceServers_) servers.push_back(s.toJson());
  PeerJson j{{"ice_servers", std::move(servers)}};
  if (iceTransportPolicy_) j["ice_transport_policy"] = *iceTransportPolicy_;
  if (tcpCandidatePolicy_) j["tcp_candidate_policy"] = wireValue(*tcpCandidatePolicy_);
  if (continualGatheringPolicy_) j["continual_gathering_policy"] = wireValue(*continualGatheringPolicy_);
  return j;
}

std::string PeerConnectionConfiguration::toString() const {
  std::string servers = "[";
  for (std::size_t i = 0; i < iceServers_.size(); ++i) servers += (i ? ", " : "") + iceServers_[i].toString();
  servers += "]";
  return "PeerConnectionConfiguration(iceServers: " + servers +
         ", iceTransportPolicy: " + iceTransportPolicy_.value_or("null") +
         ", tcpCandidatePolicy: " + (tcpCandidatePolicy_ ? video_room::toString(*tcpCandidatePolicy_) : "null") +
         ", continualGatheringPolicy: " +
         (continualGatheringPolicy_ ? video_room::toString(*continualGatheringPolicy_) : "null") + ")";
}

std::size_t PeerConnectionConfiguration::hash() const {
  std::size_t h = std::hash<std::string>{}("PeerConnectionConfiguration");
  for (const IceServer& s : iceServers_) h = h * 31 + s.hash();
  h = h * 31 + std::hash<std::string>{}(iceTransportPolicy_.value_or("\x01"));
  h = h * 31 + (tcpCandidatePolicy_ ? std::size_t(*tcpCandidatePolicy_) + 1 : 0);
  return h * 31 + (continualGatheringPolicy_ ? std::size_t(*continualGatheringPolicy_) + 1 : 0);
}

PeerConnectionConfiguration subscriberConfiguration(const PeerConnectionConfiguration& publishing) {
  return publishing.copyWith(
      {std::nullopt, "nohost", TcpCandidatePolicy::disabled, ContinualGatheringPolicy::gatherContinually});
}

const Config& config() {
  if (!slot()) throw ConfigNotSetError();
  return *slot();
}

void setConfig(Config value) { slot() = std::make_unique<Config>(std::move(value)); }
void clearConfigForTesting() { slot().reset(); }

}  // namespace korvella::video_room
