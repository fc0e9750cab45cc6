/*
 * Translates small enums to and from text. Names repeat the enumerator spelling, route forms are
 * hyphenated, and toString puts the type name in front. The route parsers search by calling the
 * forward functions, so each route spelling is kept in one place.
 */
#include "data_access_layer/src/models/other_enums.h"

namespace korvella::models {

// With only two methods a single test is enough; a third enumerator would wrongly share the second
// name until this is extended.
std::string_view importMethodEnumName(ImportMethodEnum m) noexcept {
  return m == ImportMethodEnum::importMnemonic ? "importMnemonic" : "importPrivatekey";
}
std::string_view importMethodEnumRouteForm(ImportMethodEnum m) noexcept {
  return m == ImportMethodEnum::importMnemonic ? "import-mnemonic" : "import-privatekey";
}
std::optional<ImportMethodEnum> importMethodEnumFromRouteForm(std::string_view s) noexcept {
  // The match is exact: "import-mnemonic" is found, but the enumerator name "importMnemonic" gives
  // nullopt. A new method must join this list to be parsed.
  for (auto m : {ImportMethodEnum::importMnemonic, ImportMethodEnum::importPrivatekey})
    if (importMethodEnumRouteForm(m) == s) return m;
  return std::nullopt;
}

std::string_view openWalletTagEnumName(OpenWalletTagEnum t) noexcept {
  switch (t) {
    case OpenWalletTagEnum::addressTag:
      return "addressTag";
    case OpenWalletTagEnum::privateKeyTag:
      return "privateKeyTag";
    case OpenWalletTagEnum::mnemonicTag:
      return "mnemonicTag";
  }
  // Reached only by a value outside the three cases, which then reads as addressTag.
  return "addressTag";
}
std::string_view openWalletTagEnumRouteForm(OpenWalletTagEnum t) noexcept {
  switch (t) {
    case OpenWalletTagEnum::addressTag:
      return "address-tag";
    case OpenWalletTagEnum::privateKeyTag:
      return "private-key-tag";
    case OpenWalletTagEnum::mnemonicTag:
      return "mnemonic-tag";
  }
  return "address-tag";
}
std::optional<OpenWalletTagEnum> openWalletTagEnumFromRouteForm(std::string_view s) noexcept {
  // The list must hold each tag that should be readable from a route.
  for (auto t : {OpenWalletTagEnum::addressTag, OpenWalletTagEnum::privateKeyTag, OpenWalletTagEnum::mnemonicTag})
    if (openWalletTagEnumRouteForm(t) == s) return t;
  return std::nullopt;
}

std::string_view questionTypeName(QuestionType t) noexcept {
  switch (t) {
    case QuestionType::radio:
      return "radio";
    case QuestionType::checkbox:
      return "checkbox";
    case QuestionType::unknown:
      return "unknown";
  }
  return "unknown";
}
// Never fails: unrecognised text, including "Radio" with a capital, becomes unknown, so callers
// get no separate error signal.
QuestionType questionTypeFromName(std::string_view s) noexcept {
  if (s == "radio") return QuestionType::radio;
  if (s == "checkbox") return QuestionType::checkbox;
  return QuestionType::unknown;
}

// The argument is ignored, so the text is the same for each value.
std::string toString(Voice) { return "Voice.videoMembers"; }
std::string toString(AppNotification n) {
  switch (n) {
    case AppNotification::notification:
      return "AppNotification.notification";
    case AppNotification::system:
      return "AppNotification.system";
    case AppNotification::community:
      return "AppNotification.community";
    case AppNotification::circle:
      return "AppNotification.circle";
  }
  return "AppNotification.notification";
}
// The view is converted to std::string first because + does not join a literal and a string_view.
std::string toString(ImportMethodEnum m) { return "ImportMethodEnum." + std::string(importMethodEnumName(m)); }
std::string toString(OpenWalletTagEnum t) { return "OpenWalletTagEnum." + std::string(openWalletTagEnumName(t)); }
std::string toString(QuestionType t) { return "QuestionType." + std::string(questionTypeName(t)); }

}  // namespace korvella::models
