// What one record of the large account costs in memory, each beside a bare std::vector of the same records:
// its 5,000 channels in the community stores, their badges and read states as the home screen watches them, a
// community's rows in the pane's list model, and its 20,000 users preloaded and each in a store of its own.
// The counter `bytes/record` is the heap held per record once built (glibc's bytes in use, allocator overhead
// included); the times are incidental.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pages/home/components/src/channel_list_pane.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/preloader.h"
#include "extensions/src/logger.h"
#include "provider/src/microtask.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella;
using namespace korvella::bl;

constexpr int kCommunities = 100, kChannelsEach = 50, kChannels = kCommunities * kChannelsEach, kUsers = 20000;

size_t heapInUse() {
  const auto m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// Heap held per record by what `build` returns, measured while it is alive; `build` runs once per iteration.
template <class Build>
void bytesPerRecord(benchmark::State& state, int records, Build build) {
  double perRecord = 0;
  for (auto _ : state) {
    const size_t before = heapInUse();
    auto held = build();
    perRecord = double(heapInUse() - before) / records;
    benchmark::DoNotOptimize(held);
  }
  state.counters["bytes/record"] = perRecord;
}

std::string communityId(int i) { return std::to_string(700000000000000000LL + i); }

// A channel as the large demo account's: a numeric id, a short name, a text channel under no category.
models::ChannelStruct channelRecord(int community, int k) {
  models::ChannelStruct ch;
  ch.communityId = communityId(community);
  ch.channelId = std::to_string(800000000000000000LL + community * kChannelsEach + k);
  ch.name = "channel " + std::to_string(k);
  ch.type = models::ChannelType::text;
  ch.parentId = "0";
  ch.position = k;
  return ch;
}

std::vector<models::GetCommunityStruct> fetchAnswer() {
  std::vector<models::GetCommunityStruct> out;
  for (int i = 0; i < kCommunities; ++i) {
    models::GetCommunityStruct c;
    c.communityId = communityId(i);
    c.ownerId = "1";
    c.name = "community " + std::to_string(i);
    auto everyone = std::make_shared<models::RoleStruct>();
    everyone->communityId = c.communityId;
    everyone->roleId = c.communityId;
    everyone->type = models::CommunityRoleType::everyone;
    everyone->permissions = PermissionX::viewChannel;
    c.privateRoles = std::vector<models::RolePtr>{everyone};
    for (int k = 0; k < kChannelsEach; ++k) c.channels.push_back(std::make_shared<models::ChannelStruct>(channelRecord(i, k)));
    c.member = models::CommunityUserStruct{};
    out.push_back(std::move(c));
  }
  return out;
}

models::UserStruct userRecord(int i) {
  models::UserStruct u;
  u.userId = std::to_string(900000000000000000LL + i);
  u.username = "user" + std::to_string(i);
  u.nickname = "User " + std::to_string(i);
  u.avatar = "https://cdn.korvella.local/avatars/" + std::to_string(i % 64) + ".png";
  return u;
}

void settle(provider::Container& c) {
  provider::microtask::drain();
  c.flush();
  provider::microtask::drain();
}

// A root container with user 42's boxes open in a private folder, as after sign-in; the stores fill from a fetch.
struct World {
  QTemporaryDir folder, keys;
  provider::Container c;
  std::vector<provider::Subscription> keep;
  World() {
    db::databaseSettings().folder = folder.path();
    db::databaseSettings().supportFolder = folder.path();
    db::databaseSettings().documentsFolder = folder.path();
    db::AppDatabase::defaults("42");
    auto& boxSettings = boxes::boxesSettings();
    boxSettings.documentsFolder = folder.path();
    boxSettings.secureStore = std::make_shared<secure_store::FileSecureStore>(keys.path());
    korvella::testing::await(boxes::openDatabase("42"));
    auto me = std::make_shared<api::LoggedInUser>();
    me->userId = "42";
    loggedInUser().setValue({me});
    provider::Container::setRoot(&c);
  }
  ~World() {
    keep.clear();
    settle(c);
    provider::Container::setRoot(nullptr);
    korvella::testing::await(boxes::Boxes::close());
    db::Preloader::users.clear();
  }
  void fillStores() {
    keep.push_back(c.listen(communitiesProvider, [](const CommunitiesMap*, const CommunitiesMap&) {}));
    keep.push_back(c.listen(channelsProvider, [](const ChannelsMap*, const ChannelsMap&) {}));
    keep.push_back(c.listen(rolesProvider, [](const RolesMap*, const RolesMap&) {}));
    (void)c.notifier(communitiesProvider).applyFetched(fetchAnswer());
    settle(c);
  }
};

void BM_ChannelsInABareVector(benchmark::State& state) {
  bytesPerRecord(state, kChannels, [] {
    std::vector<models::ChannelStruct> all;
    all.reserve(kChannels);
    for (int i = 0; i < kCommunities; ++i)
      for (int k = 0; k < kChannelsEach; ++k) all.push_back(channelRecord(i, k));
    return all;
  });
}

// Heap held per record by what `build` adds to a fresh world, once it has settled; `prepare` runs before the
// count starts.
template <class Prepare, class Build>
void bytesPerRecordInAWorld(benchmark::State& state, int records, Prepare prepare, Build build) {
  double perRecord = 0;
  for (auto _ : state) {
    World world;
    prepare(world);
    const size_t before = heapInUse();
    build(world);
    settle(world.c);
    perRecord = double(heapInUse() - before) / records;
  }
  state.counters["bytes/record"] = perRecord;
}

// The community, channel and role maps after a fetch of the whole account, the fetch itself dropped.
void BM_ChannelsInTheStores(benchmark::State& state) {
  bytesPerRecordInAWorld(state, kChannels, [](World&) {}, [](World& world) { world.fillStores(); });
}

// Above the stores: every channel's badge and read state, kept computed by the application badge as the home
// screen keeps it. The stores are filled before the count starts.
void BM_ChannelBadgesAndReadStates(benchmark::State& state) {
  bytesPerRecordInAWorld(
      state, kChannels, [](World& world) { world.fillStores(); },
      [](World& world) {
        world.keep.push_back(world.c.listen(appBadgeProvider, [](const BadgeStruct*, const BadgeStruct&) {}, true));
      });
}

// A 5,000-channel community's rows in the pane's list model, beside the bare list of its channel records.
std::vector<models::ChannelPtr> oneCommunityOfChannels() {
  std::vector<models::ChannelPtr> rows;
  rows.reserve(kChannels);
  for (int k = 0; k < kChannels; ++k) {
    auto ch = std::make_shared<models::ChannelStruct>(channelRecord(0, k % kChannelsEach));
    ch->channelId += "-" + std::to_string(k);
    rows.push_back(std::move(ch));
  }
  return rows;
}

void BM_PaneRowsInABareVector(benchmark::State& state) {
  const auto channels = oneCommunityOfChannels();
  bytesPerRecord(state, kChannels, [&] { return std::vector<models::ChannelPtr>(channels); });
}

void BM_PaneRowsInTheListModel(benchmark::State& state) {
  home::ChannelListPaneData data;
  data.community = models::CommunityStruct{};
  data.community->communityId = communityId(0);
  data.rows = oneCommunityOfChannels();
  bytesPerRecord(state, kChannels, [&] {
    auto model = std::make_unique<home::ChannelRowsModel>();
    model->setRows(home::channelListPaneRows(data, std::nullopt, [](const std::string&) { return false; }));
    return model;
  });
}

void BM_UsersInABareVector(benchmark::State& state) {
  bytesPerRecord(state, kUsers, [] {
    std::vector<models::UserStruct> all;
    all.reserve(kUsers);
    for (int i = 0; i < kUsers; ++i) all.push_back(userRecord(i));
    return all;
  });
}

// The preloaded users and one user store each, as a member list that has shown every one of them holds.
void BM_UsersInTheStores(benchmark::State& state) {
  bytesPerRecordInAWorld(state, kUsers, [](World&) {}, [](World& world) {
    db::Preloader::users.reserve(kUsers);
    for (int i = 0; i < kUsers; ++i) db::Preloader::users.push_back(userRecord(i));
    for (const auto& u : db::Preloader::users)
      world.keep.push_back(world.c.listen(userProvider(u.userId), [](const UserState*, const UserState&) {}));
  });
}

}  // namespace

BENCHMARK(BM_ChannelsInABareVector)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChannelsInTheStores)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChannelBadgesAndReadStates)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PaneRowsInABareVector)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PaneRowsInTheListModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UsersInABareVector)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UsersInTheStores)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  log::setLevel(log::Level::warning);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
