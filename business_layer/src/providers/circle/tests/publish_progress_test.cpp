// Background publishing against the loopback service and the fake object
// storage: progress per tick while uploads are held, the create and edit
// bodies, the draft on success, failure and stop, and the banner flags.
#include <QtGui/QImage>

#include "business_layer/src/providers/circle/circle_lists.h"
#include "business_layer/src/providers/circle/publish_progress.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "tools/fake_service/routes_content.h"

namespace korvella::bl {
namespace {

using fake::Answer;
using fake::Json;
using korvella::testing::run;

constexpr const char* kCircle = "9001";

class PublishProgressTest : public testing::CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    // These routes answer from the tables in fx.state, so a test can seed a post or question there
    // and then edit it.
    fake::installContentState(fx.opsOf(fake::Host::main), fx.state);
    // The storage has to be running before its url() is handed to the uploader below.
    ASSERT_TRUE(storage.start());
    CacheStore::setRoot(folder.filePath("cache"));
    // The cachers are reset once the root has moved, and again in TearDown, so that none carries
    // over from one test to another.
    resetCachersForTesting();
    testing::useFakeObjectStorage(storage.url());
    // Ticks by hand; the banner closes at once.
    PublishProgress::timings() = {std::chrono::hours(1), std::chrono::milliseconds(20), std::chrono::milliseconds(10)};
    // The two listeners record what is announced: `ends` gets the result of each finished
    // publication, `operations` each post added or changed. Nothing is recorded until pending
    // events are delivered, which ended() does.
    published = GlobalEvents::instance().listen<GlobalEventCirclePublish>(
        [this](const GlobalEventCirclePublish& e) { ends.push_back(e.progress->isSuccess); });
    operated = GlobalEvents::instance().listen<GlobalEventCircleOperate>(
        [this](const GlobalEventCircleOperate& e) { operations.push_back(e); });
  }
  void TearDown() override {
    // Holding is switched off before the held uploads are let go; the other way round, an upload
    // arriving in between would be held again.
    storage.setHoldPuts(false);
    storage.releaseHeldPuts();
    fx.fakeOf(fake::Host::main).holdAnswers(false);
    // Both callbacks capture `this`, so they must be cancelled while the fixture still exists.
    published.cancel();
    operated.cancel();
    // Timings, object storage, cachers and CDN address are shared by the process. Each is put back
    // so that the next test does not inherit it.
    PublishProgress::timings() = {};
    setObjectStorage(nullptr);
    resetCachersForTesting();
    FileUploader::setCdnUrl({});
    CommunityStateTest::TearDown();
  }

  // Writes a real PNG of 24 by 16, the same size that attachment() states.
  QString image(const QString& name) {
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
  }
  Json attachment(const QString& path, const char* type = "image/png") {
    // The size is read from disk, so the file must exist before this is called. "url" starts empty
    // and is filled by the upload, while "local_file" says where the bytes are.
    return Json{{"filename", QFileInfo(path).fileName().toStdString()}, {"url", ""}, {"size", QFileInfo(path).size()},
                {"content_type", type}, {"local_file", path.toStdString()}, {"width", 24}, {"height", 16}};
  }
  Json post(Json attachments, std::string postId = "") {
    // "attachments" is JSON written as a string inside the JSON, which is why the tests parse it a
    // second time. A "post_id" is what turns the publication into an edit.
    Json p{{"author", {{"user_id", "42"}}}, {"title", "Title"}, {"content", "Body"}, {"post_type", "image"},
           {"attachments", attachments.dump()}};
    if (!postId.empty()) p["post_id"] = postId;
    return p;
  }
  void saveDraft(const std::string& key, const Json& content) {
    run([&] { return c.notifier(draftProvider(key)).upsert(content.dump()); });
  }
  std::optional<Json> draft(const std::string& key) {
    // Without dropping the provider's state first, this could return the draft as last loaded
    // instead of what the publication has since written or deleted.
    c.invalidate(draftProvider(key));
    return draftContentMap(settled(draftProvider(key)).value());
  }
  // As the editors do: start without waiting, then show the banner.
  PublishProgress& start(const std::string& key = kCircle, bool question = false,
                         std::optional<std::string> draftKey = std::nullopt) {
    // The subscription is kept in the fixture so that the progress stays watched after start()
    // returns, while the publication is still running.
    watching.push_back(c.listen(publishProgressProvider(key), [](auto*, auto&) {}));
    auto& notifier = c.notifier(publishProgressProvider(key));
    if (question) {
      (void)notifier.startQuestionPublish(draftKey);
    } else {
      (void)notifier.startPublish(std::nullopt, {}, draftKey);
    }
    togglePublishProgress(key, true);
    return notifier;
  }
  PublishProgressPtr state(const std::string& key = kCircle) {
    // Null until there is a value, so tests dereference state() only after a start.
    return c.read(publishProgressProvider(key)).valueOrNull().value_or(nullptr);
  }
  bool ended(const std::string& key = kCircle) {
    // Events are delivered before the state is looked at, so `ends` and `operations` are up to
    // date when a test sees the end.
    GlobalEvents::instance().deliverPending();
    return state(key) && state(key)->isSuccess.has_value();
  }
  // Ticks until the progress stops moving; the steps taken, in order.
  std::vector<double> tickToCeiling(PublishProgress& p) {
    std::vector<double> steps;
    // The limit stops a progress that never settles from hanging the test. Even at the smallest
    // step, 0.005, a climb from 0 to 1 takes 200 ticks, so 400 is ample.
    for (int i = 0; i < 400; ++i) {
      const double before = state()->progress;
      p.tick();
      const double step = state()->progress - before;
      if (step <= 0) break;
      steps.push_back(step);
    }
    return steps;
  }
  std::vector<fake::LoggedRequest> requestsTo(const QString& tail) {
    // Matching the end of the path separates creating from editing: ".../threads" does not match
    // ".../threads/555", nor does ".../9001" match ".../9001/777".
    std::vector<fake::LoggedRequest> out;
    for (const auto& r : fx.log())
      if (r.request.path.endsWith(tail)) out.push_back(r);
    return out;
  }

  fake::FakeStorage storage;
  GlobalEventSubscription published, operated;
  std::vector<std::optional<bool>> ends;
  std::vector<GlobalEventCircleOperate> operations;
};

TEST_F(PublishProgressTest, ThreeImagesRiseInStepsHeldBackByEachUploadAndEndAtOne) {
  saveDraft(kCircle, post(Json::array({attachment(image("a.png")), attachment(image("b.png")),
                                       attachment(image("c.png"))})));
  // Both sides are held. Held uploads freeze the ceiling at each phase, and the held answer keeps
  // the publication open after the last upload, so the climb to 0.995 can be seen.
  storage.setHoldPuts(true);
  fx.fakeOf(fake::Host::main).holdAnswers(true);
  PublishProgress& p = start();
  // With three images waiting, exactly one upload is held, because they are sent one after
  // another.
  ASSERT_TRUE(QTest::qWaitFor([&] { return storage.heldPutCount() == 1; }, 10000));
  EXPECT_NEAR(state()->progress, 0.005, 1e-9);  // the first step, before the files are counted

  // ceiling after n uploads of 4 steps, and the step that climbs to it
  const std::vector<std::pair<double, double>> phases{{0.25, 0.015}, {0.5, 0.01}, {0.75, 0.005}, {0.995, 0.005}};
  // Three images make four steps, so each finished upload lifts the ceiling by 0.25. The last
  // ceiling is 0.995 and not 1, since 1.0 is reached only with a successful answer.
  for (size_t n = 0; n < phases.size(); ++n) {
    const auto steps = tickToCeiling(p);
    ASSERT_FALSE(steps.empty()) << n;
    EXPECT_NEAR(steps.back(), phases[n].second, 1e-9) << n;
    // Steps of fixed size need not land on the ceiling. From 0.005, sixteen steps of 0.015 reach
    // 0.245 and a seventeenth 0.26, so the tolerance is one step plus a little.
    EXPECT_NEAR(state()->progress, phases[n].first, phases[n].second + 0.0011) << n;
    if (n + 1 < phases.size()) {
      storage.releaseHeldPuts(1);
      // After the first and second release the next image takes the held place, so 1 is waiting.
      // After the third (n = 2) no image is left, so 0 is.
      const int waiting = n + 2 < phases.size() ? 1 : 0;
      ASSERT_TRUE(QTest::qWaitFor([&] { return storage.heldPutCount() == waiting && p.getAddProgress() > 0; }, 10000));
    }
  }
  EXPECT_NEAR(state()->progress, 0.995, 0.006);
  // An empty optional counts as false here, so this says that there is no result yet, not that
  // publishing failed.
  EXPECT_FALSE(state()->isSuccess);

  ASSERT_TRUE(QTest::qWaitFor([&] { return fx.fakeOf(fake::Host::main).heldAnswers() == 1; }, 10000));
  fx.fakeOf(fake::Host::main).holdAnswers(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended(); }, 10000));
  EXPECT_EQ(state()->progress, 1.0);
  EXPECT_EQ(state()->isSuccess, true);
  EXPECT_EQ(ends, (std::vector<std::optional<bool>>{true}));

  const auto sent = requestsTo(QStringLiteral("/v1/circle/post/") + kCircle);
  ASSERT_EQ(sent.size(), 1u);
  const Json body = sent[0].request.json();
  EXPECT_FALSE(body.contains("topic_id"));  // a new post without a topic
  const Json attachments = Json::parse(body["attachments"].get<std::string>());
  ASSERT_EQ(attachments.size(), 3u);
  // rfind with position 0 tests for a prefix: the address must start with "http".
  for (const auto& a : attachments) EXPECT_EQ(a["url"].get<std::string>().rfind("http", 0), 0u) << a.dump();
  // The cover is also JSON in a string, and for images it is taken from the first attachment.
  EXPECT_EQ(Json::parse(body["cover"].get<std::string>())["url"], attachments[0]["url"]);

  // Marked read, announced with the circle id, the draft gone, the banner closed.
  ASSERT_EQ(operations.size(), 1u);
  EXPECT_EQ(operations[0].operation, OperateType::add);
  EXPECT_EQ(operations[0].channelId, kCircle);
  EXPECT_EQ(std::to_string(c.read(readStateProvider(kCircle)).lastMessageId), operations[0].postId.value_or(""));
  EXPECT_FALSE(draft(kCircle));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !hasPostPublishing(kCircle); }, 10000));
}

TEST_F(PublishProgressTest, ARichTextPostUploadsItsInlineImagesAndSendsTheDocumentWithTheirAddresses) {
  const std::string picture = image("inline.png").toStdString();
  // The document mixes an image from disk with one that already has a web address, so it shows
  // that only the first is uploaded and that the order of the two is kept.
  const Json ops = Json::array({Json{{"insert", "Look\n"}},
                                Json{{"insert", {{"image", picture}}}, {"attributes", {{"width", 24}, {"height", 16}}}},
                                Json{{"insert", "\n"}}, Json{{"insert", {{"image", "https://cdn.example/old.png"}}}},
                                Json{{"insert", "\n\n\n"}}});
  Json rich = post(Json::array({attachment(image("cover.png"))}));  // the editors require a cover
  rich["post_type"] = "richText";
  rich["content"] = ops.dump();
  saveDraft(kCircle, rich);
  PublishProgress& p = start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended(); }, 10000));
  EXPECT_EQ(state()->isSuccess, true);
  EXPECT_EQ(p.getAddProgress(), 0);
  EXPECT_EQ(storage.putCount(), 2);  // the cover and the local image; the uploaded one stays as it is

  const auto sent = requestsTo(QStringLiteral("/v1/circle/post/") + kCircle);
  ASSERT_EQ(sent.size(), 1u);
  const Json body = sent[0].request.json();
  EXPECT_EQ(body["post_type"], "richText");
  const Json doc = Json::parse(body["content"].get<std::string>());
  ASSERT_TRUE(doc.is_array());
  std::vector<std::string> images;
  for (const auto& op : doc)
    if (op["insert"].is_object() && op["insert"].contains("image")) images.push_back(op["insert"]["image"]);
  ASSERT_EQ(images.size(), 2u) << doc.dump();
  // The local path must have been replaced by an address on the fake storage.
  EXPECT_EQ(images[0].rfind(storage.url().toString().toStdString(), 0), 0u) << images[0];
  EXPECT_EQ(images[1], "https://cdn.example/old.png");
  // The whole document is searched as text, so the path would be found in an attribute as well as
  // in an image entry.
  EXPECT_EQ(doc.dump().find(picture), std::string::npos) << "no local path leaves the machine";
  EXPECT_FALSE(draft(kCircle));
}

TEST_F(PublishProgressTest, AnEditWithAVideoFirstSendsItsThumbnailCoverAndTopicZero) {
  fx.state.tables["circle_posts"]["777"] = Json{{"post_id", "777"}, {"author", {{"user_id", "42"}}},
                                                 {"channel_id", kCircle}, {"content", "old"}};
  // The author's list is loaded before the edit so that it holds the old post; the update event at
  // the end has something to change.
  auto mine = settled(userCircleListProvider({kCircle, "42"}));
  ASSERT_EQ(mine.value().list.size(), 1u);
  QFile clip(folder.filePath("clip.mp4"));
  ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
  // These bytes are no playable video, so no frame could be taken from them. The thumbnail has to
  // come from "local_thumbnail".
  clip.write(QByteArray(2048, 'v'));
  clip.close();
  Json video = attachment(clip.fileName(), "video/mp4");
  video["local_thumbnail"] = image("clip.png").toStdString();
  // The edit's draft has a key of its own, while the progress and the banner stay under the
  // circle's id. That is why start() takes both.
  const std::string key = publishEditKey(kCircle, "777");
  Json edited = post(Json::array({video}), "777");
  edited["content"] = "new";
  saveDraft(key, edited);

  PublishProgress& p = start(kCircle, false, key);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended(); }, 10000));
  EXPECT_EQ(state()->isSuccess, true);
  EXPECT_EQ(p.getAddProgress(), 0);
  const auto sent = requestsTo("/v1/circle/post/" + QString(kCircle) + "/777");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.method, "PATCH");
  const Json body = sent[0].request.json();
  // An edit without a topic sends "0", where a new post leaves the field out altogether.
  EXPECT_EQ(body["topic_id"], "0");
  const Json cover = Json::parse(body["cover"].get<std::string>());
  const Json attachments = Json::parse(body["attachments"].get<std::string>());
  // The cover of a video is declared as image/jpg even though the thumbnail file here is a PNG.
  EXPECT_EQ(cover["content_type"], "image/jpg");
  EXPECT_EQ(cover["url"], attachments[0]["thumbnail"]);
  EXPECT_EQ(storage.putCount(), 2);  // the video and its thumbnail: one step more than the attachments

  ASSERT_EQ(operations.size(), 1u);
  EXPECT_EQ(operations[0].operation, OperateType::update);
  EXPECT_EQ(operations[0].channelId, kCircle);
  EXPECT_FALSE(draft(key));
  settle();
  ASSERT_EQ(c.read(userCircleListProvider({kCircle, "42"})).value().list.size(), 1u);
  EXPECT_EQ(c.read(userCircleListProvider({kCircle, "42"})).value().list[0]->content, "new");
}

TEST_F(PublishProgressTest, ARefusedCreateToastsAndRewritesTheDraftWithTheUploadedAddresses) {
  saveDraft(kCircle, post(Json::array({attachment(image("a.png"))})));
  // Only the create request is refused. The image has been uploaded by then, so its address can go
  // into the draft.
  fx.answer("CircleApi.sendPost", Answer::fail(2001, "Not allowed here"));
  start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended(); }, 10000));
  EXPECT_EQ(state()->isSuccess, false);
  EXPECT_EQ(toasts, (std::vector<QString>{"Not allowed here"}));
  EXPECT_EQ(ends, (std::vector<std::optional<bool>>{false}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return draft(kCircle).has_value(); }, 10000));
  const Json kept = Json::parse(draft(kCircle)->at("attachments").get<std::string>());
  EXPECT_EQ(kept[0]["url"].get<std::string>().rfind("http", 0), 0u);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !hasPostPublishing(kCircle); }, 10000));
}

TEST_F(PublishProgressTest, StopDuringUploadAbortsItEndsOnceAndKeepsTheDraft) {
  saveDraft(kCircle, post(Json::array({attachment(image("a.png")), attachment(image("b.png"))})));
  // The first image is held in mid-upload and the second has not begun, so the stop has to end
  // both the running upload and the rest of the sequence.
  storage.setHoldPuts(true);
  PublishProgress& p = start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return storage.heldPutCount() == 1; }, 10000));
  p.stopPublish();
  // Read without waiting: stopPublish() sets the result before it returns.
  EXPECT_EQ(state()->isSuccess, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return storage.heldPutCount() == 0; }, 10000));  // the connection is closed
  settle();
  // Gives a leftover continuation time to run. Had it gone on after the stop, it would show as a
  // second end or as a create request.
  QTest::qWait(50);
  GlobalEvents::instance().deliverPending();
  EXPECT_EQ(ends, (std::vector<std::optional<bool>>{false}));
  EXPECT_TRUE(requestsTo(QStringLiteral("/v1/circle/post/") + kCircle).empty());
  EXPECT_TRUE(draft(kCircle).has_value());
  p.stopPublish();  // after the end: nothing more
  GlobalEvents::instance().deliverPending();
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(PublishProgressTest, StopDuringAnEditAbortsTheRequest) {
  fx.state.tables["circle_posts"]["778"] = Json{{"post_id", "778"}, {"author", {{"user_id", "42"}}},
                                                 {"channel_id", kCircle}, {"content", "old"}};
  Json uploaded = attachment(image("a.png"));
  // The image already has an address, so the publication goes on to the edit request, which is
  // where this test wants to stop it.
  uploaded["url"] = storage.url().toString().toStdString() + "/korvella-test/public/a.png";
  saveDraft(kCircle, post(Json::array({uploaded}), "778"));
  fx.fakeOf(fake::Host::main).holdAnswers(true);
  // The draft lies under the plain circle key here, so it is the "post_id" in its content that
  // makes this an edit.
  PublishProgress& p = start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return fx.fakeOf(fake::Host::main).heldAnswers() == 1; }, 10000));
  p.stopPublish();
  // The answer is let go only after the stop, so that it would arrive late if the request had not
  // been aborted.
  fx.fakeOf(fake::Host::main).holdAnswers(false);
  QTest::qWait(50);
  settle();
  GlobalEvents::instance().deliverPending();
  EXPECT_EQ(ends, (std::vector<std::optional<bool>>{false}));
  EXPECT_TRUE(operations.empty());  // the answer never reached the publication
  EXPECT_TRUE(draft(kCircle).has_value());
}

TEST_F(PublishProgressTest, WithoutADraftNothingIsSent) {
  watching.push_back(c.listen(publishProgressProvider(kCircle), [](auto*, auto&) {}));
  // The call is awaited directly, not made through start(), because start() discards the result
  // and the exception with it.
  EXPECT_THROW(run([&] { return c.notifier(publishProgressProvider(kCircle)).startPublish(); }), std::exception);
  EXPECT_TRUE(requestsTo(QStringLiteral("/v1/circle/post/") + kCircle).empty());
  EXPECT_EQ(storage.putCount(), 0);
  // A publication that never got under way does not announce an end.
  EXPECT_TRUE(ends.empty());
  // The next use reads the draft again.
  saveDraft(kCircle, post(Json::array({attachment(image("a.png"))})));
  run([&] { return c.notifier(publishProgressProvider(kCircle)).startPublish(); });
  EXPECT_EQ(requestsTo(QStringLiteral("/v1/circle/post/") + kCircle).size(), 1u);
}

TEST_F(PublishProgressTest, AQuestionWithoutAttachmentsSendsAnEmptyCoverAndIsAnnouncedWithItsChannel) {
  const std::string channel = "9002";
  saveDraft(channel, Json{{"author", {{"user_id", "42"}}}, {"title", "Why?"}, {"content", "Because"}, {"post_type", "image"}});
  start(channel, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended(channel); }, 10000));
  EXPECT_EQ(state(channel)->isSuccess, true);
  const auto sent = requestsTo("/v1/question/" + QString::fromStdString(channel) + "/threads");
  ASSERT_EQ(sent.size(), 1u);
  const Json body = sent[0].request.json();
  // Without attachments the cover is an empty string, not JSON, so it must not be parsed.
  EXPECT_EQ(body["cover"], "");
  EXPECT_EQ(body["has_video"], 0);
  EXPECT_EQ(body["title"], "Why?");
  ASSERT_EQ(operations.size(), 1u);
  EXPECT_EQ(operations[0].channelId, channel);
  EXPECT_EQ(operations[0].operation, OperateType::add);
  EXPECT_EQ(std::to_string(c.read(readStateProvider(channel)).lastMessageId), operations[0].postId.value_or(""));
}

TEST_F(PublishProgressTest, APublicationAfterAClosedOneStartsAfreshWhileTheStateIsWatched) {
  saveDraft(kCircle, post(Json::array({attachment(image("a.png"))})));
  start();
  // Both are awaited: the result comes first and the banner closes after a short delay. Starting
  // in between would let the old banner's closing mix with the new one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended() && !hasPostPublishing(kCircle); }, 10000));
  saveDraft(kCircle, post(Json::array({attachment(image("b.png"))})));
  start();
  // The second request is awaited first, because ended() alone could still be looking at the
  // result of the first publication. The two entries in `ends` then confirm that the second one
  // finished as well.
  ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("/v1/circle/post/") + kCircle).size() == 2; }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return ended() && ends.size() == 2; }, 10000));
}

TEST_F(PublishProgressTest, AQuestionEditUnderItsOwnKeyIsSentAsAnEditAndAFailureKeepsItsThreadId) {
  const std::string channel = "9002";
  // The seeded question is stored under "thread_id", not "post_id" as the circle posts are, and
  // its draft uses the same name.
  fx.state.tables["questions"]["555"] = Json{{"thread_id", "555"}, {"channel_id", channel}, {"author", {{"user_id", "42"}}},
                                             {"title", "Old"}, {"content", "old"}};
  const std::string key = publishEditKey(channel, "555");
  EXPECT_EQ(key, "9002_edit_555");
  // The form a failed question publication writes: the id under "thread_id".
  saveDraft(key, Json{{"author", {{"user_id", "42"}}}, {"title", "New"}, {"content", "new"}, {"thread_id", "555"}});
  fx.answer("QuestionAnswerApi.editPost", Answer::fail(2002, "Try later"));
  // The draft is found under the edit key, but progress and banner are followed under the channel,
  // so ended() and state() are asked for the channel.
  start(channel, true, key);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended(channel); }, 10000));
  EXPECT_EQ(state(channel)->isSuccess, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return draft(key).has_value() && draft(key)->contains("thread_id"); }, 10000));
  EXPECT_EQ(draft(key)->at("thread_id"), "555");
  EXPECT_EQ(requestsTo("/v1/question/" + QString::fromStdString(channel) + "/threads/555").size(), 1u);
  EXPECT_TRUE(requestsTo("/v1/question/" + QString::fromStdString(channel) + "/threads").empty());  // never a new one
}

TEST_F(PublishProgressTest, BannerFlagsAreKeyedExactly) {
  // A key that was never set reads as not shown.
  EXPECT_FALSE(publishProgressShow("k-1").value());
  togglePublishProgress("k-1", true);
  // "k-1" is the beginning of "k-10", so a match by prefix would show up twice: in the query for
  // "k-" and when closing "k-1" leaves "k-10" open.
  togglePublishProgress("k-10", true);
  EXPECT_TRUE(hasPostPublishing("k-1"));
  EXPECT_FALSE(hasPostPublishing("k-"));  // part of a longer key does not count
  togglePublishProgress("k-1", false);
  EXPECT_FALSE(hasPostPublishing("k-1"));
  EXPECT_TRUE(hasPostPublishing("k-10"));
  // The flags are set without going through the fixture's container, so the last one is closed
  // here rather than left for another test.
  togglePublishProgress("k-10", false);
}

}  // namespace
}  // namespace korvella::bl
