#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtTest/QTest>

#include <qcoro/qcorotimer.h>

#include "app/utils/format/mixins.h"
#include "app/utils/format/password_mixin.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "tools/testing/await.h"

namespace korvella::utils {
namespace {

using models::ChannelType;
using models::RelationType;
using namespace std::chrono_literals;

models::ChannelStruct channel(std::string name, ChannelType type) {
  models::ChannelStruct c;
  c.name = std::move(name);
  c.type = type;
  return c;
}

std::vector<std::string> names(const std::vector<models::ChannelStruct>& channels) {
  std::vector<std::string> out;
  for (const auto& c : channels) out.push_back(c.name);
  return out;
}

TEST(MentionChannelMixin, DropsCategoriesAndEventsAndMatchesIgnoringCase) {
  const std::vector<models::ChannelStruct> all{
      channel("general", ChannelType::text),        channel("General talk", ChannelType::category),
      channel("voice-general", ChannelType::voice), channel("general meetup", ChannelType::event),
      channel("random", ChannelType::text),         channel("posts", ChannelType::forum)};
  EXPECT_EQ(names(MentionChannelMixin::filterMentionChannels(all, "GENERAL")),
            (std::vector<std::string>{"general", "voice-general"}));
  EXPECT_EQ(names(MentionChannelMixin::filterMentionChannels(all, "")),
            (std::vector<std::string>{"general", "voice-general", "random", "posts"}));
}

TEST(MentionKeyListener, ResetGoesBackToTheFirstRowAndTheListStart) {
  MentionKeyListener listener;
  QObject list;
  list.setProperty("contentY", 420.0);
  list.setProperty("originY", 0.0);
  listener.setSelectedIndex(3);
  listener.setList(&list);
  listener.resetSelectedIndex();
  EXPECT_EQ(listener.selectedIndex(), 0);
  EXPECT_EQ(list.property("contentY").toDouble(), 0.0);

  // Without a list yet: the jump waits for the next turn and finds the list then.
  MentionKeyListener later;
  QObject late;
  late.setProperty("contentY", 99.0);
  later.resetSelectedIndex();
  later.setList(&late);
  QTest::qWait(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(late.property("contentY").toDouble(), 0.0);
}

TEST(MentionKeyListener, UpDownAndEnterOnFiveRows) {
  struct Case {
    const char* what;
    int selected;
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    bool consumed;
    int selectedAfter;
    int enters;
  };
  const auto press = QEvent::KeyPress;
  const Case cases[] = {
      {"down", 2, press, Qt::Key_Down, Qt::NoModifier, false, true, 3, 0},
      {"down on the last row", 4, press, Qt::Key_Down, Qt::NoModifier, false, true, 4, 0},
      {"up", 2, press, Qt::Key_Up, Qt::NoModifier, false, true, 1, 0},
      {"up on row 0", 0, press, Qt::Key_Up, Qt::NoModifier, false, true, 0, 0},
      {"a held key's repeat", 2, press, Qt::Key_Down, Qt::NoModifier, true, false, 2, 0},
      {"a release", 2, QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, false, false, 2, 0},
      {"enter", 3, press, Qt::Key_Return, Qt::NoModifier, false, true, 3, 1},
      {"shift+enter acts as enter", 3, press, Qt::Key_Return, Qt::ShiftModifier, false, true, 3, 1},
      {"keypad enter goes on", 3, press, Qt::Key_Enter, Qt::KeypadModifier, false, false, 3, 0},
      {"a letter goes on", 3, press, Qt::Key_A, Qt::NoModifier, false, false, 3, 0},
  };
  for (const auto& c : cases) {
    MentionKeyListener listener;
    listener.setSelectedIndex(c.selected);
    int enters = 0;
    const QKeyEvent event(c.type, c.key, c.modifiers, QString(), c.autoRepeat);
    EXPECT_EQ(listener.keyEvent(event, 5, [&] { ++enters; }, 40), c.consumed) << c.what;
    EXPECT_EQ(listener.selectedIndex(), c.selectedAfter) << c.what;
    EXPECT_EQ(enters, c.enters) << c.what;
  }
}

TEST(MentionKeyListener, ScrollsTheLeastThatShowsTheSelectedRow) {
  // Rows of 40 in a 100-high view over 400 of content.
  struct Case {
    const char* what;
    double contentY;
    int selected;
    double after;
  };
  const Case cases[] = {
      {"below: its bottom meets the view's bottom", 0, 4, 100},
      {"above: its top meets the view's top", 200, 2, 80},
      {"visible: stays", 40, 2, 40},
      {"past the end: clamped", 0, 12, 300},
  };
  for (const auto& c : cases) {
    QObject list;
    list.setProperty("contentY", c.contentY);
    list.setProperty("originY", 0.0);
    list.setProperty("height", 100.0);
    list.setProperty("contentHeight", 400.0);
    MentionKeyListener listener;
    listener.setList(&list);
    listener.setSelectedIndex(c.selected);
    listener.scrollToSelected(40);
    EXPECT_EQ(list.property("contentY").toDouble(), c.after) << c.what;
  }
}

TEST(MentionKeyListener, TakesTheFieldsKeysOnlyWhileActive) {
  QObject field;
  MentionKeyListener listener;
  listener.setField(&field);
  listener.setRows(3);
  listener.setRowHeight(40);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  EXPECT_FALSE(QCoreApplication::sendEvent(&field, &down));
  EXPECT_EQ(listener.selectedIndex(), 0);
  listener.setActive(true);
  EXPECT_TRUE(QCoreApplication::sendEvent(&field, &down));
  EXPECT_EQ(listener.selectedIndex(), 1);
  int picked = -1;
  QObject::connect(&listener, &MentionKeyListener::entered, [&](int i) { picked = i; });
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  EXPECT_TRUE(QCoreApplication::sendEvent(&field, &enter));
  EXPECT_EQ(picked, 1);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  EXPECT_FALSE(QCoreApplication::sendEvent(&field, &letter));
}

TEST(UserInfoMixin, AddFriendIsOfferedOnlyToReachableStrangers) {
  models::UserStruct person;
  models::UserStruct bot;
  bot.bot = true;
  models::UserStruct gone;
  gone.accountDeleted = true;
  struct Case {
    bool group;
    RelationType relation;
    std::optional<models::UserStruct> user;
    bool want;
  };
  const std::vector<Case> cases{
      {false, RelationType::stranger, person, true},
      {false, RelationType::friendRequestReceived, person, true},
      {false, RelationType::friendRequestSent, person, true},
      {true, RelationType::stranger, person, false},
      {false, RelationType::stranger, bot, false},
      {false, RelationType::stranger, gone, false},
      {false, RelationType::stranger, std::nullopt, false},
      {false, RelationType::friend_, person, false},
      {false, RelationType::blockedByMe, person, false},
      {false, RelationType::blockedByOther, person, false},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(UserInfoMixin::shouldShowDmAddFriendAction(cases[i].group, cases[i].relation, cases[i].user),
              cases[i].want)
        << i;
}

TEST(AddFriendGuard, OneActionPerPartnerAtATime) {
  int runs = 0;
  auto slow = [&runs]() -> QCoro::Task<void> {
    ++runs;
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(50ms);
    co_await timer;
  };
  auto first = AddFriendGuard::run("42", slow);
  EXPECT_TRUE(AddFriendGuard::isRunning("42"));
  EXPECT_FALSE(testing::await(AddFriendGuard::run("42", slow)));  // while the first runs: nothing
  EXPECT_TRUE(testing::await(AddFriendGuard::run("7", slow)));    // another partner is not held up
  EXPECT_TRUE(testing::await(std::move(first)));
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(AddFriendGuard::isRunning("42"));

  // A failing action releases its partner.
  auto failing = []() -> QCoro::Task<void> {
    throw std::runtime_error("network");
    co_return;
  };
  EXPECT_THROW(testing::await(AddFriendGuard::run("42", failing)), std::runtime_error);
  EXPECT_FALSE(AddFriendGuard::isRunning("42"));
}

TEST(PasswordMixin, InputFilter) {
  EXPECT_EQ(PasswordMixin::filterInput(QString::fromUtf8("a b!c\u00e9d~")), "abcd");
  EXPECT_EQ(PasswordMixin::filterInput("+\\^*_[]&#$%@:,./09Zz"), "+\\^*_[]&#$%@:,./09Zz");
}

TEST(PasswordMixin, ValidatorAnswersTheFirstFailingRule) {
  l10n::setLanguage(l10n::Language::en);
  const auto validator = PasswordMixin::getPasswordValidatorCallback();
  const std::vector<std::pair<std::optional<QString>, std::optional<QString>>> cases{
      {std::nullopt, "New Password"},
      {"", "New Password"},
      {"abcde", "The minimum password length cannot be less than 6 characters"},
      {"abcdef", std::nullopt},
      {QString(20, 'a'), std::nullopt},
      {QString(21, 'a'), "The maximum length cannot be greater than 20 characters"},
  };
  for (const auto& [text, want] : cases)
    EXPECT_EQ(testing::await(validator(text)), want) << text.value_or("<none>").toStdString();
}

TEST(PasswordMixin, StrengthLevels) {
  EXPECT_EQ(PasswordMixin::getPasswordStrengthType(""), PasswordStrengthType::low);
  EXPECT_EQ(PasswordMixin::getPasswordStrengthType("123456"), PasswordStrengthType::low);
  EXPECT_EQ(PasswordMixin::getPasswordStrengthType("Tr0ub4dor"), PasswordStrengthType::medium);
  EXPECT_EQ(PasswordMixin::getPasswordStrengthType("k7#Vq2@Lm9$Xw4"), PasswordStrengthType::strong);
  EXPECT_LE(PasswordMixin::strengthScore(QString(20, 'a')), 0.3);
}

}  // namespace
}  // namespace korvella::utils
