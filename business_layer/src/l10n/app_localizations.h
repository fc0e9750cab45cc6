// The text catalogue: every text the client shows, in English, Chinese and
// Hindi. Keys and texts come from entries/*.tsv; the accessors are generated.
//
//   l10n::tr().join()            // "Join" in the current language
//   l10n::tr().numMembers(1234)  // "1,234 Members"
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>
#include <initializer_list>
#include <variant>

#include "provider/src/observable.h"

namespace korvella::l10n {

enum class Language { en, zh, hi };

using MessageArg = std::variant<qint64, QString>;

// One language's catalogue. The three catalogues carry the same keys; they
// are immutable and live for the whole process.
class AppLocalizations {
 public:
  AppLocalizations(const AppLocalizations&) = delete;
  AppLocalizations& operator=(const AppLocalizations&) = delete;
  virtual ~AppLocalizations() = default;

  Language language() const { return language_; }
  // "en", "zh" or "hi"; the messages format numbers for this locale.
  QString localeName() const;

#include "l10n_accessors.inc"

 protected:
  explicit AppLocalizations(Language language) : language_(language) {}

 private:
  QString text(int index) const;
  QString formatMessage(int index, std::initializer_list<const char16_t*> names,
                        std::initializer_list<MessageArg> values) const;

  Language language_;
};

class AppLocalizationsEn final : public AppLocalizations {
 public:
  AppLocalizationsEn() : AppLocalizations(Language::en) {}
};
class AppLocalizationsZh final : public AppLocalizations {
 public:
  AppLocalizationsZh() : AppLocalizations(Language::zh) {}
};
class AppLocalizationsHi final : public AppLocalizations {
 public:
  AppLocalizationsHi() : AppLocalizations(Language::hi) {}
};

const AppLocalizations& catalogue(Language language);

// The catalogue of the current language. Texts already produced keep the
// language they were made in.
const AppLocalizations& tr();

// The current language; the root of the screen tree sets it, and the QML
// singleton Tr follows it. Initially the system's choice.
provider::ObservableValue<Language>& currentLanguage();
inline void setLanguage(Language language) { currentLanguage().setValue(language); }

// The first preferred language whose language code we have (region and script
// ignored, retired codes normalised by QLocale), else English.
Language languageFromUiLanguages(const QStringList& uiLanguages);
// languageFromUiLanguages over the system locale's preferred languages.
Language systemLanguage();

QString languageName(Language language);
// "en", "zh" or "hi"; anything else is English.
Language languageFromName(const QString& name);

}  // namespace korvella::l10n
