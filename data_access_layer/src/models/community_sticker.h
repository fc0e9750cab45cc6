// A community's stickers in their groups. The service types ids, names and
// positions loosely, so every object passes a normaliser before its reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/record_support.h"

namespace korvella::models {

// Makes a sticker object readable: texts from any value, a numeric position.
Json normalizeCommunityStickerJson(const Json& json);
// The same for a group; a group without an id becomes the ungrouped group "0".
Json normalizeCommunityStickerGroupJson(const Json& json);
// The group id as written: only ids that are whole integers (a UUID made on
// the device is not sent).
std::optional<std::string> communityStickerGroupIdToJson(const std::string& groupId);

struct CommunitySticker {
  std::string stickerId;
  std::string name;
  std::string image;
  std::string userId;
  int64_t position = 0;

  // Applies the normaliser first.
  static CommunitySticker fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const CommunitySticker&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct CommunityStickerGroup {
  std::string groupId = "0";
  std::string communityId;
  std::string name;
  int64_t position = 0;
  std::vector<CommunitySticker> stickers;

  static CommunityStickerGroup fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const CommunityStickerGroup&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct GetCommunityStickersResult {
  std::vector<CommunityStickerGroup> groups;

  static GetCommunityStickersResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const GetCommunityStickersResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
