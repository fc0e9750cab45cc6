// A slash command filled in inside the composer's text: the chips, the
// option values, the markup, clearing, and the option checks.
#include "app/components/im/input/components/bot_command_row.h"
#include "app/components/im/input/components/command_actions.h"
#include "app/components/im/input/components/command_list.h"
#include "app/components/im/input/components/slash_command_panel.h"
#include "app/components/im/input/components/slash_command_editing_controller.h"

#include <gtest/gtest.h>

namespace korvella::im {
namespace {

using models::BotCommandOptionType;

// With no choices given, the option's choice list is left untouched instead of being set to an
// empty list, so such an option takes free text.
models::CommandOptionPtr option(const char* name, BotCommandOptionType type, bool required,
                                std::vector<Json> choices = {}) {
  auto o = std::make_shared<models::CommandOption>();
  o->name = name;
  o->type = type;
  o->required = required;
  if (!choices.empty()) {
    std::vector<models::CommandOptionChoicePtr> list;
    // The first field holds the value's JSON text, so "red" is stored there with its quotes, while
    // the second keeps the raw value. A check that compared the user's text with the first field
    // would refuse red.
    for (auto& v : choices) list.push_back(std::make_shared<models::CommandOptionChoice>(models::CommandOptionChoice{v.dump(), v}));
    o->choices = list;
  }
  return o;
}

// No option list at all (nullopt) and a list of optional options are different inputs:
// interactionDataOptions() returns nothing for the first and an empty list for the second.
models::BotCommand command(const char* name, std::optional<std::vector<models::CommandOptionPtr>> options) {
  models::BotCommand c;
  c.commandId = "1";
  c.name = name;
  c.type = models::BotCommandType::slash;
  c.options = std::move(options);
  return c;
}

// One required text option and one optional integer: the first is in the text as soon as the
// command is inserted, the second only after the caret is moved to it.
models::BotCommand weather() {
  return command("weather", std::vector<models::CommandOptionPtr>{option("city", BotCommandOptionType::string, true),
                                                                   option("days", BotCommandOptionType::int_, false)});
}

// What the user types at the caret, as the field would report it.
void type(SlashCommandEditingController& c, const QString& s) {
  // The text is copied first because the insertion needs both halves around the old caret. New
  // text and new caret go in with a single setText call, so the controller sees one edit, as it
  // would from a real keystroke.
  const QString t = c.text();
  c.setText(t.left(c.caret()) + s + t.mid(c.caret()), c.caret() + int(s.size()));
}

TEST(SlashCommandTest, WeatherIsFilledInAndReadBack) {
  SlashCommandEditingController c;
  c.setText(QStringLiteral("/wea"), 4);
  int cleared = 0;
  c.insertSlashCommand(weather(), [&] { ++cleared; });
  // The typed "/wea" is replaced, not kept in front. Only the required city appears, and the caret
  // lands at 13, right after its label (8 for "/weather", a space, 4 for "city"), so typing goes
  // into its value.
  EXPECT_EQ(c.text(), QStringLiteral("/weather city"));
  EXPECT_EQ(c.caret(), 13);
  EXPECT_EQ(c.selectedIndex(), 0);
  type(c, QStringLiteral("Paris"));
  // Moving to an option that is not in the text yet adds its label after a space, which is how the
  // optional days gets in.
  c.moveCursorToOption(1);
  EXPECT_EQ(c.text(), QStringLiteral("/weather cityParis days"));
  EXPECT_EQ(c.selectedIndex(), 1);
  type(c, QStringLiteral("3"));
  // The markup leaves out the option labels that the field's text shows and keeps only the command
  // and the values.
  EXPECT_EQ(c.markupText(), QStringLiteral("/weather Paris 3"));
  const auto options = c.interactionDataOptions();
  ASSERT_TRUE(options);
  ASSERT_EQ(options->size(), 2u);
  // Values come back in their option's type: city as a JSON string, days as the number 3 and not
  // the text "3".
  EXPECT_EQ((*options)[0], (models::InteractionDataOption{"city", Json("Paris"), BotCommandOptionType::string}));
  EXPECT_EQ((*options)[1], (models::InteractionDataOption{"days", Json(3), BotCommandOptionType::int_}));
  // The check returns the failure, so an empty result means that every option passed.
  EXPECT_FALSE(c.validateDraftOptions());
  EXPECT_EQ(cleared, 0);
}

TEST(SlashCommandTest, TheTypedCommandIsReplacedOnlyWhenItStartsAWord) {
  struct Case {
    const char* text;
    const char* after;
  };
  // A slash counts as a command's start at the beginning of the text, after a space or after a
  // bracket. After a letter or an underscore it belongs to the word, and in "/a b" the space has
  // already ended the command before the caret. In those cases nothing is replaced and no space is
  // added.
  const Case cases[] = {
      {"/we", "/weather city"},
      {"hi /we", "hi /weather city"},
      {"(/we", "(/weather city"},
      {"a/we", "a/we/weather city"},  // not a command: inserted at the caret
      {"_/", "_//weather city"},
      {"/a b", "/a b/weather city"},
  };
  for (const auto& k : cases) {
    SlashCommandEditingController c;
    const QString t = QString::fromUtf8(k.text);
    c.setText(t, int(t.size()));
    c.insertSlashCommand(weather());
    EXPECT_EQ(c.text(), QString::fromUtf8(k.after)) << k.text;
  }
}

TEST(SlashCommandTest, DeletingTheCommandChipClearsEverything) {
  SlashCommandEditingController c;
  int cleared = 0;
  c.insertSlashCommand(weather(), [&] { ++cleared; });
  type(c, QStringLiteral("Paris"));
  // Backspace inside "/weather".
  c.setText(QStringLiteral("/weathe cityParis"), 7);
  // The edit took the r out of "/weather", so the command chip no longer matches. The callback
  // runs once for the whole clearing, although the option and its value go too.
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(c.drafting());
  EXPECT_EQ(c.text(), QString());
  EXPECT_EQ(c.markupText(), QString());
  // After clearing there is no command, so the result is absent, not an empty list.
  EXPECT_FALSE(c.interactionDataOptions());
}

TEST(SlashCommandTest, ADeletedOptionLabelJoinsItsValueToThePreviousOption) {
  const auto cmd = command("order", std::vector<models::CommandOptionPtr>{
                                        option("item", BotCommandOptionType::string, true),
                                        option("note", BotCommandOptionType::string, true)});
  SlashCommandEditingController c;
  c.insertSlashCommand(cmd);
  EXPECT_EQ(c.text(), QStringLiteral("/order item note"));
  // The index is the option's place in the command's list. The value is written straight after the
  // label, with no space between: "item" and "tea" give "itemtea".
  c.replaceOptionValue(0, QStringLiteral("tea"));
  c.replaceOptionValue(1, QStringLiteral("hot"));
  EXPECT_EQ(c.text(), QStringLiteral("/order itemtea notehot"));
  EXPECT_EQ(c.markupText(), QStringLiteral("/order tea hot"));
  // Backspace at the end of "note" touches the label: the option is gone.
  c.setText(QStringLiteral("/order itemtea nothot"), 18);
  // A value runs up to the next option still present. With the note label broken there is none, so
  // item's value takes the rest of the text, including what is left of the label: "tea", a space,
  // "not" and "hot".
  EXPECT_EQ(c.optionValue(0), QStringLiteral("tea nothot"));
  EXPECT_FALSE(c.optionValueRange(1));
  // Its check now reports the absent required option.
  const auto failed = c.validateDraftOptions();
  ASSERT_TRUE(failed);
  // The index still counts in the command's own list, so it can name an option that has no chip in
  // the text.
  EXPECT_EQ(failed->optionIndex, 1);
  EXPECT_EQ(failed->message, QStringLiteral("Cannot be empty"));
}

TEST(SlashCommandTest, TypingAfterAFailedCheckDropsTheErrorColour) {
  const auto cmd = command("flip", std::vector<models::CommandOptionPtr>{option("flag", BotCommandOptionType::boolean, false)});
  SlashCommandEditingController c;
  c.insertSlashCommand(cmd);
  // This puts the optional flag into the text with an empty value. A blank boolean fails the draft
  // check even though the option is not required.
  c.moveCursorToOption(0);
  const auto failed = c.validateDraftOptions();
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->message, QStringLiteral("Must be a Boolean value"));
  // Chip 0 is the command itself, so the chip of option 0 is at index 1.
  ASSERT_EQ(c.chips().size(), 2u);
  EXPECT_TRUE(c.chips()[1].invalid);
  // "t" is still no Boolean value, so the mark goes because of the edit itself and not because the
  // option now passes. It would take another check to bring it back.
  type(c, QStringLiteral("t"));
  EXPECT_FALSE(c.invalidOptionIndex());
  EXPECT_FALSE(c.chips()[1].invalid);
}

TEST(SlashCommandTest, OptionValuesWithoutPresentOptionsAreAnEmptyList) {
  SlashCommandEditingController c;
  c.insertSlashCommand(command("ping", std::vector<models::CommandOptionPtr>{option("n", BotCommandOptionType::int_, false)}));
  // An optional option gets no label on insertion, so the caret is in no option and nothing is
  // selected.
  EXPECT_EQ(c.text(), QStringLiteral("/ping"));
  EXPECT_FALSE(c.selectedIndex());
  const auto options = c.interactionDataOptions();
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->empty());
  // No option list at all: none.
  c.clear();
  c.insertSlashCommand(command("ping", std::nullopt));
  EXPECT_FALSE(c.interactionDataOptions());
  EXPECT_FALSE(c.validateDraftOptions());
}

TEST(SlashCommandTest, ValuesEndAtTheNextLaterOption) {
  const auto cmd = command("roll", std::vector<models::CommandOptionPtr>{
                                       option("count", BotCommandOptionType::int_, true),
                                       option("flag", BotCommandOptionType::boolean, true)});
  SlashCommandEditingController d;
  d.insertSlashCommand(cmd);
  // The spaces, and the tab and newline below, are part of the typed values. They must be trimmed
  // before parsing, or neither 3 nor true would be read.
  type(d, QStringLiteral(" 3 "));
  d.moveCursorToOption(1);
  type(d, QStringLiteral("\ttrue\n"));
  const auto options = d.interactionDataOptions();
  // The size is asserted before the indexing below, since a failed ASSERT ends the test there.
  ASSERT_TRUE(options && options->size() == 2u);
  EXPECT_EQ((*options)[0].value, Json(3));
  EXPECT_EQ((*options)[1].value, Json(true));
}

TEST(SlashCommandTest, OneCheckForTheSheetAndTheDraft) {
  struct Case {
    models::CommandOptionPtr option;
    const char* value;
    const char* sheet;  // "" valid
    const char* draft;
  };
  const auto reqInt = option("n", BotCommandOptionType::int_, true);
  const auto optInt = option("n", BotCommandOptionType::int_, false);
  const auto reqBool = option("b", BotCommandOptionType::boolean, true);
  const auto reqStr = option("s", BotCommandOptionType::string, true);
  const auto optStr = option("s", BotCommandOptionType::string, false);
  const auto pick = option("c", BotCommandOptionType::string, true, {Json("red"), Json("blue")});
  const auto pickInt = option("c", BotCommandOptionType::int_, true, {Json(1), Json(2)});
  // The two columns differ in one row only: a blank optional integer is fine in the sheet but
  // fails in the draft, where a label without a value was put into the text. The value of twenty
  // nines has only digits, yet it is refused because it does not fit in 64 bits.
  const Case cases[] = {
      {reqStr, "", "Cannot be empty", "Cannot be empty"},
      {reqStr, "  ", "Cannot be empty", "Cannot be empty"},
      {reqInt, "12a", "must be an integer", "must be an integer"},
      {reqInt, "-7", "", ""},
      {reqInt, "0x1F", "", ""},
      {reqInt, " 12 ", "", ""},
      {reqInt, "99999999999999999999", "must be an integer", "must be an integer"},
      {reqBool, "TRUE", "", ""},
      {reqBool, "yes", "Must be a Boolean value", "Must be a Boolean value"},
      {pick, "green", "It must be a preset option", "It must be a preset option"},
      {pick, "blue", "", ""},
      {pickInt, "2", "", ""},
      {pickInt, "x", "must be an integer", "must be an integer"},  // the first failure only
      {optInt, "", "", "must be an integer"},
      {optStr, "", "", ""},
  };
  for (const auto& k : cases) {
    // The last argument chooses the rules: false for the sheet, true for the draft.
    const auto sheet = checkCommandOption(*k.option, QString::fromUtf8(k.value), false);
    const auto draft = checkCommandOption(*k.option, QString::fromUtf8(k.value), true);
    EXPECT_EQ(sheet.value_or(QString()), QString::fromUtf8(k.sheet)) << k.value;
    EXPECT_EQ(draft.value_or(QString()), QString::fromUtf8(k.draft)) << k.value;
  }
  // The table above shows only that hexadecimal is accepted; this pins the value, 1 × 16 + 15.
  EXPECT_EQ(parseOptionInteger(QStringLiteral("0x1F")), 31);
}

}  // namespace
}  // namespace korvella::im

namespace korvella::im::commands {
namespace {

models::BotCommand cmd(const char* id, const char* name, const char* appId) {
  models::BotCommand c;
  c.commandId = id;
  c.name = name;
  c.appId = appId;
  c.type = models::BotCommandType::slash;
  return c;
}

models::RobotListResult bot(const char* appId, const char* name, std::vector<models::BotCommand> commands) {
  models::RobotListResult b;
  b.appId = appId;
  b.botId = std::string("bot-") + appId;  // never the app id
  b.name = name;
  b.commands = std::move(commands);
  return b;
}

// Turns the rows into one line that can be compared: a header as its name in square brackets, a
// command as its bare name. No rows give an empty string.
QString describe(const std::vector<Item>& items) {
  QStringList out;
  for (const auto& i : items)
    out << (i.header ? QStringLiteral("[") + QString::fromStdString(i.bot.name) + QStringLiteral("]")
                     : QString::fromStdString(i.command.name));
  return out.join(QLatin1Char(' '));
}

// The bot without commands must get no section. Weather's commands are not in alphabetical order,
// so sorting would show, and "ab" occurs in one command each of two bots, with different case.
const std::vector<models::RobotListResult> bots = {
    bot("1", "Weather", {cmd("11", "weather", "1"), cmd("12", "Abacus", "1")}),
    bot("2", "Empty", {}),
    bot("3", "Games", {cmd("31", "roll", "3"), cmd("32", "tabs", "3")}),
};

TEST(CommandListTest, SectionsFrequentlyUsedFirstAndASearchIsFlat) {
  // Pairs of command id and app id, and both must match. 99 is no command and 11 belongs to app 1,
  // not 4, so these two are dropped and only roll and Abacus remain, in this order.
  const std::vector<models::RecentCommand> recent = {{"31", "3"}, {"99", "1"}, {"11", "4"}, {"12", "1"}};
  const auto sections = items(bots, recent, std::nullopt);
  EXPECT_EQ(describe(sections), "[Frequently used] roll Abacus [Weather] weather Abacus [Games] roll tabs");
  // Each of the three sections is a 40 header and two rows of 62, so they start 164 apart.
  // Together they need 492, but the panel stops at 350.
  EXPECT_EQ(sectionOffsets(sections), (std::vector<double>{0, 164, 328}));
  EXPECT_EQ(panelHeight(sections, false), 350);
  EXPECT_EQ(describe(items(bots, {}, search(bots, QStringLiteral("AB")))), "Abacus tabs");
  // Case-blind with letters beyond ASCII on either side, and a query longer than every name.
  const std::vector<models::RobotListResult> accented = {
      bot("4", "Words", {cmd("41", "Ärger", "4"), cmd("42", "arg", "4"), cmd("43", "ÉTÉ", "4")})};
  // Case is ignored but accents are not: "ARG" finds "arg" and not "Ärger", and "äR" finds only
  // "Ärger".
  for (const auto& [query, found] : std::vector<std::pair<QString, QString>>{{QStringLiteral("äR"), "Ärger"},
                                                                           {QStringLiteral("ARG"), "arg"},
                                                                           {QStringLiteral("été"), "ÉTÉ"},
                                                                           {QStringLiteral("argerx"), ""}})
    EXPECT_EQ(describe(items(accented, {}, search(accented, query))), found) << query.toStdString();
  // Recent commands are looked up among the given bots, so without bots even the frequently used
  // header is absent.
  EXPECT_EQ(describe(items({}, recent, std::nullopt)), "");
  // One bot with two commands: 40 + 2 × 62.
  EXPECT_EQ(panelHeight(items({bots[0]}, {}, std::nullopt), false), 164);
}

TEST(CommandListTest, PhoneMeasuresAndThePinnedSection) {
  const std::vector<models::RecentCommand> recent = {{"31", "3"}, {"12", "1"}};
  const auto sections = items(bots, recent, std::nullopt);
  // 3 × 57 + 44, and the bot strip under the list.
  EXPECT_EQ(panelHeight(sections, false, kMobileAppearance), 243);
  // A single bot gets no strip, so the height is just the content, 158.
  EXPECT_EQ(panelHeight(items({bots[0]}, {}, std::nullopt), false, kMobileAppearance), 44 + 2 * 57);
  // A search shows no strip.
  EXPECT_EQ(panelHeight(items(bots, {}, search(bots, QStringLiteral("ab"))), true, kMobileAppearance), 2 * 57);
  const auto offsets = sectionOffsets(sections, kMobileAppearance);
  EXPECT_EQ(offsets, (std::vector<double>{0, 158, 316}));
  // A position belongs to the last section that starts at or above it: 157 is still in the first
  // and 158 opens the second. A list pulled above its top gives -8, which counts as the first.
  for (const auto& [y, section] : std::vector<std::pair<double, int>>{{-8, 0}, {0, 0}, {157, 0}, {158, 1}, {400, 2}})
    EXPECT_EQ(sectionAt(offsets, y), section) << y;
  // Without sections the answer is also 0, so 0 alone does not prove that a section exists.
  EXPECT_EQ(sectionAt({}, 50), 0);

  CommandListModel model;
  model.setLists(bots, recent);
  EXPECT_EQ(model.pinnedHeaderRow(0), 0);
  EXPECT_EQ(model.pinnedHeaderRow(164), 3);  // "Weather" on the desktop measures
  model.setMobileBrowser(true);
  EXPECT_EQ(model.panelHeight(), 243);
  EXPECT_EQ(model.pinnedHeaderRow(164), 3);
  // Only the phone measures give this row: there Games starts at 316, while on the desktop it
  // starts at 328 and 320 would still be under Weather.
  EXPECT_EQ(model.pinnedHeaderRow(320), 6);  // "Games"
}

TEST(CommandListTest, KeysStopAtTheEndsAndEnterPicksWithTheRealBot) {
  CommandListModel model;
  model.setLists(bots, {{"31", "3"}});
  ASSERT_EQ(model.selectedIndex(), 1);  // the first row, past the header
  // The key is taken even though the selection cannot move up.
  EXPECT_TRUE(model.handleKey(Qt::Key_Up));
  EXPECT_EQ(model.selectedIndex(), 1);
  EXPECT_FALSE(model.handleKey(Qt::Key_Down, true));  // repeats are not taken
  EXPECT_EQ(model.selectedIndex(), 1);
  // The commands are at rows 1, 3, 4, 6 and 7, with headers between them that the selection skips.
  // Four presses reach the end; the other six are taken without wrapping round.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(model.handleKey(Qt::Key_Down));
  EXPECT_EQ(model.selectedIndex(), model.count() - 1);
  EXPECT_FALSE(model.handleKey(Qt::Key_Left));
  // The frequently used row names and hands on its own bot, found by app id.
  EXPECT_EQ(model.data(model.index(1), CommandListModel::BotNameRole).toString(), QStringLiteral("Games"));
  QString pickedApp;
  QObject::connect(&model, &CommandListModel::picked, [&](const QString& appId, const QString&, bool slash) {
    pickedApp = appId;
    EXPECT_TRUE(slash);
  });
  model.pick(1);
  EXPECT_EQ(pickedApp, QStringLiteral("3"));
  ASSERT_TRUE(model.pickedCommand());
  EXPECT_EQ(model.pickedCommand()->name, "roll");
  // cmd() sets no description, so the row shows the placeholder.
  EXPECT_EQ(model.data(model.index(1), CommandListModel::DescriptionRole).toString(), QStringLiteral("No description"));
}

TEST(CommandListTest, EnterWithinTheTypingPausePicksFromTheTypedSearch) {
  CommandListModel model;
  model.setActive(true);
  model.setLists(bots, {});
  model.setSearch(QStringLiteral("tabs"));  // the list still shows every command until the pause ends
  QString pickedApp;
  QObject::connect(&model, &CommandListModel::picked,
                   [&](const QString& appId, const QString&, bool) { pickedApp = appId; });
  // Return has to apply the waiting search before it picks. Otherwise it would pick from the
  // unfiltered list, whose first command is weather of app 1.
  EXPECT_TRUE(model.handleKey(Qt::Key_Return));
  EXPECT_EQ(pickedApp, QStringLiteral("3"));
  ASSERT_TRUE(model.pickedCommand());
  EXPECT_EQ(model.pickedCommand()->name, "tabs");
}

TEST(SlashCommandPanelTest, TheCaretsOptionOpensItsChoicesAndTheListStopsAtFiveRows) {
  using namespace slash_panel;
  // An index is passed on only if it lies within the count, 0 to 2 here; anything else, including
  // no selection, opens no choices.
  EXPECT_EQ(choiceIndexFor(1, 3), 1);
  EXPECT_EQ(choiceIndexFor(3, 3), std::nullopt);
  EXPECT_EQ(choiceIndexFor(-1, 3), std::nullopt);
  EXPECT_EQ(choiceIndexFor(std::nullopt, 3), std::nullopt);
  struct Case { int choices; double height; };
  // Each row is 53 high, so four give 212. Five would need 265 and are already held at 260.
  for (const Case c : {Case{0, 0}, Case{1, 53}, Case{4, 212}, Case{5, 260}, Case{12, 260}})
    EXPECT_EQ(choiceListHeight(c.choices), c.height) << c.choices;
  EXPECT_EQ(chipLook(0, 0, false), ChipLook::selected);
  // The error look needs both a failure and the selected chip; a failure alone leaves a chip
  // normal.
  EXPECT_EQ(chipLook(0, 0, true), ChipLook::error);
  EXPECT_EQ(chipLook(1, 0, true), ChipLook::normal);
  EXPECT_EQ(chipLook(0, std::nullopt, true), ChipLook::normal);
}

TEST(OpenCommandTest, OnlyAddressedPagesAndMiniProgramsOpen) {
  struct Case { models::BotCommandType type; std::optional<std::string> url; OpenCommandAction action; };
  const Case cases[] = {
      {models::BotCommandType::h5, "https://bot.example/page", OpenCommandAction::openWebPage},
      {models::BotCommandType::h5, " http://127.0.0.1:8080/radar ", OpenCommandAction::openWebPage},
      {models::BotCommandType::h5, "korvella://channels/1", OpenCommandAction::openLink},
      {models::BotCommandType::h5, "https://", OpenCommandAction::openLink},
      {models::BotCommandType::miniProgram, "https://bot.example/mp", OpenCommandAction::openLink},
      {models::BotCommandType::h5, std::nullopt, OpenCommandAction::notFound},
      {models::BotCommandType::miniProgram, "", OpenCommandAction::notFound},
      {models::BotCommandType::slash, "https://bot.example/page", OpenCommandAction::notFound},
      {models::BotCommandType::unknown, "https://bot.example/page", OpenCommandAction::notFound},
  };
  for (const auto& c : cases) {
    models::BotCommand command;
    command.type = c.type;
    // No address leaves the content unset, while an empty one sets content with an empty address.
    // Both must end as not found.
    if (c.url) command.content = models::Content{c.url};
    EXPECT_EQ(openCommandAction(command), c.action) << models::toString(c.type) << " " << c.url.value_or("-");
  }
}

TEST(CommandRowTest, ScopesAndPaging) {
  using models::BotCommandScope;
  struct Scope { BotCommandScope scope; bool manager; bool shown; };
  // Being a manager opens only the administrators' scope; community and direct message commands
  // stay hidden even then.
  for (const Scope c : {Scope{BotCommandScope::all, false, true}, Scope{BotCommandScope::administrators, false, false},
                        Scope{BotCommandScope::administrators, true, true}, Scope{BotCommandScope::community, true, false},
                        Scope{BotCommandScope::directMessage, true, false}})
    EXPECT_EQ(command_row::shown(c.scope, c.manager), c.shown) << models::toString(c.scope) << c.manager;
  struct Page { int first, count, target; };
  // Forward goes three on, from 0 to 3 of 10, but no further than count - 3, so 5 and 6 both give
  // 7. From 7 it goes to the last one, 9.
  for (const Page c : {Page{0, 5, 2}, Page{0, 10, 3}, Page{7, 10, 9}, Page{6, 10, 7}, Page{5, 10, 7}})
    EXPECT_EQ(command_row::forwardTarget(c.first, c.count), c.target) << c.first << " of " << c.count;
  // Back from 1 would pass the start by a full step, so its target goes through the clamp, which
  // keeps it within 0 and count - 1.
  EXPECT_EQ(command_row::clampTarget(command_row::backTarget(1), 10), 0);
  EXPECT_EQ(command_row::clampTarget(12, 10), 9);
  EXPECT_FALSE(command_row::hasArrows(3));
  EXPECT_TRUE(command_row::hasArrows(4));
}

}  // namespace
}  // namespace korvella::im::commands
