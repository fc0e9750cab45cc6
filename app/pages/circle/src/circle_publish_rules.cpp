/*
 * Turns an editor's state into either a warning or a post, first for media posts, then for
 * rich-text articles. For a media edit, mediaPostStart gives the starting state, mediaPostChanged
 * compares a later state with it, and mediaDraftPost builds the post from the later one. The
 * checks return the text to show, with an empty string meaning pass, so the order of their tests
 * decides which warning the user sees. Both builders copy an edited post before writing to it, so
 * the caller's PostModel keeps its fields. Nothing is remembered between calls.
 */
#include "app/pages/circle/src/circle_publish_rules.h"

#include <QtCore/QTextBoundaryFinder>

#include <algorithm>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::circle {

// The finder starts at 0 and each step returns the next boundary, or -1 past the end, which ends
// the loop. Empty text therefore gives 0.
int graphemeCount(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int count = 0;
  while (finder.toNextBoundary() > 0) ++count;
  return count;
}

// A type such as "video/mp4" matches by substring. An attachment without a content type is neither
// video nor image, so editTypeRefusal lets it through.
bool isVideoMedia(const models::AttachmentStruct& a) {
  return a.contentType && a.contentType->find("video") != std::string::npos;
}
bool isImageMedia(const models::AttachmentStruct& a) {
  return a.contentType && a.contentType->find("image") != std::string::npos;
}

QString mediaPostCheck(const std::vector<models::AttachmentPtr>& media, const QString& title, const QString& shownContent) {
  const auto& t = l10n::tr();
  if (media.empty()) return t.circleMediaNoMedia();
  // This comes before the count check, so a video followed by nine pictures gets the one-video
  // warning and not the one about nine images.
  if (media.front() && isVideoMedia(*media.front()) && media.size() >= 2) return t.circleMediaOneVideo();
  if (media.size() > size_t(kMediaPostMaxImages)) return t.circleMediaNineImages();
  if (graphemeCount(title) > kMediaPostTitleMax) return t.circleMediaTitleTooLong();
  if (shownContent.size() > kMediaPostContentMax) return t.circleMediaContentTooLong();
  return {};
}

QString editTypeRefusal(const models::PostPtr& edited, const std::vector<models::AttachmentPtr>& list) {
  // A new post has no type to protect, so its picks are not limited here.
  if (!edited) return {};
  const auto& t = l10n::tr();
  const bool videoPost = edited->postType == models::PostAttachmentType::video;
  for (const auto& a : list) {
    if (!a) continue;
    if (videoPost && isImageMedia(*a)) return t.circleMediaVideoPostNoImages();
    if (!videoPost && isVideoMedia(*a)) return t.circleMediaImagePostNoVideo();
  }
  return {};
}

namespace {
// A topic with an empty name counts as no topic, which lets mediaPostStart fall back from the
// post's topic to the opener's.
std::optional<models::TopicModel> named(const std::optional<models::TopicModel>& topic) {
  if (topic && !topic->name.empty()) return topic;
  return std::nullopt;
}
std::optional<std::string> topicIdOf(const std::optional<models::TopicModel>& topic) {
  if (!topic) return std::nullopt;
  return topic->topicId;
}
}  // namespace

MediaPostEdit mediaPostStart(const models::CircleParamBean& bean) {
  MediaPostEdit start;
  const auto& post = bean.postModel;
  if (post) {
    start.title = QString::fromStdString(post->title.value_or(""));
    start.markup = QString::fromStdString(post->content);
    start.visible = post->display;
    start.selectOriginal = post->selectOriginal.value_or(false);
  } else {
    start.selectOriginal = bean.selectOriginal.value_or(false);
  }
  start.topic = post && named(post->topic) ? post->topic : named(bean.topic);
  // The opener's media win over the post's attachments, even when the opener's list is present but
  // empty.
  if (bean.medias) {
    start.media = *bean.medias;
  } else if (post && post->attachments) {
    start.media = *post->attachments;
  }
  return start;
}

bool mediaPostChanged(const MediaPostEdit& start, const MediaPostEdit& now) {
  if (now.title != start.title || now.markup != start.markup) return true;
  // Only the ids are compared, so a topic whose name or counters differ is still the same choice.
  if (topicIdOf(now.topic) != topicIdOf(start.topic)) return true;
  if (now.visible != start.visible || now.selectOriginal != start.selectOriginal) return true;
  if (now.media.size() != start.media.size()) return true;
  // Media are compared position by position, so a new order alone is a change, and the first item
  // matters as it becomes the cover. The same pointer on both sides skips the costlier JSON
  // comparison.
  for (size_t i = 0; i < now.media.size(); ++i) {
    const auto& a = now.media[i];
    const auto& b = start.media[i];
    if (a == b) continue;
    // Compared with the local file too: two picks not yet uploaded differ only there.
    if (!a || !b || a->toJsonIncludingLocalPath() != b->toJsonIncludingLocalPath()) return true;
  }
  return false;
}

models::PostPtr mediaDraftPost(const models::PostPtr& edited, const std::string& userId, const MediaPostEdit& now,
                               std::vector<std::string> mentions, std::vector<std::string> mentionRoles) {
  auto post = edited ? std::make_shared<models::PostModel>(*edited) : std::make_shared<models::PostModel>();
  if (!edited) {
    post->postId.clear();
    post->author = models::UserStruct{};
    post->author.userId = userId;
  }
  post->title = now.title.toStdString();
  post->content = now.markup.trimmed().toStdString();
  post->display = now.visible;
  post->topic = now.topic;
  // topicId repeats the id inside topic; both are set together, and both are cleared when no topic
  // is chosen.
  post->topicId = now.topic ? std::optional<std::string>(now.topic->topicId) : std::nullopt;
  post->attachments = now.media;
  post->cover = now.media.empty() ? nullptr : now.media.front();
  post->mentions = std::move(mentions);
  post->mentionRoles = std::move(mentionRoles);
  post->selectOriginal = now.selectOriginal;
  // The first item alone decides the type; an empty list or a null first item gives an image post.
  post->postType = !now.media.empty() && now.media.front() && isVideoMedia(*now.media.front())
                       ? models::PostAttachmentType::video
                       : models::PostAttachmentType::image;
  return post;
}

}  // namespace korvella::circle

namespace korvella::circle {

QString richTextPostCheck(bool hasCover, const QString& title, const QString& plainText, bool isPublish) {
  const auto& t = l10n::tr();
  // White space around the title does not count towards the limit, and a title of nothing but
  // white space is refused as missing when publishing. With isPublish false the same title passes.
  const QString trimmed = title.trimmed();
  if (isPublish && !hasCover) return t.circleRichTextNoCover();
  if (isPublish && trimmed.isEmpty()) return t.circleRichTextNoTitle();
  if (graphemeCount(trimmed) > kMediaPostTitleMax) return t.circleMediaTitleTooLong();
  if (plainText.size() > kMediaPostContentMax) return t.circleMediaContentTooLong();
  return {};
}

// An op such as {"insert": {"mention": "7"}, "attributes": {"sign": "!"}} yields "7" for the sign
// "!" and nothing for "&". Ops of another shape are skipped, so plain text and pictures do no
// harm. The linear search keeps the order of first mention while dropping repeats.
std::vector<std::string> richTextMentionIds(const models::RichTextDelta& body, std::string_view sign) {
  std::vector<std::string> ids;
  for (const Json& op : body.operations()) {
    if (!op.is_object() || !op.contains("insert") || !op["insert"].is_object()) continue;
    const Json& insert = op["insert"];
    if (!insert.contains("mention") || !insert["mention"].is_string()) continue;
    const Json* attributes = op.contains("attributes") && op["attributes"].is_object() ? &op["attributes"] : nullptr;
    if (!attributes || !attributes->contains("sign") || (*attributes)["sign"] != sign) continue;
    const std::string id = insert["mention"].get<std::string>();
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

models::PostPtr richTextDraftPost(const models::PostPtr& edited, const std::string& userId, const RichTextPostEdit& now) {
  auto post = edited ? std::make_shared<models::PostModel>(*edited) : std::make_shared<models::PostModel>();
  if (!edited) {
    post->postId.clear();
    post->author = models::UserStruct{};
    post->author.userId = userId;
  } else {
    // A copied post may carry a narrower visibility; an edited article is always set back to all.
    post->display = models::PostVisible::all;
  }
  post->title = now.title.trimmed().toStdString();
  // The body is stored twice, as JSON text and as a delta; both must come from the same now.body
  // to agree.
  post->content = now.body.toJson().dump();
  post->contentDelta = now.body;
  post->topic = now.topic;
  post->topicId = now.topic ? std::optional<std::string>(now.topic->topicId) : std::nullopt;
  post->attachments = now.covers;
  post->cover = now.covers.empty() ? nullptr : now.covers.front();
  post->mentions = richTextMentionIds(now.body, "!");
  post->mentionRoles = richTextMentionIds(now.body, "&");
  post->selectOriginal = now.selectOriginal;
  post->postType = models::PostAttachmentType::richText;
  return post;
}

}  // namespace korvella::circle
