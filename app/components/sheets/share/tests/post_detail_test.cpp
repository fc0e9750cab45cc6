// The shared page records of posts over the loopback service, the post operations writing into them, and the
// question filter reloading a held question list.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "app/components/sheets/report/src/report_sheet.h"
#include "app/components/sheets/share/src/post_detail.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/circle/circle_detail.h"
#include "business_layer/src/providers/question_answer/question_detail.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "provider/src/async.h"
#include "provider/src/microtask.h"
#include "provider/src/provider.h"
#include "tools/fake_service/routes_content.h"
#include "tools/testing/await.h"

namespace korvella::share {
namespace {

using bl::circle::circleDetailProvider;
using bl::question_answer::answerDetailProvider;
using bl::question_answer::questionDetailProvider;
using korvella::testing::await;
using Kind = report::CircleDetailValue::Kind;

// Turns the loop until `done` holds, since the loopback answer can take its time on a loaded machine.
template <typename Done>
void settleUntil(Done done) {
  // The wait is bounded: 2000 rounds of 5 ms, so roughly 10 seconds at least. Running out reports
  // no failure, so the assertions after each call have to catch a state that never came.
  for (int i = 0; i < 2000 && !done(); ++i) {
    provider::microtask::drain();
    QTest::qWait(5);
  }
  // The last wait may have queued more provider work. Draining once more lets it run before the
  // test asserts.
  provider::microtask::drain();
}

template <typename Value>
bool loaded(const Value& v) {
  // Loading and error both count as not loaded, so a failed fetch makes settleUntil run to its
  // limit.
  return v.kind() == Value::Kind::data;
}

class PostDetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    fake::installContentAnswers(fx.opsOf(fake::Host::main));
    // PostDetail is given no container, yet the tests expect its writes in records held by this
    // one, so the root has to be set before any test body runs.
    provider::Container::setRoot(&root);
  }
  // TearDown runs before the fixture's members are destroyed, so the global pointer is cleared
  // while root still exists.
  void TearDown() override { provider::Container::setRoot(nullptr); }
  int requests(const QString& tail) const {
    int n = 0;
    // Matches on the end of the path and ignores the HTTP method, so an edit and a delete of the
    // same post count as two.
    for (const auto& l : fx.log()) n += l.request.path.endsWith(tail);
    return n;
  }
  // Carries the same ids as key, so operations on this post and reads through key meet in one
  // record.
  models::PostModel post() const {
    models::PostModel p;
    p.channelId = "c9";
    p.postId = "5005";
    return p;
  }

  // Members are destroyed in reverse order: root and its records go first, while the loopback
  // service is still there.
  api::testing::ApiFixture fx;
  provider::Container root;
  const bl::CircleDetailKey key{"c9", "5005"};
};

TEST_F(PostDetailTest, TwoWatchersShareOneFetch) {
  std::vector<Kind> first, second;
  auto a = root.listen(circleDetailProvider(key), [&](const auto*, const auto& v) { first.push_back(v.kind()); }, true);
  auto b = root.listen(circleDetailProvider(key), [&](const auto*, const auto& v) { second.push_back(v.kind()); }, true);
  // Both listeners register before the loop turns, so neither can miss a state the other saw. The
  // wait is on the later one.
  settleUntil([&] { return !second.empty() && second.back() == Kind::data; });
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), Kind::loading);
  EXPECT_EQ(first.back(), Kind::data);
  EXPECT_EQ(second, first);
  EXPECT_EQ(requests("/circle/post/c9/5005"), 1);
  EXPECT_EQ(root.read(circleDetailProvider(key)).value()->model->content, "Hello circle");
}

TEST_F(PostDetailTest, AMenuPinRunsOnTheHeldDetailAndARefusalChangesNothing) {
  auto watch = root.listen(circleDetailProvider(key), [](const auto*, const auto&) {});
  settleUntil([&] { return loaded(root.read(circleDetailProvider(key))); });
  // Taken once, before any operation. The later checks go through this same pointer, so they pass
  // only if the write lands in the held model and not in a replacement.
  const auto record = root.read(circleDetailProvider(key)).value();
  ASSERT_TRUE(record && record->model);
  PostDetail detail(post(), false, false);
  await(detail.topPost(true));
  EXPECT_EQ(record->model->top, std::optional<bool>(true));
  EXPECT_TRUE(detail.pinned());

  // Set after the pin has succeeded, so only the settings edit below meets the refusal.
  fx.answer("CircleApi.editPost", fake::Answer::fail(1001, "no"));
  EXPECT_ANY_THROW(await(detail.modifyPostSetting(PostSetting{models::PostVisible::onlyMe, 3600, 1})));
  EXPECT_EQ(record->model->display, models::PostVisible::all);
  // An absent time and a zero both count as not set.
  EXPECT_FALSE(record->model->recommendAt.value_or(0));
  EXPECT_EQ(detail.post().display, models::PostVisible::all);
}

TEST_F(PostDetailTest, WithoutAHeldDetailTheMenuCallsTheServiceAndTellsTheLists) {
  std::vector<bl::OperateType> told;
  auto events = GlobalEvents::instance().listen<GlobalEventCircleOperate>(
      [&](const GlobalEventCircleOperate& e) {
        EXPECT_EQ(e.postId, std::optional<std::string>("5005"));
        EXPECT_EQ(e.channelId, std::optional<std::string>("c9"));
        told.push_back(e.operation);
      });
  PostDetail detail(post(), false, false);
  // Nothing listens to the circle detail in this test, so there is no record to write into. The
  // result must show in the PostDetail's own post and in the events.
  await(detail.modifyPostSetting(PostSetting{std::nullopt, 3600, std::nullopt}));
  await(detail.deletePost());
  GlobalEvents::instance().deliverPending();
  EXPECT_EQ(requests("/circle/post/c9/5005"), 2) << "the edit and the delete, no detail read";
  // Asks whether the record exists instead of reading it, since a read would itself create the
  // record.
  EXPECT_FALSE(root.exists(circleDetailProvider(key)));
  EXPECT_TRUE(detail.post().recommendAt.has_value());
  EXPECT_EQ(told, (std::vector<bl::OperateType>{bl::OperateType::update, bl::OperateType::delete_}));
  // The listener captures a local vector by reference while the event hub is a singleton that
  // outlives the test, so it is cancelled before the vector goes away.
  events.cancel();
}

TEST_F(PostDetailTest, AQuestionSettingReachesItsRecordOnly) {
  const bl::question_answer::QuestionDetailKey q{"q9", "8005"};
  auto watch = root.listen(questionDetailProvider(q), [](const auto*, const auto&) {});
  settleUntil([&] { return loaded(root.read(questionDetailProvider(q))); });
  models::PostModel p;
  // The same two ids would also form a valid circle key, which is why the test ends by checking
  // that no circle record appeared.
  p.channelId = "q9";
  p.postId = "8005";
  PostDetail detail(p, true, false);
  await(detail.modifyPostSetting(PostSetting{std::nullopt, std::nullopt, 1}));
  EXPECT_GT(root.read(questionDetailProvider(q)).value()->model->recommendAt.value_or(0), 0);
  EXPECT_FALSE(root.exists(circleDetailProvider({"q9", "8005"}))) << "writing starts no fetch";
}

TEST_F(PostDetailTest, TheAnswerPreviewWaitsForBothRecords) {
  const bl::question_answer::AnswerDetailKey a{"q9", "8005", "a5"};
  const bl::question_answer::QuestionDetailKey q{"q9", "8005"};
  // Each call reads both providers afresh, and reading the question would start its fetch. The
  // first check therefore passes a hand-made loading value instead of calling this.
  auto preview = [&] {
    return report::answerPreview(root.read(questionDetailProvider(q)), root.read(answerDetailProvider(a)));
  };
  auto watchAnswer = root.listen(answerDetailProvider(a), [](const auto*, const auto&) {});
  settleUntil([&] { return loaded(root.read(answerDetailProvider(a))); });
  // The answer alone is loaded: the question is not even asked for yet.
  EXPECT_TRUE(report::answerPreview(report::QuestionDetailValue::loading(), root.read(answerDetailProvider(a)))
                  .isEmpty());
  auto watchQuestion = root.listen(questionDetailProvider(q), [](const auto*, const auto&) {});
  EXPECT_TRUE(preview().isEmpty()) << "the question is still loading";
  settleUntil([&] { return !preview().isEmpty(); });
  const QVariantMap shown = preview();
  EXPECT_EQ(shown.value("kind").toString().toStdString(), "answer");
  EXPECT_EQ(shown.value("title").toString().toStdString(), "How?");
  EXPECT_EQ(shown.value("text").toString().toStdString(), "Answer text");
}

}  // namespace
}  // namespace korvella::share
