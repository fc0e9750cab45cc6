// What the media post editor decides without a screen: the checks before publishing, whether the edit differs
// from where it started, and the post its draft keeps.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data_access_layer/src/models/content/circle_records.h"
#include "data_access_layer/src/models/content/post.h"

namespace korvella::circle {

inline constexpr int kMediaPostMaxImages = 9;
inline constexpr int kMediaPostTitleMax = 100;
inline constexpr int kMediaPostContentMax = 5000;

// User-perceived characters: an emoji of two UTF-16 units or a letter with its accent counts once.
int graphemeCount(const QString& text);

bool isVideoMedia(const models::AttachmentStruct& a);
bool isImageMedia(const models::AttachmentStruct& a);

// The first failing check's warning, empty when the post may go. `shownContent` is the main text as displayed
// (mentions as names): its length counts UTF-16 units.
QString mediaPostCheck(const std::vector<models::AttachmentPtr>& media, const QString& title, const QString& shownContent);

// Picks that would change the type of an edited post are refused; empty when the list may be taken.
QString editTypeRefusal(const models::PostPtr& edited, const std::vector<models::AttachmentPtr>& list);

// What an edit holds; the editor starts from the post (or the opener's topic and media) and compares against it.
struct MediaPostEdit {
  QString title;
  QString markup;
  std::optional<models::TopicModel> topic;
  models::PostVisible visible = models::PostVisible::all;
  bool selectOriginal = false;
  std::vector<models::AttachmentPtr> media;
};
MediaPostEdit mediaPostStart(const models::CircleParamBean& bean);
bool mediaPostChanged(const MediaPostEdit& start, const MediaPostEdit& now);

// The post a draft keeps: an edit keeps every field of its post but the edited ones; a new post is the user's
// with an empty id. The markup is stored trimmed, the title as typed.
models::PostPtr mediaDraftPost(const models::PostPtr& edited, const std::string& userId, const MediaPostEdit& now,
                               std::vector<std::string> mentions, std::vector<std::string> mentionRoles);

}  // namespace korvella::circle

namespace korvella::circle {

// The long article's checks, in the order the user is told of them. `plainText` is the body as plain text with
// its pictures, videos, emoji and mentions as their placeholders; UTF-16 units are counted. Saving on close
// (`isPublish` false) checks only the lengths.
QString richTextPostCheck(bool hasCover, const QString& title, const QString& plainText, bool isPublish = true);

// Ids of the members ("!") or roles ("&") a body mentions, first mention first, each once.
std::vector<std::string> richTextMentionIds(const models::RichTextDelta& body, std::string_view sign);

// What the long article's draft keeps: an edit stays the post it was (its id too), a new one is the user's with
// an empty id. The title is stored trimmed.
struct RichTextPostEdit {
  QString title;
  models::RichTextDelta body;
  std::optional<models::TopicModel> topic;
  std::vector<models::AttachmentPtr> covers;
  bool selectOriginal = false;
};
models::PostPtr richTextDraftPost(const models::PostPtr& edited, const std::string& userId, const RichTextPostEdit& now);

}  // namespace korvella::circle
