// The one source of member pages behind every member list: a community's members or a group chat's, paged by
// the service ("after" the page number), or a direct conversation's two parties, matched locally. The role pages
// and the mention dialog both read their members here, so they list the same people for the same keyword.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::app::members {

// The name a member row shows: the community nickname when one is set, else the user's own.
inline QString memberRowName(const models::UserStruct& u) {
  return QString::fromStdString(u.communityNickname && !u.communityNickname->empty() ? *u.communityNickname
                                                                                     : u.nickname);
}

// One page of a member search: the rows to show, and whether the list ends here. The end is read from the
// page as the service sent it, so rows cut by the exclusions never end a list that has more.
struct MemberPage {
  std::vector<models::UserStruct> rows;
  bool ended = false;
};
MemberPage cutMemberPage(std::vector<models::UserStruct> page, const std::optional<std::vector<std::string>>& excluded,
                         const std::string& signedInUserId, int pageSize);
// A direct-message conversation's parties matching the keyword (id, nickname, user name or the remark given).
std::vector<models::UserStruct> matchingParties(const std::vector<models::UserStruct>& parties, const QString& keyword,
                                                const std::function<QString(const std::string&)>& remarkOf);

struct MemberQuery {
  std::string communityId;
  // Read by the caller when the list is made; a group chat or a direct conversation takes the place of the community.
  std::optional<models::DmChannelStruct> conversation;
  std::string keyword;
  int page = 1;
  int pageSize = 50;
  std::string excludeRole;
  bool excludeBot = false;
  // With exclusions, those users and the signed-in user are left out.
  std::optional<std::vector<std::string>> excluded;
};

// Whether the query lists a direct conversation's parties (one local page, never a request).
bool isDirectConversation(const MemberQuery& query);
// The page asked for. Throws when the service refuses or cannot be reached.
QCoro::Task<MemberPage> loadMemberPage(MemberQuery query);

}  // namespace korvella::app::members
