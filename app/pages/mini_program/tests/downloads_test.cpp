// Downloads into the temporary folder and saving media, against files the loopback service serves.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <qcoro/qcorotask.h>

#include "app/pages/mini_program/mini_program_downloads.h"
#include "tools/fake_service/routes_mini_programs.h"

namespace korvella::mini_program {
namespace {

// Checks how mini-program downloads and saved media behave, from the names they get to the files
// they leave. The controller reports through an event sink that appends to one list; tests start a
// download, let the event loop run until the expected event is counted, and then read the newest
// event of that name. Controllers in one test share the list, so it is cleared between phases. The
// naming rules need no network: clock and random source are replaced there. The media saver gets a
// scripted picker, which is process-wide and is removed at the end.
struct Heard {
  QString name;
  Json payload;
};

// Each test gets a new service and an empty list. ASSERT in SetUp keeps a test from running when
// the service did not start.
class MiniProgramDownloads : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.start());
    fake::installMiniProgramPages(service);
  }
  QString url(const char* path) const { return service.httpUrl().toString() + QString::fromLatin1(path); }
  MiniProgramDownloadController::EventSink sink() {
    // QCoro starts a task at once and this body does not suspend, so an event is in the list by
    // the time the controller's call returns. The sink holds the fixture's address, so a
    // controller must not outlive the test.
    return [this](QString name, Json payload) -> QCoro::Task<> {
      heard.push_back({std::move(name), std::move(payload)});
      co_return;
    };
  }
  int count(const char* name) const {
    return int(
        std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.name == QLatin1String(name); }));
  }
  // The newest event of that name, or null. The pointer leads into the vector and is void after
  // the next event or a clear, so use it before the event loop runs again.
  const Heard* last(const char* name) const {
    for (auto it = heard.rbegin(); it != heard.rend(); ++it)
      if (it->name == QLatin1String(name)) return &*it;
    return nullptr;
  }

  fake::FakeService service;
  std::vector<Heard> heard;
};

TEST(MiniProgramDownloadNames, TaskIdsAndTemporaryNames) {
  auto& ids = miniProgramDownloadIds();
  // The id sources are shared by the process, so the originals are kept and put back at the end.
  const auto saved = ids;
  ids.nowMicros = [] { return qint64(0x1a2b3c); };
  ids.random = [] { return quint32(0xabc); };
  // The id is the time and then the random number, both in lower-case hex with no separator:
  // 1a2b3c and abc.
  EXPECT_EQ(buildMiniProgramTaskId(), "task_1a2b3cabc");
  const QString task = QStringLiteral("task_1a2b3c4d5e");
  // A missing or blank name falls back to the last part of the URL's path, without the query, and
  // then to "download". The part is cut after decoding, so %2e%2e%2fsecret.txt gives secret.txt.
  // Backslashes separate folders too, and control characters are dropped. Task id and random part
  // go before the last extension: my file.tar.gz becomes my file.tar, the suffix, then .gz.
  const std::vector<std::tuple<std::optional<QString>, const char*, const char*>> cases = {
      {std::nullopt, "http://h/a/report.pdf", "report_task_1a2b3c4d5e_abc.pdf"},
      {std::nullopt, "http://h/a/", "download_task_1a2b3c4d5e_abc"},
      {QStringLiteral("  "), "http://h/x/notes.txt?y=1", "notes_task_1a2b3c4d5e_abc.txt"},
      {QStringLiteral("my file.tar.gz"), "http://h/x", "my file.tar_task_1a2b3c4d5e_abc.gz"},
      {QStringLiteral("../../etc/passwd"), "http://h/x", "passwd_task_1a2b3c4d5e_abc"},
      {std::nullopt, "http://h/%2e%2e%2fsecret.txt", "secret_task_1a2b3c4d5e_abc.txt"},
      {QStringLiteral("a\\..\\b\x01.png"), "http://h/x", "b_task_1a2b3c4d5e_abc.png"},
      {QStringLiteral(".."), "http://h/x", "download_task_1a2b3c4d5e_abc"},
  };
  for (const auto& [name, url, expected] : cases)
    EXPECT_EQ(buildMiniProgramTemporaryFileName(name, task, QUrl(QString::fromLatin1(url))), expected) << url;
  const QString longName = buildMiniProgramTemporaryFileName(QString(300, 'x') + ".pdf", task, QUrl("http://h/"));
  // Just the stem is cut, to 96 characters; the suffix and the extension stay whole.
  EXPECT_EQ(longName, QString(96, 'x') + "_task_1a2b3c4d5e_abc.pdf");
  ids = saved;
}

TEST_F(MiniProgramDownloads, ProgressThenSuccessAndNoProgressWithoutALength) {
  MiniProgramDownloadController downloads(sink());
  const QString task = downloads.startForUrl(url("/mini-programs/files/report.pdf"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return count("download_file_success") == 1; }, 10000));
  // How many progress events come depends on how the data arrives, so the test asks for some, the
  // last one at 100.
  EXPECT_GT(count("download_file_progress"), 0);
  EXPECT_EQ(heard.back().name, "download_file_success");
  const QString path = QString::fromStdString(last("download_file_success")->payload["tempFilePath"]);
  EXPECT_EQ(last("download_file_success")->payload["taskId"], task.toStdString());
  EXPECT_TRUE(path.endsWith(".pdf") && QFileInfo(path).fileName().startsWith("report_" + task + "_"));
  // The size on disk shows that the whole body was written before success was reported.
  EXPECT_EQ(QFileInfo(path).size(), 4096 + 23);
  EXPECT_EQ(last("download_file_progress")->payload["progress"], 100);
  EXPECT_FALSE(downloads.isRunning(task));
  // A finished file stays in the temporary folder, so the test removes it.
  QFile::remove(path);

  heard.clear();
  downloads.startForUrl(url("/mini-programs/files/stream.bin"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return count("download_file_success") == 1; }, 10000));
  // Without a length there is no percentage to work out, so the first event heard is the result.
  EXPECT_EQ(count("download_file_progress"), 0);
  QFile::remove(QString::fromStdString(last("download_file_success")->payload["tempFilePath"]));
}

TEST_F(MiniProgramDownloads, FailuresCarryTheirText) {
  MiniProgramDownloadController downloads(sink());
  downloads.startForUrl(url("/mini-programs/files/broken.bin"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return count("download_file_fail") == 1; }, 10000));
  const QString message = QString::fromStdString(last("download_file_fail")->payload["errMsg"]);
  EXPECT_FALSE(message.isEmpty());
  EXPECT_NE(message, "downloadFile:abort");
  // The text meant for the page must not begin with the name of the exception type.
  EXPECT_FALSE(message.startsWith("HttpException")) << message.toStdString();

  heard.clear();
  downloads.startForUrl(QStringLiteral("ftp://127.0.0.1/x"));
  // An address that is refused is reported as an event too, just like a failed transfer, so
  // callers have one path to handle.
  ASSERT_TRUE(QTest::qWaitFor([&] { return count("download_file_fail") == 1; }, 10000));
  EXPECT_EQ(last("download_file_fail")->payload["errMsg"], "downloadFile:fail invalid url");
}

TEST_F(MiniProgramDownloads, AbortReportsOnceAndDisposeIsSilent) {
  MiniProgramDownloadController downloads(sink());
  const QString task = downloads.startForUrl(url("/mini-programs/files/slow.bin"));
  // Waits for progress, so that the abort meets a transfer that is really under way.
  ASSERT_TRUE(QTest::qWaitFor([&] { return count("download_file_progress") > 0; }, 10000));
  downloads.abort(task);
  downloads.abort(task);
  QTest::qWait(300);
  // The second abort finds nothing to stop and reports nothing. The wait before this gives a
  // duplicate time to appear.
  EXPECT_EQ(count("download_file_fail"), 1);
  EXPECT_EQ(last("download_file_fail")->payload,
            (Json{{"taskId", task.toStdString()}, {"errMsg", "downloadFile:abort"}}));
  EXPECT_EQ(count("download_file_success"), 0);

  // A closed window: nothing more is heard, and the partial file goes.
  heard.clear();
  MiniProgramDownloadController closing(sink());
  closing.startForUrl(url("/mini-programs/files/slow.bin"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return count("download_file_progress") > 0; }, 10000));
  const auto before = QDir(QDir::tempPath()).entryList({"slow_task_*"}, QDir::Files);
  // Exactly one partial file also means that the aborted download above has already removed its
  // own, since both come from slow.bin and share the name pattern.
  ASSERT_EQ(before.size(), 1);
  closing.dispose();
  // Cleared after dispose, so that any event found later must have come from a disposed
  // controller.
  heard.clear();
  QTest::qWait(300);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(QDir(QDir::tempPath()).entryList({"slow_task_*"}, QDir::Files).isEmpty());
}

TEST(MiniProgramMediaSaverRules, TypesAndSuggestedNames) {
  using T = MiniProgramMediaType;
  // The type comes from the extension, in any case and without the query. A URL with no extension
  // counts as a photo and gets the name image.jpg.
  const std::vector<std::tuple<const char*, T, const char*>> cases = {
      {"https://h/a/Photo.PNG", T::photo, "Photo.PNG"},
      {"https://h/a/clip.webm?x=1", T::video, "clip.webm"},
      {"https://h/a/picture", T::photo, "image.jpg"},
      {"https://h/a/", T::photo, "image.jpg"},
  };
  for (const auto& [url, type, name] : cases) {
    EXPECT_EQ(MiniProgramMediaSaver::resolveMediaType(url), type) << url;
    EXPECT_EQ(MiniProgramMediaSaver::resolveSuggestedName(url, type), name) << url;
  }
  try {
    // An extension that is neither image nor video is refused, unlike a missing one. The exception
    // is caught by hand because its code and message are checked, which EXPECT_THROW does not
    // offer.
    MiniProgramMediaSaver::resolveMediaType("https://h/a/report.pdf");
    ADD_FAILURE() << "a pdf is no media";
  } catch (const MiniProgramMediaSaveException& e) {
    EXPECT_EQ(e.code(), "INVALID_SAVE_MEDIA_TO_ALBUM_OPTIONS");
    EXPECT_EQ(e.message(), "saveMediaToAlbum requires a supported image or video url");
  }
}

TEST_F(MiniProgramDownloads, SavingMediaThroughThePicker) {
  QTemporaryDir folder;
  // What the picker will answer; no value stands for a user who cancelled.
  std::optional<QString> answer;
  QString suggested;
  MiniProgramMediaSaver::savePathPicker() = [&](QString title, QString name,
                                                MiniProgramMediaType) -> QCoro::Task<std::optional<QString>> {
    EXPECT_EQ(title, "Save");
    suggested = name;
    co_return std::optional<QString>(answer);  // a copy: the test reuses it
  };
  // The failure's code, or none and the answer; a task that throws would never end QCoro's wait.
  const auto save = [this](const char* path) -> std::pair<QString, bool> {
    // The coroutine catches the exception itself and hands out the code, with false for the
    // answer.
    return QCoro::waitFor([](QString u) -> QCoro::Task<std::pair<QString, bool>> {
      try {
        const bool saved = co_await MiniProgramMediaSaver::saveMediaToAlbum(u);
        co_return std::make_pair(QString(), saved);
      } catch (const MiniProgramMediaSaveException& e) {
        co_return std::make_pair(e.code(), false);
      }
    }(url(path)));
  };
  service.clearRequests();
  EXPECT_EQ(save("/mini-programs/files/picture.png").first, "SAVE_MEDIA_TO_ALBUM_CANCELLED");
  EXPECT_EQ(suggested, "picture.png");
  // The place is asked for before anything is fetched, so a cancelled save sends no request. The
  // list was cleared above to make this provable.
  EXPECT_TRUE(service.requests().empty());

  // The folder sub does not exist yet, so the saver has to create it.
  answer = folder.filePath("sub/kept.png");
  EXPECT_EQ(save("/mini-programs/files/picture.png"), std::make_pair(QString(), true));
  EXPECT_GT(QFileInfo(*answer).size(), 0);
  // The name ends in .png and passes the type check, so this failure comes from the transfer.
  EXPECT_EQ(save("/mini-programs/files/broken.bin.png").first, "SAVE_MEDIA_TO_ALBUM_FAILED");
  // The picker refers to locals of this test and must be gone before they are.
  MiniProgramMediaSaver::savePathPicker() = nullptr;
}

}  // namespace
}  // namespace korvella::mini_program
