// The join and leave sounds of the user's own call room. Each slot plays
// nothing until the audio player fills it at start-up.
#pragma once

#include <functional>

namespace korvella::bl {

struct RoomSounds {
  std::function<void()> playJoinRoom;
  std::function<void()> playLeaveRoom;
};
RoomSounds& roomSounds();

}  // namespace korvella::bl
