// The editor pages' decisions over a real editor: the desktop dialog's tools, zoom, reset, shortcuts and
// finishing, and the phone page's tools, back action, crop history and its photo library and share endings.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "app/components/image_editor/src/edit_image_controller.h"
#include "app/pages/edit_image/edit_image_desktop_state.h"
#include "app/pages/edit_image/edit_image_page_state.h"

namespace korvella::image_editor {
namespace {

// Delays run when the test says so.
struct FrameClock {
  std::vector<std::function<void()>> jobs;
  Scheduler scheduler() {
    // The delay is ignored, and the scheduler keeps a pointer to this clock, so the clock must
    // outlive whatever holds it.
    return [this](int, std::function<void()> work) { jobs.push_back(std::move(work)); };
  }
  void flush() {
    while (!jobs.empty()) {
      // The job leaves the queue before it runs, since it may schedule more; those run in the same
      // flush.
      auto work = std::move(jobs.front());
      jobs.erase(jobs.begin());
      work();
    }
  }
};

// Writes a white 400 x 300 picture into a folder the editor may open from; a path elsewhere is
// refused, as APathOutsideTheApplicationsFoldersOpensNothing shows. Each call writes the same
// source.png.
QString pictureInCache() {
  QImage image(400, 300, QImage::Format_ARGB32);
  image.fill(Qt::white);
  const QString folder = privateTempFolder();
  const QString path = QDir(folder).filePath("source.png");
  image.save(path);
  return path;
}

// A desktop editor with a picture open, whose toasts and clipboard copies are recorded. The
// scheduler is replaced before the url is set, so that delayed work waits for flush from the
// start.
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
  // Leaves a rectangle from (50, 50) to (200, 150) drawn but not applied, with paint still open.
  // The flush runs any delayed opening first, as the strokes need the paint sub-editor.
  void drawRect() {
    state.clickTool(int(DesktopEditTool::rect));
    clock.flush();
    EditorCore* e = state.editor();
    e->beginStroke({50, 50});
    e->extendStroke({200, 150});
    e->endStroke();
  }
  // Declared before state and so destroyed after it, as state's scheduler points here.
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
  // Zoom steps multiply: 1.2 cubed is 1.728, shown as 173%, 1 / 1.2 is 0.833, shown as 83%, and
  // thirty steps reach about 237.38, shown as 23738%, so no upper limit cuts in.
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
  // Each case starts at pointer 1 with one step to undo and one to redo, so 2 means redo, 0 means
  // undo and 1 means the key did nothing.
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
  // drawRect left paint open, so the first reset has strokes to apply and takes the pointer from 0
  // to 1.
  d.state.reset();
  d.clock.flush();
  EXPECT_FALSE(d.state.editor()->paintOpen());
  EXPECT_EQ(d.state.editor()->historyPointer(), 1);  // the painting, nothing more
  // Now there is an applied step and a changed zoom, so the second reset does its full work: two
  // more steps, 1 to 3, and the view back at 100%.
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
  // This colour belongs to the text sub-editor and must not carry over to the brush opened next.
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
  // The second call comes while the first is still completing and must not produce a second
  // result.
  d.state.finish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return closed.size() > 0; }, 10000));
  QTest::qWait(0);
  ASSERT_EQ(closed.size(), 1);
  const QString file = closed.front().front().toString();
  EXPECT_TRUE(QFileInfo(file).fileName().startsWith("edited_image_"));
  const QImage out(file);
  // (50, 100) lies halfway down the rectangle's left edge. The OR sets alpha to full, so only the
  // colour channels are compared.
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
  // The failure must show a toast and end the completing state, or the second finish would be
  // ignored like a double click; the retry then returns a file.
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
  // The dialog already has a picture open, so this also checks that a refused url clears the old
  // source, after which finish does not start.
  d.state.setUrl(QStringLiteral("/etc/hostname"));
  EXPECT_TRUE(d.state.source().isEmpty());
  EXPECT_EQ(d.toasts, QStringList{"-Failed to open file"});
  d.state.finish();
  EXPECT_FALSE(d.state.isCompleting());
}

// ---- the phone page ----

struct PhonePage {
  // A phone editor with a picture open. Its library is a temporary folder, so nothing is written
  // to the user's pictures, and the default action is empty, which makes finishing save and close.
  explicit PhonePage(QString action = QString(), QString url = pictureInCache()) {
    state.setScheduler(clock.scheduler());
    state.toast = [this](bool ok, const QString& text) { toasts << (ok ? "+" : "-") + text; };
    state.photoFolder = library.path();
    state.setAction(action);
    state.setUrl(url);
  }
  void stroke() {
    EditorCore* e = state.editor();
    e->beginStroke({50, 50});
    e->extendStroke({200, 150});
    e->endStroke();
  }
  QString finished() {
    QSignalSpy closed(&state, &EditImagePageState::closed);
    state.finish();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.size() > 0; }, 10000));
    // The text (open) tells a page that never closed from one that closed with an empty result.
    return closed.isEmpty() ? QStringLiteral("(open)") : closed.front().front().toString();
  }
  QTemporaryDir library;
  FrameClock clock;
  EditImagePageState state;
  QStringList toasts;
};

TEST(EditImagePhone, ToolTapsOpenCloseAndHighlightOnlyPaintAndBlur) {
  PhonePage p;
  const int paint = int(MobileEditTool::paint), blur = int(MobileEditTool::blur);
  struct Case {
    MobileEditTool tool;
    int active;
    SubEditor open;
  } cases[] = {{MobileEditTool::paint, paint, SubEditor::paint}, {MobileEditTool::blur, blur, SubEditor::paint},
               {MobileEditTool::blur, -1, SubEditor::none},      {MobileEditTool::emoji, 0, SubEditor::sticker},
               {MobileEditTool::text, 4, SubEditor::text},       {MobileEditTool::cropRotate, 3, SubEditor::crop}};
  // The cases run in order on one page, each from the state the last one left. Paint to blur keeps
  // the same sub-editor open in another mode, blur again closes it and gives -1, and text and crop
  // first end the sticker or text sub-editor that was open.
  for (const Case& c : cases) {
    p.state.tapTool(int(c.tool));
    p.clock.flush();
    EXPECT_EQ(p.state.activeMode(), c.active) << int(c.tool);
    EXPECT_EQ(p.state.editor()->openSubEditor(), c.open) << int(c.tool);
    for (int t = 0; t < kMobileToolCount; ++t)
      EXPECT_EQ(p.state.highlighted(t), t == c.active && (t == paint || t == blur)) << int(c.tool) << " " << t;
  }
}

TEST(EditImagePhone, TappingTheHighlightedPaintAppliesTheStrokes) {
  PhonePage p;
  p.state.tapTool(int(MobileEditTool::paint));
  EXPECT_EQ(p.state.strokeWidth(), kMobileStrokeWidth);
  // The strokes follow without a flush, so with no sub-editor open the tap must open paint at
  // once.
  p.stroke();
  EXPECT_TRUE(p.state.canUndo());  // the paint sub-editor's own history
  p.state.tapTool(int(MobileEditTool::paint));
  EXPECT_FALSE(p.state.editor()->paintOpen());
  EXPECT_EQ(p.state.historyPointer(), 1);
  EXPECT_EQ(p.state.editor()->layers().size(), 1);
}

TEST(EditImagePhone, BackClosesASubEditorThenLeavesOrAsksWithChanges) {
  PhonePage untouched;
  QSignalSpy left(&untouched.state, &EditImagePageState::closed);
  untouched.state.tapTool(int(MobileEditTool::cropRotate));
  untouched.clock.flush();
  EXPECT_FALSE(untouched.state.back());  // only the crop sub-editor closes
  EXPECT_EQ(left.size(), 0);
  EXPECT_FALSE(untouched.state.editor()->subEditorOpen());
  EXPECT_FALSE(untouched.state.back());
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left.front().front().toString(), "");

  PhonePage changed;
  QSignalSpy stays(&changed.state, &EditImagePageState::closed);
  changed.state.tapTool(int(MobileEditTool::paint));
  changed.stroke();
  // The second tap applies the stroke, so back finds no open sub-editor and a pointer of 1.
  changed.state.tapTool(int(MobileEditTool::paint));
  EXPECT_TRUE(changed.state.back());  // the page asks first
  EXPECT_EQ(stays.size(), 0);
}

TEST(EditImagePhone, CropUndoAndRedoFollowTheCropHistory) {
  PhonePage p;
  p.state.tapTool(int(MobileEditTool::cropRotate));
  p.clock.flush();
  ASSERT_TRUE(p.state.editor()->cropOpen());
  EXPECT_FALSE(p.state.showRatios());
  EXPECT_FALSE(p.state.canUndo());
  // Choosing a ratio adds one entry to the crop history; undo then returns to -1, the ratio at
  // opening.
  p.state.selectCropRatio(1);
  EXPECT_TRUE(p.state.cropPresetSelected(1));
  EXPECT_FALSE(p.state.cropPresetSelected(-1));
  EXPECT_TRUE(p.state.canUndo());
  EXPECT_FALSE(p.state.canRedo());
  p.state.undo();
  EXPECT_TRUE(p.state.cropPresetSelected(-1));
  EXPECT_TRUE(p.state.canRedo());
  p.state.toggleRatios();
  EXPECT_TRUE(p.state.showRatios());
  p.state.applyCrop();
  // A new opening starts with the presets hidden.
  p.state.tapTool(int(MobileEditTool::emoji));
  // The emoji tap in between changes the active tool, because a tap on the tool still active would
  // only deselect it.
  p.state.tapTool(int(MobileEditTool::cropRotate));
  p.clock.flush();
  EXPECT_FALSE(p.state.showRatios());
}

TEST(EditImagePhone, DoneWithoutActionSavesToThePhotoLibraryUnderTheSourcesName) {
  PhonePage p;
  p.state.tapTool(int(MobileEditTool::paint));
  p.stroke();
  // Paint is still open here, so finishing must take in strokes that were not applied by a second
  // tap.
  const QString asset = p.finished();
  EXPECT_EQ(QFileInfo(asset).absolutePath(), QDir(p.library.path()).absolutePath());
  EXPECT_EQ(QFileInfo(asset).fileName(), "source.png");
  // (125, 100) is the midpoint of the stroke from (50, 50) to (200, 150).
  EXPECT_EQ(QImage(asset).pixel(125, 100) | 0xFF000000, kInitialColor);
  EXPECT_TRUE(p.toasts.isEmpty());
}

TEST(EditImagePhone, ALibraryThatCannotBeWrittenShowsSaveFailedAndLeavesWithNothing) {
  PhonePage p;
  QFile blocker(QDir(p.library.path()).filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // A plain file stands where a folder would be needed, so mkpath fails whatever rights the user
  // running the test has.
  p.state.photoFolder = blocker.fileName() + "/inside";
  EXPECT_EQ(p.finished(), "");
  EXPECT_EQ(p.toasts, QStringList{"-Save failed"});
}

TEST(EditImagePhone, ASharedEditOffersForwardAndSave) {
  PhonePage saving(QStringLiteral("share"));
  QSignalSpy offered(&saving.state, &EditImagePageState::shareRequested);
  QSignalSpy closed(&saving.state, &EditImagePageState::closed);
  saving.state.finish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return offered.size() > 0; }, 10000));
  EXPECT_EQ(closed.size(), 0);  // dismissing the sheet keeps the editor
  saving.state.saveShared();
  EXPECT_EQ(saving.toasts, QStringList{"+Saved successfully"});
  EXPECT_EQ(QDir(saving.library.path()).entryList(QDir::Files), QStringList{"source.png"});
  ASSERT_EQ(closed.size(), 1);

  PhonePage forwarding(QStringLiteral("share"));
  QString sent;
  // The lambda captures by reference and stays stored in forwardFile, so its captures outlast the
  // coroutine it starts.
  forwarding.state.forwardFile = [&](QString file) -> QCoro::Task<> {
    sent = file;
    co_return;
  };
  QSignalSpy done(&forwarding.state, &EditImagePageState::closed);
  QSignalSpy ready(&forwarding.state, &EditImagePageState::shareRequested);
  forwarding.state.finish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready.size() > 0; }, 10000));
  forwarding.state.forward();
  ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() > 0; }, 10000));
  EXPECT_TRUE(QFileInfo(sent).fileName().startsWith("edited_image_"));
  EXPECT_EQ(QImage(sent).size(), QSize(400, 300));
}

TEST(EditImagePhone, ThePhotoLibraryTakesABaseNameAndNeverReplacesAPicture) {
  QTemporaryDir library;
  // The bytes must not be empty, as saveToPhotoLibrary refuses those; the pixels do not matter.
  const QByteArray png = encodePng(QImage(4, 4, QImage::Format_ARGB32));
  struct Case {
    QString title, name;
  } cases[] = {{"../../x.png", "x.png"}, {"x.png", "x (1).png"}, {"", "download.png"}};
  // The cases share one folder and depend on their order: the first loses its ../../ and takes
  // x.png, so the second gets (1), and an empty title falls back to download.png.
  for (const Case& c : cases) {
    const auto saved = saveToPhotoLibrary(png, c.title, library.path());
    ASSERT_TRUE(saved) << c.title.toStdString();
    EXPECT_EQ(QFileInfo(*saved).fileName(), c.name);
    EXPECT_EQ(QFileInfo(*saved).absolutePath(), QDir(library.path()).absolutePath());
  }
  EXPECT_EQ(photoTitle("https://cdn.example/a/b/meetup.jpg?sig=1"), "meetup.jpg");
}

}  // namespace
}  // namespace korvella::image_editor
