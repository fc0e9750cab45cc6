// The main of the benchmarks that need a GUI application: offscreen unless the caller names a platform.
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The scenes a benchmark builds live to the end of the process and never remove their folders: every temporary
  // folder of the run goes under this one, which goes when the run ends.
  QTemporaryDir scratch;
  if (scratch.isValid()) qputenv("TMPDIR", QFile::encodeName(scratch.path()));
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
