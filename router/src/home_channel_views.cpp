/*
 * Packs the view chosen by routes::homeChannelView for a channel into a map that QML can read.
 */
#include "router/src/home_channel_views.h"

#include "app/routes/src/home_channel_view.h"

namespace korvella::router {

QVariantMap HomeChannelViews::choose(const QString& channelId, int channelType) const {
  std::optional<models::ChannelType> type;
  // Codes outside 0 to 255, such as -1, leave the type empty instead of being cast to some other
  // type.
  if (channelType >= 0 && channelType <= 255) type = static_cast<models::ChannelType>(channelType);
  const auto choice = routes::homeChannelView(channelId, type);
  return {{QStringLiteral("view"), routes::homeChannelViewName(choice.view)},
          {QStringLiteral("key"), choice.key},
          {QStringLiteral("screen"), routes::homeChannelViewScreen(choice.view)}};
}

}  // namespace korvella::router
