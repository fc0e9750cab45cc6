// The permission prompts' reach in the running client: their dialog and toasts, whether a call holds the
// camera, and the QR-code scanner they open.
#pragma once

#include "provider/src/provider.h"

namespace korvella::components {

// True while the user's call is live (preparing to reconnecting) and the user's camera is on in its room.
bool cameraOpenInCall(provider::Container& container);

// Fills the unset permission ports with the program's dialog, toast, call state and scanner route.
void installPermissionHooks();

}  // namespace korvella::components
