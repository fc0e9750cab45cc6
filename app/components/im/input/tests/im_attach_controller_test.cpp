// The composer's file offer: more than 9 picked files open nothing; picked
// files become attachments in order; the last one cannot be removed.
#include "app/components/im/input/src/im_attach_controller.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace korvella::im {
namespace {

TEST(ImAttachControllerTest, PickedFilesAreOfferedInOrderWithinTheLimit) {
  QTemporaryDir dir;
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  const QString photo = dir.filePath("photo.png");
  ASSERT_TRUE(picture.save(photo));
  QFile doc(dir.filePath("notes.pdf"));
  ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
  doc.write("%PDF-1.4 notes");
  doc.close();

  ImAttachController controller;
  QSignalSpy ready(&controller, &ImAttachController::filesReady);
  QVariantList ten;
  for (int i = 0; i < 10; ++i) ten << photo;
  controller.openFileSendDialog(ten, true);
  controller.openFileSendDialog({}, true);
  QTest::qWait(50);
  EXPECT_EQ(ready.count(), 0);
  EXPECT_TRUE(controller.files().isEmpty());

  controller.openFileSendDialog({QUrl::fromLocalFile(photo), doc.fileName()}, false);
  ASSERT_TRUE(ready.count() == 1 || ready.wait(10000));
  const QVariantList files = controller.files();
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(files[0].toMap()["name"], "photo.png");
  EXPECT_TRUE(files[0].toMap()["isImage"].toBool());
  EXPECT_EQ(files[1].toMap()["name"], "notes.pdf");
  EXPECT_EQ(files[1].toMap()["size"], "14 B");
  EXPECT_FALSE(files[1].toMap()["isImage"].toBool());

  controller.removeFile(0);
  controller.removeFile(0);
  ASSERT_EQ(controller.files().size(), 1);
  EXPECT_EQ(controller.files()[0].toMap()["name"], "notes.pdf");

  // A file that is gone opens nothing.
  controller.discard();
  controller.openFileSendDialog({dir.filePath("missing.png")}, true);
  QTest::qWait(100);
  EXPECT_EQ(ready.count(), 1);
  EXPECT_TRUE(controller.files().isEmpty());
}

TEST(ImAttachControllerTest, TheMediaFilterNamesPicturesAndVideos) {
  EXPECT_EQ(mediaPickerExtensions(), (QStringList{"jpg", "jpeg", "png", "bmp", "gif", "webp", "mp4", "mov"}));
  EXPECT_TRUE(checkSendFileLimit(9));
}

}  // namespace
}  // namespace korvella::im
