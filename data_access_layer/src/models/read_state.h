// Per-user records the state layer keeps: how far a channel was read, the
// user's private remarks about other users, and remembered search keys.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

// A channel's read position and unread counts. Only the first three fields
// travel as JSON; the box adapter stores all six.
struct ReadStateStruct {
  int64_t lastMessageId = 0;  // the last message read
  int64_t count = 0;          // unread messages
  std::string id;             // channel id
  // Local: the newest unread post by another user (circle and forum channels).
  std::optional<int64_t> firstUnreadId;
  // Local: the last read position the service has confirmed.
  std::optional<int64_t> syncedId;
  // Local: unread messages that mention the user.
  std::set<int64_t> atMessageIds;

  struct Changes {
    std::optional<int64_t> lastMessageId, count;
    std::optional<std::string> id;
    Nullable<int64_t> firstUnreadId, syncedId;
    std::optional<std::set<int64_t>> atMessageIds;
  };
  ReadStateStruct copyWith(const Changes& c) const;

  static ReadStateStruct fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const ReadStateStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The signed-in user's alias and note about another user.
struct UserRemarkStruct {
  std::string userId;
  std::string remark;
  std::optional<std::string> intro;

  static UserRemarkStruct fromJson(const Json& json);
  Json toJson() const;
  UserRemarkStruct copyWith(std::optional<std::string> userId = {}, std::optional<std::string> remark = {},
                            Nullable<std::string> intro = {}) const;
  bool operator==(const UserRemarkStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Remembered search keys, newest first. Has no JSON form.
struct SearchKeyModel {
  std::vector<std::string> keys;

  SearchKeyModel copyWith(std::optional<std::vector<std::string>> keys = {}) const;
  bool operator==(const SearchKeyModel&) const = default;
  size_t hash() const { return hashFields("SearchKeyModel", keys); }
  std::string toString() const;
};

}  // namespace korvella::models
