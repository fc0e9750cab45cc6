/*
 * Builds shareable links from the current environment's hosts and recognises such links when they
 * come back. Share links are first tested by their text prefix, then their path is split and the
 * fixed words are checked by position, so builders and recognisers must agree on the path layout.
 * Invitation, circle home and bot links are instead judged by the parsed scheme, host and path.
 * The overloads taking a parsed URL, its host or a LinkText let a caller do the costly work once
 * and try several forms. Host settings are read at each call, with small per-thread memories of
 * their parsed parts that are checked against the current text.
 */
#include "business_layer/src/utils/link_utils.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrlQuery>

#include "data_access_layer/src/http/env.h"

namespace korvella::bl {

namespace {

// The environment's number is the row index, so the tables must follow the order of the Env
// values. The result refers to the configuration itself and is not a copy.
const dal::EnvHosts& currentHosts() { return dal::hostConfig().tables[size_t(dal::env())]; }

QUrl parsed(const QString& link) { return QUrl(link, QUrl::TolerantMode); }

// A remembered copy of a setting is the same text while it still shares the setting's characters.
bool sameText(const QString& copy, const QString& setting) {
  // QString shares its characters between copies until one is changed, so equal addresses and
  // sizes prove equal text without reading it. The full comparison covers a setting that was
  // assigned the same text anew.
  return (copy.constData() == setting.constData() && copy.size() == setting.size()) || copy == setting;
}

// Host of an origin such as "https://host"; remembered since every link test reads it.
const QString& originHost(const QString& origin) {
  thread_local QString lastOrigin[3], lastHost[3];
  thread_local int next = 0;
  // An empty origin matches a slot not yet filled and gives an empty host, which isOfficialWebHost
  // skips.
  for (int i = 0; i < 3; ++i)
    if (sameText(lastOrigin[i], origin)) return lastHost[i];
  const int slot = next;
  // Slots are reused in turn: a fourth different origin overwrites the first. A returned reference
  // therefore holds its value only until later calls replace that slot.
  next = (next + 1) % 3;
  lastOrigin[slot] = origin;
  lastHost[slot] = QUrl(origin).host();
  return lastHost[slot];
}

// The invitation host's parts, parsed again only when the host setting changes.
struct InviteOrigin {
  QString text;
  // False for a setting that doesn't parse strictly or has no host; then no link counts as an
  // invitation.
  bool usable = false;
  QString scheme, host;
  int port = -1;
};

const InviteOrigin& inviteOrigin() {
  thread_local InviteOrigin last;
  const QString& text = currentHosts().inviteHost;
  // Null text marks a thread that has not parsed the setting yet.
  if (last.text.isNull() || !sameText(last.text, text)) {
    const QUrl invite(text, QUrl::StrictMode);
    last = {text, invite.isValid() && !invite.host().isEmpty(), invite.scheme(), invite.host(), invite.port(-1)};
  }
  return last;
}

bool isAsciiText(QStringView text) {
  for (const QChar ch : text)
    if (ch.unicode() >= 0x80) return false;
  return true;
}

char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

// Case folding maps one UTF-16 unit to one, so texts of different lengths never match: most links end at the length.
// ASCII pairs are folded here; from the first other unit on, the full folding decides (it maps some of them to ASCII).
bool sameIgnoringCase(QStringView a, QStringView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const char16_t x = a[i].unicode(), y = b[i].unicode();
    // The units before i already match, so only the rest is compared. The Kelvin sign U+212A, for
    // example, folds to "k", which the ASCII path would miss.
    if (x >= 0x80 || y >= 0x80) return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive) == 0;
    if (asciiLower(x) != asciiLower(y)) return false;
  }
  return true;
}

// Views, not copies: a link's path is split for every link shown.
QVarLengthArray<QStringView, 8> splitPath(QStringView path, Qt::SplitBehavior behavior) {
  // Up to eight parts need no heap memory. The views point into the caller's characters, so that
  // string must outlive them unchanged.
  QVarLengthArray<QStringView, 8> out;
  for (qsizetype from = 0;;) {
    const qsizetype to = path.indexOf(u'/', from);
    // Without a further slash the part runs to the end. "a//b" gives "a", "", "b" when empty parts
    // are kept and "a", "b" when they are skipped; a trailing slash leaves from at the size, which
    // is still a valid empty slice.
    const QStringView part = path.sliced(from, (to < 0 ? path.size() : to) - from);
    if (!part.isEmpty() || behavior == Qt::KeepEmptyParts) out.append(part);
    if (to < 0) return out;
    from = to + 1;
  }
}

// ASCII `text` lower-cased equals `lower`; the loop stops at the first difference, and most hosts differ early.
bool asciiLowerCasedEquals(QStringView text, QStringView lower) {
  // Only `text` is lowered, so `lower` must already be in lower case, as QUrl hosts are.
  if (text.size() != lower.size()) return false;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (asciiLower(text[i].unicode()) != lower[i].unicode()) return false;
  return true;
}

bool isHexDigit(QChar c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

// The host setting must not end in a slash: "//code" would come out, which inviteCodeOf refuses.
QString LinkUtils::getInvitationLink(const QString& code) { return currentHosts().inviteHost + "/" + code; }

bool LinkUtils::isInvitationCode(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_]+$"));
  return form.match(text).hasMatch();
}

QString LinkUtils::getCirclePostLink(const QString& channelId, const QString& postId) {
  // circleCodeOf reads this layout back by position: "circle", channel, "post", post.
  return currentHosts().shareHost + "/circle/" + channelId + "/post/" + postId;
}

QString LinkUtils::getQuestionPostLink(const QString& channelId, const QString& questionId) {
  return currentHosts().shareHost + "/question/" + channelId + "/thread/" + questionId;
}

QString LinkUtils::getAnswerPostLink(const QString& answerId, const QString& channelId, const QString& questionId) {
  // Adds two segments to the question's four; questionCodeOf tells an answer by that count of six.
  return getQuestionPostLink(channelId, questionId) + "/answer/" + answerId;
}

QString LinkUtils::getActivityLink(const QString& channelId, const QString& activityId) {
  return currentHosts().shareHost + "/channels/" + channelId + "/activities/" + activityId;
}

QString LinkUtils::getDisplayLink(const QString& link) {
  QString out = link;
  const qsizetype at = out.indexOf(QLatin1String("https://"));
  if (at >= 0) out.remove(at, 8);
  return out;
}

QString LinkUtils::normalizeExclusiveCode(const QString& code) { return code.trimmed().toLower(); }

bool LinkUtils::isValidExclusiveCode(const QString& code) {
  static const QRegularExpression pattern(QStringLiteral("\\A[a-z0-9_]{5,32}\\z"));
  const QString normal = normalizeExclusiveCode(code);
  // An empty or blank code passes, so a caller that needs a code must test for that itself. "
  // Ab_12 " is checked as "ab_12" and passes with five characters; "abcd" is too short.
  return normal.isEmpty() || pattern.match(normal).hasMatch();
}

LinkUtils::LinkText::LinkText(const QUrl& url)
    : url_(url), head_(url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)) {}

bool LinkUtils::LinkText::startsWith(const QString& prefix) const {
  if (prefix.size() <= head_.size()) return head_.startsWith(prefix);
  // Past the head only when the prefix holds all of it.
  return prefix.startsWith(head_) && full().startsWith(prefix);
}

const QString& LinkUtils::LinkText::full() const {
  // Written at the first call and kept; the returned reference lives as long as this object.
  if (!full_) full_ = url_.toString();
  return *full_;
}

namespace {

// Serves both a QString and a LinkText, since each has startsWith.
template <typename Text>
bool isShareText(const Text& link) {
  const QString& host = currentHosts().shareHost;
  // Every text starts with an empty string, so without the test an unset share host would make
  // every link a share link.
  return (!host.isEmpty() && link.startsWith(host)) || link.startsWith(LinkUtils::appSharePrefix());
}

std::optional<LinkUtils::SharePath> sharePathOf(const QUrl& url) {
  LinkUtils::SharePath share{url.path(), {}};
  if (share.path.startsWith(u'/')) share.path.remove(0, 1);
  // The views are taken after the last change to `path`, so they stay on its characters when the result moves.
  if (!share.path.isEmpty()) share.segments = splitPath(share.path, Qt::KeepEmptyParts);
  return std::optional<LinkUtils::SharePath>(std::move(share));
}

}  // namespace

std::optional<LinkUtils::SharePath> LinkUtils::shareLinkSegments(const LinkText& link, const QUrl& url) {
  // `url` must be the URL that `link` was made from: the text decides whether it is a share link,
  // and the URL supplies the path.
  if (!url.isValid() || !checkShareUrl(link)) return std::nullopt;
  return sharePathOf(url);
}

bool LinkUtils::checkShareUrl(const QString& link) { return isShareText(link); }

bool LinkUtils::checkShareUrl(const LinkText& link) { return isShareText(link); }

std::optional<ActivityCode> LinkUtils::extractActivityCode(const QString& link) {
  return extractActivityCode(link, parsed(link));
}

std::optional<ActivityCode> LinkUtils::extractActivityCode(const QString& link, const QUrl& url) {
  const auto s = url.isValid() && checkShareUrl(link) ? sharePathOf(url) : std::nullopt;
  return s ? activityCodeOf(*s) : std::nullopt;
}

std::optional<ActivityCode> LinkUtils::activityCodeOf(const SharePath& share) {
  const auto& s = share.segments;
  // The size is tested first because the positions are read directly. Further segments are
  // ignored, so "channels/5/activities/8/x" still gives channel 5 and activity 8.
  if (s.size() < 4 || s.at(0) != u"channels" || s.at(2) != u"activities") return std::nullopt;
  // Copies the ids out of the views, so the result may outlive the share path.
  return ActivityCode{s.at(1).toString(), s.at(3).toString()};
}

std::optional<CircleCode> LinkUtils::extractCircleCode(const QString& link) {
  return extractCircleCode(link, parsed(link));
}

std::optional<CircleCode> LinkUtils::extractCircleCode(const QString& link, const QUrl& url) {
  const auto s = url.isValid() && checkShareUrl(link) ? sharePathOf(url) : std::nullopt;
  return s ? circleCodeOf(*s) : std::nullopt;
}

std::optional<CircleCode> LinkUtils::circleCodeOf(const SharePath& share) {
  const auto& s = share.segments;
  if (s.size() < 4 || s.at(0) != u"circle" || s.at(2) != u"post") return std::nullopt;
  // "circle/7/post/9" gives kind "post", channel "7" and post "9".
  return CircleCode{s.at(2).toString(), s.at(1).toString(), s.at(3).toString()};
}

std::optional<QuestionCode> LinkUtils::extractQuestionCode(const QString& link) {
  return extractQuestionCode(link, parsed(link));
}

std::optional<QuestionCode> LinkUtils::extractQuestionCode(const QString& link, const QUrl& url) {
  const auto s = url.isValid() && checkShareUrl(link) ? sharePathOf(url) : std::nullopt;
  return s ? questionCodeOf(*s) : std::nullopt;
}

std::optional<QuestionCode> LinkUtils::questionCodeOf(const SharePath& share) {
  const auto& s = share.segments;
  if (s.size() < 4 || s.at(0) != u"question" || s.at(2) != u"thread") return std::nullopt;
  // Exactly six segments make an answer: "question/7/thread/9/answer/3" gives answer 3. Other
  // tails after the thread id give the question alone.
  if (s.size() == 6 && s.at(4) == u"answer")
    return QuestionCode{LinkQuestionType::answer, s.at(1).toString(), s.at(3).toString(), s.at(5).toString()};
  return QuestionCode{LinkQuestionType::question, s.at(1).toString(), s.at(3).toString(), QString()};
}

std::optional<CircleHome> LinkUtils::extractCircleHome(const QString& link) { return extractCircleHome(parsed(link)); }

std::optional<CircleHome> LinkUtils::extractCircleHome(const QUrl& url) { return extractCircleHome(url, url.host()); }

std::optional<CircleHome> LinkUtils::extractCircleHome(const QUrl& url, const QString& host) {
  if (!url.isValid() || !UriX::isOfficialWebHost(url, host)) return std::nullopt;
  const QString path = url.path();
  // The parts are views into `path`, which is why the path is kept in a local. Empty parts are
  // skipped, so "/channel/5//circle/8/" still gives community 5 and circle 8.
  const auto s = splitPath(path, Qt::SkipEmptyParts);
  if (s.size() != 4 || (s[0] != u"channel" && s[0] != u"channels") || !UriX::isNumericPathSegment(s[1]) ||
      s[2] != u"circle" || !UriX::isNumericPathSegment(s[3]))
    return std::nullopt;
  return CircleHome{s[1].toString(), s[3].toString()};
}

std::optional<QString> LinkUtils::extractInvitationCode(const QString& link) {
  return extractInvitationCode(link, parsed(link));
}

std::optional<QString> LinkUtils::extractInvitationCode(const QString& link, const QUrl& url) {
  return extractInvitationCode(link, url, url.host());
}

namespace {

// The invitation code of a parsed link, before the text's own test.
std::optional<QString> inviteCodeOf(const QUrl& url, const QString& host) {
  // Compared as a parsed address, not as text: "https://<host>.evil.example/x" or "https://<host>@evil/x" share
  // the invite host's text prefix but lead elsewhere.
  const InviteOrigin& invite = inviteOrigin();
  // An unusable setting must stop here, since its empty host could equal that of a link without
  // one.
  if (!url.isValid() || !invite.usable) return std::nullopt;
  if (!sameIgnoringCase(host, invite.host) || !sameIgnoringCase(url.scheme(), invite.scheme) ||
      url.port(-1) != invite.port || !url.userInfo().isEmpty())
    return std::nullopt;
  // Exactly one segment: "/code" but neither "/code/" nor "/a/b".
  const QString path = url.path(QUrl::FullyDecoded);
  // The path is fully decoded, so "/a%2Fb" counts as two segments and is refused. The size test
  // refuses an empty path and a bare "/".
  if (path.size() < 2 || path[0] != u'/' || path.indexOf(u'/', 1) != -1) return std::nullopt;
  return path.mid(1);
}

// Spaces around a link are refused rather than mended: the link is used as typed.
bool spaceAround(const QString& link) { return !link.isEmpty() && (link.front().isSpace() || link.back().isSpace()); }

}  // namespace

std::optional<QString> LinkUtils::extractInvitationCode(const QString& link, const QUrl& url, const QString& host) {
  if (spaceAround(link)) return std::nullopt;
  return inviteCodeOf(url, host);
}

std::optional<QString> LinkUtils::extractInvitationCode(const LinkText& link, const QUrl& url, const QString& host) {
  // The text is written out only for a link to the invite host.
  auto code = inviteCodeOf(url, host);
  // The text matters here because the parsed URL need not show the spaces that were typed.
  if (code && spaceAround(link.full())) return std::nullopt;
  return code;
}

std::optional<QString> LinkUtils::extractBotClientId(const QString& link) { return extractBotClientId(parsed(link)); }

std::optional<QString> LinkUtils::extractBotClientId(const QUrl& url) { return extractBotClientId(url, url.host()); }

std::optional<QString> LinkUtils::extractBotClientId(const QUrl& url, const QString& host) {
  if (!url.isValid()) return std::nullopt;
  bool known = false;
  // Hosts of all environments count, not just the current one. Empty settings are skipped, or a
  // URL without a host would match them.
  for (const auto& row : dal::hostConfig().tables) known = known || (!row.openPlatformHost.isEmpty() && host == row.openPlatformHost);
  if (!known || url.path() != QLatin1String("/oauth2/authorize")) return std::nullopt;
  const QString clientId = QUrlQuery(url).queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded);
  // A missing client_id reads as an empty string, so both cases end here.
  if (clientId.isEmpty()) return std::nullopt;
  return clientId;
}

std::optional<MessageLink> LinkUtils::extractMessageLink(const QString& text) {
  const QString& domain = dal::hostConfig().mainWebDomain;
  if (domain.isEmpty()) return std::nullopt;
  // Escaping keeps the dots of the domain literal. The pattern is built at each call because the
  // domain is a setting.
  const QRegularExpression pattern("https://" + QRegularExpression::escape(domain) + "/([0-9]+|dm)/([0-9]+)/([0-9]+)");
  const auto match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  // The first group, a number or "dm", is matched but not returned: a path of "/12/34/56" gives
  // channel "34" and message "56".
  return MessageLink{match.captured(2), match.captured(3)};
}

bool UriX::isHttpOrHttps(const QUrl& uri) {
  const QString scheme = uri.scheme();
  return sameIgnoringCase(scheme, u"http") || sameIgnoringCase(scheme, u"https");
}

QStringList UriX::pathSegments(const QUrl& uri) {
  QString path = uri.path();
  if (path.startsWith('/')) path.remove(0, 1);
  // Splitting an empty string would give one empty segment instead of none.
  if (path.isEmpty()) return {};
  return path.split('/');
}

QStringList UriX::nonEmptyPathSegments(const QUrl& uri) {
  QStringList segments = pathSegments(uri);
  segments.removeAll(QString());
  return segments;
}

bool UriX::isNumericPathSegment(const QString& segment) { return isNumericPathSegment(QStringView(segment)); }

bool UriX::isNumericPathSegment(QStringView segment) {
  const QStringView text = segment.trimmed();
  qsizetype i = 0;
  // The sign comes before the hex mark, so "-0x1F" is accepted. Digits are only looked at, never
  // converted, so no length overflows.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool hex = false;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // At least one digit must follow: "", "+" and "0x" all end here.
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (hex ? !isHexDigit(c) : !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

bool UriX::isOfficialWebHost(const QUrl& uri) { return isOfficialWebHost(uri, uri.host()); }

bool UriX::isOfficialWebHost(const QUrl& uri, const QString& uriHost) {
  if (!isHttpOrHttps(uri)) return false;
  // Any text but ASCII is lower-cased whole, as lengths can change.
  const bool ascii = isAsciiText(uriHost);
  // Lowered once before the loop and only when needed; an ASCII host is compared in place with no
  // new string.
  const QString lowered = ascii ? QString() : uriHost.toLower();
  for (const auto& row : dal::hostConfig().tables) {
    const QString& official = originHost(row.officialWebHost);
    // The setting's host is lower case already, as QUrl makes it so. An unset one is skipped, or
    // it would match a URL with no host.
    if (!official.isEmpty() && (ascii ? asciiLowerCasedEquals(uriHost, official) : lowered == official)) return true;
  }
  return false;
}

std::optional<QUrl> UriX::tryResolveHttp(const QUrl& base, const std::optional<QString>& reference) {
  // An empty reference would resolve to the base itself, so it is refused first.
  if (!reference || reference->trimmed().isEmpty()) return std::nullopt;
  const QUrl ref(reference->trimmed(), QUrl::TolerantMode);
  if (!ref.isValid()) return std::nullopt;
  const QUrl resolved = base.resolved(ref);
  if (!isHttpOrHttps(resolved) || resolved.host().isEmpty()) return std::nullopt;
  return resolved;
}

}  // namespace korvella::bl
