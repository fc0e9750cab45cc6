/*
 * Turns exceptions into text, drops network failures and appends the rest to a file as JSON lines.
 * An error caught by run goes to capture, which describes it through crashEventFrom, asks
 * keepCrashEvent whether it counts, then logs and writes it. Until start has stored the settings,
 * kept errors are logged but not written. start also collects what fatal signals left from earlier
 * runs and installs the recorder for this one.
 */
#include "app/src/crash_report.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStandardPaths>

#include <array>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "app/src/fatal_signals.h"
#include "data_access_layer/src/http/http_types.h"
#include "extensions/src/logger.h"
#include "extensions/src/private_files.h"
#include "ws/src/ws.h"

namespace korvella::app {
namespace {

// The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
// fails, the raw name is used.
QString typeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

// Walks a chain made with std::throw_with_nested, outermost error first. The recursion ends at an
// exception that carries no nested one, where rethrow_if_nested does nothing, or at a nested one
// not derived from std::exception, which adds "unknown".
void collect(const std::exception& e, QStringList& values) {
  values << typeName(typeid(e)) + QStringLiteral(": ") + QString::fromUtf8(e.what());
  try {
    std::rethrow_if_nested(e);
  } catch (const std::exception& inner) {
    collect(inner, values);
  } catch (...) {
    values << QStringLiteral("unknown");
  }
}

// Rethrows the error to find its type, and looks at the outermost exception only: a timeout nested
// inside another exception is not recognised here. HTTP errors of the kinds not listed, such as a
// refused response, are kept.
bool isNetworkNoise(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const dal::HttpError& e) {
    switch (e.type) {
      case dal::HttpErrorType::connectionTimeout:
      case dal::HttpErrorType::sendTimeout:
      case dal::HttpErrorType::receiveTimeout:
      case dal::HttpErrorType::connectionError:
      case dal::HttpErrorType::cancel:
        return true;
      default:
        return false;
    }
  } catch (const ws::WebSocketChannelError&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Matched case-sensitively, anywhere in the outermost value, which holds both the type name and
// the message.
constexpr std::array kNoiseTexts = {"HandshakeException", "WebSocketChannelException", "Failed host lookup",
                                    "ClientException: Failed to fetch", "PlatformException(Error, Error while launching"};

}  // namespace

CrashReportSettings CrashReportSettings::fromEnvironment(const QProcessEnvironment& environment) {
  CrashReportSettings settings;
  if (const QString key = environment.value(QStringLiteral("KORVELLA_CRASH_REPORT_KEY")); !key.isEmpty())
    settings.publicKey = key;
  settings.reportFile = environment.value(QStringLiteral("KORVELLA_CRASH_REPORT_FILE"));
  return settings;
}

// The HttpError clause has to stay ahead of the std::exception one, which would otherwise take it
// and record the generic what(). A null error gives an event without values, which keepCrashEvent
// keeps.
CrashEvent crashEventFrom(std::exception_ptr error) {
  CrashEvent event{.exception = error, .exceptionValues = {}};
  if (!error) return event;
  try {
    std::rethrow_exception(error);
  } catch (const dal::HttpError& e) {
    // Its what() is generic; the message says what happened.
    event.exceptionValues << QStringLiteral("HttpError(%1): %2").arg(QString::fromUtf8(dal::toString(e.type)), e.message);
  } catch (const std::exception& e) {
    collect(e, event.exceptionValues);
  } catch (...) {
    event.exceptionValues << QStringLiteral("unknown");
  }
  return event;
}

bool keepCrashEvent(const CrashEvent& event) {
  if (isNetworkNoise(event.exception)) return false;
  if (event.exceptionValues.isEmpty()) return true;
  // Only the outermost value is tested. "std::runtime_error: Failed host lookup" is dropped, but
  // the same error nested inside "std::runtime_error: Sign-in failed" is kept.
  const QString& first = event.exceptionValues.front();
  for (const char* text : kNoiseTexts)
    if (first.contains(QLatin1String(text))) return false;
  return true;
}

CrashReporter& CrashReporter::instance() {
  static CrashReporter reporter;
  return reporter;
}

void CrashReporter::start(CrashReportSettings settings) {
  if (settings.reportFile.isEmpty())
    settings.reportFile = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                              .filePath(QStringLiteral("crash_reports.jsonl"));
  settings_ = std::move(settings);
  started_ = true;
  files::makePrivateFolder(QFileInfo(settings_.reportFile).absolutePath());
  // Earlier records are taken before the recorder is installed on the same report path, so they
  // are handled apart from anything this run records.
  earlierFatalSignals_ = takeEarlierFatalSignals(settings_.reportFile);
  for (const QString& record : earlierFatalSignals_)
    log::error("A fatal signal ended an earlier run: " + record.toStdString());
  const QString version = QCoreApplication::applicationVersion();
  installFatalSignalRecorder(settings_.reportFile, version.isEmpty() ? QStringLiteral("unknown") : version);
}

// The result tells whether the event passed the filter, not whether it reached the file: it is
// also true before start and when the file cannot be opened.
bool CrashReporter::capture(std::exception_ptr error) {
  const CrashEvent event = crashEventFrom(error);
  if (!keepCrashEvent(event)) return false;
  log::error("Unhandled error: " + event.exceptionValues.join(QStringLiteral(" <- ")).toStdString());
  if (!started_) return true;
  files::makePrivateFolder(QFileInfo(settings_.reportFile).absolutePath());
  QFile file(settings_.reportFile);
  // The file is made private before it is opened, so opening does not create it with default
  // permissions.
  if (!files::makePrivateFile(settings_.reportFile) || !file.open(QIODevice::Append | QIODevice::WriteOnly)) {
    log::warning("Could not write the crash report: " + file.errorString().toStdString());
    return true;
  }
  const QJsonObject record{{QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                           {QStringLiteral("project"), settings_.project},
                           {QStringLiteral("exception"), QJsonArray::fromStringList(event.exceptionValues)}};
  // Compact JSON escapes line breaks inside strings, so each record stays on one line.
  file.write(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
  return true;
}

// The runner is taken by value so that it lives in the coroutine's frame while its task is
// suspended. The failure is rethrown whether or not capture kept it, so the caller still learns
// that the run failed even when the error was filtered out as network noise.
QCoro::Task<> CrashReporter::run(std::function<QCoro::Task<>()> runner) {
  std::exception_ptr failure;
  try {
    co_await runner();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    capture(failure);
    std::rethrow_exception(failure);
  }
}

}  // namespace korvella::app
