// The decisions of the group member pickers (create, invite, call): the member limit, what a tap on a person
// does to the selection, and the request body a selection becomes.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/models/common_settings.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::chat {

// The group-member limit of the common settings, 100 without a record or a value.
int groupMemberLimit(const models::CommonSettingsInfo& settings);

enum class PickOutcome { removed, added, refused };

// A tap on `id`: a selected id is removed (always, even above the limit); an unselected one is appended
// unless the selection already holds `room` ids or more; no room is no limit. The selection keeps its order.
PickOutcome pickMember(std::vector<std::string>& selection, const std::string& id, std::optional<int> room);

// The room of the create picker: the creator takes one place.
inline int createRoom(int limit) { return limit - 1; }
// The room of the direct-add invite picker: the present members take theirs.
inline int inviteRoom(int limit, int memberCount) { return limit - memberCount; }

// "member_ids" in selection order; "private" only when on; no name, no icon.
api::CreateGroupBody createGroupBody(const std::vector<std::string>& selection, bool isPrivate);
// The pull request of the invite picker: "member_ids" only.
api::CreateGroupBody pullBody(const std::vector<std::string>& selection);

// The limit toast.
QString memberLimitText(int limit);
// The create sheet's subtitle: the creator counts as one.
QString selectedMembersText(int selected, int limit);

}  // namespace korvella::chat

namespace korvella::chat {

// One person the invite picker may offer, with the name the user sees for them.
struct InviteCandidate {
  models::UserStruct user;
  QString displayName;
};
// The candidates that are friends, in candidate order; with a search text only those whose nickname, shown name
// or user name contains it, regardless of case (the text as typed, not trimmed).
std::vector<models::UserStruct> shownInvitees(const std::vector<InviteCandidate>& candidates,
                                              const std::vector<std::string>& friendIds, const QString& text);

// "7 days" until the link is known; then its maximum age in words ("never" for 0).
QString inviteExpiryText(std::optional<int64_t> maxAgeSeconds);

}  // namespace korvella::chat
