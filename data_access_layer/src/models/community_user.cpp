#include "data_access_layer/src/models/community_user.h"

namespace korvella::models {

CommunityUserStruct CommunityUserStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::optString(json, "nickname"), rj::optStringList(json, "roles"),
          rj::optEpochSecondsTruncated(json, "communication_disable_expire")};
}

Json CommunityUserStruct::toJson() const {
  Json out = Json::object();
  rj::put(out, "nickname", nickname);
  rj::put(out, "roles", roles);
  rj::putEpochSeconds(out, "communication_disable_expire", communicationDisableExpire);
  return out;
}

CommunityUserStruct CommunityUserStruct::copyWith(Nullable<std::string> nickname_,
                                                  Nullable<std::vector<std::string>> roles_,
                                                  Nullable<QDateTime> communicationDisableExpire_) const {
  return {nickname_.apply(nickname), roles_.apply(roles),
          communicationDisableExpire_.apply(communicationDisableExpire)};
}

size_t CommunityUserStruct::hash() const {
  return hashFields("CommunityUserStruct", nickname, roles, communicationDisableExpire);
}

std::string CommunityUserStruct::toString() const {
  return RecordText("CommunityUserStruct")
      .add("nickname", nickname)
      .add("roles", roles)
      .add("communicationDisableExpire", timeText(communicationDisableExpire))
      .str();
}

}  // namespace korvella::models
