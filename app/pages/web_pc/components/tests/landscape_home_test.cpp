/*
 * Checks the centre pane's width after a drag, and the right pane's state as views are opened and
 * closed.
 */
#include "app/pages/web_pc/components/src/landscape_home.h"

#include <gtest/gtest.h>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

namespace korvella::webpc {
namespace {

TEST(LandscapeHome, CentreDragAddsTheMovementWithinItsRange) {
  // The range is 192 to 360: 254 + 200 = 454 is held at 360, and 254 - 200 = 54 at 192.
  struct Case {
    double width, dx, expected;
  } cases[] = {
      {254, 50, 304},
      {254, -50, 204},
      {254, 200, 360},
      {254, -200, 192},
      // Past an end the pane follows again at the pointer's first turn, not when it has come back.
      {360, -10, 350},
      {192, 5, 197},
      {360, 0, 360},
  };
  for (const auto& c : cases) EXPECT_EQ(dragCentreWidth(c.width, c.dx), c.expected) << c.width << " " << c.dx;
}

TEST(LandscapeHome, SidePanelRequestKeysTheAdministratorViewByCommunityAndMember) {
  QQmlEngine engine;
  QQmlComponent view(&engine);
  view.setData("import QtQuick\nItem {}\n", QUrl());
  auto* pane = LandscapeRightPaneState::instance();
  pane->openAdminMemberView(&view, "c1", "u1");
  EXPECT_TRUE(pane->hasBuilder());
  EXPECT_TRUE(pane->animated());
  EXPECT_EQ(pane->key(), "c1_u1");
  EXPECT_EQ(pane->properties().value("userId").toString(), "u1");
  // Same view and community, so only the member can change the key.
  pane->openAdminMemberView(&view, "c1", "u2");
  EXPECT_EQ(pane->key(), "c1_u2");
  // The argument also decides what animated() reports afterwards, and closing empties the
  // properties so that no user id stays behind.
  pane->closePane(false);
  EXPECT_FALSE(pane->hasBuilder());
  EXPECT_FALSE(pane->animated());
  EXPECT_TRUE(pane->properties().isEmpty());
}

}  // namespace
}  // namespace korvella::webpc
