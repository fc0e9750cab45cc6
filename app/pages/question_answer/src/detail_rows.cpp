#include "app/pages/question_answer/src/detail_rows.h"

#include "app/pages/circle/src/circle_widget_rules.h"
#include "app/utils/post/post_navigation.h"
#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/logged_in_user.h"

namespace korvella::qa {

QString rowStatus(models::SendStatus status) {
  switch (status) {
    case models::SendStatus::failed: return QStringLiteral("failed");
    case models::SendStatus::sending: return QStringLiteral("sending");
    case models::SendStatus::sendingWithoutLoading: return QStringLiteral("pending");
    default: return QStringLiteral("sent");
  }
}

QStringList attachmentUrls(const std::optional<std::vector<models::AttachmentPtr>>& attachments, int max) {
  QStringList out;
  if (!attachments) return out;
  for (const auto& a : *attachments) {
    if (!a) continue;
    if (max >= 0 && out.size() == max) break;
    out << QString::fromStdString(bl::attachment_ext::isVideo(*a) ? a->thumbnail.value_or("") : a->uploadedFilename);
  }
  return out;
}

void openAttachmentGallery(const std::optional<std::vector<models::AttachmentPtr>>& attachments, int index) {
  std::vector<models::AttachmentPtr> shown;
  if (attachments)
    for (const auto& a : *attachments)
      if (a) shown.push_back(a);
  if (index < 0 || index >= int(shown.size())) return;
  runDetached(app::post::openGallery(std::move(shown), index));
}

QVariantMap replyTargetMap(const models::CommentModel* target) {
  if (!target) return {};
  return {{"commentId", QString::fromStdString(target->commentId)},
          {"content", QString::fromStdString(target->content)},
          {"userId", QString::fromStdString(target->author.userId)}};
}

QString refusalTextOf(const QString& view) {
  const auto& t = l10n::tr();
  if (view == QLatin1String("nonPublic")) return t.circleDetailNonPublic();
  if (view == QLatin1String("missing")) return t.circleDetailMissing();
  if (view == QLatin1String("hidden")) return t.circleDetailAuthorOnly();
  return {};
}

bool qaOffersDelete(const models::CommentModel& c, bool member, uint64_t permissionBits) {
  if (!member) return false;
  const bool own = c.author.userId == bl::loggedInUserId();
  // Answers and their comments are moderated with the channel's message right, as the rest of Q&A.
  const bool manage = !own && bl::PermissionX::hasPermission(bl::Permission::manageMessages, permissionBits);
  return circle::offersDelete(c.sendStatus, own, manage);
}

}  // namespace korvella::qa
