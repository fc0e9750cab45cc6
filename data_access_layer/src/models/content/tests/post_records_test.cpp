#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_access_layer/src/models/content/circle_records.h"
#include "data_access_layer/src/models/content/post.h"
#include "extensions/src/logger.h"

using namespace korvella;
using namespace korvella::models;

namespace {

const char* kAuthor = R"({"user_id":"9","nickname":"n"})";

Json post(const std::string& extra) {
  return Json::parse(std::string(R"({"post_id":"1","author":)") + kAuthor + (extra.empty() ? "" : "," + extra) + "}");
}

// The keys of `out` listed in `keys`, as one JSON text in that order.
std::string pick(const Json& out, const std::vector<std::string>& keys) {
  Json j = Json::object();
  for (const auto& k : keys) j[k] = out.contains(k) ? out[k] : Json("<absent>");
  return j.dump();
}

struct Captured {
  std::vector<std::string> lines;
  static void sink(log::Level level, std::string_view line, void* self) {
    if (level == log::Level::warning) static_cast<Captured*>(self)->lines.emplace_back(line);
  }
};

}  // namespace

struct PostRow {
  const char* label;
  std::string in;  // extra members of the post object
  std::vector<std::string> keys;
  std::string out;
};

TEST(PostModel, ReadsAndWritesRows) {
  const std::vector<PostRow> rows = {
      {"no post_type is image", "", {"post_type"}, R"({"post_type":"image"})"},
      {"unknown post_type", R"("post_type":"poll")", {"post_type"}, R"({"post_type":"unknown"})"},
      {"top 2", R"("top":2)", {"top"}, R"({"top":1})"},
      {"top 0", R"("top":0)", {"top"}, R"({"top":0})"},
      {"no top", "", {"top"}, R"({"top":0})"},
      {"recommend 1 is off", R"("recommend":1)", {"recommend"}, R"({"recommend":1})"},
      {"recommend 0 is on", R"("recommend":0)", {"recommend"}, R"({"recommend":0})"},
      {"recommend 2 is on", R"("recommend":2)", {"recommend"}, R"({"recommend":0})"},
      {"no recommend is on", "", {"recommend"}, R"({"recommend":0})"},
      {"created_at 0", R"("created_at":0)", {"created_at"}, R"({"created_at":"<absent>"})"},
      {"created_at real", R"("created_at":1700000000.7)", {"created_at"}, R"({"created_at":1700000000})"},
      {"empty cover", R"("cover":"")", {"cover"}, R"({"cover":"<absent>"})"},
      {"Null cover", R"("cover":"Null")", {"cover"}, R"({"cover":"<absent>"})"},
      {"empty attachments", R"("attachments":"")", {"attachments"}, R"({"attachments":"<absent>"})"},
      {"[] attachments", R"("attachments":"[]")", {"attachments"}, R"({"attachments":"[]"})"},
      {"attachment without address dropped",
       R"("attachments":"[{\"filename\":\"a\",\"size\":0,\"url\":\"\"},null]")",
       {"attachments"},
       R"({"attachments":"[]"})"},
      {"local attachment kept",
       R"("attachments":"[{\"filename\":\"a\",\"size\":0,\"url\":\"\",\"local_file\":\"/tmp/a.png\"}]")",
       {"attachments"},
       R"({"attachments":"[{\"filename\":\"a\",\"url\":\"\",\"size\":0,\"width\":100,\"height\":100,\"local_file\":\"/tmp/a.png\"}]"})"},
      {"defaults",
       "",
       {"content", "display", "has_video", "like_number", "community_id", "community_flags"},
       R"({"content":"","display":0,"has_video":0,"like_number":0,"community_id":"","community_flags":0})"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    auto p = PostModel::fromJson(post(r.in));
    EXPECT_EQ(pick(p->toJson(), r.keys), r.out);
  }
}

TEST(PostModel, KeyOrderFollowsTheFieldTable) {
  auto p = PostModel::fromJson(post(R"("title":"t","recommend_at":5,"mentions":["2"])"));
  const Json out = p->toJson();
  std::vector<std::string> keys;
  for (const auto& [k, v] : out.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"post_id", "author", "content", "post_type", "display", "has_video",
                                            "title", "top", "recommend_at", "like_number", "comment_number",
                                            "community_id", "channel_id", "mentions", "recommend", "community_flags"}));
}

TEST(PostModel, MalformedInputFails) {
  const std::vector<std::pair<const char*, std::string>> rows = {
      {"no post_id", R"({"author":{"user_id":"9"}})"},
      {"no author", R"({"post_id":"1"})"},
      {"numeric post_id", R"({"post_id":1,"author":{"user_id":"9"}})"},
      {"display outside table", post(R"("display":7)").dump()},
      {"has_video outside table", post(R"("has_video":3)").dump()},
      {"cover not JSON", post(R"("cover":"{oops")").dump()},
      {"cover an array", post(R"("cover":"[]")").dump()},
      {"attachments an object", post(R"("attachments":"{}")").dump()},
      {"topic without counters", post(R"("topic":{"name":"x","topic_id":"3"})").dump()},
      {"content a number", post(R"("content":5)").dump()},
  };
  for (const auto& [label, text] : rows) {
    SCOPED_TRACE(label);
    EXPECT_THROW(PostModel::fromJson(Json::parse(text)), RecordDecodeError);
  }
}

TEST(PostModel, RichTextDocument) {
  Captured cap;
  log::addSink(&Captured::sink, &cap);
  auto bad = PostModel::fromJson(post(R"("post_type":"richText","content":"secret words [")"));
  auto obj = PostModel::fromJson(post(R"("post_type":"richText","content":"{\"a\":1}")"));
  auto ops = PostModel::fromJson(post(R"("post_type":"richText","content":"[{\"insert\":\"hi\\n\"}]")"));
  auto plain = PostModel::fromJson(post(R"("content":"[{\"insert\":\"hi\\n\"}]")"));
  log::removeSink(&Captured::sink, &cap);

  EXPECT_FALSE(bad->contentDelta);
  ASSERT_EQ(cap.lines.size(), 1u);
  EXPECT_NE(cap.lines[0].find("Failed to parse richText"), std::string::npos);
  EXPECT_EQ(cap.lines[0].find("secret"), std::string::npos);
  ASSERT_TRUE(obj->contentDelta);
  EXPECT_EQ(obj->contentDelta->toJson().dump(), R"([{"insert":"\n"}])");
  ASSERT_TRUE(ops->contentDelta);
  EXPECT_EQ(ops->contentDelta->length(), 1u);
  EXPECT_FALSE(plain->contentDelta);
}

TEST(PostModel, CopyWithKeepsFlagsAndRederivesDocument) {
  auto p = PostModel::fromJson(post(R"("community_flags":48,"like_number":3)"));
  auto c = p->copyWith(
      {.content = R"([{"insert":"x\n"}])", .postType = PostAttachmentType::richText, .title = std::string("t")});
  EXPECT_EQ(c->communityFlags, 48);
  EXPECT_EQ(c->likeNumber, 3);
  EXPECT_EQ(c->title, "t");
  ASSERT_TRUE(c->contentDelta);
  EXPECT_FALSE(p->contentDelta);
  auto cleared = c->copyWith({.title = kClear});
  EXPECT_FALSE(cleared->title);
}

TEST(CommentModel, AliasesAndWrittenForm) {
  auto c = CommentModel::fromJson(
      Json::parse(std::string(R"({"comment_id":"c1","post_id":"5","thread_id":"7","author":)") + kAuthor + "}"));
  EXPECT_EQ(c.postId, "7");
  EXPECT_EQ(c.sendStatus, SendStatus::sent);
  const Json out = c.toJson();
  EXPECT_FALSE(out.contains("comments"));
  ASSERT_TRUE(out.contains("sub_answers"));
  EXPECT_TRUE(out["sub_answers"].is_null());
  EXPECT_EQ(out["thread_id"], "7");
  EXPECT_EQ(out["answer_id"], "c1");
  EXPECT_EQ(out.items().begin().key(), "comment_id");

  auto answer = CommentModel::fromJson(
      Json::parse(std::string(R"({"answer_id":"a1","thread_id":"7","author":)") + kAuthor +
                  R"(,"sub_answers":[{"answer_id":"a2","thread_id":"7","author":)" + kAuthor + "}]}"));
  EXPECT_EQ(answer.commentId, "a1");
  ASSERT_TRUE(answer.comments);
  ASSERT_EQ(answer.comments->size(), 1u);
  EXPECT_EQ((*answer.comments)[0].commentId, "a2");
  EXPECT_EQ(answer.toJson()["comments"], answer.toJson()["sub_answers"]);
  // Written and read back: the same text.
  EXPECT_EQ(CommentModel::fromJson(answer.toJson()).toJson().dump(), answer.toJson().dump());

  EXPECT_THROW(CommentModel::fromJson(Json::parse(std::string(R"({"post_id":"1","author":)") + kAuthor + "}")),
               RecordDecodeError);
}

TEST(CircleRecords, BodiesAndResults) {
  SendPostBody settings;
  settings.display = 1;
  EXPECT_EQ(settings.toJson().dump(), R"({"display":1})");
  EXPECT_EQ(SendCommentsBody{}.toJson().dump(), R"({"content":""})");
  EXPECT_EQ((CreateTopicBody{"c", "n", 2}).toJson().dump(),
            R"({"community_id":"c","name":"n","position":2,"type":12})");
  EXPECT_EQ((PositionTopicBody{{{"1", 0}, {"2", 1}}}).toJson().dump(),
            R"({"channels":[{"channel_id":"1","position":0},{"channel_id":"2","position":1}]})");
  EXPECT_THROW(UserPostListResult::fromJson(Json::parse(R"({"total":1})")), RecordDecodeError);
  EXPECT_TRUE(CircleMyPostModel::fromJson(Json::parse(R"({"total":1})")).list.empty());
  EXPECT_THROW(ResultModel::fromJson(Json::object()), RecordDecodeError);
  EXPECT_THROW(CreateTopicResponse::fromJson(Json::parse(R"({"channel_id":"1","name":"n"})")), RecordDecodeError);
}

TEST(CircleRecords, PageParameters) {
  CircleTabData publish{CircleListType::publish, std::string("Newest"), std::nullopt};
  CircleTabData recommend{CircleListType::recommend, std::string("Recommend"), std::nullopt};
  CircleTabData topic{CircleListType::topic, std::nullopt, TopicModel{"Cats", 0, 0, 0, "33", 1}};
  EXPECT_EQ(publish.topicId(), "publish");
  EXPECT_EQ(recommend.topicId(), "recommend");
  EXPECT_EQ(topic.topicId(), "33");
  EXPECT_EQ(topic.name(), "Cats");
  EXPECT_EQ(publish.name(), "Newest");

  CircleParamBean only;
  only.circleId = "5";
  EXPECT_EQ(only.toJson().dump(), R"({"circle_id":"5"})");

  auto a = std::make_shared<AttachmentStruct>();
  auto b = std::make_shared<AttachmentStruct>();
  CircleParamBean x, y;
  x.medias = std::vector<AttachmentPtr>{a, b};
  y.medias = std::vector<AttachmentPtr>{b, a};
  EXPECT_FALSE(x == y);
  y.medias = std::vector<AttachmentPtr>{a, b};
  EXPECT_TRUE(x == y);
  EXPECT_EQ(x.hash(), y.hash());
}
