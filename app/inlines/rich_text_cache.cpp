/*
 * Finds stored rich text by key, moves each hit to the front of a list and drops the entry at its
 * back when full.
 */
#include "app/inlines/rich_text_cache.h"

#include <QtCore/QHashFunctions>

namespace korvella::inlines {

size_t qHash(const RichTextCache::Key& key, size_t seed) noexcept {
  return qHashMulti(seed, key.messageId, key.content, key.namesVersion, key.variant);
}

// The reference points into the hash: copy the text to keep it past a later call that stores or
// clears.
const QString& RichTextCache::get(const Key& key, const std::function<QString()>& build) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    // Splicing relinks the node without copying it, so the iterator in the entry stays valid.
    order_.splice(order_.begin(), order_, it->age);
    return it->html;
  }
  if (capacity_ > 0 && entries_.size() >= static_cast<qsizetype>(capacity_)) {
    // Before pop_back, which destroys the key this call reads.
    entries_.remove(order_.back());
    order_.pop_back();
  }
  order_.push_front(key);
  it = entries_.insert(key, Entry{build(), order_.begin()});
  return it->html;
}

void RichTextCache::clear() {
  entries_.clear();
  order_.clear();
}

RichTextCache& RichTextCache::shared() {
  static RichTextCache cache;
  return cache;
}

}  // namespace korvella::inlines
