// Which actions a circle post or a question offers the signed-in user, as share-sheet items and as the desktop
// "more" menu, and the share targets every shared link gets.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/channel_type.h"
#include "data_access_layer/src/models/content/post.h"

namespace korvella::share {

// ---- post actions ----

enum class PostAction { pinToggle, edit, questionVisibility, featureToggle, heat, showHide, remove, report };

struct PostFacts {
  bool isQuestion = false;
  bool mayManage = false;  // manageMessages for a question, manageCircle for a circle post
  bool mayPost = false;    // sendContent for a question, postCircle for a circle post
  bool own = false;
  bool pinned = false;
  bool featured = false;  // a question's recommendAt above 0
  bool hot = false;       // a circle post's heat end after now
  bool shown = true;      // a circle post's recommend; absent counts as shown
  bool displayAll = true;
  bool desktopOs = true;
  bool mobileBrowser = false;
};

struct PostItem {
  PostAction action;
  QString label;
  int glyph = 0;
  bool dangerous = false;
  // The heat item of a post that is hot: the desktop menu offers durations only for one that is not.
  bool hot = false;
  bool operator==(const PostItem&) const = default;
};

// All bits of `permission` are held.
constexpr bool hasAllBits(uint64_t held, uint64_t permission) { return (held & permission) == permission; }
// Heat ends `recommendAt` seconds after the epoch; none at 0 or absent.
bool isHot(std::optional<int64_t> recommendAt, int64_t nowMs);
PostFacts postFacts(const models::PostModel& post, bool isQuestion, bool questionTop, uint64_t permissions,
                    const std::string& me, int64_t nowMs, bool desktopOs, bool mobileBrowser);

std::vector<PostItem> postItems(const PostFacts& facts);

// Turning on the pin or the feature of a question not visible to everyone is refused before any request.
bool refusedBeforeRequest(const PostFacts& facts, PostAction action);
// The warning a failed pin toggle adds: the limit for code 1001, else the service's message (none when empty).
std::optional<QString> pinFailureToast(int code, const QString& message);

// ---- the desktop "more" menu ----

struct HeatDuration {
  QString label;
  int64_t seconds;
};
std::vector<HeatDuration> heatDurations();
// The hotTime a chosen duration sends: 0 (cancel) while the post is hot at that moment.
int64_t heatChoice(bool hotNow, int64_t seconds);

enum class WebEntryKind { copyLink, shareToFriend, shareToChannel, divider, item, heatSubmenu };
struct WebMenuEntry {
  WebEntryKind kind;
  std::optional<PostItem> item;
};
// The four share entries and a divider, then one per item; a circle post's "Increase heat" becomes the
// submenu of durations (recognised by its action and state, not its label).
std::vector<WebMenuEntry> webPostMenu(const std::vector<PostItem>& items);

// ---- common share targets ----

enum class ShareTarget { copyLink, channel, friendShare, telegram, facebook, twitter };
struct ShareTargetItem {
  ShareTarget target;
  QString title;
  int glyph = 0;             // 0 when a picture is drawn instead
  QString picture;           // asset path
  QString bgToken;           // colour token of the round tile; empty for a picture
};
// A desktop operating system ends the list after Telegram.
std::vector<ShareTargetItem> commonShareItems(bool desktopOs);
// "Share to" and the target: a space between them, except in Chinese, which writes none.
QString shareToLabel(const QString& target);
// The word the repost event names the target with.
QString repostWord(ShareTarget target);
// A repost event is sent only with a post id, and only for a circle or question channel.
bool sendsRepostEvent(const std::optional<std::string>& postId, bool circleOrQuestionChannel);

// The channel picker's channels: text and announcement channels the user may view, in the order given.
struct ShareChannelFacts {
  std::string channelId;
  models::ChannelType type = models::ChannelType::text;
  bool canView = false;
};
std::vector<std::string> shareableChannels(const std::vector<ShareChannelFacts>& displayOrder);

// The outside apps' share addresses, the link percent-encoded in the query.
QUrl telegramShareUrl(const QString& link);
QUrl facebookShareUrl(const QString& link);
QUrl twitterShareUrl(const QString& link);

// The panel hint above the share sheet's header.
struct ShareHint {
  bool gapOnly = false;
  bool showTitle = false;
  bool showWarning = false;
  bool operator==(const ShareHint&) const = default;
};
constexpr int64_t kPublicCommunityFlag = 0x10;
ShareHint shareHint(const QString& title, std::optional<int64_t> communityFlags);

}  // namespace korvella::share
