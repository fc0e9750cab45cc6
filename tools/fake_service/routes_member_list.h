// The member list of a channel as the service flattens it: a header row per role group ("type" "group",
// "count"), highest role first, then "Members" for the rest, each followed by its members.
#pragma once

#include <string>

#include "tools/fake_service/fake_service.h"
#include "tools/fake_service/state.h"

namespace korvella::fake {

Answer memberListAnswer(FakeState& state, const Request& request);

// Test hooks under tables["memberListHooks"][channel id] (or "*" for every channel):
//   "size": serve a made-up community of that many rows (one "Members" header, then members) page by page;
//   "delay_ms": answer that late (only the "start" values in "slow_starts" when given); "fail_starts": the "start"
//   values answered with a refusal.
void setMemberListHook(FakeState& state, const std::string& channelId, const Json& hook);

// The demo's crowd in `communityId`: two roles, an official bot and 120 members.
void fillDemoMembers(FakeState& state, const std::string& communityId);

}  // namespace korvella::fake
