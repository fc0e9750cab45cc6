// The editor component and its controller: history, sub-editors, the safe opening order, hidden text layers,
// the renderer's output and the private file it is written to.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "app/components/image_editor/src/edit_image_controller.h"
#include "app/components/image_editor/src/edit_image_shared.h"
#include "app/components/image_editor/src/editor_core.h"

namespace korvella::image_editor {
namespace {

// A clock that only moves when told: delays of 0 are the end of the frame.
struct ManualClock {
  // `due` is an absolute time on this clock, not a delay.
  struct Job {
    int due;
    std::function<void()> work;
  };
  int now = 0;
  std::vector<Job> jobs;
  // The returned function holds a pointer to this clock, so the clock must outlive whoever
  // schedules through it. Even a delay of 0 is queued and waits for advance().
  Scheduler scheduler() {
    return [this](int ms, std::function<void()> work) { jobs.push_back({now + ms, std::move(work)}); };
  }
  void advance(int ms) {
    now += ms;
    // The scan restarts after each job, because a job may queue others; those already due run in
    // the same call. Among due jobs the first one queued runs first, whatever their due times.
    for (bool ran = true; ran;) {
      ran = false;
      for (size_t i = 0; i < jobs.size(); ++i)
        if (jobs[i].due <= now) {
          // The work is moved out and its entry erased before it runs: it may append to `jobs` and
          // reallocate the vector, and an entry still in place would be run again.
          auto work = std::move(jobs[i].work);
          jobs.erase(jobs.begin() + long(i));
          work();
          ran = true;
          break;
        }
    }
  }
};

// Opaque white, so an untouched pixel reads 0xFFFFFFFF in the tests below.
QImage picture(int w = 400, int h = 300) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::white);
  return image;
}

// The same sequence the canvas sends for a press, moves and a release. The paint sub-editor must
// be open.
void stroke(EditorCore& e, QPointF from, QPointF to) {
  e.beginStroke(from);
  e.extendStroke((from + to) / 2);
  e.extendStroke(to);
  e.endStroke();
}

TEST(EditorCore, PaintStrokesBecomeOneMainStepAndUndoInsidePaintIsItsOwn) {
  EditorCore e;
  e.setImage(picture());
  e.openPaint();
  EXPECT_EQ(e.paintMode(), PaintMode::freeStyle);
  EXPECT_EQ(e.paintColor().rgba(), kInitialColor);
  EXPECT_EQ(e.strokeWidth(), kDesktopStrokeWidth);
  stroke(e, {10, 10}, {50, 50});
  stroke(e, {60, 60}, {90, 90});
  // Two strokes put the paint pointer at 2 and this takes it back to 1. The main history stays at
  // 0 until donePaint(), which then adds one step for all remaining strokes.
  e.paintUndo();
  EXPECT_EQ(e.paintPointer(), 1);
  EXPECT_TRUE(e.paintCanRedo());
  EXPECT_EQ(e.historyPointer(), 0);
  e.donePaint();
  EXPECT_FALSE(e.paintOpen());
  EXPECT_EQ(e.historyPointer(), 1);
  ASSERT_EQ(e.layers().size(), 1);  // the undone stroke is not applied
  e.undo();
  EXPECT_TRUE(e.layers().isEmpty());
  e.redo();
  EXPECT_EQ(e.layers().size(), 1);
}

TEST(EditorCore, HistoryKeepsAtMostAThousandStepsAndTheUntouchedPicture) {
  EditorCore e;
  e.setImage(picture());
  e.addSticker(QString(), {1, 1});
  const int first = e.layers().front().id;
  // With the sticker this makes 1101 steps, more than the history holds. The entry at the front
  // must still be the picture without layers, so what gets dropped is a later step.
  for (int i = 0; i < 1100; ++i) e.moveLayer(first, {1, 0});
  EXPECT_EQ(e.history().size(), kMaxHistory + 1);
  EXPECT_EQ(e.historyPointer(), kMaxHistory);
  EXPECT_TRUE(e.history().front().layers.isEmpty());
}

// In each case the expected layer count is also the expected history position: a dropped text must
// not leave an empty step behind.
TEST(EditorCore, TextDoneAddsANonBlankTextAndDropsABlankNewOne) {
  struct Case {
    QString text;
    qsizetype layers;
  } cases[] = {{"hello", 1}, {"   ", 0}, {"", 0}};
  for (const Case& c : cases) {
    EditorCore e;
    e.setImage(picture());
    e.openText();
    e.setText(c.text);
    e.doneText();
    EXPECT_EQ(e.layers().size(), c.layers) << c.text.toStdString();
    EXPECT_EQ(e.historyPointer(), int(c.layers));
  }
}

// With a base of 24, 16 / 24 = 0.667 rounds up to 0.7, while 96 / 24 = 4 and 36 / 24 = 1.5 are
// exact and must not be pushed up a tenth.
TEST(EditorCore, FontScaleRoundsUpToOneDecimal) {
  struct Case {
    double px, scale;
  } cases[] = {{16, 0.7}, {24, 1}, {96, 4}, {12, 0.5}, {36, 1.5}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(roundScaleUp(c.px / kTextBaseSize), c.scale) << c.px;
}

TEST(EditorCore, RenderDrawsTheLayersAndFitsIntoTwoThousand) {
  EditorCore e;
  e.setImage(picture(4000, 3000));
  e.openPaint();
  e.setPaintMode(PaintMode::rect);
  e.setStrokeWidth(40);
  stroke(e, {1000, 1000}, {3000, 2000});
  e.donePaint();
  const QImage out = renderImage(e.image(), e.current());
  // The longer side, 4000, is halved to 2000, and every image coordinate below is halved with it.
  EXPECT_EQ(out.size(), QSize(2000, 1500));
  // The left edge at x = 1000 lands on 500, and its 40 wide line covers about 490 to 510. The mask
  // sets the alpha bits so that colour alone is compared.
  EXPECT_EQ(out.pixel(500, 600) | 0xFF000000, kInitialColor);  // on the left edge of the rectangle
  // This is (2000, 1500) in the source, the middle of the rectangle: the shape is an outline and
  // is not filled.
  EXPECT_EQ(out.pixel(1000, 750), 0xFFFFFFFF);                 // inside it
  const QImage decoded = QImage::fromData(encodePng(out), "PNG");
  EXPECT_EQ(decoded.size(), out.size());
}

// Stripes one pixel wide make neighbours differ everywhere, so two equal neighbours prove that
// pixels were merged.
TEST(EditorCore, BlurStrokePixelatesOnlyUnderTheStroke) {
  QImage stripes(200, 200, QImage::Format_ARGB32);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) stripes.setPixel(x, y, x % 2 ? 0xFF000000 : 0xFFFFFFFF);
  EditorState state;
  Layer blur;
  blur.mode = PaintMode::blur;
  blur.width = 10;
  blur.points = {{20, 100}, {180, 100}};
  state.layers = {blur};
  const QImage out = renderImage(stripes, state);
  // Columns 50 and 51 were white and black; the stroke runs along y = 100 and covers both. Row 10
  // is 90 pixels away, far beyond the 10 wide stroke.
  EXPECT_EQ(out.pixel(51, 100), out.pixel(50, 100));  // flattened blocks
  EXPECT_NE(out.pixel(51, 10), out.pixel(50, 10));    // untouched stripes
}

// A picture layer: placed at its scale, moved, turned and scaled, drawn into the result, then removed.
TEST(EditorCore, APictureLayerIsPlacedMovedTurnedDrawnAndRemoved) {
  // Deletes the folder with the asset when the test ends.
  QTemporaryDir dir;
  QImage green(10, 10, QImage::Format_ARGB32);
  green.fill(0xFF00C000);
  const QString asset = dir.filePath("emoji.png");
  ASSERT_TRUE(green.save(asset));
  EditorCore e;
  e.setImage(picture(400, 400));
  e.addSticker(asset, {100, 100}, 0.5);  // 50 x 50 in the picture
  ASSERT_EQ(e.layers().size(), 1);
  const int id = e.layers()[0].id;
  // Renders the whole picture anew at each call, so it shows the state at that moment.
  const auto at = [&](int x, int y) { return renderImage(e.image(), e.current()).pixel(x, y); };
  // The 50 wide picture is centred on (100, 100) and spans 75 to 125, so x = 120 is inside and 130
  // outside. The hit tests below check the same limits.
  EXPECT_EQ(at(120, 100), 0xFF00C000u);
  EXPECT_EQ(at(130, 100), 0xFFFFFFFFu);
  EXPECT_EQ(e.layerAt({120, 120}), id);
  EXPECT_EQ(e.layerAt({140, 140}), std::nullopt);

  e.moveLayer(id, {100, 0});
  // The corner grip dragged from the lower right to twice as far out at the lower left: twice the size, a quarter
  // turn clockwise about the layer's centre (200, 100).
  const LayerTurn turn = turnAbout({200, 100}, {225, 125}, {150, 150});
  EXPECT_NEAR(turn.factor, 2, 1e-9);
  EXPECT_NEAR(turn.degrees, 90, 1e-9);
  e.transformLayer(id, turn.factor, turn.degrees);
  // The layer now spans 150 to 250, so x = 245 was outside it before the scaling.
  EXPECT_EQ(at(245, 100), 0xFF00C000u);  // now 100 x 100 about (200, 100)
  EXPECT_EQ(at(100, 100), 0xFFFFFFFFu);  // nothing left where it was
  EXPECT_EQ(e.layerAt({245, 145}), id);  // a turned square holds its corners

  e.selectLayer(id);
  const int before = e.historyPointer();
  // Deleting by key acts on the selected layer, clears the selection and is one undoable step.
  EXPECT_TRUE(e.handleLayerKey(Qt::Key_Delete));
  EXPECT_TRUE(e.layers().isEmpty());
  EXPECT_EQ(e.selectedLayer(), 0);
  EXPECT_EQ(e.historyPointer(), before + 1);
  EXPECT_EQ(at(200, 100), 0xFFFFFFFFu);
  e.undo();
  EXPECT_EQ(at(200, 100), 0xFF00C000u);
}

TEST(EditorCore, CropAndTurnApplyAsOneStep) {
  EditorCore e;
  e.setImage(picture(400, 200));
  e.openCrop();
  e.setCropRatio(1);
  // The ratio and the turn are two steps of the crop's own history. Undoing takes back just the
  // turn, and doneCrop() turns what is left into one main step.
  e.rotateLeft();
  EXPECT_EQ(e.cropPointer(), 2);
  e.cropUndo();
  e.doneCrop();
  EXPECT_EQ(e.historyPointer(), 1);
  // The largest 1:1 area of a 400 x 200 picture is 200 x 200.
  EXPECT_EQ(renderImage(e.image(), e.current()).size(), QSize(200, 200));
  EXPECT_EQ(e.current().quarterTurns, 0);
}

TEST(EditorCore, FinishRendersOnAWorkerAndReportsFailure) {
  for (bool fail : {false, true}) {
    EditorCore e;
    e.setImage(picture());
    e.setRenderFailure(fail);
    QSignalSpy done(&e, &EditorCore::finished), failed(&e, &EditorCore::failed);
    e.finish();
    // Checked before the event loop runs again, so the worker's result cannot have been delivered
    // yet.
    EXPECT_TRUE(e.rendering());
    // Waits for either signal, so a wrong outcome shows up in the next check instead of as a
    // timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() + failed.size() > 0; }, 10000));
    EXPECT_EQ(done.size(), fail ? 0 : 1);
    EXPECT_FALSE(e.rendering());
  }
}

TEST(EditImageController, CropWhilePaintingAppliesThePaintingThenOpensLater) {
  for (bool closeMeanwhile : {false, true}) {
    ManualClock clock;
    // Deleted by hand on both paths, before the controller goes out of scope, which must therefore
    // cope with an editor that is gone.
    auto* e = new EditorCore;
    e->setImage(picture());
    EditImageController c(e, clock.scheduler());
    c.openMode(ToolKind::paint);
    stroke(*e, {1, 1}, {5, 5});
    c.openMode(ToolKind::cropRotate);
    EXPECT_FALSE(e->paintOpen());
    EXPECT_EQ(e->layers().size(), 1);
    // The painting is applied at once, but cropping opens 350 ms later: at 349 it is still closed,
    // and one more millisecond opens it.
    clock.advance(349);
    EXPECT_FALSE(e->cropOpen());
    if (closeMeanwhile) {
      delete e;
      clock.advance(1);  // nothing to open, and nothing breaks
      continue;
    }
    clock.advance(1);
    EXPECT_TRUE(e->cropOpen());
    delete e;
  }
}

TEST(EditImageController, BlurOpensFreeHandThenSwitchesAfterTheFrame) {
  ManualClock clock;
  EditorCore e;
  EditImageController c(&e, clock.scheduler());
  c.openPaintMode(PaintMode::blur);
  // Opening happens at once in free-hand mode; the blur mode follows as a job with no delay, which
  // waits for the clock.
  EXPECT_EQ(e.paintMode(), PaintMode::freeStyle);
  clock.advance(0);
  EXPECT_EQ(e.paintMode(), PaintMode::blur);
  c.openPaintMode(PaintMode::arrow);  // an open paint sub-editor switches at once
  EXPECT_EQ(e.paintMode(), PaintMode::arrow);
}

TEST(EditImageController, DoneWithABlankNewTextFinishesLaterWithoutALayer) {
  ManualClock clock;
  EditorCore e;
  e.setImage(picture());
  EditImageController c(&e, clock.scheduler());
  c.openMode(ToolKind::text);
  e.setText("  ");
  QSignalSpy done(&e, &EditorCore::finished);
  c.doneEditing();
  EXPECT_FALSE(e.textOpen());
  // The text sub-editor closes immediately, while rendering starts only after the 350 ms delay.
  EXPECT_FALSE(e.rendering());
  clock.advance(350);
  EXPECT_TRUE(e.rendering());
  EXPECT_TRUE(e.layers().isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() == 1; }, 10000));
}

TEST(EditImageController, ReEditedTextHidesAndComesBackWithItsColoursOnce) {
  ManualClock clock;
  EditorCore e;
  e.setImage(picture());
  EditImageController c(&e, clock.scheduler());
  e.openText();
  e.setText("hi");
  e.setTextColor(QColor(0xFF2196F3));
  e.doneText();
  const int id = e.layers().front().id;
  e.openText(id);
  c.hideEditingTextLayer();
  clock.advance(0);
  EXPECT_EQ(e.layer(id)->textColor.alpha(), 0);
  // By now the layer's colour is transparent. Recording it again would make the restore bring back
  // an invisible text.
  c.hideEditingTextLayer();  // a second call keeps the first record
  clock.advance(0);
  e.closeSubEditor();
  c.restoreEditingTextLayer();
  EXPECT_EQ(e.layer(id)->textColor.rgba(), 0xFF2196F3);
  EXPECT_FALSE(c.hasHiddenLayer());
  // The record was used up by the first restore, so this call changes nothing.
  c.restoreEditingTextLayer();
  EXPECT_EQ(e.layer(id)->textColor.rgba(), 0xFF2196F3);
}

TEST(EditImageController, NothingHappensWithoutALiveEditor) {
  ManualClock clock;
  auto* e = new EditorCore;
  EditImageController c(e, clock.scheduler());
  delete e;
  c.openMode(ToolKind::paint);
  c.openTextEditor();
  c.doneEditing();
  c.hideEditingTextLayer();
  c.restoreEditingTextLayer();
  EXPECT_EQ(c.editor(), nullptr);
  // The calls must not even queue work that would later meet the deleted editor.
  EXPECT_TRUE(clock.jobs.empty());
}

TEST(EditedImageFile, IsWrittenOnceIntoAPrivateFolder) {
  const QByteArray png = encodePng(picture(4, 4));
  const std::optional<QString> path = writeEditedImage(png, 1234);
  ASSERT_TRUE(path);
  EXPECT_EQ(QFileInfo(*path).fileName(), "edited_image_1234.png");
  const QFileInfo folder(QFileInfo(*path).absolutePath());
  EXPECT_EQ(folder.permissions() & 0x0077, 0);  // no group or other rights
  EXPECT_FALSE(writeEditedImage(png, 1234));    // never over an existing file
  // A number not used before, so the refusal comes from the empty data and not from an existing
  // file.
  EXPECT_FALSE(writeEditedImage(QByteArray(), 1235));
}

TEST(EditImageShared, OnlyHttpsAndFilesInTheApplicationsFoldersOpen) {
  QTemporaryDir allowed, elsewhere;
  QFile inside(allowed.filePath("a.png")), outside(elsewhere.filePath("b.png"));
  // The files must exist: a missing file is refused too, and would hide the reason the cases are
  // meant to test.
  ASSERT_TRUE(inside.open(QIODevice::WriteOnly) && outside.open(QIODevice::WriteOnly));
  QFile::link(outside.fileName(), allowed.filePath("link.png"));
  const QStringList folders{allowed.path()};
  struct Case {
    QString url;
    bool opens;
  } cases[] = {
      {"https://cdn.test/a.png", true},
      {"http://cdn.test/a.png", false},
      {inside.fileName(), true},
      {QUrl::fromLocalFile(inside.fileName()).toString(), true},
      {outside.fileName(), false},
      {allowed.filePath("link.png"), false},  // a link out of the folder
      {allowed.filePath("../") + QFileInfo(elsewhere.path()).fileName() + "/b.png", false},
      {allowed.filePath("missing.png"), false},
      {"/etc/passwd", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!openableSource(c.url, folders).isEmpty(), c.opens) << c.url.toStdString();

  // A file the user offered opens wherever it lies; its neighbours do not.
  QFile neighbour(elsewhere.filePath("c.png"));
  ASSERT_TRUE(neighbour.open(QIODevice::WriteOnly));
  // Must come after the table, which expects this same file to be refused. The permission is kept
  // outside the arguments and affects later calls.
  allowPickedFile(outside.fileName());
  EXPECT_FALSE(openableSource(outside.fileName(), folders).isEmpty());
  EXPECT_TRUE(openableSource(neighbour.fileName(), folders).isEmpty());
}

TEST(EditImageShared, BrushSliderAndPalette) {
  struct Case {
    double x, width;
  } cases[] = {{48, 10}, {352, 50}, {0, 10}, {400, 50}, {200, 30}};
  // On a 400 wide slider the track runs from 48 to 352 and widths from 10 to 50. The middle, 200,
  // gives 10 + 152 / 304 * 40 = 30, and positions beyond the ends are clamped.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(brushWidthAt(c.x, 400), c.width) << c.x;
  EXPECT_EQ(presetColors().size(), 7);
  // True for the two light colours here and false for the red and the dark grey, so the result
  // does not say that the colour itself is black.
  EXPECT_TRUE(checkIsBlack(0xFFFFFFFF));
  EXPECT_TRUE(checkIsBlack(0xFFFFC107));
  EXPECT_FALSE(checkIsBlack(0xFFE53935));
  EXPECT_FALSE(checkIsBlack(0xFF424242));
  EXPECT_TRUE(cropPresetSelected(-1, -1));
  // 16 / 9 and 1.7778 differ by about 0.00002, so ratios are compared with a tolerance.
  EXPECT_TRUE(cropPresetSelected(16.0 / 9, 1.7778));
  EXPECT_FALSE(cropPresetSelected(1, -1));
}

}  // namespace
}  // namespace korvella::image_editor
