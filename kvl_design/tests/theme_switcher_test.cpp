// The switcher goes with the application, before items still alive at exit: what they do as they are torn down
// must not reach it.
#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>

#include <cstdlib>
#include <cstring>
#include <new>

#include "kvl_design/src/theme/theme.h"

namespace korvella::design {
namespace {

// Deleted as the application deletes its children; the item taken out of its parent afterwards re-scopes its
// attached theme. The switcher's block is handed straight back by the allocator and scribbled over, so a read
// through a stale pointer crashes instead of finding the old values.
TEST(ThemeSwitcherDeathTest, ItemsTornDownAfterTheSwitcherWentDoNotReachIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        QQuickItem parent;
        auto* child = new QQuickItem(&parent);
        child->setParentItem(&parent);
        new ThemeAttached(child);
        ThemeSwitcher* switcher = ThemeSwitcher::instance();
        delete switcher;
        void* reused = ::operator new(sizeof(ThemeSwitcher));
        std::memset(reused, 0xa5, sizeof(ThemeSwitcher));
        child->setParentItem(nullptr);
        delete child;
        std::_Exit(ThemeSwitcher::instance() == nullptr ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace korvella::design
