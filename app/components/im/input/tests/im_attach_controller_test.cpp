// The composer's file offer: more than 9 picked files open nothing; picked
// files become attachments in order; the last one cannot be removed.
#include "app/components/im/input/src/im_attach_controller.h"
#include "app/components/im/input/src/files_drop_paste.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <qcoro/qcorotimer.h>

#include <map>

#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "provider/src/provider.h"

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
  // The spy is connected before the first call, so its count covers the refused offers too.
  QSignalSpy ready(&controller, &ImAttachController::filesReady);
  QVariantList ten;
  // The same path ten times: the limit counts entries, and repeats are not merged.
  for (int i = 0; i < 10; ++i) ten << photo;
  controller.openFileSendDialog(ten, true);
  controller.openFileSendDialog({}, true);
  // The signal may come later from the event loop, so a zero count right after the calls would
  // prove nothing. The wait gives a wrongly started offer time to show itself.
  QTest::qWait(50);
  EXPECT_EQ(ready.count(), 0);
  EXPECT_TRUE(controller.files().isEmpty());

  // One item is a URL and the other a plain path; both forms are taken in the same list.
  controller.openFileSendDialog({QUrl::fromLocalFile(photo), doc.fileName()}, false);
  // The count is looked at first because wait() only notices signals sent after it starts. One
  // that has already arrived would otherwise run into the timeout.
  ASSERT_TRUE(ready.count() == 1 || ready.wait(10000));
  const QVariantList files = controller.files();
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(files[0].toMap()["name"], "photo.png");
  EXPECT_TRUE(files[0].toMap()["isImage"].toBool());
  EXPECT_EQ(files[1].toMap()["name"], "notes.pdf");
  // "%PDF-1.4 notes" is 8 + 1 + 5 = 14 bytes, and closing the file above put them on disk before
  // the offer read its size.
  EXPECT_EQ(files[1].toMap()["size"], "14 B");
  EXPECT_FALSE(files[1].toMap()["isImage"].toBool());

  // Removing row 0 moves notes.pdf up to row 0, so the second call aims at the last file left and
  // is refused.
  controller.removeFile(0);
  controller.removeFile(0);
  ASSERT_EQ(controller.files().size(), 1);
  EXPECT_EQ(controller.files()[0].toMap()["name"], "notes.pdf");

  // A file that is gone opens nothing.
  controller.discard();
  controller.openFileSendDialog({dir.filePath("missing.png")}, true);
  QTest::qWait(100);
  // Still the one signal from the good offer; the missing file added none, and the list stays as
  // empty as discard() left it.
  EXPECT_EQ(ready.count(), 1);
  EXPECT_TRUE(controller.files().isEmpty());
}

TEST(ImAttachControllerTest, TheMediaFilterNamesPicturesAndVideos) {
  EXPECT_EQ(mediaPickerExtensions(), (QStringList{"jpg", "jpeg", "png", "bmp", "gif", "webp", "mp4", "mov"}));
  // Nine is the largest number allowed; the test above shows ten being refused.
  EXPECT_TRUE(checkSendFileLimit(9));
}


// Returns the full path. The file object closes when the function ends, so the bytes are on disk
// by the time the caller uses the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  QFile f(dir.filePath(name));
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return f.fileName();
}

// The picture's format is taken from the name's ending, so the name needs one such as ".png".
QString writePicture(const QTemporaryDir& dir, const QString& name) {
  QImage picture(16, 12, QImage::Format_RGB32);
  picture.fill(Qt::darkYellow);
  picture.save(dir.filePath(name));
  return dir.filePath(name);
}

// Each refused row differs from an accepted one in a single fact, so a failure points at the rule
// that broke. An unknown id is accepted, yet the friend list and an empty id, with the same
// unknown kind and type, are not.
TEST(FileDropTest, OnlyAnOpenChatThatTakesFilesAcceptsADrop) {
  using K = FileDropFacts::Kind;
  using T = models::ChannelType;
  struct Row {
    const char* what;
    FileDropFacts facts;
    bool accepted;
  } rows[] = {
      {"a text channel", {1, true, "c1", K::community, false, T::text}, true},
      {"an announcement channel", {1, true, "c1", K::community, false, T::announcement}, true},
      {"a voice channel", {1, true, "c1", K::community, false, T::voice}, false},
      {"a banned community", {1, true, "c1", K::community, true, T::text}, false},
      {"a conversation", {1, true, "d1", K::dm, false, T::directMessage}, true},
      {"an encrypted conversation", {1, true, "d1", K::dm, false, T::crypto}, true},
      {"a group chat", {1, true, "d1", K::dm, false, T::groupChat}, true},
      {"a banned conversation", {1, true, "d1", K::dm, true, T::directMessage}, false},
      {"a system conversation", {1, true, "d1", K::dm, false, T::systemMessage}, false},
      {"an unknown id", {1, true, "x", K::unknown, false, T::unknown}, true},
      {"the friend list", {1, true, "fl", K::unknown, false, T::unknown}, false},
      {"nothing selected", {1, true, "", K::unknown, false, T::unknown}, false},
      {"a page pushed over the home", {2, true, "c1", K::community, false, T::text}, false},
      {"a settings location", {1, false, "c1", K::community, false, T::text}, false},
  };
  for (const Row& r : rows) EXPECT_EQ(filesDropAccepted(r.facts), r.accepted) << r.what;
}

TEST(ImAttachControllerTest, DroppedFoldersGoAndMediaFollowsTheFiles) {
  QTemporaryDir dir;
  const QString a = writePicture(dir, "a.png"), b = writePicture(dir, "b.png"), c = writePicture(dir, "c.png");
  const QString pdf = writeFile(dir, "d.pdf", "%PDF-1.4 d");
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  const QString folder = dir.filePath("folder");

  ImAttachController controller;
  QSignalSpy ready(&controller, &ImAttachController::filesReady);
  // Offers the items and waits for their signal. The spy is shared by several offers and must be
  // cleared first, or an earlier signal would pass for this one.
  const auto offered = [&](const QVariantList& items) {
    ready.clear();
    controller.offerDropped(items);
    return ready.count() == 1 || ready.wait(5000);
  };
  // Refusals are decided before any file is read.
  controller.offerDropped({QUrl::fromLocalFile(folder)});
  QVariantList ten;
  for (int i = 0; i < 10; ++i) ten << QUrl::fromLocalFile(a);
  controller.offerDropped(ten);
  // One wait covers both refusals above: the lone folder, which leaves nothing to offer, and the
  // ten files.
  QTest::qWait(100);
  EXPECT_EQ(ready.count(), 0);

  // The folder is taken out and the two pictures still go, so a folder among files does not refuse
  // the whole drop.
  ASSERT_TRUE(offered({QUrl::fromLocalFile(folder), QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)}));
  EXPECT_EQ(controller.files().size(), 2);
  EXPECT_TRUE(controller.isMedia());
  ASSERT_TRUE(offered({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(c)}));
  EXPECT_TRUE(controller.isMedia());
  // A single document among three pictures turns the whole offer from media to files.
  ASSERT_TRUE(offered({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(c), QUrl::fromLocalFile(pdf)}));
  EXPECT_EQ(controller.files().size(), 4);
  EXPECT_FALSE(controller.isMedia());
  // The signal carries the same media flag as isMedia(). The spy was cleared just before this
  // offer, so the first entry belongs to it.
  EXPECT_EQ(ready.takeFirst().at(0).toBool(), false);
}

// The steps share one clipboard and build on each other: text, then files, then a picture that
// stays there for the repeated pastes at the end.
TEST(ImAttachControllerTest, ThePasteTakesCopiedFilesOrAPictureAndLeavesTextToTheField) {
  QTemporaryDir dir;
  const QString pdf = writeFile(dir, "report.pdf", "%PDF-1.4 report");
  ImAttachController controller;
  QSignalSpy ready(&controller, &ImAttachController::filesReady);
  QClipboard* clipboard = QGuiApplication::clipboard();

  clipboard->setText("just words");
  // False means the paste was not taken, so the field can insert the text itself.
  EXPECT_FALSE(controller.offerClipboard());
  EXPECT_EQ(ready.count(), 0);

  // The clipboard takes ownership of the data in setMimeData, which is why nothing here deletes
  // it.
  auto* copied = new QMimeData;
  copied->setUrls({QUrl::fromLocalFile(pdf), QUrl::fromLocalFile(dir.path())});
  clipboard->setMimeData(copied);
  EXPECT_TRUE(controller.offerClipboard());
  ASSERT_TRUE(ready.count() == 1 || ready.wait(5000));
  ASSERT_EQ(controller.files().size(), 1) << "the folder is left out";
  EXPECT_EQ(controller.files()[0].toMap()["name"], "report.pdf");
  EXPECT_FALSE(controller.isMedia());

  QImage shot(64, 48, QImage::Format_RGB32);
  shot.fill(Qt::magenta);
  clipboard->setImage(shot);
  // The spy still holds the signal of the copied file, and the count below has to be the picture's
  // alone.
  ready.clear();
  EXPECT_TRUE(controller.offerClipboard());
  // No event loop runs between the paste and this check, so the signal must have been sent before
  // offerClipboard() returned.
  ASSERT_EQ(ready.count(), 1) << "a picture is offered at once";
  EXPECT_TRUE(controller.isMedia());
  const QVariantMap file = controller.files().at(0).toMap();
  EXPECT_TRUE(file["name"].toString().startsWith("screenshot_"));
  const QString written = file["file"].toUrl().toLocalFile();
  // A private folder of the user's, not the shared one, under a name no one can take first.
  EXPECT_EQ(QFileInfo(written).path(),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pasted"));
  // The name shown to the user and the name on disk are kept apart; only the shown one starts with
  // "screenshot_".
  EXPECT_NE(QFileInfo(written).fileName(), file["name"].toString());
  EXPECT_EQ(QFileInfo(QFileInfo(written).path()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
  // Reading the file back shows that the whole picture had been written by the time it was
  // offered.
  EXPECT_EQ(QImage(written).size(), QSize(64, 48));
  // Closing the dialog without sending removes it; so does pasting the next picture.
  controller.discard();
  EXPECT_FALSE(QFile::exists(written));
  // The clipboard still holds the picture, so each further paste writes a new file. The second of
  // these two replaces the first offer and must delete its file.
  EXPECT_TRUE(controller.offerClipboard());
  const QString next = controller.files().at(0).toMap()["file"].toUrl().toLocalFile();
  EXPECT_TRUE(QFile::exists(next));
  EXPECT_TRUE(controller.offerClipboard());
  EXPECT_FALSE(QFile::exists(next));
  controller.discard();
  // The clipboard belongs to the whole process, so the picture is not left there for later tests.
  clipboard->clear();
}

// The editor's answers, in order: a picture's bytes (handed back as a file), or none for leaving it; each
// after `delay`.
struct ScriptedEditor {
  // Used up from the front, one for each opened picture that gets past the delay. Once the list is
  // empty the editor behaves as if the user had left it.
  std::vector<std::optional<QByteArray>> answers;
  std::chrono::milliseconds delay{0};
  QStringList opened;
  QTemporaryDir out;
  ScriptedEditor() {
    // The hook is static and the lambda keeps a pointer to this object, so the object must stay
    // where it is and outlive the edits it answers.
    ImAttachController::imageEditing() = [this](QString file) -> QCoro::Task<std::optional<QString>> {
      // Noted before the delay, so a test can see that the editor was opened while its answer is
      // still pending.
      opened << file;
      if (delay.count() > 0) co_await QCoro::sleepFor(delay);
      if (answers.empty()) co_return std::nullopt;
      auto answer = answers.front();
      answers.erase(answers.begin());
      if (!answer) co_return std::nullopt;
      // Numbered by how many pictures were opened so far: an answer to the second opening is
      // edited_image_2.png. The name differs from the source's, which lets a test see whether the
      // row kept its own.
      QFile edited(out.filePath(QStringLiteral("edited_image_%1.png").arg(opened.size())));
      EXPECT_TRUE(edited.open(QIODevice::WriteOnly));
      edited.write(*answer);
      co_return edited.fileName();
    };
  }
  // Without this reset a later controller would call a lambda whose object is gone.
  ~ScriptedEditor() { ImAttachController::imageEditing() = nullptr; }
};

QByteArray pngOf(int w, int h) {
  QImage picture(w, h, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A buffer has no file name to take the format from, so it is given here.
  picture.save(&buffer, "PNG");
  return bytes;
}

// The spy is local, so earlier signals do not count. A failed ASSERT leaves only this helper; the
// calling test goes on with its next line.
void offerAndWait(ImAttachController& controller, const QVariantList& paths) {
  QSignalSpy ready(&controller, &ImAttachController::filesReady);
  controller.openFileSendDialog(paths, false);
  ASSERT_TRUE(ready.count() == 1 || ready.wait(10000));
}

TEST(ImAttachControllerTest, AnEditedPictureTakesItsRowsPlaceUnderItsName) {
  QTemporaryDir dir;
  QImage picture(300, 200, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  const QString photo = dir.filePath("holiday.png");
  ASSERT_TRUE(picture.save(photo));
  const QString pdf = writeFile(dir, "notes.pdf", "%PDF-1.4 notes");
  ScriptedEditor editor;
  // First the editor is left without a result, then it returns a picture. Its 40 by 30 differs
  // from the 300 by 200 source, so the row's size text has to change as well.
  editor.answers = {std::nullopt, pngOf(40, 30)};

  ImAttachController controller;
  offerAndWait(controller, {pdf, photo});
  const QVariantMap before = controller.files()[1].toMap();
  QSignalSpy changed(&controller, &ImAttachController::filesChanged);

  // A file that is not a picture has no editor; leaving the editor changes nothing.
  controller.editFile(0);
  controller.editFile(1);
  QTest::qWait(100);
  // Only the picture reached the editor. Had the PDF been opened too, it would stand first here
  // and would have used up the first answer.
  EXPECT_EQ(editor.opened, QStringList{photo});
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(controller.files()[1].toMap(), before);

  // This takes the second answer. The row keeps its place and the name "holiday.png" but points to
  // the edited file.
  controller.editFile(1);
  ASSERT_TRUE(changed.count() == 1 || changed.wait(10000));
  const QVariantList files = controller.files();
  ASSERT_EQ(files.size(), 2);
  EXPECT_EQ(files[0].toMap()["name"], "notes.pdf");
  const QVariantMap after = files[1].toMap();
  EXPECT_EQ(after["name"], "holiday.png");
  EXPECT_TRUE(after["isImage"].toBool());
  EXPECT_NE(after["file"], before["file"]);
  EXPECT_NE(after["size"], before["size"]);
  EXPECT_EQ(QImage(after["file"].toUrl().toLocalFile()).size(), QSize(40, 30));
}

TEST(ImAttachControllerTest, AnEditEndingAfterItsOfferIsGoneIsDropped) {
  QTemporaryDir dir;
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  const QString photo = dir.filePath("photo.png");
  ASSERT_TRUE(picture.save(photo));
  ScriptedEditor editor;
  editor.answers = {pngOf(10, 10)};
  // Long enough for the discard and the new offer below to come before the answer.
  editor.delay = std::chrono::milliseconds(200);

  ImAttachController controller;
  offerAndWait(controller, {photo});
  controller.editFile(0);
  EXPECT_TRUE(controller.editing());
  // The dialog closes and a new offer of the same picture opens before the editor answers.
  controller.discard();
  // The same picture at the same row on purpose: neither path nor index tells the two offers
  // apart, so the controller must know which offer an edit began in.
  offerAndWait(controller, {photo});
  const QVariantList fresh = controller.files();
  QTest::qWait(600);
  // The answer was used, so the edit did finish. Without this check, unchanged files could simply
  // mean that the editor was still waiting.
  EXPECT_TRUE(editor.answers.empty());
  // The editing state ends even when the result is thrown away.
  EXPECT_FALSE(controller.editing());
  EXPECT_EQ(controller.files(), fresh);
}

}  // namespace
}  // namespace korvella::im

namespace korvella::im {
namespace {

// "Send to ", a blank, then the conversation's name: a peer not loaded yet leaves the two blanks and no name.
TEST(ImAttachControllerTest, TheSendTitleNamesTheConversationOnceKnown) {
  provider::Container root;
  provider::Container::setRoot(&root);
  std::map<std::string, models::DmChannelStruct> conversations;
  auto conversation = [&](const std::string& id, const std::string& recipient, models::ChannelType type,
                          std::optional<std::string> name) {
    models::DmChannelStruct dm;
    dm.channelId = id;
    dm.recipient = recipient;
    dm.type = type;
    dm.name = std::move(name);
    conversations[id] = dm;
  };
  conversation("d-unknown", "70", models::ChannelType::directMessage, std::nullopt);
  conversation("d-mira", "71", models::ChannelType::directMessage, std::nullopt);
  conversation("g-hikers", "", models::ChannelType::groupChat, "Weekend Hikers");
  // A copy, put back at the end, because the replacement below refers to this test's local map and
  // must not outlive it.
  const auto links = bl::storeLinks();
  bl::storeLinks().dmChannelOf = [&](const std::string& id) -> std::optional<models::DmChannelStruct> {
    const auto it = conversations.find(id);
    if (it == conversations.end()) return std::nullopt;
    return it->second;
  };
  std::vector<provider::Subscription> keep;
  keep.push_back(root.listen(bl::userProvider("71"), [](const auto*, const auto&) {}));
  models::UserStruct mira;
  mira.userId = "71";
  mira.nickname = "Mira";
  // Only user 71 is filled in. User 70, the other recipient, stays unknown, which is the case with
  // the blank title.
  root.notifier(bl::userProvider("71")).insertUser(mira);

  const struct {
    const char* channel;
    const char* title;
  } cases[] = {{"d-unknown", "Send to  "}, {"d-mira", "Send to  Mira"}, {"g-hikers", "Send to  Weekend Hikers"}};
  for (const auto& c : cases) {
    ImAttachController controller;
    controller.setChannelId(QString::fromLatin1(c.channel));
    EXPECT_EQ(controller.sendDialogTitle(), QString::fromLatin1(c.title)) << c.channel;
  }
  // The subscriptions go while the root container they came from is still set.
  keep.clear();
  bl::storeLinks() = links;
  provider::Container::setRoot(nullptr);
}

}  // namespace
}  // namespace korvella::im
