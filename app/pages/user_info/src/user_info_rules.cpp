#include "app/pages/user_info/src/user_info_rules.h"

namespace korvella::user_info {

SheetSections sheetSections(const SheetInput& in) {
  SheetSections s;
  s.restricted = in.profilesPrivate && !in.friendOfViewer && !in.isSelf && !in.bot;
  if (in.bot) {
    s.botCommands = true;
  } else if (!in.isSelf) {
    s.divider = true;
    s.notes = in.hasNotes;
    s.operational = in.contactActionsVisible;
    if (s.operational) {
      const bool cryptoPending = in.privateConversation && !in.cryptoReady;
      s.flags = {!s.restricted, !s.restricted && !cryptoPending, !s.restricted};
    }
    s.sharedInfo = !in.deleted;
    s.accountDeleted = in.deleted;
  }
  s.roles = in.hasRoles && !in.deleted;
  s.editInformation = in.isSelf;
  return s;
}

HeaderLines headerLines(const HeaderInput& in, const std::string& displayName) {
  HeaderLines h;
  h.more = !in.isSelf && !in.deleted;
  h.editRemark = !in.isSelf && !in.bot && !in.deleted;
  const bool remarked = !in.restricted && in.remark && !in.remark->empty();
  h.firstRow = remarked ? *in.remark : displayName;
  h.labelLine = remarked;
  h.communityLabel = in.memberNickname && !in.memberNickname->empty();
  h.usernameLine = !in.restricted && !in.deleted;
  h.badges = in.hasCommunity && in.hasCommunityBadges;
  return h;
}

OperationalButtons operationalButtons(bool deleted, std::optional<models::RelationType> relation,
                                      const OperationalFlags& flags) {
  using models::RelationType;
  const RelationType r = relation.value_or(RelationType::stranger);
  OperationalButtons b;
  b.messageEnabled = !deleted && flags.messagesAllowed;
  // A call to someone who blocked the viewer stays offered: the tap explains why it cannot go through.
  b.callsEnabled = !deleted && flags.callsAllowed && r != RelationType::blockedByMe;
  if (r != RelationType::friend_)
    b.friendButton =
        !deleted && r == RelationType::friendRequestSent ? FriendButton::processing : FriendButton::addFriend;
  b.friendEnabled = b.friendButton != FriendButton::none && !deleted && flags.friendRequestsAllowed;
  return b;
}

TagFold foldTags(const std::vector<double>& widths, double available, double spacing, bool expanded) {
  TagFold f;
  const int n = static_cast<int>(widths.size());
  // Where each line starts; a tag wider than the run still takes a line of its own.
  std::vector<int> starts;
  double running = 0;
  for (int i = 0; i < n; ++i) {
    if (starts.empty() || (i > starts.back() && running + widths[i] > available)) {
      starts.push_back(i);
      running = 0;
    }
    running += widths[i] + spacing;
  }
  f.lines = static_cast<int>(starts.size());
  f.overflows = f.lines > 2;
  // Folded: the first line, then the second less its last tag, whose place the "+N" tag takes.
  f.visible = f.overflows && !expanded ? starts[2] - 1 : n;
  return f;
}

}  // namespace korvella::user_info
