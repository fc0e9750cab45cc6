// The signed-in user's settings changed on another device: the community
// order, one channel's flags and one community's claimed-role flag.
#pragma once

#include <qcoro/qcorotask.h>

#include "provider/src/provider.h"

namespace user {
class UpdateSettingsMessage;
}

namespace korvella::bl {

// Communities of the new order that are not joined here are fetched one
// after the other first; a failed fetch ends the handling there (no order
// stored, no other step). Every other setting of the payload is ignored.
QCoro::Task<> handleUpdateSettingsMessage(provider::Ref& ref, const user::UpdateSettingsMessage& payload);

}  // namespace korvella::bl
