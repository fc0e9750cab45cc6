#include "quill_editor/media/media_resource_registry.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

#include "quill_editor/controller/rich_text_transport.h"

namespace korvella::quill {

namespace {

const QString kClipboard = QStringLiteral("clipboard");

bool isUuid(const QString& text) {
  static const QRegularExpression uuid(QStringLiteral(
      "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[1-5][0-9a-fA-F]{3}-[89abAB][0-9a-fA-F]{3}-[0-9a-fA-F]{12}$"));
  return uuid.match(text).hasMatch();
}

QString prefixed(const QString& token) { return QLatin1String(kLocalMediaPrefix) + token; }

}  // namespace

QString MemoryWebDraftMediaStore::keyFor(const QString& draftKey, const QString& mediaId) {
  return draftKey + QChar(0) + mediaId;
}

QCoro::Task<> MemoryWebDraftMediaStore::put(WebDraftMediaRecord record) {
  records_.insert(keyFor(record.draftKey, record.mediaId), std::move(record));
  co_return;
}

QCoro::Task<std::optional<WebDraftMediaRecord>> MemoryWebDraftMediaStore::get(QString draftKey,
                                                                              QString mediaId) const {
  const auto it = records_.constFind(keyFor(draftKey, mediaId));
  if (it == records_.constEnd()) co_return std::nullopt;
  co_return *it;
}

QCoro::Task<> MemoryWebDraftMediaStore::remove(QString draftKey, QString mediaId) {
  records_.remove(keyFor(draftKey, mediaId));
  co_return;
}

QCoro::Task<QString> MemoryWebDraftMediaStore::createObjectUrl(QByteArray bytes, QString mimeType) {
  ++objectUrlCounter_;
  co_return QStringLiteral("blob:memory/%1-%2-%3").arg(objectUrlCounter_).arg(bytes.size()).arg(mimeType);
}

MediaResourceRegistry::MediaResourceRegistry(Registered onRegistered, Revoked onRevoked, IdGenerator ids)
    : onRegistered_(std::move(onRegistered)), onRevoked_(std::move(onRevoked)), ids_(std::move(ids)) {
  if (!ids_) ids_ = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
}

std::optional<QString> MediaResourceRegistry::normalize(const QString& token) {
  QString bare = token;
  if (bare.startsWith(QLatin1String(kLocalMediaPrefix))) bare.remove(0, qsizetype(sizeof(kLocalMediaPrefix) - 1));
  if (!isUuid(bare)) return std::nullopt;
  return bare;
}

QString MediaResourceRegistry::allocateToken() const {
  for (int i = 0; i < 16; ++i) {
    const QString id = ids_();
    if (!isUuid(id)) throw StateError("Local media token generator must return a UUID.");
    if (!entries_.contains(id)) return id;
  }
  throw StateError("Local media token generator did not return a unique UUID.");
}

void MediaResourceRegistry::store(const QString& token, MediaResourceEntry entry) {
  if (!entries_.contains(token)) order_ << token;
  entries_.insert(token, std::move(entry));
}

void MediaResourceRegistry::erase(const QString& token) {
  entries_.remove(token);
  order_.removeOne(token);
}

QString MediaResourceRegistry::registerPath(const QString& path, const std::optional<QString>& mimeType) {
  if (const auto it = pathTokens_.constFind(path); it != pathTokens_.constEnd()) {
    auto entry = entries_.find(*it);
    if (mimeType && entry != entries_.end() && entry->mimeType != mimeType) entry->mimeType = mimeType;
    return prefixed(*it);
  }
  const QString token = allocateToken();
  store(token, MediaResourceEntry{.path = path, .mimeType = mimeType});
  pathTokens_.insert(path, token);
  return prefixed(token);
}

QCoro::Task<QString> MediaResourceRegistry::registerBytes(QByteArray bytes, QString fileName, QString mimeType) {
  co_return co_await registerBlob(std::move(bytes), std::move(fileName), std::move(mimeType));
}

QCoro::Task<QString> MediaResourceRegistry::registerBlob(QByteArray bytes, QString fileName, QString mimeType) {
  const QString token = allocateToken();
  co_await store_.put({kClipboard, token, bytes, mimeType});
  const QString url = co_await store_.createObjectUrl(bytes, mimeType);
  store(token, MediaResourceEntry{.objectUrl = url,
                                  .bytes = bytes,
                                  .mimeType = mimeType,
                                  .draftKey = kClipboard,
                                  .fileName = fileName});
  std::exception_ptr failure;
  try {
    if (!onRegistered_) throw StateError("MediaResourceRegistry has no object URL registration callback.");
    co_await onRegistered_(token, url, mimeType);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    erase(token);
    store_.revokeObjectUrl(url);
    co_await store_.remove(kClipboard, token);
    std::rethrow_exception(failure);
  }
  co_return prefixed(token);
}

std::optional<MediaResourceEntry> MediaResourceRegistry::lookup(const QString& token) const {
  const auto bare = normalize(token);
  if (!bare) return std::nullopt;
  const auto it = entries_.constFind(*bare);
  if (it == entries_.constEnd()) return std::nullopt;
  return *it;
}

std::optional<QString> MediaResourceRegistry::pathForToken(const QString& token) const {
  const auto entry = lookup(token);
  return entry ? entry->path : std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> MediaResourceRegistry::readBytes(QString token) {
  const auto bare = normalize(token);
  const auto entry = lookup(token);
  if (!entry) co_return std::nullopt;
  if (entry->bytes) co_return entry->bytes;
  if (!entry->draftKey) co_return std::nullopt;
  const auto record = co_await store_.get(*entry->draftKey, *bare);
  if (!record) co_return std::nullopt;
  co_return record->bytes;
}

QCoro::Task<> MediaResourceRegistry::deleteTokens(QString draftKey, QStringList tokens) {
  for (const QString& raw : tokens) {
    const auto bare = normalize(raw);
    if (!bare) continue;
    const auto entry = lookup(*bare);
    erase(*bare);
    if (entry && entry->path) {
      for (auto it = pathTokens_.begin(); it != pathTokens_.end();) it = *it == *bare ? pathTokens_.erase(it) : ++it;
    }
    if (entry && entry->objectUrl) {
      store_.revokeObjectUrl(*entry->objectUrl);
      if (onRevoked_) co_await onRevoked_(*bare);
    }
    co_await store_.remove(draftKey, *bare);
  }
}

QCoro::Task<> MediaResourceRegistry::revokeObjectUrls() {
  const QStringList tokens = order_;
  for (const QString& token : tokens) {
    const auto entry = lookup(token);
    if (!entry || !entry->objectUrl) continue;
    store_.revokeObjectUrl(*entry->objectUrl);
    if (onRevoked_) co_await onRevoked_(token);
    // Looked up again: the entry may have changed while the callback ran.
    if (auto it = entries_.find(token); it != entries_.end()) it->objectUrl.reset();
  }
}

QCoro::Task<> MediaResourceRegistry::rebindObjectUrls(QStringList tokens) {
  for (const QString& raw : tokens) {
    const auto bare = normalize(raw);
    if (!bare) continue;
    const auto entry = lookup(*bare).value_or(MediaResourceEntry{});
    std::optional<QByteArray> bytes = entry.bytes;
    QString type = entry.mimeType.value_or(QStringLiteral("application/octet-stream"));
    if (!bytes && entry.draftKey) {
      if (const auto record = co_await store_.get(*entry.draftKey, *bare)) {
        bytes = record->bytes;
        if (record->mimeType) type = *record->mimeType;
      }
    }
    if (!bytes) throw StateError(("Cannot rebind media token " + *bare + " without bytes.").toStdString());
    if (entry.objectUrl) {
      store_.revokeObjectUrl(*entry.objectUrl);
      if (onRevoked_) co_await onRevoked_(*bare);
    }
    const QString url = co_await store_.createObjectUrl(*bytes, type);
    store(*bare, MediaResourceEntry{.path = entry.path,
                                    .objectUrl = url,
                                    .bytes = bytes,
                                    .mimeType = type,
                                    .draftKey = entry.draftKey,
                                    .fileName = entry.fileName});
    if (onRegistered_) co_await onRegistered_(*bare, url, type);
  }
}

void MediaResourceRegistry::clear() {
  for (const auto& entry : std::as_const(entries_)) {
    if (entry.objectUrl) store_.revokeObjectUrl(*entry.objectUrl);
  }
  entries_.clear();
  order_.clear();
  pathTokens_.clear();
}

}  // namespace korvella::quill
