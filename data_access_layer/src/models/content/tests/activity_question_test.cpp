/*
 * Checks the JSON forms of the activity and question records: defaults, rejected input, key order
 * and copies. Many tests decode a literal, encode the result and compare the dumped text, so a
 * change in key order fails them as surely as a change in a value. Question threads are built with
 * a small helper that supplies the mandatory author.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_access_layer/src/models/content/activity.h"
#include "data_access_layer/src/models/content/question.h"

using namespace korvella;
using namespace korvella::models;

// Rows pair an input with the exact text expected after reading and writing it. The first shows
// which keys are written even when the input has none, and the second how present values are
// normalised.
TEST(ActivityModel, ReadsAndWritesRows) {
  struct Row {
    const char* label;
    const char* in;
    const char* out;
  };
  // In the second row 2.9 is cut to 2, created_at 0 counts as no time and disappears, a null
  // description is left out, and the owner gains an empty user_id.
  const std::vector<Row> rows = {
      {"empty object", "{}",
       R"({"activity_id":"","attend_count":0,"channel_id":"","community_id":"","cover":"","is_pinned":false,)"
       R"("is_recommend":false,"status":0,"subscribe_count":0,"subscriber_ids":[],"target":"","title":"",)"
       R"("type":0,"user_id":""})"},
      {"real count, times, codes",
       R"({"attend_count":2.9,"created_at":0,"start_time":1700000000,"status":2,"type":1,"subscribe_state":3,)"
       R"("description":null,"owner_user":{"nickname":"o"}})",
       R"({"activity_id":"","attend_count":2,"channel_id":"","community_id":"","cover":"","is_pinned":false,)"
       R"("is_recommend":false,"owner_user":{"nickname":"o","user_id":""},"start_time":1700000000,"status":2,)"
       R"("subscribe_count":0,"subscribe_state":3,"subscriber_ids":[],"target":"","title":"","type":1,"user_id":""})"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    EXPECT_EQ(ActivityModel::fromJson(Json::parse(r.in)).toJson().dump(), r.out);
  }
  // The text above shows the codes only, so this ties code 0 to its enum values. subscribeState
  // has no default and stays unset.
  const ActivityModel empty = ActivityModel::fromJson(Json::object());
  EXPECT_EQ(empty.status, ActivityStatus::notStarted);
  EXPECT_EQ(empty.type, ActivityType::channel);
  EXPECT_FALSE(empty.subscribeState);
}

// An empty object is valid, as the test above shows, so each row can hold a single bad field and
// the failure can come from nothing else.
TEST(ActivityModel, MalformedInputFails) {
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"subscribe_state 0", R"({"subscribe_state":0})"},
      {"status 7", R"({"status":7})"},
      {"type 3", R"({"type":3})"},
      {"title a number", R"({"title":5})"},
      {"attend_count a string", R"({"attend_count":"2"})"},
      {"owner_user a string", R"({"owner_user":"x"})"},
      {"subscriber_ids of numbers", R"({"subscriber_ids":[1]})"},
  };
  for (const auto& [label, text] : rows) {
    SCOPED_TRACE(label);
    EXPECT_THROW(ActivityModel::fromJson(Json::parse(text)), RecordDecodeError);
  }
}

// The local cover path is state of this device: it must not leak into the JSON, yet two records
// that differ in it must not compare equal.
TEST(ActivityModel, LocalCoverNeverInJsonButInEquality) {
  const ActivityModel a = ActivityModel::fromJson(Json::parse(R"({"activity_id":"4","title":"t"})"));
  const ActivityModel b = a.copyWith({.localCoverFile = QString("/tmp/c.png")});
  EXPECT_EQ(a.toJson().dump(), b.toJson().dump());
  EXPECT_FALSE(a == b);
  // kClear empties the field, which is different from leaving it out of the changes. The hash must
  // return to its old value along with equality.
  EXPECT_EQ(a, b.copyWith({.localCoverFile = kClear}));
  EXPECT_EQ(a.hash(), b.copyWith({.localCoverFile = kClear}).hash());
}

TEST(ActivityLists, DefaultsAndOrder) {
  EXPECT_EQ(ActivityListResponse::fromJson(Json::object()).toJson().dump(), R"({"list":[],"has_history":false})");
  // The total is 3 while the list is empty, which shows that it is kept as received and not
  // counted from the list.
  const auto page = ActivityListResponse::fromJson(Json::parse(R"({"has_history":true,"total":3,"after":"x"})"));
  EXPECT_EQ(page.toJson().dump(), R"({"after":"x","list":[],"total":3,"has_history":true})");
  EXPECT_EQ(page.copyWith({.after = kClear, .total = kClear}).toJson().dump(), R"({"list":[],"has_history":true})");
  EXPECT_EQ(ActivityMember::fromJson(Json::parse(R"({"user_id":"1"})")).toJson().dump(),
            R"({"user_id":"1","avatar":"","nickname":""})");
  EXPECT_EQ(ActivityMemberList::fromJson(Json::parse(R"({"list":[{}],"total":1})")).toJson().dump(),
            R"({"total":1,"list":[{"user_id":"","avatar":"","nickname":""}]})");
  EXPECT_EQ(ActivityExposedModel::fromJson(Json::object()).toJson().dump(), R"({"activity_count":0,"list":[]})");
  // One activity with an unsupported status makes the whole page fail; it is not skipped.
  EXPECT_THROW(ActivityListResponse::fromJson(Json::parse(R"({"list":[{"status":9}]})")), RecordDecodeError);
}

// Unset cover, description and target are written as null here, unlike QuestionSendBody, which
// omits unset fields.
TEST(ActivityBodies, Json) {
  ActivityCreatBody body;
  body.title = "Party";
  body.startTime = 10;
  body.endTime = 20;
  EXPECT_EQ(
      body.toJson().dump(),
      R"({"cover":null,"description":null,"end_time":20,"start_time":10,"target":null,"title":"Party","type":0})");
  EXPECT_EQ((ActivityRecommendBody{"42", {{"1", true}, {"2", false}}}).toJson().dump(),
            R"({"channel_id":"42","items":[{"activity_id":"1","enabled":true},{"activity_id":"2","enabled":false}]})");
  // A null id is accepted and reads as unset, but a number is a type error and is not converted to
  // text.
  EXPECT_EQ(ActivityCreatResult::fromJson(Json::parse(R"({"activity_id":null})")).activityId, std::nullopt);
  EXPECT_THROW(ActivityCreatResult::fromJson(Json::parse(R"({"activity_id":5})")), RecordDecodeError);
}

namespace {
// The argument is a list of JSON members without braces, or empty. Passing "post_id":"5" gives
// {"author":{"user_id":"9"},"post_id":"5"}.
Json thread(const std::string& extra) {
  return Json::parse(R"({"author":{"user_id":"9"})" + (extra.empty() ? "" : "," + extra) + "}");
}
}  // namespace

TEST(QuestionPostModel, ReadRows) {
  struct Row {
    const char* label;
    std::string in;
    std::string postId;
    std::optional<bool> deleted;
  };
  // The two status rows carry an is_deleted that contradicts the status, so they fail if the
  // override stops working in either direction. The first two rows leave deleted unset, which must
  // not turn into false.
  const std::vector<Row> rows = {
      {"thread_id wins", R"("thread_id":"7","post_id":"5")", "7", std::nullopt},
      {"post_id alone", R"("post_id":"5")", "5", std::nullopt},
      {"status 1 deletes", R"("post_id":"5","status":1,"is_deleted":false)", "5", true},
      {"status 0", R"("post_id":"5","status":0,"is_deleted":true)", "5", false},
      {"is_deleted as it comes", R"("post_id":"5","is_deleted":true)", "5", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    auto q = QuestionPostModel::fromJson(thread(r.in));
    EXPECT_EQ(q->postId, r.postId);
    EXPECT_EQ(q->isDeleted, r.deleted);
  }
  // The author alone is not enough: with neither thread_id nor post_id there is no id, and reading
  // fails. A count given as a string is also rejected.
  EXPECT_THROW(QuestionPostModel::fromJson(thread("")), RecordDecodeError);
  EXPECT_THROW(QuestionPostModel::fromJson(thread(R"("post_id":"5","ask_number":"3")")), RecordDecodeError);
}

TEST(QuestionPostModel, WrittenFormEndsWithThreadId) {
  auto q = QuestionPostModel::fromJson(
      thread(R"("thread_id":"7","top":3,"recommend":1,"ask_number":2.5,"is_top":true,"community_flags":16)"));
  const Json out = q->toJson();
  EXPECT_FALSE(out.contains("post_id"));
  // "top" and "updated_at" would sort after "thread_id", so this also depends on Json keeping
  // insertion order.
  EXPECT_EQ(std::prev(out.end()).key(), "thread_id");
  EXPECT_EQ(out["thread_id"], "7");
  // The 3 was reduced to a flag on reading and comes back as 1, just as 2.5 below is cut to 2.
  EXPECT_EQ(out["top"], 1);
  // Passes through an inverted flag in the record, so it fails if just one of the two directions
  // is changed.
  EXPECT_EQ(out["recommend"], 1);
  EXPECT_EQ(out["ask_number"], 2);
  EXPECT_EQ(out["is_top"], true);
  // Read back: the same thread.
  EXPECT_EQ(QuestionPostModel::fromJson(out)->toJson().dump(), out.dump());
  // A plain post list writes a thread in its own form.
  PostPtr asPost = q;
  // toJson is virtual, so a thread held through a PostPtr still writes its question fields.
  EXPECT_TRUE(asPost->toJson().contains("ask_number"));
}

// The source has flags of 16 and 4 likes, so the checks tell what is reset from what is carried
// over.
TEST(QuestionPostModel, CopyToQuestionResetsQuestionFields) {
  auto post = PostModel::fromJson(Json::parse(R"({"post_id":"1","author":{"user_id":"9"},"community_flags":16,)"
                                              R"("title":"Why?","like_number":4})"));
  auto q = QuestionPostModel::copyToQuestion(*post);
  EXPECT_EQ(q->communityFlags, 0);
  EXPECT_EQ(q->askNumber, 0);
  EXPECT_EQ(q->title, "Why?");
  EXPECT_EQ(q->likeNumber, 4);
}

TEST(QuestionRecords, ListAndBodies) {
  // Each of these two inputs lacks one of the two required keys and is otherwise valid.
  EXPECT_THROW(QuestionPostList::fromJson(Json::parse(R"({"list":[]})")), RecordDecodeError);
  EXPECT_THROW(QuestionPostList::fromJson(Json::parse(R"({"total":0})")), RecordDecodeError);
  auto page =
      QuestionPostList::fromJson(Json::parse(R"({"list":[{"thread_id":"3","author":{"user_id":"1"}}],"total":1})"));
  ASSERT_EQ(page.list.size(), 1u);
  EXPECT_EQ(page.list[0]->postId, "3");

  QuestionSendBody visibility;
  visibility.display = 1;
  EXPECT_EQ(visibility.toJson().dump(), R"({"display":1})");
  // Positional initialisation, so the values follow the order of the members. Only mentionRoles is
  // unset and missing from the text; the empty cover and the display of 0 are still sent.
  QuestionSendBody full{"t", "c", std::vector<std::string>{"1"}, std::nullopt, "", "[]", 0, 1};
  EXPECT_EQ(full.toJson().dump(),
            R"({"title":"t","content":"c","mentions":["1"],"cover":"","attachments":"[]","display":0,"has_video":1})");
  EXPECT_EQ(QuestionAnswerSend::fromJson(Json::parse(R"({"thread_id":"8"})")).toJson().dump(), R"({"thread_id":"8"})");
  // A whole number written as 4.0 is accepted for a required integer, while a missing key throws.
  EXPECT_EQ(AnswerDeleteResultModel::fromJson(Json::parse(R"({"answer_number":4.0})")).answerNumber, 4);
  EXPECT_THROW(AnswerDeleteResultModel::fromJson(Json::object()), RecordDecodeError);
  EXPECT_EQ((QuestionAnswerParamBean{"1", "2", QuestionListType::favorite}).toJson().dump(),
            R"({"channel_id":"1","community_id":"2","list_type":"favorite"})");
  // Without a list type the key is left out, not sent as "all".
  EXPECT_EQ((QuestionAnswerParamBean{"1", "2", std::nullopt}).toJson().dump(),
            R"({"channel_id":"1","community_id":"2"})");
}
