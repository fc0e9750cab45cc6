#include "app/pages/home/search/src/result_cards.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

namespace korvella::home::search {

SearchPreviewChoice searchLinkPreview(size_t linkCount, int64_t messageFlags,
                                      const std::function<bool(size_t)>& displayable) {
  if (linkCount == 0 || (messageFlags & kNoLinkPreviewFlag)) return {SearchPreviewChoice::fallback, {}};
  SearchPreviewChoice choice{SearchPreviewChoice::cards, {}};
  for (size_t i = 0; i < linkCount; ++i)
    if (displayable(i)) choice.links.push_back(i);
  if (choice.links.empty()) choice.mode = SearchPreviewChoice::nothing;
  return choice;
}

std::optional<CircleLink> parseCircleLink(const QString& url, const QString& coverJson) {
  const QUrl parsed(url, QUrl::StrictMode);
  if (url.isEmpty() || !parsed.isValid()) return std::nullopt;
  const QStringList segments = parsed.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
  const auto segment = [&](int n) { return n <= segments.size() ? segments[n - 1] : QString(); };
  CircleLink link;
  link.circle = segment(1) == QLatin1String("circle_detail_page");
  link.channelId = segment(2);
  link.postId = segment(3);
  if (link.circle) {
    link.commentId = segment(4);
  } else {
    link.answerId = segment(4);
    link.commentId = segment(5);
    link.subCommentId = segment(6);
  }
  const QJsonDocument cover = QJsonDocument::fromJson(coverJson.toUtf8());
  if (cover.isObject()) {
    const auto value = cover.object().value(QStringLiteral("url"));
    if (value.isString()) link.coverUrl = value.toString();
  }
  return link;
}

QStringList circleAvatars(const QStringList& userAvatars, const std::optional<QString>& authorAvatar) {
  if (!userAvatars.isEmpty()) return userAvatars.mid(0, 2);
  if (authorAvatar) return {*authorAvatar};
  return {};
}

CircleTarget circleTapTarget(const CircleLink& link, bool desktopLayout, bool communityJoined) {
  if (link.circle) return CircleTarget::circleDetail;
  if (!link.answerId.isEmpty()) return CircleTarget::answerDetail;
  if (!desktopLayout) return CircleTarget::questionDetail;
  return communityJoined ? CircleTarget::questionInPlace : CircleTarget::landscapeQuestion;
}

void CircleNotificationCard::setUrl(const QString& v) {
  url_ = v;
  link_ = parseCircleLink(url_, cover_);
  emit changed();
}

void CircleNotificationCard::setCover(const QString& v) {
  cover_ = v;
  link_ = parseCircleLink(url_, cover_);
  emit changed();
}

QStringList CircleNotificationCard::avatars() {
  // Worked out at the first look at a card with its link; an author who loads later does not change it.
  if (!link_) return {};
  if (!avatars_)
    avatars_ = circleAvatars(userAvatars_, authorAvatar_.isEmpty() ? std::nullopt : std::optional(authorAvatar_));
  return *avatars_;
}

void CircleNotificationCard::tap(bool desktopLayout, bool communityJoined) {
  if (!link_) return;
  static const char* names[] = {"circleDetail", "answerDetail", "questionInPlace", "landscapeQuestion",
                                "questionDetail"};
  const auto target = circleTapTarget(*link_, desktopLayout, communityJoined);
  emit open(QString::fromLatin1(names[int(target)]), link_->channelId, link_->postId, link_->commentId, link_->answerId,
            link_->subCommentId);
}

}  // namespace korvella::home::search
