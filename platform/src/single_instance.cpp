/*
 * Decides by a lock file which process is the first instance, and carries argument lists from
 * later ones to it over a local socket. acquire() comes first because it sets the folder that both
 * listen() and forward() build their socket path from. One connection carries one compact JSON
 * array, and the sender's disconnect marks its end. The receiver therefore collects bytes until
 * then, and only afterwards parses them and emits the signal.
 */
#include "platform/src/single_instance.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace korvella::platform {

namespace {

// Limit for one forwarded message, 1 MiB; a longer one is dropped whole.
constexpr qint64 kMaxForwardedBytes = 1 << 20;

// Creates `path` as 0700 if missing; accepts an existing one only if it is a real folder of ours, and makes it 0700.
bool makePrivateFolder(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  // An existing entry is no error here, since the checks below decide whether it is acceptable.
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  // lstat does not follow a symbolic link, so a link to a folder fails the S_ISDIR test instead of
  // passing as its target.
  if (::lstat(native.constData(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return false;
  // Only permission bits are compared: an existing folder with 0755 is changed to 0700, one with
  // 0700 is left alone.
  if ((info.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0) return false;
  return true;
}

}  // namespace

std::optional<QString> privateRuntimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // A relative or missing runtime folder is ignored, and a refused subfolder also falls through to
  // the cache folder below.
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir()) {
    const QString folder = QDir(runtime).filePath(QStringLiteral("korvella"));
    if (makePrivateFolder(folder)) return folder;
  }
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (cache.isEmpty()) return std::nullopt;
  const QString parent = QDir(cache).filePath(QStringLiteral("korvella"));
  // mkpath creates the missing cache levels, which a single mkdir could not; the parent must then
  // pass the same ownership check as the folder inside it.
  if (!QDir().mkpath(parent) || !makePrivateFolder(parent)) return std::nullopt;
  const QString folder = QDir(parent).filePath(QStringLiteral("runtime"));
  if (makePrivateFolder(folder)) return folder;
  return std::nullopt;
}

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

SingleInstance::Role SingleInstance::acquire() {
  const auto folder = privateRuntimeFolder();
  if (!folder) return Role::failed;
  folder_ = *folder;
  lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(name_ + QStringLiteral(".lock")));
  lock_->setStaleLockTime(0);  // only a dead owner's lock is stale, not an old one
  // A timeout of 0 means one attempt without waiting, so a second start learns its role at once.
  if (lock_->tryLock(0)) return Role::first;
  // LockFailedError means another holder has the lock; other errors, such as a missing permission,
  // say nothing about a running instance and give failed.
  if (lock_->error() == QLockFile::LockFailedError) return Role::second;
  return Role::failed;
}

bool SingleInstance::listen() {
  const QString path = QDir(folder_).filePath(name_ + QStringLiteral(".socket"));
  // We hold the lock, so a socket file left there is a dead instance's.
  QLocalServer::removeServer(path);
  server_ = new QLocalServer(this);
  // Restricts access to the socket itself to the same user, in addition to the folder's mode.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
  return server_->listen(path);
}

void SingleInstance::acceptConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    // Shared by both handlers below, so it lives as long as either connection does.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
      buffer->append(socket->readAll());
      // abort() drops the connection, and the handler below then sees the same oversized buffer
      // and discards it.
      if (buffer->size() > kMaxForwardedBytes) socket->abort();
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
      // Picks up bytes that arrived together with the disconnect and were not yet read.
      buffer->append(socket->readAll());
      socket->deleteLater();
      if (buffer->size() > kMaxForwardedBytes) return;
      const QJsonDocument document = QJsonDocument::fromJson(*buffer);
      if (!document.isArray()) return;
      QStringList arguments;
      for (const auto& value : document.array()) arguments << value.toString();
      emit argumentsReceived(arguments);
    });
  }
}

bool SingleInstance::forward(const QStringList& arguments, int timeoutMs) {
  const QString path = QDir(folder_).filePath(name_ + QStringLiteral(".socket"));
  const QByteArray payload = QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact);
  QDeadlineTimer deadline(timeoutMs);
  // The running instance may still be starting: keep trying until the deadline.
  while (true) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (socket.waitForConnected(100)) {
      socket.write(payload);
      // Grants at least 100 ms even when the deadline is nearly over: with 30 ms left it waits up
      // to 100, with 1400 left up to 1400.
      if (!socket.waitForBytesWritten(std::max<qint64>(deadline.remainingTime(), 100))) return false;
      socket.disconnectFromServer();
      // The disconnect may already be complete, and waiting on an unconnected socket would only
      // produce a warning.
      if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(500);
      // True means the bytes were written, not that the other side has parsed them.
      return true;
    }
    // Checked after the attempt, so even a timeout of 0 tries to connect once.
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);
  }
}

}  // namespace korvella::platform
