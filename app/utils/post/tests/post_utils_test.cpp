// Mentions, rich-text media, media identity and comment quotes as tables.
#include <gtest/gtest.h>

#include "app/utils/post/comment_utils.h"
#include "app/utils/post/post_utils.h"

namespace korvella::app::post {
namespace {

// An id needs at least one digit and nothing but digits, so "@{!}" and "@{!12a}" give nothing.
// Repeats keep their first place: 9, 7, 9 becomes 9, 7. "@{&45}" is a role and is left to
// getMentionRoles.
TEST(GetMentionUsers, UsersOnceInOrderRolesSkipped) {
  struct Case {
    const char* content;
    std::vector<QString> want;
  };
  const Case cases[] = {
      {"@{!123} hi @{&45} and @{!123} again", {"123"}},
      {"@{!} nothing", {}},
      {"@{!9}@{!7}@{!9}", {"9", "7"}},
      {"@{!12a}", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(getMentionUsers(QString::fromUtf8(c.content)), c.want) << c.content;
}

// Six operations give three media. Plain text, an embed with neither image nor video, and the
// delete without an insert are skipped and must not throw. Sizes may be numbers or numeric text:
// the height "30" is read as 30.
TEST(GetRichTextMedias, ImagesAndVideosInDocumentOrder) {
  const Json delta = Json::parse(R"([
    {"insert": "plain text\n"},
    {"insert": {"mention": "x"}},
    {"insert": {"image": "a.png"}, "attributes": {"width": 40, "height": "30", "id": "i1"}},
    {"insert": {"video": "v.mp4"}, "attributes": {"poster": "p.png", "width": 10}},
    {"insert": {"image": "both.png", "video": "both.mp4"}},
    {"delete": 3}
  ])");
  const auto medias = getRichTextMedias(delta);
  ASSERT_EQ(medias.size(), 3u);
  EXPECT_EQ(medias[0].type, MediaType::image);
  EXPECT_EQ(medias[0].url, "a.png");
  EXPECT_EQ(medias[0].width, 40);
  EXPECT_EQ(medias[0].height, 30);
  EXPECT_EQ(medias[0].id, QString("i1"));
  EXPECT_EQ(medias[1].type, MediaType::video);
  EXPECT_EQ(medias[1].poster, QString("p.png"));
  EXPECT_EQ(medias[1].width, 10);
  EXPECT_EQ(medias[1].height, 0);  // the missing one of a given size
  // Both keys: the image's address, the video's type; no size at all: 0 x 0.
  EXPECT_EQ(medias[2].url, "both.png");
  EXPECT_EQ(medias[2].type, MediaType::video);
  EXPECT_EQ(medias[2].width, 0);
  EXPECT_EQ(medias[2].height, 0);
  EXPECT_TRUE(getRichTextMedias(Json::parse(R"([{"insert": "only text"}])")).empty());
}

// An empty id counts as no id, so the address identifies the file until a real id is set.
TEST(MediaIdentity, IdElseAddress) {
  models::AttachmentStruct a;
  a.uploadedFilename = "media/x.png";
  a.id = "";
  EXPECT_EQ(mediaIdentity(a), "media/x.png");
  a.id = "abc";
  EXPECT_EQ(mediaIdentity(a), "abc");
  a.contentType = "video/mp4";
  EXPECT_EQ(toMedia(a).type, MediaType::video);
  a.contentType.reset();  // taken as a picture
  EXPECT_EQ(toMedia(a).type, MediaType::image);
}

// Builds a comment from its id and its two quotes, the ids of the comments above it. The author is
// always user 7, which the reply test below expects.
models::CommentModel comment(std::string id, std::optional<std::string> l1, std::optional<std::string> l2) {
  models::CommentModel c;
  c.commentId = std::move(id);
  c.quoteL1 = std::move(l1);
  c.quoteL2 = std::move(l2);
  c.author.userId = "7";
  return c;
}

// The root is the first quote, or the comment's own id when that quote is missing or empty. The
// second quote is empty when answering level one, the answered comment's id at level two, and the
// inherited quote below that: answering c3, which quotes c1 and c2, gives c1 and c2 again, so
// replies never nest deeper.
TEST(ReplyQuotes, LevelsOneTwoAndDeeper) {
  struct Case {
    const char* name;
    models::CommentModel answered;
    std::optional<std::string> root, l2;
  };
  const Case cases[] = {
      {"level one", comment("c1", std::nullopt, std::nullopt), "c1", std::nullopt},
      {"level one, empty quotes", comment("c1", "", ""), "c1", std::nullopt},
      {"level two", comment("c2", "c1", std::nullopt), "c1", "c2"},
      {"deeper", comment("c3", "c1", "c2"), "c1", "c2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolveReplyRootId(&c.answered), c.root) << c.name;
    EXPECT_EQ(replyQuoteL2(&c.answered), c.l2) << c.name;
  }
  EXPECT_EQ(resolveReplyRootId(nullptr), std::nullopt);
  // Uses the "deeper" row by its index, so rows added before it would change what is built. The
  // mention of user 5 must be taken from the text itself.
  const auto built = buildInputComment(std::nullopt, "ch", "p", &cases[3].answered, "hi @{!5}", "c1");
  EXPECT_EQ(built.quoteL1, std::optional<std::string>("c1"));
  EXPECT_EQ(built.quoteL2, std::optional<std::string>("c2"));
  EXPECT_EQ(built.mentions, (std::optional<std::vector<std::string>>{{"5"}}));
  EXPECT_EQ(built.commentId, "");
}

// The text and the word for the attachment are joined by one space. With empty text the word
// stands alone without a leading space, and without attachments only the text remains.
TEST(BuildInputReply, ContentAndMediaWord) {
  auto withAttachment = [](std::string content, std::optional<std::string> type) {
    models::CommentModel c = comment("c", std::nullopt, std::nullopt);
    c.content = std::move(content);
    // No type means no attachment list at all, rather than an attachment of unknown type.
    if (type) {
      auto a = std::make_shared<models::AttachmentStruct>();
      a->contentType = *type;
      c.attachments = std::vector<models::AttachmentPtr>{a};
    }
    return c;
  };
  struct Case {
    models::CommentModel c;
    QString want;
  };
  const Case cases[] = {{withAttachment("word", "video/mp4"), "word Video"},
                        {withAttachment("", "image/png"), "Image"},
                        {withAttachment("just text", std::nullopt), "just text"}};
  for (const auto& c : cases) {
    const auto reply = buildInputReply(&c.c);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->content, c.want);
    EXPECT_EQ(reply->userId, "7");
  }
  EXPECT_FALSE(buildInputReply(nullptr));
}

}  // namespace
}  // namespace korvella::app::post
