// The bridge's own log file: where it lies, what a line looks like, and that it never raises.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>

#include <map>

#include "chime_bridge/tests/chime_test_support.h"

using namespace korvella::chime;

namespace {

ChimeDiagnostics::Environment environmentOf(std::map<std::string, QString> values) {
  return [values](const char* name) {
    // The map was captured by value, so the lookup outlives the caller's temporary. A name that is
    // absent gives a null string, which stands for an unset variable.
    const auto it = values.find(name);
    return it == values.end() ? QString() : it->second;
  };
}

QString readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

TEST(ChimeDiagnosticsFolder, FollowsTheVariablesInOrder) {
  struct Row {
    std::map<std::string, QString> env;
    QString folder;
  };
  // The second row shows that a variable set to an empty text counts as unset, so APPDATA takes
  // over. Under HOME the folder gets a leading dot; the temporary folder is the last resort.
  const std::vector<Row> rows{
      {{{"LOCALAPPDATA", "/l"}, {"APPDATA", "/a"}, {"HOME", "/h"}}, "/l/chime_bridge/logs"},
      {{{"LOCALAPPDATA", ""}, {"APPDATA", "/a"}, {"HOME", "/h"}}, "/a/chime_bridge/logs"},
      {{{"HOME", "/h"}}, "/h/.chime_bridge/logs"},
      {{}, QDir::tempPath() + "/chime_bridge/logs"},
  };
  for (const auto& row : rows) EXPECT_EQ(ChimeDiagnostics::logFolder(environmentOf(row.env)), row.folder);
}

TEST(ChimeDiagnosticsLine, FormatsTimeTagMessageAndOneLineError) {
  using namespace std::chrono;
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, so 11 is December.
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 30;
  local.tm_hour = 23;
  local.tm_min = 4;
  local.tm_sec = 5;
  // Lets mktime work out daylight saving itself; a fixed value could shift the printed hour in
  // some time zones.
  local.tm_isdst = -1;
  const auto whole = system_clock::from_time_t(std::mktime(&local));
  EXPECT_EQ(ChimeDiagnostics::formatLine(whole + microseconds(250000), "desktop.invoke", "method=stop", std::nullopt),
            "[chime_bridge][2026-12-30T23:04:05.250][desktop.invoke] method=stop");
  EXPECT_EQ(ChimeDiagnostics::formatLine(whole, "t", "m", std::nullopt),
            "[chime_bridge][2026-12-30T23:04:05.000][t] m");
  // 1234 µs is no whole number of milliseconds, so six digits appear instead of three. In the
  // error each \r and \n becomes one space, hence two after "one", while the message keeps its
  // line break.
  EXPECT_EQ(ChimeDiagnostics::formatLine(whole + microseconds(1234), "t", "m\nkept", QString("one\r\ntwo\nthree")),
            "[chime_bridge][2026-12-30T23:04:05.001234][t] m\nkept error=one  two three");
}

TEST(ChimeDiagnosticsFile, WritesPrivateLinesInOrderWithTheStackTraceAfter) {
  korvella::chime::testing::PrivateLog log;
  EXPECT_FALSE(log.diagnostics.logPath());
  // Neither line waits for the other; both land, in the order they were started.
  auto first = log.diagnostics.log("a", "first");
  auto second = log.diagnostics.log("b", "second", QString("bad\nthing"), QString("frame 1\nframe 2"));
  QCoro::waitFor(std::move(first));
  QCoro::waitFor(std::move(second));
  const QString path = log.home.path() + "/.chime_bridge/logs/desktop_chime.log";
  EXPECT_EQ(log.diagnostics.logPath(), path);
  const QStringList lines = log.text().split('\n');
  // Two log lines, two stack frames and the empty piece after the final line break.
  ASSERT_EQ(lines.size(), 5);
  EXPECT_TRUE(lines[0].endsWith("[a] first"));
  EXPECT_TRUE(lines[1].endsWith("[b] second error=bad thing"));
  EXPECT_EQ(lines[2], "frame 1");
  EXPECT_EQ(lines[3], "frame 2");
  struct stat info {};
  ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(QFileInfo(path).path().toLocal8Bit().constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(ChimeDiagnosticsFile, AppendsToAnEarlierRunsFile) {
  QTemporaryDir dir;
  const auto env = environmentOf({{"APPDATA", dir.path()}});
  QCoro::waitFor(ChimeDiagnostics({}, env).log("run", "one"));
  // A second instance stands for the next run: it must append, not truncate.
  QCoro::waitFor(ChimeDiagnostics({}, env).log("run", "two"));
  const QString text = readAll(dir.path() + "/chime_bridge/logs/desktop_chime.log");
  EXPECT_EQ(text.count('\n'), 2);
  EXPECT_TRUE(text.contains("[run] one\n") && text.contains("[run] two\n"));
}

TEST(ChimeDiagnosticsFile, AnUncreatableFolderSilencesTheLogForTheRun) {
  QTemporaryDir dir;
  // A file where the folder should be.
  QFile blocker(dir.path() + "/chime_bridge");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ChimeDiagnostics diagnostics({}, environmentOf({{"LOCALAPPDATA", dir.path()}}));
  EXPECT_NO_THROW(QCoro::waitFor(diagnostics.log("t", "lost")));
  // With the obstacle gone the folder could be created, so the file still missing below shows that
  // this instance gave up after its first failure.
  ASSERT_TRUE(QFile::remove(blocker.fileName()));
  EXPECT_NO_THROW(QCoro::waitFor(diagnostics.log("t", "also lost")));
  EXPECT_FALSE(QFileInfo::exists(dir.path() + "/chime_bridge/logs/desktop_chime.log"));
}
