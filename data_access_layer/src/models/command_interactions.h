// Bodies the client posts when a user invokes a slash command or follows a
// bot callback, and the message input's state while filling in a command.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/bot_command.h"
#include "data_access_layer/src/models/record_support.h"

namespace korvella::models {

// Declared without its definition, which is enough for the shared_ptr in SelectedSlashCommand.
// Code that looks inside the bot record needs the full type.
struct RobotListResult;

// One typed option value. `value` is a JSON string, integer or boolean.
struct InteractionDataOption {
    std::string name;
    Json value;
    // Starts as string, unlike OriginalCommandOption::type, which starts as unknown. An option
    // built by hand for another kind of value has to set it along with `value`.
    BotCommandOptionType type = BotCommandOptionType::string;

    // The value as typed: trimmed; an `int_` option as a JSON integer, a
    // `boolean` one as true exactly for "true" in any case, others as text.
    // nullopt when an `int_` option's text is not an integer.
    static std::optional<InteractionDataOption> fromTyped(const CommandOption& option, const std::string& text);

    // An empty field keeps the current value. A `value` that is set but holds JSON null still
    // counts as a replacement.
    struct Changes {
        std::optional<std::string> name;
        std::optional<Json> value;
        std::optional<BotCommandOptionType> type;
    };
    InteractionDataOption copyWith(const Changes& c) const {
        // The braces fill the fields by position, so the list must follow their declaration order.
        // The same holds for the other inline copyWith bodies here. Where neighbours share a type,
        // as appId and channelId do in CommandInteractionsBody, a swap still compiles and puts the
        // values in the wrong fields.
        return {keepOr(c.name, name), keepOr(c.value, value), keepOr(c.type, type)};
    }

    Json toJson() const;
    bool operator==(const InteractionDataOption&) const = default;
    // The JSON value goes in as its serialized text. The integer 5 gives the text 5 and the string
    // "5" gives the text with its quotes, so the two feed different input to the hash, just as ==
    // tells them apart.
    size_t hash() const { return hashFields("InteractionDataOption", name, value.dump(), type); }
    std::string toString() const;
};

struct OriginalCommandOption {
    std::string name;
    bool required = false;
    // Choices with the same content but in different instances make two options unequal. This
    // reaches up through the defaulted == of OriginalCommandData, InteractionDataBody and
    // CommandInteractionsBody, which compare member by member.
    std::optional<std::vector<CommandOptionChoicePtr>> choices;  // elements compare by identity
    BotCommandOptionType type = BotCommandOptionType::unknown;

    Json toJson() const;
    bool operator==(const OriginalCommandOption&) const = default;
    struct Changes {
        std::optional<std::string> name;
        std::optional<bool> required;
        // Nullable is used where the field itself may be null: a plain optional has no spare state
        // to tell "set to null" from "keep".
        Nullable<std::vector<CommandOptionChoicePtr>> choices;
        std::optional<BotCommandOptionType> type;
    };
    OriginalCommandOption copyWith(const Changes& c) const {
        return {keepOr(c.name, name), keepOr(c.required, required), c.choices.apply(choices), keepOr(c.type, type)};
    }
    std::string toString() const;
};

struct OriginalCommandData {
    std::string appId;
    std::string commandId;
    std::string name;
    // Null and an empty list are different states, and == tells them apart.
    std::optional<std::vector<OriginalCommandOption>> options;
    int type = 1;
    BotCommandDisplayMode displayMode = BotCommandDisplayMode::normal;
    std::string version;
    std::optional<std::string> description;

    // The definition as the client knows it (choices copied one by one).
    static OriginalCommandData fromCommand(const BotCommand& command);
    struct Changes {
        std::optional<std::string> appId, commandId, name;
        // The list is replaced as a whole. To alter one option, copy the list, change the element
        // with its own copyWith and pass the new list.
        Nullable<std::vector<OriginalCommandOption>> options;
        std::optional<int> type;
        std::optional<BotCommandDisplayMode> displayMode;
        std::optional<std::string> version;
        Nullable<std::string> description;
    };
    OriginalCommandData copyWith(const Changes& c) const {
        return {keepOr(c.appId, appId),          keepOr(c.commandId, commandId), keepOr(c.name, name),
                c.options.apply(options),        keepOr(c.type, type),           keepOr(c.displayMode, displayMode),
                keepOr(c.version, version),      c.description.apply(description)};
    }
    Json toJson() const;
    bool operator==(const OriginalCommandData&) const = default;
    std::string toString() const;
};

struct InteractionDataBody {
    std::string commandId;
    std::string name;
    // The definition carries its own commandId, name and version beside those of this body.
    // Nothing in the struct ties the two sets together: copyWith with a new version changes the
    // outer one and leaves applicationCommand.version as it was.
    OriginalCommandData applicationCommand;
    std::optional<std::vector<InteractionDataOption>> options;
    std::string version;

    struct Changes {
        std::optional<std::string> commandId, name;
        std::optional<OriginalCommandData> applicationCommand;
        Nullable<std::vector<InteractionDataOption>> options;
        std::optional<std::string> version;
    };
    InteractionDataBody copyWith(const Changes& c) const {
        return {keepOr(c.commandId, commandId), keepOr(c.name, name),
                keepOr(c.applicationCommand, applicationCommand), c.options.apply(options),
                keepOr(c.version, version)};
    }

    Json toJson() const;
    bool operator==(const InteractionDataBody&) const = default;
    std::string toString() const;
};

struct CommandInteractionsBody {
    std::string appId;
    std::string channelId;
    InteractionDataBody data;
    // Takes part in ==, so two invocations of the same command with the same values are unequal
    // once their nonces differ. copyWith carries the nonce over unless Changes supplies one.
    std::string nonce;
    BotCommandType type = BotCommandType::slash;
    std::optional<std::string> communityId;

    struct Changes {
        std::optional<std::string> appId, channelId;
        std::optional<InteractionDataBody> data;
        std::optional<std::string> nonce;
        std::optional<BotCommandType> type;
        Nullable<std::string> communityId;
    };
    CommandInteractionsBody copyWith(const Changes& c) const {
        return {keepOr(c.appId, appId), keepOr(c.channelId, channelId), keepOr(c.data, data),
                keepOr(c.nonce, nonce), keepOr(c.type, type),           c.communityId.apply(communityId)};
    }

    // The body of one invocation; the nonce is a new snowflake in decimal.
    static CommandInteractionsBody forInvocation(const BotCommand& command, const std::string& channelId,
                                                 const std::optional<std::string>& communityId,
                                                 std::optional<std::vector<InteractionDataOption>> values);
    Json toJson() const;
    bool operator==(const CommandInteractionsBody&) const = default;
    std::string toString() const;
};

// The message input's chosen command. Compared by identity; `options` is
// assigned in place once the values pass validation.
struct SelectedSlashCommand {
    // Held by value, so the selection has its own BotCommand object, while `bot` shares ownership
    // of a record it can't modify.
    BotCommand command;
    std::shared_ptr<const RobotListResult> bot;
    std::optional<int64_t> selectedIndex;
    std::optional<std::string> errorText;
    // Because the assignment is done in place, whoever shares this object sees the new values
    // without being handed a copy.
    std::optional<std::vector<InteractionDataOption>> options;

    struct Changes {
        std::optional<BotCommand> command;
        Nullable<std::shared_ptr<const RobotListResult>> bot;
        Nullable<int64_t> selectedIndex;
        Nullable<std::string> errorText;
        Nullable<std::vector<InteractionDataOption>> options;
    };
    // Returns a separate object. With identity as the comparison, the result is a different
    // selection even when Changes is empty, and assigning `options` on it leaves the original
    // alone.
    std::shared_ptr<SelectedSlashCommand> copyWith(const Changes& c) const;
};

struct RobotCallBackBody {
    std::string botId;
    std::string channelId;
    std::optional<std::string> communityId;
    std::string messageId;
    std::optional<std::string> data;

    // communityId and data can be cleared as well as replaced; the three plain optional ids can
    // only be replaced or kept.
    struct Changes {
        std::optional<std::string> botId, channelId;
        Nullable<std::string> communityId;
        std::optional<std::string> messageId;
        Nullable<std::string> data;
    };
    RobotCallBackBody copyWith(const Changes& c) const {
        return {keepOr(c.botId, botId), keepOr(c.channelId, channelId), c.communityId.apply(communityId),
                keepOr(c.messageId, messageId), c.data.apply(data)};
    }

    Json toJson() const;
    bool operator==(const RobotCallBackBody&) const = default;
    std::string toString() const;
};

} // namespace korvella::models
