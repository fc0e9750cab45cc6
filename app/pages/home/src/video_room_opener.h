// The one object through which screens open and restore call rooms. The home screen creates it when it
// starts; the room opening itself goes to the call engine's ports.
#pragma once

namespace korvella::provider {
class Container;
}

namespace korvella::home {

class VideoRoomOpener {
 public:
  // Creates the instance when there is none and (also on later calls) sets its container.
  static VideoRoomOpener& initialize(provider::Container& container);
  // Throws std::logic_error until `initialize` has run.
  static VideoRoomOpener& instance();

  provider::Container& container() const { return *container_; }

 private:
  explicit VideoRoomOpener(provider::Container& container) : container_(&container) {}
  provider::Container* container_;
};

}  // namespace korvella::home
