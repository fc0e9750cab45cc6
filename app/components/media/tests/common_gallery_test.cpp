// The phone layout's galleries: pages, buttons, the thumbnail strip, the drag, the chat gallery's settings
// and menu, its route with the key out of the location, and playback with the program's own player.
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include "app/components/media/src/common_gallery.h"
#include "app/components/media/src/media_gallery.h"
#include "app/hooks/hooks.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "tools/fake_service/demo_data.h"

namespace korvella::components {
namespace {

using namespace mobile_gallery;

// A picture entry as the galleries take it: an address that parses, no local file and the size in
// pixels.
QVariantMap picture(double w, double h, QString url = QStringLiteral("https://cdn.test/a.png")) {
  return {{"url", url}, {"isVideo", false}, {"width", w}, {"height", h}};
}

TEST(CommonGallery, AnItemWhoseAddressDoesNotParseGetsNoPageAndShiftsNoOther) {
  // Item 1 has a broken address and item 3 neither address nor file, so neither gets a page. Item
  // 4 has no address but a picked file, which is enough. Pages 0, 1 and 2 therefore show items 0,
  // 2 and 4.
  const QVariantList medias{picture(10, 10), picture(10, 10, "http://[::1"), picture(30, 10, "https://cdn.test/c.png"),
                            picture(10, 10, ""),
                            QVariantMap{{"url", ""}, {"file", "/tmp/picked.png"}, {"isVideo", false}}};
  EXPECT_EQ(pagedMedia(medias), (std::vector<int>{0, 2, 4}));

  CommonGalleryState state;
  state.setMedias(medias);
  // The initial index counts items, while currentIndex() counts pages: item 2 is page 1.
  state.setInitIndex(2);
  EXPECT_EQ(state.currentIndex(), 1);
  EXPECT_EQ(state.current().value("url").toString(), "https://cdn.test/c.png");
  // Page 1 is item 2: its turns and its size are its own.
  state.rotate();
  EXPECT_EQ(state.quarterTurns(1), 1);
  EXPECT_EQ(state.quarterTurns(0), 0);
  // Turned once, the 30 by 10 picture takes 10 by 30. It is smaller than the screen and is not
  // enlarged, although fitting is on.
  EXPECT_EQ(state.box(1, {300, 600}, true), QSizeF(10, 30));
  // An item without a page is reported as -1.
  EXPECT_EQ(state.pageOfMedia(1), -1);
}

TEST(CommonGallery, RotateIsOfferedForLandscapePicturesAndEditOutsideEncryptedConversations) {
  // The first two cases stand on either side of the limit: a ratio of 1.19 gets no rotate action,
  // 1.2 does. A missing or zero width gives no usable ratio and so no rotation. Encryption takes
  // away editing but leaves rotation, and a video keeps just the last action, however wide it is.
  struct Case {
    QVariantMap media;
    bool encrypted;
    QStringList actions;
  } cases[] = {
      {picture(119, 100), false, {"edit", "more"}},
      {picture(120, 100), false, {"edit", "rotate", "more"}},
      {picture(0, 100), false, {"edit", "more"}},
      {QVariantMap{{"url", "https://cdn.test/a.png"}}, false, {"edit", "more"}},
      {picture(300, 100), true, {"rotate", "more"}},
      {QVariantMap{{"url", "https://cdn.test/v.mp4"}, {"isVideo", true}, {"width", 300}, {"height", 100}},
       false,
       {"more"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(galleryActions(c.media, c.encrypted), c.actions) << c.media.value("width").toInt();
}

TEST(CommonGallery, FourTurnsEndUprightAndATurnedPictureIsFittedWithItsSidesSwapped) {
  CommonGalleryState state;
  state.setMedias({picture(3000, 2000)});
  const QSizeF phone(390, 844);
  // The width decides: 3000 by 2000 scaled to 390 wide is 260 high.
  EXPECT_EQ(state.box(0, phone, true), QSizeF(390, 260));
  state.rotate();
  // With the sides swapped the picture is 2000 by 3000, so 390 wide makes it 585 high.
  EXPECT_EQ(state.box(0, phone, true), QSizeF(390, 585));
  for (int i = 0; i < 3; ++i) state.rotate();
  // Four clockwise turns: upright, the count not wrapped so each turn animated forwards.
  EXPECT_EQ(state.quarterTurns(0), 4);
  EXPECT_EQ(state.box(0, phone, true), QSizeF(390, 260));
  // Natural size (stickers): not fitted.
  EXPECT_EQ(pageBox(picture(480, 480), 0, phone, false), QSizeF(480, 480));
}

TEST(CommonGallery, TheStripCentresTheCurrentThumbnail) {
  // The target is the current thumbnail's centre minus half the screen width. At 390 wide the side
  // inset is 171, which leaves 48 for the thumbnail: 171 + 24 - 195 is 0 for the first one, and
  // each further one adds 28, so index 5 gives 140. At 20 wide the inset is 16, and index 1 gives
  // 16 + 28 + 24 - 10 = 58.
  struct Case {
    double width;
    int count, current;
    double target;
  } cases[] = {
      {390, 10, 5, 140}, {390, 10, 6, 168},  // one page further moves it by 28
      {390, 10, 0, 0},   {390, 10, 9, 252},  // clamped to the strip's ends
      {20, 3, 1, 58},                        // a narrow screen keeps the 16 inset
      {390, 0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(thumbnailScrollTarget(c.width, c.count, c.current), c.target) << c.count << " " << c.current;
  EXPECT_DOUBLE_EQ(thumbnailSideInset(390), 171);
  // Half of 20 - 48 would be negative, so the minimum inset takes over.
  EXPECT_DOUBLE_EQ(thumbnailSideInset(20), 16);
}

TEST(CommonGallery, VideosAreMutedDuringACall) {
  // No room and an empty room id both mean that there is no call.
  EXPECT_EQ(videoVolume(std::nullopt), 1.0);
  EXPECT_EQ(videoVolume(std::string()), 1.0);
  EXPECT_EQ(videoVolume(std::string("room-1")), 0.0);
}

TEST(CommonGallery, DraggingDownShrinksTowardsTheFingerWithinTheDragArea) {
  // The drag area is 80 % of the height, here 800, and the scale falls evenly from 1 to 0 across
  // it. Half of the size lost is added to the offset, which keeps the picture's centre under the
  // drag: at (10, 400) the scale is 0.5, so x is 10 + 400 / 4 = 110 and y is 400 + 1000 / 4 = 650.
  // Past the area the scale stays 0 while the offset keeps counting.
  const QSizeF screen(400, 1000);
  struct Case {
    QPointF offset;
    double scale;
    QPointF translation;
  } cases[] = {
      {{0, -100}, 1, {0, -100}},     // upward: full size, following the finger
      {{10, 400}, 0.5, {110, 650}},  // half way to 80 %
      {{0, 800}, 0, {200, 1300}},    // 80 %: gone
      {{0, 2000}, 0, {200, 2500}},
  };
  for (const Case& c : cases) {
    const DragStep step = dragDownStep(c.offset, screen);
    EXPECT_DOUBLE_EQ(step.scale, c.scale) << c.offset.y();
    EXPECT_EQ(step.translation, c.translation) << c.offset.y();
  }
  // Both ends of the range belong to it: 88 and 780 may start a drag, one pixel outside may not.
  EXPECT_FALSE(dragMayStart(87, 88, 780));
  EXPECT_TRUE(dragMayStart(88, 88, 780));
  EXPECT_TRUE(dragMayStart(780, 88, 780));
  EXPECT_FALSE(dragMayStart(781, 88, 780));
}

TEST(CommonGallery, TheLowQualityCopyIsTheResizedAddressAndNeverStandsInForALocalFileOrAVideo) {
  // A zero height leaves the height out of the request, so the width alone limits the copy.
  // Without a size or without an address there is no copy to ask for.
  struct Case {
    QString url;
    QSizeF size;
    QString address;
  } cases[] = {
      {"https://cdn.test/a.png",
       {240, 240},
       "https://cdn.test/a.png?x-bce-process=image/resize,m_lfit,w_240,h_240,limit_1/format,f_auto"},
      {"https://cdn.test/a.png",
       {350, 0},
       "https://cdn.test/a.png?x-bce-process=image/resize,m_lfit,w_350,limit_1/format,f_auto"},
      {"https://cdn.test/a.png", {}, ""},
      {"", {240, 240}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(lowQualityAddress(c.url, c.size), c.address) << c.url.toStdString();

  QTemporaryDir dir;
  const QString file = dir.filePath("p.png");
  QImage(4, 4, QImage::Format_ARGB32).save(file);
  CommonGalleryState state;
  state.setLowQualitySize({240, 240});
  QVariantMap local = picture(4, 4);
  // The entry keeps its remote address, so it is the local file that rules the placeholder out.
  local["file"] = file;
  state.setMedias({local, QVariantMap{{"url", "https://cdn.test/a.mp4"}, {"isVideo", true}}});
  EXPECT_TRUE(state.placeholderSource(0).isEmpty());
  EXPECT_TRUE(state.placeholderSource(1).isEmpty());
  // A page beyond the last one gives an empty source, not a failure.
  EXPECT_TRUE(state.placeholderSource(5).isEmpty());
}

TEST(ImGallery, StickersOpenAtNaturalSizeAndTheMenuFollowsTheConversation) {
  // The first flag marks a sticker. The second one raises the low-quality size of an ordinary
  // picture from 240 to 320.
  const ImGallerySettings sticker = imGallerySettings(true, false);
  EXPECT_EQ(sticker.lowQualitySize, QSizeF(160, 160));
  EXPECT_FALSE(sticker.fitToScreen);
  EXPECT_EQ(sticker.minScale, 1.0);
  EXPECT_EQ(sticker.maxScale, 2.5);
  EXPECT_EQ(imGallerySettings(false, false).lowQualitySize, QSizeF(240, 240));
  EXPECT_EQ(imGallerySettings(false, true).lowQualitySize, QSizeF(320, 320));
  EXPECT_TRUE(imGallerySettings(false, false).fitToScreen);
  // The minimum scale is optional, and ordinary pictures leave it unset; a sticker's is exactly 1,
  // its natural size.
  EXPECT_FALSE(imGallerySettings(false, false).minScale);

  // Saving depends on the key and forwarding on the encryption flag, each on its own; locating is
  // there in all three cases. A key without the flag is covered by the route test below.
  struct Case {
    bool key, encrypted;
    QStringList menu;
  } cases[] = {
      {false, false, {"save", "forward", "locate"}},
      {true, true, {"locate"}},
      {false, true, {"save", "locate"}},
  };
  for (const Case& c : cases) EXPECT_EQ(imGalleryMenu(c.key, c.encrypted), c.menu) << c.key << c.encrypted;
}

// The content type decides what the gallery makes of an attachment; the size is a fixed 40 by 30,
// enough for the pages to have a shape.
models::AttachmentPtr attachment(const char* type, const char* name) {
  auto a = std::make_shared<models::AttachmentStruct>();
  a->contentType = std::string(type);
  a->uploadedFilename = std::string("https://cdn.test/") + name;
  a->filename = name;
  a->width = 40;
  a->height = 30;
  return a;
}

// The hooks hold a plain pointer to this fixture's router, so TearDown has to clear it before the
// router is destroyed.
class ImGalleryRouteTest : public ::testing::Test {
 protected:
  void SetUp() override { hooks::setHookRouter(&router); }
  void TearDown() override { hooks::setHookRouter(nullptr); }
  router::Router router{routes::appRoutes()};
};

TEST_F(ImGalleryRouteTest, TheMessageAndKeyComeFromTheExtraAndLocateClosesWithItsResult) {
  router.go("/");
  models::MessageStruct message;
  message.channelId = "c1";
  message.messageId = 1;
  message.attachments = std::vector<models::AttachmentPtr>{
      attachment("video/mp4", "clip.mp4"), attachment("image/png", "one.png"), attachment("image/jpeg", "two.jpg")};
  routes::ImGalleryRoute route;
  route.initIndex = 1;
  route.heroPrefix = "chat";
  // The message and the key travel in the extra and not in the location, which is a readable
  // string.
  route.extra = {message, "c2VjcmV0"};
  // The pending result is kept, since it completes when the gallery closes and carries what the
  // gallery answered.
  auto pending = router.pushLocation(route.location(), route.extraValue());
  EXPECT_FALSE(router.currentLocation().contains("c2VjcmV0"));

  ImGalleryModel model;
  // The page key is how the model finds its own route among the open ones, and with it the
  // message, key and starting page. Until it is set there is nothing to read.
  model.setPageKey(router.configuration().back().pageKey);
  ASSERT_EQ(model.medias().size(), 3);
  EXPECT_EQ(model.initIndex(), 1);
  EXPECT_EQ(model.heroPrefix(), "chat");
  EXPECT_EQ(model.base64Key(), "c2VjcmV0");
  EXPECT_TRUE(model.medias()[0].toMap().value("isVideo").toBool());
  // With the key nothing is saved; the channel is no encrypted direct message, so it forwards.
  ASSERT_EQ(model.menu(0).size(), 2);
  EXPECT_EQ(model.menu(0)[0].toMap().value("value").toString(), "forward");
  // The label is the localised text shown to the user, while act() takes the untranslated value.
  EXPECT_EQ(model.menu(0)[1].toMap().value("label").toString(), "Locate to message");

  // The attachment a page forwards is exactly that page's.
  EXPECT_EQ(ImGalleryModel::attachmentAt(message, model.medias(), 1)->filename, "one.png");
  EXPECT_EQ(ImGalleryModel::attachmentAt(message, model.medias(), 2)->filename, "two.jpg");

  model.act("locate", 0);
  // Asserted before the value is read, because an unfinished result has none.
  ASSERT_TRUE(pending->isDone());
  EXPECT_EQ(pending->value().toString(), kLocateToMessage);
  // The home page is left, so locating closed the gallery and nothing below it.
  EXPECT_EQ(router.configuration().size(), 1u);
}

TEST_F(ImGalleryRouteTest, AStickerMessageOpensAtNaturalSize) {
  router.go("/");
  models::MessageStruct message;
  message.channelId = "c1";
  // The message type is plain text: it is the attachment's content type that makes this a sticker.
  message.type = models::MessageType::text;
  message.attachments = std::vector<models::AttachmentPtr>{attachment("image/sticker", "s.png")};
  routes::ImGalleryRoute route;
  // The second part of the extra is the key, left empty for a conversation without one.
  route.extra = {message, {}};
  (void)router.pushLocation(route.location(), route.extraValue());
  ImGalleryModel model;
  model.setPageKey(router.configuration().back().pageKey);
  EXPECT_TRUE(model.sticker());
  EXPECT_FALSE(model.fitToScreen());
  EXPECT_EQ(model.minScale(), 1.0);
  EXPECT_EQ(model.maxScale(), 2.5);
  // With neither key nor encryption the whole menu is offered: save, forward and locate.
  EXPECT_EQ(model.menu(0).size(), 3);
}

// A rich-text message's attachments are read from its document with fresh ids each time: the pages are named by
// the message and their place, as its thumbnails are, and forwarding still finds the page's attachment.
TEST_F(ImGalleryRouteTest, ARichTextMessagesPagesHaveStableIdsAndForwardTheirOwnAttachment) {
  router.go("/");
  models::MessageStruct message;
  message.channelId = "c1";
  message.messageId = 42;
  message.type = models::MessageType::richText;
  // The text between the two media makes no page and takes no number, so the video is 1 and not 2.
  message.richTextContent = models::RichTextContent::fromJson(Json::parse(R"({"content": [
      {"insert": {"image": "https://cdn.test/a.png"}, "attributes": {"width": 40, "height": 30}},
      {"insert": "between\n"},
      {"insert": {"video": "https://cdn.test/b.mp4"}, "attributes": {"width": 40, "height": 30}}]})"));
  routes::ImGalleryRoute route;
  route.extra = {message, {}};
  (void)router.pushLocation(route.location(), route.extraValue());
  ImGalleryModel model;
  model.setPageKey(router.configuration().back().pageKey);
  ASSERT_EQ(model.medias().size(), 2);
  EXPECT_EQ(model.medias()[0].toMap().value("id").toString(), "42/0");
  EXPECT_EQ(model.medias()[1].toMap().value("id").toString(), "42/1");
  const models::AttachmentPtr second = ImGalleryModel::attachmentAt(message, model.medias(), 1);
  // A lookup that finds nothing gives null, so this has to stop the test before the next line
  // reads from it.
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->uploadedFilename, "https://cdn.test/b.mp4");
}

// Plays real clips from local files. A test puts each player it causes into `videos`; TearDown
// waits for those and knows of no others.
class CommonGalleryPlayback : public bl::testing::StorageWorld {
 protected:
  void SetUp() override {
    StorageWorld::SetUp();
    installCachedVideoPlayer();
  }
  // A gallery disposes its videos as it goes, and they go on a later event turn, which the last test of a run never
  // gets; one left behind keeps its pipeline's threads loading plugins into the process's exit.
  void TearDown() override {
    // Tests keep their gallery in a local variable, so it has already let go of its players by
    // now. With an empty list the wait ends at once.
    EXPECT_TRUE(spinUntil([&] {
      return std::all_of(videos.begin(), videos.end(), [](const auto& v) { return v.isNull(); });
    }));
    StorageWorld::TearDown();
  }
  QString clipFile(const QString& name) {
    const QByteArray bytes = fake::demoClipMp4();
    EXPECT_FALSE(bytes.isEmpty()) << "gst-launch-1.0 with x264enc is needed";
    const QString path = dir.filePath(name);
    // The file closes as this function returns, so its bytes are on disk before a player opens the
    // path.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  static bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 15000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  // Outlives TearDown's wait, so the clips are still there while the players shut down.
  QTemporaryDir dir;
  std::vector<QPointer<bl::CachedVideoPlayerController>> videos;
};

TEST_F(CommonGalleryPlayback, TheSettledPagePlaysAndTheOthersPause) {
  const QString a = clipFile("a.mp4"), b = clipFile("b.mp4");
  CommonGalleryState state;
  // The addresses lead nowhere; the local file beside each is what gets played.
  state.setMedias({QVariantMap{{"url", "https://cdn.test/a.mp4"}, {"file", a}, {"isVideo", true}}, picture(40, 30),
                   QVariantMap{{"url", "https://cdn.test/b.mp4"}, {"file", b}, {"isVideo", true}}});
  auto* first = qobject_cast<bl::CachedVideoPlayerController*>(state.videoAt(0));
  auto* last = qobject_cast<bl::CachedVideoPlayerController*>(state.videoAt(2));
  ASSERT_TRUE(first && last);
  videos = {first, last};
  // A picture's page has no player.
  EXPECT_EQ(state.videoAt(1), nullptr);
  // The first page plays without a page change: setting the media is enough.
  ASSERT_TRUE(spinUntil([&] { return first->value().playing; }));
  EXPECT_DOUBLE_EQ(first->value().volume, 1.0);

  // Two page changes in a row: the one left during its initialisation ends paused.
  state.pageChanged(2);
  state.pageChanged(1);
  state.pageChanged(2);
  // Both conditions are awaited together, since starting and pausing finish on their own event
  // turns and in no fixed order.
  ASSERT_TRUE(spinUntil([&] { return last->value().playing && !first->value().playing; }));
  EXPECT_EQ(state.currentVideo(), last);
  state.pageChanged(1);
  ASSERT_TRUE(spinUntil([&] { return !last->value().playing; }));
  // The picture's page is current now, so there is no current video, although the player of page 2
  // still exists.
  EXPECT_EQ(state.currentVideo(), nullptr);
}

TEST_F(CommonGalleryPlayback, VideosPlayMutedWhileACallIsInProgress) {
  provider::Container container;
  // The gallery finds the call through the root container, so this has to be in place before the
  // gallery is created.
  provider::Container::setRoot(&container);
  bl::CallSessionState session;
  // A call counts by its room as well as its state, so both are filled in.
  session.lifecycle = bl::CallLifecycleState::joined;
  session.roomId = "7002";
  container.notifier(bl::currentCallSessionProvider).update([&](const auto&) { return session; });
  {
    // The inner block ends the gallery while the container is still alive and still the root.
    CommonGalleryState state;
    state.setMedias({QVariantMap{{"url", "https://cdn.test/a.mp4"}, {"file", clipFile("m.mp4")}, {"isVideo", true}}});
    auto* video = qobject_cast<bl::CachedVideoPlayerController*>(state.currentVideo());
    ASSERT_TRUE(video);
    videos = {video};
    ASSERT_TRUE(spinUntil([&] { return video->value().playing; }));
    EXPECT_DOUBLE_EQ(video->value().volume, 0.0);
    // The call ends: the sound comes back.
    container.notifier(bl::currentCallSessionProvider).update([](const auto&) { return bl::CallSessionState{}; });
    // Delivers the changed session to its listeners, the open gallery among them.
    container.flush();
    EXPECT_TRUE(spinUntil([&] { return video->value().volume == 1.0; }));
  }
  // The container is a local variable, so the global pointer to it must be cleared before it goes.
  provider::Container::setRoot(nullptr);
}

}  // namespace
}  // namespace korvella::components
