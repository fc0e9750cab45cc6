/*
 * Turns plain facts about a user, the viewer and their context into what the profile card shows.
 * The functions keep no state and do not call each other, but results can feed on: the restricted
 * flag and contact flags from sheetSections() have the shape that headerLines() and
 * operationalButtons() take as input. The others stand alone: they fold tags by width, choose
 * action rows, and pad, rank or reorder lists.
 */
#include "app/pages/user_info/src/user_info_rules.h"

#include <algorithm>

namespace korvella::user_info {

SheetSections sheetSections(const SheetInput& in) {
  SheetSections s;
  // A bot, a friend and the viewer's own card are never restricted, whatever the privacy setting.
  s.restricted = in.profilesPrivate && !in.friendOfViewer && !in.isSelf && !in.bot;
  if (in.bot) {
    s.botCommands = true;
  } else if (!in.isSelf) {
    s.divider = true;
    s.notes = in.hasNotes;
    s.operational = in.contactActionsVisible;
    if (s.operational) {
      const bool cryptoPending = in.privateConversation && !in.cryptoReady;
      // A restricted card keeps the contact row but with all three flags off. Pending crypto on
      // its own turns off calls and leaves messages and friend requests allowed.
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
  // An empty remark counts as none, and a restricted card falls back to the display name even when
  // a remark exists.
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
  // An unknown relation is handled as a stranger's, so the add-friend button is offered.
  const RelationType r = relation.value_or(RelationType::stranger);
  OperationalButtons b;
  b.messageEnabled = !deleted && flags.messagesAllowed;
  // A call to someone who blocked the viewer stays offered: the tap explains why it cannot go through.
  b.callsEnabled = !deleted && flags.callsAllowed && r != RelationType::blockedByMe;
  // A deleted account that is not a friend still gets addFriend, which friendEnabled then leaves
  // disabled.
  if (r != RelationType::friend_)
    b.friendButton =
        !deleted && r == RelationType::friendRequestSent ? FriendButton::processing : FriendButton::addFriend;
  b.friendEnabled = b.friendButton != FriendButton::none && !deleted && flags.friendRequestsAllowed;
  return b;
}

// Fills lines greedily, then cuts to two. Seven tags of width 100 with spacing 8 in 328 fit three
// to a line (316), so lines start at 0, 3 and 6 and the folded view shows 6 - 1 = 5 tags.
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
    // The gap is added up front, so running + widths[i] above is the right edge the next tag would
    // reach.
    running += widths[i] + spacing;
  }
  f.lines = static_cast<int>(starts.size());
  f.overflows = f.lines > 2;
  // Folded: the first line, then the second less its last tag, whose place the "+N" tag takes.
  f.visible = f.overflows && !expanded ? starts[2] - 1 : n;
  return f;
}

std::vector<ModerationRow> moderationRows(const ModerationInput& in) {
  const bool management = in.manageNicknames || in.kickMembers || in.banMembers || in.muteMembers ||
                          in.otherManagement;
  // otherManagement passes this gate without adding a row of its own, so the list can still come
  // out empty.
  if (!in.memberJoined || !in.anyPermission || !in.roleHigher || !management) return {};
  std::vector<ModerationRow> rows;
  if (in.manageNicknames) rows.push_back(ModerationRow::manageUser);
  if (!in.voiceChannel && !in.myself && in.muteMembers)
    rows.push_back(in.muted ? ModerationRow::unmute : ModerationRow::mute);
  if (!in.myself && in.banMembers) rows.push_back(ModerationRow::ban);
  if (!in.myself && in.kickMembers) rows.push_back(ModerationRow::kickOut);
  return rows;
}

std::vector<GroupCallRow> groupCallRows(bool memberInCall, bool viewerOwnsCall, bool memberIsViewer) {
  if (!memberInCall) return {};
  // A viewer who does not own the call gets no rows on another participant's card.
  if (!viewerOwnsCall) return memberIsViewer ? std::vector{GroupCallRow::leave} : std::vector<GroupCallRow>{};
  if (memberIsViewer) return {GroupCallRow::leave, GroupCallRow::endCall};
  return {GroupCallRow::muteSwitch, GroupCallRow::kickOut};
}

std::vector<DataCardCell> dataCardCells(const std::vector<std::pair<std::string, std::string>>& statistics) {
  std::vector<DataCardCell> cells;
  for (size_t i = 0; i < 6; ++i)
    cells.push_back(i < statistics.size() ? DataCardCell{statistics[i].first, statistics[i].second, false}
                                          : DataCardCell{"-", "-", true});
  return cells;
}

std::vector<std::pair<std::string, int>> dataCardRanks(const std::vector<std::string>& appIdsShown) {
  std::vector<std::pair<std::string, int>> out;
  for (size_t i = 0; i < appIdsShown.size(); ++i) out.emplace_back(appIdsShown[i], int(i) + 1);
  return out;
}

std::vector<std::string> moveBefore(std::vector<std::string> order, const std::string& moved, const std::string& onto) {
  const auto from = std::find(order.begin(), order.end(), moved);
  if (from == order.end() || moved == onto) return order;
  // Checked before the erase: later on, an unknown target would send the entry to the end instead
  // of changing nothing.
  if (!onto.empty() && std::find(order.begin(), order.end(), onto) == order.end()) return order;
  order.erase(from);
  // erase() invalidates iterators, so the target is looked up again. Moving a onto c in a, b, c, d
  // gives b, a, c, d.
  order.insert(onto.empty() ? order.end() : std::find(order.begin(), order.end(), onto), moved);
  return order;
}

}  // namespace korvella::user_info
