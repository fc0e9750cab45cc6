// Answers of the report, message-lifetime, settings, personal sticker,
// relation, contact-sync and wallet operations, backed by FakeState.
#pragma once

#include <string>

#include "tools/fake_service/operations.h"
#include "tools/fake_service/state.h"

namespace korvella::fake {

void installSocialAnswers(OperationRouter& main, OperationRouter& wallet, FakeState& state);

// From now on the common settings offer `version` as an optional update, without a download address.
void offerUpgrade(FakeState& state, const std::string& version, const std::string& content);
// What the --demo run offers unless another version is asked for: newer than the client's own.
inline constexpr const char* kDemoOfferedVersion = "1.3.0";

}  // namespace korvella::fake
