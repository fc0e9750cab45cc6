/*
 * Decides what two kinds of card show and where a tap leads. The rules sit in free functions, and
 * two QML objects feed them. SearchLinkPreviewState listens to one preview provider per link and
 * puts each new state through searchLinkPreview(), whose stored choice the getters read.
 * CircleNotificationCard parses its url and cover into one link; tap() then picks a target with
 * circleTapTarget(), signals it and, on request, has openCircleTarget() navigate. Previews and
 * joined communities come from the root provider container, and its absence is handled at each
 * use.
 */
#include "app/pages/home/search/src/result_cards.h"

#include "app/routes/generated/app_routes.h"
#include "app/utils/post/post_helpers.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/link_preview/link_preview_notifier.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

namespace korvella::home::search {

// Suppression and an empty list are settled before any preview is looked at. The result holds
// positions, not addresses: of three links with 0 and 2 displayable it is cards with {0, 2}. If
// none is displayable, the mode is nothing, not fallback.
SearchPreviewChoice searchLinkPreview(size_t linkCount, int64_t messageFlags,
                                      const std::function<bool(size_t)>& displayable) {
  if (linkCount == 0 || (messageFlags & kNoLinkPreviewFlag)) return {SearchPreviewChoice::fallback, {}};
  SearchPreviewChoice choice{SearchPreviewChoice::cards, {}};
  for (size_t i = 0; i < linkCount; ++i)
    if (displayable(i)) choice.links.push_back(i);
  if (choice.links.empty()) choice.mode = SearchPreviewChoice::nothing;
  return choice;
}

// Reads the ids from the path by position. "/circle_detail_page/7/9/5" gives channel 7, post 9 and
// comment 5. With another first segment the fourth is the answer and the comment moves back by
// one, so "/x/7/9/3/5" gives answer 3 and comment 5.
std::optional<CircleLink> parseCircleLink(const QString& url, const QString& coverJson) {
  const QUrl parsed(url, QUrl::StrictMode);
  if (url.isEmpty() || !parsed.isValid()) return std::nullopt;
  const QStringList segments = parsed.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
  // Counts from 1 and yields an empty text past the end, so short paths need no checks of their
  // own.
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

// The order of the tests is the rule: a circle link wins over everything else, then an answer id,
// and only a plain question depends on the layout. Whether the community is joined counts on the
// desktop layout alone.
CircleTarget circleTapTarget(const CircleLink& link, bool desktopLayout, bool communityJoined) {
  if (link.circle) return CircleTarget::circleDetail;
  if (!link.answerId.isEmpty()) return CircleTarget::answerDetail;
  if (!desktopLayout) return CircleTarget::questionDetail;
  return communityJoined ? CircleTarget::questionInPlace : CircleTarget::landscapeQuestion;
}

bool circleCommunityJoined(const QString& channelId) {
  auto* c = provider::Container::root();
  // No container, or a channel it does not hold, counts as not joined, so a desktop tap on a
  // question then leads to landscapeQuestion.
  if (!c) return false;
  const auto& channels = c->read(bl::channelsProvider);
  const auto* channel = channels.find(channelId.toStdString());
  return channel && *channel && bl::inCommunityList(QString::fromStdString((*channel)->communityId));
}

namespace {

void openCircleTarget(CircleTarget target, const CircleLink& link) {
  router::Router* router = utils::rootRouter();
  if (!router) return;
  switch (target) {
    case CircleTarget::circleDetail: {
      routes::OpenCircleDetailWithIdsParams ids;
      ids.circleId = link.channelId;
      ids.postId = link.postId;
      const auto comment = link.commentId.isEmpty() ? std::nullopt : std::optional<QString>(link.commentId);
      ids.commentId = comment;
      // The lambda captures nothing and takes its data by value: a coroutine keeps its parameters
      // in its own frame, while captures would go with the temporary closure at the end of this
      // statement. Exceptions are caught inside because nobody awaits the task.
      [](routes::OpenPostDetailParams params, std::optional<QString> comment) -> QCoro::Task<> {
        try {
          co_await post::openCircleDetail(std::move(params), std::move(comment));
        } catch (const std::exception& e) {
          log::warning(std::string("opening the post failed: ") + e.what());
        }
      }(ids, comment);
      return;
    }
    case CircleTarget::answerDetail: {
      routes::AnswerDetailPageRoute route;
      route.postId = link.postId;
      route.answerId = link.answerId;
      route.channelId = link.channelId;
      route.commentId = link.commentId;
      route.subCommentId = link.subCommentId;
      route.autoShowInput = false;
      router->pushLocation(route.location(), route.extraValue());
      return;
    }
    case CircleTarget::questionInPlace: {
      auto* c = provider::Container::root();
      if (!c) return;
      const auto& channels = c->read(bl::channelsProvider);
      const auto* channel = channels.find(link.channelId.toStdString());
      // The entry found may itself be empty, so both levels are tested. Without the channel there
      // is no community id to select, and nothing opens.
      if (!channel || !*channel) return;
      // This case pushes no route. It sets the shared selections, community and channel first and
      // then the question.
      bl::selectedCommunityAndChannel().setValue({link.channelId, QString::fromStdString((*channel)->communityId)});
      bl::selectedOther().setValue(link.postId);
      return;
    }
    case CircleTarget::landscapeQuestion: {
      routes::LandscapeQuestionDetailPageRoute route;
      route.questionId = link.postId;
      route.channelId = link.channelId;
      router->pushLocation(route.location(), route.extraValue());
      return;
    }
    case CircleTarget::questionDetail: {
      routes::QuestionDetailIdPageRoute route;
      route.channelId = link.channelId;
      route.postId = link.postId;
      router->pushLocation(route.location(), route.extraValue());
      return;
    }
  }
}

}  // namespace

void CircleNotificationCard::setUrl(const QString& v) {
  url_ = v;
  // Both setters parse from both texts, so url and cover may be assigned in either order.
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

void CircleNotificationCard::tap(bool desktopLayout, bool communityJoined, bool navigate) {
  if (!link_) return;
  // When the tap really navigates, the joined state is looked up now and the caller's argument is
  // ignored.
  if (navigate) communityJoined = circleCommunityJoined(link_->channelId);
  // Indexed by the enum's value, so the order must match the declaration of CircleTarget.
  static const char* names[] = {"circleDetail", "answerDetail", "questionInPlace", "landscapeQuestion",
                                "questionDetail"};
  const auto target = circleTapTarget(*link_, desktopLayout, communityJoined);
  emit open(QString::fromLatin1(names[int(target)]), link_->channelId, link_->postId, link_->commentId, link_->answerId,
            link_->subCommentId);
  if (navigate) openCircleTarget(target, *link_);
}

}  // namespace korvella::home::search

namespace korvella::home::search {

// One entry per link, at the link's position in `links_`. Entries are held by unique_ptr so that
// their addresses stay put while `watched_` grows, as each listener writes through a raw pointer
// to its own.
struct SearchLinkPreviewState::Watched {
  std::optional<provider::Subscription> sub;
  std::optional<bl::LinkPreviewData> preview;
};

SearchLinkPreviewState::SearchLinkPreviewState(QObject* parent) : QObject(parent) {}
SearchLinkPreviewState::~SearchLinkPreviewState() = default;

void SearchLinkPreviewState::setLinks(const QStringList& v) {
  if (v == links_) return;
  links_ = v;
  watch();
}

void SearchLinkPreviewState::setFlags(qint64 v) {
  if (v == flags_) return;
  flags_ = v;
  watch();
}

void SearchLinkPreviewState::watch() {
  watched_.clear();
  // Suppressed previews are never fetched.
  if (!(flags_ & kNoLinkPreviewFlag))
    if (auto* c = provider::Container::root())
      for (const QString& link : links_) {
        auto w = std::make_unique<Watched>();
        Watched* raw = w.get();
        w->sub = c->listen(
            bl::linkPreviewProvider(QUrl(link)),
            [this, raw](const auto*, const provider::AsyncValue<std::optional<bl::LinkPreviewData>>& v) {
              // A state without a value clears the preview, so a card can also go away again.
              raw->preview = v.hasValue() ? v.value() : std::nullopt;
              recompute();
            },
            true);
        watched_.push_back(std::move(w));
      }
  recompute();
}

void SearchLinkPreviewState::recompute() {
  choice_ = searchLinkPreview(size_t(links_.size()), flags_, [this](size_t i) {
    // A link without an entry counts as not displayable. With no container `watched_` stays empty,
    // and a listener that ran during watch() would find it part-filled.
    return i < watched_.size() && watched_[i]->preview && watched_[i]->preview->isDisplayable();
  });
  emit changed();
}

QString SearchLinkPreviewState::mode() const {
  switch (choice_.mode) {
    case SearchPreviewChoice::cards:
      return QStringLiteral("cards");
    case SearchPreviewChoice::fallback:
      return QStringLiteral("fallback");
    case SearchPreviewChoice::nothing:
      break;
  }
  return QStringLiteral("nothing");
}

QStringList SearchLinkPreviewState::shownLinks() const {
  QStringList out;
  if (choice_.mode == SearchPreviewChoice::cards)
    for (size_t i : choice_.links) out << links_[qsizetype(i)];
  return out;
}

QVariantMap SearchLinkPreviewState::previews() const {
  QVariantMap out;
  if (choice_.mode != SearchPreviewChoice::cards) return out;
  for (size_t i : choice_.links) {
    // `choice_` lists only positions whose preview was there at the last recompute(), and each
    // change of a preview is followed by one, so both dereferences find a value.
    const auto& p = *watched_[i]->preview;
    QString title, description;
    // A preview of another kind still gets its entry, with both texts empty.
    if (const auto* web = p.as<bl::GenericWebPreviewData>()) {
      title = QString::fromStdString(web->title.value_or(""));
      description = QString::fromStdString(web->description.value_or(""));
    }
    out.insert(links_[qsizetype(i)], QVariantMap{{QStringLiteral("title"), title},
                                                 {QStringLiteral("description"), description}});
  }
  return out;
}

}  // namespace korvella::home::search
