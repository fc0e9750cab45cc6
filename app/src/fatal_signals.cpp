#include "app/src/fatal_signals.h"

#include <QtCore/QFile>

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "extensions/src/private_files.h"

namespace korvella::app {
namespace {

// Everything the handler touches is set up before it can run: it may neither allocate nor lock.
char reportPath[4096];
char versionText[128];
constexpr int kMaxFrames = 64;
void* frames[kMaxFrames];
char line[32768];
size_t used = 0;
constexpr size_t kAltStackSize = 256 * 1024;
char* altStack = nullptr;
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void put(const char* text) {
  for (; *text && used + 1 < sizeof(line); ++text) line[used++] = *text;
}

// A JSON string's contents: quotes and backslashes escaped, control characters left out.
void putEscaped(const char* text) {
  for (; *text && used + 2 < sizeof(line); ++text) {
    const unsigned char c = static_cast<unsigned char>(*text);
    if (c < 0x20) continue;
    if (c == '"' || c == '\\') line[used++] = '\\';
    line[used++] = char(c);
  }
}

void putNumber(uint64_t value, unsigned base = 10) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[value % base];
    value /= base;
  } while (value && n < int(sizeof(digits)));
  while (n > 0 && used + 1 < sizeof(line)) line[used++] = digits[--n];
}

const char* signalName(int signal) {
  switch (signal) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    case SIGABRT:
      return "SIGABRT";
    default:
      return "unknown";
  }
}

void putFrame(void* address) {
  put("\"");
  Dl_info info{};
  if (::dladdr(address, &info) && info.dli_fname) {
    putEscaped(info.dli_fname);
    if (info.dli_sname) {
      put("(");
      putEscaped(info.dli_sname);
      put("+0x");
      putNumber(uint64_t(static_cast<char*>(address) - static_cast<char*>(info.dli_saddr)), 16);
      put(")");
    }
    put(" ");
  }
  put("[0x");
  putNumber(uint64_t(reinterpret_cast<uintptr_t>(address)), 16);
  put("]\"");
}

void onFatalSignal(int signal, siginfo_t*, void*) {
  const int savedErrno = errno;
  const int fd = ::open(reportPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    used = 0;
    put("{\"time\":");
    putNumber(uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec / 1000000));
    put(",\"signal\":");
    putNumber(uint64_t(signal));
    put(",\"name\":\"");
    put(signalName(signal));
    put("\",\"version\":\"");
    putEscaped(versionText);
    put("\",\"backtrace\":[");
    const int count = ::backtrace(frames, kMaxFrames);
    for (int i = 0; i < count; ++i) {
      if (i) put(",");
      putFrame(frames[i]);
    }
    // Cut short, the line still closes: a reader skips only what did not fit.
    if (used + 4 > sizeof(line)) used = sizeof(line) - 4;
    line[used++] = ']';
    line[used++] = '}';
    line[used++] = '\n';
    // One write: with O_APPEND the line lands whole after whatever the file holds.
    (void)!::write(fd, line, used);
    ::close(fd);
  }
  errno = savedErrno;
  // The handler is reset to the default (SA_RESETHAND): the signal, raised again, ends the process as before once
  // this returns; a fault is raised again by its instruction anyway.
  ::raise(signal);
}

}  // namespace

void installFatalSignalRecorder(const QString& reportFile, const QString& version) {
  const QByteArray path = QFile::encodeName(reportFile);
  const QByteArray text = version.toUtf8();
  if (path.isEmpty() || size_t(path.size()) >= sizeof(reportPath)) return;
  std::memcpy(reportPath, path.constData(), size_t(path.size()) + 1);
  std::snprintf(versionText, sizeof(versionText), "%s", text.constData());
  // backtrace() loads its unwinder on first use, which allocates: done here, not in the handler.
  void* first[1];
  (void)::backtrace(first, 1);
  if (!altStack) {
    altStack = new char[kAltStackSize];
    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = kAltStackSize;
    ::sigaltstack(&stack, nullptr);
  }
  struct sigaction action {};
  action.sa_sigaction = &onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

QStringList takeEarlierFatalSignals(const QString& reportFile) {
  QStringList records;
  QFile file(reportFile);
  if (!file.open(QIODevice::ReadOnly)) return records;
  const QString markPath = reportFile + QStringLiteral(".read");
  qint64 from = 0;
  if (QFile mark(markPath); mark.open(QIODevice::ReadOnly)) from = mark.readAll().trimmed().toLongLong();
  if (from < 0 || from > file.size()) from = 0;  // the file was replaced or cut
  file.seek(from);
  const QByteArray tail = file.readAll();
  for (const QByteArray& entry : tail.split('\n'))
    if (entry.startsWith("{\"time\":") && entry.contains("\"signal\":")) records << QString::fromUtf8(entry);
  // Only whole lines count as read: one being written now is read next time.
  const qint64 reached = from + tail.lastIndexOf('\n') + 1;
  files::makePrivateFile(markPath);
  if (QFile mark(markPath); mark.open(QIODevice::WriteOnly | QIODevice::Truncate))
    mark.write(QByteArray::number(reached));
  return records;
}

}  // namespace korvella::app
