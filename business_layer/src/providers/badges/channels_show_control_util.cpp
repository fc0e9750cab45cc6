/*
 * Builds the channel list to display by sorting channels into a small tree and flattening it
 * again. The main method first places top-level channels and categories, then prunes hidden
 * channels and empty categories, then attaches the remaining children to their categories. The
 * tree and the flat list are members reused between calls, so each call replaces the previous
 * result. Two replaceable hooks, for display settings and for calls, take precedence over the
 * stores. The remaining methods are independent filters and a copy that leave this state alone.
 */
#include "business_layer/src/providers/badges/channels_show_control_util.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "boxes/src/boxes.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/store_links.h"

namespace korvella::bl {

using models::ChannelPtr;
using models::ChannelType;

namespace {

bool isTextLike(ChannelType t) {
  return t == ChannelType::text || t == ChannelType::forum || t == ChannelType::announcement || t == ChannelType::link;
}

// The class hook decides alone when it is set; otherwise the store link is asked, and with neither
// the answer is no.
bool inCall(const std::string& channelId) {
  if (ChannelsShowControlUtil::isInCall) return ChannelsShowControlUtil::isInCall(channelId);
  const auto& link = storeLinks().isInCall;
  return link && link(channelId);
}

}  // namespace

bool ChannelsShowControlUtil::_showChannel(provider::Ref& ref, const std::string& channelId) {
  if (displayInChannelList) return displayInChannelList(ref, channelId);
  // A read, so a changed display setting does not by itself rebuild the caller through this line.
  // Channels that are unknown or have no user setting count as shown.
  const auto& store = ref.read(channelsProvider);
  const auto* c = store.find(channelId);
  return !c || !(*c)->userSetting || (*c)->userSetting->displayInChannelList();
}

// Types outside the three branches, such as circle and event, are dropped here. With isSecond set,
// a category is dropped too, which keeps the tree at one level of categories.
void ChannelsShowControlUtil::addChannelToNodeCorrespondingPosition(ChannelsShowControlNode& node,
                                                                    const ChannelPtr& channel, bool isSecond) {
  if (isTextLike(channel->type)) {
    node.others.push_back(channel);
  } else if (channel->type == ChannelType::voice) {
    node.voices.push_back(channel);
  } else if (channel->type == ChannelType::category && !isSecond) {
    ChannelsShowControlNode child;
    child.channel = channel;
    node.categories.push_back(std::move(child));
  }
}

// Only appends to list_, so the caller must clear it first. The order at each level is others,
// voices, then each category followed directly by its own content.
void ChannelsShowControlUtil::sortNodeAndConversionToShow(ChannelsShowControlNode& node) {
  sortChannelsByPosition(node.others);
  list_.insert(list_.end(), node.others.begin(), node.others.end());
  sortChannelsByPosition(node.voices);
  list_.insert(list_.end(), node.voices.begin(), node.voices.end());
  std::stable_sort(node.categories.begin(), node.categories.end(),
                   [](const ChannelsShowControlNode& a, const ChannelsShowControlNode& b) {
                     return a.channel->position < b.channel->position;
                   });
  for (auto& category : node.categories) {
    list_.push_back(category.channel);
    sortNodeAndConversionToShow(category);
  }
}

const ChannelsShowControlUtil::List& ChannelsShowControlUtil::dealReorderOriginalData(
    const List& channels, provider::Ref& ref, const DealReorderOptions& options) {
  const bool home = options.isForHomeExpandCollapseFunction;
  const bool browse = options.isForBrowseFunction;
  const bool reorder = options.isForReorderFunction;
  const std::unordered_set<std::string> favorites(options.favoriteChannels.begin(), options.favoriteChannels.end());
  // Each channel's rights, the member's standing worked out once for the community (reordering needs none).
  std::vector<uint64_t> rights;
  // The rights run parallel to the input by index, and the community is taken from the first
  // channel, so all channels must belong to the same one. When reordering, the vector stays empty;
  // the tests below check reorder first so that canView never indexes into it.
  if (!reorder && !channels.empty()) {
    std::vector<std::string> ids;
    ids.reserve(channels.size());
    for (const auto& c : channels) ids.push_back(c->channelId);
    rights = PermissionCalculator::computeChannelPermissions(channels.front()->communityId, ids);
  }
  const uint64_t view = PermissionX::value(Permission::viewChannels);
  const auto canView = [&](std::size_t i) { return (rights[i] & view) != 0; };

  _reorderNode = ChannelsShowControlNode{};
  List second;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const auto& c = channels[i];
    // A favourite category is left out as well, so its children find no parent later and are
    // placed at the root.
    if (favorites.contains(c->channelId)) continue;
    if (!isTopLevelParent(c->parentId)) {
      if (reorder || canView(i)) second.push_back(c);
      continue;
    }
    const bool isCategory = c->type == ChannelType::category;
    // Categories enter without the view right; whether an empty one stays is decided after the
    // children are known.
    if (!(reorder || isCategory || canView(i))) continue;
    if (home && !_showChannel(ref, c->channelId)) {
      if (!isCategory) continue;
      // A hidden category stays while one of its channels is shown.
      const bool anyShown = std::any_of(channels.begin(), channels.end(), [&](const ChannelPtr& child) {
        return child->parentId == c->channelId && _showChannel(ref, child->channelId);
      });
      if (!anyShown) continue;
    }
    addChannelToNodeCorrespondingPosition(_reorderNode, c);
  }

  // Categories and children are matched by id many times over: look them up instead of scanning.
  std::unordered_map<std::string_view, std::size_t> categoryAt;
  // Must run again whenever categories are erased, because the map stores positions that shift.
  // Its keys are views into the channel records, which the input list keeps alive.
  const auto indexCategories = [&] {
    categoryAt.clear();
    for (std::size_t i = 0; i < _reorderNode.categories.size(); ++i)
      categoryAt.emplace(_reorderNode.categories[i].channel->channelId, i);
  };
  indexCategories();
  auto rootCategory = [&](const std::string& id) -> ChannelsShowControlNode* {
    const auto it = categoryAt.find(id);
    return it == categoryAt.end() ? nullptr : &_reorderNode.categories[it->second];
  };
  if (home) {
    // Remembers the answer per parent, so 40 channels in 3 categories need 3 parent checks. A
    // child stays if its category is shown or it is shown itself; under a shown category its own
    // setting therefore does not hide it.
    std::unordered_map<std::string_view, bool> parentShown;
    std::erase_if(second, [&](const ChannelPtr& c) {
      auto it = parentShown.find(c->parentId);
      if (it == parentShown.end())
        it = parentShown.emplace(c->parentId, rootCategory(c->parentId) && _showChannel(ref, c->parentId)).first;
      return !it->second && !_showChannel(ref, c->channelId);
    });
  }
  if (home || browse) {
    // Collected after hidden children were removed, so they do not hold a category in place.
    // Collapsing happens later, so a collapsed category still counts its children and keeps its
    // heading.
    std::unordered_set<std::string_view> parents;
    for (const auto& c : second) parents.insert(c->parentId);
    auto hasChild = [&](const std::string& id) { return parents.contains(id); };
    std::erase_if(_reorderNode.categories, [&](const ChannelsShowControlNode& n) {
      const auto& category = *n.channel;
      // A visitor sees no category without a remaining channel, whereas a member who may manage
      // channels keeps the empty ones.
      if (isVisitorMode(QString::fromStdString(category.communityId))) return !hasChild(category.channelId);
      if (PermissionCalculator::hasCommunityPermission(category.communityId, {Permission::manageChannels}))
        return false;
      if (browse || !PermissionCalculator::hasCommunityPermission(category.communityId, {Permission::administrator}))
        return false;
      return _showChannel(ref, category.channelId) && !hasChild(category.channelId);
    });
    indexCategories();
  }

  const auto selected = selectedCommunityAndChannel().value().channelId;
  for (const auto& c : second) {
    ChannelsShowControlNode* parent = rootCategory(c->parentId);
    if (!parent) {
      // The parent is not in the tree, for instance because it was filtered out, so the channel is
      // listed at the root. Passing true also stops a category from being appended there, so the
      // indexed positions stay valid.
      addChannelToNodeCorrespondingPosition(_reorderNode, c, true);
      continue;
    }
    // A channel survives the collapse when it is selected, is a voice channel in a call, or has a
    // count above 0. Only the count is watched: when it goes from 0 to 1 the list is rebuilt and
    // the channel appears, while other read state changes cause no rebuild. The selected channel
    // passes first and is not watched here.
    if (home && boxes::Boxes::opened && boxes::Boxes::channelCategoryCollapse &&
        channel_ext::isCollapsed(*parent->channel)) {
      // A collapsed category still shows what needs the user.
      const bool keep =
          (selected && selected->toStdString() == c->channelId) ||
          (c->type == ChannelType::voice
               ? inCall(c->channelId)
               : ref.watch(provider::select(readStateProvider(c->channelId),
                                            [](const models::ReadStateStruct& rs) { return rs.count; })) > 0);
      if (!keep) continue;
    }
    addChannelToNodeCorrespondingPosition(*parent, c, true);
  }

  // The result is a reference to this member, so it holds only until the next call; a caller that
  // needs it longer has to copy it.
  list_.clear();
  sortNodeAndConversionToShow(_reorderNode);
  return list_;
}

// Matching is an exact, case-sensitive substring search. A matching channel brings its category
// along, but a matching category does not bring its channels: searching "dev" keeps a category
// "dev" without its channel "chat".
ChannelsShowControlUtil::List ChannelsShowControlUtil::filterBySearchKeyword(const List& channels,
                                                                             const std::string& keyword) {
  if (keyword.empty()) return channels;
  std::unordered_set<std::string> parents;
  for (const auto& c : channels)
    if (c->type != ChannelType::category && c->name.find(keyword) != std::string::npos) parents.insert(c->parentId);
  List out;
  for (const auto& c : channels) {
    const bool matches = c->name.find(keyword) != std::string::npos;
    if (c->type == ChannelType::category ? (matches || parents.contains(c->channelId)) : matches) out.push_back(c);
  }
  return out;
}

// Categories remain for voice and text so that the channels keep their headings. Any type other
// than these three filters nothing; editing a link channel, for example, returns the whole list.
ChannelsShowControlUtil::List ChannelsShowControlUtil::filterByEditingChannelType(const List& channels,
                                                                                  ChannelType editing) {
  List out;
  for (const auto& c : channels) {
    const auto t = c->type;
    bool keep = true;
    if (editing == ChannelType::category)
      keep = t == ChannelType::category;
    else if (editing == ChannelType::voice)
      keep = t == ChannelType::voice || t == ChannelType::category;
    else if (editing == ChannelType::text)
      keep = t == ChannelType::text || t == ChannelType::forum || t == ChannelType::announcement ||
             t == ChannelType::category;
    if (keep) out.push_back(c);
  }
  return out;
}

ChannelsShowControlUtil::List ChannelsShowControlUtil::deepCloneData(const List& channels) {
  List out;
  out.reserve(channels.size());
  // Each entry gets a new record, so the copies no longer share pointers with the input. Entries
  // must not be null, as each one is dereferenced.
  for (const auto& c : channels) out.push_back(std::make_shared<const models::ChannelStruct>(*c));
  return out;
}

}  // namespace korvella::bl
