// Answers of the community sticker, template, operation-log, member data-card
// and app-store operations, backed by FakeState.
#pragma once

#include "tools/fake_service/operations.h"
#include "tools/fake_service/state.h"

namespace korvella::fake {

void installCommunityExtrasAnswers(OperationRouter& main, OperationRouter& openPlatform, FakeState& state);

}  // namespace korvella::fake
