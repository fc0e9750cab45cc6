// The preview fetch against the loopback service: its own links through the
// service clients, any other link from the page itself.
#include <gtest/gtest.h>

#include <set>

#include "business_layer/src/repositories/link_preview_repository.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_web_pages.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl {
namespace {

using api::testing::ApiFixture;
using fake::Answer;
using fake::Host;
using korvella::testing::await;

class LinkPreviewRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    fake::installWebPages(fx.fakeOf(Host::main));
    dal::HostConfig hosts = dal::hostConfig();
    for (auto& row : hosts.tables) {
      row.inviteHost = "https://inv.example";
      row.shareHost = "https://share.example";
      row.officialWebHost = "https://web.example";
      row.openPlatformHost = "open.example";
    }
    dal::setHostConfig(hosts);
    linkPreviewFetchSettings() = {};
    linkPreviewFetchSettings().allowedHosts = {"127.0.0.1"};
    at = QDateTime::fromMSecsSinceEpoch(1700000000000);
    linkPreviewClock() = [this] { return at; };
  }
  void TearDown() override {
    linkPreviewFetchSettings() = {};
    linkPreviewClock() = nullptr;
  }

  QUrl page(const QString& path) { return fx.fakeOf(Host::main).httpUrl().resolved(QUrl(path)); }
  std::optional<LinkPreviewData> fetch(const QUrl& link) { return await(LinkPreviewRepository().fetchRemote(link)); }
  std::optional<GenericWebPreviewData> web(const QString& path) {
    auto p = fetch(page(path));
    if (!p) return std::nullopt;
    EXPECT_NE(p->as<GenericWebPreviewData>(), nullptr);
    return p->as<GenericWebPreviewData>() ? std::optional(*p->as<GenericWebPreviewData>()) : std::nullopt;
  }
  // Distinct pages asked for: Qt's network layer may send a GET again when a kept-alive connection closes under it.
  size_t pageRequests() {
    std::set<QString> paths;
    for (const auto& r : fx.fakeOf(Host::main).requests())
      if (r.path.startsWith("/pages/")) paths.insert(r.path);
    return paths.size();
  }
  size_t warningsWith(const korvella::testing::LogCapture& log, const std::string& text) const {
    size_t n = 0;
    for (const auto& line : log.lines())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  ApiFixture fx;
  QDateTime at;
};

TEST_F(LinkPreviewRepositoryTest, TakesOpenGraphOverTwitterOverThePlainHead) {
  const auto og = web("/pages/og");
  ASSERT_TRUE(og);
  EXPECT_EQ(og->url, page("/pages/og").toString().toStdString());
  EXPECT_EQ(og->cachedAt, at);
  EXPECT_EQ(og->title, "Og title");
  EXPECT_EQ(og->description, "Og description");
  EXPECT_EQ(og->image, "https://cdn.example.com/og.png");
  EXPECT_EQ(og->contentType, "text/html; charset=utf-8");

  const auto twitter = web("/pages/twitter");
  ASSERT_TRUE(twitter);
  EXPECT_EQ(twitter->title, "Twitter title");
  EXPECT_EQ(twitter->description, "Html description");

  const auto plain = web("/pages/plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->title, "Plain title");
  EXPECT_EQ(plain->description, "Plain description");
  EXPECT_EQ(plain->image, std::nullopt);

  const auto& ua = fx.fakeOf(Host::main).requests().back().header("user-agent");
  EXPECT_TRUE(ua.startsWith("facebookexternalhit/1.1 (+http")) << ua.toStdString();
}

TEST_F(LinkPreviewRepositoryTest, ResolvesARelativeImageAgainstTheLink) {
  const auto p = web("/pages/relative-image");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->image, page("/pages/img/a.png").toString().toStdString());
  EXPECT_EQ(p->title, std::nullopt);
  EXPECT_EQ(p->description, std::nullopt);
}

TEST_F(LinkPreviewRepositoryTest, PagesWithoutAPreviewGiveNoneWithoutAWarning) {
  korvella::testing::LogCapture log;
  for (const char* path : {"/pages/missing", "/pages/latin1", "/pages/nothing"})
    EXPECT_FALSE(fetch(page(path))) << path;
  EXPECT_EQ(warningsWith(log, "Failed to fetch web metadata"), 0u);

  EXPECT_FALSE(fetch(QUrl("mailto:ada@example.com")));
  EXPECT_EQ(pageRequests(), 3u);
}

TEST_F(LinkPreviewRepositoryTest, FollowsSixRedirectsFiveByHandThenTheNetworkLayer) {
  const auto p = web("/pages/hop/6");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->title, "Og title");
  EXPECT_EQ(p->url, page("/pages/hop/6").toString().toStdString());
  EXPECT_EQ(pageRequests(), 7u);
}

TEST_F(LinkPreviewRepositoryTest, UnsafeOrUnboundedFetchesGiveNoneAndOneWarning) {
  linkPreviewFetchSettings().timeout = std::chrono::milliseconds(1500);
  const QString port = QString::number(fx.fakeOf(Host::main).httpPort());
  const QString rows[] = {"/pages/to-file",        "/pages/to-private", "/pages/to-localhost/" + port,
                          "/pages/late-private/5", "/pages/huge",       "/pages/slow"};
  for (const QString& path : rows) {
    korvella::testing::LogCapture log;
    EXPECT_FALSE(fetch(page(path))) << path.toStdString();
    EXPECT_EQ(warningsWith(log, "Failed to fetch web metadata for: " + page(path).toString().toStdString()), 1u)
        << path.toStdString();
  }
  // None of the refused targets was asked for the page behind them.
  for (const auto& r : fx.fakeOf(Host::main).requests()) EXPECT_NE(r.path, "/pages/og");
}

TEST_F(LinkPreviewRepositoryTest, AnExplicitPrivateLinkIsNotFetched) {
  linkPreviewFetchSettings().allowedHosts.clear();
  korvella::testing::LogCapture log;
  EXPECT_FALSE(fetch(page("/pages/og")));
  EXPECT_EQ(pageRequests(), 0u);
  EXPECT_EQ(warningsWith(log, "Failed to fetch web metadata for: "), 1u);
}

// An allowance by host and port covers that port alone.
TEST_F(LinkPreviewRepositoryTest, AHostAndPortAllowanceCoversThatPortAlone) {
  const int port = fx.fakeOf(Host::main).httpPort();
  linkPreviewFetchSettings().allowedHosts = {QStringLiteral("127.0.0.1:%1").arg(port + 1)};
  EXPECT_FALSE(fetch(page("/pages/og")));
  EXPECT_EQ(pageRequests(), 0u);
  linkPreviewFetchSettings().allowedHosts = {QStringLiteral("127.0.0.1:%1").arg(port)};
  EXPECT_TRUE(web("/pages/og"));
}

Json sampleThread(const std::string& id) {
  return Json{{"thread_id", id}, {"author", {{"user_id", "1001"}}}, {"title", "How?"}, {"content", "text"}};
}

TEST_F(LinkPreviewRepositoryTest, AQuestionReportedGoneIsADeletedPlaceholder) {
  fx.answer("QuestionAnswerApi.getShardQuestionDetail", Answer::fail(3006, "deleted"));
  const auto p = fetch(QUrl("https://share.example/question/7/thread/8"));
  ASSERT_TRUE(p);
  const auto* q = p->as<QuestionPreviewData>();
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(q->isDeleted);
  EXPECT_EQ(q->questionId, "8");
  ASSERT_TRUE(q->question);
  EXPECT_EQ(q->question->postId, "8");
  EXPECT_EQ(q->question->isDeleted, true);
  EXPECT_EQ(q->question->author.userId, "");

  fx.answer("QuestionAnswerApi.getShardQuestionDetail", Answer::ok(sampleThread("8")));
  const auto live = fetch(QUrl("https://share.example/question/7/thread/8"));
  ASSERT_TRUE(live && live->as<QuestionPreviewData>());
  EXPECT_FALSE(live->as<QuestionPreviewData>()->isDeleted);
  EXPECT_EQ(live->as<QuestionPreviewData>()->question->title, "How?");
}

TEST_F(LinkPreviewRepositoryTest, AnAnswerWhoseQuestionFailsShowsUnderAPlaceholderQuestion) {
  fx.answer("QuestionAnswerApi.getShardQuestionDetail", Answer::fail(5000, "busy"));
  fx.answer(
      "QuestionAnswerApi.getShardAnswerDetail",
      Answer::ok(Json{{"answer_id", "9"}, {"thread_id", "8"}, {"author", {{"user_id", "7"}}}, {"content", "42"}}));
  const auto p = fetch(QUrl("korvella://korvella-share/question/7/thread/8/answer/9"));
  ASSERT_TRUE(p);
  const auto* a = p->as<AnswerPreviewData>();
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->isDeleted);
  EXPECT_EQ(a->question->isDeleted, true);
  EXPECT_EQ(a->answer->content, "42");

  fx.answer("QuestionAnswerApi.getShardAnswerDetail", Answer::fail(2700, "gone"));
  const auto gone = fetch(QUrl("https://share.example/question/7/thread/8/answer/9"));
  ASSERT_TRUE(gone && gone->as<AnswerPreviewData>());
  EXPECT_TRUE(gone->as<AnswerPreviewData>()->isDeleted);
  EXPECT_EQ(gone->as<AnswerPreviewData>()->answer->commentId, "9");
  EXPECT_EQ(gone->as<AnswerPreviewData>()->answer->postId, "8");
}

TEST_F(LinkPreviewRepositoryTest, GoneCodesArePreviewsOtherCodesAreNoneWithoutALogLine) {
  struct Row {
    const char* operation;
    QString link;
    int code;
    bool preview;
  };
  const Row rows[] = {
      {"InviteApi.getCodeInfo", "https://inv.example/abc", 1004, true},
      {"InviteApi.getCodeInfo", "https://inv.example/abc", 3100, true},
      {"InviteApi.getCodeInfo", "https://inv.example/abc", 1002, false},
      {"CircleApi.getShareCircleInfo", "https://share.example/circle/12/post/34", 1002, true},
      {"CircleApi.getShareCircleInfo", "https://share.example/circle/12/post/34", 3006, false},
      {"EventApi.getActivityDetail", "https://share.example/channels/5/activities/6", 2700, true},
      {"EventApi.getActivityDetail", "https://share.example/channels/5/activities/6", 1004, false},
      {"CommunityApi.getCommunityById", "https://web.example/channel/12/circle/34", 1002, false},
  };
  for (const auto& row : rows) {
    korvella::testing::LogCapture log;
    fx.answer(row.operation, Answer::fail(row.code, "no"));
    const auto p = fetch(QUrl(row.link));
    EXPECT_EQ(p.has_value(), row.preview) << row.operation << " " << row.code;
    EXPECT_EQ(warningsWith(log, "Failed to fetch"), 0u) << row.operation;
    if (!p) continue;
    if (const auto* i = p->as<InvitePreviewData>()) {
      EXPECT_TRUE(i->isInvalid);
      EXPECT_FALSE(i->data);
      EXPECT_EQ(i->code, "abc");
    } else if (const auto* c = p->as<CirclePostPreviewData>()) {
      EXPECT_TRUE(c->isDeleted);
      EXPECT_EQ(c->post->postId, "34");
      EXPECT_EQ(c->post->isDeleted, true);
    } else if (const auto* a = p->as<ActivityPreviewData>()) {
      EXPECT_TRUE(a->isDeleted);
      EXPECT_EQ(a->activityId, "6");
      EXPECT_EQ(a->activity, models::ActivityModel{});
    } else {
      ADD_FAILURE() << "unexpected kind " << p->runtimeType();
    }
  }
}

TEST_F(LinkPreviewRepositoryTest, ServiceTargetsThatExistArePreviews) {
  fx.answer("CircleApi.getShareCircleInfo",
            Answer::ok(Json{{"post_id", "34"}, {"author", {{"user_id", "1001"}}}, {"content", "Hi"}}));
  fx.answer("EventApi.getActivityDetail",
            Answer::ok(Json{{"activity_id", "6"}, {"channel_id", "5"}, {"title", "Meet-up"}}));
  fx.clearLog();
  const auto post = fetch(QUrl("https://share.example/circle/12/post/34"));
  ASSERT_TRUE(post && post->as<CirclePostPreviewData>());
  EXPECT_FALSE(post->as<CirclePostPreviewData>()->isDeleted);
  EXPECT_EQ(post->as<CirclePostPreviewData>()->post->content, "Hi");
  const auto activity = fetch(QUrl("https://share.example/channels/5/activities/6"));
  ASSERT_TRUE(activity && activity->as<ActivityPreviewData>());
  EXPECT_EQ(activity->as<ActivityPreviewData>()->activity.title, "Meet-up");
  const auto log = fx.log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].request.path, "/v1/circle/shard/post/34");
  EXPECT_EQ(log[1].request.path, "/v2/channels/5/activities/6");
}

TEST_F(LinkPreviewRepositoryTest, ABotPreviewIsTheFirstListedAppAndAnEmptyListIsNone) {
  const QUrl link("https://open.example/oauth2/authorize?client_id=b7");
  fx.answer("BotApi.getAppStoreApps", Answer::ok(Json::array()));
  EXPECT_FALSE(fetch(link));
  const auto app = [](const char* id, const char* name) {
    return Json{{"app_id", id},    {"name", name},  {"bot_username", "b"}, {"icon", ""},
                {"owner_id", "1"}, {"bot_id", "2"}, {"created_at", 0}};
  };
  fx.answer("BotApi.getAppStoreApps", Answer::ok(Json::array({app("b7", "First"), app("b8", "Second")})));
  const auto p = fetch(link);
  ASSERT_TRUE(p && p->as<BotPreviewData>());
  EXPECT_EQ(p->as<BotPreviewData>()->botId, "b7");
  EXPECT_EQ(p->as<BotPreviewData>()->bot.name, "First");
  EXPECT_EQ(fx.log().back().request.queryValue("ids"), "b7");
}

TEST_F(LinkPreviewRepositoryTest, ATransportFailureIsLoggedWithTheIdAndGivesNone) {
  fx.answer("QuestionAnswerApi.getShardQuestionDetail", [](const fake::Request&) {
    Answer a;
    a.dropConnection = true;
    return a;
  });
  korvella::testing::LogCapture log;
  EXPECT_FALSE(fetch(QUrl("https://share.example/question/7/thread/8")));
  EXPECT_EQ(warningsWith(log, "Failed to fetch question info: 8, error: "), 1u);
}

}  // namespace
}  // namespace korvella::bl
