/*
 * Checks how message text is split into spans, how spans become rich text, and which mentions are
 * set off for the signed-in user. Names come from FixtureNames instead of live state, and
 * describe() turns a list of spans into one string, so that a case is a text and its expected
 * spelling. The reading of the built-in syntaxes by hand is held against their expressions by
 * wrapping each syntax in ByExpression and splitting generated and edge-case texts both ways. The
 * last test puts a user, a role and an experiment into the provider state and takes them out
 * again.
 */
#include <gtest/gtest.h>

#include <QtCore/QDateTime>

#include <algorithm>
#include <random>

#include "app/inlines/base_inline.h"
#include "app/inlines/emojis.h"
#include "app/inlines/mention_display.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "provider/src/provider.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include "business_layer/src/utils/tests/link_test_hosts.h"

using namespace korvella::inlines;

namespace {

// A fixed picture of the state: two channels, one conversation of each kind, one user, one role.
class FixtureNames : public NameSource {
 public:
  std::optional<Channel> channel(const QString& id) const override {
    if (id == "111111111") return Channel{"general", "900000001"};
    // Belongs to another community than the fixture's context, so a channel reference to it reads
    // "Channel Not Found" unless any community is allowed, while a message link to it shows that
    // community's name.
    if (id == "222222222") return Channel{"elsewhere", "900000002"};
    return std::nullopt;
  }
  std::optional<Conversation> conversation(const QString& id) const override {
    // One-to-one conversations carry no name of their own; a link to this one is named after its
    // recipient, whom userName knows as "Ada <b>".
    if (id == "333333333") return Conversation{true, "555555555", {}};
    if (id == "444444444") return Conversation{false, {}, "Weekend"};
    if (id == "666666666") return Conversation{true, "999999999", {}};  // partner not loaded
    return std::nullopt;
  }
  std::optional<QString> userName(const QString& id) const override {
    // The name holds markup on purpose: unescaped, it would show up as a tag in the rich text
    // test.
    if (id == "555555555") return QString("Ada <b>");
    return std::nullopt;
  }
  std::optional<QString> roleName(const QString& id) const override {
    if (id == "777777777") return QString("Mods");
    return std::nullopt;
  }
  std::optional<QString> communityName(const QString& id) const override {
    // The context's own community has no name here. The link case that names 900000001 in its path
    // but channel 222222222 expects "Other Place", which can therefore come only from the
    // channel's own record.
    if (id == "900000002") return QString("Other Place");
    return std::nullopt;
  }
};

// The switch has no default, so a compiler that checks enum switches can point out a kind added to
// SpanKind but not here.
QString kindName(SpanKind k) {
  switch (k) {
    case SpanKind::text:
      return "text";
    case SpanKind::bold:
      return "bold";
    case SpanKind::emoji:
      return "emoji";
    case SpanKind::channel:
      return "channel";
    case SpanKind::mention:
      return "mention";
    case SpanKind::messageLink:
      return "msglink";
    case SpanKind::link:
      return "link";
    case SpanKind::specialLink:
      return "special";
    case SpanKind::highlight:
      return "hl";
    case SpanKind::editMark:
      return "edit";
    case SpanKind::dateTime:
      return "date";
  }
  return "?";
}

// "kind(text)[target]" per span, "|" between; "*" marks a message-link fallback.
QString describe(const std::vector<InlineSpan>& spans) {
  QStringList parts;
  for (const auto& s : spans) {
    // Line feeds and NULs are spelled out because the expected strings are C literals, which would
    // end at a raw NUL. The text is copied first, as replace() changes the string it is called on.
    QString p = kindName(s.kind) + "(" + QString(s.text).replace(QChar(u'\0'), "\\0").replace('\n', "\\n") + ")";
    if (!s.target.isEmpty()) p += "[" + s.target + "]";
    if (s.fallback) p += "*";
    parts.append(p);
  }
  // Colour and mentionMe are left out of the string, so tests that care about them must read the
  // span itself.
  return parts.join('|');
}

// Gives each test the same surroundings: community 900000001, channel 111111111 and the fixture's
// names. A test may change the context before it splits, as the fixture is built anew for each
// test.
class BaseInlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Message links are told from plain links by the host, so the hosts are set before any text is
    // split: the cases expect chat.example to give a message link and other.example a plain one.
    korvella::bl::testing::installLinkTestHosts();
    context.communityId = "900000001";
    context.channelId = "111111111";
    // Replaces the default reader, NameSource::state(), which would read the live state.
    context.names = &names;
  }
  // Splits with channels limited to the context's community; `extra` comes after the message
  // syntaxes, which is how a test adds edit marks or highlights.
  QString run(const QString& text, BaseInline::List extra = {}) {
    return describe(BaseInline::generate(context, text, markdownInlines(false, std::move(extra))));
  }
  FixtureNames names;
  InlineContext context;
};

struct Case {
  const char* text;
  const char* spans;
};

TEST_F(BaseInlineTest, MessageSyntaxes) {
  // Several rows mark a limit by a near miss. Ids of 9 digits are taken, while those of 8 or 21
  // stay text; "[OK]" stays text because emoji names are case-sensitive; a bare "**" has nothing
  // to close it, but "****" is a bold span with empty text.
  const Case cases[] = {
      {"plain words", "text(plain words)"},
      {"**a** and **b**", "bold(a)|text( and )|bold(b)"},
      {"****", "bold()"},
      {"**", "text(**)"},
      // The joined expression crosses the line break, the bold syntax alone does not: the asterisks stay.
      {"**a\nb**", "text(**a\\nb**)"},
      {"[ok][nope][OK]", "emoji()[ok]|text([nope])|text([OK])"},
      {"[option_A]", "emoji()[option_A]"},
      // \w is ASCII only.
      {"[é]", "text([é])"},
      {"@{!555555555} @{&777777777}", "mention(@Ada <b>)[!555555555]|text( )|mention(@Mods)[&777777777]"},
      {"@{@123456789}", "mention(@123456789)[@123456789]"},
      {"@{!12345678}", "text(@{!12345678})"},
      {"@{!123456789012345678901}", "text(@{!123456789012345678901})"},
      {"${#111111111}", "channel(#general)[111111111]"},
      {"${#222222222}", "channel(#Channel Not Found)[222222222]"},
      {"${#12345678}", "text(${#12345678})"},
      {"https://chat.example/900000001/111111111/123456789",
       "msglink(general)[https://chat.example/900000001/111111111/123456789]"},
      {"https://chat.example/900000001/222222222/123456789",
       "msglink(Other Place)[https://chat.example/900000001/222222222/123456789]"},
      {"https://chat.example/900000001/dm/123456789",
       "msglink(#Unknown)[https://chat.example/900000001/dm/123456789]*"},
      {"https://chat.example/dm/333333333/123456789", "msglink(Ada <b>)[https://chat.example/dm/333333333/123456789]"},
      {"https://chat.example/dm/444444444/123456789", "msglink(Weekend)[https://chat.example/dm/444444444/123456789]"},
      {"https://chat.example/dm/666666666/123456789",
       "msglink(#Unknown)[https://chat.example/dm/666666666/123456789]*"},
      {"https://other.example/900000001/111111111/123456789",
       "link(https://other.example/900000001/111111111/123456789)[https://other.example/900000001/111111111/"
       "123456789]"},
      {"see https://a.example/x,abc now",
       "text(see )|link(https://a.example/x,abc)[https://a.example/x,abc]|text( now)"},
      {"mps://a.example/x", "link(mps://a.example/x)[mps://a.example/x]"},
      {"<img src=\"http://127.0.0.1:1/x.png\">", "text(<img src=\"http://127.0.0.1:1/x.png\">)"},
  };
  for (const auto& c : cases) {
    // The literals are read as UTF-8, which the row with "é" depends on.
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(run(text).toStdString(), std::string(c.spans)) << c.text;
  }
}

// A syntax of any pattern: its tokens become highlights.
class PatternMd final : public BaseInline {
 public:
  explicit PatternMd(QString exp) : exp_(std::move(exp)) {}
  QString exp() const override { return exp_; }
  InlineSpan span(const InlineContext&, const QString& token) const override {
    // The token goes into the text unchanged, so describe() shows exactly which characters the
    // pattern took.
    return InlineSpan{SpanKind::highlight, token, {}, false, {}};
  }

 private:
  QString exp_;
};

TEST_F(BaseInlineTest, ATokenIsJudgedByEachSyntaxAloneWhateverItsPatternStartsWith) {
  // Word boundaries make every syntax here judge its token alone; optional, repeated and alternative
  // starts must not be taken for text every token begins with.
  const struct {
    const char* pattern;
    const char* text;
    const char* spans;
  } cases[] = {
      {"\\bq?z\\b", "z qz", "hl(z)|text( )|hl(qz)"},
      {"\\bq*z\\b", "z", "hl(z)"},
      {"\\bq{0,2}z\\b", "z", "hl(z)"},
      {"\\bab+c\\b", "abbbc", "hl(abbbc)"},
      {"\\bx\\b|\\by\\b", "y", "hl(y)"},
      {"\\b(?:x|y)z\\b", "yz", "hl(yz)"},
      {"\\b\\x{61}z\\b", "az", "hl(az)"},
      {"\\B-z", "--z", "text(-)|hl(-z)"},
  };
  // In "z qz" the first token has no "q" and the second has one, so neither "q" nor "z" may be
  // required as the first character. Likewise "\\x{61}" means "a", although the pattern spells it
  // with other characters.
  for (const auto& c : cases) {
    const auto spans = BaseInline::generate(context, c.text, {std::make_shared<PatternMd>(c.pattern)});
    EXPECT_EQ(describe(spans).toStdString(), std::string(c.spans)) << c.pattern;
  }
}

TEST_F(BaseInlineTest, ChannelsWithoutCommunityAreNotFoundUnlessAnyCommunity) {
  // With no community even 111111111 counts as foreign, since its community id differs from the
  // empty one. The span keeps the channel id as its target although no name is shown.
  context.communityId.clear();
  EXPECT_EQ(run("${#111111111}"), "channel(#Channel Not Found)[111111111]");
  // Allowing any community names the channel although the context still has none.
  const auto spans = BaseInline::generate(context, "${#222222222}", markdownInlines(true));
  EXPECT_EQ(describe(spans), "channel(#elsewhere)[222222222]");
}

TEST_F(BaseInlineTest, EditMarkOnlyWithItsSyntax) {
  // The marker is taken from its syntax rather than typed here, because it starts with NUL, where
  // a plain C literal would be cut off when made into a string.
  const QString text = "hi" + FollowingMarkMd::marker();
  EXPECT_EQ(run(text, {std::make_shared<FollowingMarkMd>()}), "text(hi)|edit( (Edited))");
  EXPECT_EQ(run(text), "text(hi\\0edited\\0)");
}

TEST_F(BaseInlineTest, HighlightIsLiteralAndCaseSensitive) {
  // As an expression "a.b" would also take "axb"; here the dot stands for itself.
  EXPECT_EQ(run("a.b axb A.B", {std::make_shared<HighlightTextMd>(QStringList{"a.b"})}), "hl(a.b)|text( axb A.B)");
  // An empty keyword is dropped instead of matching between every character.
  EXPECT_EQ(run("abc", {std::make_shared<HighlightTextMd>(QStringList{""})}), "text(abc)");
  // The empty keyword is dropped without losing the others, and "b" is found inside a word, so
  // keywords need no word boundary.
  EXPECT_EQ(run("x abc", {std::make_shared<HighlightTextMd>(QStringList{"", "b"})}), "text(x a)|hl(b)|text(c)");
}

TEST_F(BaseInlineTest, DateTimeOfTheEpoch) {
  const auto spans = BaseInline::generate(context, "at {dateTime:0}", {std::make_shared<DateTimeMd>()});
  // An assertion that ends the test, as the next lines index the second span.
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[1].kind, SpanKind::dateTime);
  // The epoch falls in 1969 or 1970 depending on the local time zone, so the expected year is
  // worked out in that same zone instead of being written as a number.
  EXPECT_TRUE(spans[1].text.contains(QString::number(QDateTime::fromMSecsSinceEpoch(0).date().year())))
      << spans[1].text.toStdString();
}

TEST_F(BaseInlineTest, RichTextEscapesContentAndNames) {
  RichTextStyle style;
  style.linkColor = QColor("#1e88e5");
  // One text with each source of trouble: a typed image tag, a user name with markup, a real
  // emoji, and an address with "&" and a quote.
  const auto spans = BaseInline::generate(
      context, "<img src=\"http://127.0.0.1:1/x.png\"> @{!555555555} [ok] https://a.example/?a=1&b=\"2",
      markdownInlines());
  const QString html = toRichText(spans, style);
  EXPECT_TRUE(html.contains("&lt;img src=&quot;http://127.0.0.1:1/x.png&quot;&gt;")) << html.toStdString();
  EXPECT_TRUE(html.contains("@Ada &lt;b&gt;")) << html.toStdString();
  // The one image is the emoji; a second would mean that the typed tag had become markup.
  EXPECT_EQ(html.count("<img"), 1);
  // The width follows from the style's defaults: font size 14 times a line height of 0, which is
  // taken as 1, gives 14.
  EXPECT_TRUE(html.contains("<img src=\"qrc:/korvella/assets/images/emoji/ok.png\" width=\"14\""))
      << html.toStdString();
  // The link ends before the quote, so "2" is no part of the address, and the "&" inside the
  // attribute is written as "&amp;".
  EXPECT_TRUE(html.contains("href=\"https://a.example/?a=1&amp;b=\"")) << html.toStdString();
}

TEST_F(BaseInlineTest, PreviewHasNoAnchorsAndNoBold) {
  RichTextStyle style;
  // Preview belongs to the style and is not passed to generate(), so the spans are the same as for
  // a full message and it is toRichText that must leave out the anchors and the weight.
  style.preview = true;
  const auto spans = BaseInline::generate(context, "**b** ${#111111111} https://a.example/x", markdownInlines());
  const QString html = toRichText(spans, style);
  EXPECT_FALSE(html.contains("<a ")) << html.toStdString();
  EXPECT_FALSE(html.contains("<b>"));
}

// A built-in syntax behind a wrapper: a list with one of these is split by the expressions, the way every
// list was before the built-in syntaxes were read by hand.
class ByExpression final : public BaseInline {
 public:
  explicit ByExpression(std::shared_ptr<const BaseInline> of) : of_(std::move(of)) {}
  QString exp() const override { return of_->exp(); }
  // Forwarded along with exp(): with the default options instead, a syntax that sets its own would
  // be matched by a different expression and the comparison would mean nothing.
  QRegularExpression::PatternOptions options() const override { return of_->options(); }
  InlineSpan span(const InlineContext& c, const QString& token) const override { return of_->span(c, token); }

 private:
  std::shared_ptr<const BaseInline> of_;
};

// Whole tokens of every syntax, near misses of them, and the characters around them that word boundaries,
// dots and line breaks read.
const char16_t* const kTokens[] = {u"[ok]",
                                   u"[thumbs_up]",
                                   u"[option_A]",
                                   u"[nope]",
                                   u"[a+b-c]",
                                   u"[]",
                                   u"${#111111111}",
                                   u"${#222222222}",
                                   u"${#12345678901234567890}",
                                   u"${#123456789012345678901}",
                                   u"@{!555555555}",
                                   u"@{&777777777}",
                                   u"@{@123456789}",
                                   u"@{!12345678}",
                                   u"@{#123456789}",
                                   u"**b**",
                                   u"****",
                                   u"***",
                                   u"**a\nb**",
                                   u"**a\rb**",
                                   u"**\u2028**",
                                   u"https://chat.example/900000001/111111111/123456789",
                                   u"https://chat.example/900000001/222222222/123456789",
                                   u"https://chat.example/dm/333333333/123456789",
                                   u"https://chat.example/dm/dm/12345678901234567890",
                                   u"https://chat.example/900000001/dm/123456789012345678901",
                                   u"https://chat.example//dm/123456789",
                                   u"https://a.example/x,abc",
                                   u"http://a.b.cd/p?q=1&r=2%20#f",
                                   u"mps://x.io",
                                   u"hmp://x.io",
                                   u"https://A.bC",
                                   u"http://a.b_",
                                   u"http://a.bc_d",
                                   u"https://x.aaaaaaaaaaaaaaaaaa",
                                   u"https://x.aaaaaaaaaaaaaaaaaaa",
                                   u"https://x.a",
                                   u"https://a.b.c.de.f",
                                   u"http://@:.+~#=-.ab/${}",
                                   u"https://share-prod.example/circle/1/post/2",
                                   u"https://share-prod.example/question/1/thread/2",
                                   u"{dateTime:0}",
                                   u"{dateTime:1700000000}",
                                   u"{dateTime:}",
                                   u"{dateTime:99999999999999999999}",
                                   u"\0edited\0",
                                   u"\0edite\0"};
// Letters, digits and "_" take away the word boundary next to a token, "é" and "中" are letters
// outside the ASCII \w, and brackets, braces and asterisks can join with a neighbour to form or
// break a token.
const char16_t* const kAround[] = {u" ", u" ", u"\n", u"\r",  u"\r\n", u"\u2028",     u"\u0085", u"\t",
                                   u"x", u"Z", u"_",  u"9",   u"é",    u"\U0001F600", u"中",     u",",
                                   u".", u"/", u"*",  u"**",  u"[",    u"]",          u"{",      u"}",
                                   u"$", u"@", u"&",  u"<b>", u"\"",   u"'",          u"\0"};

// One text of tokens and characters around them; a token is sometimes damaged by one edit.
QString generatedText(std::mt19937& random) {
  // Uniform over 0 to n - 1. n must be at least 1: for 0 the unsigned subtraction would wrap
  // around to the largest value.
  const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  QString text;
  // Between 0 and 11 parts, so the empty text is tried as well.
  const std::size_t parts = below(12);
  for (std::size_t i = 0; i < parts; ++i) {
    if (below(2) == 0) {
      text += QString::fromUtf16(kAround[below(std::size(kAround))]);
      continue;
    }
    const char16_t* token = kTokens[below(std::size(kTokens))];
    QString t = QString::fromUtf16(token, std::char_traits<char16_t>::length(token));
    if (t.isEmpty()) t = FollowingMarkMd::marker();  // the marker starts with NUL
    // About one token in four is damaged. "[ok]" with position 3 becomes "[ok" when the character
    // is removed or the rest is cut, or gets a piece inserted before its closing bracket.
    if (below(4) == 0) {
      // Needs a token that is not empty, which the replacement by the marker above ensures. The
      // position is below the size, so an insertion never lands after the last character.
      const qsizetype at = static_cast<qsizetype>(below(static_cast<std::size_t>(t.size())));
      switch (below(3)) {
        case 0:
          t.insert(at, QString::fromUtf16(kAround[below(std::size(kAround))]));
          break;
        case 1:
          t.remove(at, 1);
          break;
        default:
          t.truncate(at);
          break;
      }
    }
    text += t;
  }
  return text;
}

// A list of the syntaxes in some order; keywords are pieces of the text, so that they meet the other tokens.
BaseInline::List generatedList(std::mt19937& random, const QString& text) {
  const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  QStringList keywords;
  // Up to three keywords. The check for an empty text comes before the body, where below(0) would
  // wrap.
  for (std::size_t k = below(4); k > 0 && !text.isEmpty(); --k) {
    const qsizetype from = static_cast<qsizetype>(below(static_cast<std::size_t>(text.size())));
    // A length of 1 to 40, which mid() shortens at the end of the text. The start lies inside the
    // text, so the keyword has at least one character and front() and back() may be called.
    QString keyword = text.mid(from, 1 + static_cast<qsizetype>(below(40)));
    // A piece that begins or ends in the middle of a surrogate pair is not valid UTF-16 and is
    // skipped. Looking at the two ends is enough, because generatedText puts pairs in whole and
    // does not split them afterwards.
    if (keyword.front().isLowSurrogate() || keyword.back().isHighSurrogate()) continue;
    // A final line feed reaches the case where "$" matches before it. The longer keyword may then
    // occur nowhere in the text, which is a useful case too.
    if (below(3) == 0) keyword += '\n';
    keywords.append(keyword);
  }
  BaseInline::List extra{std::make_shared<FollowingMarkMd>(), std::make_shared<HighlightTextMd>(keywords),
                         std::make_shared<DateTimeMd>()};
  // Half of the lists get the edit mark, highlights and dates, the others only the edit mark.
  BaseInline::List list = markdownInlines(below(2) == 0, below(2) ? extra : BaseInline::List{extra[0]});
  if (below(2) == 0) {
    std::shuffle(list.begin(), list.end(), random);
    // Half of the lists are shuffled and cut to between one and their full number of syntaxes, so
    // the two ways must also agree when the order differs or a syntax is absent. The list is never
    // left empty.
    list.resize(1 + below(list.size()));
  }
  return list;
}

TEST_F(BaseInlineTest, TheHandReadingSplitsAsTheExpressionsDo) {
  // The fixed seed lets a failure be repeated with the same standard library. Another library may
  // turn the same random numbers into other texts, as the distributions and the shuffle are not
  // specified exactly.
  std::mt19937 random(20261219);
  int differing = 0;
  // Stops after five differing texts, which keeps the output of a broken reading short.
  for (int n = 0; n < 20000 && differing < 5; ++n) {
    const QString text = generatedText(random);
    const BaseInline::List list = generatedList(random, text);
    BaseInline::List wrapped;
    // Wrapped one by one in the same order, since the order decides which syntax gets a token that
    // several could take.
    for (const auto& in : list) wrapped.push_back(std::make_shared<ByExpression>(in));
    const auto byHand = BaseInline::generate(context, text, list);
    const auto byExpressions = BaseInline::generate(context, text, wrapped);
    // Compares whole spans, including colour and mentionMe. Two lists may therefore differ
    // although the descriptions printed below look alike.
    if (byHand == byExpressions) continue;
    ++differing;
    QStringList patterns;
    // Printed in list order, so that a failing case can be rebuilt by hand from its text and
    // syntaxes.
    for (const auto& in : list) patterns.append(in->exp());
    ADD_FAILURE() << "text \"" << QString(text).replace('\n', "\\n").replace(QChar(u'\0'), "\\0").toStdString()
                  << "\"\n  syntaxes:       " << patterns.join("  ").toStdString()
                  << "\n  by hand:        " << describe(byHand).toStdString()
                  << "\n  by expressions: " << describe(byExpressions).toStdString();
  }
}

TEST_F(BaseInlineTest, TheHandReadingAgreesAtTheEdgesOfTheExpressions) {
  const auto keyword = [](const QString& k) { return std::make_shared<HighlightTextMd>(QStringList{k}); };
  const QString link = "https://chat.example/dm/333333333/123456789";
  const auto host = [](int length) { return "see http://" + QString(length, 'a') + ".io now"; };
  // In the keyword row, NUL followed by "12" is escaped to "\\012", which an expression reads as
  // octal 12, a line feed; the text holds both a line feed and the real NUL. The last two rows
  // open bold before 16000 characters, first with no closing asterisks, then with closing ones and
  // 300 more behind them.
  const struct {
    QString text;
    BaseInline::List list;
  } edges[] = {
      // After a word character the message link is no token of its own; found by another syntax, it takes it
      // alone, "$" matching before the final line feed.
      {"x" + link + "\nrest", {std::make_shared<MessageLinkMd>(), keyword(link + "\n"), std::make_shared<LinkMd>()}},
      {"x" + link + "/more", markdownInlines()},
      // Hosts of 255 to 257 characters before their dot: the expression takes at most 256.
      {host(255), markdownInlines()},
      {host(256), markdownInlines()},
      {host(257), markdownInlines()},
      // A keyword's NUL is escaped as "\\0", which reads the octal digits after it along.
      {QString("a\n b ") + QChar(u'\0') + "12", {keyword(QString(QChar(u'\0')) + "12"), keyword("\n")}},
      {"**" + QString(16000, 'x'), markdownInlines()},
      {"**" + QString(16000, 'x') + "**" + QString(300, '*'), markdownInlines()},
  };
  for (const auto& e : edges) {
    BaseInline::List wrapped;
    for (const auto& in : e.list) wrapped.push_back(std::make_shared<ByExpression>(in));
    const auto byHand = BaseInline::generate(context, e.text, e.list);
    const auto byExpressions = BaseInline::generate(context, e.text, wrapped);
    // Cut to 80 and 300 characters, since a text here can run past 16000.
    EXPECT_TRUE(byHand == byExpressions) << e.text.left(80).toStdString()
                                         << "\n  by hand:        " << describe(byHand).left(300).toStdString()
                                         << "\n  by expressions: " << describe(byExpressions).left(300).toStdString();
  }
}

TEST(Emojis, SetOrderAndCase) {
  const auto& e = Emojis::instance();
  // Ends the test on a wrong count, before entries are read by position.
  ASSERT_EQ(e.allList().size(), 77);
  EXPECT_EQ(e.allList().front(), "ok");
  // Together with the first and last names this pins the display order; a name added or moved near
  // either end shows up here.
  EXPECT_EQ(e.allList()[2], "hand_ok");
  EXPECT_EQ(e.allList().back(), "option_D");
  EXPECT_TRUE(e.containName(u"option_A"));
  EXPECT_FALSE(e.containName(u"option_a"));
  // The path is built without asking whether the name is in the set.
  EXPECT_EQ(Emojis::getAssetPath("nope"), "assets/images/emoji/nope.png");
  EXPECT_EQ(Emojis::decodeWidth(28, 2), 56);
  // Shows that the logical width is cut before it is scaled: 33 * 1.5 = 49.5 gives 49, while 33.6
  // * 1.5 = 50.4 would give 50.
  EXPECT_EQ(Emojis::decodeWidth(28, 1.5, 33.6), 49);
}

}  // namespace

namespace {

// Signed in as 555555555, holding role 777777777 in community 900000001.
class MeNames : public FixtureNames {
 public:
  // Switches the experiment between splits without making a new reader.
  bool feature = true;
  QString currentUserId() const override { return "555555555"; }
  std::vector<QString> currentUserRoleIds(const QString& communityId) const override {
    // Held in this community alone, so the same role mention can be tried where it concerns the
    // user and where it does not.
    if (communityId == "900000001") return {"777777777"};
    return {};
  }
  bool highlightMentionMe() const override { return feature; }
};

}  // namespace

TEST(MentionDisplayTest, WhatConcernsTheSignedInUser) {
  struct Case {
    const char* token;
    const char* communityId;
    bool feature;
    bool highlighted;
  };
  // A user mention needs no community, so the bare form matches with an empty one. A role mention
  // does: with no community, even a role the user holds elsewhere is not set off.
  const Case cases[] = {
      {"@{!555555555}", "900000001", false, false},  // experiment off: never
      {"@{&900000001}", "900000001", false, false},
      {"@{!555555555}", "900000001", true, true},
      {"@{@555555555}", "", true, true},  // the bare user form too
      {"@{!123456789}", "900000001", true, false},
      {"@{&900000001}", "900000001", true, true},   // the everyone role
      {"@{&777777777}", "900000001", true, true},   // held here
      {"@{&777777777}", "900000002", true, false},  // not held there
      {"@{&777777777}", "", true, false},
  };
  MeNames names;
  for (const auto& k : cases) {
    // Set before generate(), which stores the decision in the span; changing it afterwards would
    // have no effect on that span.
    names.feature = k.feature;
    const InlineContext context{k.communityId, {}, &names};
    const auto spans = BaseInline::generate(context, k.token, markdownInlines());
    // Each text is a single token, so anything but one span means that the mention was not
    // recognised, and the index below would be meaningless.
    ASSERT_EQ(spans.size(), 1u) << k.token;
    EXPECT_EQ(spans[0].kind, SpanKind::mention);
    EXPECT_EQ(spans[0].mentionMe, k.highlighted) << k.token << " in " << k.communityId;
  }
}

TEST(MentionDisplayTest, AHighlightedNameIsWhiteOnBlueWithoutItsRoleColour) {
  MeNames names;
  const InlineContext context{"900000001", {}, &names};
  auto spans = BaseInline::generate(context, "@{&777777777}", markdownInlines());
  ASSERT_EQ(spans.size(), 1u);
  // Set by hand, because the fixture's reader gives no colour for a role.
  spans[0].color = QColor("#ff8800");  // the role's own colour
  RichTextStyle style;
  style.mentionColor = QColor("#3355ff");
  QTextDocument doc;
  // Read back through a text document, so the test judges the formatting that results and not the
  // exact spelling of the markup.
  doc.setHtml(toRichText(spans, style));
  bool sawName = false;
  // Walks the fragments of the first block; a fragment is a run of text with one format.
  for (auto it = doc.begin().begin(); !it.atEnd(); ++it) {
    const auto fragment = it.fragment();
    if (!fragment.text().contains("Mods")) continue;
    sawName = true;
    EXPECT_EQ(fragment.charFormat().foreground().color(), QColor(Qt::white));
    const QColor fill = fragment.charFormat().background().color();
    EXPECT_EQ(fill.blue(), 255);
    // An alpha of 120 out of 255 is about 47 percent, so the fill is partly transparent while the
    // text on it is plain white.
    EXPECT_EQ(fill.alpha(), 120);
  }
  // Without this the test would pass if no fragment held the name, as the checks sit inside the
  // loop.
  EXPECT_TRUE(sawName);
  // Not highlighted: the role's colour, no fill.
  names.feature = false;
  // Split again, because mentionMe was decided in the first split and toRichText takes no reader
  // of names. The new spans also need the role's colour set once more.
  spans = BaseInline::generate(context, "@{&777777777}", markdownInlines());
  spans[0].color = QColor("#ff8800");
  doc.setHtml(toRichText(spans, style));
  for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
    if (it.fragment().text().contains("Mods")) {
      EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor("#ff8800"));
      // No brush means that no background was set, as opposed to one in some other colour.
      EXPECT_EQ(it.fragment().charFormat().background().style(), Qt::NoBrush);
    }
}

TEST(MentionDisplayTest, ReadsTheUserTheirRolesAndTheExperimentFromTheStores) {
  using namespace korvella;
  provider::Container root;
  // The global root now points at a local object, so it has to be reset before this function
  // returns.
  provider::Container::setRoot(&root);
  api::LoggedInUser me;
  me.userId = "555555555";
  bl::loggedInUser().setValue({std::make_shared<const api::LoggedInUser>(me)});
  // Roles are kept per user and community, so the key must name the same community as the context
  // used below.
  const bl::CommunityUserKey key{"555555555", "900000001"};
  auto member = root.listen(bl::communityUserProvider(key), [](const auto*, const auto&) {});
  models::CommunityUserStruct row;
  row.roles = std::vector<std::string>{"777777777"};
  root.notifier(bl::communityUserProvider(key)).takeLocalRow(row);
  auto features = root.listen(bl::experimentalFeaturesProvider, [](const auto*, const auto&) {});

  // This reader overrides only names; the user id, the roles and the experiment fall through to
  // the defaults of NameSource, which read the state filled above.
  FixtureNames names;  // users, roles and the experiment from the state
  const InlineContext here{"900000001", {}, &names};
  const auto mentionMe = [&](const char* token) {
    // Splits anew on every call, so each check sees the state as it is at that moment. at(0)
    // throws on an empty result instead of reading past the end.
    return BaseInline::generate(here, token, markdownInlines()).at(0).mentionMe;
  };
  // The user is signed in and mentioned, but the experiment has not been switched on yet.
  EXPECT_FALSE(mentionMe("@{!555555555}"));
  root.notifier(bl::experimentalFeaturesProvider).toggle(bl::ExperimentalFeature::highlightMentionMe, true);
  EXPECT_TRUE(mentionMe("@{!555555555}"));
  EXPECT_TRUE(mentionMe("@{&777777777}"));
  // A role missing from the member's row, which shows that the match above came from the role's
  // id.
  EXPECT_FALSE(mentionMe("@{&888888888}"));
  EXPECT_FALSE(mentionMe("@{!123456789}"));

  // Undoes the shared state so that later tests in the same process start without it. The
  // subscriptions are released while the container is still the root, and the root is cleared
  // last, before the local container is destroyed.
  root.notifier(bl::experimentalFeaturesProvider).toggle(bl::ExperimentalFeature::highlightMentionMe, false);
  bl::loggedInUser().setValue({});
  member = {};
  features = {};
  provider::Container::setRoot(nullptr);
}
