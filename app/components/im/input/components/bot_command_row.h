// The row of a community channel's shortcut commands over the composer: which
// commands it shows and where its arrows page to.
#pragma once

#include "data_access_layer/src/models/bot_command.h"

namespace korvella::im::command_row {

inline constexpr int kPage = 3;

// Everyone's commands always, administrators' to community managers; community and direct-message ones never.
bool shown(models::BotCommandScope scope, bool isManager);
// Arrows stand after the list only when it holds more than a page.
bool hasArrows(int count);
// The item the forward arrow brings to the front: a page on, keeping the last page full, else the last one.
int forwardTarget(int firstVisible, int count);
int backTarget(int firstVisible);
// Within the list; -1 for an empty one.
int clampTarget(int target, int count);

}  // namespace korvella::im::command_row
