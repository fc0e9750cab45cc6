// The media tests' own network: a fresh network namespace with `lo` up and a veth pair "kvl0"/"kvl1" with
// 127.0.0.2/32 on "kvl0". The gateway never gathers on a loopback interface and libnice skips "veth"
// names, so the pair gives both an address they use that still never leaves the machine. Made once, from a
// static initialiser, before any thread exists: a namespace entered later would hold only the calling thread.
#pragma once

#include <sched.h>

#include <cstdlib>
#include <string>

namespace korvella::video_room::testing {

inline std::string& testNetworkError() {
  static std::string error;
  return error;
}

inline bool enterTestNetwork() {
  if (::unshare(CLONE_NEWNET) != 0) {
    testNetworkError() = "cannot make a network namespace (the media tests run as root)";
    return false;
  }
  const char* steps[] = {"ip link set lo up", "ip link add kvl0 type veth peer name kvl1", "ip link set kvl0 up",
                         "ip link set kvl1 up", "ip addr add 127.0.0.2/32 dev kvl0"};
  for (const char* step : steps) {
    if (std::system(step) != 0) {
      testNetworkError() = std::string("network set-up failed: ") + step;
      return false;
    }
  }
  return true;
}

// Entered when the test program starts.
inline const bool inTestNetwork = enterTestNetwork();

}  // namespace korvella::video_room::testing
