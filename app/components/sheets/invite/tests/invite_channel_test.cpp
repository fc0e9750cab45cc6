#include "app/components/sheets/invite/src/invite_channel.h"

#include <gtest/gtest.h>

namespace {

using namespace korvella::components;
using T = korvella::models::ChannelType;

TEST(InviteChannel, TakesTheFirstVisibleChoice) {
  const std::vector<VisibleChannel> mixed = {
      {"cat", T::category}, {"voice", T::voice}, {"circle", T::circle}, {"text", T::text}, {"welcome", T::text}};
  const std::vector<VisibleChannel> noText = {{"cat", T::category}, {"voice", T::voice}, {"circle", T::circle}};
  struct Case {
    const char* what;
    std::optional<QString> given;
    QString selected, welcome;
    const std::vector<VisibleChannel>* visible;
    std::optional<QString> chosen;
  };
  const Case cases[] = {
      {"given", QString("voice"), "text", "welcome", &mixed, QString("voice")},
      {"given but hidden: welcome", QString("gone"), "text", "welcome", &mixed, QString("welcome")},
      {"selected", std::nullopt, "text", "welcome", &mixed, QString("text")},
      {"welcome", std::nullopt, "", "welcome", &mixed, QString("welcome")},
      {"first text-like", std::nullopt, "gone", "", &mixed, QString("text")},
      {"none", std::nullopt, "", "", &noText, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(inviteChannelFor(c.given, c.selected, c.welcome, *c.visible), c.chosen) << c.what;
}

}  // namespace
