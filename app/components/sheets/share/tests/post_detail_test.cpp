// The shared page records of posts over the loopback service, and the post operations writing into them.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "app/components/sheets/report/src/report_sheet.h"
#include "app/components/sheets/share/src/post_detail.h"
#include "business_layer/src/providers/content_detail/content_detail.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "provider/src/async.h"
#include "provider/src/microtask.h"
#include "provider/src/provider.h"
#include "tools/fake_service/routes_content.h"
#include "tools/testing/await.h"

namespace korvella::share {
namespace {

using korvella::testing::await;
using Kind = provider::AsyncValue<bl::CircleDetailState>::Kind;

void settle() {
  for (int i = 0; i < 10; ++i) {
    provider::microtask::drain();
    QTest::qWait(2);
  }
}

class PostDetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    fake::installContentAnswers(fx.opsOf(fake::Host::main));
    provider::Container::setRoot(&root);
  }
  void TearDown() override { provider::Container::setRoot(nullptr); }
  int requests(const QString& tail) const {
    int n = 0;
    for (const auto& l : fx.log()) n += l.request.path.endsWith(tail);
    return n;
  }
  models::PostModel post() const {
    models::PostModel p;
    p.channelId = "c9";
    p.postId = "5005";
    return p;
  }

  api::testing::ApiFixture fx;
  provider::Container root;
  const bl::DetailKey key{"c9", "5005"};
};

TEST_F(PostDetailTest, TwoWatchersShareOneFetch) {
  std::vector<Kind> first, second;
  auto a = root.listen(bl::circleDetailProvider(key), [&](const auto*, const auto& v) { first.push_back(v.kind()); },
                       true);
  auto b = root.listen(bl::circleDetailProvider(key), [&](const auto*, const auto& v) { second.push_back(v.kind()); },
                       true);
  settle();
  EXPECT_EQ(first, (std::vector<Kind>{Kind::loading, Kind::data}));
  EXPECT_EQ(second, first);
  EXPECT_EQ(requests("/circle/post/c9/5005"), 1);
  EXPECT_EQ(root.read(bl::circleDetailProvider(key)).value().post.content, "Hello circle");
}

TEST_F(PostDetailTest, APinShowsInAWatcherAndARefusalChangesNothing) {
  std::vector<std::optional<bool>> seen;
  auto watch = root.listen(bl::circleDetailProvider(key), [&](const auto*, const auto& v) {
    if (v.kind() == Kind::data) seen.push_back(v.value().post.top);
  });
  settle();
  ASSERT_EQ(seen.size(), 1u);
  PostDetail detail(post(), false, false);
  await(detail.topPost(true));
  EXPECT_EQ(seen.back(), std::optional<bool>(true));

  fx.answer("CircleApi.editPost", fake::Answer::fail(1001, "no"));
  EXPECT_ANY_THROW(await(detail.modifyPostSetting(PostSetting{models::PostVisible::onlyMe, 3600, 1})));
  EXPECT_EQ(seen.size(), 2u) << "a refusal tells no watcher";
  const auto& record = root.read(bl::circleDetailProvider(key)).value().post;
  EXPECT_EQ(record.display, models::PostVisible::all);
  EXPECT_FALSE(record.recommendAt.has_value());

  fx.clearScriptedAnswers();
  await(detail.deletePost());
  EXPECT_TRUE(root.read(bl::circleDetailProvider(key)).value().deleted);
}

TEST_F(PostDetailTest, AQuestionSettingReachesItsRecordOnly) {
  const bl::DetailKey q{"q9", "8005"};
  auto watch = root.listen(bl::questionDetailProvider(q), [](const auto*, const auto&) {});
  settle();
  models::PostModel p;
  p.channelId = "q9";
  p.postId = "8005";
  PostDetail detail(p, true, false);
  await(detail.modifyPostSetting(PostSetting{std::nullopt, std::nullopt, 1}));
  EXPECT_TRUE(root.read(bl::questionDetailProvider(q)).value().post.recommendAt.has_value());
  EXPECT_FALSE(root.exists(bl::circleDetailProvider(q))) << "writing starts no fetch";
}

TEST_F(PostDetailTest, TheAnswerPreviewWaitsForBothRecords) {
  const bl::AnswerDetailKey a{"q9", "8005", "a5"};
  const bl::DetailKey q{"q9", "8005"};
  auto preview = [&] {
    return report::answerPreview(root.read(bl::questionDetailProvider(q)), root.read(bl::answerDetailProvider(a)));
  };
  auto watchAnswer = root.listen(bl::answerDetailProvider(a), [](const auto*, const auto&) {});
  settle();
  // The answer alone is loaded: the question is not even asked for yet.
  EXPECT_TRUE(report::answerPreview(provider::AsyncValue<bl::QuestionDetailState>::loading(),
                                    root.read(bl::answerDetailProvider(a)))
                  .isEmpty());
  auto watchQuestion = root.listen(bl::questionDetailProvider(q), [](const auto*, const auto&) {});
  EXPECT_TRUE(preview().isEmpty()) << "the question is still loading";
  settle();
  const QVariantMap shown = preview();
  EXPECT_EQ(shown.value("kind").toString().toStdString(), "answer");
  EXPECT_EQ(shown.value("title").toString().toStdString(), "How?");
  EXPECT_EQ(shown.value("text").toString().toStdString(), "Answer text");
}

}  // namespace
}  // namespace korvella::share
