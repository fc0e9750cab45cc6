// Opening a bot command that is not typed into the field: a web-page command's
// web address opens in the in-app web page, any other address of a web-page or
// mini-program command through the link chain; the command is then kept as
// recently used.
#pragma once

#include <optional>
#include <string>

#include "data_access_layer/src/models/bot_command.h"

namespace korvella::im {

enum class OpenCommandAction { openLink, openWebPage, notFound };

// What opening the command does: only a web-page or mini-program command with an address opens.
OpenCommandAction openCommandAction(const models::BotCommand& command);

// Opens the command in the web page or through the in-app link chain, records it as recent under
// the community (or the channel without one) and reports "user_open_page";
// otherwise the warning toast "The command was not found".
void openCommand(const models::BotCommand& command, const std::optional<std::string>& communityId,
                 const std::optional<std::string>& channelId);

}  // namespace korvella::im
