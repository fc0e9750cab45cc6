// Bot commands and the bodies of their invocations.
#include <gtest/gtest.h>

#include "data_access_layer/src/models/bot_command.h"
#include "data_access_layer/src/models/command_interactions.h"

using namespace korvella;
using namespace korvella::models;

namespace {

// Splices extra as raw members in front of the closing brace. A member that repeats a base key
// ends up in the text twice and the parser keeps the last one, so `"type":7` overrides the default
// type 3 and a case can break a required field without writing the whole document.
Json command(const std::string& extra = "") {
    return Json::parse(R"({"command_id":"c1","name":"roll","visible_level":0,"type":3)" +
                       (extra.empty() ? "" : "," + extra) + "}");
}

// A case with a check must decode and is handed the command. A case with a null check must throw
// RecordDecodeError with the given text somewhere in what().
TEST(BotCommand, DecodeTable) {
    struct Case {
        std::string extra;
        std::function<void(const BotCommand&)> check;  // null: must fail
        // Matched as a part of what(), so a case can give a bare field path such as
        // options[0].required or a longer piece of the sentence.
        std::string error = {};
    };
    const std::vector<Case> cases = {
        {"", [](const BotCommand& c) {
             // Members missing from the input take defaults, and toJson writes those defaults out,
             // so the encoded form has more keys than the decoded one.
             EXPECT_EQ(c.appId, "");
             EXPECT_EQ(c.version, "");
             EXPECT_EQ(c.displayMode, BotCommandDisplayMode::normal);
             // The dump is compared as text, which pins the key order as well as the values.
             // Options, content and description were absent and get no key.
             EXPECT_EQ(c.toJson().dump(),
                       R"({"command_id":"c1","name":"roll","visible_level":0,"type":3,"app_id":"","display_mode":0,"version":""})");
         }},
        {R"("visible_level":9,"type":7)", [](const BotCommand& c) {
             // A number outside 0 to 3 falls back to all, while null for the same field fails the
             // decode further down.
             EXPECT_EQ(c.visibleLevel, BotCommandScope::all);
             EXPECT_EQ(c.type, BotCommandType::unknown);
             // The number that came in is not kept: 7 decodes to unknown and is written back as
             // 255.
             EXPECT_EQ(c.toJson()["type"], 255);
         }},
        {R"("visible_level":"x")", [](const BotCommand& c) { EXPECT_EQ(c.visibleLevel, BotCommandScope::all); }},
        {R"("display_mode":null)", [](const BotCommand& c) { EXPECT_EQ(c.displayMode, BotCommandDisplayMode::normal); }},
        {R"("display_mode":255)", [](const BotCommand& c) { EXPECT_EQ(c.displayMode, BotCommandDisplayMode::unknown); }},
        {R"("display_mode":7)", nullptr, "`7` is not one of the supported values: 0, 1, 255"},
        {R"("display_mode":"1")", nullptr, "display_mode"},
        {R"("visible_level":null)", nullptr, "A value must be provided. Supported values: 0, 1, 2, 3"},
        {R"("options":"x")", [](const BotCommand& c) { EXPECT_FALSE(c.options); }},
        {R"("options":{})", [](const BotCommand& c) { EXPECT_FALSE(c.options); }},
        {R"("options":[])", [](const BotCommand& c) { EXPECT_EQ(c.toJson()["options"], Json::array()); }},
        {R"("options":[1])", nullptr, "options[0]"},
        {R"("options":[{"name":"a","required":"yes","type":3}])", nullptr, "options[0].required"},
        {R"("content":{})", [](const BotCommand& c) { EXPECT_EQ(c.toJson()["content"], Json::object()); }},
        {R"("content":"u")", nullptr, "content"},
        {R"("app_id":5)", nullptr, "app_id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        if (c.check) {
            c.check(BotCommand::fromJson(command(c.extra)));
        } else {
            // A plain try block is used because the message has to be looked at; a decode that
            // returns normally is reported by ADD_FAILURE.
            try {
                BotCommand::fromJson(command(c.extra));
                ADD_FAILURE() << "decoded";
            } catch (const RecordDecodeError& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
        }
    }
    // Written out in full because command() supplies visible_level, and this input has to lack it.
    EXPECT_THROW(BotCommand::fromJson(Json::parse(R"({"command_id":"c","name":"n","type":3})")), RecordDecodeError);
}

TEST(BotCommand, RequiredOptionsComeFirstAndCompareByIdentity) {
    // The options arrive as a, b, c, d with only b and d required, so both groups have two members
    // and a change of order inside a group would show.
    auto c = BotCommand::fromJson(command(
        R"("options":[{"name":"a","required":false,"type":3},{"name":"b","required":true,"type":4},)"
        R"({"name":"c","required":false,"type":5,"choices":[{"name":"x","value":0},{"name":"y","value":false}]},)"
        R"({"name":"d","required":true,"type":9}])"));
    std::vector<std::string> names;
    for (const auto& o : *c.options) names.push_back(o->name);
    // Required options move to the front and the order within each group stays: b and d, then a
    // and c.
    EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "a", "c"}));
    // Index 1 is d after the reordering; its type 9 has no known meaning and does not fail the
    // decode.
    EXPECT_EQ((*c.options)[1]->type, BotCommandOptionType::unknown);

    auto back = BotCommand::fromJson(c.toJson());
    // Decoding the already sorted options again leaves them in place, so the JSON is stable over a
    // round trip.
    EXPECT_EQ(back.toJson(), c.toJson());
    // The JSON is equal but the commands are not, because separately decoded options are different
    // objects and are compared by identity.
    EXPECT_NE(back, c);
    // Without options nothing is compared by identity, so two decodes are equal and must then have
    // the same hash.
    EXPECT_EQ(BotCommand::fromJson(command()), BotCommand::fromJson(command()));
    EXPECT_EQ(BotCommand::fromJson(command()).hash(), BotCommand::fromJson(command()).hash());
    EXPECT_EQ(c.copyWith({.options = kClear}).options, std::nullopt);

    // A choice needs a value: null and a missing key both fail, while 0 and false were accepted
    // above.
    EXPECT_THROW(CommandOptionChoice::fromJson(Json::parse(R"({"name":"x","value":null})")), RecordDecodeError);
    EXPECT_THROW(CommandOptionChoice::fromJson(Json::parse(R"({"name":"x"})")), RecordDecodeError);
}

TEST(CommandInteractions, InvocationBody) {
    auto c = BotCommand::fromJson(command(
        R"("app_id":"app","version":"2","description":"Roll dice",)"
        R"("options":[{"name":"n","required":true,"type":4,"description":"count"},{"name":"loud","required":false,"type":5},)"
        R"({"name":"text","required":false,"type":3,"choices":[{"name":"a","value":"A"}]}])"));
    std::vector<InteractionDataOption> values;
    // The numbers are positions in the decoded list, where n comes first as the required one.
    // Outer spaces are trimmed, so " 42 " becomes 42, and "TRUE" is read without regard to case.
    for (auto [i, text] : {std::pair{0, " 42 "}, {1, "TRUE"}, {2, "  hi there "}})
        values.push_back(*InteractionDataOption::fromTyped(*(*c.options)[i], text));
    // Text that is not wholly a number gives an empty result, not an exception.
    EXPECT_FALSE(InteractionDataOption::fromTyped(*(*c.options)[0], "4x"));
    // A boolean option does not refuse other words; "yes" simply counts as false.
    EXPECT_EQ(InteractionDataOption::fromTyped(*(*c.options)[1], "yes")->value, false);

    Json body = CommandInteractionsBody::forInvocation(c, "ch", std::nullopt, values).toJson();
    EXPECT_FALSE(body.contains("community_id"));
    EXPECT_EQ(body["type"], 3);
    EXPECT_GT(parseInt64Strict(body["nonce"].get<std::string>(), "nonce"), 0);
    const Json& data = body["data"];
    // The values keep their JSON types, so 42 and true appear without quotes.
    EXPECT_EQ(data["options"].dump(),
              R"([{"name":"n","value":42,"type":4},{"name":"loud","value":true,"type":5},{"name":"text","value":"hi there","type":3}])");
    const Json& app = data["application_command"];
    EXPECT_EQ(app["type"], 1);
    EXPECT_EQ(app["description"], "Roll dice");
    // The command's own description is copied into the body, but those of its options are left
    // out; choices are kept.
    EXPECT_FALSE(app["options"][0].contains("description"));
    EXPECT_EQ(app["options"][2]["choices"].dump(), R"([{"name":"a","value":"A"}])");

    // With no options and no values both keys are missing, not written as empty arrays.
    Json bare = CommandInteractionsBody::forInvocation(BotCommand::fromJson(command()), "ch", "g", std::nullopt).toJson();
    EXPECT_FALSE(bare["data"].contains("options"));
    EXPECT_FALSE(bare["data"]["application_command"].contains("options"));
    EXPECT_EQ(bare["community_id"], "g");

    auto callback = RobotCallBackBody{"b", "c", "g", "1", "k=v"}.copyWith({.communityId = kClear, .data = kClear});
    EXPECT_EQ(callback, (RobotCallBackBody{"b", "c", std::nullopt, "1", std::nullopt}));
    // The message id stays a quoted string: 9007199254740993 is 2^53 + 1, which a reader using
    // doubles would round.
    EXPECT_EQ((RobotCallBackBody{"b", "c", std::nullopt, "9007199254740993", std::nullopt}.toJson().dump()),
              R"({"bot_id":"b","channel_id":"c","message_id":"9007199254740993"})");
}

TEST(CommandInteractions, SelectedSlashCommandCopy) {
    auto s = std::make_shared<SelectedSlashCommand>();
    s->command = BotCommand::fromJson(command());
    s->errorText = "bad";
    // Fields not named in the argument carry over, so the command in the copy still equals the
    // source's.
    auto copy = s->copyWith({.selectedIndex = 2, .errorText = kClear});
    EXPECT_EQ(copy->selectedIndex, 2);
    EXPECT_EQ(copy->errorText, std::nullopt);
    EXPECT_EQ(copy->command, s->command);
}

}  // namespace
