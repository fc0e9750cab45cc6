#include "extensions/src/private_files.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace korvella::files {

namespace {

// Narrows what `lstat` finds at `path` when it has `kind`, is the current account's and grants more than `mode`.
bool narrow(const QByteArray& path, mode_t kind, mode_t mode) {
  struct stat info {};
  if (::lstat(path.constData(), &info) != 0 || (info.st_mode & S_IFMT) != kind) return false;
  if (info.st_uid != ::geteuid()) return true;  // not ours to change; what it allows is its owner's choice
  if ((info.st_mode & 0777 & ~mode) == 0) return true;
  return ::chmod(path.constData(), info.st_mode & mode) == 0;
}

}  // namespace

bool makePrivateFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
  const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  const QByteArray native = QFile::encodeName(absolute);
  struct stat info {};
  if (::stat(native.constData(), &info) == 0) return S_ISDIR(info.st_mode) && narrow(native, S_IFDIR, 0700);
  const QString parent = QFileInfo(absolute).path();
  if (parent != absolute && !QFileInfo(parent).isDir() && !makePrivateFolder(parent)) return false;
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return false;
  return narrow(native, S_IFDIR, 0700);
}

bool makePrivateFile(const QString& file) {
  const QByteArray native = QFile::encodeName(file);
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return narrow(native, S_IFREG, 0600);
}

void narrowFile(const QString& file) { (void)narrow(QFile::encodeName(file), S_IFREG, 0600); }

}  // namespace korvella::files
