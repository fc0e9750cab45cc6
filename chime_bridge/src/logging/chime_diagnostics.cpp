#include "chime_bridge/src/logging/chime_diagnostics.h"

#include <QtCore/QDir>

#include <ctime>

#include "extensions/src/private_files.h"

namespace korvella::chime {

namespace {

QString singleLine(QString text) {
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return text;
}

QString localIsoTime(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto sinceEpoch = time.time_since_epoch();
  auto seconds = duration_cast<std::chrono::seconds>(sinceEpoch);
  auto micros = duration_cast<microseconds>(sinceEpoch - seconds).count();
  if (micros < 0) {
    micros += 1'000'000;
    seconds -= std::chrono::seconds(1);
  }
  const std::time_t whole = static_cast<std::time_t>(seconds.count());
  std::tm local{};
  localtime_r(&whole, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
  // Six digits of microseconds, or three of milliseconds when the microseconds are zero.
  const QString fraction = micros % 1000 == 0 ? QStringLiteral("%1").arg(micros / 1000, 3, 10, QLatin1Char('0'))
                                              : QStringLiteral("%1").arg(micros, 6, 10, QLatin1Char('0'));
  return QString::fromLatin1(stamp) + QLatin1Char('.') + fraction;
}

}  // namespace

ChimeDiagnostics& ChimeDiagnostics::instance() {
  static ChimeDiagnostics diagnostics;
  return diagnostics;
}

ChimeDiagnostics::ChimeDiagnostics(Clock clock, Environment environment)
    : clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })),
      environment_(environment ? std::move(environment)
                               : Environment([](const char* name) { return qEnvironmentVariable(name); })) {}

QString ChimeDiagnostics::formatLine(std::chrono::system_clock::time_point time, const QString& tag,
                                     const QString& message, const std::optional<QString>& error) {
  QString line = QStringLiteral("[chime_bridge][") + localIsoTime(time) + QStringLiteral("][") + tag +
                 QStringLiteral("] ") + message;
  if (error) line += QStringLiteral(" error=") + singleLine(*error);
  return line;
}

QString ChimeDiagnostics::logFolder(const Environment& environment) {
  // Parts are joined with "/": a backslash would be part of one file name here.
  const QString localAppData = environment("LOCALAPPDATA");
  if (!localAppData.isEmpty()) return localAppData + QStringLiteral("/chime_bridge/logs");
  const QString appData = environment("APPDATA");
  if (!appData.isEmpty()) return appData + QStringLiteral("/chime_bridge/logs");
  const QString home = environment("HOME");
  if (!home.isEmpty()) return home + QStringLiteral("/.chime_bridge/logs");
  return QDir::tempPath() + QStringLiteral("/chime_bridge/logs");
}

bool ChimeDiagnostics::ensureSink() {
  if (sink_) return true;
  // A failed opening is not retried: the log stays silent for the rest of the run.
  if (openingFailed_) return false;
  const QString folder = logFolder(environment_);
  const QString path = folder + QStringLiteral("/desktop_chime.log");
  logPath_ = path;
  auto file = std::make_unique<QFile>(path);
  if (!files::makePrivateFolder(folder) || !files::makePrivateFile(path) ||
      !file->open(QIODevice::WriteOnly | QIODevice::Append)) {
    openingFailed_ = true;
    return false;
  }
  sink_ = std::move(file);
  return true;
}

QCoro::Task<> ChimeDiagnostics::log(QString tag, QString message, std::optional<QString> error,
                                    std::optional<QString> stackTrace) {
  // The time is the moment of the event, taken before any wait.
  const QString line = formatLine(clock_(), tag, message, error);
  // Opening and writing are done at once on the calling loop, so lines land in the order they were started.
  if (!ensureSink()) co_return;
  QByteArray bytes = line.toUtf8() + '\n';
  if (stackTrace) bytes += stackTrace->toUtf8() + '\n';
  if (sink_->write(bytes) == bytes.size()) sink_->flush();
  co_return;
}

}  // namespace korvella::chime
