// A permission change of one role that the user holds, in a community of 500
// channels and 100 roles, from the handler until every watched channel's bits
// are recomputed; beside a bare loop computing the same bits. The role row is
// written to a real database in a temporary folder by its worker.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include "business_layer/proto_gen/role.pb.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/online_handler/handle_role_permission_changed.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "extensions/src/logger.h"
#include "provider/src/microtask.h"

namespace {

using namespace korvella;
using namespace korvella::bl;

constexpr int kChannels = 500, kRoles = 100;
const std::string kCommunity = "700000000000000000";
// Indexes of the two roles the user holds. The benchmarks change the first, role 5, and the
// channel overwrites alternate between both.
constexpr int kHeld[] = {5, 7};

// Role 0 shares the community's id and is the everyone role; role 5, for example, gets
// 800000000000000005.
std::string roleId(int r) { return r == 0 ? kCommunity : std::to_string(800000000000000000LL + r); }

// Deterministic, so both benchmarks work on the same roles, channels and overwrites.
models::GetCommunityStruct community() {
  models::GetCommunityStruct c;
  c.communityId = kCommunity;
  c.ownerId = "1";
  c.name = "community";
  std::vector<models::RolePtr> roles;
  for (int r = 0; r < kRoles; ++r) {
    auto role = std::make_shared<models::RoleStruct>();
    role->communityId = kCommunity;
    role->roleId = roleId(r);
    role->type = r == 0 ? models::CommunityRoleType::everyone : models::CommunityRoleType::normal;
    // Each role gets one bit chosen by its index plus viewChannel, so roles 5 and 45 share a bit.
    // Admin is masked out because it would expand to all permissions and hide the other bits.
    role->permissions = (permissionBit(r % 40) & ~PermissionX::admin) | PermissionX::viewChannel;
    role->position = r;
    roles.push_back(std::move(role));
  }
  c.privateRoles = std::move(roles);
  for (int k = 0; k < kChannels; ++k) {
    auto ch = std::make_shared<models::ChannelStruct>();
    ch->communityId = kCommunity;
    ch->channelId = std::to_string(900000000000000000LL + k);
    ch->type = models::ChannelType::text;
    models::ChannelOverwrite o;
    o.id = roleId(kHeld[k % 2]);
    o.channelId = ch->channelId;
    // Channel 3, for example, denies bit 3 to role 7. Only bits 0 to 39 are ever denied, which
    // leaves bit 50 free for the benchmarks to toggle.
    o.deny = permissionBit(k % 40);
    ch->overwrites.insertOrAssign(o.id, o);
    c.channels.push_back(std::move(ch));
  }
  models::CommunityUserStruct me;
  me.roles = std::vector<std::string>{roleId(kHeld[0]), roleId(kHeld[1])};
  c.member = me;
  return c;
}

// The handlers take the Ref of a provider node; this one lends its own.
const provider::Provider<provider::Ref*> handlerRef{"handlerRef", [](provider::Ref& ref) { return &ref; },
                                                    provider::Lifetime::keepAlive};

void BM_BareBitsAfterARoleChange(benchmark::State& state) {
  const auto c = community();
  std::vector<uint64_t> roles;
  for (const auto& r : *c.privateRoles) roles.push_back(r->permissions);
  uint64_t flip = 0;
  for (auto _ : state) {
    // XOR turns the bit on in one round and off in the next, so the role's permissions differ from
    // the previous round each time.
    flip ^= permissionBit(50);  // denied by no channel: every channel changes
    roles[kHeld[0]] = permissionBit(5) | PermissionX::viewChannel | flip;
    for (const auto& ch : c.channels) {
      // Role bits are joined first, and admin widens them to everything. Then the denies of both
      // held roles are removed and their allows added last, so an allow wins over a deny of the
      // same bit.
      uint64_t set = roles[0] | roles[kHeld[0]] | roles[kHeld[1]];
      if (set & PermissionX::admin) set = permissionAll;
      uint64_t allow = 0, deny = 0;
      for (int held : kHeld)
        if (const auto* o = ch->overwrites.find(roleId(held))) {
          allow |= o->allow;
          deny |= o->deny;
        }
      // Keeps the compiler from discarding a result that nothing else reads.
      benchmark::DoNotOptimize((set & ~deny) | allow);
    }
  }
}

void BM_RolePermissionEventToEveryChannel(benchmark::State& state) {
  const auto fetched = community();
  provider::Container c;
  provider::Container::setRoot(&c);
  std::vector<provider::Subscription> keep;
  // These callbacks do nothing; the subscriptions held in keep are what matters, as they stay
  // listened to through the whole run.
  keep.push_back(c.listen(communitiesProvider, [](const CommunitiesMap*, const CommunitiesMap&) {}));
  keep.push_back(c.listen(channelsProvider, [](const ChannelsMap*, const ChannelsMap&) {}));
  keep.push_back(c.listen(rolesProvider, [](const RolesMap*, const RolesMap&) {}));
  c.notifier(communitiesProvider).applyFetched({fetched});
  provider::microtask::drain();
  c.notifier(communityUserProvider({"42", kCommunity})).takeRemote(*fetched.member);
  int recomputed = 0;
  for (const auto& ch : fetched.channels)
    keep.push_back(c.listen(permissionProvider({ch->channelId, kCommunity}),
                            [&](const uint64_t*, const uint64_t&) { ++recomputed; }));
  provider::Ref& ref = *c.read(handlerRef);
  role::RoleChangeMessage change;
  change.set_role_id(std::stoll(roleId(kHeld[0])));
  uint64_t flip = 0;
  for (auto _ : state) {
    flip ^= permissionBit(50);  // denied by no channel: every channel changes
    // Role 5 keeps the bits it had in community(); only the toggled bit differs between rounds.
    change.set_permissions(int64_t(permissionBit(5) | PermissionX::viewChannel | flip));
    recomputed = 0;
    handleRolePermissionChange(ref, change);
    // A change may need several passes through the container, the microtasks and the Qt event
    // loop. The loop stops as soon as all 500 channels have reported, and after three turns at the
    // latest.
    for (int turn = 0; turn < 3 && recomputed < kChannels; ++turn) {
      c.flush();
      provider::microtask::drain();
      QCoreApplication::processEvents();
    }
    // Fewer than 500 means some channels were not reached within the turns, more means some were
    // computed twice. Either way the timing would describe different work, so the run ends with an
    // error.
    if (recomputed != kChannels) {
      state.SkipWithError(("recomputed " + std::to_string(recomputed) + " channels").c_str());
      break;
    }
  }
  // Subscriptions end while the container is still the root; the root pointer is then cleared
  // before the local container goes out of scope.
  keep.clear();
  provider::Container::setRoot(nullptr);
}

}  // namespace

BENCHMARK(BM_BareBitsAfterARoleChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RolePermissionEventToEveryChannel)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Keeps log output below error level out of the timed loops.
  korvella::log::setLevel(korvella::log::Level::error);
  auto me = std::make_shared<korvella::api::LoggedInUser>();
  // The same user id for which the event benchmark stores the community member and its roles.
  me->userId = "42";
  korvella::bl::loggedInUser().setValue({me});
  // Declared before the benchmarks run and destroyed after them, since its destructor deletes the
  // folder that holds the database.
  QTemporaryDir folder;
  korvella::bl::testing::openDatabaseOf42(folder.path());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
