// The circle video gallery with the program's real players over clips held
// by the fake storage: which posts are prepared on opening and on each page
// step, which one plays, which are released far from the page, and that every
// player goes with the gallery.
#include <QtCore/QElapsedTimer>

#include "app/components/media/src/media_gallery.h"
#include "business_layer/src/native/tests/native_test_support.h"
#include "business_layer/src/providers/circle/circle_video_gallery.h"
#include "business_layer/src/storage/tests/storage_test_support.h"
#include "provider/src/provider.h"
#include "tools/fake_service/demo_data.h"

namespace korvella::components {
namespace {

using bl::circleVideoGalleryProvider;
using korvella::testing::await;

// Five posts, p0 to p4, each with one uploaded clip, stand for the video list. A test opens
// galleries under its own keys through open(), which records them so that TearDown can close
// whatever is left.
class CircleVideoGalleryTest : public bl::testing::StorageWorld {
 protected:
  void SetUp() override {
    StorageWorld::SetUp();
    native::testing::initWith("KORVELLA_NATIVE_LIB_DIR");
    installCachedVideoPlayer();
    const QByteArray clip = fake::demoClipMp4();
    ASSERT_FALSE(clip.isEmpty()) << "gst-launch-1.0 with x264enc (gstreamer1.0-plugins-ugly) is needed";
    for (int i = 0; i < 5; ++i) {
      const QUrl address = await(bl::FileUploader::uploadBytes(clip, bl::UploadPath::attachment, {}, {},
                                                                QStringLiteral("gallery-%1.mp4").arg(i)));
      auto post = std::make_shared<models::PostModel>();
      post->postId = "p" + std::to_string(i);
      auto video = std::make_shared<models::AttachmentStruct>();
      video->uploadedFilename = address.toString().toStdString();
      video->contentType = "video/mp4";
      post->attachments = std::vector<models::AttachmentPtr>{video};
      posts.push_back(post);
    }
  }
  // The galleries are closed here, not by the container's end: a disposed player goes on a later event turn, which
  // the last test of a run never gets, and one left behind keeps its pipeline's threads loading plugins into the
  // process's exit, after the libraries' finalisers have run.
  void TearDown() override {
    // The players are noted before the galleries are released, because the state that lists them
    // goes with the gallery. Each QPointer turns null once its player is really deleted, which is
    // what the wait below looks for.
    std::vector<QPointer<bl::CachedVideoPlayerController>> players;
    watching.clear();
    for (const std::string& key : opened) {
      // A test may have closed its gallery already; reading the state again would create a new
      // one.
      if (!c.exists(circleVideoGalleryProvider(key))) continue;
      for (const auto& [id, controller] : state(key).controllers) players.push_back(controller);
      c.notifier(circleVideoGalleryProvider(key)).releaseKeepAlive();
    }
    c.flush();
    EXPECT_TRUE(spinUntil([&] {
      return std::all_of(players.begin(), players.end(), [](const auto& p) { return p.isNull(); });
    }));
    StorageWorld::TearDown();
  }
  // The subscription keeps the gallery's provider in use, as a page on screen would, until
  // `watching` is cleared.
  bl::CircleVideoGallery& open(const std::string& key) {
    watching.push_back(c.listen(circleVideoGalleryProvider(key), [](auto*, auto&) {}));
    opened.push_back(key);
    return c.notifier(circleVideoGalleryProvider(key));
  }
  bl::CircleVideoGalleryState& state(const std::string& key) { return *c.read(circleVideoGalleryProvider(key)); }
  // The ids come in the order of the controllers' container, not in the order of preparation.
  std::vector<std::string> prepared(const std::string& key) {
    std::vector<std::string> ids;
    for (const auto& [id, controller] : state(key).controllers) ids.push_back(id);
    return ids;
  }
  // A post that was never prepared, or was released, counts as not playing.
  bool playing(const std::string& key, const std::string& id) {
    const auto& controllers = state(key).controllers;
    const auto it = controllers.find(id);
    return it != controllers.end() && it->second && it->second->value().playing;
  }
  // Gives up after ten seconds and then asks `done` once more, so a condition met on the last turn
  // still passes.
  static bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }

  provider::Container c;
  std::vector<models::PostPtr> posts;
  // Declared after the container, so the subscriptions are destroyed before it.
  std::vector<provider::Subscription> watching;
  std::vector<std::string> opened;
};

TEST_F(CircleVideoGalleryTest, OpeningPreparesThePageAndItsNeighboursAndPlaysThePageInView) {
  open("a").initializeForVideoList("p2", posts);
  EXPECT_EQ(prepared("a"), (std::vector<std::string>{"p1", "p2", "p3"}));
  ASSERT_TRUE(spinUntil([&] { return playing("a", "p2"); }));
  EXPECT_FALSE(playing("a", "p1"));
  EXPECT_FALSE(playing("a", "p3"));

  // The first page has no neighbour before it, so two posts are prepared instead of three.
  open("b").initializeForVideoList("p0", posts);
  EXPECT_EQ(prepared("b"), (std::vector<std::string>{"p0", "p1"}));
  // An id that is not in the list opens the gallery on the first post.
  open("c").initializeForVideoList("missing", posts);
  EXPECT_EQ(state("c").currentIndex, 0);
  EXPECT_EQ(prepared("c"), (std::vector<std::string>{"p0", "p1"}));
}

TEST_F(CircleVideoGalleryTest, ScrollingPreparesOneAheadPausesBetweenPagesAndPlaysTheSettledOne) {
  bl::CircleVideoGallery& g = open("a");
  g.initializeForVideoList("p1", posts);
  ASSERT_TRUE(spinUntil([&] { return playing("a", "p1"); }));
  // At 1.4 the nearest page is still 1, so the index stays, but the gallery is between pages: p1
  // pauses, and p3, the neighbour of the page being approached, is prepared. p4 lies one further
  // and has to wait.
  g.setPage(1.4);
  EXPECT_EQ(state("a").currentIndex, 1);
  EXPECT_TRUE(g.isPrepared("p3"));
  EXPECT_FALSE(g.isPrepared("p4"));
  ASSERT_TRUE(spinUntil([&] { return !playing("a", "p1"); }));
  // A whole number means the page has come to rest; the index follows and its video starts.
  g.setPage(2.0);
  EXPECT_EQ(state("a").currentIndex, 2);
  EXPECT_TRUE(spinUntil([&] { return playing("a", "p2"); }));
  g.setPage(9.0);  // past the end: the page stays
  EXPECT_EQ(state("a").currentIndex, 2);
}

TEST_F(CircleVideoGalleryTest, PlayersFarFromTheRestingPageAreReleasedAndPreparedAgainOnTheWayBack) {
  bl::CircleVideoGallery& g = open("a");
  g.initializeForVideoList("p0", posts);
  // Held weakly, to tell later whether the player itself was deleted and not just taken out of the
  // state.
  const QPointer<bl::CachedVideoPlayerController> first = state("a").controllers["p0"];
  // Half steps imitate a drag: preparing happens between pages, releasing where a page comes to
  // rest.
  for (const double page : {0.5, 1.0, 1.5, 2.0, 2.5, 3.0}) g.setPage(page);
  // Dragging from 2 to 3 prepared p4; resting on 3 drops p0, three pages away.
  EXPECT_EQ(prepared("a"), (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
  EXPECT_FALSE(g.isPrepared("p0"));
  EXPECT_TRUE(spinUntil([&] { return first.isNull(); }));
  // The same rule works backwards: resting on 1 leaves p3, two pages away, and drops p4, three
  // away. p0 was released before, so it needs a new player here.
  for (const double page : {2.5, 2.0, 1.5, 1.0}) g.setPage(page);
  EXPECT_TRUE(g.isPrepared("p0"));
  EXPECT_FALSE(g.isPrepared("p4"));
  EXPECT_TRUE(spinUntil([&] { return playing("a", "p1"); }));
}

TEST_F(CircleVideoGalleryTest, ReleasingAndClosingDisposesEveryPlayer) {
  bl::CircleVideoGallery& g = open("a");
  g.initializeForVideoList("p2", posts);
  std::vector<QPointer<bl::CachedVideoPlayerController>> players;
  for (const auto& [id, controller] : state("a").controllers) players.push_back(controller);
  ASSERT_EQ(players.size(), 3u);
  // Dropping the last subscription is not enough to close the gallery, since it holds itself open
  // until releaseKeepAlive().
  watching.clear();
  c.flush();
  EXPECT_TRUE(c.exists(circleVideoGalleryProvider("a")));  // still held by the open gallery
  c.notifier(circleVideoGalleryProvider("a")).releaseKeepAlive();
  c.flush();
  EXPECT_FALSE(c.exists(circleVideoGalleryProvider("a")));
  EXPECT_TRUE(spinUntil([&] {
    return std::all_of(players.begin(), players.end(), [](const auto& p) { return p.isNull(); });
  }));
}

TEST_F(CircleVideoGalleryTest, AnAddressThatDoesNotParseFailsAndKeepsThePostsPreparedBefore) {
  // The posts are shared pointers, so this changes the very post the gallery is about to read.
  posts[1]->attachments->front()->uploadedFilename = "no address";
  bl::CircleVideoGallery& g = open("a");
  EXPECT_THROW(g.initializeForVideoList("p0", posts), std::invalid_argument);
  // The page in view is prepared before its neighbours: p0 is already there when the address of p1
  // throws.
  EXPECT_EQ(prepared("a"), (std::vector<std::string>{"p0"}));
}

}  // namespace
}  // namespace korvella::components
