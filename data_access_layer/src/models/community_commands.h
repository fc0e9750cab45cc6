#pragma once

#include <string>
#include <vector>

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

// A reference to one bot command: the command's id and its app's id.
struct SimpleCommand {
  std::string commandId;
  std::string appId;

  static SimpleCommand fromJson(const Json& json);
  Json toJson() const;
  SimpleCommand copyWith(std::optional<std::string> commandId = {}, std::optional<std::string> appId = {}) const;
  bool operator==(const SimpleCommand&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// One entry of a user's recently used commands. Same shape as SimpleCommand
// but a distinct type: the two never compare equal.
struct RecentCommand {
  std::string commandId;
  std::string appId;

  static RecentCommand fromJson(const Json& json);
  Json toJson() const;
  RecentCommand copyWith(std::optional<std::string> commandId = {}, std::optional<std::string> appId = {}) const;
  bool operator==(const RecentCommand&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The quick commands of every channel of a community, keyed by channel id in
// the order received.
struct CommunityCommands {
  OrderedMap<std::vector<SimpleCommand>> list;

  static CommunityCommands fromJson(const Json& json);
  Json toJson() const;
  CommunityCommands copyWith(std::optional<OrderedMap<std::vector<SimpleCommand>>> list = {}) const;
  bool operator==(const CommunityCommands&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
