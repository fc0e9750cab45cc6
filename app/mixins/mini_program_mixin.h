// Opening a mini program in its own desktop window over the host's mini-program window channel.
#pragma once

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "engine/src/channel_value.h"

namespace korvella::engine {
class Messenger;
}

namespace korvella::mixins {

struct MiniProgramWindow {
  QString botId, channelId, communityId, title, url;
  // Handed to the page only by callers that name their bot: the signed-in user's id and the community, as JSON.
  std::optional<QString> userJson, communityJson;
};

// The "openWindow" arguments of the window channel; the page's start script carries the ids and, when given,
// the user and the community.
engine::ChannelMap openWindowArguments(const MiniProgramWindow& window, const QString& windowId);

// Opens the window; true when the host opened it. `withUserData` adds the signed-in user and the community.
QCoro::Task<bool> openBrowser(engine::Messenger* messenger, QString botId, QString channelId, QString communityId,
                              QString title, QString url, bool withUserData);

}  // namespace korvella::mixins
