/*
 * Tests which errors become crash reports, how a report names its errors, and what reaches the
 * report file, both from a living process and from one that dies of a signal. The reporter is one
 * shared instance, so each test that uses it calls start again with a report file in a fresh
 * temporary folder. Fatal signals are raised in a forked child, and the parent then reads the file
 * the child left.
 */
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <csignal>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

#include "app/src/crash_report.h"
#include "data_access_layer/src/http/http_types.h"
#include "tools/testing/await.h"
#include "ws/src/ws.h"

namespace korvella::app {
namespace {

std::exception_ptr httpError(dal::HttpErrorType type) {
  return std::make_exception_ptr(dal::HttpError(type, {}, QStringLiteral("request failed")));
}

TEST(CrashReportFilter, DropsNetworkNoiseAndKeepsTheRest) {
  using T = dal::HttpErrorType;
  struct Case {
    const char* name;
    CrashEvent event;
    bool kept;
  };
  // The events built by hand carry no exception object, so only their texts can decide. The first
  // text counts: "Failed host lookup" after "state error" is kept, and so is an event without
  // texts.
  const Case cases[] = {
      {"connection time-out", crashEventFrom(httpError(T::connectionTimeout)), false},
      {"send time-out", crashEventFrom(httpError(T::sendTimeout)), false},
      {"receive time-out", crashEventFrom(httpError(T::receiveTimeout)), false},
      {"connection error", crashEventFrom(httpError(T::connectionError)), false},
      {"cancelled", crashEventFrom(httpError(T::cancel)), false},
      {"bad answer", crashEventFrom(httpError(T::badResponse)), true},
      {"socket channel", crashEventFrom(std::make_exception_ptr(ws::WebSocketChannelError("refused"))), false},
      {"host lookup text", {nullptr, {QStringLiteral("Error: Failed host lookup: 'api'")}}, false},
      {"handshake text", {nullptr, {QStringLiteral("HandshakeException: bad certificate")}}, false},
      {"noise only in a later entry", {nullptr, {QStringLiteral("state error"), QStringLiteral("Failed host lookup")}},
       true},
      {"no entries", {nullptr, {}}, true},
      {"plain error", crashEventFrom(std::make_exception_ptr(std::logic_error("index out of range"))), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keepCrashEvent(c.event), c.kept);
  }
}

TEST(CrashReportFilter, NamesNestedErrorsOutermostFirst) {
  std::exception_ptr error;
  try {
    try {
      throw std::runtime_error("disk gone");
    } catch (...) {
      std::throw_with_nested(std::logic_error("could not open the database"));
    }
  } catch (...) {
    error = std::current_exception();
  }
  // The logic_error carries the runtime_error inside it, so unwrapping from the outside gives the
  // database error at 0 and the disk error at 1.
  const CrashEvent event = crashEventFrom(error);
  ASSERT_EQ(event.exceptionValues.size(), 2);
  EXPECT_TRUE(event.exceptionValues[0].contains(QStringLiteral("could not open the database")));
  EXPECT_TRUE(event.exceptionValues[1].contains(QStringLiteral("std::runtime_error: disk gone")));
}

TEST(CrashReporter, RunCapturesAnEscapingErrorLocallyAndPassesItOn) {
  QTemporaryDir dir;
  CrashReportSettings settings;
  // The reports folder does not exist yet, so the reporter has to create it.
  settings.reportFile = dir.filePath(QStringLiteral("reports/crash.jsonl"));
  CrashReporter::instance().start(settings);

  EXPECT_THROW(testing::await(CrashReporter::instance().run([]() -> QCoro::Task<> {
                 throw std::logic_error("start-up step failed");
                 // Never reached, but it makes the lambda a coroutine, so the throw happens inside
                 // the awaited task.
                 co_return;
               })),
               std::logic_error);
  // Noise is dropped, not written.
  EXPECT_FALSE(CrashReporter::instance().capture(httpError(dal::HttpErrorType::connectionTimeout)));

  QFile file(settings.reportFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  // One line per report: the logic_error wrote one, the dropped time-out none. The file is read
  // straight away, so the record must be on disk once run has ended.
  EXPECT_EQ(written.count('\n'), 1);
  EXPECT_TRUE(written.contains("start-up step failed"));
  EXPECT_FALSE(written.contains(settings.publicKey.toUtf8()));
}

// Far deeper than any stack: it overflows long before the bound.
int overflow(int depth) {
  // Each level takes at least 4 KiB, so an 8 MiB stack is used up after about 2,000 calls.
  volatile char frame[4096];
  frame[0] = char(depth);
  if (depth > (1 << 30)) return frame[0];
  // Reading the frame after the call keeps this from becoming a tail call, which would loop
  // without using stack.
  return overflow(depth + 1) + frame[0];
}

// A crash in a child process: a bad write, and a stack overflow (whose handler needs a stack of its own). Each
// leaves one record, the child still dies of its signal, and the next start finds the record once.
TEST(CrashReporter, AFatalSignalLeavesARecordTheNextStartFinds) {
  const std::pair<const char*, void (*)()> crashes[] = {
      {"bad write",
       [] {
         // Volatile hides the null value from the compiler, which could otherwise drop or replace
         // the write.
         int* volatile nowhere = nullptr;
         *nowhere = 1;
       }},
      {"stack overflow", [] { (void)overflow(0); }},
  };
  for (const auto& [what, crash] : crashes) {
    SCOPED_TRACE(what);
    QTemporaryDir dir;
    CrashReportSettings settings;
    settings.reportFile = dir.filePath(QStringLiteral("reports/crash.jsonl"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      CrashReporter::instance().start(settings);
      // Should the crash not happen, _exit ends the child with status 0: WIFSIGNALED then fails in
      // the parent, and the child does not go on to run the remaining tests.
      crash();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    QFile file(settings.reportFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_EQ(written.count('\n'), 1);
    const QJsonObject record = QJsonDocument::fromJson(written).object();
    EXPECT_EQ(record.value("signal").toInt(), SIGSEGV);
    EXPECT_EQ(record.value("name").toString(), QStringLiteral("SIGSEGV"));
    EXPECT_GT(record.value("time").toDouble(), 1.7e12);
    EXPECT_TRUE(record.contains("version"));
    const QJsonArray frames = record.value("backtrace").toArray();
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_TRUE(frames[0].toString().contains("[0x"));

    // The first start picks up the child's record and the second, on the same file, finds none, so
    // start must both use up the record and replace the earlier list.
    CrashReporter::instance().start(settings);
    ASSERT_EQ(CrashReporter::instance().earlierFatalSignals().size(), 1);
    EXPECT_TRUE(CrashReporter::instance().earlierFatalSignals()[0].contains("\"name\":\"SIGSEGV\""));
    CrashReporter::instance().start(settings);
    EXPECT_TRUE(CrashReporter::instance().earlierFatalSignals().isEmpty());
  }
}

TEST(CrashReportSettings, KeyComesFromTheEnvironmentWhenSet) {
  QProcessEnvironment environment;
  EXPECT_EQ(CrashReportSettings::fromEnvironment(environment).publicKey, CrashReportSettings{}.publicKey);
  environment.insert(QStringLiteral("KORVELLA_CRASH_REPORT_KEY"), QStringLiteral("abc"));
  EXPECT_EQ(CrashReportSettings::fromEnvironment(environment).publicKey, QStringLiteral("abc"));
}

}  // namespace
}  // namespace korvella::app
