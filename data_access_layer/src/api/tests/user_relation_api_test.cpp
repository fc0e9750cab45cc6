// Friends and blocks against the fake.
#include "data_access_layer/src/api/user_relation_api.h"

#include <QtCore/QTimer>

#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_social.h"

namespace korvella::api::testing {
namespace {

// Derives the names from the id, so "6" gives nickname N6 and username u6. The same shape serves
// as the user inside a request record and as a bare entry in the list of mutual friends.
Json relationUserJson(const std::string& id) {
  return Json{{"user_id", id}, {"nickname", "N" + id}, {"username", "u" + id}, {"avatar", "a"}};
}

std::vector<ApiCase> relationCases() {
  return {
      {"UserRelationApi.getRelation",
       "only ids",
       okWith(Json::array({Json{{"type", 1}, {"user_id", "6"}}, Json{{"type", 3}, {"user_id", "7"}}})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserRelationApi api(fx.main());
         auto r = co_await api.getRelation(true);
         // Type 1 reads as friend_, spelled with an underscore because friend is a C++ keyword;
         // type 3 reads as blockedByMe.
         EXPECT_EQ(r.data->at(0).type, models::RelationType::friend_);
         EXPECT_EQ(r.data->at(1).type, models::RelationType::blockedByMe);
         // The answer carried ids alone, so user stays unset. Code that asks for ids only must not
         // dereference it.
         EXPECT_FALSE(r.data->at(1).user.has_value());
       },
       {"GET", "/v2/relations", {{"only_id", "true"}}}},
      {"UserRelationApi.getRelationRecords",
       "sent requests, page 2, always limit 50",
       okWith(Json{
           {"list",
            Json::array(
                {Json{{"type", -1}, {"user", relationUserJson("6")}, {"id", "r1"}, {"from", 9}, {"created_at", 0}}})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserRelationApi api(fx.main());
         auto r = co_await api.getRelationRecords(true, 2);
         const auto& request = r.data->list.at(0);
         // The record is built from edge values: type -1 is a cancelled request, a from of 9 falls
         // back to unknown instead of failing, and a created_at of 0 means no time rather than a
         // date in 1970.
         EXPECT_EQ(request.type, models::RelationshipStatus::cancelled);
         EXPECT_EQ(request.from, models::AddFriendFrom::unknown);
         EXPECT_FALSE(request.createdAt.has_value());
         // The missing time is not written back, so a 0 that came in does not go out again.
         EXPECT_FALSE(request.toJson().contains("created_at"));
       },
       {"GET", "/v1/relations/records", {{"is_sender", "true"}, {"page", "2"}, {"limit", "50"}}}},
      {"UserRelationApi.getNumFriendRequest",
       "counts truncated",
       okWith(Json{{"get_nums", 2.0}, {"send_nums", 1}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserRelationApi api(fx.main());
         // The call takes a token in any case; this one is never cancelled.
         auto r = co_await api.getNumFriendRequest(std::make_shared<dal::CancelToken>());
         // The fields are in the order received, sent, and 2.0 is read as the integer 2. The extra
         // parentheses keep the macro from splitting its arguments at the comma inside the braces.
         EXPECT_EQ(*r.data, (models::NumFriendRequestStruct{2, 1}));
       },
       {"GET", "/v2/relations/pendings/count"}},
      {"UserRelationApi.getMutualFriends",
       "users in common",
       okWith(Json::array({relationUserJson("8")})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserRelationApi api(fx.main());
         auto r = co_await api.getMutualFriends("6");
         EXPECT_EQ(r.data->at(0).userId, "8");
       },
       {"GET", "/v1/users/6/friends/common"}},
      {"UserRelationApi.addFriend",
       "no remark: validation and from still sent",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserRelationApi api(fx.main());
         // An empty validation is a value and goes out as "", while the unset remark is left out.
         // scanQrCode is 2 on the wire.
         models::AddFriendBody body{"6", "", models::AddFriendFrom::scanQrCode, std::nullopt};
         co_await api.addFriend(body);
       },
       {"POST", "/v1/relations", {}, Json{{"user_id", "6"}, {"validation", ""}, {"from", 2}}}},
      {"UserRelationApi.handleFriendRequest",
       "a block: user_id and block only",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserRelationApi api(fx.main());
         // accept is unset and stays out of the body. The fourth field is set, but the expected
         // body has no key for it, so its text must not reach the service in a block.
         models::HandleFriendBody body{"6", std::nullopt, true, std::string("never-sent")};
         co_await api.handleFriendRequest(body);
       },
       {"PATCH", "/v1/relations", {}, Json{{"user_id", "6"}, {"block", true}}}},
      {"UserRelationApi.handleFriendRequest",
       "a refusal: accept false",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserRelationApi api(fx.main());
         // false is a set value and differs from nullopt: the body must say accept false, or the
         // refusal would be lost.
         models::HandleFriendBody body{"6", false, std::nullopt, std::nullopt};
         co_await api.handleFriendRequest(body);
       },
       {"PATCH", "/v1/relations", {}, Json{{"user_id", "6"}, {"accept", false}}}},
      {"UserRelationApi.cancelAdd",
       "withdraw a sent request",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserRelationApi api(fx.main());
         // The id travels in the query, not in a body; deleteFriend and deleteBlocks below do the
         // same.
         co_await api.cancelAdd("6");
       },
       {"DELETE", "/v2/relations/cancel_add", {{"user_id", "6"}}}},
      {"UserRelationApi.deleteFriend",
       "remove a friend",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserRelationApi api(fx.main());
         co_await api.deleteFriend("6");
       },
       {"DELETE", "/v1/relations/friends", {{"user_id", "6"}}}},
      {"UserRelationApi.deleteBlocks",
       "lift a block",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         UserRelationApi api(fx.main());
         co_await api.deleteBlocks("6");
       },
       {"DELETE", "/v2/relations/blocks", {{"user_id", "6"}}}},
  };
}

const RegisterCases kRelationCases("UserRelationApi", relationCases);

TEST_F(ApiTest, UserRelationApiCases) {
  for (const auto& c : relationCases()) runCase(fx, c);
}

// Withdrawing a request that the service refuses fails, so the caller keeps
// the request in its sent list instead of dropping it.
TEST_F(ApiTest, UserRelationCancelAddRefusalFails) {
  fx.answer("UserRelationApi.cancelAdd", fake::Answer::fail(1301, "request already accepted"));
  UserRelationApi api(fx.main());
  auto error = failure<ServiceBusinessError>([&] { return api.cancelAdd("6"); });
  // error is dereferenced on the next line, so the test has to stop here if the call did not fail.
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 1301);
}

// Shows which odd answers fail and which read as empty. A later fx.answer for the same operation
// replaces the earlier one, so each answer must be set just before the call that is meant to get
// it.
TEST_F(ApiTest, UserRelationReadingFailures) {
  UserRelationApi api(fx.main());
  // An unknown relation type fails the reading, whereas an unknown from in a request record reads
  // as unknown.
  fx.answer("UserRelationApi.getRelation", okWith(Json::array({Json{{"type", 6}, {"user_id", "6"}}})));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getRelation(false); }));
  // The records answer is an object that must contain list; an empty object therefore fails.
  fx.answer("UserRelationApi.getRelationRecords", okWith(Json::object()));
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getRelationRecords(false, 1); }));
  // The relation answer is itself the list, so an object in its place gives no relations and no
  // error.
  fx.answer("UserRelationApi.getRelation", okWith(Json::object()));
  EXPECT_TRUE(run([&] { return api.getRelation(false); }).data->empty());
}

// Cancels while the answer is still held back, and expects the cancel error rather than a result.
TEST_F(ApiTest, UserRelationPendingCountIsCancellable) {
  fx.answer("UserRelationApi.getNumFriendRequest", [](const fake::Request&) {
    fake::Answer a = fake::Answer::ok(Json{{"get_nums", 1}, {"send_nums", 0}});
    // The 3000 ms delay keeps the call pending well past the 50 ms after which the token is
    // cancelled.
    a.delay = std::chrono::milliseconds(3000);
    return a;
  });
  UserRelationApi api(fx.main());
  auto token = std::make_shared<dal::CancelToken>();
  // The timer must be started before run, which does not return until the call ends. It fires from
  // the event loop while run waits. The lambda holds its own share of the token, so the token
  // outlives the timer.
  QTimer::singleShot(50, [token] { token->cancel(); });
  try {
    run([&] { return api.getNumFriendRequest(token); });
    // Reached only when the call returned normally, that is, when the cancellation had no effect.
    ADD_FAILURE() << "a cancelled request completed";
  } catch (const dal::HttpError& e) {
    // The type matters, because other transport errors are HttpError too. An exception of another
    // class is not caught here and fails the test.
    EXPECT_EQ(e.type, dal::HttpErrorType::cancel);
  }
}

}  // namespace
}  // namespace korvella::api::testing

namespace korvella::api::testing {
namespace {

// Two users against the fake's state: a request is sent, counted, refused
// to be withdrawn twice, sent again and accepted; then they are friends.
TEST_F(ApiTest, UserRelationFriendRequestScenario) {
  // Must come before the calls below: from here on the answers are worked out from fx.state, so
  // one call sees what the earlier ones changed, instead of getting a fixed answer.
  fake::installSocialAnswers(fx.opsOf(Host::main), fx.opsOf(Host::wallet), fx.state);
  const std::string ann = fx.state.addUser("ann", "ann@example.org", "pw");
  const std::string bob = fx.state.addUser("bob", "bob@example.org", "pw");
  // Two kinds of text per user: the id names a person in request bodies, the token decides who is
  // calling.
  const QString annToken = QString::fromStdString(fx.state.signIn(ann));
  const QString bobToken = QString::fromStdString(fx.state.signIn(bob));
  UserRelationApi api(fx.main());

  // The calling user is set outside the api object, so the same api acts for ann until the token
  // is changed to bob's below.
  dal::setAuthorization(annToken);
  models::AddFriendBody request{bob, "hi", models::AddFriendFrom::usernameSearch, std::nullopt};
  run([&] { return api.addFriend(request); });
  run([&] { return api.cancelAdd(bob); });
  EXPECT_TRUE(failure<ServiceBusinessError>([&] { return api.cancelAdd(bob); }));  // nothing left to withdraw
  run([&] { return api.addFriend(request); });
  auto sent = run([&] { return api.getRelationRecords(true, 1); });
  // Withdrawing a request does not erase its record. The sequence add, cancel, add leaves two
  // records, the cancelled one first and the pending one after it.
  ASSERT_EQ(sent.data->list.size(), 2u);
  EXPECT_EQ(sent.data->list[0].type, models::RelationshipStatus::cancelled);
  EXPECT_EQ(sent.data->list[1].validation, std::optional<std::string>("hi"));

  dal::setAuthorization(bobToken);
  auto counts = run([&] { return api.getNumFriendRequest(std::make_shared<dal::CancelToken>()); });
  // Bob has one request received and none sent. The withdrawn request is not counted, or the first
  // figure would be 2.
  EXPECT_EQ(*counts.data, (models::NumFriendRequestStruct{1, 0}));
  // The body names the user who sent the request, ann, and not the one who accepts it.
  models::HandleFriendBody accept{ann, true, std::nullopt, std::nullopt};
  run([&] { return api.handleFriendRequest(accept); });
  auto relations = run([&] { return api.getRelation(false); });
  // Stops the test unless there is exactly one relation, since the lines below read the first
  // entry.
  ASSERT_EQ(relations.data->size(), 1u);
  EXPECT_EQ(relations.data->at(0).type, models::RelationType::friend_);
  // getRelation(false) brings the user record along, which is what makes user readable here.
  EXPECT_EQ(relations.data->at(0).user->username, "ann");

  // Bob removes ann while still signed in as bob, so the empty list below shows his side alone.
  run([&] { return api.deleteFriend(ann); });
  EXPECT_TRUE(run([&] { return api.getRelation(true); }).data->empty());
}

}  // namespace
}  // namespace korvella::api::testing
