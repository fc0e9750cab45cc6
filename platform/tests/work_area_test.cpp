#include <gtest/gtest.h>

#include "platform/src/work_area.h"

using korvella::platform::fitIntoWorkArea;

namespace {

struct FitCase {
  const char* name;
  QRect window;
  QRect work;
  QRect expected;
};

const FitCase kFitCases[] = {
    {"inside stays", {100, 100, 800, 600}, {0, 0, 1920, 1040}, {100, 100, 800, 600}},
    {"past right and bottom moves in", {1500, 900, 800, 600}, {0, 0, 1920, 1040}, {1120, 440, 800, 600}},
    {"past left and top moves in", {-300, -50, 800, 600}, {0, 0, 1920, 1040}, {0, 0, 800, 600}},
    {"larger than work area shrinks to it", {-10, -10, 2500, 1500}, {0, 0, 1920, 1040}, {0, 0, 1920, 1040}},
    {"wider only shrinks width", {50, 100, 2000, 600}, {0, 0, 1920, 1040}, {0, 100, 1920, 600}},
    {"work area with taskbar on top", {10, 10, 1080, 720}, {0, 40, 1920, 1040}, {10, 40, 1080, 720}},
    {"second monitor to the right", {3700, 200, 400, 300}, {1920, 0, 1920, 1080}, {3440, 200, 400, 300}},
    {"monitor at negative origin", {-2000, 500, 600, 700}, {-1920, 0, 1920, 1080}, {-1920, 380, 600, 700}},
    {"exactly the work area", {0, 0, 1920, 1040}, {0, 0, 1920, 1040}, {0, 0, 1920, 1040}},
};

}  // namespace

TEST(WorkArea, FitsWindowIntoWorkArea) {
  for (const auto& c : kFitCases) {
    EXPECT_EQ(fitIntoWorkArea(c.window, c.work), c.expected) << c.name;
  }
}
