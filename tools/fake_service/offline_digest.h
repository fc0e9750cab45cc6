// The answer of "/v1/messages/offline-list" built from the fake's state: a
// digest of what each asked channel has beyond the id the client sent.
#pragma once

#include <QtCore/QByteArray>

#include "tools/fake_service/state.h"

namespace korvella::fake {

// The digest's bytes for one request body: per channel of "channel" the
// messages newer than its id (none for a null id) as entity records (newest first, a recall also
// as a non-entity record); direct-message requests also get each channel's
// newest message as its description, community requests the latest post of
// each "channel_description" channel (table "latest_posts"); read states of
// the "read_channel" ids from the positions the client sent.
QByteArray offlineDigestOf(const FakeState& state, const Json& body);

}  // namespace korvella::fake
