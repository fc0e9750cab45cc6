/*
 * Turns activity JSON into records and back, and gives those records their hashes, texts and
 * changed copies. A read starts by insisting on an object, then takes the fields through the rj
 * helpers; lists go through readList, which calls the element type's fromJson, and listJson does
 * the reverse. Status, subscribe state and type travel as integer codes, and one table per
 * enumeration serves both reading and writing. Optional fields keep "absent" apart from a default
 * value where callers may need the difference.
 */
#include "data_access_layer/src/models/content/activity.h"

#include "data_access_layer/src/json_converter/converters.h"

namespace korvella::models {

namespace {

// Codes of the coded enumerations, index = declaration position.
constexpr int64_t kStatusCodes[] = {0, 1, 2};
// Starts at 1, so code and position differ here: subscribed is position 0 but is written as 1, and
// code 3 reads back as position 2, subscribedAndParticipated. Casting the enumerator to a number
// would be off by one.
constexpr int64_t kSubscribeCodes[] = {1, 2, 3};
constexpr int64_t kTypeCodes[] = {0, 1, 2};

// Finds the enumerator by searching the table for the code and using the index of the match. No
// code gives the fallback, but an unknown one is an error and does not fall back: status 2 matches
// index 2 and becomes ended, while status 7 matches nothing and is reported together with the
// accepted codes 0, 1 and 2. N comes from the array itself, so the loop bound follows the table
// when a code is added.
template <class E, size_t N>
E fromCode(const Json& obj, std::string_view key, const int64_t (&codes)[N], E fallback) {
  const std::optional<int64_t> code = rj::optInt(obj, key);
  if (!code) return fallback;
  for (size_t i = 0; i < N; ++i)
    if (codes[i] == *code) return E(i);
  std::vector<std::string> names;
  for (int64_t c : codes) names.push_back(std::to_string(c));
  // This call must not return, since the function ends here without a value.
  rj::throwUnsupported(key, std::to_string(*code), names);
}

// Looks for the key first, so that a missing code stays empty and does not turn into the first
// enumerator. E(0) fills the fallback parameter of fromCode and counts only if optInt yields
// nothing for a key that find did locate.
template <class E, size_t N>
std::optional<E> optFromCode(const Json& obj, std::string_view key, const int64_t (&codes)[N]) {
  if (!rj::find(obj, key)) return std::nullopt;
  return fromCode<E>(obj, key, codes, E(0));
}

// A missing key gives an empty time without reaching the converter, which handles just the values
// that are there.
std::optional<QDateTime> readTime(const Json& obj, std::string_view key) {
  const Json* v = rj::find(obj, key);
  if (!v) return std::nullopt;
  return EpochSecondsDateTimeConverter::fromJson(*v, key);
}

// An unset time leaves its key out instead of writing null, so readTime finds it absent again on
// the way back.
void putTime(Json& out, std::string_view key, const std::optional<QDateTime>& t) {
  if (t) out[std::string(key)] = EpochSecondsDateTimeConverter::toJson(t);
}

// Works for a record type with a static fromJson. A missing list and an empty one both come out as
// an empty vector, so callers cannot tell them apart.
template <class Rec>
std::vector<Rec> readList(const Json& obj, std::string_view key) {
  return rj::optObjectList(obj, key, [](const Json& e) { return Rec::fromJson(e); }).value_or(std::vector<Rec>{});
}

// Begins with an explicit array because a default Json is null: without it an empty list would be
// written as null, not as [].
template <class Rec>
Json listJson(const std::vector<Rec>& list) {
  Json a = Json::array();
  for (const auto& r : list) a.push_back(r.toJson());
  return a;
}

}  // namespace

// These three lookups are the reverse of the search in fromCode. They index the table by position,
// so they need a declared enumerator: participated is position 1 and gives 2.
int64_t activityStatusCode(ActivityStatus s) { return kStatusCodes[int(s)]; }
int64_t activitySubscribeStateCode(ActivitySubscribeState s) { return kSubscribeCodes[int(s)]; }
int64_t activityTypeCode(ActivityType t) { return kTypeCodes[int(t)]; }

std::string activityTabTypeName(ActivityTabType t) {
  switch (t) {
    case ActivityTabType::recent:
      return "recent";
    case ActivityTabType::recommend:
      return "recommend";
    case ActivityTabType::history:
      return "history";
  }
  // Reached only by a value outside the enumeration. The switch has no default, which lets a
  // compiler point out a tab that was added without a name.
  return "recent";
}

// A two-way choice: a third member type would come out as "subscriber" until it gets its own
// branch.
std::string activityMemberTypeName(ActivityMemberType t) {
  return t == ActivityMemberType::attendee ? "attendee" : "subscriber";
}

// ---- owner ---------------------------------------------------------------

ActivityOwnerUserModel ActivityOwnerUserModel::fromJson(const Json& j) {
  rj::expectObject(j, "");
  // Values are matched by position to the declaration order of the struct. The first three share a
  // type, so swapping two fields there would still compile and mix up the names.
  return ActivityOwnerUserModel{rj::optString(j, "avatar"), rj::optString(j, "cnickname"), rj::optString(j, "nickname"),
                                rj::stringOr(j, "user_id")};
}

Json ActivityOwnerUserModel::toJson() const {
  Json j = Json::object();
  rj::put(j, "avatar", avatar);
  rj::put(j, "cnickname", cnickname);
  rj::put(j, "nickname", nickname);
  j["user_id"] = userId;
  return j;
}

size_t ActivityOwnerUserModel::hash() const {
  return hashFields("ActivityOwnerUserModel", avatar, cnickname, nickname, userId);
}

std::string ActivityOwnerUserModel::toString() const {
  return RecordText("ActivityOwnerUserModel")
      .add("avatar", avatar)
      .add("cnickname", cnickname)
      .add("nickname", nickname)
      .add("userId", userId)
      .str();
}

// ---- activity --------------------------------------------------------------

ActivityModel ActivityModel::fromJson(const Json& j) {
  rj::expectObject(j, "");
  // Filled by name, unlike the smaller records. localCoverFile is not read, so a decoded activity
  // has none; code that replaces an activity with a decoded one has to carry a picked cover over
  // itself.
  ActivityModel a;
  a.activityId = rj::stringOr(j, "activity_id");
  a.attendCount = rj::intOr(j, "attend_count", 0);
  a.channelId = rj::stringOr(j, "channel_id");
  a.communityId = rj::stringOr(j, "community_id");
  a.cover = rj::stringOr(j, "cover");
  a.createdAt = readTime(j, "created_at");
  a.description = rj::optString(j, "description");
  a.endTime = readTime(j, "end_time");
  a.isPinned = rj::boolOr(j, "is_pinned", false);
  a.isRecommend = rj::boolOr(j, "is_recommend", false);
  // Three outcomes: an object is decoded, with decodeNested given the key it sits under; a value
  // that find returns but optObject does not accept is a type error; nothing found leaves the
  // owner empty.
  if (const Json* o = rj::optObject(j, "owner_user"))
    a.ownerUser = decodeNested("owner_user", [&] { return ActivityOwnerUserModel::fromJson(*o); });
  else if (const Json* v = rj::find(j, "owner_user"))
    rj::throwType("owner_user", "object", *v);
  a.startTime = readTime(j, "start_time");
  a.status = fromCode(j, "status", kStatusCodes, ActivityStatus::notStarted);
  a.subscribeCount = rj::intOr(j, "subscribe_count", 0);
  // Status and type have a default, but an absent subscribe state stays absent, and toJson then
  // leaves the key out.
  a.subscribeState = optFromCode<ActivitySubscribeState>(j, "subscribe_state", kSubscribeCodes);
  a.subscriberIds = rj::optStringList(j, "subscriber_ids").value_or(std::vector<std::string>{});
  a.target = rj::stringOr(j, "target");
  a.title = rj::stringOr(j, "title");
  a.type = fromCode(j, "type", kTypeCodes, ActivityType::channel);
  a.userId = rj::stringOr(j, "user_id");
  return a;
}

// Reading and writing again can add keys. A missing attend_count, status or subscriber_ids is
// written back as 0, 0 and [], while unset times, owner and subscribe state leave no key. Two
// texts of the same activity therefore compare reliably only when both came from here.
Json ActivityModel::toJson() const {
  Json j = Json::object();
  j["activity_id"] = activityId;
  j["attend_count"] = attendCount;
  j["channel_id"] = channelId;
  j["community_id"] = communityId;
  j["cover"] = cover;
  putTime(j, "created_at", createdAt);
  rj::put(j, "description", description);
  putTime(j, "end_time", endTime);
  j["is_pinned"] = isPinned;
  j["is_recommend"] = isRecommend;
  if (ownerUser) j["owner_user"] = ownerUser->toJson();
  putTime(j, "start_time", startTime);
  j["status"] = activityStatusCode(status);
  j["subscribe_count"] = subscribeCount;
  if (subscribeState) j["subscribe_state"] = activitySubscribeStateCode(*subscribeState);
  j["subscriber_ids"] = subscriberIds;
  j["target"] = target;
  j["title"] = title;
  j["type"] = activityTypeCode(type);
  j["user_id"] = userId;
  return j;
}

// Starts from a full copy, so a field added to the struct but forgotten here is carried over
// unchanged, and a change to it would be ignored without any error. The original is not touched.
ActivityModel ActivityModel::copyWith(const Changes& c) const {
  ActivityModel a = *this;
  a.activityId = keepOr(c.activityId, activityId);
  a.attendCount = keepOr(c.attendCount, attendCount);
  a.channelId = keepOr(c.channelId, channelId);
  a.communityId = keepOr(c.communityId, communityId);
  a.cover = keepOr(c.cover, cover);
  a.createdAt = c.createdAt.apply(createdAt);
  a.description = c.description.apply(description);
  a.endTime = c.endTime.apply(endTime);
  a.isPinned = keepOr(c.isPinned, isPinned);
  a.isRecommend = keepOr(c.isRecommend, isRecommend);
  a.ownerUser = c.ownerUser.apply(ownerUser);
  a.startTime = c.startTime.apply(startTime);
  a.status = keepOr(c.status, status);
  a.subscribeCount = keepOr(c.subscribeCount, subscribeCount);
  a.subscribeState = c.subscribeState.apply(subscribeState);
  a.subscriberIds = keepOr(c.subscriberIds, subscriberIds);
  a.target = keepOr(c.target, target);
  a.title = keepOr(c.title, title);
  a.type = keepOr(c.type, type);
  a.userId = keepOr(c.userId, userId);
  a.localCoverFile = c.localCoverFile.apply(localCoverFile);
  return a;
}

size_t ActivityModel::hash() const {
  // Hashes the instant in milliseconds, which agrees with QDateTime equality: two times in
  // different zones that mean the same instant are equal and hash alike.
  auto ms = [](const std::optional<QDateTime>& t) {
    return t ? std::optional<int64_t>(t->toMSecsSinceEpoch()) : std::nullopt;
  };
  // Unset stays unset here, so no cover and an empty path remain two different inputs to the hash.
  auto path = [](const std::optional<QString>& p) {
    return p ? std::optional<std::string>(p->toStdString()) : std::nullopt;
  };
  // Takes in what the defaulted operator== compares, localCoverFile included. A field that does
  // not take part in equality must not be added, or equal activities could hash differently.
  return hashFields("ActivityModel", activityId, attendCount, channelId, communityId, cover, ms(createdAt), description,
                    ms(endTime), isPinned, isRecommend, ownerUser, ms(startTime), status, subscribeCount,
                    subscribeState, subscriberIds, target, title, type, userId, path(localCoverFile));
}

std::string ActivityModel::toString() const {
  // ISODate has no milliseconds, so two times within the same second read alike in the text
  // although they are unequal and hash differently.
  auto t = [](const std::optional<QDateTime>& v) {
    return v ? std::optional<std::string>(v->toString(Qt::ISODate).toStdString()) : std::nullopt;
  };
  return RecordText("ActivityModel")
      .add("activityId", activityId)
      .add("attendCount", attendCount)
      .add("channelId", channelId)
      .add("communityId", communityId)
      .add("cover", cover)
      .add("createdAt", t(createdAt))
      .add("description", description)
      .add("endTime", t(endTime))
      .add("isPinned", isPinned)
      .add("isRecommend", isRecommend)
      .add("ownerUser", ownerUser)
      .add("startTime", t(startTime))
      .add("status", status)
      .add("subscribeCount", subscribeCount)
      .add("subscribeState", subscribeState)
      .add("subscriberIds", subscriberIds)
      .add("target", target)
      .add("title", title)
      .add("type", type)
      .add("userId", userId)
      .add("localCoverFile", localCoverFile ? std::optional(localCoverFile->toStdString()) : std::nullopt)
      .str();
}

// ---- lists ---------------------------------------------------------------

ActivityListResponse ActivityListResponse::fromJson(const Json& j) {
  rj::expectObject(j, "");
  // total stays empty when the answer has none, which keeps "not told" apart from a total of 0. A
  // missing has_history, in contrast, reads as false.
  return ActivityListResponse{rj::optString(j, "after"), readList<ActivityModel>(j, "list"), rj::optInt(j, "total"),
                              rj::boolOr(j, "has_history", false)};
}

Json ActivityListResponse::toJson() const {
  Json j = Json::object();
  rj::put(j, "after", after);
  j["list"] = listJson(list);
  rj::put(j, "total", total);
  j["has_history"] = hasHistory;
  return j;
}

// Builds the copy by position in one step, so each argument must stay in line with the field order
// of the struct.
ActivityListResponse ActivityListResponse::copyWith(const Changes& c) const {
  return ActivityListResponse{c.after.apply(after), keepOr(c.list, list), c.total.apply(total),
                              keepOr(c.hasHistory, hasHistory)};
}

size_t ActivityListResponse::hash() const { return hashFields("ActivityListResponse", after, list, total, hasHistory); }

std::string ActivityListResponse::toString() const {
  return RecordText("ActivityListResponse")
      .add("after", after)
      .add("list", list)
      .add("total", total)
      .add("hasHistory", hasHistory)
      .str();
}

ActivityMember ActivityMember::fromJson(const Json& j) {
  rj::expectObject(j, "");
  // Three strings by position: reordering the fields of the struct would compile and put an avatar
  // where the id belongs.
  return ActivityMember{rj::stringOr(j, "user_id"), rj::stringOr(j, "avatar"), rj::stringOr(j, "nickname")};
}
Json ActivityMember::toJson() const { return Json{{"user_id", userId}, {"avatar", avatar}, {"nickname", nickname}}; }
std::string ActivityMember::toString() const {
  return RecordText("ActivityMember").add("userId", userId).add("avatar", avatar).add("nickname", nickname).str();
}

ActivityMemberList ActivityMemberList::fromJson(const Json& j) {
  rj::expectObject(j, "");
  // total comes before list here, in the record as in the JSON, the other way round from
  // ActivityListResponse.
  return ActivityMemberList{rj::optString(j, "after"), rj::optInt(j, "total"), readList<ActivityMember>(j, "list")};
}
Json ActivityMemberList::toJson() const {
  Json j = Json::object();
  rj::put(j, "after", after);
  rj::put(j, "total", total);
  j["list"] = listJson(list);
  return j;
}
std::string ActivityMemberList::toString() const {
  return RecordText("ActivityMemberList").add("after", after).add("total", total).add("list", list).str();
}

ActivityExposedModel ActivityExposedModel::fromJson(const Json& j) {
  rj::expectObject(j, "");
  // The count is taken as sent and not checked against the list, so a count of 5 beside three
  // entries is kept.
  return ActivityExposedModel{rj::intOr(j, "activity_count", 0), readList<ActivityModel>(j, "list")};
}
Json ActivityExposedModel::toJson() const { return Json{{"activity_count", activityCount}, {"list", listJson(list)}}; }
std::string ActivityExposedModel::toString() const {
  return RecordText("ActivityExposedModel").add("activityCount", activityCount).add("list", list).str();
}

// ---- bodies --------------------------------------------------------------

Json ActivityCreatBody::toJson() const {
  // A default Json is null, so an unset text still produces its key.
  auto orNull = [](const std::optional<std::string>& v) { return v ? Json(*v) : Json(); };
  // Times and type are plain integers and go out unconverted; the caller must already have put
  // them into wire form.
  return Json{{"cover", orNull(cover)},
              {"description", orNull(description)},
              {"end_time", endTime},
              {"start_time", startTime},
              {"target", orNull(target)},
              {"title", title},
              {"type", type}};
}

// The same listJson serves here, as it asks nothing of an element but a toJson.
Json ActivityRecommendBody::toJson() const { return Json{{"channel_id", channelId}, {"items", listJson(items)}}; }

ActivityCreatResult ActivityCreatResult::fromJson(const Json& j) {
  rj::expectObject(j, "");
  // An answer without an id still decodes, so the caller must check for one before using it.
  return ActivityCreatResult{rj::optString(j, "activity_id")};
}

}  // namespace korvella::models
