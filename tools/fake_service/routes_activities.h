// The activity routes over the fake's state: tables["activities"] by id
// (each with "channel_id"), tables["activity_members"][activity id]["subscriber"
// and "attendee"] as member lists. Lists page by the "after" cursor.
#pragma once

#include "tools/fake_service/operations.h"
#include "tools/fake_service/state.h"

namespace korvella::fake {

void installActivityState(OperationRouter& main, FakeState& state);

}  // namespace korvella::fake
