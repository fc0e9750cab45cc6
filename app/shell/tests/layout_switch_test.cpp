/*
 * Checks which platform a layout value selects, and that the start-up step takes that value from
 * the environment into the router's global platform.
 */
#include <gtest/gtest.h>

#include "app/shell/src/root_shell.h"
#include "router/src/page_kind.h"

namespace korvella::shell {
namespace {

TEST(LayoutSwitch, TheValueChoosesThePlatform) {
  // Matching is exact: "Phone" with a capital falls through to the desktop, as an unknown or empty
  // value does.
  struct Case {
    const char* value;
    bool desktop, mobileBrowser;
  } cases[] = {
      {"phone", false, false}, {"mobile-browser", false, true}, {"", true, false},
      {"tablet", true, false}, {"Phone", true, false},
  };
  for (const auto& c : cases) {
    const auto p = RootShell::layoutPlatform(QString::fromLatin1(c.value));
    EXPECT_EQ(p.desktop, c.desktop) << c.value;
    EXPECT_EQ(p.mobileBrowser, c.mobileBrowser) << c.value;
  }
}

TEST(LayoutSwitch, StartUpAppliesTheEnvironment) {
  qputenv("KORVELLA_LAYOUT", "phone");
  RootShell::applyLayoutSwitch();
  EXPECT_FALSE(router::platform().desktop);
  // An unset variable reads as an empty string; applying it again also puts the global platform
  // back to the desktop.
  qunsetenv("KORVELLA_LAYOUT");
  RootShell::applyLayoutSwitch();
  EXPECT_TRUE(router::platform().isLandscape());
}

}  // namespace
}  // namespace korvella::shell
