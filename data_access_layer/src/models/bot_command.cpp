/*
 * Decodes bot commands from JSON into records and writes them back. BotCommand::fromJson drives
 * the work: it sends enum numbers through wireInt and the FromValue functions, and hands nested
 * objects to Content and, by way of optionsFrom, to CommandOption and CommandOptionChoice. An
 * error in a nested record throws and so fails the whole command, while an unrecognised enum
 * number becomes a fallback member, except in "display_mode", where it throws. Options and choices
 * are shared const objects compared by pointer, which matters to both copyWith and hash.
 */
#include "data_access_layer/src/models/bot_command.h"

namespace korvella::models {

namespace bot_command_detail {
// Turns a JSON number into an integer that the FromValue functions compare with their codes, or
// gives nothing when it is not a whole number. The final range check belongs to those callers: -1
// comes back as -1 and they turn it down. Text such as "3" gives nothing.
std::optional<int64_t> wireInt(const Json& v) {
    // Unsigned values are tested first because is_number_integer is true for them as well. Read as
    // int64_t, 2^64-1 would come out as -1; here anything above 255 gives nothing.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        return u <= 255 ? std::optional<int64_t>(int64_t(u)) : std::nullopt;
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The bounds come before the cast because converting a double that does not fit int64_t is
        // undefined behaviour; NaN fails them too. 3.0 is accepted as 3, while 3.5 is refused
        // because the cast gives 3 and the comparison fails.
        if (d >= -1 && d <= 256 && d == double(int64_t(d))) return int64_t(d);
    }
    return std::nullopt;
}
// "visible_level", "type" and the option "type" must be given.
const Json& requireEnumValue(const Json& obj, std::string_view key, const char* supported) {
    // The reference handed back is the value found in `obj`, so it may be used only while `obj`
    // lives.
    const Json* v = rj::find(obj, key);
    if (!v)
        throw RecordDecodeError(DecodeErrorKind::Argument, std::string(key),
                                std::string("A value must be provided. Supported values: ") + supported);
    return *v;
}
} // namespace bot_command_detail

BotCommandType botCommandTypeFromValue(const Json& v) noexcept {
    auto n = bot_command_detail::wireInt(v);
    // 255 is not listed, yet it still ends as `unknown`, the member with that code, through the
    // fallback below.
    if (n && (*n == 0 || *n == 1 || *n == 2 || *n == 3)) return static_cast<BotCommandType>(*n);
    return BotCommandType::unknown;
}
BotCommandScope botCommandScopeFromValue(const Json& v) noexcept {
    auto n = bot_command_detail::wireInt(v);
    // The number behind a fallback is not kept: 7 reads as `all`, and toJson then writes 0.
    if (n && *n >= 0 && *n <= 3) return static_cast<BotCommandScope>(*n);
    return BotCommandScope::all;
}
BotCommandOptionType botCommandOptionTypeFromValue(const Json& v) noexcept {
    auto n = bot_command_detail::wireInt(v);
    // The range follows the enumerators from string (3) to boolean (5). A new option type outside
    // it would read as `unknown` until this test is widened.
    if (n && *n >= 3 && *n <= 5) return static_cast<BotCommandOptionType>(*n);
    return BotCommandOptionType::unknown;
}
std::optional<BotCommandDisplayMode> botCommandDisplayModeFromValue(const Json& v) noexcept {
    auto n = bot_command_detail::wireInt(v);
    // Returning nothing instead of `unknown` lets BotCommand::fromJson tell an unsupported number
    // from a 255 that was really sent.
    if (n && (*n == 0 || *n == 1 || *n == 255)) return static_cast<BotCommandDisplayMode>(*n);
    return std::nullopt;
}

std::string toString(BotCommandType t) {
    switch (t) {
    case BotCommandType::miniProgram: return "BotCommandType.miniProgram";
    case BotCommandType::h5: return "BotCommandType.h5";
    case BotCommandType::unuse: return "BotCommandType.unuse";
    case BotCommandType::slash: return "BotCommandType.slash";
    // Leaves the switch for the shared return below, which also serves a value cast from a number
    // that has no enumerator.
    case BotCommandType::unknown: break;
    }
    return "BotCommandType.unknown";
}
std::string toString(BotCommandScope s) {
    switch (s) {
    case BotCommandScope::all: return "BotCommandScope.all";
    case BotCommandScope::directMessage: return "BotCommandScope.directMessage";
    case BotCommandScope::administrators: return "BotCommandScope.administrators";
    case BotCommandScope::community: return "BotCommandScope.community";
    }
    return "BotCommandScope.all";
}
std::string toString(BotCommandOptionType t) {
    switch (t) {
    case BotCommandOptionType::string: return "BotCommandOptionType.string";
    // The text drops the underscore that the enumerator carries only because `int` is a C++
    // keyword.
    case BotCommandOptionType::int_: return "BotCommandOptionType.int";
    case BotCommandOptionType::boolean: return "BotCommandOptionType.boolean";
    case BotCommandOptionType::unknown: break;
    }
    return "BotCommandOptionType.unknown";
}
std::string toString(BotCommandDisplayMode m) {
    switch (m) {
    case BotCommandDisplayMode::normal: return "BotCommandDisplayMode.normal";
    case BotCommandDisplayMode::commonly: return "BotCommandDisplayMode.commonly";
    case BotCommandDisplayMode::unknown: break;
    }
    return "BotCommandDisplayMode.unknown";
}

CommandOptionChoicePtr CommandOptionChoice::fromJson(const Json& j) {
    rj::expectObject(j, "");
    auto c = std::make_shared<CommandOptionChoice>();
    c->name = rj::requireString(j, "name");
    const Json* v = rj::find(j, "value");
    if (!v) rj::throwType("value", "a value", Json());
    // Kept as raw JSON, so a choice sent as the number 5 is written back as a number and not as
    // text.
    c->value = *v;
    return c;
}
Json CommandOptionChoice::toJson() const {
    Json j = Json::object();
    j["name"] = name;
    j["value"] = value;
    return j;
}
std::string CommandOptionChoice::toString() const {
    return RecordText("CommandOptionChoice").add("name", name).add("value", value).str();
}

CommandOptionPtr CommandOption::fromJson(const Json& j) {
    rj::expectObject(j, "");
    auto o = std::make_shared<CommandOption>();
    o->name = rj::requireString(j, "name");
    const Json* req = rj::find(j, "required");
    // A missing flag is an error and does not default to false, because optionsFrom orders the
    // options by it. The empty Json stands for the missing value in the error.
    if (!req || !req->is_boolean()) rj::throwType("required", "boolean", req ? *req : Json());
    o->required = req->get<bool>();
    o->type = botCommandOptionTypeFromValue(bot_command_detail::requireEnumValue(j, "type", "3, 4, 5, 255"));
    o->choices = rj::optObjectList(j, "choices", [](const Json& e) { return CommandOptionChoice::fromJson(e); });
    o->description = rj::optString(j, "description");
    return o;
}
Json CommandOption::toJson() const {
    Json j = Json::object();
    j["name"] = name;
    j["required"] = required;
    j["type"] = wireValue(type);
    // Absent choices leave the key out, whereas an empty list is written as an empty array, so the
    // two stay distinct.
    if (choices) {
        Json arr = Json::array();
        for (const auto& c : *choices) arr.push_back(c->toJson());
        j["choices"] = std::move(arr);
    }
    rj::put(j, "description", description);
    return j;
}
std::string CommandOption::toString() const {
    return RecordText("CommandOption")
        .add("name", name).add("required", required).add("type", type)
        .add("choices", choices).add("description", description).str();
}

Content Content::fromJson(const Json& j) {
    rj::expectObject(j, "");
    return Content{rj::optString(j, "url")};
}
Json Content::toJson() const {
    Json j = Json::object();
    rj::put(j, "url", url);
    return j;
}
std::string Content::toString() const { return RecordText("Content").add("url", url).str(); }

// Splits the options into two lists and joins them, so the order within each group survives.
// Received as a (optional), b (required), c (optional), d (required), they come out as b, d, a, c.
// An empty array gives an empty list, not nullopt. One bad element throws and no partial list is
// returned.
std::optional<std::vector<CommandOptionPtr>> optionsFrom(const Json* value) {
    if (!value || !value->is_array()) return std::nullopt;
    std::vector<CommandOptionPtr> required, optional;
    for (size_t i = 0; i < value->size(); ++i) {
        const Json& el = (*value)[i];
        // The index is the position in the received array, before reordering, so an error points
        // at the element as it was sent.
        std::string path = "options[" + std::to_string(i) + "]";
        if (!el.is_object()) rj::throwType(path, "object", el);
        auto o = decodeNested(path, [&] { return CommandOption::fromJson(el); });
        (o->required ? required : optional).push_back(std::move(o));
    }
    // Copies only the shared pointers; the option objects themselves are not duplicated.
    required.insert(required.end(), optional.begin(), optional.end());
    return required;
}

BotCommand BotCommand::fromJson(const Json& j) {
    rj::expectObject(j, "");
    BotCommand c;
    c.commandId = rj::requireString(j, "command_id");
    c.name = rj::requireString(j, "name");
    c.visibleLevel = botCommandScopeFromValue(bot_command_detail::requireEnumValue(j, "visible_level", "0, 1, 2, 3"));
    c.type = botCommandTypeFromValue(bot_command_detail::requireEnumValue(j, "type", "0, 1, 2, 3, 255"));
    c.description = rj::optString(j, "description");
    if (const Json* content = rj::optObject(j, "content"))
        c.content = decodeNested("content", [&] { return Content::fromJson(*content); });
    c.appId = rj::stringOr(j, "app_id");
    c.icon = rj::optString(j, "icon");
    c.appName = rj::optString(j, "app_name");
    c.options = optionsFrom(rj::find(j, "options"));
    // Without the key, `displayMode` keeps its default, `normal`. A value that is present must be
    // 0, 1 or 255: both 5 and the text "1" throw.
    if (const Json* mode = rj::find(j, "display_mode")) {
        auto m = botCommandDisplayModeFromValue(*mode);
        // A string is reported as its bare text because dump() would put quotes round it.
        if (!m) rj::throwUnsupported("display_mode", mode->is_string() ? mode->get<std::string>() : mode->dump(),
                                     {"0", "1", "255"});
        c.displayMode = *m;
    }
    c.version = rj::stringOr(j, "version");
    return c;
}

Json BotCommand::toJson() const {
    Json j = Json::object();
    j["command_id"] = commandId;
    j["name"] = name;
    j["visible_level"] = wireValue(visibleLevel);
    j["type"] = wireValue(type);
    rj::put(j, "description", description);
    if (content) j["content"] = content->toJson();
    j["app_id"] = appId;
    rj::put(j, "icon", icon);
    rj::put(j, "app_name", appName);
    if (options) {
        Json arr = Json::array();
        for (const auto& o : *options) arr.push_back(o->toJson());
        j["options"] = std::move(arr);
    }
    j["display_mode"] = wireValue(displayMode);
    j["version"] = version;
    return j;
}

// Builds a new record field by field, so a field added to BotCommand must be added here too or the
// copy silently gets its default. Fields that may be empty use apply, since an empty std::optional
// in Changes already means "keep" and could not ask for clearing. Kept options share their
// pointers, so a copy with no changes still equals the original.
BotCommand BotCommand::copyWith(const Changes& c) const {
    BotCommand r;
    r.commandId = keepOr(c.commandId, commandId);
    r.name = keepOr(c.name, name);
    r.visibleLevel = keepOr(c.visibleLevel, visibleLevel);
    r.type = keepOr(c.type, type);
    r.description = c.description.apply(description);
    r.content = c.content.apply(content);
    r.appId = keepOr(c.appId, appId);
    r.icon = c.icon.apply(icon);
    r.appName = c.appName.apply(appName);
    r.options = c.options.apply(options);
    r.displayMode = keepOr(c.displayMode, displayMode);
    r.version = keepOr(c.version, version);
    return r;
}

size_t BotCommand::hash() const {
    size_t optionsHash = 0;
    // Hashes the option pointers, not their contents, to agree with operator==, which compares
    // shared pointers by address. Two commands decoded from the same JSON with options are
    // therefore unequal. Absent and empty options both give 0 here, which is allowed: equal
    // records must share a hash, unequal ones may.
    if (options)
        for (const auto& o : *options) hashCombine(optionsHash, std::hash<const void*>{}(o.get()));
    return hashFields("BotCommand", commandId, name, visibleLevel, type, description, content, appId, icon, appName,
                      optionsHash, displayMode, version);
}

std::string BotCommand::toString() const {
    return RecordText("BotCommand")
        .add("commandId", commandId).add("name", name).add("visibleLevel", visibleLevel).add("type", type)
        .add("description", description).add("content", content).add("appId", appId).add("icon", icon)
        .add("appName", appName).add("options", options).add("displayMode", displayMode).add("version", version)
        .str();
}

} // namespace korvella::models
