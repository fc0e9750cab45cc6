/*
 * Looks up texts by language and index in generated tables, and fills in messages that take
 * arguments. A message goes first to the plain formatter and, if that gives no result, to an ICU
 * formatter parsed once per language and index and then kept. tr() picks the catalogue from the
 * observable current language, which starts as the first system preference with a catalogue.
 */
#include "business_layer/src/l10n/app_localizations.h"

#include "business_layer/src/l10n/plain_message.h"
#include "extensions/src/logger.h"

#include <unicode/locid.h>
#include <unicode/msgfmt.h>

#include <QtCore/QLocale>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace korvella::l10n {

// From the generated tables.
extern const int kMessageCount;
QStringView plainTextAt(int language, int index);
QStringView messagePatternAt(int language, int index);
const char* messageKeyAt(int index);

namespace {

icu::UnicodeString toIcu(QStringView s) {
  // ICU takes its own copy of the characters here, so the view need not outlive the call.
  return icu::UnicodeString(reinterpret_cast<const UChar*>(s.utf16()), static_cast<int32_t>(s.size()));
}
void logFailure(Language language, int index, UErrorCode status) {
  log::error(std::string("l10n: message ") + messageKeyAt(index) + " (" + languageName(language).toStdString() +
             ") does not format: " + u_errorName(status));
}

QString fromIcu(const icu::UnicodeString& s) {
  return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

// Parsed patterns, made on first use; formatting is rare enough that one lock
// per language is no cost, and ICU formatters are not safe to share unlocked.
struct MessageCache {
  std::mutex mutex;
  std::vector<std::unique_ptr<icu::MessageFormat>> formats;
};

MessageCache& messageCache(Language language) {
  // Indexed by the value of Language, en = 0 to hi = 2; a further language needs a larger array.
  static MessageCache caches[3];
  return caches[static_cast<int>(language)];
}

}  // namespace

QString AppLocalizations::localeName() const { return languageName(language_); }

QString AppLocalizations::text(int index) const {
  const QStringView v = plainTextAt(static_cast<int>(language_), index);
  // Wraps the table's characters without copying them, which relies on the table staying in memory
  // as long as any such string.
  return QString::fromRawData(reinterpret_cast<const QChar*>(v.utf16()), v.size());
}

QString AppLocalizations::formatMessage(int index, std::initializer_list<const char16_t*> names,
                                        std::initializer_list<MessageArg> values) const {
  // A result from the plain formatter returns before the lock is taken.
  if (auto plain = detail::formatPlainMessage(messagePatternAt(static_cast<int>(language_), index),
                                              {names.begin(), names.size()}, {values.begin(), values.size()}))
    return *std::move(plain);
  MessageCache& cache = messageCache(language_);
  std::lock_guard lock(cache.mutex);
  // Sized under the lock on the first ICU message of this language; the slots stay null until
  // their message is needed.
  if (cache.formats.empty()) cache.formats.resize(kMessageCount);
  auto& format = cache.formats[index];
  UErrorCode status = U_ZERO_ERROR;
  if (!format) {
    UParseError parseError;
    format = std::make_unique<icu::MessageFormat>(toIcu(messagePatternAt(static_cast<int>(language_), index)),
                                                  icu::Locale(localeName().toLatin1().constData()), parseError, status);
    if (U_FAILURE(status)) {
      // An empty slot makes the next call parse, and log, again instead of formatting with a
      // pattern that failed to parse. The caller gets an empty string.
      format.reset();
      logFailure(language_, index, status);
      return {};
    }
  }
  // Names and values are matched by position, and the count passed to ICU is that of the values,
  // so both lists must have the same length and order.
  std::vector<icu::UnicodeString> argNames;
  std::vector<icu::Formattable> args;
  for (const char16_t* n : names) argNames.emplace_back(n);
  for (const MessageArg& v : values) {
    // Integers stay numbers so that ICU can apply plural rules and the locale's digit grouping; as
    // text, 1234 would not become "1,234".
    if (const auto* i = std::get_if<qint64>(&v))
      args.emplace_back(static_cast<int64_t>(*i));
    else
      args.emplace_back(toIcu(std::get<QString>(v)));
  }
  icu::UnicodeString out;
  format->format(argNames.data(), args.data(), static_cast<int32_t>(args.size()), out, status);
  // The parsed pattern stays cached here, since it was the formatting that failed and other
  // arguments may succeed.
  if (U_FAILURE(status)) {
    logFailure(language_, index, status);
    return {};
  }
  return fromIcu(out);
}

// The catalogues are built on the first call, and callers may keep the reference. A value outside
// the enumeration gets English.
const AppLocalizations& catalogue(Language language) {
  static const AppLocalizationsEn en;
  static const AppLocalizationsZh zh;
  static const AppLocalizationsHi hi;
  switch (language) {
    case Language::zh:
      return zh;
    case Language::hi:
      return hi;
    case Language::en:
      break;
  }
  return en;
}

// The system's preference is read once, on the first call; later changes come only through the
// observable.
provider::ObservableValue<Language>& currentLanguage() {
  // Never destroyed: QML objects may still unsubscribe while the process exits.
  static auto* value = new provider::ObservableValue<Language>(systemLanguage());
  return *value;
}

const AppLocalizations& tr() { return catalogue(currentLanguage().value()); }

Language languageFromUiLanguages(const QStringList& uiLanguages) {
  // The user's order decides, not ours: for "fr-FR", "zh-TW", "en-US", French is passed over and
  // Chinese is returned before English is looked at.
  for (const QString& name : uiLanguages) {
    switch (QLocale(name).language()) {
      case QLocale::English:
        return Language::en;
      case QLocale::Chinese:
        return Language::zh;
      case QLocale::Hindi:
        return Language::hi;
      default:
        break;
    }
  }
  return Language::en;
}

Language systemLanguage() { return languageFromUiLanguages(QLocale::system().uiLanguages()); }

// These codes also name the ICU locale used by formatMessage, so they must remain valid locale
// names.
QString languageName(Language language) {
  switch (language) {
    case Language::zh:
      return QStringLiteral("zh");
    case Language::hi:
      return QStringLiteral("hi");
    case Language::en:
      break;
  }
  return QStringLiteral("en");
}

// Matches the bare code exactly, unlike languageFromUiLanguages: "zh-CN" gives English here.
Language languageFromName(const QString& name) {
  if (name == u"zh") return Language::zh;
  if (name == u"hi") return Language::hi;
  return Language::en;
}

}  // namespace korvella::l10n
