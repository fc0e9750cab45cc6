/*
 * Turns notice data into display and navigation decisions, computed from the arguments, the
 * localised texts and the route helpers, with no state kept between calls. The set built by
 * newNoticeIds is the input of readPositionAfterLoad, and noticeChannelEnabled tests the bit that
 * noticeCategory picks. The switches over the channel type have a default, so types outside the
 * three notice channels get a defined answer too. noticeStyledBody parses markdown with
 * QTextDocument and passes the text fragments to styledFragment, which escapes them.
 */
#include "app/pages/notification/src/notice_decisions.h"

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextList>

#include <algorithm>
#include <cmath>

#include "app/routes/src/routes_path.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::notification {

using models::ChannelType;

// Reversal puts the oldest message at the back, so one test there finds a leading start message.
// Ids 1 (start), 2, 3 become 3, 2, 1 and then 3, 2. Nothing is sorted here, so the input must
// already be ascending.
std::vector<models::MessageStruct> noticeRows(const std::vector<models::MessageStruct>& ascending) {
  std::vector<models::MessageStruct> rows(ascending.rbegin(), ascending.rend());
  if (!rows.empty() && rows.back().type == models::MessageType::start) rows.pop_back();
  return rows;
}

std::set<int64_t> newNoticeIds(const std::vector<models::MessageStruct>& ascending, int64_t readPosition) {
  std::set<int64_t> ids;
  // The comparison is strict: the message at the read position counts as read. Ids 10, 20, 30 with
  // position 20 leave only 30.
  for (const auto& m : ascending)
    if (m.messageId > readPosition) ids.insert(m.messageId);
  return ids;
}

// The set is ordered, so rbegin() is its largest id; emptiness is tested first because an empty
// set has nothing to dereference. New ids 20 and 30 give 30 from position 10 and nothing from
// position 30, so the result never moves the position backwards.
std::optional<int64_t> readPositionAfterLoad(const std::set<int64_t>& newIds, int64_t currentReadPosition) {
  if (newIds.empty() || *newIds.rbegin() <= currentReadPosition) return std::nullopt;
  return *newIds.rbegin();
}

bool shouldLoadOlder(double position, double maxPosition, int lastVisibleRow, int rowCount) {
  // Without this an empty list would ask for more: a last row of -1 passes the next test against
  // -3.
  if (rowCount <= 0) return false;
  // Rows count from zero, so 20 rows give a limit of 17, the first of the last three.
  if (lastVisibleRow >= rowCount - 3) return true;
  return maxPosition - position <= 1.0;
}

QString noticeChannelTitle(ChannelType type) {
  const auto& t = l10n::tr();
  switch (type) {
    case ChannelType::systemMessage:
      return t.dmListSystemMessage();
    case ChannelType::communityNotice:
      return t.dmListCommunityNotice();
    case ChannelType::circleNotice:
      return t.dmListInteractionNotification();
    default:
      return {};
  }
}

bool noticeExpandable(ChannelType type, double fullBodyHeight) {
  // A body of exactly the folded height still fits and does not fold.
  return type != ChannelType::circleNotice && fullBodyHeight > kFoldedBodyHeight;
}

// `!expandable` asks whether the optional holds a value, not whether that value is false. A
// measured body that cannot expand therefore still gets 2 lines.
int noticeBodyLines(std::optional<bool> expandable, bool expanded) { return !expandable || expanded ? 0 : 2; }

NoticeButtonLook noticeButtonLook(models::ButtonBgStyleEnum style) {
  using S = models::ButtonBgStyleEnum;
  const QString filled = QStringLiteral("filled"), outlined = QStringLiteral("outlined");
  const QString primary = QStringLiteral("primary"), medium = QStringLiteral("medium");
  switch (style) {
    case S::primary:
      return {filled, primary, medium, {}};
    case S::secondary:
      return {outlined, primary, medium, {}};
    case S::success:
      return {outlined, primary, QStringLiteral("small"), {}};
    case S::danger:
      return {filled, QStringLiteral("dangerous"), medium, {}};
    case S::link:
      return {outlined, primary, medium, QStringLiteral("link")};
    case S::premium:
      return {outlined, primary, medium, QStringLiteral("premium")};
    case S::unknown:
      // Leaves the switch for the empty look below, whose empty kind means nothing is drawn.
      break;
  }
  return {};
}

// Checks run from refusal to acceptance: disabled or without a url, unparsable, web, foreign
// scheme or host, home, then the route table. A default NoticeLink, with action none, is the
// refusal.
NoticeLink noticeLinkFor(const models::Components& component, bool noticeIsNew,
                         const std::function<bool(const QString&)>& knownLocation) {
  if (component.disable || !component.url) return {};
  // Old home paths are rewritten before any check, so the tests and the returned location see the
  // same form: /channel/1/2 becomes /channels/1/2.
  const QString url = routes::RoutePath::migrateHomePath(QString::fromStdString(*component.url).trimmed());
  QUrl uri(url, QUrl::StrictMode);
  if (!uri.isValid() || url.isEmpty()) return {};
  const QString scheme = uri.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
    return uri.host().isEmpty() ? NoticeLink{} : NoticeLink{NoticeLink::Action::web, url};
  // In-app locations only: a path of this client, no scheme, no host.
  if (!scheme.isEmpty() || !uri.host().isEmpty() || !url.startsWith(QLatin1Char('/')) || url.startsWith("//"))
    return {};
  // Home locations are settled before `knownLocation` is asked, so they do not depend on its
  // answer.
  const bool home = uri.path() == QLatin1String("/") || routes::RoutePath::isChannelsHomeUri(url);
  if (home) {
    QUrlQuery query(uri);
    // The badge parameters survive only while the notice is new. The icon goes only together with
    // a badge name; alone it stays.
    if (query.hasQueryItem(QStringLiteral("badge_name")) && !noticeIsNew) {
      query.removeAllQueryItems(QStringLiteral("badge_name"));
      query.removeAllQueryItems(QStringLiteral("icon"));
      // A null string removes the query altogether, whereas an empty one would leave a trailing
      // "?".
      uri.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded));
    }
    return {NoticeLink::Action::goHome, uri.toString(QUrl::FullyEncoded)};
  }
  // An empty std::function throws when called, so it is tested first and counts as "not known".
  if (knownLocation && knownLocation(url)) return {NoticeLink::Action::push, url};
  return {};
}

bl::AppNotification noticeCategory(ChannelType type) {
  switch (type) {
    case ChannelType::communityNotice:
      return bl::AppNotification::community;
    case ChannelType::circleNotice:
      return bl::AppNotification::circle;
    default:
      return bl::AppNotification::system;
  }
}

// The three types are listed because noticeCategory maps every other type to the system bit, which
// would otherwise switch those channels off with it.
bool noticeChannelEnabled(int64_t flags, ChannelType type) {
  switch (type) {
    case ChannelType::systemMessage:
    case ChannelType::communityNotice:
    case ChannelType::circleNotice:
      return (flags & static_cast<int64_t>(noticeCategory(type))) != 0;
    default:
      return true;
  }
}

QString noticeSettingsTitle(ChannelType type) { return l10n::tr().noticeSettingsTitle(noticeChannelTitle(type)); }

QString noticeSwitchLabel(ChannelType type) {
  const auto& t = l10n::tr();
  switch (type) {
    case ChannelType::systemMessage:
      return t.noticeReceiveSystem();
    case ChannelType::communityNotice:
      return t.noticeReceiveCommunity();
    case ChannelType::circleNotice:
      return t.noticeReceiveInteraction();
    default:
      return {};
  }
}

namespace {

QString styledFragment(const QTextFragment& fragment, bool heading) {
  const QTextCharFormat f = fragment.charFormat();
  // Escaping comes before any tag is added; done later it would turn the tags themselves into
  // visible text.
  QString text = fragment.text().toHtmlEscaped();
  text.replace(QChar::LineSeparator, QStringLiteral("<br>"));
  // One condition covers both causes, so bold text in a heading gets a single pair of tags. Later
  // wrappers go outside: bold italic x becomes <i><b>x</b></i>.
  if (heading || f.fontWeight() > QFont::Normal) text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
  if (f.fontItalic()) text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
  if (f.fontStrikeOut()) text = QStringLiteral("<s>") + text + QStringLiteral("</s>");
  // The href is escaped as well, so a quote in the address cannot end the attribute.
  if (f.isAnchor() && !f.anchorHref().isEmpty())
    text = QStringLiteral("<a href=\"") + f.anchorHref().toHtmlEscaped() + QStringLiteral("\">") + text +
           QStringLiteral("</a>");
  return text;
}

}  // namespace

QString noticeStyledBody(const QString& markdown) {
  QTextDocument doc;
  doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  QString out;
  bool first = true;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    // The break goes between blocks, so neither the start nor the end of the result gets an extra
    // one.
    if (!first) out += QStringLiteral("<br>");
    first = false;
    if (const QTextList* list = block.textList()) {
      const bool numbered = list->format().style() == QTextListFormat::ListDecimal;
      // Indent 1 adds nothing and indent 2 adds two non-breaking spaces, since ordinary ones may
      // collapse in styled text. The max keeps the count from going negative at indent 0.
      out += QString(std::max(0, list->format().indent() - 1) * 2, QChar(0x00A0));
      // itemNumber counts from zero, hence the + 1. List styles other than decimal get a bullet.
      out += numbered ? QString::number(list->itemNumber(block) + 1) + QStringLiteral(". ") : QStringLiteral("\u2022 ");
    }
    const bool heading = block.blockFormat().headingLevel() > 0;
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().isValid()) out += styledFragment(it.fragment(), heading);
  }
  return out;
}

}  // namespace korvella::notification
