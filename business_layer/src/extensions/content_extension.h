// What screens ask of communities, circle posts, comments, topics, question
// threads and attachments: flag bits, authorship, tile proportions, list and
// visibility titles, and how a picked file becomes an attachment to upload.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include "business_layer/src/utils/file_type_utils.h"
#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/content/circle_records.h"
#include "data_access_layer/src/models/content/post.h"
#include "data_access_layer/src/models/content/question.h"

namespace korvella::bl {

// Bit of CommunityStruct::onboardingSteps: the owner's guide quests are done.
inline constexpr int64_t kCommunityGuideCompleted = 0b1000;

namespace community_ext {
bool isVisitorMode(const models::CommunityStruct& c);
bool isPrivate(const models::CommunityStruct& c);  // bits 1 and 2
bool circlePublic(const models::CommunityStruct& c);
bool officialVerified(const models::CommunityStruct& c);
bool exclusiveInviteEnabled(const models::CommunityStruct& c);
bool hasActiveExclusiveInvite(const models::CommunityStruct& c);
bool isBanned(const models::CommunityStruct& c);
}  // namespace community_ext

namespace post_ext {
bool isAuthor(const models::PostModel& p);
bool communityPublic(const models::PostModel& p);  // bit 0x10
bool circlePublic(const models::PostModel& p);     // 0x10 and 0x20
// The recommendation has not ended yet (server-aligned clock).
bool isRecommend(const models::PostModel& p);
}  // namespace post_ext

namespace comment_ext {
bool isAuthor(const models::CommentModel& c);
bool communityPublic(const models::CommentModel& c);
}  // namespace comment_ext

namespace attachment_ext {
bool isImage(const models::AttachmentStruct& a);
bool isVideo(const models::AttachmentStruct& a);
bool isFromNet(const models::AttachmentStruct& a);  // already uploaded
// Width over height clamped to 0.75..4/3; 0.75 without both dimensions.
double circleRatio(const models::AttachmentStruct& a);

// The attachment a picked or dropped file becomes before upload. Fails when
// the file cannot be read or an image cannot be decoded.
QCoro::Task<models::AttachmentPtr> fromXFile(PickedFile file);
}  // namespace attachment_ext

QString topicLabel(const models::TopicModel& t);  // "#name#"
// Title and description of a thread's visibility.
std::pair<QString, QString> getQuestionName(models::PostVisible v);
QString getName(models::CircleListType t);
// Copies the refreshed fields of `other` into `thread` in place.
void updateByOther(models::QuestionPostModel& thread, const models::QuestionPostModel& other);

// Fills the store link that finds a circle post's author, over the main client.
void installCircleStoreLinks();

}  // namespace korvella::bl
