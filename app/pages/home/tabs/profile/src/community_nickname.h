// The user's nickname within one community: saved trimmed, after the member record is fetched when the user
// has none yet.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

namespace korvella::provider {
class Container;
}

namespace korvella::home::profile {

// `changed` is the field's value when it differs from its start, else none (nothing to send but the close).
// Failures are toasted and rethrown; the member state then stays as it was.
// The community of a "/user_community_profile_page/<id>" location; empty for any other.
QString communityIdOfLocation(const QString& location);

QCoro::Task<> saveCommunityNickname(provider::Container& container, std::string communityId,
                                    std::optional<QString> changed);

}  // namespace korvella::home::profile
