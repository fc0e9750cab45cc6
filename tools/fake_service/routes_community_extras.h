// Answers of the community sticker, template, operation-log, member data-card
// and app-store operations, backed by FakeState.
#pragma once

#include "tools/fake_service/operations.h"
#include "tools/fake_service/state.h"

#include <string>

namespace korvella::fake {

void installCommunityExtrasAnswers(OperationRouter& main, OperationRouter& openPlatform, FakeState& state);

// Fills the app store with `count` apps after the two demo bots (app ids 700000000000000003 on, bot ids
// 700000000000000103 on): the first six carry three commands each; every third asks for "user.info", every
// fourth for "commands" only, the rest for nothing; every fifth is off the market, listed for
// `applicableCommunity` on odd ones. Returns the commands as {"command_id", "app_id"}, in order.
Json seedStoreApps(FakeState& state, const std::string& ownerId, int count, const std::string& applicableCommunity);

// Switches of the bot routes, in tables["botSwitches"]: "storeDelayMs" (a number) holds each store page back
// that long, so a test can overlap two requests.

}  // namespace korvella::fake
