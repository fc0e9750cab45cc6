// The theme mode store outlives the theme switcher at exit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/pages/settings/src/app_settings_models.h"
#include "kvl_design/src/theme/theme.h"

namespace korvella::settings {
namespace {

// The platform turning dark after the application deleted the switcher: the store follows it with nothing to switch.
TEST(ThemeModeStoreDeathTest, APlatformChangeAfterTheSwitcherWentDoesNotReachIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ThemeModeStore* store = ThemeModeStore::instance();
        delete design::ThemeSwitcher::instance();
        store->setPlatformDark(true);
        std::_Exit(store->dark() ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace korvella::settings
