// Which view the desktop chat pane shows for a channel location.
#pragma once

#include <optional>

#include <QtCore/QString>

#include "data_access_layer/src/models/channel_type.h"

namespace korvella::routes {

enum class HomeChannelView {
  chatWindow,      // HomeChatWebWindow: the message list and composer
  activityHome,    // LandscapeActivityHomePage
  circleHome,      // CircleHomePage
  questionHome,    // LandscapeQuestionHomePage, all questions
  channelVideoRoom,  // DesktopChannelVideoRoomPage
};

struct HomeChannelViewChoice {
  HomeChannelView view = HomeChannelView::chatWindow;
  // The keyed views are rebuilt when the channel changes; empty: not keyed.
  QString key;
  bool operator==(const HomeChannelViewChoice&) const = default;
};

// channelType: the channel map's type for the id, or none when the map does
// not hold it. Read once when the page is built; a later type change shows
// only when the location is opened again.
HomeChannelViewChoice homeChannelView(const QString& channelId, std::optional<models::ChannelType> channelType);

// The view's screen name, as the route table's screen map knows it.
QString homeChannelViewName(HomeChannelView view);
// The view's built page, shown in the chat pane keyed by the channel; empty while it is not built (and for the
// chat, which the home screen draws itself).
QString homeChannelViewScreen(HomeChannelView view);

}  // namespace korvella::routes
