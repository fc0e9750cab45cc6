// The user menu's entries for 500 avatars on screen, each with its own person and place, beside 500 constant lists
// of the same lengths copied out: what deciding the entries costs over merely handing a list over.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/pages/home/windows/member_list/src/user_context_menu.h"
#include "business_layer/src/permission/permission.h"

namespace {

using namespace korvella::home;

constexpr int kAvatars = 500;

std::vector<UserMenuFacts> avatarFacts() {
  std::vector<UserMenuFacts> out;
  for (int i = 0; i < kAvatars; ++i) {
    UserMenuFacts f;
    f.communityId = i % 4 == 3 ? "" : "c1";
    f.channelId = "ch" + std::to_string(i % 7);
    if (i % 4 == 3) f.conversation = i % 8 == 3 ? UserMenuConversation::group : UserMenuConversation::direct;
    f.isBot = i % 11 == 0;
    f.isFriend = i % 3 == 0;
    f.isSelf = i == 42;
    f.outranks = i % 2 == 0;
    f.canOpenManagementView = f.outranks;
    f.communityBits = korvella::bl::PermissionX::kickMembers | korvella::bl::PermissionX::banMembers;
    f.hasAssignableRoles = i % 5 == 0;
    out.push_back(f);
  }
  return out;
}

void BM_UserMenuEntriesFor500Avatars(benchmark::State& state) {
  const auto facts = avatarFacts();
  for (auto _ : state)
    for (const auto& f : facts) benchmark::DoNotOptimize(userMenuItems(f));
}
BENCHMARK(BM_UserMenuEntriesFor500Avatars);

void BM_Baseline500ConstantListsOfTheSameLengths(benchmark::State& state) {
  std::vector<std::vector<UserMenuItem>> constant;
  for (const auto& f : avatarFacts()) constant.emplace_back(userMenuItems(f).size(), UserMenuItem{});
  for (auto _ : state)
    for (const auto& list : constant) benchmark::DoNotOptimize(std::vector<UserMenuItem>(list));
}
BENCHMARK(BM_Baseline500ConstantListsOfTheSameLengths);

}  // namespace
