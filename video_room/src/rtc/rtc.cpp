/*
 * Keeps the process-wide stack in a function-local static that starts empty, so the getter throws
 * until the setter has stored one.
 */
#include "video_room/src/rtc/rtc.h"

namespace korvella::video_room::rtc {

namespace {
std::shared_ptr<RtcStack>& current() {
  static std::shared_ptr<RtcStack> stack;
  return stack;
}
}  // namespace

RtcStack& rtcStack() {
  if (!current()) throw NoRtcStackError();
  return *current();
}

void setRtcStack(std::shared_ptr<RtcStack> stack) { current() = std::move(stack); }
bool rtcStackIsSet() { return current() != nullptr; }

}  // namespace korvella::video_room::rtc
