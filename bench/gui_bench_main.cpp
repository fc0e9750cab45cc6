// The main of the benchmarks that need a GUI application: offscreen unless the caller names a platform.
#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <csignal>

#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr const char* kScratchPrefix = "korvella-bench-";

// The scenes a benchmark builds live to the end of the process, and what they hold (databases, lock files) lets go
// only as it ends: their folders cannot go with the run. Each run puts its temporary folders under a folder named
// after its process, and removes those of runs that have ended.
void useScratchFolder() {
  QDir temp(QDir::tempPath());
  for (const QString& name : temp.entryList({QString::fromLatin1(kScratchPrefix) + QLatin1Char('*')}, QDir::Dirs)) {
    bool ok = false;
    const pid_t pid = pid_t(name.mid(int(qstrlen(kScratchPrefix))).toLongLong(&ok));
    if (ok && pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) QDir(temp.filePath(name)).removeRecursively();
  }
  const QString mine = temp.filePath(QString::fromLatin1(kScratchPrefix) + QString::number(getpid()));
  if (QDir().mkpath(mine)) qputenv("TMPDIR", QFile::encodeName(mine));
}

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  useScratchFolder();
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
