// The friend pages' decisions, free of screens: the first pane, who may send requests, the blocked-user filter,
// a request row's subtitle and the verification form's default text and limits.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/relation_records.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::bl {
struct ContactSyncState;
}

namespace korvella::app::friends {

// The panes of the desktop friend pages; the add-friend pane has no page type of its own.
enum class FriendPane { all = 0, request = 1, block = 2, add = 3 };

// `requested` is the route's page type (0 all, 1 request, 2 block), when it gave one.
FriendPane firstPane(std::optional<int> requested, bool hasFriends);

// Who may send friend requests: one bit each.
enum class RequestChoice : int64_t { all = 1, friendsOfFriends = 2, communityMembers = 4 };
constexpr int64_t kAllChoices = 7;
// The stored value after a switch changes. Switching "all" on allows everyone; switching anything off also
// takes "all" off; other bits are kept.
int64_t requestChoiceValue(int64_t old, RequestChoice choice, bool on);
inline bool requestChoiceOn(int64_t value, RequestChoice choice) { return (value & int64_t(choice)) != 0; }

// The blocked ids to list: all of them for a blank keyword, else those whose loaded record holds it in its id,
// user name or nickname, ignoring case. `loaded` gives the record the store holds, or nothing.
std::vector<std::string> filterBlocked(
    const std::vector<std::string>& blocked, const QString& keyword,
    const std::function<std::optional<models::UserStruct>(const std::string&)>& loaded);

// A name from the user's address book for a request that came from the contacts, or nothing.
std::optional<QString> findFriendRequestContactName(const bl::ContactSyncState* contacts,
                                                    const models::FriendRequestStruct& request);
// The row's subtitle: nothing unless the request came from the contacts.
std::optional<QString> friendRequestSubtitle(const models::FriendRequestStruct& request,
                                             const bl::ContactSyncState* contacts);

// The verification text proposed: "I am <name>" or, met in a known community, with its name in quotes; each
// name shortened to 10 characters and "...". Empty while the own record is not loaded.
QString defaultVerification(const std::optional<QString>& ownName, const std::optional<QString>& communityName);

constexpr int kVerificationLimit = 200;
constexpr int kRemarkLimit = 28;
// The field's message when over its limit (UTF-16 units), else empty.
QString verificationError(const QString& text);
QString remarkError(const QString& text);

}  // namespace korvella::app::friends
