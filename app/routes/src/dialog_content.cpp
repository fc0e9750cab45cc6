/*
 * Decides the wording and buttons of the dialogs without touching their QML. logoutAlertContent
 * picks the texts from the reason and, for a dated ban, has formatBanEnd write the end through ICU
 * in the given locale; emphasisRuns separately cuts a subtitle into plain and emphasised pieces.
 * The functions share no mutable state.
 */
#include "app/routes/src/dialog_content.h"

#include <QtCore/QRegularExpression>

#include "business_layer/src/l10n/app_localizations.h"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace korvella::routes {

namespace {

// Matched exactly, so a date one second before the epoch means permanent, while -999 would be
// printed as a date.
constexpr std::int64_t kPermanentBanMs = -1000;

// Asks ICU for the locale's own field order and separators for a skeleton. The length is passed
// along because ICU's buffer need not end in a null.
QString icuPattern(icu::DateTimePatternGenerator& gen, const char* skeleton) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString pattern = gen.getBestPattern(icu::UnicodeString(skeleton), status);
  if (U_FAILURE(status)) return {};
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(pattern.getBuffer()), pattern.length());
}

}  // namespace

// "Delete **Team** now" becomes "Delete ", an emphasised "Team" and " now", while the asterisks in
// "a**b**" stay as plain text. An empty subtitle gives no runs.
QList<TextRun> emphasisRuns(const QString& subtitle) {
  // A pair counts only with no word character right before it or right after it.
  static const QRegularExpression pattern(QStringLiteral("(?<![A-Za-z0-9_])\\*\\*(.+?)\\*\\*(?![A-Za-z0-9_])"));
  QList<TextRun> runs;
  qsizetype last = 0;
  for (auto it = pattern.globalMatch(subtitle); it.hasNext();) {
    const auto m = it.next();
    // Skips the empty run that would arise when a pair opens the text or follows another directly.
    if (m.capturedStart() > last) runs.append({subtitle.mid(last, m.capturedStart() - last), false});
    runs.append({m.captured(1), true});
    last = m.capturedEnd();
  }
  if (last < subtitle.size()) runs.append({subtitle.mid(last), false});
  return runs;
}

QString formatBanEnd(std::int64_t msSinceEpoch, const QString& localeName) {
  const icu::Locale locale(localeName.toUtf8().constData());
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> gen(icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_FAILURE(status)) return {};
  // Date and time patterns are joined first, so one formatter writes both.
  const QString pattern = icuPattern(*gen, "yMMMMd") + QLatin1Char(' ') + icuPattern(*gen, "Hms");
  icu::SimpleDateFormat format(
      icu::UnicodeString(reinterpret_cast<const UChar*>(pattern.utf16()), static_cast<int32_t>(pattern.size())), locale,
      status);
  if (U_FAILURE(status)) return {};
  icu::UnicodeString out;
  // UDate counts milliseconds since the epoch too, so no scaling is needed; the formatter uses
  // ICU's default time zone.
  format.format(static_cast<UDate>(msSinceEpoch), out);
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(out.getBuffer()), out.length());
}

LogoutAlertContent logoutAlertContent(GlobalEventUnauthorizedReason reason, std::optional<std::int64_t> bannedUntilMs,
                                      bool mobileBrowser, const QString& localeName) {
  LogoutAlertContent c;
  if (reason != GlobalEventUnauthorizedReason::banned) {
    c.title = l10n::tr().logoutAlertTitle();
    c.message = l10n::tr().logoutAlertExpired();
    c.buttons = DialogButtons::oneOk;
    c.buttonLabels = {l10n::tr().logoutAlertGotIt()};
    return c;
  }
  // The title stays unset for a ban, and the model turns that into an empty string.
  if (!bannedUntilMs || *bannedUntilMs == kPermanentBanMs)
    c.message = l10n::tr().accountBannedPermanent();
  else
    c.message = l10n::tr().accountBannedUntil(formatBanEnd(*bannedUntilMs, localeName));
  c.buttons = mobileBrowser ? DialogButtons::twoV : DialogButtons::twoH;
  c.buttonLabels = {l10n::tr().appeal(), l10n::tr().ok()};
  return c;
}

}  // namespace korvella::routes
