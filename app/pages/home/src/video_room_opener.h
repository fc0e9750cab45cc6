// The one object through which screens open and restore call rooms. The home screen creates it when it
// starts; it lives with the rest of the call side in app/utils/call.
#pragma once

#include "app/utils/call/video_room_opener.h"

namespace korvella::home {

using call::VideoRoomOpener;

}  // namespace korvella::home
