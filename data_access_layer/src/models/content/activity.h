// Activities (events) of a channel, their lists and members, and the bodies
// of the event service. Immutable values; the JSON form is also the stored
// form and is compared as text, so writers keep a fixed key order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include "data_access_layer/src/models/record_support.h"

namespace korvella::models {

// The order of this and the next two enumerations matters: an enumerator's position is its index
// in a code table, so a new value needs its code at the same place in that table. Inserting one in
// the middle without doing so shifts the codes of those after it.
enum class ActivityStatus { notStarted, ongoing, ended };
enum class ActivitySubscribeState { subscribed, participated, subscribedAndParticipated };
enum class ActivityType { channel, offline, link };
// Tab and member types are turned into names, not codes, so their order can change freely.
enum class ActivityTabType { recent, recommend, history };
enum class ActivityMemberType { subscriber, attendee };

int64_t activityStatusCode(ActivityStatus s);
int64_t activitySubscribeStateCode(ActivitySubscribeState s);
int64_t activityTypeCode(ActivityType t);
std::string activityTabTypeName(ActivityTabType t);
std::string activityMemberTypeName(ActivityMemberType t);

// None of the three optional fields is required when decoding, so code that shows an owner needs
// something to fall back on when all are empty.
struct ActivityOwnerUserModel {
  std::optional<std::string> avatar;
  std::optional<std::string> cnickname;
  std::optional<std::string> nickname;
  std::string userId;

  static ActivityOwnerUserModel fromJson(const Json& j);
  Json toJson() const;
  bool operator==(const ActivityOwnerUserModel&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// A new field has to be added by hand to Changes, copyWith, fromJson, toJson, hash and toString;
// only operator== picks it up by itself.
struct ActivityModel {
  std::string activityId;
  int64_t attendCount = 0;
  std::string channelId;
  std::string communityId;
  std::string cover;
  // Whole epoch seconds in the JSON, as for the other two times, and left out there when unset.
  std::optional<QDateTime> createdAt;
  std::optional<std::string> description;
  std::optional<QDateTime> endTime;
  bool isPinned = false;
  bool isRecommend = false;
  std::optional<ActivityOwnerUserModel> ownerUser;
  std::optional<QDateTime> startTime;
  // The same default that fromJson uses when the status is missing.
  ActivityStatus status = ActivityStatus::notStarted;
  // Read on its own and not derived from subscriberIds, so the two need not agree.
  int64_t subscribeCount = 0;
  // Empty means that the JSON gave no state; the enumeration has no value of its own for that.
  std::optional<ActivitySubscribeState> subscribeState;
  std::vector<std::string> subscriberIds;
  std::string target;  // channel id, offline address or web address, after `type`
  std::string title;
  ActivityType type = ActivityType::channel;
  std::string userId;
  std::optional<QString> localCoverFile;  // a picked cover not yet uploaded; never in JSON

  // The entry type follows the field: std::optional where the activity always holds a value,
  // Nullable where the field itself may be empty, because a plain optional could not tell "leave
  // as it is" from "clear it".
  struct Changes {
    std::optional<std::string> activityId;
    std::optional<int64_t> attendCount;
    std::optional<std::string> channelId, communityId, cover;
    Nullable<QDateTime> createdAt;
    Nullable<std::string> description;
    Nullable<QDateTime> endTime;
    std::optional<bool> isPinned, isRecommend;
    Nullable<ActivityOwnerUserModel> ownerUser;
    Nullable<QDateTime> startTime;
    std::optional<ActivityStatus> status;
    std::optional<int64_t> subscribeCount;
    Nullable<ActivitySubscribeState> subscribeState;
    std::optional<std::vector<std::string>> subscriberIds;
    std::optional<std::string> target, title;
    std::optional<ActivityType> type;
    std::optional<std::string> userId;
    Nullable<QString> localCoverFile;
  };
  ActivityModel copyWith(const Changes& c) const;

  static ActivityModel fromJson(const Json& j);
  Json toJson() const;
  // Compares localCoverFile too, so two activities with identical JSON can still be unequal.
  bool operator==(const ActivityModel&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// Field order is relied on: fromJson and copyWith fill this record by position.
struct ActivityListResponse {
  std::optional<std::string> after;
  std::vector<ActivityModel> list;
  std::optional<int64_t> total;
  bool hasHistory = false;

  struct Changes {
    Nullable<std::string> after;
    std::optional<std::vector<ActivityModel>> list;
    Nullable<int64_t> total;
    std::optional<bool> hasHistory;
  };
  // Gives a new page and leaves this one as it was; list is replaced as a whole, so to append
  // entries pass the joined list.
  ActivityListResponse copyWith(const Changes& c) const;

  static ActivityListResponse fromJson(const Json& j);
  Json toJson() const;
  bool operator==(const ActivityListResponse&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct ActivityMember {
  std::string userId;
  std::string avatar;
  std::string nickname;

  static ActivityMember fromJson(const Json& j);
  Json toJson() const;
  bool operator==(const ActivityMember&) const = default;
  size_t hash() const { return hashFields("ActivityMember", userId, avatar, nickname); }
  std::string toString() const;
};

// Also filled by position, with total ahead of list.
struct ActivityMemberList {
  std::optional<std::string> after;
  std::optional<int64_t> total;
  std::vector<ActivityMember> list;

  static ActivityMemberList fromJson(const Json& j);
  Json toJson() const;
  bool operator==(const ActivityMemberList&) const = default;
  size_t hash() const { return hashFields("ActivityMemberList", after, total, list); }
  std::string toString() const;
};

struct ActivityExposedModel {
  // The number the service reports, which may differ from the size of list.
  int64_t activityCount = 0;
  std::vector<ActivityModel> list;

  static ActivityExposedModel fromJson(const Json& j);
  Json toJson() const;
  bool operator==(const ActivityExposedModel&) const = default;
  size_t hash() const { return hashFields("ActivityExposedModel", activityCount, list); }
  std::string toString() const;
};

// ---- bodies of the event service -----------------------------------------

struct ActivityCreatBody {
  std::string title;
  std::optional<std::string> description;
  std::optional<std::string> cover;
  int64_t startTime = 0;  // epoch seconds
  // Same unit as startTime. A time left at 0 is sent as 0, not left out.
  int64_t endTime = 0;
  // An integer, not the enumeration, so callers convert first:
  // activityTypeCode(ActivityType::offline) gives 1.
  int64_t type = 0;  // ActivityType code
  std::optional<std::string> target;

  // All seven keys, null ones as JSON null.
  Json toJson() const;
};

struct ActivityPinBody {
  bool enabled = false;
  // The inner braces form a key and value pair, so this is the object {"enabled": false} and not
  // an array.
  Json toJson() const { return Json{{"enabled", enabled}}; }
};

struct ActivityRecommendItem {
  std::string activityId;
  bool enabled = false;
  Json toJson() const { return Json{{"activity_id", activityId}, {"enabled", enabled}}; }
};

// With no items the body still carries "items" as an empty array.
struct ActivityRecommendBody {
  std::string channelId;
  std::vector<ActivityRecommendItem> items;
  Json toJson() const;
};

struct ActivityCreatResult {
  // Empty when the answer held no id, which is not treated as a decoding error.
  std::optional<std::string> activityId;
  static ActivityCreatResult fromJson(const Json& j);
};

}  // namespace korvella::models
