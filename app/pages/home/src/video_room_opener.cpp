#include "app/pages/home/src/video_room_opener.h"

#include <memory>
#include <stdexcept>

namespace korvella::home {

namespace {
std::unique_ptr<VideoRoomOpener>& slot() {
  static std::unique_ptr<VideoRoomOpener> opener;
  return opener;
}
}  // namespace

VideoRoomOpener& VideoRoomOpener::initialize(provider::Container& container) {
  auto& opener = slot();
  if (!opener) opener.reset(new VideoRoomOpener(container));
  opener->container_ = &container;
  return *opener;
}

VideoRoomOpener& VideoRoomOpener::instance() {
  if (!slot()) throw std::logic_error("VideoRoomOpener is not initialized. Call VideoRoomOpener.initialize(ref) first.");
  return *slot();
}

}  // namespace korvella::home
