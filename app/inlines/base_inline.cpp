#include "app/inlines/base_inline.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <typeinfo>

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QUrl>

#include "app/inlines/emojis.h"
#include "app/inlines/mention_display.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/utils/link_utils.h"
#include "business_layer/src/utils/text_utils.h"
#include "data_access_layer/src/http/env.h"

namespace korvella::inlines {

namespace {

// The token without `head` leading and `tail` trailing characters.
QString inner(const QString& token, int head, int tail) { return token.mid(head, token.size() - head - tail); }

InlineSpan plain(const QString& text) { return InlineSpan{SpanKind::text, text, {}, false, {}}; }

// Compiled expressions by pattern: texts are parsed on every build, the syntaxes rarely change.
const QRegularExpression& compiled(const QString& pattern, QRegularExpression::PatternOptions options) {
  thread_local QHash<QPair<QString, int>, QRegularExpression> cache;
  const QPair<QString, int> key{pattern, static_cast<int>(options)};
  auto it = cache.find(key);
  if (it == cache.end()) {
    if (cache.size() > 256) cache.clear();
    QRegularExpression re(pattern, options);
    re.optimize();
    it = cache.insert(key, re);
  }
  return *it;
}

const QRegularExpression& anchoredOf(const QString& pattern, QRegularExpression::PatternOptions options) {
  return compiled(QStringLiteral("^(?:") + pattern + QStringLiteral(")$"), options);
}

}  // namespace

// ---- names ----

std::optional<NameSource::Channel> NameSource::channel(const QString& channelId) const {
  const auto& channelOf = bl::storeLinks().channelOf;
  if (!channelOf) return std::nullopt;
  const auto c = channelOf(channelId.toStdString());
  if (!c) return std::nullopt;
  return Channel{QString::fromStdString(c->name), QString::fromStdString(c->communityId)};
}

std::optional<NameSource::Conversation> NameSource::conversation(const QString& channelId) const {
  const auto& dmOf = bl::storeLinks().dmChannelOf;
  if (!dmOf) return std::nullopt;
  const auto dm = dmOf(channelId.toStdString());
  if (!dm) return std::nullopt;
  const bool oneToOne = dm->type == models::ChannelType::directMessage || dm->type == models::ChannelType::crypto;
  return Conversation{oneToOne, QString::fromStdString(dm->recipient), QString::fromStdString(dm->name.value_or(""))};
}

std::optional<QString> NameSource::userName(const QString&) const { return std::nullopt; }
std::optional<QString> NameSource::roleName(const QString&) const { return std::nullopt; }
QColor NameSource::roleColor(const QString&) const { return {}; }
std::optional<QString> NameSource::communityName(const QString&) const { return std::nullopt; }

QString NameSource::currentUserId() const { return QString::fromStdString(bl::loggedInUserId()); }

std::vector<QString> NameSource::currentUserRoleIds(const QString& communityId) const {
  auto* container = provider::Container::root();
  const std::string me = bl::loggedInUserId();
  if (!container || me.empty() || communityId.isEmpty()) return {};
  const auto& member = container->read(bl::communityUserProvider(bl::CommunityUserKey{me, communityId.toStdString()}));
  std::vector<QString> out;
  if (member && member->roles)
    for (const auto& id : *member->roles) out.push_back(QString::fromStdString(id));
  return out;
}

bool NameSource::highlightMentionMe() const {
  auto* container = provider::Container::root();
  if (!container) return false;
  const auto& features = container->read(bl::experimentalFeaturesProvider);
  const auto it = features.find(std::string(bl::experimentalFeatureName(bl::ExperimentalFeature::highlightMentionMe)));
  return it != features.end() && it->second;
}

QString NameSource::channelDisplayText(const QString& channelId, const QString& communityId, bool anyCommunity) const {
  const auto c = channel(channelId);
  if (c && (anyCommunity || (!communityId.isEmpty() && c->communityId == communityId))) return c->name;
  return l10n::tr().channelNotFound();
}

const NameSource& NameSource::state() {
  static const NameSource source;
  return source;
}

// ---- splitting ----

namespace {

// The expressions of one list of syntaxes, compiled once. Lists are few and the same ones come back text
// after text, so a handful of entries found by comparing their patterns spares the hashing and compiling of
// long patterns on every text.
struct CompiledList {
  std::vector<QString> patterns;
  std::vector<int> options;
  QRegularExpression joined;
  std::vector<QRegularExpression> anchored;
  // The group that wraps each syntax in the joined expression; empty: the syntaxes are told apart by their
  // anchored expressions alone.
  std::vector<int> group;
  // Whether a syntax looks outside its own match (\b, anchors, lookaround), has a dot (which takes line
  // breaks only in the joined expression) or options of its own: only then can its anchored form judge a
  // token differently from the joined expression.
  std::vector<bool> contextual;
  // Contextual only through a dot: for a token without line breaks it judges as the joined expression did.
  std::vector<bool> dotOnly;
  // Text every token of a syntax's own form starts with (empty: not known): a token that lacks it is
  // settled without running that expression.
  std::vector<QString> prefix;
};

bool looksOutside(const QString& pattern, bool dotCounts = true) {
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'\\') {
      if (i + 1 < pattern.size() && QStringLiteral("bBAzZG").contains(pattern[i + 1])) return true;
      ++i;
    } else if (c == u'.' && dotCounts) {
      return true;  // the joined expression lets a dot take line breaks, a syntax's own form does not
    } else if (c == u'^' || c == u'$') {
      return true;  // also inside a class: judged the safe way
    } else if (c == u'(' && pattern.mid(i, 3).startsWith(QLatin1String("(?")) &&
               (pattern.mid(i, 3) == QLatin1String("(?=") || pattern.mid(i, 3) == QLatin1String("(?!") ||
                pattern.mid(i, 3) == QLatin1String("(?<"))) {
      return true;
    }
  }
  return false;
}

// The literal text every match of `pattern` starts with, read conservatively: plain and escaped punctuation
// up to the first construct that is not one literal character (zero-width word boundaries are passed over);
// a quantified character ends it, included only when it must occur. Nothing for an alternation at the top.
QString literalPrefix(const QString& pattern) {
  if (pattern.contains(QLatin1String("\\Q"))) return {};
  int depth = 0;
  bool inClass = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'\\') {
      ++i;
    } else if (inClass) {
      if (c == u']') inClass = false;
    } else if (c == u'[') {
      inClass = true;
      // A "]" first in a class is one of its characters.
      if (i + 1 < pattern.size() && pattern[i + 1] == u'^') ++i;
      if (i + 1 < pattern.size() && pattern[i + 1] == u']') ++i;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      --depth;
    } else if (c == u'|' && depth == 0) {
      return {};
    }
  }
  static const QString special = QStringLiteral("\\^$.|?*+()[]{}");
  QString out;
  for (qsizetype i = 0; i < pattern.size();) {
    QChar literal;
    qsizetype next = i + 1;
    if (pattern[i] == u'\\') {
      if (i + 1 >= pattern.size()) break;
      const QChar e = pattern[i + 1];
      next = i + 2;
      if (e == u'b' || e == u'B') {
        i = next;
        continue;
      }
      if (e.isLetterOrNumber() || e.unicode() > 0x7F) break;
      literal = e;
    } else if (special.contains(pattern[i]) || pattern[i].unicode() > 0x7F) {
      break;
    } else {
      literal = pattern[i];
    }
    if (next < pattern.size()) {
      const QChar q = pattern[next];
      if (q == u'?' || q == u'*' || q == u'{') break;
      if (q == u'+') {
        out += literal;
        break;
      }
    }
    out += literal;
    i = next;
  }
  return out;
}

// Numbered back references would change meaning once each syntax is wrapped in a group of its own.
bool hasBackReference(const QString& pattern) {
  for (qsizetype i = 0; i + 1 < pattern.size(); ++i) {
    if (pattern[i] != u'\\') continue;
    const QChar n = pattern[i + 1];
    if ((n >= u'1' && n <= u'9') || n == u'g' || n == u'k') return true;
    ++i;
  }
  return false;
}

std::shared_ptr<const CompiledList> compiledList(const BaseInline::List& inlines) {
  thread_local std::vector<std::shared_ptr<CompiledList>> recent;
  // Most texts come with the list of the text before: checked in place, without copying the patterns.
  if (!recent.empty() && recent.front()->patterns.size() == inlines.size()) {
    const CompiledList& last = *recent.front();
    bool same = true;
    for (std::size_t i = 0; i < inlines.size() && same; ++i) {
      const QString p = inlines[i]->exp();
      same = last.options[i] == static_cast<int>(inlines[i]->options()) && p.size() == last.patterns[i].size() &&
             (p.constData() == last.patterns[i].constData() || p == last.patterns[i]);
    }
    if (same) return recent.front();
  }
  std::vector<QString> patterns;
  std::vector<int> options;
  patterns.reserve(inlines.size());
  options.reserve(inlines.size());
  for (const auto& in : inlines) {
    patterns.push_back(in->exp());
    options.push_back(static_cast<int>(in->options()));
  }
  // Patterns are mostly the very same strings each time: their data is compared before their text.
  const auto same = [](const std::vector<QString>& a, const std::vector<QString>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!(a[i].size() == b[i].size() && (a[i].constData() == b[i].constData() || a[i] == b[i]))) return false;
    return true;
  };
  for (std::size_t i = 0; i < recent.size(); ++i) {
    if (recent[i]->options != options || !same(recent[i]->patterns, patterns)) continue;
    if (i > 0)
      std::rotate(recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(i),
                  recent.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    return recent.front();
  }
  auto entry = std::make_shared<CompiledList>();
  bool wrap = true;
  for (const QString& p : patterns) wrap = wrap && !hasBackReference(p);
  QStringList all;
  int nextGroup = 1;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    entry->anchored.push_back(anchoredOf(patterns[i], static_cast<QRegularExpression::PatternOptions>(options[i])));
    entry->contextual.push_back(options[i] != 0 || looksOutside(patterns[i]));
    entry->dotOnly.push_back(entry->contextual.back() && options[i] == 0 && !looksOutside(patterns[i], false));
    entry->prefix.push_back(options[i] == 0 ? literalPrefix(patterns[i]) : QString());
    if (wrap) {
      all.append(QLatin1Char('(') + patterns[i] + QLatin1Char(')'));
      entry->group.push_back(nextGroup);
      nextGroup += 1 + std::max(entry->anchored.back().captureCount(), 0);
    } else {
      all.append(patterns[i]);
    }
  }
  // Without Unicode properties \w, \d and \b stay ASCII.
  entry->joined = QRegularExpression(
      all.join(QLatin1Char('|')), QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
  entry->joined.optimize();
  entry->patterns = std::move(patterns);
  entry->options = std::move(options);
  recent.insert(recent.begin(), std::move(entry));
  if (recent.size() > 8) recent.pop_back();
  return recent.front();
}

// The general way, for any list: one expression of all the syntaxes, then each token judged by the
// syntaxes' own anchored forms.
std::vector<InlineSpan> generateByExpressions(const InlineContext& context, const QString& text,
                                              const BaseInline::List& inlines) {
  std::vector<InlineSpan> spans;
  // Held, not borrowed: a span may build texts through other lists and push this one out of the cache.
  const auto list = compiledList(inlines);
  const QRegularExpression& joined = list->joined;
  const std::vector<QRegularExpression>& anchored = list->anchored;
  qsizetype last = 0;
  auto it = joined.globalMatch(text);
  while (it.hasNext()) {
    const auto match = it.next();
    const QString token = match.captured(0);
    if (match.capturedStart() > last) spans.push_back(plain(text.mid(last, match.capturedStart() - last)));
    last = match.capturedEnd();
    if (token.isEmpty()) continue;
    // The first syntax whose anchored form takes the token. One that failed here in the joined expression
    // can only take it alone when it looks outside its match, so only those are asked, and the syntax that
    // matched here takes it unless it looks outside too.
    std::size_t matched = inlines.size();
    if (!list->group.empty()) {
      for (std::size_t i = 0; i < list->group.size(); ++i)
        if (match.capturedStart(list->group[i]) >= 0) {
          matched = i;
          break;
        }
    }
    // Any of PCRE's line breaks, whatever newline convention it was built with.
    int breaks = -1;
    const auto contextual = [&](std::size_t i) {
      if (!list->contextual[i]) return false;
      if (!list->dotOnly[i]) return true;
      if (breaks < 0) {
        breaks = 0;
        for (QChar c : token)
          if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u0085' || c == u'\u2028' ||
              c == u'\u2029') {
            breaks = 1;
            break;
          }
      }
      return breaks == 1;
    };
    int by = -1;
    for (std::size_t i = 0; i < inlines.size() && by < 0; ++i) {
      if (i < matched && !list->group.empty() && !contextual(i)) continue;
      if (i == matched && !contextual(i)) {
        by = static_cast<int>(i);
        break;
      }
      if (!list->prefix[i].isEmpty() && !token.startsWith(list->prefix[i])) continue;
      if (anchored[i].match(token).hasMatch()) by = static_cast<int>(i);
    }
    spans.push_back(by < 0 ? plain(token) : inlines[static_cast<std::size_t>(by)]->span(context, token));
  }
  if (last < text.size()) spans.push_back(plain(text.mid(last)));
  return spans;
}

// ---- the hand scan ----
//
// The built-in syntaxes read by hand, token for token as the expressions read them: the leftmost match, the
// first syntax in list order at that place, ASCII \w, \d and \b, a dot that takes line breaks in the joined
// expression but not in a syntax's own form, and "$" that also matches before a final line feed. A list with
// any other syntax, text the expressions would refuse (broken UTF-16, sizes past their limits), or a keyword
// or host whose escaped form reads as more than its text, takes the expressions instead.

enum class Known : std::uint8_t { emoji, channel, bold, mention, messageLink, link, highlight, mark, dateTime };

constexpr bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool isLowerAlnum(char16_t c) { return (c >= u'a' && c <= u'z') || isAsciiDigit(c); }
constexpr bool isWordChar(char16_t c) { return isLowerAlnum(c) || (c >= u'A' && c <= u'Z') || c == u'_'; }
constexpr bool isEmojiNameChar(char16_t c) { return isWordChar(c) || c == u'+' || c == u'-'; }
// [a-zA-Z\d@:._+~#=-]
constexpr bool isUrlHostChar(char16_t c) {
  return isWordChar(c) || c == u'@' || c == u':' || c == u'.' || c == u'+' || c == u'~' || c == u'#' || c == u'=' ||
         c == u'-';
}
// [-a-zA-Z\d!@:_+.~#?&\/=%,${}]: every host character and more.
constexpr bool isUrlTailChar(char16_t c) {
  return isUrlHostChar(c) || c == u'!' || c == u'?' || c == u'&' || c == u'/' || c == u'%' || c == u',' || c == u'$' ||
         c == u'{' || c == u'}';
}

// Whether `s` holds `literal` at `p`: compared in place, as most tries fail on their first character.
template <std::size_t N>
bool hasAt(QStringView s, qsizetype p, const char16_t (&literal)[N]) {
  constexpr qsizetype n = N - 1;
  if (s.size() - p < n) return false;
  for (qsizetype i = 0; i < n; ++i)
    if (s[p + i].unicode() != literal[i]) return false;
  return true;
}

bool hasAt(QStringView s, qsizetype p, QStringView literal) {
  if (s.size() - p < literal.size()) return false;
  for (qsizetype i = 0; i < literal.size(); ++i)
    if (s[p + i] != literal[i]) return false;
  return true;
}

bool validUtf16(QStringView s) {
  // Most texts have no surrogate at all, which one branch-free pass settles.
  bool any = false;
  for (QChar c : s) any |= static_cast<char16_t>(c.unicode() - 0xD800) < 0x800;
  if (!any) return true;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t c = s[i].unicode();
    if (c < 0xD800 || c > 0xDFFF) continue;
    if (c > 0xDBFF || i + 1 >= s.size() || s[i + 1].unicode() < 0xDC00 || s[i + 1].unicode() > 0xDFFF) return false;
    ++i;
  }
  return true;
}

// The end of `min` to `max` ASCII digits from `from`, then `close`; -1 when they are not there.
qsizetype digitsThen(QStringView s, qsizetype from, qsizetype min, qsizetype max, char16_t close) {
  qsizetype i = from;
  while (i < s.size() && isAsciiDigit(s[i].unicode())) {
    if (++i - from > max) return -1;
  }
  return i - from >= min && i < s.size() && s[i] == close ? i + 1 : -1;
}

// \[([\w+-]+)]
qsizetype emojiEnd(QStringView s, qsizetype p) {
  if (s[p] != u'[') return -1;
  qsizetype q = p + 1;
  while (q < s.size() && isEmojiNameChar(s[q].unicode())) ++q;
  return q > p + 1 && q < s.size() && s[q] == u']' ? q + 1 : -1;
}

// \$\{#\d{9,20}}
qsizetype channelEnd(QStringView s, qsizetype p) {
  return hasAt(s, p, u"${#") ? digitsThen(s, p + 3, 9, 20, u'}') : -1;
}

// @\{[!&@]\d{9,20}}
qsizetype mentionEnd(QStringView s, qsizetype p) {
  if (p + 2 >= s.size() || s[p] != u'@' || s[p + 1] != u'{') return -1;
  const QChar sign = s[p + 2];
  return sign == u'!' || sign == u'&' || sign == u'@' ? digitsThen(s, p + 3, 9, 20, u'}') : -1;
}

// \{dateTime:\d+}
qsizetype dateTimeEnd(QStringView s, qsizetype p) {
  return hasAt(s, p, u"{dateTime:") ? digitsThen(s, p + 10, 1, s.size(), u'}') : -1;
}

// \x{0}edited\x{0}
constexpr QStringView kMark(u"\0edited\0", 8);
qsizetype markEnd(QStringView s, qsizetype p) { return hasAt(s, p, kMark) ? p + kMark.size() : -1; }

// \*\*(.*?)\*\* where the dot takes anything: to the next "**".
qsizetype boldEnd(QStringView s, qsizetype p) {
  if (!hasAt(s, p, u"**")) return -1;
  const qsizetype q = s.indexOf(u"**", p + 2);
  return q < 0 ? -1 : q + 2;
}

// The same alone, whose dot takes no line feed: the whole of `s` between "**" and "**".
bool boldWhole(QStringView s) {
  return s.size() >= 4 && s.startsWith(u"**") && s.endsWith(u"**") && !s.sliced(2, s.size() - 4).contains(u'\n');
}

// (dm|\d{9,20})/ and (\d{9,20}|dm)/: the end past the slash.
qsizetype linkSegmentEnd(QStringView s, qsizetype q) {
  if (hasAt(s, q, u"dm/")) return q + 3;
  return digitsThen(s, q, 9, 20, u'/');
}

// \bhttps://HOST/(dm|\d{9,20})/(\d{9,20}|dm)/(\d{9,20})\b
qsizetype messageLinkEnd(QStringView s, qsizetype p, QStringView host) {
  if (p > 0 && isWordChar(s[p - 1].unicode())) return -1;
  if (!hasAt(s, p, u"https://") || !hasAt(s, p + 8, host) || !hasAt(s, p + 8 + host.size(), u"/")) return -1;
  qsizetype q = linkSegmentEnd(s, p + 9 + host.size());
  if (q >= 0) q = linkSegmentEnd(s, q);
  if (q < 0) return -1;
  qsizetype i = q;
  while (i < s.size() && isAsciiDigit(s[i].unicode()) && i - q <= 20) ++i;
  if (i - q < 9 || i - q > 20 || (i < s.size() && isWordChar(s[i].unicode()))) return -1;
  return i;
}

// (http|mp)s?:\/\/[a-zA-Z\d@:._+~#=-]{1,256}\.[a-z\d]{2,18}\b([-a-zA-Z\d!@:_+.~#?&\/=%,${}]*)
// The host may end at any of its dots that 2 to 18 of [a-z\d] and a word boundary follow; whichever it is,
// the tail then runs to the first character of neither class, as both classes are within the tail's.
qsizetype linkEnd(QStringView s, qsizetype p) {
  qsizetype q = p;
  if (hasAt(s, p, u"http")) {
    q += 4;
  } else if (hasAt(s, p, u"mp")) {
    q += 2;
  } else {
    return -1;
  }
  if (hasAt(s, q, u"s://")) {
    q += 4;
  } else if (hasAt(s, q, u"://")) {
    q += 3;
  } else {
    return -1;
  }
  const qsizetype host = q;
  qsizetype run = 0;
  while (host + run < s.size() && run <= 256 && isUrlHostChar(s[host + run].unicode())) ++run;
  bool found = false;
  for (qsizetype d = host + 1; !found && d < host + run && d <= host + 256; ++d) {
    if (s[d] != u'.') continue;
    qsizetype e = d + 1;
    while (e < s.size() && e - d <= 19 && isLowerAlnum(s[e].unicode())) ++e;
    const qsizetype label = e - d - 1;
    found = label >= 2 && label <= 18 && (e == s.size() || !isWordChar(s[e].unicode()));
  }
  if (!found) return -1;
  qsizetype end = host;
  while (end < s.size() && isUrlTailChar(s[end].unicode())) ++end;
  return end;
}

struct KnownList {
  static constexpr std::size_t kMost = 16;
  std::size_t size = 0;
  std::array<Known, kMost> kinds{};
  std::array<const HighlightTextMd*, kMost> highlights{};
  QString host;
  // Characters some syntax's token can start with; a highlight keyword may start with any.
  std::array<bool, 128> starts{};
  bool nonAsciiStarts = false;
};

// Limits that keep the joined expression within what PCRE compiles and matches without running out of room;
// past them the expressions decide, as they always did.
constexpr qsizetype kLongestKeywords = 1024;
constexpr qsizetype kLongestHost = 253;
constexpr qsizetype kLongestText = 16384;

// Whether the escaped form of `literal` matches just that text. A NUL is escaped as "\0", which takes the octal
// digits after it along, and broken UTF-16 does not compile at all.
bool literalAsEscaped(QStringView literal) { return !literal.contains(QChar(u'\0')) && validUtf16(literal); }

// The syntaxes the scan knows by their class, with the characters their tokens can start with (a highlight's
// come from its keywords).
struct KnownSyntax {
  const std::type_info* type;
  Known kind;
  std::u16string_view starts;
};

bool knownList(const BaseInline::List& inlines, KnownList& out) {
  using namespace std::string_view_literals;
  static const KnownSyntax kSyntaxes[] = {
      {&typeid(EmojiMd), Known::emoji, u"["sv},
      {&typeid(ChannelMd), Known::channel, u"$"sv},
      {&typeid(BoldMd), Known::bold, u"*"sv},
      {&typeid(MentionMd), Known::mention, u"@"sv},
      {&typeid(MessageLinkMd), Known::messageLink, u"h"sv},
      {&typeid(LinkMd), Known::link, u"hm"sv},
      {&typeid(FollowingMarkMd), Known::mark, u"\0"sv},
      {&typeid(DateTimeMd), Known::dateTime, u"{"sv},
      {&typeid(HighlightTextMd), Known::highlight, u""sv},
  };
  if (inlines.size() > KnownList::kMost) return false;
  out.size = inlines.size();
  qsizetype keywordLength = 0;
  for (std::size_t i = 0; i < inlines.size(); ++i) {
    const BaseInline& in = *inlines[i];
    // Compared by address: the one type_info object of each class. Were there copies, the list would only
    // take the expressions.
    const std::type_info* type = &typeid(in);
    const auto known = std::find_if(std::begin(kSyntaxes), std::end(kSyntaxes),
                                    [type](const KnownSyntax& k) { return k.type == type; });
    if (known == std::end(kSyntaxes)) return false;
    for (const char16_t c : known->starts) out.starts[c] = true;
    if (known->kind == Known::messageLink) {
      out.host = dal::hostConfig().mainWebDomain;
      if (!literalAsEscaped(out.host) || out.host.size() > kLongestHost) return false;
    } else if (known->kind == Known::highlight) {
      const auto& highlight = static_cast<const HighlightTextMd&>(in);
      out.highlights[i] = &highlight;
      for (const QString& k : highlight.keywords()) {
        keywordLength += k.size();
        if (keywordLength > kLongestKeywords || !literalAsEscaped(k)) return false;
        const char16_t first = k.front().unicode();
        if (first < 128) {
          out.starts[first] = true;
        } else {
          out.nonAsciiStarts = true;
        }
      }
    }
    out.kinds[i] = known->kind;
  }
  return true;
}

// Where the token of syntax `i` that starts at `p` ends, as the joined expression reads it; -1: none here.
qsizetype tokenEnd(const KnownList& list, std::size_t i, QStringView s, qsizetype p) {
  switch (list.kinds[i]) {
    case Known::emoji:
      return emojiEnd(s, p);
    case Known::channel:
      return channelEnd(s, p);
    case Known::bold:
      return boldEnd(s, p);
    case Known::mention:
      return mentionEnd(s, p);
    case Known::messageLink:
      return messageLinkEnd(s, p, list.host);
    case Known::link:
      return linkEnd(s, p);
    case Known::mark:
      return markEnd(s, p);
    case Known::dateTime:
      return dateTimeEnd(s, p);
    case Known::highlight:
      // The keywords are alternatives in their order: the first that is here wins.
      for (const QString& k : list.highlights[i]->keywords())
        if (hasAt(s, p, k)) return p + k.size();
      return -1;
  }
  return -1;
}

// Whether syntax `i`'s own form, anchored at both ends, takes all of `t`.
bool wholeToken(const KnownList& list, std::size_t i, QStringView t) {
  if (t.isEmpty()) return false;
  switch (list.kinds[i]) {
    case Known::bold:
      return boldWhole(t);
    case Known::highlight:
      // Alternatives give way to one another until one reaches the end.
      for (const QString& k : list.highlights[i]->keywords())
        if (t == k) return true;
      return false;
    default:
      return tokenEnd(list, i, t, 0) == t.size();
  }
}

bool anchoredTakes(const KnownList& list, std::size_t i, QStringView t) {
  return wholeToken(list, i, t) || (t.endsWith(u'\n') && wholeToken(list, i, t.chopped(1)));
}

// Spans of the syntaxes that need no copy of their token; the syntaxes' own span() build theirs here too.
InlineSpan emojiSpan(QStringView token) {
  const QStringView name = token.mid(1, token.size() - 2);  // as QString::mid would cut it
  if (!Emojis::instance().containName(name)) return plain(token.toString());
  return InlineSpan{SpanKind::emoji, {}, name.toString(), false, {}};
}

InlineSpan boldSpan(QStringView token) {
  return InlineSpan{SpanKind::bold, token.mid(2, token.size() - 4).toString(), {}, false, {}};
}

InlineSpan markSpan() {
  return InlineSpan{
      SpanKind::editMark, QStringLiteral(" (") + l10n::tr().edited() + QStringLiteral(")"), {}, false, {}};
}

InlineSpan spanOf(const KnownList& list, std::size_t i, const BaseInline& syntax, const InlineContext& context,
                  QStringView token) {
  switch (list.kinds[i]) {
    case Known::emoji:
      return emojiSpan(token);
    case Known::bold:
      return boldSpan(token);
    case Known::mark:
      return markSpan();
    default:
      return syntax.span(context, token.toString());
  }
}

std::optional<std::vector<InlineSpan>> generateByScan(const InlineContext& context, const QString& text,
                                                      const BaseInline::List& inlines) {
  KnownList list;
  if (text.size() > kLongestText || !knownList(inlines, list) || !validUtf16(text)) return std::nullopt;
  const QStringView s(text);
  std::vector<InlineSpan> spans;
  qsizetype last = 0;
  qsizetype p = 0;
  while (p < s.size()) {
    const char16_t c = s[p].unicode();
    if (c < 128 ? !list.starts[c] : !list.nonAsciiStarts) {
      ++p;
      continue;
    }
    std::size_t matched = list.size;
    qsizetype end = -1;
    for (std::size_t i = 0; i < list.size; ++i) {
      end = tokenEnd(list, i, s, p);
      if (end >= 0) {
        matched = i;
        break;
      }
    }
    if (matched == list.size) {
      ++p;
      continue;
    }
    const QStringView token = s.sliced(p, end - p);
    // As the expressions judge a token: a syntax before the one that matched takes it only if it looks
    // outside its match (a word boundary; a dot, when the token has a line feed) and takes it alone; the
    // one that matched takes it unless it looks outside and not alone; a later one, if it takes it alone.
    const auto contextual = [&](std::size_t i) {
      const Known kind = list.kinds[i];
      return kind == Known::messageLink || kind == Known::link || (kind == Known::bold && token.contains(u'\n'));
    };
    int by = -1;
    for (std::size_t i = 0; i < list.size && by < 0; ++i) {
      if (i < matched && !contextual(i)) continue;
      if ((i == matched && !contextual(i)) || anchoredTakes(list, i, token)) by = static_cast<int>(i);
    }
    if (p > last) spans.push_back(plain(text.mid(last, p - last)));
    const auto i = static_cast<std::size_t>(by);
    spans.push_back(by < 0 ? plain(token.toString()) : spanOf(list, i, *inlines[i], context, token));
    last = p = end;
  }
  if (last < s.size()) spans.push_back(plain(text.mid(last)));
  return spans;
}

}  // namespace

std::vector<InlineSpan> BaseInline::generate(const InlineContext& context, const QString& text, const List& inlines) {
  if (inlines.empty()) {
    std::vector<InlineSpan> spans;
    if (!text.isEmpty()) spans.push_back(plain(text));
    return spans;
  }
  if (auto spans = generateByScan(context, text, inlines)) return std::move(*spans);
  return generateByExpressions(context, text, inlines);
}

// ---- the syntaxes ----

QString EmojiMd::exp() const { return QStringLiteral("\\[([\\w+-]+)]"); }

InlineSpan EmojiMd::span(const InlineContext&, const QString& token) const { return emojiSpan(token); }

QString ChannelMd::exp() const { return QStringLiteral("\\$\\{#\\d{9,20}}"); }

InlineSpan ChannelMd::span(const InlineContext& context, const QString& token) const {
  const QString id = inner(token, 3, 1);
  return InlineSpan{SpanKind::channel,
                    QStringLiteral("#") + context.names->channelDisplayText(id, context.communityId, anyCommunity_),
                    id,
                    false,
                    {}};
}

QString BoldMd::exp() const { return QStringLiteral("\\*\\*(.*?)\\*\\*"); }

InlineSpan BoldMd::span(const InlineContext&, const QString& token) const { return boldSpan(token); }

QString MentionMd::exp() const { return QStringLiteral("@\\{[!&@]\\d{9,20}}"); }

namespace {
// "@{", a sign, 9 to 20 ASCII digits, "}": the whole of the mention pattern.
bool isMentionToken(QStringView t) {
  if (t.size() < 13 || t.size() > 24 || !t.startsWith(u"@{") || t.back() != u'}') return false;
  if (t[2] != u'!' && t[2] != u'&' && t[2] != u'@') return false;
  for (qsizetype i = 3; i + 1 < t.size(); ++i)
    if (t[i] < u'0' || t[i] > u'9') return false;
  return true;
}
}  // namespace

InlineSpan MentionMd::span(const InlineContext& context, const QString& token) const {
  const QString trimmed = token.trimmed();
  if (!isMentionToken(trimmed)) return plain({});
  const auto sign = bl::MentionSign::fromFullString(trimmed);
  InlineSpan span{SpanKind::mention, {}, sign.sign + sign.id, false, {}};
  if (sign.isRole()) {
    span.text = QStringLiteral("@") + context.names->roleName(sign.id).value_or(sign.id);
    span.color = context.names->roleColor(sign.id);
  } else {
    span.text = QStringLiteral("@") + context.names->userName(sign.id).value_or(sign.id);
  }
  span.mentionMe = MentionDisplay::highlighted(sign, context.communityId, *context.names);
  return span;
}

QString MessageLinkMd::exp() const {
  // Asked for on every text; the host rarely changes, so the pattern is rebuilt only when it does.
  thread_local QString domain;
  thread_local QString pattern;
  const QString& host = dal::hostConfig().mainWebDomain;
  if (pattern.isEmpty() || host != domain) {
    domain = host;
    pattern = QStringLiteral("\\bhttps://") + QRegularExpression::escape(host) +
              QStringLiteral("/(dm|\\d{9,20})/(\\d{9,20}|dm)/(\\d{9,20})\\b");
  }
  return pattern;
}

namespace {
bool isIdSegment(QStringView s) {
  if (s.size() < 9 || s.size() > 20) return false;
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// The three segments of a whole message link on `host`, read by hand as the pattern reads them: "https://",
// the host, then "dm" or an id, an id or "dm", and an id (9 to 20 ASCII digits each).
std::optional<std::array<QStringView, 3>> messageLinkSegments(QStringView url, const QString& host) {
  constexpr QStringView scheme = u"https://";
  if (!url.startsWith(scheme) || !url.mid(scheme.size()).startsWith(host)) return std::nullopt;
  QStringView rest = url.mid(scheme.size() + host.size());
  if (!rest.startsWith(u'/')) return std::nullopt;
  rest = rest.mid(1);
  const qsizetype a = rest.indexOf(u'/');
  if (a < 0) return std::nullopt;
  const qsizetype b = rest.indexOf(u'/', a + 1);
  if (b < 0) return std::nullopt;
  const std::array<QStringView, 3> seg{rest.first(a), rest.mid(a + 1, b - a - 1), rest.mid(b + 1)};
  const auto dmOrId = [](QStringView s) { return s == u"dm" || isIdSegment(s); };
  if (!dmOrId(seg[0]) || !dmOrId(seg[1]) || !isIdSegment(seg[2])) return std::nullopt;
  return seg;
}
}  // namespace

std::optional<MessageLinkMd::Target> MessageLinkMd::parse(const QString& url) {
  const QString& host = dal::hostConfig().mainWebDomain;
  if (host.isEmpty()) return std::nullopt;
  const auto seg = messageLinkSegments(url, host);
  if (!seg) return std::nullopt;
  bool ok = false;
  const qint64 messageId = (*seg)[2].toLongLong(&ok);
  if (!ok) return std::nullopt;
  return Target{(*seg)[1].toString(), messageId};
}

InlineSpan MessageLinkMd::span(const InlineContext& context, const QString& token) const {
  const auto seg = messageLinkSegments(token, dal::hostConfig().mainWebDomain);
  InlineSpan span{SpanKind::messageLink, {}, token, false, {}};
  // Nothing found to name it: the "#Unknown" fallback.
  const auto unknown = [&] {
    span.text = QStringLiteral("#") + l10n::tr().unknown();
    span.fallback = true;
    return span;
  };
  const QString first = seg ? (*seg)[0].toString() : QString();
  const QString channelId = seg ? (*seg)[1].toString() : QString();
  const NameSource& names = *context.names;
  if (first == QLatin1String("dm")) {
    const auto dm = names.conversation(channelId);
    if (!dm) return unknown();
    if (dm->oneToOne) {
      const auto partner = names.userName(dm->recipient);
      if (!partner) return unknown();
      span.text = *partner;
    } else {
      span.text = dm->name.isEmpty() ? l10n::tr().unknown() : dm->name;
    }
    return span;
  }
  const auto channel = names.channel(channelId);
  if (!channel) return unknown();
  if (!context.communityId.isEmpty() && channel->communityId == context.communityId) {
    span.text = channel->name;
  } else {
    const auto community = names.communityName(channel->communityId);
    if (!community) return unknown();
    span.text = *community;
  }
  return span;
}

QString LinkMd::exp() const { return bl::urlPattern().pattern(); }

InlineSpan LinkMd::span(const InlineContext&, const QString& token) const {
  // Only share links are labelled, and they are known by how they start: most links need no parse.
  if (!bl::LinkUtils::checkShareUrl(token)) return InlineSpan{SpanKind::link, token, token, false, {}};
  const QUrl url(token, QUrl::TolerantMode);
  if (bl::LinkUtils::extractCircleCode(token, url))
    return InlineSpan{SpanKind::specialLink, l10n::tr().sharedACirclePost(), token, false, {}};
  if (const auto q = bl::LinkUtils::extractQuestionCode(token, url)) {
    const QString label = q->answerId.isEmpty() ? l10n::tr().sharedAQuestion() : l10n::tr().sharedAnAnswer();
    return InlineSpan{SpanKind::specialLink, label, token, false, {}};
  }
  if (bl::LinkUtils::extractActivityCode(token, url))
    return InlineSpan{SpanKind::specialLink, l10n::tr().sharedAnActivity(), token, false, {}};
  return InlineSpan{SpanKind::link, token, token, false, {}};
}

HighlightTextMd::HighlightTextMd(QStringList keywords) {
  // An empty keyword would match at every position and hide the text around it.
  for (const QString& k : keywords)
    if (!k.isEmpty()) keywords_.append(k);
}

QString HighlightTextMd::exp() const {
  QStringList escaped;
  for (const QString& k : keywords_) escaped.append(QRegularExpression::escape(k));
  // No keyword: a pattern that never matches, so the joined expression keeps its meaning.
  return escaped.isEmpty() ? QStringLiteral("(?!)") : escaped.join(QLatin1Char('|'));
}

InlineSpan HighlightTextMd::span(const InlineContext&, const QString& token) const {
  return InlineSpan{SpanKind::highlight, token.trimmed(), {}, false, {}};
}

QString FollowingMarkMd::marker() { return QChar(u'\0') + QStringLiteral("edited") + QChar(u'\0'); }

QString FollowingMarkMd::exp() const { return QStringLiteral("\\x{0}edited\\x{0}"); }

InlineSpan FollowingMarkMd::span(const InlineContext&, const QString&) const { return markSpan(); }

QString DateTimeMd::exp() const { return QStringLiteral("\\{dateTime:\\d+}"); }

InlineSpan DateTimeMd::span(const InlineContext&, const QString& token) const {
  bool ok = false;
  const qint64 seconds = inner(token, 10, 1).toLongLong(&ok);
  // Past the range of dates: the token stays as written.
  if (!ok || seconds > 8'000'000'000'000LL) return plain(token);
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(seconds * 1000);
  const QLocale locale;
  const QString text = locale.toString(at.date(), QStringLiteral("MMMM d, yyyy")) + QLatin1Char(' ') +
                       locale.toString(at.time(), QLocale::LongFormat).section(QLatin1Char(' '), 0, 1);
  return InlineSpan{SpanKind::dateTime, text, {}, false, {}};
}

BaseInline::List markdownInlines(bool anyCommunityChannels, BaseInline::List extra) {
  BaseInline::List list{std::make_shared<EmojiMd>(),       std::make_shared<ChannelMd>(anyCommunityChannels),
                        std::make_shared<BoldMd>(),        std::make_shared<MentionMd>(),
                        std::make_shared<MessageLinkMd>(), std::make_shared<LinkMd>()};
  for (auto& in : extra) list.push_back(std::move(in));
  return list;
}

// ---- rich text ----

namespace {

// Glyphs of the design icon font: channel, chevron, link.
constexpr char16_t kLeadGlyph = 0xF1CA;
constexpr char16_t kSeparatorGlyph = 0xF18B;
constexpr char16_t kLinkGlyph = 0xF167;

// Text runs keep their line breaks and runs of spaces; NUL never reaches the markup. One pass appending to
// the markup, as these runs make up most of it.
void appendEscaped(QString& out, QStringView text, bool quoteApostrophe) {
  qsizetype from = 0;
  auto flush = [&](qsizetype to) {
    if (to > from) out.append(text.mid(from, to - from));
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c > u'>') continue;  // above every character that is written otherwise
    QStringView with;
    switch (c) {
      case u'<':
        with = u"&lt;";
        break;
      case u'>':
        with = u"&gt;";
        break;
      case u'&':
        with = u"&amp;";
        break;
      case u'"':
        with = u"&quot;";
        break;
      case u'\'':
        if (!quoteApostrophe) continue;
        with = u"&#39;";
        break;
      case u'\n':
        if (quoteApostrophe) continue;
        with = u"<br/>";
        break;
      case u'\0':
        if (quoteApostrophe) continue;
        break;
      default:
        continue;
    }
    flush(i);
    out.append(with);
    from = i + 1;
  }
  flush(text.size());
}

// The markup is written straight into the one output string: no temporaries per span.
void appendColored(QString& out, const QString& text, const QColor& color, bool escape) {
  if (color.isValid()) {
    out += u"<span style=\"color:#";
    // What QColor::name(HexRgb) spells, without a string of its own per span.
    constexpr char16_t digits[] = u"0123456789abcdef";
    const QRgb rgb = color.rgb();
    char16_t hex[6];
    for (int k = 0; k < 6; ++k) hex[k] = digits[(rgb >> (20 - 4 * k)) & 0xF];
    out.append(QStringView(hex, 6));
    out += u"\">";
  }
  if (escape) {
    appendEscaped(out, text, false);
  } else {
    out += text;
  }
  if (color.isValid()) out += u"</span>";
}

void openAnchor(QString& out, QStringView scheme, const QString& href, bool preview) {
  if (preview) return;
  out += u"<a href=\"";
  out += scheme;
  appendEscaped(out, href, true);
  out += u"\" style=\"text-decoration:none\">";
}

void closeAnchor(QString& out, bool preview) {
  if (!preview) out += u"</a>";
}

void appendGlyph(QString& out, char16_t code, const RichTextStyle& style) {
  out += u"<span style=\"font-family:'";
  appendEscaped(out, style.iconFamily, true);
  out += u"'\">&#x";
  // Upper-case hexadecimal of the code point, as the markup has always spelt it.
  constexpr char16_t digits[] = u"0123456789ABCDEF";
  char16_t hex[4];
  int n = 0;
  for (int shift = 12; shift >= 0; shift -= 4) {
    const int d = (code >> shift) & 0xF;
    if (n == 0 && d == 0 && shift > 0) continue;
    hex[n++] = digits[d];
  }
  out.append(QStringView(hex, n));
  out += u";</span>";
}

}  // namespace

QString toRichText(const std::vector<InlineSpan>& spans, const RichTextStyle& style) {
  // Room for the texts and some markup around each span, so the markup is rarely moved as it grows.
  qsizetype room = 64;
  for (const auto& span : spans) room += span.text.size() + span.target.size() * 2 + 48;
  QString out;
  out.reserve(room);
  out += u"<span style=\"white-space:pre-wrap\">";
  const int emoji = style.emojiSize > 0
                        ? style.emojiSize
                        : static_cast<int>(style.fontSize * (style.lineHeight > 0 ? style.lineHeight : 1));
  const QString emojiSize = QString::number(emoji);
  const bool preview = style.preview;
  for (const auto& span : spans) {
    switch (span.kind) {
      case SpanKind::text:
      case SpanKind::dateTime:
        appendEscaped(out, span.text, false);
        break;
      case SpanKind::bold:
        if (!preview) out += u"<b>";
        appendEscaped(out, span.text, false);
        if (!preview) out += u"</b>";
        break;
      case SpanKind::emoji:
        // Only names of the set get here, so the address is always one of our pictures.
        out += u"<img src=\"";
        out += Emojis::getAssetUrl(span.target);
        out += u"\" width=\"";
        out += emojiSize;
        out += u"\" height=\"";
        out += emojiSize;
        out += u"\" style=\"vertical-align:middle\"/>";
        break;
      case SpanKind::channel:
        openAnchor(out, u"channel:", span.target, preview);
        appendColored(out, span.text, preview ? QColor() : style.linkColor, true);
        closeAnchor(out, preview);
        break;
      case SpanKind::mention: {
        if (span.mentionMe && !preview) {
          // White on translucent blue, a hair of room each side; never a role colour.
          openAnchor(out, u"mention:", span.target, preview);
          out += u"<span style=\"background-color:rgba(0,0,255,120)\">&#x200A;";
          appendColored(out, span.text, QColor(Qt::white), true);
          out += u"&#x200A;</span>";
          closeAnchor(out, preview);
          break;
        }
        const QColor c = !style.colorMentions || preview ? QColor()
                         : span.color.isValid()          ? span.color
                                                         : style.mentionColor;
        openAnchor(out, u"mention:", span.target, preview);
        appendColored(out, span.text, c, true);
        closeAnchor(out, preview);
        break;
      }
      case SpanKind::messageLink: {
        QString chip;
        if (span.fallback) {
          chip += u"<i>";
          appendEscaped(chip, span.text, false);
          chip += u"</i>";
        } else {
          appendGlyph(chip, kLeadGlyph, style);
          appendEscaped(chip, span.text, false);
          appendGlyph(chip, kSeparatorGlyph, style);
        }
        openAnchor(out, u"message:", span.target, preview);
        appendColored(out, chip, preview ? QColor() : style.chipColor, false);
        closeAnchor(out, preview);
        break;
      }
      case SpanKind::link:
        openAnchor(out, QStringView(), span.target, preview);
        appendColored(out, span.text, preview ? QColor() : style.linkColor, true);
        closeAnchor(out, preview);
        break;
      case SpanKind::specialLink: {
        QString body;
        appendGlyph(body, kLinkGlyph, style);
        appendEscaped(body, span.text, false);
        openAnchor(out, QStringView(), span.target, preview);
        appendColored(out, body, preview ? QColor() : style.linkColor, false);
        closeAnchor(out, preview);
        break;
      }
      case SpanKind::highlight:
        appendColored(out, span.text, style.chipColor, true);
        break;
      case SpanKind::editMark:
        out += u"<span style=\"font-size:14px;font-weight:400\">";
        appendColored(out, span.text, style.editColor, true);
        out += u"</span>";
        break;
    }
  }
  out += u"</span>";
  return out;
}

}  // namespace korvella::inlines
