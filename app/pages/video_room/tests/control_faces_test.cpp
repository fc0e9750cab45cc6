// The call bar's faces outlive the theme switcher at exit: what they do as they are torn down must not reach it.
#include <gtest/gtest.h>

#include <QtQml/QQmlParserStatus>
#include <QtQuick/QQuickItem>

#include <cstdlib>
#include <functional>

#include "app/pages/video_room/views/control_icon_face.h"
#include "app/pages/video_room/views/control_panel_face.h"
#include "kvl_design/src/theme/theme.h"

namespace korvella::call {
namespace {

// A face placed in another parent after the application deleted the switcher finds its theme again and reads its
// colours.
TEST(ControlFacesDeathTest, AFaceMovedAfterTheSwitcherWentDoesNotReachIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::pair<const char*, std::function<QQuickItem*(QQuickItem*)>> faces[] = {
      {"icon face", [](QQuickItem* parent) { return new ControlIconFace(parent); }},
      {"panel face", [](QQuickItem* parent) { return new ControlPanelFace(parent); }},
  };
  for (const auto& [name, make] : faces) {
    SCOPED_TRACE(name);
    EXPECT_EXIT(
        {
          QQuickItem parent;
          QQuickItem other;
          QQuickItem* face = make(&parent);
          QQmlParserStatus* made = face;  // made as the engine makes it
          made->classBegin();
          made->componentComplete();
          delete design::ThemeSwitcher::instance();
          face->setParentItem(&other);
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace korvella::call
