// The meeting bridge's own append-only log, beside the shared logger: every step that matters when a call fails
// on a user's machine writes one line here. The file ("desktop_chime.log", 0600 in a 0700 folder) is opened on
// the first line and never closed. Logging never raises: a failed opening silences the log for the rest of the
// run, and a failed write drops that one line.
#pragma once

#include <QtCore/QFile>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

namespace korvella::chime {

class ChimeDiagnostics {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  using Environment = std::function<QString(const char* name)>;

  // The process's log; made on first use.
  static ChimeDiagnostics& instance();

  // Tests give their own clock and environment; the defaults are the system's.
  explicit ChimeDiagnostics(Clock clock = {}, Environment environment = {});

  // Awaiting callers go on once the line is written (or dropped).
  QCoro::Task<> log(QString tag, QString message, std::optional<QString> error = std::nullopt,
                    std::optional<QString> stackTrace = std::nullopt);

  // Full path of the file, once its opening has begun.
  std::optional<QString> logPath() const { return logPath_; }

  // "[chime_bridge][<local time>][<tag>] <message>", then " error=" and the error on one line.
  static QString formatLine(std::chrono::system_clock::time_point time, const QString& tag, const QString& message,
                            const std::optional<QString>& error);
  // The folder the file goes in, from LOCALAPPDATA, APPDATA, HOME or the temporary folder, in that order.
  static QString logFolder(const Environment& environment);

 private:
  bool ensureSink();

  Clock clock_;
  Environment environment_;
  std::unique_ptr<QFile> sink_;
  bool openingFailed_ = false;
  std::optional<QString> logPath_;
};

}  // namespace korvella::chime
