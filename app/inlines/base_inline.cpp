#include "app/inlines/base_inline.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QUrl>

#include "app/inlines/emojis.h"
#include "app/inlines/mention_display.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/store_links.h"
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
};

bool looksOutside(const QString& pattern) {
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'\\') {
      if (i + 1 < pattern.size() && QStringLiteral("bBAzZG").contains(pattern[i + 1])) return true;
      ++i;
    } else if (c == u'.') {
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
    if (i > 0) std::rotate(recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(i),
                           recent.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    return recent.front();
  }
  auto entry = std::make_shared<CompiledList>();
  bool wrap = true;
  for (const QString& p : patterns) wrap = wrap && !hasBackReference(p);
  QStringList all;
  int nextGroup = 1;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    entry->anchored.push_back(
        anchoredOf(patterns[i], static_cast<QRegularExpression::PatternOptions>(options[i])));
    entry->contextual.push_back(options[i] != 0 || looksOutside(patterns[i]));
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

}  // namespace

std::vector<InlineSpan> BaseInline::generate(const InlineContext& context, const QString& text, const List& inlines) {
  std::vector<InlineSpan> spans;
  if (inlines.empty()) {
    if (!text.isEmpty()) spans.push_back(plain(text));
    return spans;
  }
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
    int by = -1;
    for (std::size_t i = 0; i < inlines.size() && by < 0; ++i) {
      if (i < matched && !list->group.empty() && !list->contextual[i]) continue;
      if (i == matched && !list->contextual[i]) {
        by = static_cast<int>(i);
        break;
      }
      if (anchored[i].match(token).hasMatch()) by = static_cast<int>(i);
    }
    spans.push_back(by < 0 ? plain(token) : inlines[static_cast<std::size_t>(by)]->span(context, token));
  }
  if (last < text.size()) spans.push_back(plain(text.mid(last)));
  return spans;
}

// ---- the syntaxes ----

QString EmojiMd::exp() const { return QStringLiteral("\\[([\\w+-]+)]"); }

InlineSpan EmojiMd::span(const InlineContext&, const QString& token) const {
  const QString name = inner(token, 1, 1);
  if (!Emojis::instance().containName(name)) return plain(token);
  return InlineSpan{SpanKind::emoji, {}, name, false, {}};
}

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

InlineSpan BoldMd::span(const InlineContext&, const QString& token) const {
  return InlineSpan{SpanKind::bold, inner(token, 2, 2), {}, false, {}};
}

QString MentionMd::exp() const { return QStringLiteral("@\\{[!&@]\\d{9,20}}"); }

InlineSpan MentionMd::span(const InlineContext& context, const QString& token) const {
  static const QRegularExpression full(QStringLiteral("^@\\{[!&@]\\d{9,20}}$"));
  const QString trimmed = token.trimmed();
  if (!full.match(trimmed).hasMatch()) return plain({});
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

std::optional<MessageLinkMd::Target> MessageLinkMd::parse(const QString& url) {
  if (dal::hostConfig().mainWebDomain.isEmpty()) return std::nullopt;
  const auto m = anchoredOf(MessageLinkMd().exp(), QRegularExpression::NoPatternOption).match(url);
  if (!m.hasMatch()) return std::nullopt;
  bool ok = false;
  const qint64 messageId = m.captured(3).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return Target{m.captured(2), messageId};
}

InlineSpan MessageLinkMd::span(const InlineContext& context, const QString& token) const {
  thread_local QString forPattern;
  thread_local QRegularExpression whole;
  const QString pattern = exp();
  if (pattern.constData() != forPattern.constData() || pattern != forPattern) {
    forPattern = pattern;
    whole = anchoredOf(pattern, QRegularExpression::NoPatternOption);
  }
  const auto m = whole.match(token);
  InlineSpan span{SpanKind::messageLink, QStringLiteral("#") + l10n::tr().unknown(), token, true, {}};
  const QString first = m.captured(1);
  const QString channelId = m.captured(2);
  const NameSource& names = *context.names;
  if (first == QLatin1String("dm")) {
    const auto dm = names.conversation(channelId);
    if (!dm) return span;
    if (dm->oneToOne) {
      const auto partner = names.userName(dm->recipient);
      if (!partner) return span;
      span.text = *partner;
    } else {
      span.text = dm->name.isEmpty() ? l10n::tr().unknown() : dm->name;
    }
    span.fallback = false;
    return span;
  }
  const auto channel = names.channel(channelId);
  if (!channel) return span;
  if (!context.communityId.isEmpty() && channel->communityId == context.communityId) {
    span.text = channel->name;
  } else {
    const auto community = names.communityName(channel->communityId);
    if (!community) return span;
    span.text = *community;
  }
  span.fallback = false;
  return span;
}

QString LinkMd::exp() const { return bl::urlPattern().pattern(); }

InlineSpan LinkMd::span(const InlineContext&, const QString& token) const {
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

InlineSpan FollowingMarkMd::span(const InlineContext&, const QString&) const {
  return InlineSpan{
      SpanKind::editMark, QStringLiteral(" (") + l10n::tr().edited() + QStringLiteral(")"), {}, false, {}};
}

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
    QLatin1String with;
    switch (text[i].unicode()) {
      case u'<': with = QLatin1String("&lt;"); break;
      case u'>': with = QLatin1String("&gt;"); break;
      case u'&': with = QLatin1String("&amp;"); break;
      case u'"': with = QLatin1String("&quot;"); break;
      case u'\'': if (!quoteApostrophe) continue; with = QLatin1String("&#39;"); break;
      case u'\n': if (quoteApostrophe) continue; with = QLatin1String("<br/>"); break;
      case u'\0': if (quoteApostrophe) continue; break;
      default: continue;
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
    out += QLatin1String("<span style=\"color:");
    out += color.name(QColor::HexRgb);
    out += QLatin1String("\">");
  }
  if (escape) {
    appendEscaped(out, text, false);
  } else {
    out += text;
  }
  if (color.isValid()) out += QLatin1String("</span>");
}

void openAnchor(QString& out, QLatin1String scheme, const QString& href, bool preview) {
  if (preview) return;
  out += QLatin1String("<a href=\"");
  out += scheme;
  appendEscaped(out, href, true);
  out += QLatin1String("\" style=\"text-decoration:none\">");
}

void closeAnchor(QString& out, bool preview) {
  if (!preview) out += QLatin1String("</a>");
}

void appendGlyph(QString& out, char16_t code, const RichTextStyle& style) {
  out += QLatin1String("<span style=\"font-family:'");
  appendEscaped(out, style.iconFamily, true);
  out += QLatin1String("'\">&#x");
  out += QString::number(code, 16).toUpper();
  out += QLatin1String(";</span>");
}

}  // namespace

QString toRichText(const std::vector<InlineSpan>& spans, const RichTextStyle& style) {
  QString out;
  out.reserve(256);
  out += QLatin1String("<span style=\"white-space:pre-wrap\">");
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
        if (!preview) out += QLatin1String("<b>");
        appendEscaped(out, span.text, false);
        if (!preview) out += QLatin1String("</b>");
        break;
      case SpanKind::emoji:
        // Only names of the set get here, so the address is always one of our pictures.
        out += QLatin1String("<img src=\"");
        out += Emojis::getAssetUrl(span.target);
        out += QLatin1String("\" width=\"");
        out += emojiSize;
        out += QLatin1String("\" height=\"");
        out += emojiSize;
        out += QLatin1String("\" style=\"vertical-align:middle\"/>");
        break;
      case SpanKind::channel:
        openAnchor(out, QLatin1String("channel:"), span.target, preview);
        appendColored(out, span.text, preview ? QColor() : style.linkColor, true);
        closeAnchor(out, preview);
        break;
      case SpanKind::mention: {
        if (span.mentionMe && !preview) {
          // White on translucent blue, a hair of room each side; never a role colour.
          openAnchor(out, QLatin1String("mention:"), span.target, preview);
          out += QLatin1String("<span style=\"background-color:rgba(0,0,255,120)\">&#x200A;");
          appendColored(out, span.text, QColor(Qt::white), true);
          out += QLatin1String("&#x200A;</span>");
          closeAnchor(out, preview);
          break;
        }
        const QColor c = !style.colorMentions || preview ? QColor()
                         : span.color.isValid()          ? span.color
                                                         : style.mentionColor;
        openAnchor(out, QLatin1String("mention:"), span.target, preview);
        appendColored(out, span.text, c, true);
        closeAnchor(out, preview);
        break;
      }
      case SpanKind::messageLink: {
        QString chip;
        if (span.fallback) {
          chip += QLatin1String("<i>");
          appendEscaped(chip, span.text, false);
          chip += QLatin1String("</i>");
        } else {
          appendGlyph(chip, kLeadGlyph, style);
          appendEscaped(chip, span.text, false);
          appendGlyph(chip, kSeparatorGlyph, style);
        }
        openAnchor(out, QLatin1String("message:"), span.target, preview);
        appendColored(out, chip, preview ? QColor() : style.chipColor, false);
        closeAnchor(out, preview);
        break;
      }
      case SpanKind::link:
        openAnchor(out, QLatin1String(), span.target, preview);
        appendColored(out, span.text, preview ? QColor() : style.linkColor, true);
        closeAnchor(out, preview);
        break;
      case SpanKind::specialLink: {
        QString body;
        appendGlyph(body, kLinkGlyph, style);
        appendEscaped(body, span.text, false);
        openAnchor(out, QLatin1String(), span.target, preview);
        appendColored(out, body, preview ? QColor() : style.linkColor, false);
        closeAnchor(out, preview);
        break;
      }
      case SpanKind::highlight:
        appendColored(out, span.text, style.chipColor, true);
        break;
      case SpanKind::editMark:
        out += QLatin1String("<span style=\"font-size:14px;font-weight:400\">");
        appendColored(out, span.text, style.editColor, true);
        out += QLatin1String("</span>");
        break;
    }
  }
  out += QLatin1String("</span>");
  return out;
}

}  // namespace korvella::inlines
