#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <stdexcept>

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
  const CrashEvent event = crashEventFrom(error);
  ASSERT_EQ(event.exceptionValues.size(), 2);
  EXPECT_TRUE(event.exceptionValues[0].contains(QStringLiteral("could not open the database")));
  EXPECT_TRUE(event.exceptionValues[1].contains(QStringLiteral("std::runtime_error: disk gone")));
}

TEST(CrashReporter, RunCapturesAnEscapingErrorLocallyAndPassesItOn) {
  QTemporaryDir dir;
  CrashReportSettings settings;
  settings.reportFile = dir.filePath(QStringLiteral("reports/crash.jsonl"));
  CrashReporter::instance().start(settings);

  EXPECT_THROW(testing::await(CrashReporter::instance().run([]() -> QCoro::Task<> {
                 throw std::logic_error("start-up step failed");
                 co_return;
               })),
               std::logic_error);
  // Noise is dropped, not written.
  EXPECT_FALSE(CrashReporter::instance().capture(httpError(dal::HttpErrorType::connectionTimeout)));

  QFile file(settings.reportFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  EXPECT_EQ(written.count('\n'), 1);
  EXPECT_TRUE(written.contains("start-up step failed"));
  EXPECT_FALSE(written.contains(settings.publicKey.toUtf8()));
}

TEST(CrashReportSettings, KeyComesFromTheEnvironmentWhenSet) {
  QProcessEnvironment environment;
  EXPECT_EQ(CrashReportSettings::fromEnvironment(environment).publicKey, CrashReportSettings{}.publicKey);
  environment.insert(QStringLiteral("KORVELLA_CRASH_REPORT_KEY"), QStringLiteral("abc"));
  EXPECT_EQ(CrashReportSettings::fromEnvironment(environment).publicKey, QStringLiteral("abc"));
}

}  // namespace
}  // namespace korvella::app
