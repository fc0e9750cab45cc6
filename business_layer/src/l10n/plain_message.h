// Formats the catalogue's simple message patterns without ICU. Loading ICU's
// number formatting (its i18n library, locale data and caches) for a "{done}/{total}"
// costs about 2 MiB of a frame that formats nothing else, so the common subset is
// done here and everything else goes to ICU with the same result.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <optional>
#include <span>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::l10n::detail {

// The text ICU's MessageFormat makes of `pattern` with these named arguments, or
// nullopt where that needs ICU: a quoted part, a style, a plural keyword other than
// "other", an offset, a numbered or missing argument, or a number outside 0..999
// (the numbers whose text is their bare digits in every catalogue language).
std::optional<QString> formatPlainMessage(QStringView pattern, std::span<const char16_t* const> names,
                                          std::span<const MessageArg> values);

}  // namespace korvella::l10n::detail
