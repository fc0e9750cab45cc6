// Friendships and blocks: relations, friend requests and their counts, and
// the bodies that send and answer requests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QtCore/QDateTime>

#include "data_access_layer/src/models/relation_type.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::models {

std::string toString(RelationType r);  // "RelationType.friend"
// A relation type code from JSON; fails unless it is one of the table's codes.
RelationType requireRelationType(const Json& obj, std::string_view key);
std::optional<RelationType> optRelationType(const Json& obj, std::string_view key);

enum class RelationshipStatus : int8_t { cancelled = -1, pending = 0, accepted = 1, refused = 2 };
constexpr int relationshipStatusValue(RelationshipStatus s) noexcept { return static_cast<int>(s); }
std::string toString(RelationshipStatus s);

enum class AddFriendFrom : uint8_t { unknown = 0, usernameSearch = 1, scanQrCode = 2, contacts = 3 };
constexpr int addFriendFromValue(AddFriendFrom f) noexcept { return static_cast<int>(f); }
std::string toString(AddFriendFrom f);

// Which of the two request lists a caller pages; never sent as such.
enum class FriendRequestDirection : uint8_t { received, sent };
constexpr bool isSender(FriendRequestDirection d) noexcept { return d == FriendRequestDirection::sent; }

struct RelationshipStruct {
  RelationType type = RelationType::stranger;
  std::string userId;
  std::optional<UserStruct> user;

  static RelationshipStruct fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const RelationshipStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct FriendRequestStruct {
  RelationshipStatus type = RelationshipStatus::pending;
  UserStruct user;  // the other party
  std::string id;
  AddFriendFrom from = AddFriendFrom::unknown;
  std::optional<QDateTime> createdAt;  // 0 reads as none
  std::optional<std::string> validation;

  static FriendRequestStruct fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const FriendRequestStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// A page of records whose "list" must be present (unlike the list rule).
template <class T>
struct Pagination2 {
  std::vector<T> list;

  template <class Read>
  static Pagination2 fromJson(const Json& json, Read&& readElement) {
    rj::expectObject(json, "");
    const Json* v = rj::find(json, "list");
    if (!v || !v->is_array()) rj::throwType("list", "array", v ? *v : Json());
    return {*rj::optObjectList(json, "list", readElement)};
  }
  static Pagination2 fromJson(const Json& json) {
    return fromJson(json, [](const Json& el) { return T::fromJson(el); });
  }
  bool operator==(const Pagination2&) const = default;
  size_t hash() const { return hashFields("Pagination2", list); }
  std::string toString(std::string_view elementType) const {
    return RecordText("Pagination2<" + std::string(elementType) + ">").add("list", list).str();
  }
};

struct NumFriendRequestStruct {
  int64_t numReceived = 0;  // "get_nums"
  int64_t numSent = 0;      // "send_nums"

  static NumFriendRequestStruct fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const NumFriendRequestStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct AddFriendBody {
  std::string userId;
  std::string validation;  // "" when the user wrote none
  AddFriendFrom from = AddFriendFrom::unknown;
  std::optional<std::string> remark;

  Json toJson() const;
  bool operator==(const AddFriendBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Answers a received request (`accept`) or blocks a user (`block`).
struct HandleFriendBody {
  std::string userId;
  std::optional<bool> accept;
  std::optional<bool> block;
  std::optional<std::string> id;  // text form only, never sent

  Json toJson() const;
  bool operator==(const HandleFriendBody&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
