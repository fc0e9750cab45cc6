/*
 * Decides whether a mention is set off for the signed-in user: highlighted() gathers user,
 * community and roles into a Me, which _checkMentionMe compares with the mention's id.
 */
#include "app/inlines/mention_display.h"

#include <algorithm>

#include "app/inlines/base_inline.h"

namespace korvella::inlines {

bool MentionDisplay::_checkMentionMe(const bl::MentionSign& sign, const Me& me) {
  // An empty user id, as with nobody signed in, must match no mention.
  if (sign.isUser()) return !me.userId.isEmpty() && sign.id == me.userId;
  if (!sign.isRole()) return false;
  // Tested apart from roleIds, so the everyone role matches without being listed there.
  if (!me.communityId.isEmpty() && sign.id == me.communityId) return true;
  if (me.communityId.isEmpty()) return false;
  return std::find(me.roleIds.begin(), me.roleIds.end(), sign.id) != me.roleIds.end();
}

bool MentionDisplay::highlighted(const bl::MentionSign& sign, const QString& communityId, const NameSource& names) {
  if (!names.highlightMentionMe()) return false;
  const Me me{names.currentUserId(), communityId,
              communityId.isEmpty() ? std::vector<QString>{} : names.currentUserRoleIds(communityId)};
  return _checkMentionMe(sign, me);
}

}  // namespace korvella::inlines
