/*
 * Decides what a message offers and what a selection gains, as plain functions of their arguments,
 * with no I/O. A message and its MenuContext pass through menuFacts, which settles permissions and
 * states, and menuItems turns those facts into an ordered list whose entries menuEntryKey names.
 * The remaining functions stand apart from that path: balloon geometry, the sorted id block of
 * SelectedIds, the range that extends a selection, and the batch delete rule. Both
 * selectionExtension and the binary searches rely on ids being in ascending order.
 */
#include "app/components/im/message_menu/menu_rules.h"

#include <algorithm>
#include <iterator>

#include "app/components/im/message_list/message_list.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/message_text/message_text.h"

namespace korvella::im {

namespace x = bl::message_struct_x;
using bl::PermissionX;
using models::MessageType;
using models::SendStatus;

namespace {
bool isCall(const models::MessageStruct& m) { return m.type == MessageType::call || m.type == MessageType::awsCall; }
}  // namespace

// Later facts build on earlier ones, so the order of assignments matters: isDirect needs
// isEncrypted, and the reply, forward, edit and recall rules need isDelivered. For a community
// channel dmType is empty and every comparison with a channel type is false, which is also what
// guards each dereference of c.dm.
MenuFacts menuFacts(const models::MessageStruct& m, const MenuContext& c) {
  MenuFacts f;
  const uint64_t p = c.permissions;
  const auto dmType = c.dm ? std::optional(c.dm->type) : std::nullopt;
  f.mayWrite = (p & PermissionX::sendContent) != 0;
  f.isGroupChat = dmType == models::ChannelType::groupChat;
  // In a group chat the role alone decides and the permission bits are ignored; everywhere else
  // the manageMessages bit decides.
  f.mayManage = f.isGroupChat ? bl::dm_ext::isOwnerOrAdmin(*c.dm) : (p & PermissionX::manageMessages) != 0;
  f.isAnonymousGroup = f.isGroupChat && c.dm->isAnonymous;
  f.isEncrypted = dmType == models::ChannelType::crypto;
  f.isDirect = dmType == models::ChannelType::directMessage || f.isEncrypted;
  f.isMine = m.author == c.me;
  f.isDelivered =
      m.sendStatus == SendStatus::sent || m.sendStatus == SendStatus::incomplete || m.sendStatus == SendStatus::reset;
  // Stricter than isDelivered: an incomplete or reset message can be replied to but takes no
  // reaction.
  f.canReact = !f.isEncrypted && m.sendStatus == SendStatus::sent && (p & PermissionX::addReactions) != 0 &&
               (m.flags & 4) == 0 && !isCall(m);
  f.canReply = f.isDelivered && f.mayWrite && models::replyable(m.type);

  // The blanket refusals come first. Audio then has its own rule only in a direct conversation; in
  // a group chat or community channel it falls to the last branch and can be forwarded.
  if (!f.isDelivered || f.isEncrypted || f.isAnonymousGroup)
    f.canForward = false;
  else if (m.type == MessageType::audio && f.isDirect)
    f.canForward = f.isMine || bl::dm_ext::peerAllowsVoiceForwarding(*c.dm);
  else
    f.canForward = m.type != MessageType::start && m.type != MessageType::checkIn && !isCall(m);

  // Excludes direct conversations because mayManage there comes from the raw permission bits,
  // which must not give one side power over the other's messages.
  const bool manager = !f.isDirect && f.mayWrite && f.mayManage;
  if (f.isEncrypted || x::isSticker(m) || x::hasAttachments(m) || m.type == MessageType::files || isCall(m) ||
      m.type == MessageType::audio || m.type == MessageType::userJoin || !f.isDelivered)
    f.canEdit = false;
  else
    f.canEdit = manager || f.isMine;

  // The author is held to the time check against c.now, while a manager can recall at any age.
  if (!f.isDelivered || isCall(m))
    f.canRecall = false;
  else
    f.canRecall = (f.isMine && x::sentIn2Minutes(m, c.now)) || manager;

  f.canDelete = x::canDelete(m, c.now);
  f.canReport = !f.isMine && m.type != MessageType::audio && !isCall(m);
  f.canDeleteForEveryone = !f.isDirect && f.isDelivered && f.mayManage;
  f.canPublish = f.mayManage && c.hasChannel && c.noticeChannel && x::showPublish(m) &&
                 (m.flags & models::kMessageFlagPublished) == 0;
  return f;
}

std::vector<MenuEntry> menuItems(const models::MessageStruct& m, const MenuContext& c) {
  const MenuFacts f = menuFacts(m, c);
  const bool hasReactions = m.reactions && !m.reactions->empty();
  const bool textLike = m.type == MessageType::text || m.type == MessageType::richText;
  std::vector<MenuEntry> out;
  auto add = [&](bool when, MenuEntry e) {
    if (when) out.push_back(e);
  };
  add(c.rightClick && !isCall(m) && f.canReact, MenuEntry::addReactions);
  add(c.desktop && hasReactions, MenuEntry::viewReactions);
  add(f.canReply, MenuEntry::reply);
  add(textLike && !m.content.empty(), MenuEntry::copy);
  add(f.canForward, MenuEntry::forward);
  // In a group chat every member gets this entry, manager or not. One slot serves both directions,
  // with pinId choosing which.
  add(f.isDelivered && (f.mayManage || f.isGroupChat) && x::isNotSystem(m) && !f.isEncrypted,
      m.pinId ? MenuEntry::unpin : MenuEntry::pin);
  add(x::canResend(m), MenuEntry::resend);
  add(f.canRecall, MenuEntry::recall);
  // An encrypted conversation's translation state sends nothing, so the entry would do nothing there.
  add(m.type == MessageType::text && !m.content.empty() && f.isDelivered && !c.hasTranslation && !f.isEncrypted,
      MenuEntry::translate);
  add(f.isDelivered && f.mayWrite && !f.isDirect, MenuEntry::mention);
  add(f.canEdit, MenuEntry::edit);
  add(f.canDelete, MenuEntry::multiselect);
  add(f.canPublish, MenuEntry::publish);
  add(f.canReport, MenuEntry::report);
  // Multiselect and delete share canDelete, so they appear together. The submenu needs both
  // desktop and the right to delete for everyone; otherwise the plain entry stands in its place.
  add(f.canDelete, c.desktop && f.canDeleteForEveryone ? MenuEntry::deleteSubmenu : MenuEntry::delete_);
  return out;
}

const char* menuEntryKey(MenuEntry e) {
  switch (e) {
    case MenuEntry::addReactions: return "addReactions";
    case MenuEntry::viewReactions: return "viewReactions";
    case MenuEntry::reply: return "reply";
    case MenuEntry::copy: return "copy";
    case MenuEntry::forward: return "forward";
    case MenuEntry::pin: return "pin";
    case MenuEntry::unpin: return "unpin";
    case MenuEntry::resend: return "resend";
    case MenuEntry::recall: return "recall";
    case MenuEntry::translate: return "translate";
    case MenuEntry::mention: return "mention";
    case MenuEntry::edit: return "edit";
    case MenuEntry::multiselect: return "multiselect";
    case MenuEntry::publish: return "publish";
    case MenuEntry::report: return "report";
    case MenuEntry::delete_: return "delete";
    case MenuEntry::deleteSubmenu: return "deleteSubmenu";
  }
  return "";
}

// The direction is chosen with a fixed estimate of the height, and balloonHeight only sets the
// final top. With topLimit 50, an anchorY of 300 goes up, since 300 - 200 = 100 exceeds 66; an
// anchorY of 250 does not.
BalloonPlacement balloonPlacement(double anchorY, double anchorHeight, double balloonHeight, double overlayHeight,
                                  double topLimit, double bottomInset, double screenHeight) {
  constexpr double estimated = 200, margin = 16;
  if (anchorY - estimated > topLimit + margin) return {BalloonDirection::up, anchorY - balloonHeight};
  const double bottom = anchorY + anchorHeight;
  const double floor = overlayHeight - bottomInset - margin;
  if (bottom + estimated < floor) return {BalloonDirection::down, bottom};
  if (bottom + estimated >= overlayHeight) return {BalloonDirection::center, screenHeight / 2 - 100};
  // There is room in the overlay but not above the inset, so the balloon's bottom edge is held at
  // the floor and may cover part of the message. With overlayHeight 800 and bottomInset 100 the
  // floor is 684, so a bottom of 500 lands here and a balloon of 180 gets top 504.
  return {BalloonDirection::down, floor - balloonHeight};
}

bool SelectedIds::insert(int64_t id) {
  const auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
  // Refusing a duplicate keeps the ids unique, so size() is a true count of selected messages.
  if (it != ids_.end() && *it == id) return false;
  ids_.insert(it, id);
  return true;
}

bool SelectedIds::erase(int64_t id) {
  const auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
  if (it == ids_.end() || *it != id) return false;
  ids_.erase(it);
  return true;
}

void SelectedIds::insertAll(std::vector<int64_t> ids) {
  if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
  std::vector<int64_t> merged;
  merged.reserve(ids_.size() + ids.size());
  std::set_union(ids_.begin(), ids_.end(), ids.begin(), ids.end(), std::back_inserter(merged));
  // set_union keeps repeats found within one input, so they are dropped here: {3, 7} with {5, 3,
  // 5} merges to {3, 5, 5, 7} and ends as {3, 5, 7}.
  merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
  ids_ = std::move(merged);
}

std::vector<int64_t> selectionExtension(const std::vector<models::MessagePtr>& window, int edgeRow, int extraRows,
                                        const SelectedIds& selected, bool top) {
  const int n = int(window.size());
  // Also a precondition for what follows: the clamp needs at least one message for a valid range,
  // and oldest() and newest() need a non-empty selection.
  if (n == 0 || selected.empty()) return {};
  // The message the edge row shows, by the list's own row arithmetic (the extra rows are not messages).
  const int edge = windowPosition(std::clamp(edgeRow, extraRows + 1, n + extraRows), n, extraRows);
  const int64_t edgeId = window[edge]->messageId;
  std::vector<int64_t> out;
  out.reserve(window.size());
  if (top) {
    // From the top-most visible message down to just above the oldest selected one.
    const int64_t oldest = selected.oldest();
    // The edge message is already at or below the oldest selected one, so nothing lies between.
    // With ids 10 to 50 in tens, 40 selected and 20 at the edge, 20 and 30 are added if
    // selectable.
    if (edgeId >= oldest) return {};
    for (const auto& m : window)
      if (m->messageId >= edgeId && m->messageId < oldest && x::canSelect(*m)) out.push_back(m->messageId);
  } else {
    // From just below the newest selected one up to, not including, the bottom-most visible message.
    const int64_t newest = selected.newest();
    // Below the newest message (the bottom inset, extra rows) the newest message is the one just above.
    const int abovePos = edgeRow <= extraRows ? n - 1 : edge - 1;
    // The edge is the window's first message, so none precedes it. With ids 10 to 50 in tens and
    // 20 selected, an edge at 50 adds 30 and 40, while an edge in the extra rows adds 50 too.
    if (abovePos < 0) return {};
    const int64_t above = window[abovePos]->messageId;
    if (above <= newest) return {};
    for (const auto& m : window)
      if (m->messageId > newest && m->messageId <= above && x::canSelect(*m)) out.push_back(m->messageId);
  }
  return out;
}

// When a conversation is given, the permission bits play no part: only a group chat's owner or
// admin qualifies, and every other type is refused.
bool batchDeleteForEveryone(uint64_t permissions, const std::optional<models::DmChannelStruct>& dm) {
  if (!dm) return (permissions & PermissionX::manageMessages) != 0;
  if (dm->type == models::ChannelType::groupChat) return bl::dm_ext::isOwnerOrAdmin(*dm);
  return false;
}

}  // namespace korvella::im
