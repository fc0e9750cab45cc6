// Opening bot commands outside the field: the send sheet's checks and values,
// where toOpenCommand sends each kind, the app list's derived lists and its
// place above the add button, and a bot's commands without a channel.
#include "app/components/im/input/components/command_sheet.h"
#include "app/components/im/input/components/app_list.h"
#include "app/components/im/input/components/bot_commands_section.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace korvella::im::sheet_tests {
namespace {

using models::BotCommandOptionType;
using Json = nlohmann::ordered_json;

// Leaves choices unset when none are given, and names each choice by its JSON text, so Json(4) is
// called "4".
models::CommandOptionPtr option(const char* name, BotCommandOptionType type, bool required,
                                std::vector<Json> choices = {}) {
  auto o = std::make_shared<models::CommandOption>();
  o->name = name;
  o->type = type;
  o->required = required;
  if (!choices.empty()) {
    std::vector<models::CommandOptionChoicePtr> list;
    for (auto& v : choices)
      list.push_back(std::make_shared<models::CommandOptionChoice>(models::CommandOptionChoice{v.dump(), v}));
    o->choices = list;
  }
  return o;
}

// Without an options argument the command's options stay unset, which differs from an empty list.
// The app id defaults to "1", so commands of another app must pass their own.
models::BotCommand command(const char* id, const char* name, models::BotCommandType type,
                           std::optional<std::vector<models::CommandOptionPtr>> options = std::nullopt,
                           const char* appId = "1") {
  models::BotCommand c;
  c.commandId = id;
  c.name = name;
  c.appId = appId;
  c.type = type;
  c.options = std::move(options);
  return c;
}

// count (int, required), flag (boolean, optional), sides (int, optional, presets 4 and 6).
models::BotCommand roll() {
  // The order matters: tests address the options by position, with count at 0, flag at 1 and sides
  // at 2.
  return command(
      "21", "roll", models::BotCommandType::slash,
      std::vector<models::CommandOptionPtr>{option("count", BotCommandOptionType::int_, true),
                                            option("flag", BotCommandOptionType::boolean, false),
                                            option("sides", BotCommandOptionType::int_, false, {Json(4), Json(6)})});
}

TEST(CommandSheetTest, TheFirstFailureWinsAndEmptyOptionalValuesAreSkipped) {
  struct Case {
    std::vector<QString> values;
    int index;  // -1: valid
    const char* message;
  };
  // Values stand in option order. In the fourth row "0x1F" passes as an integer and "TRUE" as a
  // Boolean, so the failure falls on 5, which is neither 4 nor 6.
  const Case cases[] = {
      {{"", "", ""}, 0, "Cannot be empty"},
      {{"12a", "yes", ""}, 0, "must be an integer"},  // only the first of two failures
      {{"-7", "yes", ""}, 1, "Must be a Boolean value"},
      {{"0x1F", "TRUE", "5"}, 2, "It must be a preset option"},
      {{" 12 ", "", ""}, -1, ""},  // an empty optional int is valid here, unlike in the draft
      {{"3", "false", "6"}, -1, ""},
  };
  for (const auto& k : cases) {
    const auto failed = command_sheet::validateOptions(roll(), k.values);
    // A pass has no failure object, so it is folded into -1 here and into an empty message below,
    // to compare with the table.
    EXPECT_EQ(failed ? failed->optionIndex : -1, k.index) << k.values[0].toStdString();
    EXPECT_EQ(failed ? failed->message : QString(), QString::fromUtf8(k.message)) << k.values[0].toStdString();
  }
}

// " 0x1F " loses its spaces and is read as hexadecimal, giving the number 31, and "TRUE" becomes a
// real Boolean. The empty sides value is left out, hence two entries.
TEST(CommandSheetTest, ValuesGoTrimmedAndTypedWithoutTheEmptyOnes) {
  const auto options =
      command_sheet::interactionDataOptions(roll(), {QStringLiteral(" 0x1F "), QStringLiteral("TRUE"), QString()});
  ASSERT_TRUE(options);
  ASSERT_EQ(options->size(), 2u);
  EXPECT_EQ((*options)[0].name, "count");
  EXPECT_EQ((*options)[0].value, Json(31));
  EXPECT_EQ((*options)[1].value, Json(true));
  // With nothing filled in, the result is no list at all rather than an empty one.
  EXPECT_FALSE(command_sheet::interactionDataOptions(roll(), {QString(), QString(), QString()}));
}

// toOpenCommand with the going-home seams recorded and no delay.
struct OpenRecord {
  int backHome = 0;
  std::vector<int> tabs;
  int sheets = 0;
  std::vector<std::pair<QString, std::string>> sends;  // channel, command
};

// Replaces the global navigation ports with recorders and listens on the shared command bus, so a
// test can see whether a command opened the sheet, went home or was sent. Both are process-wide,
// so TearDown must undo each change.
class ToOpenCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept before the first change, so that TearDown can put the ports back for later tests.
    saved_ = commandOpenPorts();
    auto& p = commandOpenPorts();
    p.backHome = [this] { ++rec.backHome; };
    p.selectHomeTab = [this](int tab) { rec.tabs.push_back(tab); };
    p.gotoHomeWindow = [] {};
    // Even at 0 the send does not happen inside the toOpenCommand call, so tests wait for it with
    // qWaitFor.
    p.delayMs = 0;
    connections_ << QObject::connect(&CommandBus::instance(), &CommandBus::sheetRequested, [this](QObject* s) {
      ++rec.sheets;
      sheet = qobject_cast<CommandSheetModel*>(s);
      // Marks the sheet as taken by a receiver; the fixture deletes it in TearDown.
      sheet->setClaimed(true);
    });
    connections_ << QObject::connect(
        &CommandBus::instance(), &CommandBus::sendRequested,
        [this](const QString& ch, const models::BotCommand& c, const CommandBus::Options& o) {
          rec.sends.emplace_back(ch, c.name);
          sentOptions = o;
        });
  }
  void TearDown() override {
    // The slots capture this fixture while the bus outlives it, so they have to go before the
    // fixture does.
    for (const auto& c : connections_) QObject::disconnect(c);
    commandOpenPorts() = saved_;
    // Deleting null is harmless, so tests that open no sheet need no check.
    delete sheet;
  }
  OpenRecord rec;
  CommandSheetModel* sheet = nullptr;
  CommandBus::Options sentOptions;

 private:
  CommandOpenPorts saved_;
  QList<QMetaObject::Connection> connections_;
};

// Going home happens at once, while the choice of tab 0 and the send are checked only after the
// wait.
TEST_F(ToOpenCommandTest, WithoutOptionsItGoesHomeAndSendsAfterTheDelay) {
  toOpenCommand(command("22", "coin", models::BotCommandType::slash), QStringLiteral("5"), std::string("9"));
  EXPECT_EQ(rec.backHome, 1);
  EXPECT_TRUE(rec.sends.empty());  // not before the delay
  ASSERT_TRUE(QTest::qWaitFor([&] { return !rec.sends.empty(); }, 10000));
  EXPECT_EQ(rec.tabs, std::vector<int>{0});
  EXPECT_EQ(rec.sends[0], std::make_pair(QStringLiteral("5"), std::string("coin")));
  // A command without options is sent with no options value, not with an empty list.
  EXPECT_FALSE(sentOptions);
  EXPECT_EQ(rec.sheets, 0);
}

// Walks one sheet through an empty count, a count that is no integer, and then valid values. Only
// the last send() returns true and emits sent.
TEST_F(ToOpenCommandTest, WithOptionsTheSheetOpensAndSendsOnlyWhenTheValuesPass) {
  toOpenCommand(roll(), QStringLiteral("5"), std::string("9"));
  ASSERT_EQ(rec.sheets, 1);
  // Opening the sheet alone must not navigate.
  EXPECT_EQ(rec.backHome, 0);
  EXPECT_EQ(sheet->title(), QStringLiteral("/roll"));
  EXPECT_EQ(sheet->requiredOptions().size(), 1);
  EXPECT_EQ(sheet->optionalOptions().size(), 2);
  QSignalSpy sent(sheet, &CommandSheetModel::sent);
  EXPECT_FALSE(sheet->send());  // count empty
  sheet->setText(0, QStringLiteral("12a"));
  EXPECT_FALSE(sheet->send());
  sheet->setText(0, QStringLiteral(" 3 "));
  // The first number is the option's position in the whole command, the second the choice within
  // it: choice 1 of sides is 6.
  sheet->choose(2, 1);  // sides 6
  // Position 1 here, not 2, because this list holds only the optional options, flag and then
  // sides.
  EXPECT_EQ(sheet->optionalOptions()[1].toMap().value("value").toString(), QStringLiteral("6"));
  EXPECT_TRUE(sheet->send());
  EXPECT_EQ(sent.count(), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !rec.sends.empty(); }, 10000));
  ASSERT_TRUE(sentOptions);
  // The flag was left empty and is dropped, so sides moves up to the second place.
  ASSERT_EQ(sentOptions->size(), 2u);
  EXPECT_EQ((*sentOptions)[0].value, Json(3));
  EXPECT_EQ((*sentOptions)[1].name, "sides");
  EXPECT_EQ((*sentOptions)[1].value, Json(6));
  EXPECT_EQ(rec.sheets, 1);  // the send does not open the sheet again
}

// The page command has a required option, so an opened sheet would show that the kind was ignored.
TEST_F(ToOpenCommandTest, APageCommandNeverOpensTheSheetEvenWithOptions) {
  auto page = command("23", "site", models::BotCommandType::h5,
                      std::vector<models::CommandOptionPtr>{option("q", BotCommandOptionType::string, true)});
  toOpenCommand(page, QStringLiteral("5"), std::string("9"));
  EXPECT_EQ(rec.backHome, 1);
  // Gives a wrongly queued sheet or send time to arrive before their absence is checked.
  QTest::qWait(20);
  EXPECT_EQ(rec.sheets, 0);
  EXPECT_TRUE(rec.sends.empty());
}

// Derives the bot id from the app id, so app "2" belongs to "bot-2"; later tests look bots up by
// that form.
models::RobotListResult bot(const char* appId, const char* name, std::vector<models::BotCommand> commands) {
  models::RobotListResult b;
  b.appId = appId;
  b.botId = std::string("bot-") + appId;
  b.name = name;
  b.commands = std::move(commands);
  return b;
}

TEST(AppListTest, RecentPairsDropGoneAppsAndCommandsAndSearchIgnoresCase) {
  const std::vector<models::RobotListResult> bots = {
      bot("1", "Weather Bot", {command("11", "weather", models::BotCommandType::slash)}),
      bot("2", "Dice", {command("21", "roll", models::BotCommandType::slash, std::nullopt, "2")}),
  };
  // Pairs of command id and app id. {"99", "2"} names a command Dice lacks and {"11", "7"} an app
  // that is not listed, so both drop out; the other two keep their order.
  const std::vector<models::RecentCommand> recent = {{"21", "2"}, {"99", "2"}, {"11", "7"}, {"11", "1"}};
  const auto pairs = app_list::recentPairs(bots, recent);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].second.name, "roll");
  EXPECT_EQ(pairs[1].first.name, "Weather Bot");

  // A query of spaces alone filters nothing.
  EXPECT_EQ(app_list::filterApps(bots, QStringLiteral("   ")).size(), 2u);
  const auto found = app_list::filterApps(bots, QStringLiteral("wEATHER"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].appId, "1");
  EXPECT_TRUE(app_list::filterApps(bots, QStringLiteral("zzz")).empty());
}

// The dialog's bottom edge sits 6 above the button: 560 - 6 - 480 gives 74. On the right, x is
// held to 1000 - 480 = 520; on a screen 400 wide that limit would be -80, so x becomes 0. In the
// last row 300 - 6 - 700 is negative, so the top stays at 22.
TEST(AppListTest, TheDialogStandsAboveTheButtonInsideTheScreen) {
  struct Case {
    QRectF anchor;
    QSizeF screen;
    QRectF expected;
  };
  const Case cases[] = {
      {{100, 560, 28, 28}, {1000, 600}, {100, 74, 480, 480}},
      {{900, 560, 28, 28}, {1000, 600}, {520, 74, 480, 480}},  // kept on the right
      {{100, 560, 28, 28}, {400, 600}, {0, 74, 480, 480}},     // narrower than the dialog
      {{10, 300, 28, 28}, {1200, 1000}, {10, 22, 480, 700}},   // never above 22, at most 700 high
  };
  for (const auto& k : cases) EXPECT_EQ(app_list::placeAnchored(k.anchor, k.screen), k.expected);
}

// Types a padded query and follows it through: both apps stay listed at first, then "dic" matches
// only Dice.
TEST(AppListTest, TheSearchIsTrimmedAfterItsDebounceAndHidesTheRecentCards) {
  AppListModel model;
  model.setLists({bot("1", "Weather Bot", {command("11", "weather", models::BotCommandType::slash)}),
                  bot("2", "Dice", {command("21", "roll", models::BotCommandType::slash, std::nullopt, "2")})},
                 {{"21", "2"}});
  EXPECT_EQ(model.count(), 2);
  EXPECT_EQ(model.recent().size(), 1);
  model.setSearchText(QStringLiteral("  dic "));
  EXPECT_EQ(model.count(), 2);  // not before the debounce
  // Waits for the condition with a generous limit instead of a fixed pause, so the test does not
  // depend on the length of the debounce.
  ASSERT_TRUE(QTest::qWaitFor([&] { return model.count() == 1; }, 10000));
  EXPECT_EQ(model.search(), QStringLiteral("dic"));
  EXPECT_EQ(model.data(model.index(0), AppListModel::BotIdRole).toString(), QStringLiteral("bot-2"));
  // Dice's roll is still a recent command; the list is empty because a search is active.
  EXPECT_TRUE(model.recent().isEmpty());
}

// Two signs tell the kinds apart without a channel: the slash command shows its bare name and does
// not open, while the page command has the leading slash and opens.
TEST(AppCommandsTest, WithoutAChannelSlashCommandsAreInert) {
  AppCommandsModel model;
  model.setBotId(QStringLiteral("bot-1"));
  model.setBots({bot("1", "Mixed",
                     {command("11", "weather", models::BotCommandType::slash),
                      command("12", "site", models::BotCommandType::h5)}),
                 bot("2", "Other", {command("21", "roll", models::BotCommandType::slash)})});
  ASSERT_EQ(model.count(), 2);
  EXPECT_EQ(model.data(model.index(0), AppCommandsModel::TitleRole).toString(), QStringLiteral("weather"));
  EXPECT_FALSE(model.data(model.index(0), AppCommandsModel::OpensRole).toBool());
  EXPECT_EQ(model.data(model.index(1), AppCommandsModel::TitleRole).toString(), QStringLiteral("/site"));
  EXPECT_TRUE(model.data(model.index(1), AppCommandsModel::OpensRole).toBool());
  model.setChannelId(QStringLiteral("5"));
  // The lists are set again after the channel, and the same command now reads "/weather".
  model.setBots({bot("1", "Mixed", {command("11", "weather", models::BotCommandType::slash)})});
  EXPECT_EQ(model.data(model.index(0), AppCommandsModel::TitleRole).toString(), QStringLiteral("/weather"));
  // An id that matches none of the bots leaves the model empty instead of keeping the former rows.
  model.setBotId(QStringLiteral("bot-9"));
  EXPECT_EQ(model.count(), 0);  // "No commands"
}

// The administrators level needs all three of community, joined bot and manager, and the rows
// switch off one at a time. The directMessage level shows only outside a community, and the
// community level is not listed here. The "commonly" display mode overrides the level.
TEST(BotCommandsSectionTest, WhoSeesWhichCommandOnTheProfileCard) {
  using models::BotCommandScope;
  struct Case {
    BotCommandScope level;
    bool commonly, inCommunity, joined, manager, visible;
  };
  const Case cases[] = {
      {BotCommandScope::all, false, true, false, false, true},
      {BotCommandScope::all, false, false, false, false, true},
      {BotCommandScope::administrators, false, true, true, true, true},
      {BotCommandScope::administrators, false, true, false, true, false},   // the bot has not joined
      {BotCommandScope::administrators, false, true, true, false, false},   // not a manager
      {BotCommandScope::administrators, false, false, true, true, false},   // outside a community
      {BotCommandScope::directMessage, false, false, false, false, true},
      {BotCommandScope::directMessage, false, true, true, true, false},
      {BotCommandScope::community, false, true, true, true, false},
      {BotCommandScope::community, true, true, false, false, true},         // "commonly" at any level
      {BotCommandScope::administrators, true, false, false, false, true},
  };
  for (const auto& c : cases) {
    auto cmd = command("1", "x", models::BotCommandType::slash);
    cmd.visibleLevel = c.level;
    cmd.displayMode = c.commonly ? models::BotCommandDisplayMode::commonly : models::BotCommandDisplayMode::normal;
    // The streamed flags identify the failing row, since all rows share this one check.
    EXPECT_EQ(bot_commands_section::commandVisible(cmd, c.inCommunity, c.joined, c.manager), c.visible)
        << int(c.level) << c.commonly << c.inCommunity << c.joined << c.manager;
  }
}

TEST(BotCommandsSectionTest, OnlyANormalLoadedProfileListsItsCommandsInOrder) {
  // An administrators' command placed between two ordinary ones, so dropping it also shows that
  // the order of the rest is kept.
  auto hidden = command("2", "admin", models::BotCommandType::slash);
  hidden.visibleLevel = models::BotCommandScope::administrators;
  models::BotProfile profile;
  profile.commands = std::vector<models::BotCommand>{command("1", "roll", models::BotCommandType::slash), hidden,
                                                     command("3", "site", models::BotCommandType::h5)};
  // The last flag is false, so the viewer is no manager and the middle command falls out.
  const auto shown = bot_commands_section::visibleCommands(profile, true, true, false);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].name, "roll");
  EXPECT_EQ(shown[1].name, "site");
  // An unset profile stands for one that has not loaded; it gives an empty list even with all
  // flags true.
  EXPECT_TRUE(bot_commands_section::visibleCommands(std::nullopt, true, true, true).empty());
  // The same commands and flags are used again with only the status changed, so the status alone
  // empties the list.
  for (auto status : {models::BotStatus::disabled, models::BotStatus::deleted}) {
    profile.status = status;
    EXPECT_TRUE(bot_commands_section::visibleCommands(profile, true, true, true).empty());
  }
  // Without a channel a slash command is listed but goes nowhere.
  EXPECT_FALSE(bot_commands_section::usable(shown[0], false));
  // The page command is usable even without a channel; the slash command becomes usable once the
  // flag is true.
  EXPECT_TRUE(bot_commands_section::usable(shown[1], false));
  EXPECT_TRUE(bot_commands_section::usable(shown[0], true));
}

}  // namespace
}  // namespace korvella::im::sheet_tests
