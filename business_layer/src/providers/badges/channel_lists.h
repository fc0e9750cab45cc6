// A community's channels as the channel pane lists them (loose channels,
// then each category with its channels), narrowed to what the signed-in
// user, or a visiting guest, may see; and whether a channel is public.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/community.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using ChannelList = std::vector<models::ChannelPtr>;

// By position, ascending; equal positions keep their order.
void sortChannelsByPosition(ChannelList& list);
// "0", or empty: not inside a category.
bool isTopLevelParent(const std::string& parentId);

// Top level, then each category by position with its non-voice channels and
// then its voice channels, each by position (ties keep store order). Loose
// channels keep store order. A channel whose parent is not held is left out.
ChannelList sortCommunityChannels(const std::vector<models::ChannelPtr>& storeOrder, const std::string& communityId,
                                  bool includeEmptyCategory,
                                  const std::function<bool(const std::string& channelId)>& isHeld);

// (community id, includeEmptyCategory)
extern const provider::ProviderFamily<ChannelList, std::pair<std::string, bool>> sortedFullCommunityChannelsProvider;

struct CommunityChannelsKey {
  std::string communityId;
  bool filterOutViewableChannels = true;
  bool includeCircle = false;
  bool operator==(const CommunityChannelsKey&) const = default;
  auto operator<=>(const CommunityChannelsKey&) const = default;
  std::string toString() const;
};

class CommunityChannels : public provider::Notifier<ChannelList> {
 public:
  using State = ChannelList;
  explicit CommunityChannels(CommunityChannelsKey key) : key_(std::move(key)) {}
  State build(provider::Ref& ref) override;
  // Tells the listeners to refresh; the list is not computed again.
  void update();

 private:
  CommunityChannelsKey key_;
};

// Kept until sign-out.
extern const provider::NotifierFamily<CommunityChannels, CommunityChannelsKey> communityChannelsProvider;

// False only when the everyone overwrite denies viewing without allowing it.
// Key: the channel id ("" for none).
extern const provider::ProviderFamily<bool, std::string> channelPublicProvider;

// The first channel of the community, in the channel store's order, whose type is not excluded and that
// everyone may view; null when there is none.
models::ChannelPtr findFirstChannel(const models::CommunityStruct& community,
                                    const std::set<models::ChannelType>& excluded,
                                    provider::Container& container = provider::globalRef());
// The channel to open in a community: the first one that is no category, voice or circle channel.
models::ChannelPtr firstTextChannel(const models::CommunityStruct& community,
                                    provider::Container& container = provider::globalRef());

// Fills StoreLinks.updateCommunityChannels from the root container.
void installCommunityChannelsLink();

// ---- guest visibility ----
using IdTest = std::function<bool(const std::string& channelId)>;
using GuestList = std::optional<std::vector<std::string>>;

bool isChannelGuestVisible(const models::ChannelStruct& channel, const GuestList& guestVisible, bool isPublic);
ChannelList filterGuestAvailableChannels(const ChannelList& channels, const IdTest& isPublic);
std::vector<std::string> selectedGuestVisibleChannelIds(const ChannelList& channels, const IdTest& test);
std::vector<std::string> intersectGuestVisibleChannelIds(const ChannelList& channels, const GuestList& guestVisible);
ChannelList filterChannelsForGuest(const ChannelList& channels, const GuestList& guestVisible, const IdTest& isPublic);
std::vector<ChannelList> groupGuestAvailableChannels(const ChannelList& channels);
std::optional<std::string> resolveInitialVisitorChannelId(const models::CommunityStruct& community,
                                                          const IdTest& isPublic);
// The channels the signed-in user holds viewChannels in.
ChannelList filterChannelsByViewPermission(const ChannelList& channels);

}  // namespace korvella::bl
