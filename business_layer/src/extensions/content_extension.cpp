/*
 * Answers questions about content records and turns a picked file into an attachment ready for
 * upload. The predicates read one record, but some also consult shared state, namely the signed-in
 * user, the visited community or the server-aligned clock, so an answer can change while the
 * record stays the same. fromXFile works in steps: content type first, then byte size, then
 * dimensions by kind, and only then the fields common to every attachment. installCircleStoreLinks
 * puts a network lookup into the shared store links and has to run before that link can use it.
 */
#include "business_layer/src/extensions/content_extension.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <algorithm>
#include <stdexcept>

#include <qcoro/qcorofuture.h>

#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/storage/video_utils.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/circle_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::bl {

using namespace models;

namespace {
// Every bit of the mask has to be set: with mask 0x3, flags 1 gives 1 & 3 = 1 and fails, while
// flags 3 passes. Absent flags count as 0.
bool bits(std::optional<int64_t> flags, int64_t mask) { return (flags.value_or(0) & mask) == mask; }
}  // namespace

namespace community_ext {

bool isVisitorMode(const CommunityStruct& c) {
  const auto& visiting = visitorCommunityAndChannel().value().communityId;
  // With no visitor community the answer is false before any comparison.
  return visiting && visiting->toStdString() == c.communityId;
}
bool isPrivate(const CommunityStruct& c) { return bits(c.flags, 0x3); }
bool circlePublic(const CommunityStruct& c) { return bits(c.flags, 0x20); }
bool officialVerified(const CommunityStruct& c) { return bits(c.flags, 0x40); }
bool exclusiveInviteEnabled(const CommunityStruct& c) { return bits(c.flags, 0x100); }
bool hasActiveExclusiveInvite(const CommunityStruct& c) {
  // Flags 0x140 with a code pass; 0x100 alone fails even with a code, because 0x40 is missing.
  return officialVerified(c) && exclusiveInviteEnabled(c) && c.exclusiveCode && !c.exclusiveCode->empty();
}
bool isBanned(const CommunityStruct& c) { return c.banExpiryTime && ExpirationUtils::isActive(*c.banExpiryTime); }

}  // namespace community_ext

namespace post_ext {

// The empty check keeps a post without an author id from counting as one's own, whatever
// loggedInUserId() gives when nobody is signed in.
bool isAuthor(const PostModel& p) { return !p.author.userId.empty() && p.author.userId == loggedInUserId(); }
bool communityPublic(const PostModel& p) { return (p.communityFlags & 0x10) != 0; }
// Bit 0x20 counts only together with 0x10, unlike the community predicate of the same name, which
// reads 0x20 alone.
bool circlePublic(const PostModel& p) { return communityPublic(p) && (p.communityFlags & 0x20) != 0; }
bool isRecommend(const PostModel& p) {
  // recommendAt is in seconds and the clock in milliseconds, hence the factor 1000. Absent, zero
  // and negative values are turned away before the multiplication.
  const int64_t until = p.recommendAt.value_or(0);
  return until >= 1 && until * 1000 > SystemTime::instance().now().toMSecsSinceEpoch();
}

}  // namespace post_ext

namespace comment_ext {

bool isAuthor(const CommentModel& c) { return !c.author.userId.empty() && c.author.userId == loggedInUserId(); }
bool communityPublic(const CommentModel& c) { return (c.communityFlags & 0x10) != 0; }

}  // namespace comment_ext

namespace attachment_ext {

// A case-sensitive search anywhere in the type; an attachment without a type is neither image nor
// video.
bool isImage(const AttachmentStruct& a) { return a.contentType && a.contentType->find("image") != std::string::npos; }
bool isVideo(const AttachmentStruct& a) { return a.contentType && a.contentType->find("video") != std::string::npos; }
// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool isFromNet(const AttachmentStruct& a) { return a.uploadedFilename.rfind("http", 0) == 0; }

double circleRatio(const AttachmentStruct& a) {
  constexpr double kMin = 0.75, kMax = 4.0 / 3.0;
  // Also keeps a zero height out of the division below.
  if (!a.width || !a.height || *a.width <= 0 || *a.height <= 0) return kMin;
  // 1920x1080 gives 1.78 and is cut to 4/3, 300x600 gives 0.5 and is raised to 0.75, 1000x1000
  // stays 1.0.
  return std::clamp(double(*a.width) / double(*a.height), kMin, kMax);
}

QCoro::Task<AttachmentPtr> fromXFile(PickedFile file) {
  std::optional<QString> type = co_await MimeTypeUtils::lookupFromFile(file);
  const QString contentType = type && !type->isEmpty() ? *type : QStringLiteral("application/octet-stream");

  int64_t size = 0;
  // Bytes in memory win over the path, which is then not checked on disk.
  if (file.bytes) {
    size = file.bytes->size();
  } else {
    const QFileInfo info(file.path);
    if (!info.isFile() || !info.isReadable()) throw std::runtime_error("The picked file cannot be read.");
    size = info.size();
  }

  auto a = std::make_shared<AttachmentStruct>();
  if (MimeTypeUtils::isImage(contentType)) {
    // Decoded in full: a file that only has a valid header still fails here. Off the main thread, so the
    // pictures of one pick decode side by side and the window keeps drawing.
    QFuture<QSize> decoding = QtConcurrent::run([path = file.path, bytes = file.bytes] {
      QImage image;
      if (bytes) {
        QBuffer buffer;
        buffer.setData(*bytes);
        QImageReader reader(&buffer);
        image = reader.read();
      } else {
        QImageReader reader(path);
        image = reader.read();
      }
      // A failed read travels back as an invalid QSize, so the exception is thrown in the
      // coroutine and not on the worker thread.
      return image.isNull() ? QSize() : image.size();
    });
    const QSize decoded = co_await decoding;
    if (!decoded.isValid()) throw std::runtime_error("The picked image cannot be decoded.");
    a->width = decoded.width();
    a->height = decoded.height();
  } else if (MimeTypeUtils::isVideo(contentType)) {
    // Without a readable video the properties are zero and there is no thumbnail.
    const VideoInfo info = co_await VideoUtils::getVideoInfoAndThumbnail(file);
    a->width = info.width;
    a->height = info.height;
    a->durationSecs = double(info.durationSeconds);
    if (info.thumbnail && !info.thumbnail->path.isEmpty()) {
      a->localThumbnail = info.thumbnail->path;
      a->thumbnailSize = QFileInfo(info.thumbnail->path).size();
    }
  }
  // A new id for each call, so the same file picked twice gives two distinct attachments.
  a->id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  a->filename = (file.path.isEmpty() ? QStringLiteral("file") : QFileInfo(file.path).fileName()).toStdString();
  a->size = size;
  a->contentType = contentType.toStdString();
  // Until a name starting with "http" replaces this, isFromNet answers false.
  a->uploadedFilename = "";
  if (!file.path.isEmpty()) a->localFile = file.path;
  a->uploadCancelToken = std::make_shared<UploadCancelToken>();
  co_return a;
}

}  // namespace attachment_ext

QString topicLabel(const TopicModel& t) { return QStringLiteral("#") + QString::fromStdString(t.name) + '#'; }

std::pair<QString, QString> getQuestionName(PostVisible v) {
  const auto& tr = l10n::tr();
  if (v == PostVisible::all) return {tr.postVisibleAllTitle(), tr.postVisibleAllDescription()};
  // Every value other than all shares these texts.
  return {tr.postVisibleHiddenTitle(), tr.postVisibleHiddenDescription()};
}

QString getName(CircleListType t) {
  switch (t) {
    case CircleListType::recommend:
      return l10n::tr().circleListRecommend();
    case CircleListType::publish:
      return l10n::tr().circleListNewest();
    case CircleListType::topic:
      return QString();
  }
  // Reached only by a value that none of the cases above lists.
  return QString();
}

// Fields not listed here, such as postId and viewNumber, keep the values of `thread`. The ids are
// not compared, so pairing the right two threads is up to the caller.
void updateByOther(QuestionPostModel& thread, const QuestionPostModel& other) {
  thread.title = other.title;
  thread.content = other.content;
  thread.display = other.display;
  thread.attachments = other.attachments;
  thread.cover = other.cover;
  thread.recommendAt = other.recommendAt;
  thread.isLiked = other.isLiked;
  thread.likeList = other.likeList;
  thread.isFavorited = other.isFavorited;
  thread.isTop = other.isTop;
  thread.isAsked = other.isAsked;
  thread.askNumber = other.askNumber;
  thread.likeNumber = other.likeNumber;
  thread.commentNumber = other.commentNumber;
}

void installCircleStoreLinks() {
  // The ids are taken by value, so the coroutine owns them across the await.
  storeLinks().getPostDetail = [](std::string circleId, std::string postId) -> QCoro::Task<std::optional<std::string>> {
    // A refusal fails the call (ServiceBusinessError); the caller decides what it means.
    const auto result = co_await api::CircleApi(dal::dio()).getPostDetail(circleId, postId);
    // The data can be absent or hold a null pointer; both give nullopt, which callers can tell
    // from a thrown refusal.
    if (!result.data || !*result.data) co_return std::nullopt;
    co_return (*result.data)->author.userId;
  };
}

}  // namespace korvella::bl
