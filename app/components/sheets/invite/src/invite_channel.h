// Which channel the "Invite a friend" sheet invites into.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <vector>

#include "data_access_layer/src/models/channel_type.h"

namespace korvella::components {

struct VisibleChannel {
  QString channelId;
  models::ChannelType type = models::ChannelType::text;
};

// The first of these that is a visible channel of the community: the given channel (else the selected
// one), the welcome channel, the first text-like channel (not a category, voice channel or circle).
// Nothing when none is, and the sheet shows its placeholder.
std::optional<QString> inviteChannelFor(const std::optional<QString>& given, const QString& selected,
                                        const QString& welcome, const std::vector<VisibleChannel>& visible);

}  // namespace korvella::components
