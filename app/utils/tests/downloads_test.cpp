// Downloads from a loopback server into a private downloads folder, copying an image as a file, opening
// addresses in the browser.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include "app/utils/src/downloads.h"
#include "app/utils/src/share_targets.h"
#include "app/utils/src/url_launcher.h"
#include "app/utils/tests/loopback_http_server.h"
#include "tools/testing/await.h"
#include "tools/testing/exit_child.h"

namespace korvella::utils {
namespace {

// The ports that downloadPorts() hands out are shared by the whole process, so they are reset
// before and after a test. The server and the folder are members, which gives every test a fresh
// pair.
class DownloadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    downloadPorts() = {};
    downloadPorts().downloadsFolder = [this] { return folder_.path(); };
  }
  // Runs before the members are destroyed, so no port is left holding a lambda that points at a
  // folder_ already gone.
  void TearDown() override { downloadPorts() = {}; }

  // Runs one download to its end and returns the path of the written file. An error inside the
  // coroutine comes out of this call as the original exception type, which the tests below catch.
  QString download(const QString& path, std::optional<QString> name = std::nullopt,
                   std::vector<double>* progress = nullptr) {
    std::function<void(double)> report;
    // With no vector given, report stays an empty std::function, so this also covers downloads
    // that nobody watches.
    if (progress) report = [progress](double p) { progress->push_back(p); };
    return korvella::testing::run([&] { return downloadFromUrl(server_.url(path), name, report); });
  }
  QStringList files() const { return QDir(folder_.path()).entryList(QDir::Files, QDir::Name); }

  QTemporaryDir folder_;
  korvella::testing::LoopbackHttpServer server_;
};

// All rows write into one folder, so a row's expected name depends on the files left by the rows
// before it.
TEST_F(DownloadsTest, NamesComeFromTheGivenNameOrTheAddressAndNeverLeaveTheFolder) {
  // With both names taken, the first row has to count on to report(2).pdf.
  for (const char* existing : {"report.pdf", "report(1).pdf"}) {
    QFile f(QDir(folder_.path()).filePath(existing));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  struct Row {
    QString path;
    std::optional<QString> name;
    QString written;
  };
  // In the third row the address is decoded first, giving "/../y.txt", and the part after the last
  // slash is kept. In the last row backslashes separate folders too and the control character is
  // dropped, which leaves "evil.txt". A name of ".." leaves nothing usable and falls back to
  // "download".
  const Row rows[] = {
      {"/files/report.pdf", std::nullopt, "report(2).pdf"},
      {"/files/a.bin", QString(" notes/../x.txt "), "x.txt"},
      {"/files/%2F..%2Fy.txt", std::nullopt, "y.txt"},
      {"/files/d.bin", QString("%2F..%2Fz"), "%2F..%2Fz"},  // a given name is taken as it stands, not decoded
      {"/files/", std::nullopt, "download"},
      {"/files/b.bin", QString(".."), "download(1)"},  // the row above took "download"
      {"/files/c.bin", QString("..\\..\\evil\x01.txt"), "evil.txt"},
  };
  for (const Row& row : rows) {
    const QString path = download(row.path, row.name);
    EXPECT_EQ(QFileInfo(path).fileName(), row.written) << row.path.toStdString();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder_.path()).absoluteFilePath()) << row.path.toStdString();
    EXPECT_EQ(QFileInfo(path).size(), server_.bodySize);
  }
}

TEST_F(DownloadsTest, ARefusedDownloadWritesNothingAndReportsNoProgress) {
  // The server still sends a 9-byte body with the 404, so the empty folder below shows that an
  // error's body is not saved.
  server_.statusOf["/gone.txt"] = 404;
  std::vector<double> progress;
  try {
    download("/gone.txt", std::nullopt, &progress);
    ADD_FAILURE() << "no error";
  } catch (const DownloadHttpError& e) {
    EXPECT_STREQ(e.what(), "Download failed with status: 404");
    EXPECT_EQ(e.status, 404);
  }
  EXPECT_TRUE(files().isEmpty());
  EXPECT_TRUE(progress.empty());
}

TEST_F(DownloadsTest, ProgressGrowsToOneAndIsOneAloneWithoutALength) {
  // The server writes at most 65536 bytes at a time, so this body takes five writes and progress
  // has a chance to be reported more than once.
  server_.bodySize = 300000;
  std::vector<double> progress;
  download("/big.bin", std::nullopt, &progress);
  ASSERT_GE(progress.size(), 2u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0);

  // Without a Content-Length there is no total to divide by, so the one report is the final 1.0.
  server_.withLength = false;
  progress.clear();
  const QString path = download("/open.bin", std::nullopt, &progress);
  EXPECT_EQ(progress, std::vector<double>{1.0});
  EXPECT_EQ(QFileInfo(path).size(), 300000);
}

TEST_F(DownloadsTest, TwoDownloadsOfOneNameAtOnceWriteTwoFiles) {
  server_.bodySize = 2 << 20;
  std::vector<QString> paths;
  korvella::testing::run([&]() -> QCoro::Task<> {
    // A QCoro::Task starts running when it is called, so the second download begins while the
    // first is still under way. Awaiting the first before creating the second would not test the
    // clash of names.
    auto first = downloadFromUrl(server_.url("/same.bin"));
    auto second = downloadFromUrl(server_.url("/same.bin"));
    paths.push_back(co_await first);
    paths.push_back(co_await second);
  });
  EXPECT_NE(paths[0], paths[1]);
  // The list is sorted by name and "(" comes before ".", hence same(1).bin first.
  EXPECT_EQ(files(), (QStringList{"same(1).bin", "same.bin"}));
  for (const QString& p : paths) EXPECT_EQ(QFileInfo(p).size(), 2 << 20);
}

TEST_F(DownloadsTest, ALargeBodyLandsByteForByte) {
  server_.bodySize = 12 << 20;  // several times what may wait for the disk
  QByteArray expected(server_.bodySize, Qt::Uninitialized);
  using korvella::testing::LoopbackHttpServer;
  for (qsizetype i = 0; i < expected.size(); ++i) expected[i] = LoopbackHttpServer::bodyByteAt(i);
  // The first pass leaves large.bin behind, so the second gets another name. Opening the returned
  // path keeps the check on the file just written.
  for (const bool withLength : {true, false}) {
    server_.withLength = withLength;
    QFile file(download("/large.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 12 MiB arrays on a mismatch.
    EXPECT_TRUE(file.readAll() == expected) << "with length " << withLength;
  }
}

TEST_F(DownloadsTest, AFailedWriteIsAnErrorNotADownload) {
  // The file size limit makes the disk refuse the rest of the body, as a full disk would.
  server_.bodySize = 3 << 20;
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Passing the limit raises SIGXFSZ, which ends the process by default. Once it is ignored, the
  // write fails with an error that the download can report.
  const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // Only the soft limit drops, to 1 MiB against a body of 3 MiB. The hard limit stays, so the
  // process may raise the soft one again afterwards.
  limited.rlim_cur = 1 << 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The message is kept and checked after the limit is restored, so the check itself does not run
  // under the limit.
  std::string error;
  try {
    download("/full.bin");
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedSignal);
  // rfind with position 0 tests for a prefix. If nothing was thrown, error is empty, the result is
  // npos and the check fails.
  EXPECT_EQ(error.rfind("Cannot write ", 0), 0u) << error;
}

TEST_F(DownloadsTest, ABadAddressOrNoFolderIsAnError) {
  // std::invalid_argument is a logic_error and not a runtime_error, so this failure cannot pass
  // for the missing folder checked below.
  EXPECT_THROW(korvella::testing::run([] { return downloadFromUrl(""); }), std::invalid_argument);
  downloadPorts().downloadsFolder = [] { return QString(); };
  EXPECT_THROW(korvella::testing::run([this] { return downloadFromUrl(server_.url("/a")); }), std::runtime_error);
}

TEST_F(DownloadsTest, AnImageIsCopiedAsAFileOfAPrivateFolder) {
  QTemporaryDir cache;
  // The cached file is called "blob", so the copy's name can only come from the address.
  const QString cached = QDir(cache.path()).filePath("blob");
  {
    QFile f(cached);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("png");
  }
  std::vector<QString> toasts;
  QList<QUrl> clipboard;
  downloadPorts().cachedImageFile = [&](QString) -> QCoro::Task<QString> { co_return cached; };
  downloadPorts().setClipboard = [&](QMimeData* data) {
    clipboard = data->urls();
    EXPECT_TRUE(data->hasFormat("text/uri-list"));
    delete data;
  };
  downloadPorts().successToast = [&](const QString& t) { toasts.push_back("ok " + t); };
  downloadPorts().errorToast = [&](const QString& t) { toasts.push_back("error " + t); };

  // Decoding turns the last segment into "..", ".." and "cat.png", and the copy must keep the last
  // part and stay in its own folder.
  korvella::testing::run([] { return copyImage("https://cdn.example/a/..%2F..%2Fcat.png"); });
  ASSERT_EQ(clipboard.size(), 1);
  const QFileInfo copy(clipboard[0].toLocalFile());
  EXPECT_EQ(copy.fileName(), "cat.png");
  EXPECT_TRUE(copy.absolutePath().contains("korvella-copies-"));
  EXPECT_NE(copy.absolutePath(), QDir::tempPath());

  // This lambda is no coroutine, so it throws at the call, before a task exists. copyImage must
  // turn that into an error toast and not let it through.
  downloadPorts().cachedImageFile = [](QString) -> QCoro::Task<QString> { throw std::runtime_error("offline"); };
  korvella::testing::run([] { return copyImage("https://cdn.example/dog.png"); });
  EXPECT_EQ(toasts, (std::vector<QString>{"ok Copied", "error Copy Failed"}));
}

// Refuses every address and records it, so a test sees both the refusal and what was asked for.
class RefusingLauncher final : public UrlLauncher {
 public:
  QCoro::Task<bool> launch(QUrl url) override {
    asked.push_back(url.toString());
    co_return false;
  }
  std::vector<QString> asked;
};

TEST(LaunchUrl, AnAddressTheSystemDoesNotOpenFailsWithTheAddress) {
  auto launcher = std::make_shared<RefusingLauncher>();
  // The launcher is shared by the process, so the test has to clear it again at its end.
  setUrlLauncher(launcher);
  try {
    korvella::testing::run([] { return launchURL("https://example.org/x"); });
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Failure: https://example.org/x");
  }
  EXPECT_EQ(launcher->asked, std::vector<QString>{"https://example.org/x"});
  EXPECT_THROW(korvella::testing::run([] { return launchURL("http://exa mple.org/%zz"); }), std::invalid_argument);
  setUrlLauncher(nullptr);
}

}  // namespace
}  // namespace korvella::utils

namespace korvella::utils {
namespace {

// Takes only the addresses whose scheme it was told about; one of them fails outright.
class PickyLauncher final : public UrlLauncher {
 public:
  QCoro::Task<bool> launch(QUrl url) override {
    asked.push_back(url.toString(QUrl::FullyEncoded));
    // The function is a coroutine, so the exception is kept in the task and thrown where the task
    // is awaited.
    if (url.host() == failing) throw std::runtime_error("launcher crashed");
    co_return opens.contains(url.host());
  }
  QStringList opens;
  QString failing;
  std::vector<QString> asked;
};

TEST(ShareTargets, CandidatesAreTriedInOrderAndCopyingIsTheLastResort) {
  auto launcher = std::make_shared<PickyLauncher>();
  setUrlLauncher(launcher);
  std::vector<QString> copied;
  auto share = [&](const QString& t) { copied.push_back(t); };

  launcher->failing = "twitter.com";
  launcher->opens = {"x.com"};
  // twitter.com throws and x.com accepts, so a crash counts as a refusal and the next candidate is
  // tried. The text is trimmed, and its upper-case scheme still makes it an address, sent as url=.
  EXPECT_TRUE(korvella::testing::run([&] { return launchWithFallback(twitterCandidates(" HTTPS://a.example/p "), "t", share); }));
  EXPECT_EQ(launcher->asked, (std::vector<QString>{"https://twitter.com/intent/tweet?url=HTTPS%3A%2F%2Fa.example%2Fp",
                                                   "https://x.com/intent/tweet?url=HTTPS%3A%2F%2Fa.example%2Fp"}));
  EXPECT_TRUE(copied.empty());

  launcher->asked.clear();
  launcher->opens = {};
  // Both candidates refuse, so the result is false and the text goes to the share callback, once.
  EXPECT_FALSE(korvella::testing::run([&] { return launchWithFallback(telegramCandidates("hello there"), "hello there", share); }));
  EXPECT_EQ(launcher->asked, (std::vector<QString>{"tg://msg_url?url=hello%20there",
                                                   "https://t.me/share/url?url=hello%20there"}));
  EXPECT_EQ(copied, std::vector<QString>{"hello there"});

  // Text that is no address goes out as text= instead of url=.
  EXPECT_EQ(twitterCandidates("a plain sentence")[0].toString(QUrl::FullyEncoded),
            "https://twitter.com/intent/tweet?text=a%20plain%20sentence");
  EXPECT_EQ(facebookCandidate("see https://a.example/x?y=1 now")->toString(QUrl::FullyEncoded),
            "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fa.example%2Fx%3Fy%3D1");
  EXPECT_FALSE(facebookCandidate("no link here"));
  setUrlLauncher(nullptr);
}

// Downloads still waiting when the application ends close their connections with it, not at the process's exit
// (tests/downloads_exit_child.cpp).
TEST(DownloadsAtExit, CloseWithTheApplication) {
  QByteArray output;
  korvella::testing::expectConnectionsCloseWithTheApplication(QStringLiteral(KORVELLA_DOWNLOADS_EXIT_CHILD),
                                                              QString(), output);
}

}  // namespace
}  // namespace korvella::utils
