// What the local media tokens in an editor document stand for: a file the user picked, or pasted bytes. The page
// only ever sees "kvl-local-media://<uuid>"; the loopback server serves path-backed tokens and the send resolves
// every token to its file or bytes. One registry per editor view; tokens outlive page reloads.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace korvella::quill {

inline constexpr char kLocalMediaPrefix[] = "kvl-local-media://";

struct MediaResourceEntry {
  std::optional<QString> path;
  std::optional<QString> objectUrl;
  std::optional<QByteArray> bytes;
  std::optional<QString> mimeType;
  std::optional<QString> draftKey;
  std::optional<QString> fileName;
};

struct WebDraftMediaRecord {
  QString draftKey;
  QString mediaId;
  QByteArray bytes;
  std::optional<QString> mimeType;
};

// Pasted bytes kept in memory, filed under draft key and media id.
class MemoryWebDraftMediaStore {
 public:
  static QString keyFor(const QString& draftKey, const QString& mediaId);
  QCoro::Task<> put(WebDraftMediaRecord record);
  QCoro::Task<std::optional<WebDraftMediaRecord>> get(QString draftKey, QString mediaId) const;
  QCoro::Task<> remove(QString draftKey, QString mediaId);
  // "blob:memory/<n>-<length>-<mime>": on the desktop these only label entries.
  QCoro::Task<QString> createObjectUrl(QByteArray bytes, QString mimeType);
  void revokeObjectUrl(const QString&) {}
  int recordCount() const { return static_cast<int>(records_.size()); }

 private:
  QHash<QString, WebDraftMediaRecord> records_;
  int objectUrlCounter_ = 0;
};

class MediaResourceRegistry {
 public:
  using Registered = std::function<QCoro::Task<>(const QString& token, const QString& objectUrl, const QString& mime)>;
  using Revoked = std::function<QCoro::Task<>(const QString& token)>;
  using IdGenerator = std::function<QString()>;

  MediaResourceRegistry(Registered onRegistered, Revoked onRevoked, IdGenerator ids = {});

  // The bare token of "kvl-local-media://<uuid>" or "<uuid>", or nothing.
  static std::optional<QString> normalize(const QString& token);

  // Prefixed token; the same path always gets the same token.
  QString registerPath(const QString& path, const std::optional<QString>& mimeType = std::nullopt);
  QCoro::Task<QString> registerBytes(QByteArray bytes, QString fileName, QString mimeType);
  QCoro::Task<QString> registerBlob(QByteArray bytes, QString fileName, QString mimeType);

  std::optional<MediaResourceEntry> lookup(const QString& token) const;
  std::optional<QString> pathForToken(const QString& token) const;
  bool contains(const QString& token) const { return lookup(token).has_value(); }
  QCoro::Task<std::optional<QByteArray>> readBytes(QString token);

  QCoro::Task<> deleteTokens(QString draftKey, QStringList tokens);
  // Throws StateError for a token without bytes; tokens before it stay rebound.
  QCoro::Task<> rebindObjectUrls(QStringList tokens);
  QCoro::Task<> revokeObjectUrls();
  void clear();

  // Bare tokens in registration order.
  const QStringList& tokens() const { return order_; }
  const MemoryWebDraftMediaStore& draftStore() const { return store_; }

 private:
  QString allocateToken() const;
  void store(const QString& token, MediaResourceEntry entry);
  void erase(const QString& token);

  Registered onRegistered_;
  Revoked onRevoked_;
  IdGenerator ids_;
  MemoryWebDraftMediaStore store_;
  QHash<QString, MediaResourceEntry> entries_;
  QStringList order_;
  QHash<QString, QString> pathTokens_;
};

}  // namespace korvella::quill
