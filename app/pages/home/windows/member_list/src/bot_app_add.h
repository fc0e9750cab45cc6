// A bot profile's "Add App": adds the bot's app to the community the profile was opened in.
#pragma once

#include <cstdint>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/app_store.h"

namespace korvella::home {

// Whether the app may be added to the community by a member holding `permissions` there: a community is given,
// the app is on the market or lists it, and the member may manage bots.
bool botAppAddableTo(const models::RobotListResult& app, const std::string& communityId, uint64_t permissions);

// Looks the bot up in the app store (nothing happens for a bot that is not listed there), asks to confirm, then
// adds the app with the permissions its bot asks for. A refusal shows the service's message as an error.
QCoro::Task<> startAddBotAppFlow(std::string botId, std::string communityId, std::string channelId);

}  // namespace korvella::home
