// The editor model's crop rectangle and the cropper's zoom rules: steps, snapping back, the wheel, the label.
#include <gtest/gtest.h>

#include "app/utils/permissions/crop_editor.h"

namespace korvella::app::permissions {
namespace {

// A 400 by 300 image on a 536 by 414 canvas: fitted at 1.38.
CropEditorModel editor(std::optional<double> ratio = std::nullopt) {
  // Both sizes are set so that the model is ready; without a ratio the crop covers the whole
  // image.
  CropEditorModel e;
  e.setViewport({536, 414});
  e.setImageSize({400, 300});
  e.setAspectRatio(ratio);
  return e;
}

TEST(CropEditorTest, FrameAndCropRectangle) {
  CropEditorModel free = editor();
  ASSERT_TRUE(free.ready());
  const QRectF whole = *free.cropRect();
  EXPECT_NEAR(whole.left(), 0, 1e-6);
  EXPECT_NEAR(whole.width(), 400, 1e-6);
  EXPECT_NEAR(whole.height(), 300, 1e-6);
  EXPECT_FALSE(free.needCrop());

  CropEditorModel square = editor(1.0);
  // The largest square in 400 by 300 has side 300, so 100 pixels remain and half of them lie on
  // the left.
  const QRectF sq = *square.cropRect();
  EXPECT_NEAR(sq.width(), 300, 1e-6);
  EXPECT_NEAR(sq.height(), 300, 1e-6);
  EXPECT_NEAR(sq.left(), 50, 1e-6);
  EXPECT_TRUE(square.needCrop());

  // At twice the scale the frame covers half as many pixels, still centred; panning never leaves the image.
  square.setTotalScale(2.0);
  EXPECT_NEAR(square.cropRect()->width(), 150, 1e-6);
  EXPECT_NEAR(square.cropRect()->center().x(), 200, 1e-6);
  // Far more than the image holds, so the rectangle stops at the left edge and, with bottom at
  // 300, at the lower edge.
  square.pan({10000, -10000});
  EXPECT_NEAR(square.cropRect()->left(), 0, 1e-6);
  EXPECT_NEAR(square.cropRect()->bottom(), 300, 1e-6);

  // A quarter turn crops in the turned image: 300 wide, 400 high.
  CropEditorModel turned = editor();
  turned.rotateRight();
  EXPECT_NEAR(turned.cropRect()->width(), 300, 1e-6);
  EXPECT_NEAR(turned.cropRect()->height(), 400, 1e-6);
  EXPECT_FALSE(CropEditorModel().cropRect());
}

TEST(CropEditorTest, RotationDegreesOfTheJob) {
  CropEditorModel e = editor();
  // int() cuts towards zero, so the product must not fall short: 179.999 would read 179.
  const auto degrees = [&] { return int(e.rotationRadians() * 57.29577951308232); };
  e.rotateRight();
  e.rotateRight();
  EXPECT_EQ(degrees(), 180);
  e.rotateRight();
  e.rotateRight();
  EXPECT_EQ(degrees(), 360);
  e.reset();
  EXPECT_EQ(degrees(), 0);
}

TEST(CropEditorTest, ScaleRulesTable) {
  struct Case {
    const char* name;
    double start;
    double step;
    double expected;
    bool changed;
  };
  // 1.1 - 0.2 = 0.9 is raised to the base of 1.0, and 1.3 - 0.2 = 1.1 is close enough to snap to
  // it, while 1.8 stays. At the top 5.9 + 0.2 = 6.1 is cut to 6.0.
  const std::vector<Case> cases = {
      {"zoom in from 100 %", 1.0, +0.2, 1.2, true},
      {"zoom out at 110 % snaps to 100 %", 1.1, -0.2, 1.0, true},
      {"zoom out at 130 % lands on the base", 1.3, -0.2, 1.0, true},
      {"zoom out at 200 %", 2.0, -0.2, 1.8, true},
      {"zoom out at 100 % does nothing", 1.0, -0.2, 1.0, false},
      {"zoom in at the maximum does nothing", 6.0, +0.2, 6.0, false},
      {"zoom in near the maximum stops there", 5.9, +0.2, 6.0, true},
  };
  for (const Case& c : cases) {
    CropEditorModel e = editor();
    e.setTotalScale(c.start);
    e.saveState();
    int calls = 0;
    changeScale(e, 1.0, c.step, [&] { ++calls; });
    EXPECT_NEAR(e.totalScale(), c.expected, 1e-9) << c.name;
    // The callback reports real changes only: zooming out at the base or in at the maximum must
    // leave it uncalled.
    EXPECT_EQ(calls, c.changed ? 1 : 0) << c.name;
    EXPECT_NEAR(e.previousTotalScale(), e.totalScale(), 1e-9) << c.name << ": saved";
  }
  CropEditorModel notReady;
  // With neither a viewport nor an image, the callback must not run.
  changeScale(notReady, 1.0, 0.2, [] { FAIL(); });
  EXPECT_EQ(zoomLabel(notReady, 1.0), "100%");
  CropEditorModel e = editor();
  // 1.125 is exact in binary, so 112.5 is a true half; against a base of 0.5 the same scale is
  // 2.25 times, or 225%.
  e.setTotalScale(1.125);
  EXPECT_EQ(zoomLabel(e, 1.0), "113%");  // half away from zero
  EXPECT_EQ(zoomLabel(e, 0.5), "225%");
}

TEST(CropEditorTest, WheelUndoesTheEditorsOwnZoom) {
  struct Case {
    const char* name;
    QPointF delta;  // positive y: wheel towards the user
    bool disabled;
    double expected;
    int calls;
  };
  // Each step is 0.2 from the saved 1.4, not from the editor's own result. In the third row |-300|
  // beats 120, so its sign decides. The disabled row still gets 1.4 back and one callback.
  const std::vector<Case> cases = {
      {"away from the user magnifies one step", {0, -120}, false, 1.6, 1},
      {"towards the user reduces one step", {0, 120}, false, 1.2, 1},
      {"the dominant axis is horizontal", {-300, 120}, false, 1.6, 1},
      {"a disabled toolbar ignores the wheel", {0, -120}, true, 1.4, 1},
  };
  for (const Case& c : cases) {
    CropEditorModel e = editor();
    e.setTotalScale(1.4);
    e.saveState();
    e.ownWheelZoom(-c.delta.y());  // what the editor did by itself first
    // Without a visible own zoom the undoing would go untested.
    ASSERT_GT(std::abs(e.totalScale() - 1.4), 0.001) << c.name;
    int calls = 0;
    handleWheelZoom(e, 1.0, c.delta, c.disabled, [&] { ++calls; });
    EXPECT_NEAR(e.totalScale(), c.expected, 1e-9) << c.name;
    EXPECT_EQ(calls, c.calls) << c.name;
  }
}

TEST(CropEditorTest, TrackerCapturesLowersAndSnapsBack) {
  CropEditorModel e = editor();
  CropScaleTracker tracker(&e);
  // Before a capture the base falls back to 1.0.
  EXPECT_DOUBLE_EQ(tracker.effectiveBaseScale(), 1.0);
  ASSERT_TRUE(tracker.captureAfterLayout());
  EXPECT_EQ(tracker.baseScale, 1.0);

  // A gesture that zooms out to 108 % after 150 %: snapped to 100 %.
  e.setTotalScale(1.5);
  e.saveState();
  tracker.handleEditorChanged();
  EXPECT_EQ(tracker.lastScale, 1.5);
  e.setTotalScale(1.08);
  tracker.handleEditorChanged();
  EXPECT_DOUBLE_EQ(e.totalScale(), 1.0);
  // Snapping also moves lastScale to 1.0, so the next 1.05 counts as zooming in; measured against
  // 1.08 it would be zooming out.
  EXPECT_EQ(tracker.lastScale, 1.0);
  // Zooming in never snaps.
  e.setTotalScale(1.05);
  tracker.handleEditorChanged();
  EXPECT_DOUBLE_EQ(e.totalScale(), 1.05);

  tracker.reset();
  EXPECT_FALSE(tracker.baseScale);
  CropEditorModel empty;
  CropScaleTracker waiting(&empty);
  EXPECT_FALSE(waiting.captureAfterLayout());
}

}  // namespace
}  // namespace korvella::app::permissions
