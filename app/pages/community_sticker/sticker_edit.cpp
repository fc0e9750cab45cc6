#include "app/pages/community_sticker/sticker_edit.h"

#include <algorithm>
#include <map>

#include <QtCore/QUrl>

#include "app/utils/permissions/image_cropping.h"
#include "business_layer/src/storage/file_uploader.h"

namespace korvella::app::community_sticker {

namespace {

using Stickers = std::vector<models::CommunitySticker>;

bool contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Removes the chosen stickers from `from` and returns them in list order.
Stickers takeChosen(Stickers& from, const std::vector<std::string>& chosen) {
  Stickers taken, kept;
  for (auto& s : from) (contains(chosen, s.stickerId) ? taken : kept).push_back(std::move(s));
  from = std::move(kept);
  return taken;
}

void dropEmptyGroups(StickerSet& set) {
  std::erase_if(set.groups, [](const models::CommunityStickerGroup& g) { return g.stickers.empty(); });
}

}  // namespace

StickerSet renameSticker(const StickerSet& set, const std::string& stickerId, const std::string& name) {
  if (name.empty()) return set;
  StickerSet out = set;
  const auto rename = [&](Stickers& list) {
    for (auto& s : list)
      if (s.stickerId == stickerId) s.name = name;
  };
  rename(out.ungrouped);
  for (auto& g : out.groups) rename(g.stickers);
  return out;
}

StickerSet deleteSticker(const StickerSet& set, const std::string& stickerId) {
  StickerSet out = set;
  const auto other = [&](const models::CommunitySticker& s) { return s.stickerId == stickerId; };
  std::erase_if(out.ungrouped, other);
  for (auto& g : out.groups) std::erase_if(g.stickers, other);
  dropEmptyGroups(out);
  return out;
}

std::optional<StickerSet> moveToGroup(const StickerSet& set, const std::vector<std::string>& chosen,
                                      const std::string& groupId) {
  std::map<std::string, models::CommunitySticker> byId;
  for (const auto& s : set.ungrouped) byId.emplace(s.stickerId, s);
  for (const auto& g : set.groups)
    for (const auto& s : g.stickers) byId.emplace(s.stickerId, s);
  Stickers moving;
  std::vector<std::string> movingIds;
  for (const auto& id : chosen)
    if (auto found = byId.find(id); found != byId.end() && !contains(movingIds, id)) {
      moving.push_back(found->second);
      movingIds.push_back(id);
    }
  StickerSet out = set;
  takeChosen(out.ungrouped, movingIds);
  for (auto& g : out.groups) {
    takeChosen(g.stickers, movingIds);
    if (g.groupId == groupId) {
      g.stickers.insert(g.stickers.end(), moving.begin(), moving.end());
      if (g.stickers.size() > kMaxStickersPerGroup) return std::nullopt;
    }
  }
  dropEmptyGroups(out);
  return out;
}

StickerSet createGroup(const StickerSet& set, const std::string& communityId, const std::string& name,
                       const std::vector<std::string>& chosen, const std::string& groupId) {
  StickerSet out = set;
  models::CommunityStickerGroup group;
  group.groupId = groupId;
  group.communityId = communityId;
  group.name = name;
  group.position = static_cast<int64_t>(set.groups.size());
  group.stickers = takeChosen(out.ungrouped, chosen);
  for (auto& g : out.groups) {
    Stickers taken = takeChosen(g.stickers, chosen);
    group.stickers.insert(group.stickers.end(), taken.begin(), taken.end());
    g.communityId = communityId;
  }
  out.groups.push_back(std::move(group));
  dropEmptyGroups(out);
  return out;
}

bool canCreateGroup(const StickerSet& set) { return set.groups.size() + 1 < kMaxGroups; }

StickerSet reorderGroups(const StickerSet& set, const std::vector<std::string>& ids) {
  StickerSet out;
  out.ungrouped = set.ungrouped;
  for (const auto& id : ids)
    for (const auto& g : set.groups)
      if (g.groupId == id) out.groups.push_back(g);
  return out;
}

std::string SortItem::key() const { return header ? "g:" + group.groupId : "s:" + sticker.stickerId; }

SortItems sortItemsOf(const StickerSet& set, const std::string& communityId, const std::string& ungroupedName,
                      bool ungroupedHeader) {
  SortItems items;
  const auto addGroup = [&](models::CommunityStickerGroup group) {
    Stickers stickers = std::move(group.stickers);
    group.stickers.clear();
    items.push_back({true, std::move(group), {}});
    for (auto& s : stickers) items.push_back({false, {}, std::move(s)});
  };
  if (ungroupedHeader || !set.ungrouped.empty()) {
    models::CommunityStickerGroup loose;
    loose.groupId = bl::kUngroupedStickerGroupId;
    loose.communityId = communityId;
    loose.name = ungroupedName;
    loose.position = 0;
    loose.stickers = set.ungrouped;
    addGroup(std::move(loose));
  }
  for (const auto& g : set.groups) addGroup(g);
  return items;
}

std::vector<std::string> sortKeysOf(const SortItems& items) {
  std::vector<std::string> keys;
  keys.reserve(items.size());
  for (const auto& i : items) keys.push_back(i.key());
  return keys;
}

namespace {

size_t headerAtOrAbove(const SortItems& items, size_t index) {
  for (size_t i = std::min(index, items.size() - 1) + 1; i-- > 0;)
    if (items[i].header) return i;
  return 0;
}

}  // namespace

SortMove moveSortItem(SortItems& items, int from, int to, HeaderDrop drop) {
  if (from < 0 || size_t(from) >= items.size() || items[size_t(from)].header) return SortMove::ignored;
  const std::string source = items[headerAtOrAbove(items, size_t(from))].group.groupId;
  SortItems next = items;
  const SortItem moving = next[size_t(from)];
  next.erase(next.begin() + from);
  size_t at = size_t(std::clamp(std::max(to, 1), 1, int(next.size())));
  if (drop == HeaderDrop::joinsBelow && at < next.size() && next[at].header && !next[at - 1].header) ++at;
  next.insert(next.begin() + std::ptrdiff_t(at), moving);
  // The group that receives the sticker decides, wherever the drop came from.
  const size_t target = headerAtOrAbove(next, at);
  if (next[target].group.groupId != source) {
    size_t held = 0;
    for (size_t i = target + 1; i < next.size() && !next[i].header; ++i) held += i != at;
    if (held >= kMaxStickersPerGroup) return SortMove::groupFull;
  }
  if (next == items) return SortMove::ignored;
  items = std::move(next);
  return SortMove::moved;
}

StickerSet stateFromSortItems(const SortItems& items) {
  StickerSet out;
  bool sawUngrouped = false;
  std::optional<models::CommunityStickerGroup> open;
  const auto close = [&] {
    if (!open) return;
    if (open->groupId == bl::kUngroupedStickerGroupId) {
      if (!sawUngrouped) out.ungrouped = std::move(open->stickers);
      sawUngrouped = true;
    } else if (!open->stickers.empty()) {
      out.groups.push_back(std::move(*open));
    }
    open.reset();
  };
  for (const auto& item : items) {
    if (item.header) {
      close();
      open = item.group;
      open->stickers.clear();
    } else if (open) {
      open->stickers.push_back(item.sticker);
    }
  }
  close();
  return out;
}

QString stickerImageUrl(const QString& image) { return bl::FileUploader::serviceImageUrl(image); }

QCoro::Task<std::optional<bl::PickedFile>> pickStickerFile() {
  const auto picked = co_await permissions::pickAndCropFile(permissions::CropAspectRatio{1, 1},
                                                            {.ignoreGif = true, .maxWidth = 480, .maxHeight = 480});
  if (!picked) co_return std::nullopt;
  bl::PickedFile file;
  file.path = picked->path;
  file.mimeType = picked->mimeType;
  co_return file;
}

}  // namespace korvella::app::community_sticker
