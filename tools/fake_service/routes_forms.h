// Answers of the community form operations: the claim-role questions of a community, stored in
// tables["formItems"][community id] as the service returns them, and the member's submissions, which grant
// the roles of the chosen answers.
#pragma once

#include "tools/fake_service/operations.h"
#include "tools/fake_service/state.h"

namespace korvella::fake {

void installFormAnswers(OperationRouter& main, FakeState& state);

// Switches in tables["formSwitches"]: "refuseGet", "refuseCreate", "refuseEdit", "refuseDelete", "refuseSort" and
// "refuseSubmit" (booleans) make the service refuse those requests. Submissions are kept in
// tables["formSubmissions"][community id + "/" + user id].

}  // namespace korvella::fake
