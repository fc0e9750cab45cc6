// Where a conversation's mentions come from: its place (community, group chat
// or direct message) and the member search behind both mention pickers.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/components/im/input/src/mention_candidates.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::im::mention {

struct Context {
  Place place = Place::none;
  std::string communityId;
  std::optional<models::DmChannelStruct> dm;
};
Context contextOf(const QString& channelId);

MemberHit hitOf(const models::UserStruct& user, bool privateHere);
QString colourOf(const Color& c);

// Whether member profiles are private in this conversation.
bool membersPrivate(const Context& c, const QString& channelId);

// The members matching `search` (the first page of 50): the community's
// search, the group chat's, or the two users of a direct message filtered
// here. Throws when the service refuses.
QCoro::Task<std::vector<MemberHit>> searchMembers(Context c, QString channelId, QString search, bool excludeBots);

}  // namespace korvella::im::mention
