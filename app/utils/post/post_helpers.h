// Opening a post, the media limit of the post editors, the roles a post mentions and the menus of an answer.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/routes/src/route_pages.h"
#include "data_access_layer/src/models/content/post.h"

namespace korvella::provider {
class Container;
}

namespace korvella::post {

// The post page (the video gallery for a loaded video post off the desktop); replacing the current page or on
// top of it. Completes when that navigation does (a pushed page when it closes).
QCoro::Task<> openCircleDetail(routes::OpenPostDetailParams params, std::optional<QString> commentId = std::nullopt,
                               bool replacePage = false);

// A video excludes anything else, and at most 9 are chosen; only the first attachment's kind counts.
bool canAddMedia(const std::vector<models::PostAttachmentType>& chosen);
// The warning the editors show when canAddMedia refuses.
QString cannotAddMediaWarning(const std::vector<models::PostAttachmentType>& chosen);
void showCannotAddMediaWarning(const std::vector<models::PostAttachmentType>& chosen);

// Ids of the roles mentioned as "@{&digits}", each once, in order of first mention.
std::vector<QString> getMentionRoles(const QString& content);

// One entry of an answer's menu.
struct AnswerMenuItem {
  enum class Kind { remove, report };
  Kind kind;
  QString label;
  char32_t icon;
  bool dangerous;
  std::function<QCoro::Task<>()> action;
};

// What the answer actions reach; unset members take the process's own.
struct AnswerMenuPorts {
  std::function<QCoro::Task<bool>()> confirmDelete;  // true for OK
  std::function<QCoro::Task<>(std::string channelId, std::string postId, std::string answerId)> deleteAnswer;
  std::function<QCoro::Task<>(std::string channelId, std::string communityId, std::string questionId,
                              std::string answerId, std::string userId)>
      reportAnswer;
  std::function<void(const QString& text)> successToast;
  // The manageMessages right of the current user in the channel.
  std::function<bool(const std::string& communityId, const std::string& channelId)> canManage;
};
AnswerMenuPorts& answerMenuPorts();

// "Delete" for the author and for managers; "Report" for everyone but the author. The report names the
// answer's author.
std::vector<AnswerMenuItem> getAnswerShareItems(const models::PostModel& question, const models::CommentModel& answer,
                                                std::function<void()> onCallback = {});

// One entry of an answer's desktop context menu.
struct AnswerWebEntry {
  enum class Kind { copyLink, shareToFriend, shareToChannel, divider, item };
  Kind kind;
  QString label;
  char32_t icon = 0;
  bool dangerous = false;
  std::function<QCoro::Task<>()> action;
};

// "Copy Link" (then the repost event "link"), share to friends, share to channels, a divider, then the items of
// getAnswerShareItems.
std::vector<AnswerWebEntry> getWebAnswerSharedItem(provider::Container& container, const QString& link,
                                                   const models::PostModel& question,
                                                   const models::CommentModel& answer,
                                                   std::function<void()> onCallback = {});

}  // namespace korvella::post
