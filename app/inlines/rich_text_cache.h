// Rich text of message rows, kept per (message id, content, version of the names shown) so that rows scrolled
// back into view do not parse again; the oldest entries go first once the cache is full.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <list>

namespace korvella::inlines {

class RichTextCache {
 public:
  explicit RichTextCache(std::size_t capacity = 2000) : capacity_(capacity) {}

  struct Key {
    int64_t messageId = 0;
    QString content;
    quint64 namesVersion = 0;
    quint32 variant = 0;  // the rendering options (colours, preview, highlights)
    bool operator==(const Key&) const = default;
  };

  // The cached text, or `build()` stored under the key.
  const QString& get(const Key& key, const std::function<QString()>& build);
  std::size_t size() const { return static_cast<std::size_t>(entries_.size()); }
  void clear();

  static RichTextCache& shared();

 private:
  struct Entry {
    QString html;
    std::list<Key>::iterator age;
  };
  friend size_t qHash(const Key& key, size_t seed) noexcept;
  std::size_t capacity_;
  QHash<Key, Entry> entries_;
  std::list<Key> order_;  // most recent first
};

size_t qHash(const RichTextCache::Key& key, size_t seed = 0) noexcept;

}  // namespace korvella::inlines
