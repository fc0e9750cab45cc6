// Opening a channel by its id: the one routine every list, search result, notification, link and pin goes
// through, with the visitor guard, the jump to a message and the media previewer of a message.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/global/global_selection.h"
#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/message.h"
#include "data_access_layer/src/models/report_bodies.h"

namespace korvella::provider {
class Container;
}
namespace korvella::router {
class Router;
}

namespace korvella::opening {

// What opening reaches outside itself. Unset members take the process's own; parts of other screens that are
// not in this build log and do nothing.
struct OpeningPorts {
  std::function<router::Router*()> router;             // the navigator
  std::function<void(const QString& text)> infoToast;  // the info toast
  std::function<void()> showNoPermissionDialog;
  std::function<void()> showQrDownloadDialog;
  std::function<void(const std::string& communityId, const QDateTime& until)> showMutedVoiceNotice;
  std::function<void(int tab)> selectHomeTab;  // the home screen's tab
  std::function<void()> gotoHomeWindow;        // the home page view's channel window
  std::function<void(const models::ChannelStruct& channel)> reportChannelView;
  std::function<void(models::ReportEnum kind, const std::string& channelId)> reportChannelEvent;
  std::function<void(const std::string& communityId, const std::string& channelId)> openQuestionHome;
  std::function<void(const std::string& communityId, const std::string& channelId)> openCircleTopicPage;
  // Voice channels on mobile layouts: whether the user is in the channel's call, re-entering it, the member sheet.
  std::function<bool(const std::string& channelId)> isCallIn;
  std::function<void(const std::string& channelId)> reenterVoiceRoom;
  std::function<void(const std::string& channelId)> showVoiceMemberListSheet;
  // Opens a link channel's link: outside addresses through the redirect check, others along the link chain.
  std::function<QCoro::Task<>(QString link)> handleLink;
  // The device clock the ban end is compared with.
  std::function<QDateTime()> now;
  // The desktop gallery of a message's media; with a message its forward action sends the item shown.
  std::function<QCoro::Task<>(std::vector<models::AttachmentPtr> media, int index, models::MessagePtr message)>
      showDesktopGallery;
};
OpeningPorts& openingPorts();

struct OpenChannelOptions {
  bool isCurrentShowToast = false;
  bool showNoPermissionTip = true;
};

// Decides from the id alone what opening means and does it; a missing channel ends quietly, refused access in
// a toast or a dialog. Never throws.
QCoro::Task<> openChannel(std::string channelId, provider::Container& container, OpenChannelOptions options = {});

// The direct conversation with the user, made when there is none yet, then opened; a failure has been shown by
// the conversation store.
QCoro::Task<> openDirectMessageWith(std::string userId);

// Whether the user may act in the community of `context`; otherwise the info toast asks to join first.
bool checkCommunityOperate(const bl::CommunityAndChannelContext* context);

// Where the channel's list opens next: a list on screen jumps at once, otherwise the message is kept as the
// list's starting message (none clears it).
void setChannelInitMessageId(const std::string& channelId, std::optional<int64_t> messageId,
                             std::optional<std::string> communityId, provider::Container& container);

// A message picked (in the pin list, a search): back to the conversation when it is on the stack, then the
// channel at that message.
void toMessageListPage(provider::Container& container, const std::optional<std::string>& communityId,
                       const std::string& channelId, int64_t messageId);

// The channel's pinned-message page; a message picked there (its id as the page's result) opens the
// conversation at it, unless `mounted` says the caller has gone meanwhile.
QCoro::Task<> openChatPinList(provider::Container& container, std::string channelId,
                              std::optional<std::string> communityId, std::function<bool()> mounted = {});

// The community's channel as a visitor.
QCoro::Task<> openVisitorChannel(models::ChannelPtr channel, provider::Container& container);

// The home pane of the channel ("" for the community without one).
void navigateToChannelWindow(const std::string& channelId, const std::string& communityId,
                             std::optional<models::ChannelType> type, provider::Container& container);

// The media the previewer shows: `mediaList`, else the image and video attachments of the message.
std::vector<models::AttachmentPtr> previewMedia(const std::vector<models::AttachmentPtr>& mediaList,
                                                const models::MessagePtr& message);
struct MediaPreviewOptions {
  std::vector<models::AttachmentPtr> mediaList;
  models::MessagePtr message;
  QString heroPrefix;
  // The conversation's media key (encrypted conversations).
  QString base64Key;
};
// Completes at once with nothing when there is nothing to show (no media, an item without content type).
// On the phone layout a message's media open in the chat gallery; its result is the route's (the text
// "locateToMessage" when the user went back to the message).
QCoro::Task<std::optional<QVariant>> openMediaPreviewer(int index, MediaPreviewOptions options);

}  // namespace korvella::opening
