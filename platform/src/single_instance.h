// One running instance per user: a lock file and a local socket in the user's private runtime folder.
//
// The folder is $XDG_RUNTIME_DIR/korvella, or a folder under the user's cache folder when there is no runtime
// folder; both are mode 0700 and must be owned by the user, so no other local user can hand us links.
#pragma once

#include <QtCore/QLockFile>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

class QLocalServer;

namespace korvella::platform {

// The private folder, created 0700 when missing; nullopt when it cannot be made private.
std::optional<QString> privateRuntimeFolder();

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(QString name, QObject* parent = nullptr);
  ~SingleInstance() override;

  enum class Role { first, second, failed };
  // Takes the lock (first) or finds it held (second). Call before anything else starts.
  Role acquire();
  // First instance: starts accepting forwarded argument lists.
  bool listen();
  // Second instance: hands the arguments to the running one; false when nobody could be reached in time.
  bool forward(const QStringList& arguments, int timeoutMs = 2000);

 signals:
  void argumentsReceived(const QStringList& arguments);

 private:
  void acceptConnection();
  QString name_;
  QString folder_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};

}  // namespace korvella::platform
