/*
 * Chooses what the desktop chat pane shows for a channel, then names it. homeChannelView turns the
 * id and type into a view and a key, and the other two functions turn that view into a screen name
 * or a page URL. They hold no state, but a new view has to be added to each switch.
 */
#include "app/routes/src/home_channel_view.h"

namespace korvella::routes {

HomeChannelViewChoice homeChannelView(const QString& channelId, std::optional<models::ChannelType> channelType) {
  // The default choice is the chat window with an empty key. Types without a case below end there
  // too, whereas a forum with id "42" gives questionHome keyed "42".
  if (channelId.isEmpty() || !channelType) return {};
  using models::ChannelType;
  switch (*channelType) {
    case ChannelType::event: return {HomeChannelView::activityHome, channelId};
    case ChannelType::circle: return {HomeChannelView::circleHome, channelId};
    case ChannelType::forum: return {HomeChannelView::questionHome, channelId};
    case ChannelType::voice: return {HomeChannelView::channelVideoRoom, channelId};
    default: return {};
  }
}

QString homeChannelViewName(HomeChannelView view) {
  switch (view) {
    case HomeChannelView::chatWindow: return QStringLiteral("HomeChatWebWindow");
    case HomeChannelView::activityHome: return QStringLiteral("LandscapeActivityHomePage");
    case HomeChannelView::circleHome: return QStringLiteral("CircleHomePage");
    case HomeChannelView::questionHome: return QStringLiteral("LandscapeQuestionHomePage");
    case HomeChannelView::channelVideoRoom: return QStringLiteral("DesktopChannelVideoRoomPage");
  }
  // Reached only by a value outside the enum; leaving out a default lets the compiler warn about
  // an unhandled view.
  return {};
}

QString homeChannelViewScreen(HomeChannelView view) {
  switch (view) {
    case HomeChannelView::activityHome:
      return QStringLiteral("qrc:/qt-project.org/imports/Korvella/Activity/LandscapeActivityHomePage.qml");
    case HomeChannelView::channelVideoRoom:
      return QStringLiteral("qrc:/qt-project.org/imports/Korvella/VideoRoom/DesktopChannelVideoRoomPage.qml");
    case HomeChannelView::circleHome:
      return QStringLiteral("qrc:/qt-project.org/imports/Korvella/Circle/CircleHomePage.qml");
    case HomeChannelView::questionHome:
      return QStringLiteral("qrc:/qt-project.org/imports/Korvella/QuestionAnswer/LandscapeQuestionHomePage.qml");
    default: return {};
  }
}

}  // namespace korvella::routes
