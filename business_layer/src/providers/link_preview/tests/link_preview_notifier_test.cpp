// The preview state over a real encrypted database, the loopback service and
// the event bus, with the preview clock held by the test.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/providers/link_preview/link_preview_notifier.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "business_layer/src/repositories/link_preview_repository.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "provider/src/microtask.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl {
namespace {

using fake::Answer;
using fake::Host;
using korvella::testing::await;

// SetUp puts these two hosts into every host table. The keys below are spelled out by hand, so
// they pin the stored form: circle 12 and post 34 become "circle_post_12_34".
const QUrl kPost("https://share.example/circle/12/post/34");
const QUrl kInvite("https://inv.example/abc");
const std::string kPostKey = "link_preview_circle_post_12_34";
const std::string kInviteKey = "link_preview_invite_abc";

// One stage can queue work for another: a drained microtask may fire an event, and its listener
// may start a request. So the three steps repeat 20 times, at least 40 ms in all. Tests also call
// this before asserting that something did not happen, to give a stray request or patch time to
// show.
void settle() {
  for (int i = 0; i < 20; ++i) {
    provider::microtask::drain();
    GlobalEvents::instance().deliverPending();
    QTest::qWait(2);
  }
}

// Fails every fetch, as a broken repository would.
class FailingRepository final : public LinkPreviewRepository {
 public:
  QCoro::Task<std::optional<LinkPreviewData>> fetchRemote(QUrl) const override {
    // The co_return after the throw is never reached, but it makes this function a coroutine. The
    // exception is therefore kept in the task and surfaces where the task is awaited, not at the
    // call.
    throw std::runtime_error("no route");
    co_return std::nullopt;
  }
};

class LinkPreviewNotifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    auto& s = boxes::boxesSettings();
    // The settings are shared by the process, so they go back to their defaults before this test's
    // own folder and key store are set.
    s = boxes::BoxesSettings{};
    s.documentsFolder = folder.path();
    s.secureStore = std::make_shared<secure_store::FileSecureStore>(keys.path());
    await(boxes::openDatabase("42"));
    testing::openDatabaseOf42(folder.path());
    testing::signInAs42();
    dal::HostConfig hosts = dal::hostConfig();
    for (auto& row : hosts.tables) {
      row.inviteHost = "https://inv.example";
      row.shareHost = "https://share.example";
    }
    dal::setHostConfig(hosts);
    now = QDateTime::currentDateTime();
    // The lambda reads the fixture's `now` at each call, so a test moves the clock by assigning
    // `now`. It holds `this`, which is why TearDown has to clear it.
    linkPreviewClock() = [this] { return now; };
    fx.answer("CircleApi.getShareCircleInfo", [this](const fake::Request&) {
      return Answer::ok(Json{{"post_id", "34"}, {"author", {{"user_id", "1001"}}}, {"content", postContent}});
    });
    // The group id "g1" is what the group chat event test matches its events against.
    fx.answer("InviteApi.getCodeInfo", [](const fake::Request&) {
      return Answer::ok(
          Json{{"code", "abc"}, {"inviter", {{"user_id", "1001"}}}, {"group", {{"channel_id", "g1"}, {"type", 4}}}});
    });
  }
  // The order matters: the container goes first, and settling lets work already under way finish
  // while the database is still open. Only then are the clock, the user and the databases taken
  // away.
  void TearDown() override {
    container.reset();
    settle();
    linkPreviewClock() = nullptr;
    loggedInUser().setValue({});
    korvella::testing::run([] { return db::currentDatabase().close(); });
    db::databaseSettings() = db::DatabaseSettings{};
    // TearDown also runs when an assertion in SetUp failed, so the boxes may never have been
    // opened.
    if (boxes::Boxes::opened) await(boxes::Boxes::close());
  }

  StoragePtr storage() {
    // The container is passed as a parameter instead of being captured, because a coroutine's
    // frame keeps its parameters but not the lambda object it was called on.
    return await([](provider::Container& c) -> QCoro::Task<StoragePtr> {
      co_return co_await provider::futureOf(c, storageProvider);
    }(*container));
  }
  // Has to run before the link is first watched if the build is to find the row.
  void persist(const std::string& key, const LinkPreviewData& preview) {
    await(storage()->write(key, preview.toJson().dump(),
                           {std::string(LinkPreviewNotifier::kDestroyKey), LinkPreviewNotifier::kKeptFor}));
  }
  // None stands both for a missing row and for one that does not decode.
  std::optional<LinkPreviewData> stored(const std::string& key) {
    auto row = await(storage()->read(key));
    return row ? LinkPreviewNotifier::decode(row->json) : std::nullopt;
  }
  LinkPreviewData postPreview(QDateTime at, const std::string& content = "Old") const {
    auto post = std::make_shared<models::PostModel>();
    post->postId = "34";
    post->content = content;
    return CirclePostPreviewData{kPost.toString().toStdString(), "34", post, at, false};
  }
  // The value once the build has settled.
  provider::AsyncValue<std::optional<LinkPreviewData>> valueOf(const QUrl& link) {
    // An error ends the loading too, so callers check hasValue() before using the value. A timeout
    // only records a failure, and the state is then returned as it stands.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !container->read(linkPreviewProvider(link)).isLoading(); }, 10000));
    return container->read(linkPreviewProvider(link));
  }
  // Counts over the whole test, since the log is not cleared between steps; the path must match
  // exactly.
  size_t requestsTo(const QString& path) {
    size_t n = 0;
    for (const auto& l : fx.log())
      if (l.request.path == path) ++n;
    return n;
  }
  // The callback is empty because the tests read the value themselves. The caller has to hold the
  // returned subscription for as long as it wants to listen.
  provider::Subscription watch(const QUrl& link) {
    return container->listen(linkPreviewProvider(link), [](const auto*, const auto&) {});
  }

  api::testing::ApiFixture fx;
  QTemporaryDir folder, keys;
  std::unique_ptr<provider::Container> container = std::make_unique<provider::Container>();
  QDateTime now;
  std::string postContent = "Fresh";
};

TEST_F(LinkPreviewNotifierTest, AFreshPersistedPreviewIsShownWithoutARequest) {
  persist(kPostKey, postPreview(now.addSecs(-30)));
  auto sub = watch(kPost);
  const auto v = valueOf(kPost);
  ASSERT_TRUE(v.hasValue() && v.value());
  EXPECT_EQ(v.value()->as<CirclePostPreviewData>()->post->content, "Old");
  // Without this wait the count of 0 could be taken before a background request had gone out.
  settle();
  EXPECT_EQ(requestsTo("/v1/circle/shard/post/34"), 0u);
}

TEST_F(LinkPreviewNotifierTest, AnOldPreviewIsShownThenReplacedAndTheNextBuildMakesNoRequest) {
  persist(kPostKey, postPreview(now.addSecs(-120)));
  auto sub = watch(kPost);
  const auto first = valueOf(kPost);
  ASSERT_TRUE(first.hasValue() && first.value());
  EXPECT_EQ(first.value()->as<CirclePostPreviewData>()->post->content, "Old");

  // Gives "" while there is no value, so it can be polled at any moment of the refresh.
  const auto content = [&] {
    const auto& v = container->read(linkPreviewProvider(kPost));
    return v.hasValue() && v.value() ? v.value()->as<CirclePostPreviewData>()->post->content : std::string();
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return content() == "Fresh"; }, 10000));
  // The held clock stamps the refreshed preview, so the time can be compared exactly.
  EXPECT_EQ(container->read(linkPreviewProvider(kPost)).value()->cachedAt(), now);
  // Storing is awaited on its own, as the row need not be written by the time the new value is
  // shown.
  EXPECT_TRUE(QTest::qWaitFor([&] { return stored(kPostKey) && stored(kPostKey)->cachedAt() == now; }, 10000));
  EXPECT_EQ(requestsTo("/v1/circle/shard/post/34"), 1u);

  // A new container reads the stored preview again: it is fresh now.
  sub.close();
  container = std::make_unique<provider::Container>();
  // The stored preview is now 50 seconds old, still under the minute, so the total stays at the
  // one request made by the first container.
  now = now.addSecs(50);
  auto again = watch(kPost);
  const auto v = valueOf(kPost);
  ASSERT_TRUE(v.hasValue() && v.value());
  EXPECT_EQ(v.value()->as<CirclePostPreviewData>()->post->content, "Fresh");
  settle();
  EXPECT_EQ(requestsTo("/v1/circle/shard/post/34"), 1u);
}

TEST_F(LinkPreviewNotifierTest, AFailingFetchIsAnErrorOnlyWithoutAPersistedPreview) {
  // Installed before either link is watched, so both builds get the failing repository.
  container->overrideWith(linkPreviewRepositoryProvider,
                          [](provider::Ref&, const provider::NoKey&) -> std::shared_ptr<const LinkPreviewRepository> {
                            return std::make_shared<FailingRepository>();
                          });
  korvella::testing::LogCapture log;
  auto sub = watch(kPost);
  EXPECT_TRUE(QTest::qWaitFor([&] { return container->read(linkPreviewProvider(kPost)).hasError(); }, 10000));
  EXPECT_TRUE(
      log.contains("LinkPreview background revalidate failed for " + kPost.toString().toStdString() + ": no route"));

  // At 120 seconds old this preview is due for a refresh, which fails. Its set isInvalid flag
  // serves as the mark that the persisted value is still the one shown.
  persist(kInviteKey,
          InvitePreviewData{kInvite.toString().toStdString(), "abc", now.addSecs(-120), std::nullopt, true});
  auto inviteSub = watch(kInvite);
  valueOf(kInvite);
  settle();
  const auto v = container->read(linkPreviewProvider(kInvite));
  EXPECT_FALSE(v.hasError());
  ASSERT_TRUE(v.hasValue() && v.value());
  EXPECT_TRUE(v.value()->as<InvitePreviewData>()->isInvalid);
}

TEST_F(LinkPreviewNotifierTest, CircleEventsPatchTheShownPostWithoutARequest) {
  persist(kPostKey, postPreview(now.addSecs(-30)));
  auto sub = watch(kPost);
  valueOf(kPost);
  const auto shown = [&] { return *container->read(linkPreviewProvider(kPost)).value()->as<CirclePostPreviewData>(); };
  // Kept as a pointer, so the comparison below also notices a post replaced by an equal copy.
  const auto oldPost = shown().post;

  // Neither event may change the card: the first deletes another post, and the second names post
  // 34 but carries no new content.
  GlobalEvents::instance().fire(GlobalEventCircleOperate{.postId = "99", .operation = OperateType::delete_});
  GlobalEvents::instance().fire(GlobalEventCircleOperate{.postId = "34", .operation = OperateType::update});
  settle();
  EXPECT_EQ(shown().post, oldPost);
  EXPECT_FALSE(shown().isDeleted);

  auto edited = std::make_shared<models::PostModel>(*oldPost);
  edited->content = "Edited";
  // No postId is set on the event itself; the match has to come from the copied post, whose own id
  // is still "34".
  GlobalEvents::instance().fire(GlobalEventCircleOperate{.post = edited, .operation = OperateType::update});
  settle();
  EXPECT_EQ(shown().post->content, "Edited");

  GlobalEvents::instance().fire(GlobalEventCircleOperate{.postId = "34", .operation = OperateType::delete_});
  settle();
  EXPECT_TRUE(shown().isDeleted);
  // A deletion sets the flag but keeps the last known post, here the edited one.
  EXPECT_EQ(shown().post->content, "Edited");
  EXPECT_EQ(requestsTo("/v1/circle/shard/post/34"), 0u);
}

TEST_F(LinkPreviewNotifierTest, OnlyTheInvitationsOwnGroupChatRefetchesIt) {
  // The group of an invitation is not part of the stored form, so the preview comes from the service.
  auto sub = watch(kInvite);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const auto& v = container->read(linkPreviewProvider(kInvite));
        return v.hasValue() && v.value() && v.value()->as<InvitePreviewData>();
      },
      10000));
  settle();
  // The first load is the baseline of 1: quitting "g2" must leave it there, and quitting "g1" must
  // raise it to 2.
  ASSERT_EQ(requestsTo("/v1/invites/abc"), 1u);
  ASSERT_EQ(
      container->read(linkPreviewProvider(kInvite)).value()->as<InvitePreviewData>()->data->groupChannel->channelId,
      "g1");

  GlobalEvents::instance().fire(
      GlobalEventGroupChatOperate{.channelId = "g2", .operation = GroupChatOperateType::quit});
  settle();
  EXPECT_EQ(requestsTo("/v1/invites/abc"), 1u);

  GlobalEvents::instance().fire(
      GlobalEventGroupChatOperate{.channelId = "g1", .operation = GroupChatOperateType::quit});
  EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo("/v1/invites/abc") == 2; }, 10000));
}

TEST(LinkPreviewDecodeTest, OnlyAnObjectIsAPreview) {
  korvella::testing::LogCapture log;
  for (const char* text : {"null", "[1]", "\"text\"", "7"}) EXPECT_FALSE(LinkPreviewNotifier::decode(text)) << text;
  // Checked before the next two inputs, because valid JSON of the wrong shape must stay silent.
  EXPECT_FALSE(log.contains("Failed to decode LinkPreviewData: "));
  EXPECT_FALSE(LinkPreviewNotifier::decode("{\"runtimeType\":\"other\"}"));
  EXPECT_FALSE(LinkPreviewNotifier::decode("{not json"));
  EXPECT_TRUE(log.contains("Failed to decode LinkPreviewData: "));
}

TEST(LinkPreviewChangeTest, KindsAndValuesDecide) {
  // One instant and one link text are used throughout, so only the title or the kind can make a
  // difference.
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(1700000000000);
  const LinkPreviewData web = GenericWebPreviewData{"u", at, std::string("T")};
  const LinkPreviewData sameWeb = GenericWebPreviewData{"u", at, std::string("T")};
  const LinkPreviewData otherTitle = GenericWebPreviewData{"u", at, std::string("U")};
  const LinkPreviewData invite = InvitePreviewData{"u", "c", at};
  EXPECT_FALSE(LinkPreviewNotifier::hasDataChanged(web, sameWeb));
  EXPECT_TRUE(LinkPreviewNotifier::hasDataChanged(web, otherTitle));
  EXPECT_TRUE(LinkPreviewNotifier::hasDataChanged(web, invite));
}

}  // namespace
}  // namespace korvella::bl
