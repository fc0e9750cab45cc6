#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvella::models {

// Bit values of the voice settings' flags. Stored by index: keep the order.
enum class Voice : std::uint8_t { videoMembers };
constexpr std::int64_t voiceValue(Voice v) noexcept {
  switch (v) {
    case Voice::videoMembers:
      return 1;
  }
  return 0;
}

// Bit values of the notification settings' flags. Stored by index: keep the order.
enum class AppNotification : std::uint8_t { notification, system, community, circle };
constexpr std::int64_t appNotificationValue(AppNotification n) noexcept {
  switch (n) {
    case AppNotification::notification:
      return 1;
    case AppNotification::system:
      return 2;
    case AppNotification::community:
      return 4;
    case AppNotification::circle:
      return 8;
  }
  return 0;
}

// Setting or clearing one bit of a flags integer; the other bits are kept.
constexpr std::int64_t withFlagBit(std::int64_t flags, std::int64_t bit, bool on) noexcept {
  return on ? (flags | bit) : (flags & ~bit);
}
constexpr bool hasFlagBit(std::int64_t flags, std::int64_t bit) noexcept { return (flags & bit) == bit && bit != 0; }

// How a wallet is imported. Stored by index: keep the order.
enum class ImportMethodEnum : std::uint8_t { importMnemonic, importPrivatekey };
std::string_view importMethodEnumName(ImportMethodEnum m) noexcept;
std::string_view importMethodEnumRouteForm(ImportMethodEnum m) noexcept;
std::optional<ImportMethodEnum> importMethodEnumFromRouteForm(std::string_view s) noexcept;

// Which part of a wallet its secrets page opens on. Stored by index: keep the order.
enum class OpenWalletTagEnum : std::uint8_t { addressTag, privateKeyTag, mnemonicTag };
std::string_view openWalletTagEnumName(OpenWalletTagEnum t) noexcept;
std::string_view openWalletTagEnumRouteForm(OpenWalletTagEnum t) noexcept;
std::optional<OpenWalletTagEnum> openWalletTagEnumFromRouteForm(std::string_view s) noexcept;

// Answer mode of a question; the JSON carries the member's name, anything else is `unknown`.
enum class QuestionType : std::uint8_t { radio, checkbox, unknown };
std::string_view questionTypeName(QuestionType t) noexcept;
QuestionType questionTypeFromName(std::string_view s) noexcept;

// "Enum.member" text forms, for logs.
std::string toString(Voice v);
std::string toString(AppNotification n);
std::string toString(ImportMethodEnum m);
std::string toString(OpenWalletTagEnum t);
std::string toString(QuestionType t);

}  // namespace korvella::models
