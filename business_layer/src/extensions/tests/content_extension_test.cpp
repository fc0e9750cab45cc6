/*
 * Checks the content extensions against records built by hand and files written to a temporary
 * directory. The record tests fill in just the fields a predicate reads, while the file tests
 * drive the fromXFile coroutine to its end with run and then look at the finished attachment. The
 * video test makes its own clip, so it needs gst-launch-1.0 with the VP8 and WebM elements on the
 * machine.
 */
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/global/global_selection.h"
#include "data_access_layer/src/models/system_time.h"
#include "tools/testing/await.h"

using namespace korvella;
using namespace korvella::bl;
using namespace korvella::models;
using korvella::testing::run;

TEST(CommunityExt, FlagBits) {
  CommunityStruct c;
  c.communityId = "300";
  // Half of the 0x3 mask, to show that one bit does not make a community private.
  c.flags = 1;
  EXPECT_FALSE(community_ext::isPrivate(c));
  c.flags = 3;
  EXPECT_TRUE(community_ext::isPrivate(c));
  c.flags = 0x40 | 0x100;
  // Present but empty, which differs from no code at all. Both bits are set, so the empty code
  // alone keeps the invite inactive.
  c.exclusiveCode = "";
  EXPECT_TRUE(community_ext::officialVerified(c));
  EXPECT_TRUE(community_ext::exclusiveInviteEnabled(c));
  EXPECT_FALSE(community_ext::hasActiveExclusiveInvite(c));
  c.exclusiveCode = "K7";
  EXPECT_TRUE(community_ext::hasActiveExclusiveInvite(c));
  // The code is still there, but the verified bit 0x40 is gone.
  c.flags = 0x100;
  EXPECT_FALSE(community_ext::hasActiveExclusiveInvite(c));
  EXPECT_FALSE(community_ext::circlePublic(c));

  EXPECT_FALSE(community_ext::isVisitorMode(c));
  // The community id is the second member; the first one stays empty because the check ignores it.
  visitorCommunityAndChannel().setValue(CommunityAndChannel{std::nullopt, QStringLiteral("300")});
  EXPECT_TRUE(community_ext::isVisitorMode(c));
  // The selection is shared by the whole process, so it is emptied again for the tests that
  // follow.
  visitorCommunityAndChannel().setValue(CommunityAndChannel{});
}

TEST(PostExt, FlagsAndRecommendation) {
  PostModel p;
  // The circle bit without the community bit, which must not make the post's circle public.
  p.communityFlags = 0x20;
  EXPECT_FALSE(post_ext::communityPublic(p));
  EXPECT_FALSE(post_ext::circlePublic(p));
  p.communityFlags = 0x30;
  EXPECT_TRUE(post_ext::circlePublic(p));

  // Taken from the same clock that isRecommend reads, so a server offset shifts both sides alike.
  const int64_t now = SystemTime::instance().now().toSecsSinceEpoch();
  p.recommendAt = now - 1;
  EXPECT_FALSE(post_ext::isRecommend(p));
  p.recommendAt = now + 1;
  EXPECT_TRUE(post_ext::isRecommend(p));
  p.recommendAt.reset();
  EXPECT_FALSE(post_ext::isRecommend(p));

  CommentModel c;
  c.communityFlags = 0x10;
  EXPECT_TRUE(comment_ext::communityPublic(c));
}

TEST(AttachmentExt, RatioAndKinds) {
  struct Row {
    std::optional<int64_t> w, h;
    double ratio;
  };
  // The last row differs from the one without dimensions: both values are present, but a width of
  // 0 is unusable and leads to the same 0.75.
  for (const Row& r : {Row{1920, 1080, 4.0 / 3.0}, Row{300, 600, 0.75}, Row{std::nullopt, std::nullopt, 0.75},
                       Row{1000, 1000, 1.0}, Row{0, 100, 0.75}}) {
    AttachmentStruct a;
    a.width = r.w;
    a.height = r.h;
    EXPECT_DOUBLE_EQ(attachment_ext::circleRatio(a), r.ratio);
  }
  AttachmentStruct a;
  a.contentType = "video/webm";
  a.uploadedFilename = "https://cdn.test/a.webm";
  EXPECT_TRUE(attachment_ext::isVideo(a));
  EXPECT_FALSE(attachment_ext::isImage(a));
  EXPECT_TRUE(attachment_ext::isFromNet(a));
  // The state of a freshly picked file, before any upload.
  a.uploadedFilename = "";
  EXPECT_FALSE(attachment_ext::isFromNet(a));
}

TEST(ContentTexts, TitlesFromTheCatalogue) {
  EXPECT_EQ(topicLabel(TopicModel{"Cats", 0, 0, 0, "1", 0}), "#Cats#");
  // The expected titles are the English ones, so the test relies on that catalogue being active.
  EXPECT_EQ(getName(CircleListType::recommend), "Recommend");
  EXPECT_EQ(getName(CircleListType::publish), "Newest");
  EXPECT_EQ(getName(CircleListType::topic), "");
  EXPECT_EQ(getQuestionName(PostVisible::all).first, "Publicly visible");
  EXPECT_EQ(getQuestionName(PostVisible::onlyMe).first, "Invisible in Channel");
  EXPECT_EQ(getQuestionName(PostVisible::onlyMeAndAdmin).second,
            "Not displayed in others' question lists; visible only to the author");
}

TEST(QuestionExt, UpdateByOtherCopiesOnlyTheRefreshedFields) {
  QuestionPostModel mine, other;
  // postId and viewNumber differ between the two threads, so copying either by mistake would show
  // below.
  mine.postId = "1";
  mine.viewNumber = 7;
  other.postId = "2";
  other.title = "New";
  other.askNumber = 3;
  other.isTop = true;
  other.viewNumber = 99;
  updateByOther(mine, other);
  EXPECT_EQ(mine.postId, "1");
  EXPECT_EQ(mine.viewNumber, 7);
  EXPECT_EQ(mine.title, "New");
  EXPECT_EQ(mine.askNumber, 3);
  EXPECT_TRUE(mine.isTop);
}

class FromXFile : public ::testing::Test {
 protected:
  // The QFile closes when it leaves scope, so the bytes are on disk by the time the caller uses
  // the path.
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // Each test gets its own fixture, and the directory goes with it, files included.
  QTemporaryDir dir;
};

TEST_F(FromXFile, ImagesGetTheirSize) {
  // Unequal sides, so a swap of width and height would be noticed.
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString png = dir.filePath("a.png");
  const QString jpeg = dir.filePath("b.jpg");
  ASSERT_TRUE(image.save(png, "PNG"));
  ASSERT_TRUE(image.save(jpeg, "JPEG"));
  for (const QString& path : {png, jpeg}) {
    // Names the file in a failure, since both formats run through the same checks.
    SCOPED_TRACE(path.toStdString());
    auto a = run([&] { return attachment_ext::fromXFile(PickedFile{path, std::nullopt, std::nullopt}); });
    EXPECT_EQ(a->width, 64);
    EXPECT_EQ(a->height, 48);
    EXPECT_EQ(a->size, QFileInfo(path).size());
    EXPECT_TRUE(attachment_ext::isImage(*a));
    EXPECT_EQ(a->uploadedFilename, "");
    EXPECT_EQ(a->localFile, path);
    EXPECT_FALSE(a->id.empty());
    EXPECT_TRUE(a->uploadCancelToken);
  }
  // Only the last part of the path becomes the filename.
  EXPECT_EQ(run([&] {
              return attachment_ext::fromXFile(PickedFile{png, std::nullopt, std::nullopt});
            })->filename,
            "a.png");
}

TEST_F(FromXFile, AVideoGetsItsSizeDurationAndAThumbnail) {
  const QString path = dir.filePath("clip.webm");
  // 45 frames at 15 per second make the 3.0 seconds expected below.
  ASSERT_EQ(QProcess::execute("gst-launch-1.0", {"-q", "videotestsrc", "num-buffers=45", "!",
                                                 "video/x-raw,width=160,height=120,framerate=15/1", "!", "vp8enc", "!",
                                                 "webmmux", "!", "filesink", "location=" + path}),
            0);
  auto a = run([&] { return attachment_ext::fromXFile(PickedFile{path, std::nullopt, std::nullopt}); });
  EXPECT_TRUE(attachment_ext::isVideo(*a));
  EXPECT_EQ(a->width, 160);
  EXPECT_EQ(a->height, 120);
  EXPECT_EQ(a->durationSecs, 3.0);
  // The lines below dereference the thumbnail path, so the test stops here without one.
  ASSERT_TRUE(a->localThumbnail);
  EXPECT_TRUE(QFileInfo::exists(*a->localThumbnail));
  EXPECT_EQ(a->thumbnailSize, QFileInfo(*a->localThumbnail).size());
  EXPECT_GT(*a->thumbnailSize, 0);
}

TEST_F(FromXFile, UnknownFileIsOctetStreamWithoutDimensions) {
  const QString path = write("blob", QByteArray("\x01\x02\x03 not a known format", 24));
  auto a = run([&] { return attachment_ext::fromXFile(PickedFile{path, std::nullopt, std::nullopt}); });
  EXPECT_EQ(a->contentType, "application/octet-stream");
  // Absent and not zero: neither the image nor the video branch has run.
  EXPECT_FALSE(a->width);
  EXPECT_FALSE(a->height);
  EXPECT_EQ(a->size, 24);
}

TEST_F(FromXFile, UndecodableImageAndMissingFileFail) {
  // Name and signature both say PNG, but no image data follows, so the failure has to come from
  // decoding. The length 23 is the 8 signature bytes plus 15 of text, without the terminator.
  const QString bad = write("broken.png", QByteArray("\x89PNG\r\n\x1a\n"
                                                     "garbage garbage",
                                                     23));
  EXPECT_THROW(run([&] {
                 return attachment_ext::fromXFile(PickedFile{bad, std::nullopt, std::nullopt});
               }),
               std::runtime_error);
  // No file of this name was written. The exception type is the same as for the broken picture, so
  // callers cannot tell the two by type.
  EXPECT_THROW(run([&] {
                 return attachment_ext::fromXFile(PickedFile{dir.filePath("gone.png"), std::nullopt, std::nullopt});
               }),
               std::runtime_error);
}
