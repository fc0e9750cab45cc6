#include "business_layer/src/providers/community/permission_calculator.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/database/preloader.h"
#include "extensions/src/logger.h"
#include "provider/src/microtask.h"

namespace korvella::bl {

const provider::NotifierFamily<PermissionNotifier, PermissionKey> permissionProvider{"permissionProvider"};

namespace {

// A channel's overwrites, without making its overwrite store for a channel that has none: a store not made yet
// would start from the stored overwrites, and most channels have none stored. The instance asked about is kept
// from call to call, as the keys below are: the id is copied into capacity already there, not into a new key.
const models::ChannelOverwrites& channelOverwritesOf(provider::Container& c, const std::string& channelId) {
  static const models::ChannelOverwrites none;
  static auto store = overwritesProvider(std::string());
  const auto* stored = db::Preloader::channelOverwrites.find(channelId);
  if (!stored || stored->empty()) {
    store.key = channelId;
    if (!c.exists(store)) return none;
  }
  return c.readMember(overwritesProvider, channelId);
}
provider::Container* container() { return PermissionCalculator::ref ? PermissionCalculator::ref : provider::Container::root(); }

const std::vector<std::string> kNoRoleIds;

// Keys kept from one call to the next (the stores live on the UI thread): a look-up copies the ids into capacity
// already there rather than allocating a key for each channel asked about.
const CommunityKey& communityKey(const std::string& communityId) {
  static CommunityKey key;
  key.communityId = communityId;
  return key;
}
const CommunityUserKey& memberKey(const std::string& userId, const std::string& communityId) {
  static CommunityUserKey key;
  key.userId = userId;
  key.communityId = communityId;
  return key;
}

// The signed-in user's id read in place; the record is held while it is used.
struct Me {
  LoggedInUserPtr user = loggedInUser().value().user;
  const std::string& id() const {
    static const std::string none;
    return user ? user->userId : none;
  }
};

// The member's roles and base set in a community whose owner is not the user.
struct Standing {
  EveryoneAndOtherRoles roles;
  uint64_t base = 0;
};

// What a user may do in a community before a channel's overwrites: everything as its owner, else the standing.
struct Footing {
  bool owner = false;
  Standing standing;
};

// The footing from the community's record and, for anyone but its owner, the member's record and the
// community's roles, each asked for only when needed.
template <class Member, class Roles>
Footing footingFrom(const CommunityState& community, const std::string& communityId, const std::string& userId,
                    Member member, Roles roles) {
  Footing f;
  f.owner = community && community->ownerId == userId;
  if (f.owner) return f;
  const CommunityUserState& held = member();
  const auto& ids = held && held->roles ? *held->roles : kNoRoleIds;
  f.standing.roles = everyoneAndOtherRoles(roles(), communityId, ids);
  f.standing.base = computeBasePermission(f.standing.roles);
  return f;
}

// A user's footing in a community, kept fresh by the container: it is rebuilt only when the community's record,
// the user's member record or the community's roles change, so asking about each channel in turn reads it
// rather than working it out again.
const provider::ProviderFamily<Footing, CommunityUserKey> footingProvider{
    "permissionFootingProvider", [](provider::Ref& ref, const CommunityUserKey& key) {
      CommunityKey community;
      community.communityId = key.communityId;
      return footingFrom(
          ref.watch(communityProvider(std::move(community))), key.communityId, key.userId,
          [&]() -> const CommunityUserState& { return ref.watch(communityUserProvider(key)); },
          [&] {
            return ref.watch(provider::select(
                rolesProvider, [id = key.communityId](const RolesMap& m) { return m.forCommunity(id); }));
          });
    }};

// The footing node last read, so a screen asking about the channels of one community in turn finds it without
// the family's look-up; its life says whether the node is still there.
struct LastFooting {
  provider::Container* container = nullptr;
  std::string communityId;
  std::string userId;
  provider::detail::ValueNode<Footing>* node = nullptr;
  std::shared_ptr<provider::detail::NodeLife> life;
};

// Valid until the next call.
const Footing& footingIn(provider::Container& c, const std::string& communityId, const std::string& userId) {
  static LastFooting last;
  if (!last.node || last.life->disposed || last.container != &c || last.communityId != communityId ||
      last.userId != userId) {
    last.node = c.obtain(footingProvider(memberKey(userId, communityId)));
    last.life = last.node->life();
    last.container = &c;
    last.communityId = communityId;
    last.userId = userId;
  }
  return last.node->value();
}

// The channel store's node last read, kept as the footing's is: asking about each channel in turn finds the
// store without the container's look-up. Valid until the next call.
const ChannelsMap& channelsIn(provider::Container& c) {
  using Node = std::remove_pointer_t<decltype(c.obtain(channelsProvider.instance()))>;
  static struct {
    provider::Container* container = nullptr;
    Node* node = nullptr;
    std::shared_ptr<provider::detail::NodeLife> life;
  } last;
  if (!last.node || last.life->disposed || last.container != &c) {
    last.node = c.obtain(channelsProvider.instance());
    last.life = last.node->life();
    last.container = &c;
  }
  return last.node->value();
}

// The channel rule for channels of one community, the member's standing read
// from the stores once for all of them.
class ChannelRule {
 public:
  ChannelRule(provider::Container& c, const std::string& communityId)
      : c_(c), communityId_(communityId), channels_(c.read(channelsProvider)), me_(loggedInUserId()) {}
  // `overwrites`, when given, is the channel's overwrites node, saving the
  // look-up by id.
  uint64_t channel(const std::string& id, provider::detail::ValueNode<models::ChannelOverwrites>* overwrites = nullptr) {
    if (isDmChannel(id)) return permissionAll;
    const auto* held = channels_.find(id);
    if (!held) return 0;
    if ((*held)->communityId != communityId_) return PermissionCalculator::computeChannelPermission(id);
    // Worked out here, once for all the channels asked about, without a node of its own.
    if (!footing_)
      footing_ = footingFrom(
          c_.readMember(communityProvider, communityKey(communityId_)), communityId_, me_,
          [this]() -> const CommunityUserState& {
            return c_.readMember(communityUserProvider, memberKey(me_, communityId_));
          },
          [this]() -> const std::vector<models::RolePtr>& { return c_.read(rolesProvider).forCommunity(communityId_); });
    if (footing_->owner) return permissionAll;
    return computeOverwrites(footing_->standing.base,
                             overwrites ? overwrites->value() : channelOverwritesOf(c_, id), communityId_,
                             footing_->standing.roles.others, me_);
  }

 private:
  provider::Container& c_;
  const std::string& communityId_;
  const ChannelsMap& channels_;
  const std::string me_;
  std::optional<Footing> footing_;
};
}  // namespace

uint64_t PermissionCalculator::computeCommunityPermission(const std::string& communityId) {
  if (communityId == "dm") return permissionAll;
  auto* c = container();
  if (!c) return 0;
  const auto& community = c->readMember(communityProvider, communityKey(communityId));
  if (!community) return 0;
  const Me me;
  const Footing& f = footingIn(*c, communityId, me.id());
  return f.owner ? permissionAll : f.standing.base;
}

uint64_t PermissionCalculator::computeChannelPermission(const std::string& channelId) {
  if (isDmChannel(channelId)) return permissionAll;
  auto* c = container();
  if (!c) return 0;
  const auto* held = channelsIn(*c).find(channelId);
  if (!held) return 0;
  const std::string& communityId = (*held)->communityId;
  const Me me;
  const Footing& f = footingIn(*c, communityId, me.id());
  if (f.owner) return permissionAll;
  return computeOverwrites(f.standing.base, channelOverwritesOf(*c, channelId), communityId, f.standing.roles.others,
                           me.id());
}

uint64_t PermissionCalculator::computeChannelPermissionOf(const std::string& channelId, const std::string& userId) {
  auto* c = container();
  if (!c || userId.empty() || isDmChannel(channelId)) return 0;
  const auto* held = c->read(channelsProvider).find(channelId);
  if (!held) return 0;
  const std::string& communityId = (*held)->communityId;
  const Footing& f = footingIn(*c, communityId, userId);
  if (f.owner) return permissionAll;
  return computeOverwrites(f.standing.base, channelOverwritesOf(*c, channelId), communityId, f.standing.roles.others,
                           userId);
}

std::vector<uint64_t> PermissionCalculator::computeChannelPermissions(const std::string& communityId,
                                                                     const std::vector<std::string>& channelIds) {
  std::vector<uint64_t> out(channelIds.size(), 0);
  auto* c = container();
  if (!c) return out;
  ChannelRule rule(*c, communityId);
  for (size_t i = 0; i < channelIds.size(); ++i) out[i] = rule.channel(channelIds[i]);
  return out;
}

bool PermissionCalculator::hasCommunityPermission(const std::string& communityId,
                                                  const std::vector<Permission>& permissions) {
  return anyPermission(computeCommunityPermission(communityId), permissions);
}

bool PermissionCalculator::hasChannelPermissions(const std::string& channelId,
                                                 const std::vector<Permission>& permissions) {
  return anyPermission(computeChannelPermission(channelId), permissions);
}

bool PermissionCalculator::hasChannelPermission(const std::string& channelId, Permission permission) {
  return hasChannelPermissions(channelId, {permission});
}

std::string PermissionKey::toString() const {
  return "(channelId: " + channelId.value_or("null") + ", communityId: " + communityId.value_or("null") + ")";
}

// The role-set watch of one community, shared by its permission states: a role
// change is compared once and recomputes every registered state in one task,
// the member's standing worked out once for all of them.
class CommunityRoleWatch : public provider::Notifier<int> {
 public:
  using State = int;
  // A state leaves on its next build or its disposal, so every one listed is live.
  using Registry = std::vector<PermissionNotifier*>;

  explicit CommunityRoleWatch(std::string communityId) : communityId_(std::move(communityId)) {}
  State build(provider::Ref& ref) override {
    ref.listen(provider::select(rolesProvider, [id = communityId_](const RolesMap& m) { return m.forCommunity(id); }),
               [this, &ref](const std::vector<models::RolePtr>* prev, const std::vector<models::RolePtr>& next) {
                 if (!prev && next.empty()) return;
                 if (prev && sameRecords(*prev, next)) return;
                 schedule(ref);
               });
    return 0;
  }
  const std::shared_ptr<Registry>& registry() const { return registry_; }

 private:
  // The same role records, whatever their order: a re-order changes no bits.
  static bool sameRecords(const std::vector<models::RolePtr>& a, const std::vector<models::RolePtr>& b) {
    if (a.size() != b.size()) return false;
    size_t i = 0;
    while (i < a.size() && a[i] == b[i]) ++i;
    if (i == a.size()) return true;
    // A changed record is a new one: found at once without sorting.
    if (std::find(a.begin() + static_cast<std::ptrdiff_t>(i), a.end(), b[i]) == a.end()) return false;
    std::vector<models::RolePtr> x(a.begin() + static_cast<std::ptrdiff_t>(i), a.end());
    std::vector<models::RolePtr> y(b.begin() + static_cast<std::ptrdiff_t>(i), b.end());
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
  }
  void schedule(provider::Ref& ref) {
    if (scheduled_) return;
    scheduled_ = true;
    provider::microtask::post([this, alive = ref.mounted(), host = &ref.container(), registry = registry_] {
      if (!alive) return;
      scheduled_ = false;
      recompute(*host, *registry);
    });
  }
  void recompute(provider::Container& host, const Registry& registry) {
    // Listeners hear of the new values only once all are set, so none can
    // change the stores (or this registry) under the rest.
    host.batch([&] {
      auto* c = container();
      std::optional<ChannelRule> rule;
      for (size_t i = 0; i < registry.size(); ++i) {
        PermissionNotifier* n = registry[i];
        if (n->scheduled_) continue;  // a pending task of its own recomputes it
        uint64_t v = 0;
        if (!n->key_.channelId) {
          v = PermissionCalculator::computeCommunityPermission(communityId_);
        } else if (!c) {
          v = PermissionCalculator::computeChannelPermission(*n->key_.channelId);
        } else {
          if (!rule) rule.emplace(*c, communityId_);
          v = rule->channel(*n->key_.channelId, n->overwritesNode_);
        }
        n->setState(v);
      }
    });
  }

  std::string communityId_;
  std::shared_ptr<Registry> registry_ = std::make_shared<Registry>();
  bool scheduled_ = false;
};

namespace {
const provider::NotifierFamily<CommunityRoleWatch, std::string> communityRoleWatch{"communityRoleWatch"};
}  // namespace

PermissionNotifier::State PermissionNotifier::build(provider::Ref& ref) {
  scheduled_ = false;
  if (!key_.channelId && !key_.communityId)
    log::info("[Permission] channelId 和 communityId 都为 null，这可能是个错误");
  models::ChannelPtr channel;
  if (key_.channelId)
    channel = ref.watch(provider::select(channelsProvider, [id = *key_.channelId](const ChannelsMap& m) {
      const auto* held = m.find(id);
      return held ? *held : models::ChannelPtr();
    }));
  communityId_ = key_.communityId;
  if (!communityId_ && channel) communityId_ = channel->communityId;
  if (communityId_) {
    // Listening keeps the shared watch alive as long as this state.
    ref.listen(communityRoleWatch(*communityId_), [](const int*, const int&) {});
    std::shared_ptr<CommunityRoleWatch::Registry> registry = ref.notifier(communityRoleWatch(*communityId_)).registry();
    registry->push_back(this);
    ref.onDispose([this, registry] { std::erase(*registry, this); });
    overwritesNode_ = nullptr;
    if (key_.channelId) {
      // Kept alive by the listener below for as long as this build.
      overwritesNode_ = ref.container().obtain(overwritesProvider(*key_.channelId));
      ref.listen(overwritesProvider(*key_.channelId),
                 [this, &ref](const models::ChannelOverwrites* prev, const models::ChannelOverwrites& next) {
                   if (!prev || !(*prev == next)) schedule(ref);
                 });
    }
  }
  return compute();
}

PermissionNotifier::State PermissionNotifier::compute() const {
  // Without a community, missing data grants nothing; conversation ids still
  // resolve to everything through the channel rule.
  if (!communityId_) return key_.channelId ? PermissionCalculator::computeChannelPermission(*key_.channelId) : 0;
  if (!key_.channelId) return PermissionCalculator::computeCommunityPermission(*communityId_);
  return PermissionCalculator::computeChannelPermission(*key_.channelId);
}

void PermissionNotifier::schedule(provider::Ref& ref) {
  if (scheduled_) return;
  scheduled_ = true;
  provider::microtask::post([this, alive = ref.mounted()] {
    if (!alive) return;
    scheduled_ = false;
    setState(compute());
  });
}

}  // namespace korvella::bl
