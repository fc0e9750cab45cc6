// Conversions every event handler shares: ids as their signed decimal text,
// permission sets by reinterpretation (bit 63 kept), seconds as points in time.
#pragma once

#include <QtCore/QDateTime>

#include <cstdint>
#include <string>

#include "business_layer/src/providers/community/community.h"
#include "data_access_layer/src/json_converter/converters.h"

namespace korvella::bl::event_conv {

inline CommunityKey communityKey(const std::string& communityId) {
  CommunityKey key;
  key.communityId = communityId;
  return key;
}

inline std::string idText(int64_t id) { return std::to_string(id); }
inline uint64_t bits(int64_t wire) { return static_cast<uint64_t>(wire); }
// -1 s gives -1000 ms, the permanent value of bans.
inline QDateTime secondsToTime(int64_t seconds) { return QDateTime::fromMSecsSinceEpoch(seconds * 1000); }

// 0xAARRGGBB on the wire; role colours are always opaque.
inline Color opaqueColor(uint32_t argb) { return Color{0xFF000000u | (argb & 0xFFFFFFu)}; }

}  // namespace korvella::bl::event_conv
