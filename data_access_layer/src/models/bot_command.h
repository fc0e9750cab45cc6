// A bot's command (slash command, web page or mini program) and its options.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/record_support.h"

namespace korvella::models {

enum class BotCommandType : std::uint8_t { miniProgram = 0, h5 = 1, unuse = 2, slash = 3, unknown = 255 };
enum class BotCommandScope : std::uint8_t { all = 0, directMessage = 1, administrators = 2, community = 3 };
enum class BotCommandOptionType : std::uint8_t { string = 3, int_ = 4, boolean = 5, unknown = 255 };
enum class BotCommandDisplayMode : std::uint8_t { normal = 0, commonly = 1, unknown = 255 };

// Wire numbers; the "FromValue" forms apply the fallbacks (`unknown`, `all`).
BotCommandType botCommandTypeFromValue(const Json& v) noexcept;
BotCommandScope botCommandScopeFromValue(const Json& v) noexcept;
BotCommandOptionType botCommandOptionTypeFromValue(const Json& v) noexcept;
// No fallback: nullopt for anything outside 0, 1, 255.
std::optional<BotCommandDisplayMode> botCommandDisplayModeFromValue(const Json& v) noexcept;
template <class E> constexpr int wireValue(E e) noexcept { return static_cast<int>(e); }

std::string toString(BotCommandType t);
std::string toString(BotCommandScope s);
std::string toString(BotCommandOptionType t);
std::string toString(BotCommandDisplayMode m);

// One permitted value of an option. Compared by identity.
struct CommandOptionChoice {
    std::string name;
    Json value;  // string, number or boolean; never null

    static std::shared_ptr<const CommandOptionChoice> fromJson(const Json& j);
    Json toJson() const;
    std::string toString() const;
};
using CommandOptionChoicePtr = std::shared_ptr<const CommandOptionChoice>;

// One option of a slash command. Compared by identity.
struct CommandOption {
    std::string name;
    bool required = false;
    BotCommandOptionType type = BotCommandOptionType::unknown;
    std::optional<std::vector<CommandOptionChoicePtr>> choices;
    std::optional<std::string> description;

    static std::shared_ptr<const CommandOption> fromJson(const Json& j);
    Json toJson() const;
    std::string toString() const;
};
using CommandOptionPtr = std::shared_ptr<const CommandOption>;

// The address a web-page or mini-program command opens.
struct Content {
    std::optional<std::string> url;

    static Content fromJson(const Json& j);
    Json toJson() const;
    bool operator==(const Content&) const = default;
    size_t hash() const { return hashFields("Content", url); }
    std::string toString() const;
};

// Reads "options": absent, null or a non-array gives nullopt; required
// options come first, each group in the order received.
std::optional<std::vector<CommandOptionPtr>> optionsFrom(const Json* value);

struct BotCommand {
    std::string commandId;
    std::string name;
    BotCommandScope visibleLevel = BotCommandScope::all;
    BotCommandType type = BotCommandType::unknown;
    std::optional<std::string> description;
    std::optional<Content> content;
    std::string appId;
    std::optional<std::string> icon;
    std::optional<std::string> appName;
    std::optional<std::vector<CommandOptionPtr>> options;  // elements compare by identity
    BotCommandDisplayMode displayMode = BotCommandDisplayMode::normal;
    std::string version;

    struct Changes {
        std::optional<std::string> commandId;
        std::optional<std::string> name;
        std::optional<BotCommandScope> visibleLevel;
        std::optional<BotCommandType> type;
        Nullable<std::string> description;
        Nullable<Content> content;
        std::optional<std::string> appId;
        Nullable<std::string> icon;
        Nullable<std::string> appName;
        Nullable<std::vector<CommandOptionPtr>> options;
        std::optional<BotCommandDisplayMode> displayMode;
        std::optional<std::string> version;
    };
    BotCommand copyWith(const Changes& c) const;

    static BotCommand fromJson(const Json& j);
    Json toJson() const;
    bool operator==(const BotCommand&) const = default;
    size_t hash() const;
    std::string toString() const;
};

} // namespace korvella::models
