#include "app/components/sheets/invite/src/invite_channel.h"

#include <algorithm>

namespace korvella::components {

std::optional<QString> inviteChannelFor(const std::optional<QString>& given, const QString& selected,
                                        const QString& welcome, const std::vector<VisibleChannel>& visible) {
  const auto isVisible = [&visible](const QString& id) {
    return !id.isEmpty() &&
           std::any_of(visible.begin(), visible.end(), [&id](const VisibleChannel& c) { return c.channelId == id; });
  };
  const QString first = given ? *given : selected;
  if (isVisible(first)) return first;
  if (isVisible(welcome)) return welcome;
  using T = models::ChannelType;
  for (const VisibleChannel& c : visible)
    if (c.type != T::category && c.type != T::voice && c.type != T::circle) return c.channelId;
  return std::nullopt;
}

}  // namespace korvella::components
