// The media post editor's decisions: the checks before publishing, the change test and the draft's post.
#include "app/pages/circle/src/circle_publish_rules.h"

#include <gtest/gtest.h>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::circle {
namespace {

// Two calls with the same arguments give attachments with equal contents but separate objects; a
// test that needs a different file passes another name.
models::AttachmentPtr media(const char* type, const char* file = "a") {
  auto a = std::make_shared<models::AttachmentStruct>();
  a->filename = file;
  a->contentType = type;
  a->localFile = QStringLiteral("/tmp/") + QString::fromLatin1(file);
  return a;
}
// Names run i0, i1 and so on, so that dropping or swapping entries really alters the list.
std::vector<models::AttachmentPtr> images(int n) {
  std::vector<models::AttachmentPtr> out;
  for (int i = 0; i < n; ++i) out.push_back(media("image/png", ("i" + std::to_string(i)).c_str()));
  return out;
}

// An empty warning means the post may go out. Limits are inclusive, hence the pairs at 9 and 10
// images, 100 and 101 characters, 5000 and 5001 units. The two measures part on emoji: 100 of them
// are 200 UTF-16 units yet pass as a title, while 2501 in the text make 5002 units and are
// refused.
TEST(CirclePublishRules, ChecksRefuseInOrderAndCountTitleGraphemesButTextUnits) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units, one character
  ASSERT_EQ(emoji.size(), 2);
  const QString accented = QStringLiteral("e\u0301");         // a letter and its combining accent
  struct Case {
    const char* name;
    std::vector<models::AttachmentPtr> media;
    QString title, content, warning;
  } cases[] = {
      {"no media", {}, {}, {}, "Please select a media file first"},
      {"video and one more", {media("video/mp4"), media("image/png", "b")}, {}, {}, "Only one video can be selected at most"},
      {"ten images", images(10), {}, {}, "Only 9 images can be selected at most"},
      {"nine images", images(9), {}, {}, ""},
      {"one video", {media("video/mp4")}, {}, {}, ""},
      {"101-character title", images(1), QString(101, 'a'), {}, "The length of the title cannot exceed 100"},
      {"100 characters", images(1), QString(100, 'a'), {}, ""},
      {"100 emoji pass as a title", images(1), emoji.repeated(100), {}, ""},
      {"100 accented letters", images(1), accented.repeated(100), {}, ""},
      {"5001 units of text", images(1), {}, QString(5001, 'x'), "The length of the main text cannot exceed 5000"},
      {"5000 units", images(1), {}, QString(5000, 'x'), ""},
      {"2500 emoji are 5000 units", images(1), {}, emoji.repeated(2500), ""},
      {"2501 emoji are 5002 units", images(1), {}, emoji.repeated(2501), "The length of the main text cannot exceed 5000"},
  };
  for (const auto& c : cases) EXPECT_EQ(mediaPostCheck(c.media, c.title, c.content), c.warning) << c.name;
  // Five UTF-16 units, 2 + 2 + 1, but three characters to a reader.
  EXPECT_EQ(graphemeCount(emoji + accented + "a"), 3);
}

TEST(CirclePublishRules, AnEditKeepsItsPostsType) {
  auto videoPost = std::make_shared<models::PostModel>();
  videoPost->postType = models::PostAttachmentType::video;
  // Its type is left at the default, which the checks below treat as an image post.
  auto imagePost = std::make_shared<models::PostModel>();
  EXPECT_EQ(editTypeRefusal(videoPost, {media("image/jpeg")}),
            "This post is of video type, and images cannot be selected when re editing");
  // One video among the files is enough for a refusal, even with an image beside it.
  EXPECT_EQ(editTypeRefusal(imagePost, {media("image/png"), media("video/mp4", "v")}),
            "This post is of image type and cannot be re edited with video images");
  EXPECT_EQ(editTypeRefusal(videoPost, {media("video/mp4")}), "");
  // Without a post being edited there is no type to keep, so even a mixed list passes here;
  // mediaPostCheck() is what refuses that mix.
  EXPECT_EQ(editTypeRefusal(nullptr, {media("video/mp4"), media("image/png")}), "");
}

TEST(CirclePublishRules, ChangeTestComparesAgainstWhereTheEditStarted) {
  auto post = std::make_shared<models::PostModel>();
  post->postId = "p1";
  post->title = "Title";
  post->content = "Body @{!7}";
  post->topic = models::TopicModel{.name = "News", .topicId = "t1"};
  post->attachments = images(2);
  models::CircleParamBean bean;
  bean.postModel = post;
  // The snapshot that later states are compared with. The comparison is by value rather than by a
  // "touched" flag, which is why restoring the title below counts as unchanged.
  const MediaPostEdit start = mediaPostStart(bean);
  EXPECT_EQ(start.topic->topicId, "t1");
  EXPECT_FALSE(mediaPostChanged(start, start)) << "an untouched edit";

  MediaPostEdit now = start;
  now.title = "Title!";
  EXPECT_TRUE(mediaPostChanged(start, now));
  now.title = "Title";
  EXPECT_FALSE(mediaPostChanged(start, now)) << "changed and changed back";

  // Each edit alters one thing alone, so a field left out of the comparison fails under its own
  // index. A trailing space in the markup counts as a change even though mediaDraftPost() trims
  // the content.
  const std::function<void(MediaPostEdit&)> edits[] = {
      [](MediaPostEdit& e) { e.markup += " "; },  // not trimmed
      [](MediaPostEdit& e) { e.topic.reset(); },
      [](MediaPostEdit& e) { e.visible = models::PostVisible::onlyMe; },
      [](MediaPostEdit& e) { e.selectOriginal = true; },
      [](MediaPostEdit& e) { e.media.pop_back(); },
      [](MediaPostEdit& e) { std::swap(e.media[0], e.media[1]); },
      // An equal copy is no change; a different file at the same place is.
      [](MediaPostEdit& e) { e.media[0] = media("image/png", "other"); },
  };
  for (size_t i = 0; i < std::size(edits); ++i) {
    // A fresh copy for each edit keeps them independent. The copied list still shares its
    // attachments with the start, so an edit must replace or move entries; writing through one
    // would alter both sides and hide the change.
    MediaPostEdit e = start;
    edits[i](e);
    EXPECT_TRUE(mediaPostChanged(start, e)) << "edit " << i;
  }
  MediaPostEdit copied = start;
  // A new object with the same contents: attachments are compared by what they hold, not by
  // address.
  copied.media[0] = std::make_shared<models::AttachmentStruct>(*start.media[0]);
  EXPECT_FALSE(mediaPostChanged(start, copied));

  // A new post: the opener's topic counts only when it has a name; handed media are the starting list.
  models::CircleParamBean fresh;
  // An id alone isn't enough: with an empty name the topic is dropped and the edit starts without
  // one.
  fresh.topic = models::TopicModel{.name = "", .topicId = "t9"};
  fresh.medias = images(1);
  fresh.selectOriginal = true;
  const MediaPostEdit s = mediaPostStart(fresh);
  EXPECT_FALSE(s.topic.has_value());
  EXPECT_EQ(s.media.size(), 1u);
  EXPECT_TRUE(s.selectOriginal);
}

// A new post takes its author from the given user id and has an empty post id. An edit keeps the
// id, author and like count of the post it came from, so the "42" passed for it has no effect on
// the author.
TEST(CirclePublishRules, DraftPostOfANewPostAndOfAnEdit) {
  MediaPostEdit now;
  now.title = "  Spaced  ";
  now.markup = "  Hello @{!7} @{&9}  ";
  now.topic = models::TopicModel{.name = "News", .topicId = "t1"};
  now.media = {media("video/mp4", "v")};
  // The last two lists are the mentioned users and roles, matching @{!7} and @{&9} in the markup,
  // which stays in the content as written.
  const auto fresh = mediaDraftPost(nullptr, "42", now, {"7"}, {"9"});
  EXPECT_EQ(fresh->postId, "");
  EXPECT_EQ(fresh->author.userId, "42");
  // The title keeps its outer spaces while the content on the next line loses them.
  EXPECT_EQ(fresh->title, "  Spaced  ");
  EXPECT_EQ(fresh->content, "Hello @{!7} @{&9}");
  EXPECT_EQ(fresh->topicId, "t1");
  EXPECT_EQ(fresh->postType, models::PostAttachmentType::video);
  EXPECT_EQ(*fresh->mentions, std::vector<std::string>{"7"});
  EXPECT_EQ(*fresh->mentionRoles, std::vector<std::string>{"9"});
  // Through its JSON text, as the draft table keeps it, the local file survives for the upload.
  const auto back = models::PostModel::fromJson(fresh->toJson());
  // Asserted rather than expected, because the next line reads the first attachment and would be
  // undefined on an empty list.
  ASSERT_TRUE(back->attachments && back->attachments->size() == 1);
  EXPECT_EQ(back->attachments->front()->localFile, QStringLiteral("/tmp/v"));

  auto edited = std::make_shared<models::PostModel>();
  edited->postId = "p1";
  edited->author.userId = "7";
  edited->likeNumber = 12;
  // The same edit now holds images and no topic: the type follows the media, from video to image,
  // and topicId ends up unset.
  now.media = images(2);
  now.topic.reset();
  const auto edit = mediaDraftPost(edited, "42", now, {}, {});
  EXPECT_EQ(edit->postId, "p1");
  EXPECT_EQ(edit->author.userId, "7");
  EXPECT_EQ(edit->likeNumber, 12);
  EXPECT_FALSE(edit->topicId.has_value());
  EXPECT_EQ(edit->postType, models::PostAttachmentType::image);
}


TEST(CircleRichTextRules, ChecksInOrderCountingTitleGraphemesAndBodyUnits) {
  // Expected warnings come from the localised strings, so these cases check which warning is
  // chosen, not its wording.
  const auto& t = l10n::tr();
  // A family emoji with skin tones: one character of many UTF-16 units.
  const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xF0\x9F\x8F\xBD\xE2\x80\x8D\xF0\x9F\x91\xA9");
  // 99 letters and one emoji make exactly 100 characters, though more than 100 units, so counting
  // units would wrongly refuse title100.
  const QString title100 = QString(99, QLatin1Char('t')) + family, title101 = title100 + QLatin1Char('x');
  const QString body5000(5000, QLatin1Char('b'));
  struct Case {
    const char* name;
    bool cover;
    QString title, body;
    // False when the editor is closing. The cover and title are then not required, but the length
    // limits still hold, as the "101 characters on close" case shows.
    bool publish;
    QString warning;
  } cases[] = {
      {"no cover, no title: the cover first", false, "", "", true, t.circleRichTextNoCover()},
      {"no cover", false, "a title", "", true, t.circleRichTextNoCover()},
      {"spaces only", true, "   ", "", true, t.circleRichTextNoTitle()},
      {"100 characters with an emoji", true, title100, "", true, ""},
      {"101 characters", true, title101, "", true, t.circleMediaTitleTooLong()},
      {"101 characters on close", false, title101, "", false, t.circleMediaTitleTooLong()},
      {"5000 units", true, "a", body5000, true, ""},
      {"5001 units", true, "a", body5000 + "b", true, t.circleMediaContentTooLong()},
      {"closing needs no cover nor title", false, "", "", false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(richTextPostCheck(c.cover, c.title, c.body, c.publish), c.warning) << c.name;
}

// The sign sorts the mentions: "!" goes to users and "&" to roles. User 7 is mentioned twice in
// the body and listed once.
TEST(CircleRichTextRules, DraftPostKeepsTheBodyMentionsAndTheEditsId) {
  const auto body = models::RichTextDelta::fromJson(Json::parse(R"([
    {"insert": "hi "}, {"insert": {"mention": "7"}, "attributes": {"sign": "!"}},
    {"insert": {"mention": "r1"}, "attributes": {"sign": "&"}}, {"insert": {"mention": "7"}, "attributes": {"sign": "!"}},
    {"insert": {"image": "https://x/a.png"}}, {"insert": "\n"}])"));
  RichTextPostEdit now{QStringLiteral("  Title  "), body, std::nullopt, images(1), true};
  const auto fresh = richTextDraftPost(nullptr, "42", now);
  EXPECT_EQ(fresh->postId, "");
  EXPECT_EQ(fresh->author.userId, "42");
  // Trimmed here, unlike the title of a media draft.
  EXPECT_EQ(fresh->title, "Title");
  // Both sides are compared as parsed JSON, so spacing in the stored text doesn't matter.
  EXPECT_EQ(Json::parse(fresh->content), body.toJson());
  EXPECT_EQ(fresh->mentions, std::vector<std::string>{"7"});
  EXPECT_EQ(fresh->mentionRoles, std::vector<std::string>{"r1"});
  EXPECT_EQ(fresh->postType, models::PostAttachmentType::richText);
  // The first of the edit's covers becomes the post's cover.
  EXPECT_EQ(fresh->cover, now.covers.front());

  auto published = std::make_shared<models::PostModel>();
  published->postId = "p9";
  published->author.userId = "5";
  published->display = models::PostVisible::onlyMe;
  const auto edit = richTextDraftPost(published, "42", now);
  EXPECT_EQ(edit->postId, "p9");
  EXPECT_EQ(edit->author.userId, "5");
  // Visibility isn't carried over from the published post as its id and author are: onlyMe went
  // in, and the draft comes out as all.
  EXPECT_EQ(edit->display, models::PostVisible::all);
}

}  // namespace
}  // namespace korvella::circle
