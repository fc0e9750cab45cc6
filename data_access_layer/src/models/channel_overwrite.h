#pragma once

#include <cstdint>
#include <string>

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

// One channel's change to the community permissions of a role or a member.
// A bit in neither set is inherited from the community level.
struct ChannelOverwrite {
  uint64_t allow = 0;
  uint64_t deny = 0;
  bool isUser = false;  // true: `id` is a user id; false: a role id
  std::string id;
  std::string channelId;

  static ChannelOverwrite fromJson(const Json& json);
  Json toJson() const;
  ChannelOverwrite copyWith(std::optional<uint64_t> allow = {}, std::optional<uint64_t> deny = {},
                            std::optional<bool> isUser = {}, std::optional<std::string> id = {},
                            std::optional<std::string> channelId = {}) const;
  bool operator==(const ChannelOverwrite&) const = default;
  size_t hash() const;
  std::string toString() const;

  // The three positions of the overwrite editor's switch, for any set of bits.
  ChannelOverwrite copyAllowed(uint64_t bits) const;
  ChannelOverwrite copyDenied(uint64_t bits) const;
  ChannelOverwrite copyNeutral(uint64_t bits) const;
};

using ChannelOverwrites = OrderedMap<ChannelOverwrite>;

// Reads a channel's "overwrites" in any of the service's shapes: an object
// keyed by role/user id, an array of overwrite objects (keyed by their "id";
// a later duplicate replaces the earlier one in its position), or anything
// else, which gives an empty map. Errors inside an overwrite still fail.
ChannelOverwrites overwritesFromJson(const Json& value);
Json overwritesToJson(const ChannelOverwrites& map);

}  // namespace korvella::models
