#include "business_layer/src/models/link_preview/link_identity.h"

#include "business_layer/src/utils/link_utils.h"

namespace korvella::bl {

std::shared_ptr<const LinkIdentity> LinkIdentity::fromUri(const QUrl& uri) {
  // The recognisers read the text form and the parsed link; `uri` is that
  // parse already, so the text is not parsed again, and it is written out
  // only as far as a recogniser reads it.
  const LinkUtils::LinkText text(uri);
  const QUrl& url = uri;
  const QString host = uri.host();
  if (auto clientId = LinkUtils::extractBotClientId(url, host)) return std::make_shared<BotLinkIdentity>(uri, *clientId);
  if (auto code = LinkUtils::extractInvitationCode(text, url, host)) return std::make_shared<InviteLinkIdentity>(uri, *code);
  // Circle home sits between the share forms in the order they are tried.
  const auto share = LinkUtils::shareLinkSegments(text, url);
  if (share) {
    if (auto post = LinkUtils::circleCodeOf(*share); post && post->kind == QLatin1String("post"))
      return std::make_shared<CirclePostLinkIdentity>(uri, post->channelId, post->postId);
    if (auto question = LinkUtils::questionCodeOf(*share)) {
      if (question->type == LinkQuestionType::answer)
        return std::make_shared<AnswerLinkIdentity>(uri, question->questionId, question->answerId);
      return std::make_shared<QuestionLinkIdentity>(uri, question->questionId);
    }
  }
  if (auto home = LinkUtils::extractCircleHome(url, host))
    return std::make_shared<CircleHomeLinkIdentity>(uri, home->communityId, home->circleId);
  if (share)
    if (auto activity = LinkUtils::activityCodeOf(*share))
      return std::make_shared<ActivityLinkIdentity>(uri, activity->channelId, activity->activityId);
  return std::make_shared<GenericWebLinkIdentity>(uri);
}

QString LinkIdentity::normalizeWebUrl(const QString& text) {
  if (text.endsWith('/') && text.size() > 8) return text.left(text.size() - 1);
  return text;
}

}  // namespace korvella::bl
