// The platform's secure credential store: small secrets by entry name.
//
// On a desktop session the Secret Service keeps them (through qtkeychain);
// where no Secret Service runs (CI, tests, bare sessions) a folder of files
// readable by the user alone (folder 0700, files 0600) stands in, with a
// warning in the log. Entry names are ours and never hold a secret.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

namespace korvella::secure_store {

// The store could not answer (locked keyring, refused access, disk error).
// Distinct from "no such entry", which is an empty optional.
class SecureStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SecureStore {
 public:
  virtual ~SecureStore() = default;
  virtual QCoro::Task<std::optional<QByteArray>> read(QString entry) = 0;
  virtual QCoro::Task<> write(QString entry, QByteArray secret) = 0;
  virtual QCoro::Task<> remove(QString entry) = 0;
  virtual QString kind() const = 0;  // "secret-service" or "file"
};

// Files in `folder`, one per entry; the entry name is hex-encoded into the file name.
class FileSecureStore : public SecureStore {
 public:
  explicit FileSecureStore(QString folder);
  QCoro::Task<std::optional<QByteArray>> read(QString entry) override;
  QCoro::Task<> write(QString entry, QByteArray secret) override;
  QCoro::Task<> remove(QString entry) override;
  QString kind() const override { return QStringLiteral("file"); }
  QString fileFor(const QString& entry) const;
  static QString defaultFolder();  // the application data folder joined with "secure-store"

 private:
  QString folder_;
};

// The Secret Service through qtkeychain, under the service name `service`.
class KeychainSecureStore : public SecureStore {
 public:
  explicit KeychainSecureStore(QString service = QStringLiteral("korvella"));
  QCoro::Task<std::optional<QByteArray>> read(QString entry) override;
  QCoro::Task<> write(QString entry, QByteArray secret) override;
  QCoro::Task<> remove(QString entry) override;
  QString kind() const override { return QStringLiteral("secret-service"); }
  // Whether a Secret Service is registered or activatable on the session bus.
  static bool available();

 private:
  QString service_;
};

// The process-wide store: the Secret Service when available, else the file
// store. Tests and embedders may replace it.
std::shared_ptr<SecureStore> defaultSecureStore();
void setDefaultSecureStore(std::shared_ptr<SecureStore> store);

}  // namespace korvella::secure_store
