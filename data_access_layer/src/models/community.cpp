/*
 * Reads, writes, compares, hashes, prints and copies the two community records, which differ only
 * in myRoles. The work is done by file-local helpers on the shared CommunityFields base, and the
 * public methods are thin calls that pass a pointer to myRoles, or null for the record without it.
 * Because the helpers list the fields by hand, a new field has to be added to reading, writing,
 * hashing, equality, text and copying. Channels and roles are held by pointer and count as equal
 * only when they are the same instances, which shapes both equality and hash.
 */
#include "data_access_layer/src/models/community.h"

#include <QtCore/QString>

namespace korvella::models {

namespace {

// A null myRoles pointer means the target record has no such field, so the key isn't looked at.
// Some keys differ from the member names: "roles" fills privateRoles and "ban_expire" fills
// banExpiryTime.
void communityRead(CommunityFields& c, const Json& json, std::optional<std::vector<std::string>>* myRoles) {
  rj::expectObject(json, "");
  c.communityId = rj::requireString(json, "community_id");
  c.description = rj::requireString(json, "description");
  c.icon = rj::requireString(json, "icon");
  c.name = rj::requireString(json, "name");
  c.ownerId = rj::requireString(json, "owner_id");
  // Without the key, bannerImage keeps what c came with, which is null for the fresh records both
  // fromJson methods pass in.
  if (const Json* b = rj::find(json, "banner_image"))
    c.bannerImage = EmptyStringAsNullConverter::fromJson(*b, "banner_image");
  c.memberCount = rj::optInt(json, "member_count");
  c.newCommunityName = rj::optString(json, "new_community_name");
  c.welcomeChannel = rj::optString(json, "welcome_channel");
  // The fallbacks here and for onboarding_steps repeat the member defaults in the header (true and
  // -1). Change them together, or a parsed record and one built in code will disagree.
  c.sendRandomWelcomeMsg = rj::boolOr(json, "send_random_welcome_msg", true);
  c.guestVisibleChannels = rj::optStringList(json, "guest_visible_channels");
  // A missing list becomes an empty one, so channels can't tell the two apart, whereas
  // privateRoles below stays an optional.
  c.channels = rj::optObjectList(json, "channels", [](const Json& el) {
                 return ChannelStruct::fromJson(el);
               }).value_or(std::vector<ChannelPtr>{});
  c.privateRoles = rj::optObjectList(json, "roles", [](const Json& el) { return RoleStruct::fromJson(el); });
  if (myRoles) *myRoles = rj::optStringList(json, "my_roles");
  c.member = rj::optRecord<CommunityUserStruct>(json, "member");
  c.invitePause = rj::optEpochSecondsTruncated(json, "invite_pause");
  c.flags = rj::optInt(json, "flags");
  c.exclusiveCode = rj::optString(json, "exclusive_code");
  c.onboardingSteps = rj::intOr(json, "onboarding_steps", -1);
  c.claimRole = rj::optEpochSecondsTruncated(json, "claim_role");
  c.joinedAt = rj::optEpochSecondsTruncated(json, "joined_at");
  c.banExpiryTime = rj::optEpochSecondsTruncated(json, "ban_expire");
}

// Channels are not written, so a record read back from this output has an empty channel list
// whatever it held before.
Json communityWrite(const CommunityFields& c, const std::optional<std::vector<std::string>>* myRoles) {
  Json out = Json::object();
  rj::put(out, "community_id", c.communityId);
  rj::put(out, "description", c.description);
  rj::put(out, "icon", c.icon);
  rj::put(out, "name", c.name);
  rj::put(out, "owner_id", c.ownerId);
  rj::put(out, "banner_image", c.bannerImage);
  rj::put(out, "member_count", c.memberCount);
  rj::put(out, "new_community_name", c.newCommunityName);
  rj::put(out, "welcome_channel", c.welcomeChannel);
  rj::put(out, "send_random_welcome_msg", c.sendRandomWelcomeMsg);
  rj::put(out, "guest_visible_channels", c.guestVisibleChannels);
  // Null leaves the key out and an empty list writes [], which keeps the two states apart. The
  // loop dereferences each pointer, so the list must hold no null roles.
  if (c.privateRoles) {
    Json arr = Json::array();
    for (const auto& r : *c.privateRoles) arr.push_back(r->toJson());
    out["roles"] = std::move(arr);
  }
  if (myRoles) rj::put(out, "my_roles", *myRoles);
  if (c.member) out["member"] = c.member->toJson();
  rj::putEpochSeconds(out, "invite_pause", c.invitePause);
  rj::put(out, "flags", c.flags);
  rj::put(out, "exclusive_code", c.exclusiveCode);
  rj::put(out, "onboarding_steps", c.onboardingSteps);
  rj::putEpochSeconds(out, "claim_role", c.claimRole);
  rj::putEpochSeconds(out, "joined_at", c.joinedAt);
  rj::putEpochSeconds(out, "ban_expire", c.banExpiryTime);
  return out;
}

// Hashes addresses, not contents, to agree with the pointer comparison in communityFieldsEqual.
// Position matters, as it does in vector equality. Addresses change between runs, so the result is
// no good for storing.
template <class P>
size_t communityPtrListHash(const std::vector<P>& v) {
  size_t seed = v.size();
  for (const auto& p : v) hashCombine(seed, std::hash<const void*>{}(p.get()));
  return seed;
}

size_t communityHash(std::string_view tag, const CommunityFields& c) {
  size_t seed = hashFields(tag, c.communityId, c.description, c.icon, c.name, c.ownerId, c.bannerImage, c.memberCount,
                           c.newCommunityName, c.welcomeChannel, c.sendRandomWelcomeMsg, c.guestVisibleChannels);
  hashCombine(seed, communityPtrListHash(c.channels));
  // The added 1 separates an empty list from null: an empty list hashes to its size 0, plus 1
  // gives 1, while null gives 0.
  hashCombine(seed, c.privateRoles ? communityPtrListHash(*c.privateRoles) + 1 : 0);
  hashCombine(seed, hashFields(tag, c.member, c.invitePause, c.flags, c.exclusiveCode, c.onboardingSteps, c.claimRole,
                               c.joinedAt, c.banExpiryTime));
  return seed;
}

// Comparing the channel and role vectors compares their pointers, so two records with identical
// content but separate role instances are unequal. myRoles is outside this function;
// GetCommunityStruct checks it itself.
bool communityFieldsEqual(const CommunityFields& a, const CommunityFields& b) {
  return a.communityId == b.communityId && a.description == b.description && a.icon == b.icon && a.name == b.name &&
         a.ownerId == b.ownerId && a.bannerImage == b.bannerImage && a.memberCount == b.memberCount &&
         a.newCommunityName == b.newCommunityName && a.welcomeChannel == b.welcomeChannel &&
         a.sendRandomWelcomeMsg == b.sendRandomWelcomeMsg && a.guestVisibleChannels == b.guestVisibleChannels &&
         a.channels == b.channels && a.privateRoles == b.privateRoles && a.member == b.member &&
         a.invitePause == b.invitePause && a.flags == b.flags && a.exclusiveCode == b.exclusiveCode &&
         a.onboardingSteps == b.onboardingSteps && a.claimRole == b.claimRole && a.joinedAt == b.joinedAt &&
         a.banExpiryTime == b.banExpiryTime;
}

std::string communityText(std::string_view name, const CommunityFields& c,
                          const std::optional<std::vector<std::string>>* myRoles) {
  // Channels and roles appear as counts to keep the text short. A null role list prints "null" and
  // an empty one "0 roles".
  RecordText t(name);
  t.add("communityId", c.communityId)
      .add("description", c.description)
      .add("icon", c.icon)
      .add("name", c.name)
      .add("ownerId", c.ownerId)
      .add("bannerImage", c.bannerImage)
      .add("memberCount", c.memberCount)
      .add("newCommunityName", c.newCommunityName)
      .add("welcomeChannel", c.welcomeChannel)
      .add("sendRandomWelcomeMsg", c.sendRandomWelcomeMsg)
      .add("guestVisibleChannels", c.guestVisibleChannels)
      .add("channels", std::to_string(c.channels.size()) + " channels")
      .add("privateRoles", c.privateRoles ? std::to_string(c.privateRoles->size()) + " roles" : std::string("null"));
  // The chain is broken here so that myRoles can be left out while the fields keep their order.
  if (myRoles) t.add("myRoles", *myRoles);
  return t.add("member", c.member)
      .add("invitePause", timeText(c.invitePause))
      .add("flags", c.flags)
      .add("exclusiveCode", c.exclusiveCode)
      .add("onboardingSteps", c.onboardingSteps)
      .add("claimRole", timeText(c.claimRole))
      .add("joinedAt", timeText(c.joinedAt))
      .add("banExpiryTime", timeText(c.banExpiryTime))
      .str();
}

// n starts as a default record, so a field forgotten here would not keep its old value from o but
// fall back to its default, with no compile error.
void communityApply(CommunityFields& n, const CommunityFields& o, const CommunityChanges& c) {
  n.communityId = keepOr(c.communityId, o.communityId);
  n.description = keepOr(c.description, o.description);
  n.icon = keepOr(c.icon, o.icon);
  n.name = keepOr(c.name, o.name);
  n.ownerId = keepOr(c.ownerId, o.ownerId);
  n.bannerImage = c.bannerImage.apply(o.bannerImage);
  n.memberCount = c.memberCount.apply(o.memberCount);
  n.newCommunityName = c.newCommunityName.apply(o.newCommunityName);
  n.welcomeChannel = c.welcomeChannel.apply(o.welcomeChannel);
  n.sendRandomWelcomeMsg = keepOr(c.sendRandomWelcomeMsg, o.sendRandomWelcomeMsg);
  n.guestVisibleChannels = c.guestVisibleChannels.apply(o.guestVisibleChannels);
  n.channels = keepOr(c.channels, o.channels);
  n.privateRoles = c.privateRoles.apply(o.privateRoles);
  n.member = c.member.apply(o.member);
  n.invitePause = c.invitePause.apply(o.invitePause);
  n.flags = c.flags.apply(o.flags);
  n.exclusiveCode = c.exclusiveCode.apply(o.exclusiveCode);
  n.onboardingSteps = keepOr(c.onboardingSteps, o.onboardingSteps);
  n.claimRole = c.claimRole.apply(o.claimRole);
  n.joinedAt = c.joinedAt.apply(o.joinedAt);
  n.banExpiryTime = c.banExpiryTime.apply(o.banExpiryTime);
}

}  // namespace

CommunityStruct CommunityStruct::copyWith(const CommunityChanges& c) const {
  CommunityStruct n;
  communityApply(n, *this, c);
  return n;
}

GetCommunityStruct GetCommunityStruct::copyWith(const CommunityChanges& c,
                                                Nullable<std::vector<std::string>> myRoles_) const {
  GetCommunityStruct n;
  communityApply(n, *this, c);
  // myRoles isn't part of CommunityChanges, as only this record has it. The trailing underscore on
  // the parameter keeps the member of the same name reachable.
  n.myRoles = myRoles_.apply(myRoles);
  return n;
}

bool CommunityFields::exclusiveInviteActive() const {
  int64_t f = flags.value_or(0);
  // Both bits are needed: 320 (256 + 64) passes, 256 alone does not, and null flags count as 0.
  // The code is tested for presence before it is dereferenced, and one made only of spaces trims
  // to empty and counts as inactive.
  return (f & 64) && (f & 256) && exclusiveCode && !QString::fromStdString(*exclusiveCode).trimmed().isEmpty();
}

CommunityStruct CommunityStruct::fromJson(const Json& json) {
  CommunityStruct c;
  // The null pointer makes the reader ignore a my_roles key even if the JSON has one.
  communityRead(c, json, nullptr);
  return c;
}
Json CommunityStruct::toJson() const { return communityWrite(*this, nullptr); }
bool CommunityStruct::operator==(const CommunityStruct& o) const { return communityFieldsEqual(*this, o); }
size_t CommunityStruct::hash() const { return communityHash("CommunityStruct", *this); }
std::string CommunityStruct::toString() const { return communityText("CommunityStruct", *this, nullptr); }

GetCommunityStruct GetCommunityStruct::fromJson(const Json& json) {
  GetCommunityStruct c;
  communityRead(c, json, &c.myRoles);
  return c;
}
Json GetCommunityStruct::toJson() const { return communityWrite(*this, &myRoles); }
bool GetCommunityStruct::operator==(const GetCommunityStruct& o) const {
  return communityFieldsEqual(*this, o) && myRoles == o.myRoles;
}
size_t GetCommunityStruct::hash() const {
  size_t seed = communityHash("GetCommunityStruct", *this);
  // Mixed in on top of the shared hash because == compares myRoles as well.
  hashCombine(seed, hashOf(myRoles));
  return seed;
}
std::string GetCommunityStruct::toString() const { return communityText("GetCommunityStruct", *this, &myRoles); }

CommunityStruct GetCommunityStruct::toCommunityStruct(
    std::optional<std::vector<std::string>> fallbackGuestVisibleChannels) const {
  CommunityStruct c;
  // Assigning through the base copies every shared field at once, including ones added later, and
  // drops myRoles. Channel and role pointers are copied, so the result refers to the same
  // instances.
  static_cast<CommunityFields&>(c) = static_cast<const CommunityFields&>(*this);
  // The fallback applies only to null. An empty list counts as a value and is kept.
  if (!c.guestVisibleChannels) c.guestVisibleChannels = std::move(fallbackGuestVisibleChannels);
  return c;
}

}  // namespace korvella::models
