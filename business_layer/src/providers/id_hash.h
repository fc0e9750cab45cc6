// The hash of the stores' ids (community, channel and conversation ids).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace korvella::bl {

// Ids are long digit strings that differ in a few places: eight bytes at a time, each word mixed in and the
// whole avalanched at the end, spreads them over every bit for well under what std::hash takes for one.
// Not noexcept on purpose: a standard unordered container then keeps each entry's hash, so a bucket's walk
// compares hashes before ids.
struct IdHash {
  size_t operator()(const std::string& id) const {
    const char* p = id.data();
    const size_t n = id.size();
    uint64_t h = 0x9e3779b97f4a7c15ULL ^ n;
    const auto mix = [&h](uint64_t w) {
      h = (h ^ w) * 0xbf58476d1ce4e5b9ULL;
      h ^= h >> 29;
    };
    if (n >= 8) {
      size_t i = 0;
      for (; i + 8 <= n; i += 8) mix(word(p + i));
      if (i < n) mix(word(p + n - 8));  // the last eight bytes, overlapping: every byte of the tail counts
    } else {
      uint64_t w = 0;
      for (size_t i = 0; i < n; ++i) w |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
      mix(w);
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return static_cast<size_t>(h);
  }

 private:
  static uint64_t word(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  }
};

}  // namespace korvella::bl
