/*
 * Condenses a post record, the user's rights and the platform into plain facts with postFacts(),
 * from which postItems() derives the allowed actions and webPostMenu() the desktop menu. The
 * remaining functions hold the small rules of sharing: targets, addresses, repost events and the
 * panel's hint. Apart from the texts read through l10n::tr(), each result depends only on the
 * arguments, so the clock, the platform and the signed-in user must be passed in. The order in
 * which items are appended is the order callers receive.
 */
#include "app/components/sheets/share/src/post_items.h"

#include <QtCore/QUrlQuery>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"

namespace korvella::share {

// The heat end is in seconds and the clock in milliseconds, hence the factor 1000. The end itself
// is no longer hot: for 100 the post is hot at 99999 ms and not at 100000 ms.
bool isHot(std::optional<int64_t> recommendAt, int64_t nowMs) {
  return recommendAt && *recommendAt > 0 && *recommendAt * 1000 > nowMs;
}

PostFacts postFacts(const models::PostModel& post, bool isQuestion, bool questionTop, uint64_t permissions,
                    const std::string& me, int64_t nowMs, bool desktopOs, bool mobileBrowser) {
  using P = bl::PermissionX;
  constexpr uint64_t sendContent = P::sendContent, manageMessages = P::manageMessages, postCircle = P::postCircle,
                     manageCircle = P::manageCircle;
  PostFacts f;
  f.isQuestion = isQuestion;
  f.mayManage = hasAllBits(permissions, isQuestion ? manageMessages : manageCircle);
  f.mayPost = hasAllBits(permissions, isQuestion ? sendContent : postCircle);
  // Without a signed-in user nothing is own, even when the record's author id is empty as well.
  f.own = !me.empty() && post.author.userId == me;
  f.pinned = isQuestion ? questionTop : post.top.value_or(false);
  // Both this and `hot` read recommendAt, which means different things for the two kinds of post.
  // postItems() uses `featured` only for questions and `hot` only for circle posts; a value in the
  // past is still featured but not hot.
  f.featured = post.recommendAt.value_or(0) > 0;
  f.hot = isHot(post.recommendAt, nowMs);
  f.shown = post.recommend.value_or(true);
  f.displayAll = post.display == models::PostVisible::all;
  f.desktopOs = desktopOs;
  f.mobileBrowser = mobileBrowser;
  return f;
}

// Never empty: an own post can at least be deleted, any other at least reported. A manager looking
// at someone else's circle post gets five items: pin, heat, show or hide, delete and report.
std::vector<PostItem> postItems(const PostFacts& f) {
  const auto& t = l10n::tr();
  // The warning style is for desktop systems only, and a mobile browser overrides it.
  const bool danger = f.desktopOs && !f.mobileBrowser;
  std::vector<PostItem> out;
  if (f.mayManage)
    out.push_back({PostAction::pinToggle, f.pinned ? t.postUnfavorite() : t.postFavorite(), f.pinned ? 0xF1C1 : 0xF116});
  // Managing rights do not help here: only the author may edit, and only while still allowed to
  // post.
  if (f.own && f.mayPost) out.push_back({PostAction::edit, t.postEditAgain(), 0xF126});
  if (f.isQuestion && f.mayManage) {
    out.push_back({PostAction::questionVisibility, t.postVisibility(), f.displayAll ? 0xF23A : 0xF1BE});
    out.push_back({PostAction::featureToggle, f.featured ? t.postUnfeature() : t.postSetFeatured(),
                   f.featured ? 0xF1DA : 0xF226});
  }
  if (!f.isQuestion && f.mayManage) {
    out.push_back(
        {PostAction::heat, f.hot ? t.postCancelHeat() : t.postIncreaseHeat(), f.hot ? 0xF24A : 0xF17A, false, f.hot});
    out.push_back({PostAction::showHide, f.shown ? t.postVisibility() : t.postInvisible(), f.shown ? 0xF23A : 0xF1BE});
  }
  if (f.own || f.mayManage) out.push_back({PostAction::remove, t.postDelete(), 0xF194, danger});
  if (!f.own) out.push_back({PostAction::report, t.postReport(), 0xF27B, danger});
  return out;
}

// Only switching on is refused. A question that is already pinned or featured can be switched off
// whatever its visibility, and circle posts pass.
bool refusedBeforeRequest(const PostFacts& f, PostAction action) {
  if (!f.isQuestion || f.displayAll) return false;
  if (action == PostAction::pinToggle) return !f.pinned;
  if (action == PostAction::featureToggle) return !f.featured;
  return false;
}

std::optional<QString> pinFailureToast(int code, const QString& message) {
  if (code == 1001) return l10n::tr().postMaxToppings();
  if (message.isEmpty()) return std::nullopt;
  return message;
}

// The seconds are what gets sent, so they must agree with the label beside them: 2 h is 7200, 2 d
// is 172800.
std::vector<HeatDuration> heatDurations() {
  const auto& t = l10n::tr();
  return {{t.postHeat2h(), 7200}, {t.postHeat6h(), 21600}, {t.postHeat12h(), 43200}, {t.postHeat1d(), 86400},
          {t.postHeat2d(), 172800}};
}

int64_t heatChoice(bool hotNow, int64_t seconds) { return hotNow ? 0 : seconds; }

std::vector<WebMenuEntry> webPostMenu(const std::vector<PostItem>& items) {
  std::vector<WebMenuEntry> out{{WebEntryKind::copyLink, std::nullopt},
                                {WebEntryKind::shareToFriend, std::nullopt},
                                {WebEntryKind::shareToChannel, std::nullopt},
                                {WebEntryKind::divider, std::nullopt}};
  for (const auto& i : items) {
    // While the post is hot the heat entry stays a plain one, which cancels the heat.
    const bool submenu = i.action == PostAction::heat && !i.hot;
    out.push_back({submenu ? WebEntryKind::heatSubmenu : WebEntryKind::item, i});
  }
  return out;
}

std::vector<ShareTargetItem> commonShareItems(bool desktopOs) {
  const auto& t = l10n::tr();
  std::vector<ShareTargetItem> out{
      {ShareTarget::copyLink, t.shareCopyLink(), 0xF187, {}, QStringLiteral("yellowPrimary")},
      {ShareTarget::channel, t.shareChannel(), 0xF1CA, {}, QStringLiteral("orangePrimary")},
      {ShareTarget::friendShare, t.shareFriend(), 0xF198, {}, QStringLiteral("bluePrimary")},
      {ShareTarget::telegram, QStringLiteral("Telegram"), 0, QStringLiteral("assets/svg/Telegram_Share.svg"), {}},
      {ShareTarget::facebook, QStringLiteral("Facebook"), 0, QStringLiteral("assets/svg/Facebook_Share.svg"), {}},
      {ShareTarget::twitter, QStringLiteral("Twitter"), 0, QStringLiteral("assets/svg/Twitter_Share.svg"), {}},
  };
  // Cuts by position: link, channel, friend and Telegram stay. A target inserted before Telegram
  // would push it off the desktop list.
  if (desktopOs) out.resize(4);
  return out;
}

QString shareToLabel(const QString& target) {
  // Tests the prefix, so regional Chinese locales count too.
  const bool spaced = !l10n::tr().localeName().startsWith(QLatin1String("zh"));
  return l10n::tr().shareTo() + (spaced ? QStringLiteral(" ") : QString()) + target;
}

QString repostWord(ShareTarget target) {
  switch (target) {
    case ShareTarget::copyLink: return QStringLiteral("link");
    case ShareTarget::channel: return QStringLiteral("channel");
    case ShareTarget::friendShare: return QStringLiteral("friend");
    case ShareTarget::telegram: return QStringLiteral("telegram");
    case ShareTarget::facebook: return QStringLiteral("facebook");
    case ShareTarget::twitter: return QStringLiteral("x");
  }
  return {};
}

bool sendsRepostEvent(const std::optional<std::string>& postId, bool circleOrQuestionChannel) {
  return postId && !postId->empty() && circleOrQuestionChannel;
}

std::vector<std::string> shareableChannels(const std::vector<ShareChannelFacts>& displayOrder) {
  std::vector<std::string> out;
  for (const auto& c : displayOrder)
    if ((c.type == models::ChannelType::text || c.type == models::ChannelType::announcement) && c.canView)
      out.push_back(c.channelId);
  return out;
}

namespace {
// Values are encoded before they join the query, since a bare & in a link would start a new query
// item: a&b goes out as a%26b. StrictMode then takes the query as already encoded.
QUrl withQuery(const QString& base, const std::vector<std::pair<QString, QString>>& items) {
  QUrl url(base);
  QUrlQuery query;
  for (const auto& [k, v] : items) query.addQueryItem(k, QString::fromLatin1(QUrl::toPercentEncoding(v)));
  url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
  return url;
}
}  // namespace

QUrl telegramShareUrl(const QString& link) { return withQuery(QStringLiteral("https://t.me/share/url"), {{"url", link}}); }
QUrl facebookShareUrl(const QString& link) {
  return withQuery(QStringLiteral("https://www.facebook.com/sharer/sharer.php"), {{"u", link}});
}
QUrl twitterShareUrl(const QString& link) {
  return withQuery(QStringLiteral("https://twitter.com/intent/tweet"), {{"url", link}});
}

// A title and the warning can show together; the bare gap is only for a public community without a
// title. Absent flags count as 0, so an unknown community gets the warning.
ShareHint shareHint(const QString& title, std::optional<int64_t> communityFlags) {
  const bool isPublic = (communityFlags.value_or(0) & kPublicCommunityFlag) != 0;
  if (title.isEmpty() && isPublic) return {true, false, false};
  return {false, !title.isEmpty(), !isPublic};
}

}  // namespace korvella::share
