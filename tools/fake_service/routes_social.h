// Answers of the report, message-lifetime, settings, personal sticker,
// relation, contact-sync, form and wallet operations, backed by FakeState.
#pragma once

#include "tools/fake_service/operations.h"
#include "tools/fake_service/state.h"

namespace korvella::fake {

void installSocialAnswers(OperationRouter& main, OperationRouter& wallet, FakeState& state);

}  // namespace korvella::fake
