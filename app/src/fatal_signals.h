// A fatal signal (a crash in the client's code or in a library's) leaves one JSON line in the crash report file,
// written by the signal handler with async-signal-safe calls only: the signal, the time, the version and the
// backtrace, each frame named by its module and symbol where the loader knows them. The next start reads the lines
// the runs before it left.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace korvella::app {

// Records SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT into `reportFile`, then lets the signal end the process as
// it would have. The handler runs on a stack of its own, so that a stack overflow of the calling thread (the UI
// thread) is recorded too. A later call replaces the file.
void installFatalSignalRecorder(const QString& reportFile, const QString& version);

// The signal records `reportFile` gained since the last call for it (the point reached is kept beside it, in
// "<file>.read"), oldest first.
QStringList takeEarlierFatalSignals(const QString& reportFile);

}  // namespace korvella::app
