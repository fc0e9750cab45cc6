/*
 * Relays language changes as a Qt signal; the listener captures this, so the destructor has to
 * remove it.
 */
#include "tr_base.h"

namespace korvella::l10n {

TrBase::TrBase(QObject* parent) : QObject(parent) {
  listener_ = currentLanguage().addListener([this] { emit languageChanged(); });
}

TrBase::~TrBase() { currentLanguage().removeListener(listener_); }

QString TrBase::languageName() const { return ::korvella::l10n::languageName(currentLanguage().value()); }

}  // namespace korvella::l10n
