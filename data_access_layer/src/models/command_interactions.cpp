/*
 * Builds the request bodies sent when a user runs a slash command or triggers a bot callback, and
 * turns them into JSON. Typed text becomes option values through InteractionDataOption::fromTyped;
 * forInvocation then joins those values with a snapshot of the command made by
 * OriginalCommandData::fromCommand. The toJson methods follow the same nesting, from the outer
 * body through its data to the snapshot and the options.
 */
#include "data_access_layer/src/models/command_interactions.h"

#include <QtCore/QString>

#include "data_access_layer/src/models/identifiers.h"

namespace korvella::models {

namespace command_interactions_detail {
template <class T> Json jsonList(const std::vector<T>& list) {
    Json arr = Json::array();
    for (const auto& e : list) arr.push_back(e.toJson());
    return arr;
}
} // namespace command_interactions_detail

// Converts what was typed into the JSON type the option declares. Only an integer option can fail,
// which gives nullopt. Neither `required` nor `choices` is consulted, so blank text for a string
// option gives an empty string.
std::optional<InteractionDataOption> InteractionDataOption::fromTyped(const CommandOption& option,
                                                                      const std::string& text) {
    QString trimmed = QString::fromStdString(text).trimmed();
    InteractionDataOption o{option.name, Json(), option.type};
    switch (option.type) {
    case BotCommandOptionType::int_: {
        bool ok = false;
        // `ok` turns false for empty text, for "1.5" and for numbers beyond 64 bits. It has to be
        // checked, since the returned 0 is also a valid input.
        qlonglong n = trimmed.toLongLong(&ok);
        if (!ok) return std::nullopt;
        o.value = int64_t(n);
        break;
    }
    // Anything but "true", in whatever case, counts as false: " TRUE " gives true, while "yes" and
    // "1" give false.
    case BotCommandOptionType::boolean: o.value = trimmed.toLower() == "true"; break;
    // Covers `string` and also `unknown`, so an option whose type was not recognised is sent as
    // trimmed text with type 255.
    default: o.value = trimmed.toStdString(); break;
    }
    return o;
}

Json InteractionDataOption::toJson() const {
    Json j = Json::object();
    j["name"] = name;
    j["value"] = value;
    j["type"] = wireValue(type);
    return j;
}

std::string InteractionDataOption::toString() const {
    return RecordText("InteractionDataOption").add("name", name).add("value", value).add("type", type).str();
}

Json OriginalCommandOption::toJson() const {
    Json j = Json::object();
    j["name"] = name;
    j["required"] = required;
    if (choices) {
        Json arr = Json::array();
        for (const auto& c : *choices) arr.push_back(c->toJson());
        j["choices"] = std::move(arr);
    }
    j["type"] = wireValue(type);
    return j;
}

std::string OriginalCommandOption::toString() const {
    return RecordText("OriginalCommandOption")
        .add("name", name).add("required", required).add("choices", choices).add("type", type).str();
}

// Copies the command into the form that is sent along with an invocation. Option descriptions are
// not carried over, and options that are absent stay absent instead of becoming an empty list.
OriginalCommandData OriginalCommandData::fromCommand(const BotCommand& c) {
    OriginalCommandData d;
    d.appId = c.appId;
    d.commandId = c.commandId;
    d.name = c.name;
    if (c.options) {
        std::vector<OriginalCommandOption> options;
        for (const auto& o : *c.options) {
            std::optional<std::vector<CommandOptionChoicePtr>> choices;
            if (o->choices) {
                // Makes the optional hold an empty list before the loop, so that an empty choice
                // list is not mistaken for an absent one.
                choices.emplace();
                // Each choice is built anew, so the snapshot's choices differ by identity from the
                // command's, although name and value are equal.
                for (const auto& ch : *o->choices)
                    choices->push_back(std::make_shared<const CommandOptionChoice>(CommandOptionChoice{ch->name, ch->value}));
            }
            options.push_back(OriginalCommandOption{o->name, o->required, std::move(choices), o->type});
        }
        d.options = std::move(options);
    }
    // A fixed number, not taken from `c.type`, whose code for a slash command is 3.
    d.type = 1;
    d.displayMode = c.displayMode;
    d.version = c.version;
    d.description = c.description;
    return d;
}

Json OriginalCommandData::toJson() const {
    Json j = Json::object();
    j["app_id"] = appId;
    j["command_id"] = commandId;
    j["name"] = name;
    if (options) j["options"] = command_interactions_detail::jsonList(*options);
    j["type"] = type;
    j["display_mode"] = wireValue(displayMode);
    j["version"] = version;
    rj::put(j, "description", description);
    return j;
}

std::string OriginalCommandData::toString() const {
    return RecordText("OriginalCommandData")
        .add("appId", appId).add("commandId", commandId).add("name", name).add("options", options)
        .add("type", type).add("displayMode", displayMode).add("version", version).add("description", description)
        .str();
}

Json InteractionDataBody::toJson() const {
    Json j = Json::object();
    j["command_id"] = commandId;
    j["name"] = name;
    j["application_command"] = applicationCommand.toJson();
    if (options) j["options"] = command_interactions_detail::jsonList(*options);
    j["version"] = version;
    return j;
}

std::string InteractionDataBody::toString() const {
    return RecordText("InteractionDataBody")
        .add("commandId", commandId).add("name", name).add("applicationCommand", applicationCommand)
        .add("options", options).add("version", version).str();
}

CommandInteractionsBody CommandInteractionsBody::forInvocation(
    const BotCommand& command, const std::string& channelId, const std::optional<std::string>& communityId,
    std::optional<std::vector<InteractionDataOption>> values) {
    // The id, name and version appear twice in the result, once here and once in the snapshot, and
    // both come from the same `command`, so they agree.
    InteractionDataBody data{command.commandId, command.name, OriginalCommandData::fromCommand(command),
                             std::move(values), command.version};
    // Each call requests a new id for the nonce and stores it as decimal text. The type is `slash`
    // whatever `command.type` says. The initialisers follow the field order of the struct, so
    // reordering its fields would put values in the wrong place.
    return CommandInteractionsBody{command.appId,      channelId, std::move(data), std::to_string(Snowflake::generateId()),
                                   BotCommandType::slash, communityId};
}

Json CommandInteractionsBody::toJson() const {
    Json j = Json::object();
    j["app_id"] = appId;
    j["channel_id"] = channelId;
    j["data"] = data.toJson();
    j["nonce"] = nonce;
    j["type"] = wireValue(type);
    rj::put(j, "community_id", communityId);
    return j;
}

std::string CommandInteractionsBody::toString() const {
    return RecordText("CommandInteractionsBody")
        .add("appId", appId).add("channelId", channelId).add("data", data).add("nonce", nonce).add("type", type)
        .add("communityId", communityId).str();
}

std::shared_ptr<SelectedSlashCommand> SelectedSlashCommand::copyWith(const Changes& c) const {
    auto r = std::make_shared<SelectedSlashCommand>();
    r->command = keepOr(c.command, command);
    // `bot` is a pointer, with null meaning none, while apply works on an optional; null is turned
    // into nullopt here and back into null on the next line. `this->` is required because the new
    // local `bot` already hides the member within its own initialiser.
    auto bot = c.bot.apply(this->bot ? std::optional(this->bot) : std::nullopt);
    r->bot = bot ? *bot : nullptr;
    r->selectedIndex = c.selectedIndex.apply(selectedIndex);
    r->errorText = c.errorText.apply(errorText);
    r->options = c.options.apply(options);
    return r;
}

Json RobotCallBackBody::toJson() const {
    Json j = Json::object();
    j["bot_id"] = botId;
    j["channel_id"] = channelId;
    rj::put(j, "community_id", communityId);
    j["message_id"] = messageId;
    rj::put(j, "data", data);
    return j;
}

std::string RobotCallBackBody::toString() const {
    return RecordText("RobotCallBackBody")
        .add("botId", botId).add("channelId", channelId).add("communityId", communityId)
        .add("messageId", messageId).add("data", data).str();
}

} // namespace korvella::models
