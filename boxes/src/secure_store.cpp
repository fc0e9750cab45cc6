/*
 * Keeps small secrets either in the Secret Service or in one file per entry, behind the same
 * coroutine interface. The file variant works synchronously and finishes without suspending; the
 * keychain variant starts a qtkeychain job and suspends until it has finished. In both, a missing
 * entry is an empty optional on read and a success on remove. defaultSecureStore() chooses a
 * variant on first use and keeps it in a slot guarded by a mutex, which setDefaultSecureStore()
 * can fill beforehand or replace later.
 */
#include "boxes/src/secure_store.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>

#include <mutex>
#include <sys/stat.h>

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#include "extensions/src/logger.h"
#include "extensions/src/private_files.h"

namespace korvella::secure_store {

FileSecureStore::FileSecureStore(QString folder) : folder_(std::move(folder)) {}

QString FileSecureStore::defaultFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("secure-store");
}

// Hex leaves only digits and the letters a to f, so a slash or dots in an entry name cannot lead
// out of the folder: "a/b" becomes "612f62.secret".
QString FileSecureStore::fileFor(const QString& entry) const {
  return QDir(folder_).filePath(QString::fromLatin1(entry.toUtf8().toHex()) + ".secret");
}

QCoro::Task<std::optional<QByteArray>> FileSecureStore::read(QString entry) {
  QFile f(fileFor(entry));
  // Tested before open(), whose failure would turn an entry that was never written into an error.
  if (!f.exists()) co_return std::nullopt;
  if (!f.open(QIODevice::ReadOnly)) throw SecureStoreError("Cannot read a secure-store entry: " + f.errorString().toStdString());
  co_return f.readAll();
}

QCoro::Task<> FileSecureStore::write(QString entry, QByteArray secret) {
  if (!files::makePrivateFolder(folder_)) throw SecureStoreError("Cannot create the secure-store folder");
  // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves the
  // previous secret in place.
  QSaveFile f(fileFor(entry));
  if (!f.open(QIODevice::WriteOnly)) throw SecureStoreError("Cannot write a secure-store entry: " + f.errorString().toStdString());
  // Before any byte of the secret lands in it.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // The result needs no check here, because commit() fails after a write error.
  f.write(secret);
  if (!f.commit()) throw SecureStoreError("Cannot write a secure-store entry: " + f.errorString().toStdString());
  // By now the new secret has replaced the old one, so an exception from here does not mean that
  // the old value is still stored.
  if (::chmod(QFile::encodeName(fileFor(entry)).constData(), 0600) != 0)
    throw SecureStoreError("Cannot restrict a secure-store entry");
  co_return;
}

QCoro::Task<> FileSecureStore::remove(QString entry) {
  QString path = fileFor(entry);
  if (QFile::exists(path) && !QFile::remove(path)) throw SecureStoreError("Cannot delete a secure-store entry");
  co_return;
}

KeychainSecureStore::KeychainSecureStore(QString service) : service_(std::move(service)) {}

bool KeychainSecureStore::available() {
  auto bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  const QString name = QStringLiteral("org.freedesktop.secrets");
  if (bus.interface()->isServiceRegistered(name)) return true;
  // A service that is not running yet can still be started by the bus on demand. An invalid reply
  // counts as unavailable.
  QDBusReply<QStringList> activatable = bus.interface()->call(QStringLiteral("ListActivatableNames"));
  return activatable.isValid() && activatable.value().contains(name);
}

namespace {

template <class JobT>
QCoro::Task<> runJob(JobT* job) {
  // Jobs delete themselves after finishing by default. The callers own theirs through unique_ptr
  // and read the error and data after the await, so self-deletion would leave them a dangling
  // pointer.
  job->setAutoDelete(false);
  job->start();
  co_await qCoro(job, &QKeychain::Job::finished);
}

}  // namespace

QCoro::Task<std::optional<QByteArray>> KeychainSecureStore::read(QString entry) {
  std::unique_ptr<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(service_));
  job->setKey(entry);
  co_await runJob(job.get());
  if (job->error() == QKeychain::EntryNotFound) co_return std::nullopt;
  if (job->error() != QKeychain::NoError) throw SecureStoreError("Secret Service read failed: " + job->errorString().toStdString());
  co_return job->binaryData();
}

QCoro::Task<> KeychainSecureStore::write(QString entry, QByteArray secret) {
  std::unique_ptr<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(service_));
  job->setKey(entry);
  job->setBinaryData(secret);
  co_await runJob(job.get());
  if (job->error() != QKeychain::NoError) throw SecureStoreError("Secret Service write failed: " + job->errorString().toStdString());
}

QCoro::Task<> KeychainSecureStore::remove(QString entry) {
  std::unique_ptr<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(service_));
  job->setKey(entry);
  co_await runJob(job.get());
  if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
    throw SecureStoreError("Secret Service delete failed: " + job->errorString().toStdString());
}

namespace {
std::mutex& storeMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<SecureStore>& storeSlot() {
  static std::shared_ptr<SecureStore> s;
  return s;
}
}  // namespace

// The lock is held while the choice is made, so concurrent first callers get the same store and
// the warning is logged once per choice. A null store set earlier makes the next call choose
// again.
std::shared_ptr<SecureStore> defaultSecureStore() {
  std::lock_guard lock(storeMutex());
  auto& slot = storeSlot();
  if (!slot) {
    if (KeychainSecureStore::available()) {
      slot = std::make_shared<KeychainSecureStore>();
    } else {
      log::warning("No Secret Service on the session bus; secrets are kept in files readable by this user only");
      slot = std::make_shared<FileSecureStore>(FileSecureStore::defaultFolder());
    }
  }
  return slot;
}

// Callers that already hold the earlier store keep it alive and go on using it.
void setDefaultSecureStore(std::shared_ptr<SecureStore> store) {
  std::lock_guard lock(storeMutex());
  storeSlot() = std::move(store);
}

}  // namespace korvella::secure_store
