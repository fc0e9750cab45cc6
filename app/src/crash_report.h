// Errors nothing handled, kept on this machine: a before-send filter drops network noise, the rest is written to
// a local report file and the log; fatal signals are recorded there too. Nothing is uploaded and no session is
// recorded.
#pragma once

#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <functional>

#include <qcoro/qcorotask.h>

namespace korvella::app {

struct CrashReportSettings {
  // The project's public reporting key and number; settings so a deployment can replace them. Never logged.
  QString publicKey = QStringLiteral("5c0e81f3a2d94b67e0c3f85a1d26b4e9");
  int project = 2;
  // Where reports are written; empty: "crash_reports.jsonl" in the application's local data folder.
  QString reportFile;

  // KORVELLA_CRASH_REPORT_KEY and KORVELLA_CRASH_REPORT_FILE override the defaults.
  static CrashReportSettings fromEnvironment(const QProcessEnvironment& environment);
};

// One captured error: the thrown object, when there is one, and the text of each entry, outermost first.
struct CrashEvent {
  std::exception_ptr exception;
  QStringList exceptionValues;
};

CrashEvent crashEventFrom(std::exception_ptr error);

// The before-send filter: false for transport time-outs, connection errors and cancellations, socket channel
// failures, and entries whose text names a known network failure.
bool keepCrashEvent(const CrashEvent& event);

class CrashReporter {
 public:
  static CrashReporter& instance();

  void start(CrashReportSettings settings);
  bool started() const { return started_; }

  // Applies the filter; a kept event is appended to the report file. True when it was kept.
  bool capture(std::exception_ptr error);

  // Awaits the runner; an error escaping it is captured, then passed on to the caller.
  QCoro::Task<> run(std::function<QCoro::Task<>()> runner);

  // The fatal-signal records of earlier runs that the last start found, oldest first.
  const QStringList& earlierFatalSignals() const { return earlierFatalSignals_; }

 private:
  CrashReportSettings settings_;
  QStringList earlierFatalSignals_;
  bool started_ = false;
};

}  // namespace korvella::app
