/*
 * Builds the use-count choices in a fixed order, with the translated infinity label first under
 * the value 0.
 */
#include "option_sheets.h"

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::components {

std::vector<SelectItem> maxUsesOptions() {
  std::vector<SelectItem> options{{0, l10n::tr().infinity()}};
  for (int n : {1, 10, 25, 50, 100}) options.push_back({n, QString::number(n)});
  return options;
}

}  // namespace korvella::components
