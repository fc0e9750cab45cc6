#include "app/pages/chat/group_chat/src/group_pick_rules.h"

#include <algorithm>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/utils/text_utils.h"

namespace korvella::chat {

int groupMemberLimit(const models::CommonSettingsInfo& settings) {
  if (settings.limit && settings.limit->groupMember) return int(*settings.limit->groupMember);
  return 100;
}

PickOutcome pickMember(std::vector<std::string>& selection, const std::string& id, std::optional<int> room) {
  const auto it = std::find(selection.begin(), selection.end(), id);
  if (it != selection.end()) {
    selection.erase(it);
    return PickOutcome::removed;
  }
  if (room && int(selection.size()) >= *room) return PickOutcome::refused;
  selection.push_back(id);
  return PickOutcome::added;
}

api::CreateGroupBody createGroupBody(const std::vector<std::string>& selection, bool isPrivate) {
  api::CreateGroupBody body;
  body.memberIds = selection;
  if (isPrivate) body.isPrivate = true;
  return body;
}

api::CreateGroupBody pullBody(const std::vector<std::string>& selection) {
  api::CreateGroupBody body;
  body.memberIds = selection;
  return body;
}

QString memberLimitText(int limit) { return l10n::tr().groupMemberLimit(qint64(limit)); }

QString selectedMembersText(int selected, int limit) {
  return l10n::tr().createGroupSelectedMembers(qint64(selected) + 1, qint64(limit));
}

}  // namespace korvella::chat

namespace korvella::chat {

std::vector<models::UserStruct> shownInvitees(const std::vector<InviteCandidate>& candidates,
                                              const std::vector<std::string>& friendIds, const QString& text) {
  std::vector<models::UserStruct> out;
  for (const auto& c : candidates) {
    if (std::find(friendIds.begin(), friendIds.end(), c.user.userId) == friendIds.end()) continue;
    if (!text.isEmpty()) {
      const bool hit = QString::fromStdString(c.user.nickname).contains(text, Qt::CaseInsensitive) ||
                       c.displayName.contains(text, Qt::CaseInsensitive) ||
                       QString::fromStdString(c.user.username).contains(text, Qt::CaseInsensitive);
      if (!hit) continue;
    }
    out.push_back(c.user);
  }
  return out;
}

QString inviteExpiryText(std::optional<int64_t> maxAgeSeconds) {
  if (!maxAgeSeconds) return l10n::tr().groupInviteSevenDays();
  return bl::formatHumanFriendly(std::chrono::seconds(*maxAgeSeconds));
}

}  // namespace korvella::chat
