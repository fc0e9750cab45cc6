/*
 * Checks the message catalogue from its source entries to the finished text. The generated
 * patterns are parsed with ICU, the accessors are compared with fixed strings, and the plain
 * formatter, which handles simple patterns without ICU, is held against ICU's own output. A last
 * group runs the generator script as a separate process on small entries files. The current
 * language is process-wide state, so the test that switches it puts it back.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <unicode/msgfmt.h>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/l10n/plain_message.h"

namespace korvella::l10n {

// The generated tables.
extern const int kMessageCount;
// The language is passed as the integer value of Language, and the index runs from 0 to
// kMessageCount - 1. The declaration is written out by hand here, so its signature and namespace
// must match the definition or the link fails.
QStringView messagePatternAt(int language, int index);
const char* messageKeyAt(int index);

namespace {

// Catches a malformed pattern in any entries file, in every language.
TEST(Catalogue, EveryMessagePatternIsValid) {
  for (int index = 0; index < kMessageCount; ++index) {
    for (Language language : {Language::en, Language::zh, Language::hi}) {
      const QStringView pattern = messagePatternAt(static_cast<int>(language), index);
      // Made anew for each pattern: ICU calls do nothing once the status holds a failure, so a
      // shared one would blame every later pattern for the first bad one.
      UErrorCode status = U_ZERO_ERROR;
      UParseError where;
      icu::MessageFormat format(
          icu::UnicodeString(reinterpret_cast<const UChar*>(pattern.utf16()), static_cast<int32_t>(pattern.size())),
          icu::Locale(languageName(language).toLatin1().constData()), where, status);
      EXPECT_TRUE(U_SUCCESS(status)) << messageKeyAt(index) << " (" << languageName(language).toStdString()
                                     << "): " << u_errorName(status) << " at offset " << where.offset;
    }
  }
}

// The list is walked in the user's order and the first supported language wins: {"fr-FR", "hi-IN"}
// skips French and gives Hindi, while {"en-GB", "zh-CN"} stops at English. If nothing matches, the
// answer is English.
TEST(Catalogue, LanguageFromPreferredLanguages) {
  struct Case {
    QStringList preferred;
    Language expected;
  };
  const Case cases[] = {
      {{"fr-FR"}, Language::en},
      {{"fr-FR", "hi-IN"}, Language::hi},
      {{"de", "zh-Hant-TW", "hi"}, Language::zh},  // script and region do not matter
      {{"en-GB", "zh-CN"}, Language::en},
      {{}, Language::en},
      {{"C"}, Language::en},
  };
  for (const Case& c : cases)
    EXPECT_EQ(languageFromUiLanguages(c.preferred), c.expected) << c.preferred.join(',').toStdString();
  // What QLocale itself reports for a French system.
  EXPECT_EQ(languageFromUiLanguages(QLocale(QLocale::French, QLocale::France).uiLanguages()), Language::en);
}

TEST(Catalogue, FixedKeys) {
  EXPECT_EQ(catalogue(Language::en).join(), "Join");
  EXPECT_EQ(catalogue(Language::zh).join(), "加入");
  EXPECT_EQ(catalogue(Language::hi).add(), "जोड़ें");
  EXPECT_EQ(catalogue(Language::en).name(), "name");
  EXPECT_EQ(catalogue(Language::hi).localeName(), "hi");
}

TEST(Catalogue, MemberCountsUseGroupingAndPluralForms) {
  const AppLocalizations& en = catalogue(Language::en);
  // Zero has a text of its own in numMembers, while totalMembers below puts 0 through the ordinary
  // plural form. The dollar signs there belong to the text and stand around the formatted number.
  EXPECT_EQ(en.numMembers(0), "no members");
  EXPECT_EQ(en.numMembers(1), "1 member");
  EXPECT_EQ(en.numMembers(2), "2 Members");
  EXPECT_EQ(en.numMembers(1234), "1,234 Members");
  EXPECT_EQ(en.totalMembers(1), "$1$ Member");
  EXPECT_EQ(en.totalMembers(0), "$0$ Members");
  EXPECT_EQ(catalogue(Language::zh).numMembers(1234), "1,234 成员");
  EXPECT_EQ(catalogue(Language::hi).numMembers(1), "1 सदस्य");
  // Hindi groups by the Indian pattern.
  EXPECT_EQ(catalogue(Language::hi).totalMembers(1234567), "$12,34,567$ सदस्य");
}

TEST(Catalogue, SelectMessages) {
  const AppLocalizations& en = catalogue(Language::en);
  const AppLocalizations& zh = catalogue(Language::zh);
  const AppLocalizations& hi = catalogue(Language::hi);
  EXPECT_EQ(en.week("1"), "Monday");
  EXPECT_EQ(en.week("7"), "Sunday");
  // "8" is no weekday and lands in the fallback branch, which each language words differently:
  // "Error" in English, nothing in Hindi, a bare "周" in Chinese.
  EXPECT_EQ(en.week("8"), "Error");
  EXPECT_EQ(hi.week("8"), "");
  EXPECT_EQ(hi.week("3"), "बुधवार");
  EXPECT_EQ(zh.week("7"), "周日");
  EXPECT_EQ(zh.week("8"), "周");
  // A duration without a branch of its own reads the same as "0".
  EXPECT_EQ(en.selfDestructBurnBySeconds("45"), "Do not burn messages");
  EXPECT_EQ(en.selfDestructBurnBySeconds("0"), "Do not burn messages");
  EXPECT_EQ(en.selfDestructBurnBySeconds("3600"), "Burn after 1 hour");
  EXPECT_EQ(zh.selfDestructBurnBySeconds("86400"), "1天焚烧");
  // An argument is never read as a pattern.
  EXPECT_EQ(en.muteChannelUntil("it's {x}"), "You have muted this channel until it's {x}");
  EXPECT_EQ(hi.muteCommunityUntil("5 PM"), "आपने इस समुदाय को 5 PM तक म्यूट किया है");
  EXPECT_EQ(zh.muteCommunityUntil("明天"), "您已将此社区静音，直到明天");
}

// The length is passed explicitly because a QStringView need not end in a null character.
icu::UnicodeString toIcu(QStringView s) {
  return icu::UnicodeString(reinterpret_cast<const UChar*>(s.utf16()), static_cast<int32_t>(s.size()));
}

// ICU's own text for the pattern, nullopt where it fails.
std::optional<QString> icuFormat(QStringView pattern, Language language, const std::vector<const char16_t*>& names,
                                 const std::vector<MessageArg>& values) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError where;
  icu::MessageFormat format(toIcu(pattern), icu::Locale(languageName(language).toLatin1().constData()), where, status);
  std::vector<icu::UnicodeString> argNames(names.begin(), names.end());
  std::vector<icu::Formattable> args;
  for (const MessageArg& v : values) {
    // An argument is either a number or a text. The cast picks ICU's int64_t constructor, since
    // qint64 can be a different type of the same width.
    if (const auto* i = std::get_if<qint64>(&v))
      args.emplace_back(static_cast<int64_t>(*i));
    else
      args.emplace_back(toIcu(std::get<QString>(v)));
  }
  icu::UnicodeString out;
  // Formatting is tried only if the pattern parsed. Either failure ends up in status and becomes
  // nullopt.
  if (U_SUCCESS(status)) format.format(argNames.data(), args.data(), static_cast<int32_t>(args.size()), out, status);
  if (U_FAILURE(status)) return std::nullopt;
  // Copies the characters, because the ICU buffer goes away with the local string.
  return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

// Covers exact plural branches (0, 1), both sides of the first grouping separator (999, 1000) and
// a negative number.
const qint64 kNumbers[] = {0, 1, 2, 7, 30, 999, 1000, 1234567, -1};
// Numerals as text, a word, an empty text, and one with pattern characters that must come out
// unchanged.
const char* const kTexts[] = {"1", "7", "30", "3600", "x", "", "it's {x} #"};

// Every text the plain path makes is ICU's text for the same arguments; it declines where ICU fails. Each argument
// runs through numbers and texts while the others keep their first value.
void expectPlainMatchesIcu(QStringView pattern, Language language, const std::string& what) {
  // Finds the name after an opening brace. It also picks up one-word branch texts such as X in "x
  // {X}"; that only adds an argument the pattern does not use.
  static const QRegularExpression argName(QStringLiteral("\\{\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*[,}]"));
  std::vector<std::u16string> names;
  for (const auto& m : argName.globalMatch(pattern)) {
    const std::u16string name = m.captured(1).toStdU16String();
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  // These point into the strings of names, so names must not grow from here on: a reallocation
  // would leave them dangling.
  std::vector<const char16_t*> namePtrs;
  for (const auto& n : names) namePtrs.push_back(n.c_str());
  std::vector<std::vector<MessageArg>> choices(names.size());
  for (auto& c : choices) {
    for (qint64 n : kNumbers) c.emplace_back(n);
    for (const char* t : kTexts) c.emplace_back(QString::fromUtf8(t));
  }
  // A pattern without arguments still gets one round. With two arguments there are 2 × 16 = 32
  // rounds instead of the 256 of a full cross product.
  for (size_t varied = 0; varied < std::max<size_t>(names.size(), 1); ++varied) {
    for (size_t pick = 0; pick < (names.empty() ? 1 : choices[varied].size()); ++pick) {
      std::vector<MessageArg> values;
      // Only the varied argument takes the picked value; the others keep choice 0, the number 0.
      for (size_t a = 0; a < names.size(); ++a) values.push_back(choices[a][a == varied ? pick : 0]);
      const auto plain = detail::formatPlainMessage(pattern, namePtrs, values);
      // Declining is allowed here for any pattern. Which patterns must not be declined is fixed by
      // the two tests below.
      if (!plain) continue;
      const auto icu = icuFormat(pattern, language, namePtrs, values);
      // Must be fatal, as the next line dereferences the result.
      ASSERT_TRUE(icu.has_value()) << what << ": ICU fails where the plain path gave " << plain->toStdString();
      EXPECT_EQ(*plain, *icu) << what << " (argument " << varied << ", value " << pick << ")";
    }
  }
}

TEST(PlainMessages, MatchIcuForEveryCatalogueMessage) {
  for (int index = 0; index < kMessageCount; ++index)
    for (Language language : {Language::en, Language::zh, Language::hi})
      expectPlainMatchesIcu(messagePatternAt(static_cast<int>(language), index), language,
                            std::string(messageKeyAt(index)) + " (" + languageName(language).toStdString() + ")");
}

// For a = "x" the first pattern gives "#x's posts, it's a'b '": outside a plural "#" is plain
// text, a doubled apostrophe becomes one, and a single one stays unless it quotes a brace.
TEST(PlainMessages, SyntaxAtTheEdges) {
  struct Case {
    const char16_t* pattern;
    bool plain;  // false: left to ICU
  };
  const Case cases[] = {
      {u"#{a}'s posts, it''s a'b '", true},
      {u"'{a}' quoted", false},
      {u"x '}' y {a}", false},
      {u"{ a , select , x {X#} other { {a} }}", true},
      {u"{a, select, x {X} y {Y}}", false},  // no other: invalid for ICU as well
      {u"{n, plural, =0 {none} =1 {one: #} other {# of {n, number}}}", true},
      {u"{n, plural, one {# item} other {# items}}", false},
      {u"{n, plural, offset:1 =0 {} other {#}}", false},
      {u"{n, plural, =1.5 {x} other {#}}", false},
      {u"{n, plural, =1 {{a, select, x {#} other {}}} other {}}", false},
      {u"{n, number, integer}", false},
      {u"{n, date}", false},
      {u"{0} and {a}", false},
      {u"{missing}", false},
      {u"{a} }", false},
      {u"{a", false},
  };
  const std::vector<const char16_t*> names{u"a", u"n"};
  for (const Case& c : cases) {
    const QStringView pattern(c.pattern);
    // Here a is a text and n is the number 1, so the accepted plural case takes its "=1" branch
    // and gives "one: 1".
    const std::vector<MessageArg> values{QStringLiteral("x"), qint64(1)};
    EXPECT_EQ(detail::formatPlainMessage(pattern, names, values).has_value(), c.plain)
        << pattern.toString().toStdString();
    // Runs the same pattern through the whole range of values, so an accepted one is also compared
    // with ICU's text.
    expectPlainMatchesIcu(pattern, Language::en, pattern.toString().toStdString());
  }
}

// The messages of a signed-in channel frame stay off ICU; bigger numbers still go to it.
TEST(PlainMessages, CommonMessagesNeedNoIcu) {
  auto pattern = [](const char* key, Language language) {
    for (int index = 0; index < kMessageCount; ++index)
      if (std::string_view(messageKeyAt(index)) == key) return messagePatternAt(static_cast<int>(language), index);
    // An unknown key fails the test but does not stop it; the empty pattern lets the remaining
    // cases run.
    ADD_FAILURE() << key;
    return QStringView();
  };
  struct Case {
    const char* key;
    Language language;
    std::vector<const char16_t*> names;
    std::vector<MessageArg> values;
    // nullopt means the plain path has to decline, as for 1234, which needs a grouping separator.
    // The Hindi 12 needs none and is formatted directly.
    std::optional<QString> text;
  };
  const Case cases[] = {
      {"questGuideCount", Language::en, {u"done", u"total"}, {qint64(2), qint64(5)}, "2/5"},
      {"totalMembers", Language::en, {u"count"}, {qint64(1)}, "$1$ Member"},
      {"totalMembers", Language::hi, {u"count"}, {qint64(12)}, "$12$ सदस्य"},
      {"totalMembers", Language::en, {u"count"}, {qint64(1234)}, std::nullopt},
      {"durationMinutes", Language::en, {u"count"}, {QStringLiteral("30")}, "30 minutes"},
      {"durationHours", Language::en, {u"count"}, {QStringLiteral("1")}, "1 hour"},
      {"channelPaneEventsTotal", Language::zh, {u"count"}, {QStringLiteral("3")}, "共 3 个活动"},
      {"composerSendTo", Language::en, {u"channel"}, {QStringLiteral("general")}, "Send to #general"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detail::formatPlainMessage(pattern(c.key, c.language), c.names, c.values), c.text) << c.key;
}

TEST(Catalogue, CurrentCatalogueFollowsTheLanguage) {
  // Restored at the end, so that later tests in the process do not inherit the language set here.
  const Language before = currentLanguage().value();
  setLanguage(Language::hi);
  EXPECT_EQ(tr().call(), "कॉल");
  // Made while Hindi is current and compared only after the switch to English.
  const QString made = tr().message();
  setLanguage(Language::en);
  EXPECT_EQ(tr().call(), "Call");
  EXPECT_EQ(made, "संदेश") << "a text already made keeps its language";
  setLanguage(before);
}

// An exit code of -1 stands for a process that did not start, crashed or ran past the time limit.
// No case expects it, so such a run cannot pass.
struct GeneratorRun {
  int exitCode;
  QString errors;
};

// Writes the entries into a temporary directory that vanishes on return, output included, and
// passes the files in key order. KORVELLA_PYTHON names the program to run and
// KORVELLA_L10N_GENERATOR the script, which is therefore the first argument.
GeneratorRun runGenerator(const QMap<QString, QByteArray>& files) {
  QTemporaryDir dir;
  QStringList args{qEnvironmentVariable("KORVELLA_L10N_GENERATOR"), "--out", dir.filePath("out")};
  for (auto it = files.begin(); it != files.end(); ++it) {
    // Closed at the end of each round, so the content is on disk before the process starts.
    QFile f(dir.filePath(it.key()));
    f.open(QIODevice::WriteOnly);
    f.write(it.value());
    args << f.fileName();
  }
  QProcess p;
  p.start(qEnvironmentVariable("KORVELLA_PYTHON"), args);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return {-1, p.errorString()};
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

TEST(CatalogueGenerator, RejectsBadEntries) {
  // Four tab-separated columns. The "missing Hindi" row has only three, while the "empty Chinese"
  // row has all four with nothing in the third.
  const QByteArray header = "key\ten\tzh\thi\n";
  struct Case {
    const char* what;
    QMap<QString, QByteArray> files;
    const char* error;  // empty: accepted
  };
  const Case cases[] = {
      {"good", {{"a.tsv", header + "call\tCall\t呼叫\tकॉल\n"}}, ""},
      {"duplicate across files",
       {{"a.tsv", header + "call\tCall\t呼叫\tकॉल\n"}, {"b.tsv", header + "call\tRing\t呼叫\tकॉल\n"}},
       "duplicate key 'call'"},
      {"duplicate in one file",
       {{"a.tsv", header + "add\tAdd\t添加\tजोड़ें\nadd\tAdd\t添加\tजोड़ें\n"}},
       "duplicate key 'add'"},
      {"missing Hindi", {{"a.tsv", header + "call\tCall\t呼叫\n"}}, "misses its hi text"},
      {"empty Chinese", {{"a.tsv", header + "call\tCall\t\tकॉल\n"}}, "misses its zh text"},
      {"no header", {{"a.tsv", "call\tCall\t呼叫\tकॉल\n"}}, "first line"},
      {"reserved word", {{"a.tsv", header + "delete\tDelete\t删除\tहटाएँ\n"}}, "reserved"},
      {"unused argument", {{"a.tsv", header + "n(count: int)\t{count} x\t{count} x\tx\n"}}, "does not use {count}"},
  };
  for (const Case& c : cases) {
    const GeneratorRun run = runGenerator(c.files);
    if (*c.error == 0) {
      EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.errors.toStdString();
    } else {
      EXPECT_EQ(run.exitCode, 1) << c.what;
      // Python also exits with 1 on an uncaught exception, so the code alone would not prove that
      // the entry was rejected for the expected reason.
      EXPECT_TRUE(run.errors.contains(c.error)) << c.what << ": " << run.errors.toStdString();
    }
  }
}

}  // namespace
}  // namespace korvella::l10n
