// The desktop editor dialog's decisions over a real editor: tools, zoom, reset, shortcuts and finishing.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "app/components/image_editor/src/edit_image_controller.h"
#include "app/pages/edit_image/edit_image_desktop_state.h"

namespace korvella::image_editor {
namespace {

// Delays run when the test says so.
struct FrameClock {
  std::vector<std::function<void()>> jobs;
  Scheduler scheduler() {
    return [this](int, std::function<void()> work) { jobs.push_back(std::move(work)); };
  }
  void flush() {
    while (!jobs.empty()) {
      auto work = std::move(jobs.front());
      jobs.erase(jobs.begin());
      work();
    }
  }
};

QString pictureInCache() {
  QImage image(400, 300, QImage::Format_ARGB32);
  image.fill(Qt::white);
  const QString folder = privateTempFolder();
  const QString path = QDir(folder).filePath("source.png");
  image.save(path);
  return path;
}

struct Dialog {
  explicit Dialog(QString action = QStringLiteral("share")) {
    state.setScheduler(clock.scheduler());
    state.toast = [this](bool ok, const QString& text) { toasts << (ok ? "+" : "-") + text; };
    state.clipboard = [this](const QString& file) {
      copied << file;
      return copyFileToClipboard(file);
    };
    state.setAction(action);
    state.setUrl(pictureInCache());
  }
  void drawRect() {
    state.clickTool(int(DesktopEditTool::rect));
    clock.flush();
    EditorCore* e = state.editor();
    e->beginStroke({50, 50});
    e->extendStroke({200, 150});
    e->endStroke();
  }
  FrameClock clock;
  EditImageDesktopState state;
  QStringList toasts, copied;
};

TEST(EditImageDesktop, ZoomKeepsTheWindowCentreWithoutLimits) {
  Dialog d;
  struct Case {
    std::vector<double> factors;
    QString percent;
  } cases[] = {{{1.2, 1.2, 1.2}, "173%"}, {{1 / 1.2}, "83%"}, {std::vector<double>(30, 1.2), "23738%"}};
  for (const Case& c : cases) {
    d.state.editor()->setViewTransform(QTransform());
    for (double f : c.factors) d.state.zoom(f);
    EXPECT_EQ(d.state.percent(), c.percent);
  }
  d.state.editor()->setViewTransform(QTransform());
  d.state.zoom(2);
  const QTransform t = d.state.editor()->viewTransform();
  EXPECT_EQ(t.map(QPointF(720, 450)), QPointF(720, 450));  // the centre of 1440 x 900 stays put
}

TEST(EditImageDesktop, ShortcutsReachTheHistoryOnceAndNeverFromTheTextInput) {
  struct Case {
    int key, modifiers;
    bool inText, handled;
    int pointer;  // after two strokes applied and one undo
  } cases[] = {
      {Qt::Key_Y, Qt::ControlModifier, false, true, 2},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, false, true, 2},
      {Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier, false, false, 1},
      {Qt::Key_Z, Qt::ControlModifier, true, false, 1},
      {Qt::Key_Z, Qt::ControlModifier, false, true, 0},
      {Qt::Key_Z, Qt::NoModifier, false, false, 1},
  };
  for (const Case& c : cases) {
    Dialog d;
    EditorCore* e = d.state.editor();
    for (int i = 0; i < 2; ++i) {
      d.drawRect();
      d.state.clickTool(int(DesktopEditTool::rect));  // applies the painting
    }
    ASSERT_EQ(e->historyPointer(), 2);
    EXPECT_TRUE(d.state.handleKeyEvent(Qt::Key_Z, Qt::ControlModifier, true, false));
    ASSERT_EQ(e->historyPointer(), 1);  // one press, one step
    EXPECT_EQ(d.state.handleKeyEvent(c.key, c.modifiers, true, c.inText), c.handled) << c.key;
    EXPECT_EQ(e->historyPointer(), c.pointer) << c.key << " " << c.modifiers;
  }
}

TEST(EditImageDesktop, MosaicOpensTheBlurBrushWithoutPopoverAndClosesOnASecondClick) {
  Dialog d;
  d.state.clickTool(int(DesktopEditTool::mosaic));
  d.clock.flush();
  EXPECT_TRUE(d.state.editor()->paintOpen());
  EXPECT_EQ(d.state.editor()->paintMode(), PaintMode::blur);
  EXPECT_EQ(d.state.popoverTool(), -1);
  d.state.clickTool(int(DesktopEditTool::mosaic));
  EXPECT_FALSE(d.state.editor()->paintOpen());
  EXPECT_EQ(d.state.activeTool(), -1);
}

TEST(EditImageDesktop, ResetOnAnUntouchedPictureOnlyAppliesThePainting) {
  Dialog d;
  d.drawRect();
  d.state.reset();
  d.clock.flush();
  EXPECT_FALSE(d.state.editor()->paintOpen());
  EXPECT_EQ(d.state.editor()->historyPointer(), 1);  // the painting, nothing more
  d.state.zoom(1.2);
  d.state.reset();
  d.clock.flush();
  EXPECT_EQ(d.state.editor()->historyPointer(), 3);  // layers removed, filters cleared
  EXPECT_TRUE(d.state.editor()->layers().isEmpty());
  EXPECT_EQ(d.state.percent(), "100%");
}

TEST(EditImageDesktop, FontSizeColourAndThicknessReachTheOpenSubEditor) {
  Dialog d;
  d.state.clickTool(int(DesktopEditTool::text));
  EXPECT_EQ(d.state.activeTool(), int(DesktopEditTool::text));
  d.state.selectFontSize(96);
  EXPECT_DOUBLE_EQ(d.state.editor()->fontScale(), 4);
  d.state.selectColor(QColor(0xFF4CAF50));
  EXPECT_EQ(d.state.editor()->textColor().rgba(), 0xFF4CAF50);
  d.state.clickTool(int(DesktopEditTool::brush));
  d.clock.flush();
  EXPECT_EQ(d.state.strokeWidth(), 8);
  EXPECT_EQ(d.state.editor()->paintColor().rgba(), kInitialColor);  // a new sub-editor starts red
  d.state.selectThickness(12);
  EXPECT_EQ(d.state.editor()->strokeWidth(), 12);
}

TEST(EditImageDesktop, DoneAndCopyReturnsTheEditedPngOnTheClipboardOnce) {
  Dialog d;
  d.drawRect();
  QSignalSpy closed(&d.state, &EditImageDesktopState::closed);
  d.state.finish();
  d.state.finish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed.size() > 0; }, 10000));
  QTest::qWait(0);
  ASSERT_EQ(closed.size(), 1);
  const QString file = closed.front().front().toString();
  EXPECT_TRUE(QFileInfo(file).fileName().startsWith("edited_image_"));
  const QImage out(file);
  EXPECT_EQ(out.pixel(50, 100) | 0xFF000000, kInitialColor);
  EXPECT_EQ(d.copied, QStringList{file});
  EXPECT_EQ(d.toasts, QStringList{"+Copied"});
}

TEST(EditImageDesktop, WithoutAnActionItIsDoneAndNothingIsCopied) {
  Dialog d(QString{});
  EXPECT_EQ(d.state.doneLabel(), "Done");
  QSignalSpy closed(&d.state, &EditImageDesktopState::closed);
  d.state.finish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed.size() > 0; }, 10000));
  EXPECT_TRUE(d.copied.isEmpty());
  EXPECT_TRUE(d.toasts.isEmpty());
}

TEST(EditImageDesktop, ARenderFailureKeepsTheEditorOpenForAnotherTry) {
  Dialog d;
  d.state.editor()->setRenderFailure(true);
  QSignalSpy closed(&d.state, &EditImageDesktopState::closed);
  d.state.finish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !d.toasts.isEmpty(); }, 10000));
  EXPECT_EQ(d.toasts, QStringList{"-Save failed"});
  EXPECT_FALSE(d.state.isCompleting());
  d.state.editor()->setRenderFailure(false);
  d.state.finish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed.size() > 0; }, 10000));
  EXPECT_FALSE(closed.front().front().toString().isEmpty());
}

TEST(EditImageDesktop, APathOutsideTheApplicationsFoldersOpensNothing) {
  Dialog d;
  QSignalSpy closed(&d.state, &EditImageDesktopState::closed);
  d.state.setUrl(QStringLiteral("/etc/hostname"));
  EXPECT_TRUE(d.state.source().isEmpty());
  EXPECT_EQ(d.toasts, QStringList{"-Failed to open file"});
  d.state.finish();
  EXPECT_FALSE(d.state.isCompleting());
}

}  // namespace
}  // namespace korvella::image_editor
