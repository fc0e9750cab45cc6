// Answers of the sign-in, account, open-platform and user-settings
// operations, backed by FakeState.
#pragma once

#include "tools/fake_service/operations.h"
#include "tools/fake_service/state.h"

namespace korvella::fake {

// `main` serves the main API host, `openPlatform` the open platform's.
// The sign-in result for `userId` as the sign-in answers carry it: a fresh token, the profile and the identifiers.
Json signUpData(FakeState& state, const std::string& userId, const Request& r);

void installAccountAnswers(OperationRouter& main, OperationRouter& openPlatform, FakeState& state);

}  // namespace korvella::fake
