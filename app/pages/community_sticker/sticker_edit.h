// The edit copy of a community's sticker set and the changes the management page makes to it. Each change
// returns a new copy; groups left without stickers drop out, as the service keeps no empty group.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/community/community_stickers.h"
#include "business_layer/src/utils/file_type_utils.h"

namespace korvella::app::community_sticker {

using StickerSet = bl::CommunityStickersState;

inline constexpr size_t kMaxStickersPerGroup = 50;
inline constexpr size_t kMaxSelection = 50;
// Named groups plus the ungrouped one.
inline constexpr size_t kMaxGroups = 10;

// An empty name changes nothing.
StickerSet renameSticker(const StickerSet& set, const std::string& stickerId, const std::string& name);
StickerSet deleteSticker(const StickerSet& set, const std::string& stickerId);
// The chosen stickers, in choice order, appended to the group; absent when the group would hold more than 50.
std::optional<StickerSet> moveToGroup(const StickerSet& set, const std::vector<std::string>& chosen,
                                      const std::string& groupId);
// A new group after the others holding the chosen stickers (ungrouped ones first, in list order).
StickerSet createGroup(const StickerSet& set, const std::string& communityId, const std::string& name,
                       const std::vector<std::string>& chosen, const std::string& groupId);
// Another group can be created while named groups plus the ungrouped one stay below ten.
bool canCreateGroup(const StickerSet& set);
// The groups in the order of `ids`; unknown ids are skipped.
StickerSet reorderGroups(const StickerSet& set, const std::vector<std::string>& ids);

// The one list of a sticker sort view: each group's header followed by its stickers, the ungrouped ones
// first under a header of the id "0". A sticker belongs to the nearest header above it.
struct SortItem {
  bool header = false;
  models::CommunityStickerGroup group;  // a header's group, without its stickers
  models::CommunitySticker sticker;
  // "g:<groupId>" or "s:<stickerId>".
  std::string key() const;
  bool operator==(const SortItem&) const = default;
};
using SortItems = std::vector<SortItem>;

// `ungroupedHeader`: the ungrouped header leads even without ungrouped stickers.
SortItems sortItemsOf(const StickerSet& set, const std::string& communityId, const std::string& ungroupedName,
                      bool ungroupedHeader = false);
std::vector<std::string> sortKeysOf(const SortItems& items);
enum class SortMove { moved, ignored, groupFull };
// Where a sticker dropped directly above a header goes: to the top of that header's group (the desktop
// dialog), or to the end of the group above it (the phone page's plain list move).
enum class HeaderDrop { joinsBelow, staysAbove };
// Moves the sticker at `from` to the place `to` of the list after the move. Nothing goes above the first
// header. Refused when the group that receives the sticker is another one already holding 50.
SortMove moveSortItem(SortItems& items, int from, int to, HeaderDrop drop = HeaderDrop::joinsBelow);
// The set the items describe; groups left without stickers drop out.
StickerSet stateFromSortItems(const SortItems& items);

// A sticker's image address: only the file service's own host over https, or a loopback store (tests, demo);
// anything else is empty and shows the broken tile, never fetched.
QString stickerImageUrl(const QString& image);

// One picked image for a sticker: cropped square to at most 480 by 480, a GIF taken as it is; none when
// the user cancels.
QCoro::Task<std::optional<bl::PickedFile>> pickStickerFile();

}  // namespace korvella::app::community_sticker
