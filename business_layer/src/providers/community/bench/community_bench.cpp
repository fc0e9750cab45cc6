// Applying a fetch of 100 communities (5,000 channels, 2,000 roles) to the
// stores, beside building the same maps in a bare loop; the heap the stores
// keep for that fetch, beside a bare vector of the same records; and the
// channel permission of 5,000 channels with the conversation list linked,
// beside the same bit operations on prepared data. Runs without a database:
// the stored copies are the worker's job.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QtCore/QCoreApplication>

#include <unordered_map>

#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/database/preloader.h"
#include "extensions/src/logger.h"
#include "provider/src/microtask.h"

namespace {

using namespace korvella;
using namespace korvella::bl;

constexpr int kCommunities = 100, kChannelsEach = 50, kRolesEach = 20;
constexpr int kConversations = 2000;

// The conversation list of the same account. A channel's permission first
// asks it, and a community channel misses there.
std::vector<models::DmChannelStruct> conversations() {
  std::vector<models::DmChannelStruct> out;
  for (int i = 0; i < kConversations; ++i) {
    models::DmChannelStruct d;
    d.channelId = std::to_string(800000000000000000LL + i);
    d.recipient = std::to_string(100 + i);
    d.type = i % 10 ? models::ChannelType::directMessage : models::ChannelType::groupChat;
    out.push_back(std::move(d));
  }
  return out;
}

std::vector<models::GetCommunityStruct> fetchAnswer() {
  std::vector<models::GetCommunityStruct> out;
  for (int i = 0; i < kCommunities; ++i) {
    models::GetCommunityStruct c;
    c.communityId = std::to_string(700000000000000000LL + i);
    c.ownerId = "1";
    c.name = "community " + std::to_string(i);
    std::vector<models::RolePtr> roles;
    for (int r = 0; r < kRolesEach; ++r) {
      auto role = std::make_shared<models::RoleStruct>();
      role->communityId = c.communityId;
      role->roleId = r == 0 ? c.communityId : c.communityId + "-" + std::to_string(r);
      role->type = r == 0 ? models::CommunityRoleType::everyone : models::CommunityRoleType::normal;
      role->permissions = permissionBit(r % 40) | PermissionX::viewChannel;
      role->position = r;
      roles.push_back(std::move(role));
    }
    c.privateRoles = std::move(roles);
    for (int k = 0; k < kChannelsEach; ++k) {
      auto ch = std::make_shared<models::ChannelStruct>();
      ch->communityId = c.communityId;
      ch->channelId = c.communityId + "#" + std::to_string(k);
      ch->type = models::ChannelType::text;
      c.channels.push_back(std::move(ch));
    }
    models::CommunityUserStruct me;
    me.roles = std::vector<std::string>{c.communityId + "-3", c.communityId + "-7"};
    c.member = me;
    out.push_back(std::move(c));
  }
  return out;
}

struct Stores {
  provider::Container c;
  provider::Subscription keep[3];
  Stores() {
    provider::Container::setRoot(&c);
    keep[0] = c.listen(communitiesProvider, [](const CommunitiesMap*, const CommunitiesMap&) {});
    keep[1] = c.listen(channelsProvider, [](const ChannelsMap*, const ChannelsMap&) {});
    keep[2] = c.listen(rolesProvider, [](const RolesMap*, const RolesMap&) {});
  }
  ~Stores() { provider::Container::setRoot(nullptr); }
};

void BM_BareMapsOfAFetch(benchmark::State& state) {
  const auto fetched = fetchAnswer();
  for (auto _ : state) {
    std::vector<std::pair<std::string, models::CommunityStruct>> communities;
    std::unordered_map<std::string, size_t> communityIndex;
    std::vector<std::pair<std::string, models::ChannelPtr>> channels;
    std::unordered_map<std::string, size_t> channelIndex;
    std::vector<std::pair<std::string, models::RolePtr>> roles;
    std::unordered_map<std::string, size_t> roleIndex;
    for (const auto& f : fetched) {
      models::CommunityStruct c = f.toCommunityStruct();
      for (const auto& ch : c.channels) {
        channelIndex.emplace(ch->channelId, channels.size());
        channels.emplace_back(ch->channelId, ch);
      }
      for (const auto& r : *c.privateRoles) {
        roleIndex.emplace(r->roleId, roles.size());
        roles.emplace_back(r->roleId, r);
      }
      communityIndex.emplace(c.communityId, communities.size());
      communities.emplace_back(c.communityId, std::move(c));
    }
    benchmark::DoNotOptimize(communities.data());
    benchmark::DoNotOptimize(channels.data());
    benchmark::DoNotOptimize(roles.data());
  }
}

void BM_ApplyAFetchToTheStores(benchmark::State& state) {
  const auto fetched = fetchAnswer();
  Stores stores;
  auto& communities = stores.c.notifier(communitiesProvider);
  for (auto _ : state) {
    benchmark::DoNotOptimize(communities.applyFetched(fetched));
    provider::microtask::drain();
    stores.c.flush();
  }
}

// What the heap holds of one fetch once its answer is gone, as bytes per
// channel (the large account has 5,000 of them): the records themselves with
// whatever keeps them. Each repetition starts from empty stores.
size_t heapInUse() { return mallinfo2().uordblks; }

void reportHeld(benchmark::State& state, size_t held) {
  const double channels = kCommunities * kChannelsEach;
  state.counters["held_MiB"] = double(held) / (1 << 20);
  state.counters["bytes_per_channel"] = double(held) / channels;
}

void BM_HeldBytesOfAFetch_BareVector(benchmark::State& state) {
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = heapInUse();
    std::vector<models::CommunityStruct> communities;
    {
      const auto fetched = fetchAnswer();
      communities.reserve(fetched.size());
      for (const auto& f : fetched) communities.push_back(f.toCommunityStruct());
    }
    held = heapInUse() - before;
    benchmark::DoNotOptimize(communities.data());
  }
  reportHeld(state, held);
}

void BM_HeldBytesOfAFetch_Stores(benchmark::State& state) {
  size_t held = 0;
  for (auto _ : state) {
    auto stores = std::make_unique<Stores>();
    const size_t before = heapInUse();
    {
      const auto fetched = fetchAnswer();
      benchmark::DoNotOptimize(stores->c.notifier(communitiesProvider).applyFetched(fetched));
      provider::microtask::drain();
      stores->c.flush();
    }
    held = heapInUse() - before;
    state.PauseTiming();
    stores.reset();
    state.ResumeTiming();
  }
  reportHeld(state, held);
}

struct Prepared {
  uint64_t everyone = 0;
  std::vector<uint64_t> roles;
  models::ChannelOverwrites overwrites;
  std::vector<std::string> roleIds;
  std::string communityId;
};

void BM_BarePermissionBits(benchmark::State& state) {
  std::vector<Prepared> prepared;
  for (const auto& f : fetchAnswer())
    for (size_t k = 0; k < f.channels.size(); ++k) {
      Prepared p;
      p.communityId = f.communityId;
      p.everyone = (*f.privateRoles)[0]->permissions;
      p.roles = {(*f.privateRoles)[3]->permissions, (*f.privateRoles)[7]->permissions};
      p.roleIds = {(*f.privateRoles)[3]->roleId, (*f.privateRoles)[7]->roleId};
      prepared.push_back(std::move(p));
    }
  for (auto _ : state) {
    for (const auto& p : prepared) {
      uint64_t set = p.everyone;
      for (uint64_t r : p.roles) set |= r;
      if (set & PermissionX::admin) set = permissionAll;
      if (const auto* o = p.overwrites.find(p.communityId)) set = (set & ~o->deny) | o->allow;
      uint64_t allow = 0, deny = 0;
      for (const auto& id : p.roleIds)
        if (const auto* o = p.overwrites.find(id)) {
          allow |= o->allow;
          deny |= o->deny;
        }
      set = (set & ~deny) | allow;
      benchmark::DoNotOptimize(set);
    }
  }
}

// The fair floor of a permission read by channel id: the same bits, with what
// they come from found by id in hash maps as the stores hold it (the miss in
// the conversation list, the channel, the member's roles, the community's
// roles and owner, and the channel's overwrites among the preloaded ones and
// the live ones, none here as in the fixture). The footing in a community (owner or base set) is worked out once
// per community and user, as the calculator keeps it.
// BM_BarePermissionBits walks data already gathered per channel.
struct BareCommunity {
  std::string ownerId;
  uint64_t everyone = 0;
  std::unordered_map<std::string, uint64_t> roles;
};

void BM_BarePermissionByIds(benchmark::State& state) {
  std::unordered_map<std::string, std::string> channelCommunity;
  std::unordered_map<std::string, BareCommunity> communities;
  std::unordered_map<std::string, std::vector<std::string>> memberRoles;  // by user and community id
  std::unordered_map<std::string, models::ChannelOverwrites> preloaded, live;
  std::unordered_map<std::string, size_t> conversationIndex;  // the conversation list's index
  for (const auto& d : conversations()) conversationIndex.emplace(d.channelId, conversationIndex.size());
  benchmark::DoNotOptimize(preloaded);  // their emptiness is data, not known to the compiler
  benchmark::DoNotOptimize(live);
  std::vector<std::string> ids;
  const std::string me = "42";
  for (const auto& f : fetchAnswer()) {
    BareCommunity& c = communities[f.communityId];
    c.ownerId = f.ownerId;
    for (const auto& r : *f.privateRoles) {
      if (r->type == models::CommunityRoleType::everyone) c.everyone = r->permissions;
      c.roles.emplace(r->roleId, r->permissions);
    }
    memberRoles.emplace(me + "/" + f.communityId, *f.member->roles);
    for (const auto& ch : f.channels) {
      channelCommunity.emplace(ch->channelId, f.communityId);
      ids.push_back(ch->channelId);
    }
  }
  std::string lastCommunity, lastUser;
  bool owner = false;
  uint64_t base = 0;
  for (auto _ : state) {
    for (const auto& id : ids) {
      if (conversationIndex.find(id) != conversationIndex.end()) {
        benchmark::DoNotOptimize(permissionAll);
        continue;
      }
      const std::string& communityId = channelCommunity.find(id)->second;
      if (communityId != lastCommunity || me != lastUser) {
        lastCommunity = communityId;
        lastUser = me;
        const BareCommunity& c = communities.find(communityId)->second;
        owner = c.ownerId == me;
        base = c.everyone;
        for (const auto& roleId : memberRoles.find(me + "/" + communityId)->second)
          if (const auto r = c.roles.find(roleId); r != c.roles.end()) base |= r->second;
        if (base & PermissionX::admin) base = permissionAll;
      }
      if (owner) {
        benchmark::DoNotOptimize(permissionAll);
        continue;
      }
      uint64_t set = base;
      const models::ChannelOverwrites* o = nullptr;
      if (const auto p = preloaded.find(id); p != preloaded.end() && !p->second.empty())
        o = &p->second;
      else if (const auto l = live.find(id); l != live.end())
        o = &l->second;
      if (o)
        if (const auto* e = o->find(communityId)) set = (set & ~e->deny) | e->allow;
      benchmark::DoNotOptimize(set);
    }
  }
}

void BM_ComputeChannelPermission(benchmark::State& state) {
  const auto fetched = fetchAnswer();
  Stores stores;
  stores.c.notifier(communitiesProvider).applyFetched(fetched);
  provider::microtask::drain();
  for (const auto& f : fetched)  // the member records the fetch stores
    stores.c.notifier(communityUserProvider({"42", f.communityId})).takeRemote(*f.member);
  // The conversation list linked and held as the app holds it.
  db::Preloader::dmChannels = conversations();
  installImStoreLinks(stores.c);
  auto dms = stores.c.listen(dmsProvider, [](const DmMap*, const DmMap&) {});
  if (stores.c.read(dmsProvider).size() != kConversations) state.SkipWithError("conversation list not loaded");
  std::vector<std::string> ids;
  for (const auto& f : fetched)
    for (const auto& ch : f.channels) ids.push_back(ch->channelId);
  for (auto _ : state)
    for (const auto& id : ids) benchmark::DoNotOptimize(PermissionCalculator::computeChannelPermission(id));
  storeLinks().reset();
}

}  // namespace

BENCHMARK(BM_BareMapsOfAFetch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyAFetchToTheStores)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldBytesOfAFetch_BareVector)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HeldBytesOfAFetch_Stores)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BarePermissionBits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePermissionByIds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeChannelPermission)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  korvella::log::setLevel(korvella::log::Level::error);
  auto me = std::make_shared<korvella::api::LoggedInUser>();
  me->userId = "42";
  korvella::bl::loggedInUser().setValue({me});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
