// Tables for the pure desktop helpers: versions, numbers, texts, the master-detail widths, the validators.
#include <gtest/gtest.h>

#include <QtCore/QSet>
#include <QtCore/QTimeZone>

#include <cmath>
#include <memory>

#include <unicode/locid.h>
#include <limits>

#include "app/utils/src/form_validation.h"
#include "app/utils/src/master_detail_layout.h"
#include "app/utils/src/text_utils.h"
#include "app/utils/src/version_utils.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "data_access_layer/src/http/http_setup.h"

using namespace korvella::app::utils;
namespace l10n = korvella::l10n;

namespace {

struct LanguageScope {
  explicit LanguageScope(l10n::Language language) { l10n::setLanguage(language); }
  ~LanguageScope() { l10n::setLanguage(l10n::Language::en); }
};

TEST(CompareVersion, Table) {
  struct Row {
    const char* candidate;
    std::optional<QString> reference;
    bool newer;
  };
  const Row rows[] = {
      {"1.10.0", QStringLiteral("1.9.9"), true}, {"1.2.3", QStringLiteral("1.2.3"), false},
      {"1.2", QStringLiteral("1.10"), false},    {"0.0.1", std::nullopt, true},
      {"2", QStringLiteral("1.99.99"), true},    {"1.2.3", QStringLiteral("1.2"), true},
      {"1.2.0", QStringLiteral("1.2"), false},   {"1.2", QStringLiteral("1.2.1"), false},
      {"1.02", QStringLiteral("1.2"), false},
  };
  for (const auto& r : rows)
    EXPECT_EQ(VersionUtils::compareVersion(QString::fromLatin1(r.candidate), r.reference), r.newer)
        << r.candidate << " vs " << r.reference.value_or("none").toStdString();
}

TEST(CompareVersion, APartThatIsNotANumberIsAFormatError) {
  for (const char* bad : {"1.x", "1..2", "", "1.-2", "1. 2", "1.2b"})
    EXPECT_THROW(VersionUtils::compareVersion(QString::fromLatin1(bad), QStringLiteral("1.0")), VersionFormatError)
        << bad;
  EXPECT_THROW(VersionUtils::compareVersion(QStringLiteral("1.0"), QStringLiteral("1.beta")), VersionFormatError);
}

TEST(DoubleX, DecimalDigits) {
  const std::pair<double, int> rows[] = {{0.125, 3}, {2.0, 1}, {3.0, 1}, {0.1, 1}, {12.34, 2}, {1e-7, 7}, {1.5e-7, 8}};
  for (const auto& [value, digits] : rows) EXPECT_EQ(DoubleX::decimalDigits(value), digits) << value;
  EXPECT_EQ(DoubleX::decimalDigits(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(DoubleX, CurrencyGroupsAndKeepsThreeFractionDigits) {
  icu::Locale::setDefault(icu::Locale("en_US"), *std::make_unique<UErrorCode>(U_ZERO_ERROR));
  EXPECT_EQ(DoubleX::currency(1234567.891234), "1,234,567.891");
  EXPECT_EQ(DoubleX::currency(2.5), "2.5");
}

TEST(StringExtension, CutupLines) {
  auto [title, body] = StringExtension::cutupLines(QStringLiteral("# Heading\nfirst\nsecond"));
  EXPECT_EQ(title, QStringLiteral("Heading"));
  EXPECT_EQ(body, "first\nsecond");
  std::tie(title, body) = StringExtension::cutupLines(QStringLiteral("# Only"));
  EXPECT_EQ(title, QStringLiteral("Only"));
  EXPECT_EQ(body, "");
  std::tie(title, body) = StringExtension::cutupLines(QStringLiteral("#Heading\nbody"));
  EXPECT_FALSE(title);
  EXPECT_EQ(body, "#Heading\nbody");
  // Only the first mark goes.
  std::tie(title, body) = StringExtension::cutupLines(QStringLiteral("# # two"));
  EXPECT_EQ(title, QStringLiteral("# two"));
}

TEST(ColorExtensions, ToRGBIntDropsAlpha) {
  EXPECT_EQ(ColorExtensions::toRGBInt(QColor(0x12, 0x34, 0x56)), 0x123456);
  EXPECT_EQ(ColorExtensions::toRGBInt(QColor(0xff, 0xee, 0xdd, 0x10)), 0xffeedd);
}

TEST(TimeUtils, MaxTimesInEveryLanguage) {
  using std::chrono::seconds;
  const std::vector<seconds> values = {seconds(0),     seconds(604800), seconds(86400), seconds(43200),
                                       seconds(21600), seconds(3600),   seconds(1800)};
  const std::pair<l10n::Language, QStringList> labels[] = {
      {l10n::Language::en, {"never", "7 days", "1 day", "12 hours", "6 hours", "1 hour", "30 minutes"}},
      {l10n::Language::zh, {"从不", "7天", "1天", "12小时", "6小时", "1小时", "30分钟"}},
      {l10n::Language::hi, {"कभी नहीं", "7 दिन", "1 दिन", "12 घंटे", "6 घंटे", "1 घंटे", "30 मिनट"}},
  };
  for (const auto& [language, texts] : labels) {
    LanguageScope scope(language);
    const auto options = TimeUtils::getMaxTimes();
    ASSERT_EQ(options.size(), 7);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(options[i].label, texts[i]) << int(language) << " " << i;
      EXPECT_EQ(options[i].value, values[i]);
    }
  }
}

TEST(TimeUtils, TimeStringIsTheLongDateAndTheLocaleClock) {
  EXPECT_EQ(TimeUtils::getTimeString(std::nullopt), "");
  const QDateTime time(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone::systemTimeZone());
  const QString en = TimeUtils::getTimeString(time, QStringLiteral("en_US"));
  EXPECT_TRUE(en.startsWith("March 5, 2024")) << en.toStdString();
  EXPECT_TRUE(en.contains("2:07:09")) << en.toStdString();
  const QString zh = TimeUtils::getTimeString(time, QStringLiteral("zh_CN"));
  EXPECT_TRUE(zh.startsWith(QString::fromUtf8("2024年3月5日"))) << zh.toStdString();
}

// Each locale keeps its own pattern however the calls interleave, and the default locale is one of them.
TEST(TimeUtils, TimeStringKeepsEachLocalesPatternAcrossCalls) {
  const QDateTime time(QDate(2024, 11, 25), QTime(9, 30, 0), QTimeZone::systemTimeZone());
  const QStringList locales = {QStringLiteral("de_DE"), QStringLiteral("en_US"), QStringLiteral("zh_CN"),
                               QStringLiteral("hi_IN")};
  QStringList first;
  for (const auto& locale : locales) first.append(TimeUtils::getTimeString(time, locale));
  EXPECT_EQ(QSet<QString>(first.begin(), first.end()).size(), locales.size()) << first.join(" | ").toStdString();
  for (int round = 0; round < 2; ++round)
    for (qsizetype i = locales.size() - 1; i >= 0; --i)
      EXPECT_EQ(TimeUtils::getTimeString(time, locales[i]), first[i]) << locales[i].toStdString();
  const QDateTime later = time.addSecs(3600);
  EXPECT_EQ(TimeUtils::getTimeString(later, QStringLiteral("en_US")), first[1].replace("9:30", "10:30"));
  EXPECT_EQ(TimeUtils::getTimeString(time), TimeUtils::getTimeString(time, korvella::dal::localeName()));
}

TEST(MasterDetailLayout, Widths) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    double width;
    bool detail;
    bool sideBySide;
    double list, listContent, detailWidth, overlay, rowWidth;
  };
  const Row rows[] = {
      {1200, true, true, 504, 504, 696, 0, 1200}, {2000, true, true, 700, 700, 1300, 0, 2000},
      {836, true, true, 376, 376, 460, 0, 836},   {835, true, false, 835, 1392, 0, 835, 835},
      {300, true, false, 376, 1392, 0, 460, 376}, {1200, false, false, 1200, 1392, 0, 0, 1200},
      {300, false, false, 376, 1392, 0, 0, 376},
  };
  for (const auto& r : rows) {
    const auto g = layoutMasterDetail(r.width, r.detail);
    EXPECT_EQ(g.sideBySide, r.sideBySide) << r.width << r.detail;
    EXPECT_DOUBLE_EQ(g.listWidth, r.list) << r.width;
    EXPECT_DOUBLE_EQ(g.listContentWidth, r.listContent) << r.width;
    EXPECT_DOUBLE_EQ(g.detailWidth, r.detailWidth) << r.width;
    EXPECT_DOUBLE_EQ(g.overlayWidth, r.overlay) << r.width;
    EXPECT_EQ(g.hasOverlay, r.overlay > 0) << r.width;
    EXPECT_DOUBLE_EQ(g.rowWidth, r.rowWidth) << r.width;
  }
  // An unbounded parent is wide: side by side, each pane at its minimum.
  const auto unbounded = layoutMasterDetail(inf, true);
  EXPECT_TRUE(unbounded.sideBySide);
  EXPECT_DOUBLE_EQ(unbounded.rowWidth, 836);
  EXPECT_DOUBLE_EQ(atLeast(std::nan(""), 10), 10);
  EXPECT_DOUBLE_EQ(atLeast(11, 10), 11);
}

TEST(FormValidation, NonEmptyPassesABlank) {
  const auto validator = FormValidation::nonEmptyValidator(QStringLiteral("Name required"));
  EXPECT_EQ(validator(std::nullopt), QStringLiteral("Name required"));
  EXPECT_EQ(validator(QString()), QStringLiteral("Name required"));
  EXPECT_EQ(validator(QStringLiteral(" ")), std::nullopt);
}

TEST(FormValidation, PhoneNumber) {
  const QString empty = QStringLiteral("Enter your phone number");
  const QString wrong = QStringLiteral("Phone number format is incorrect");
  struct Row {
    const char* country;
    std::optional<QString> text;
    std::optional<QString> answer;
  };
  const Row rows[] = {
      {"US", std::nullopt, empty},
      {"", QString(), empty},
      {"cn", QString(), empty},
      {"us", QStringLiteral("2015550123"), std::nullopt},
      {"US", QStringLiteral("2015550123"), std::nullopt},
      {"CN", QStringLiteral("13800138000"), std::nullopt},
      {"US", QStringLiteral("12"), wrong},
      {"US", QStringLiteral("1"), wrong},
      {"", QStringLiteral("2015550123"), wrong},
      {"CN", QStringLiteral("12345"), wrong},
  };
  for (const auto& r : rows)
    EXPECT_EQ(PowerFormFieldValidatorX::validatePhoneNumber(QString::fromLatin1(r.country), r.text), r.answer)
        << r.country << " " << r.text.value_or("none").toStdString();
}

}  // namespace
