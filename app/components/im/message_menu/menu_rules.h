// The decisions of the message menu and the views around it: which entries one message offers, where the touch
// balloon goes, and which messages "choose to come here" adds to a selection.
#pragma once

#include <QtCore/QDateTime>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/message.h"

namespace korvella::im {

// What the menu knows beside the message.
struct MenuContext {
  uint64_t permissions = 0;                  // of the message's channel
  std::optional<models::DmChannelStruct> dm;  // the conversation; none for a community channel
  bool noticeChannel = false;                // a community channel that is a notice channel
  bool hasChannel = false;                   // the community channel is known
  std::string me;
  QDateTime now;
  bool rightClick = false;      // opened by a right click on the row (not by "More" or a long press)
  bool desktop = true;
  bool hasTranslation = false;  // a translation is shown or loading
};

struct MenuFacts {
  bool mayWrite = false, mayManage = false, isGroupChat = false, isAnonymousGroup = false, isEncrypted = false,
       isDirect = false, isMine = false, isDelivered = false, canReact = false, canReply = false,
       canForward = false, canEdit = false, canRecall = false, canDelete = false, canReport = false,
       canDeleteForEveryone = false, canPublish = false;
};
MenuFacts menuFacts(const models::MessageStruct& m, const MenuContext& c);

enum class MenuEntry {
  addReactions,
  viewReactions,
  reply,
  copy,
  forward,
  pin,
  unpin,
  resend,
  recall,
  translate,
  mention,
  edit,
  multiselect,
  publish,
  report,
  delete_,        // a plain entry: confirmation, then delete for oneself (or the options sheet on touch)
  deleteSubmenu,  // desktop: "Delete only for oneself" and "Delete for everyone"
};
// In menu order.
std::vector<MenuEntry> menuItems(const models::MessageStruct& m, const MenuContext& c);
const char* menuEntryKey(MenuEntry e);

// The touch balloon's place: `up` above the message, `down` below it, `center` mid-screen.
enum class BalloonDirection { up, down, center };
struct BalloonPlacement {
  BalloonDirection direction = BalloonDirection::up;
  double top = 0;
  bool operator==(const BalloonPlacement&) const = default;
};
// anchorY: the message's top; anchorHeight its height; balloonHeight the balloon's real height; overlayHeight
// and screenHeight the overlay's and the screen's; topLimit and bottomInset from the list's boundary.
BalloonPlacement balloonPlacement(double anchorY, double anchorHeight, double balloonHeight, double overlayHeight,
                                  double topLimit, double bottomInset, double screenHeight);

// The selected message ids of a list, ascending in one block: every shown row asks about its message, so a
// lookup is a binary search rather than a walk through tree nodes, and a whole screenful goes in as one merge.
class SelectedIds {
 public:
  SelectedIds() = default;
  SelectedIds(std::initializer_list<int64_t> ids) { insertAll(std::vector<int64_t>(ids)); }
  bool contains(int64_t id) const { return std::binary_search(ids_.begin(), ids_.end(), id); }
  size_t size() const { return ids_.size(); }
  bool empty() const { return ids_.empty(); }
  void clear() { ids_.clear(); }
  // False when the id was already there (insert) or was not (erase).
  bool insert(int64_t id);
  bool erase(int64_t id);
  void insertAll(std::vector<int64_t> ids);
  int64_t oldest() const { return ids_.front(); }
  int64_t newest() const { return ids_.back(); }
  std::set<int64_t> toSet() const { return {ids_.begin(), ids_.end()}; }
  bool operator==(const SelectedIds&) const = default;

 private:
  std::vector<int64_t> ids_;
};

// "choose to come here": the messages of the window (ascending ids) that the top or bottom button adds to the
// selection, given the edge row of the list (its top-most visible row for the top button, bottom-most for the
// bottom one) and e extra rows below the newest message. Empty: the button is hidden.
std::vector<int64_t> selectionExtension(const std::vector<models::MessagePtr>& window, int edgeRow, int extraRows,
                                        const SelectedIds& selected, bool top);

// The delete options of the multi-select bar: "Delete for everyone" beside "Delete for me".
bool batchDeleteForEveryone(uint64_t permissions, const std::optional<models::DmChannelStruct>& dm);

}  // namespace korvella::im
