/*
 * Turns the flat channel store into ordered lists per community and narrows them for members and
 * guests. The sorted provider rebuilds from the whole store, and the notifier copies its list and
 * applies the circle, view permission, guest and mobile browser filters in that order. The guest
 * helpers are plain functions that take the public test as a callback, so the notifier can pass
 * one that watches while other callers pass their own. Update requests reach existing notifier
 * nodes through a link installed once, and they re-announce the held list without filtering it
 * again.
 */
#include "business_layer/src/providers/badges/channel_lists.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/utils/small_utils.h"

namespace korvella::bl {

using models::ChannelPtr;
using models::ChannelType;

void sortChannelsByPosition(ChannelList& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const ChannelPtr& a, const ChannelPtr& b) { return a->position < b->position; });
}

bool isTopLevelParent(const std::string& parentId) { return parentId.empty() || parentId == "0"; }

// Works in one pass over the store, then one per category. For example, a category holding voice V
// at position 0, text B at 2 and text A at 1 comes out as category, A, B, V.
ChannelList sortCommunityChannels(const std::vector<ChannelPtr>& storeOrder, const std::string& communityId,
                                  bool includeEmptyCategory, const std::function<bool(const std::string&)>& isHeld) {
  ChannelList categories, top;
  std::unordered_map<std::string, ChannelList> groups;
  for (const auto& c : storeOrder) {
    if (!c || c->communityId != communityId) continue;
    if (c->type == ChannelType::category) {
      categories.push_back(c);
    } else if (isTopLevelParent(c->parentId)) {
      top.push_back(c);
    } else if (isHeld(c->parentId)) {
      // Grouping asks only that the parent is held, but groups are read back by category. Children
      // of a held parent that is not a category of this community therefore never reach the
      // result.
      groups[c->parentId].push_back(c);
    }
  }
  sortChannelsByPosition(categories);
  ChannelList out = std::move(top);
  for (const auto& category : categories) {
    ChannelList group;
    if (auto it = groups.find(category->channelId); it != groups.end()) group = std::move(it->second);
    // The partition must be stable: the sorts that follow keep the order of equal positions, so
    // ties still reflect the store order.
    auto voices = std::stable_partition(group.begin(), group.end(),
                                        [](const ChannelPtr& c) { return c->type != ChannelType::voice; });
    ChannelList others(group.begin(), voices), voiceList(voices, group.end());
    sortChannelsByPosition(others);
    sortChannelsByPosition(voiceList);
    // The group still holds its pointers here, since the two lists above were copied from it, so
    // this test sees the real number of children.
    if (!includeEmptyCategory && group.empty()) continue;
    out.push_back(category);
    out.insert(out.end(), others.begin(), others.end());
    out.insert(out.end(), voiceList.begin(), voiceList.end());
  }
  return out;
}

const provider::ProviderFamily<ChannelList, std::pair<std::string, bool>> sortedFullCommunityChannelsProvider{
    QStringLiteral("sortedFullCommunityChannelsProvider"),
    [](provider::Ref& ref, const std::pair<std::string, bool>& key) {
      // This watches the whole store, so a change to any community's channels runs the sort again.
      const auto& store = ref.watch(channelsProvider);
      std::vector<ChannelPtr> order;
      order.reserve(store.size());
      for (const auto& [id, c] : store) order.push_back(c);
      return sortCommunityChannels(order, key.first, key.second,
                                   [&](const std::string& id) { return store.contains(id); });
    }};

std::string CommunityChannelsKey::toString() const {
  return "(" + communityId + ", " + (filterOutViewableChannels ? "true" : "false") + ", " +
         (includeCircle ? "true" : "false") + ")";
}

// Each entry is judged alone. A category the user may not view is dropped while its viewable
// channels stay in the list, and the reverse also holds.
ChannelList filterChannelsByViewPermission(const ChannelList& channels) {
  ChannelList out;
  for (const auto& c : channels)
    if (PermissionCalculator::hasChannelPermission(c->channelId, Permission::viewChannels)) out.push_back(c);
  return out;
}

ChannelList CommunityChannels::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  auto& visitor = visitorCommunityAndChannel();
  // The callback captures this node, so it has to be removed on disposal or the visitor selection
  // would call into a destroyed notifier.
  const auto id = visitor.addListener([this] { update(); });
  ref.onDispose([id] { visitorCommunityAndChannel().removeListener(id); });

  // Empty categories are requested for every key; the guest filter below removes those left
  // without a visible channel.
  ChannelList list = ref.watch(sortedFullCommunityChannelsProvider(std::pair{key_.communityId, true}));
  if (!key_.includeCircle) std::erase_if(list, [](const ChannelPtr& c) { return c->type == ChannelType::circle; });
  // The permission filter reads each channel's overwrites: one watch stands for all of them.
  ref.watch(overwritesRevisionProvider(key_.communityId));
  if (key_.filterOutViewableChannels) list = filterChannelsByViewPermission(list);

  // While the community record is absent the guest filter is skipped, because its list of
  // guest-visible channels comes from that record.
  const auto& community = ref.watch(communityProvider(CommunityKey{key_.communityId}));
  if (community && isVisitorMode(QString::fromStdString(key_.communityId))) {
    // The callback watches the public state of each channel it is asked about, so a changed
    // overwrite rebuilds the list. It is asked only about text, forum and category channels, as
    // the type is tested first.
    list = filterChannelsForGuest(list, community->guestVisibleChannels,
                                  [&ref](const std::string& id) { return ref.watch(channelPublicProvider(id)); });
  }
  if (DizuzuravEdarozizX::isMobileBrowser()) {
    std::erase_if(list, [](const ChannelPtr& c) {
      return c->type == ChannelType::voice || c->type == ChannelType::link || c->type == ChannelType::forum ||
             c->type == ChannelType::announcement || c->isNotice();
    });
  }
  return list;
}

// The value passed is the one already held, so an ordinary assignment could be taken for no
// change; the forced one notifies the listeners anyway.
void CommunityChannels::update() { setStateForced(state()); }

models::ChannelPtr findFirstChannel(const models::CommunityStruct& community,
                                    const std::set<models::ChannelType>& excluded, provider::Container& container) {
  for (const auto& [id, channel] : container.read(channelsProvider)) {
    // The cheap tests come first, so the public state is read only for channels that could be
    // returned. These are reads, not watches: the answer is for this moment and does not follow
    // later changes.
    if (!channel || channel->communityId != community.communityId || excluded.contains(channel->type)) continue;
    if (container.read(channelPublicProvider(id))) return channel;
  }
  return nullptr;
}

// Only three types are excluded, so the result may also be a forum, link, announcement or event
// channel.
models::ChannelPtr firstTextChannel(const models::CommunityStruct& community, provider::Container& container) {
  return findFirstChannel(community, {ChannelType::category, ChannelType::voice, ChannelType::circle}, container);
}

const provider::NotifierFamily<CommunityChannels, CommunityChannelsKey> communityChannelsProvider{
    QStringLiteral("communityChannelsProvider")};

const provider::ProviderFamily<bool, std::string> channelPublicProvider{
    QStringLiteral("channelPublicProvider"), [](provider::Ref& ref, const std::string& channelId) {
      const auto channel =
          ref.watch(provider::select(channelsProvider, [channelId](const ChannelsMap& m) -> ChannelPtr {
            const auto* c = m.find(channelId);
            return c ? *c : nullptr;
          }));
      // Watched before the missing-channel return, so the node depends on both sources on every
      // build. A channel not in the store counts as public until its record arrives.
      const auto& overwrites = ref.watch(overwritesProvider(channelId));
      if (!channel) return true;
      // The overwrite for everyone is filed under the community's own id.
      const auto* everyone = overwrites.find(channel->communityId);
      if (!everyone) return true;
      const uint64_t bit = PermissionX::value(Permission::viewChannels);
      // An explicit allow wins over a deny, and silence means public. Taking the bit as 4: allow 0
      // and deny 4 give 0, not public; allow 4 and deny 4 give 4, public; allow 0 and deny 0 also
      // give 4.
      return ((everyone->allow | ~everyone->deny) & bit) != 0;
    }};

void installCommunityChannelsLink() {
  storeLinks().updateCommunityChannels = [](const std::string& communityId) {
    // The root container is looked up at each call rather than captured, so the link does nothing
    // when there is no root.
    auto* c = provider::Container::root();
    if (!c) return;
    for (bool filter : {true, false})
      for (bool circle : {false, true}) {
        const auto p = communityChannelsProvider(CommunityChannelsKey{communityId, filter, circle});
        // The existence check keeps an update from creating nodes, with their watches, for key
        // combinations nobody has asked for.
        if (c->exists(p)) c->notifier(p).update();
      }
  };
}

// ---- guest visibility ----

bool isChannelGuestVisible(const models::ChannelStruct& channel, const GuestList& guestVisible, bool isPublic) {
  if (channel.type != ChannelType::text && channel.type != ChannelType::forum) return false;
  if (!isPublic) return false;
  // No list at all leaves every public text or forum channel visible, while an empty list hides
  // them all.
  return !guestVisible ||
         std::find(guestVisible->begin(), guestVisible->end(), channel.channelId) != guestVisible->end();
}

ChannelList filterGuestAvailableChannels(const ChannelList& channels, const IdTest& isPublic) {
  ChannelList out;
  for (const auto& c : channels) {
    const bool available =
        c->type == ChannelType::text || c->type == ChannelType::forum || c->type == ChannelType::category;
    if (available && isPublic(c->channelId)) out.push_back(c);
  }
  return out;
}

// The result follows the order of the channels and never contains a category, even one that passes
// the test.
std::vector<std::string> selectedGuestVisibleChannelIds(const ChannelList& channels, const IdTest& test) {
  std::vector<std::string> out;
  for (const auto& c : channels)
    if (c->type != ChannelType::category && test(c->channelId)) out.push_back(c->channelId);
  return out;
}

std::vector<std::string> intersectGuestVisibleChannelIds(const ChannelList& channels, const GuestList& guestVisible) {
  // The set stays empty both for a missing list and for an empty one, so the test below has to
  // check the optional itself to tell "all" from "none".
  std::unordered_set<std::string> allowed;
  if (guestVisible) allowed.insert(guestVisible->begin(), guestVisible->end());
  return selectedGuestVisibleChannelIds(channels,
                                        [&](const std::string& id) { return !guestVisible || allowed.contains(id); });
}

// Works from the leaves up: it finds the visible text and forum channels, then the categories that
// contain them, then picks both from the original list so its order is kept. Circle and event
// channels pass without a public test. A category is kept for its visible children alone, even if
// it is not public itself.
ChannelList filterChannelsForGuest(const ChannelList& channels, const GuestList& guestVisible, const IdTest& isPublic) {
  const auto ids = intersectGuestVisibleChannelIds(filterGuestAvailableChannels(channels, isPublic), guestVisible);
  const std::unordered_set<std::string> visible(ids.begin(), ids.end());
  std::unordered_set<std::string> parents;
  for (const auto& c : channels)
    if (c->type != ChannelType::category && visible.contains(c->channelId) && !isTopLevelParent(c->parentId))
      parents.insert(c->parentId);
  ChannelList out;
  for (const auto& c : channels) {
    const bool keep =
        c->type == ChannelType::circle || c->type == ChannelType::event ||
        (c->type == ChannelType::category ? parents.contains(c->channelId) : visible.contains(c->channelId));
    if (keep) out.push_back(c);
  }
  return out;
}

std::vector<ChannelList> groupGuestAvailableChannels(const ChannelList& channels) {
  // Sorting the whole list once puts the categories, and the channels inside each group, in
  // position order without further sorts.
  ChannelList sorted = channels;
  sortChannelsByPosition(sorted);
  std::vector<ChannelList> groups;
  std::unordered_map<std::string, size_t> groupOf;
  for (const auto& c : sorted)
    if (c->type == ChannelType::category) {
      // Indexes are stored rather than references, because the vector of groups may reallocate as
      // it grows.
      groupOf.emplace(c->channelId, groups.size());
      groups.push_back({c});
    }
  ChannelList loose;
  for (const auto& c : sorted) {
    if (c->type == ChannelType::category) continue;
    // A channel whose category is not in the input joins the loose ones instead of being lost.
    if (auto it = groupOf.find(c->parentId); it != groupOf.end())
      groups[it->second].push_back(c);
    else
      loose.push_back(c);
  }
  std::vector<ChannelList> out;
  if (!loose.empty()) out.push_back(std::move(loose));
  // Each group starts with its category, so a size of 1 means it has no channels and is left out.
  for (auto& g : groups)
    if (g.size() > 1) out.push_back(std::move(g));
  return out;
}

std::optional<std::string> resolveInitialVisitorChannelId(const models::CommunityStruct& community,
                                                          const IdTest& isPublic) {
  ChannelList candidates;
  for (const auto& c : filterChannelsForGuest(community.channels, community.guestVisibleChannels, isPublic))
    if (c->type == ChannelType::text || c->type == ChannelType::announcement) candidates.push_back(c);
  // The trim only decides whether the id is blank; the comparison uses the stored text. A welcome
  // channel the guest cannot see is passed over, and the first candidate in the community's own
  // channel order is used.
  if (community.welcomeChannel && !QString::fromStdString(*community.welcomeChannel).trimmed().isEmpty()) {
    for (const auto& c : candidates)
      if (c->channelId == *community.welcomeChannel) return community.welcomeChannel;
  }
  if (candidates.empty()) return std::nullopt;
  return candidates.front()->channelId;
}

}  // namespace korvella::bl
