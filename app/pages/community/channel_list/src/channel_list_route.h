// The callback the channel picker's route carries beside its location: the page hands the picked channel to it
// and stays open.
#pragma once

#include <functional>

namespace korvella::models {
struct ChannelStruct;
}

namespace korvella::routes {

using ChannelSelected = std::function<void(const models::ChannelStruct&)>;

}  // namespace korvella::routes
