/*
 * Keeps a process-wide list of tagged items so that a gallery can find a thumbnail's place by
 * name. setTag() and the destructor maintain the list, find() searches it and rectOf() turns the
 * item found into a rectangle.
 */
#include "app/components/media/src/photo_hero.h"

#include <QtQuick/QQuickWindow>

#include <vector>

namespace korvella::components {

namespace {

struct Tagged {
  QString tag;
  PhotoHero* hero;
  QPointer<QQuickItem> item;
};

// In tagging order: a reused list row takes its new tag at the end.
std::vector<Tagged>& heroes() {
  static std::vector<Tagged> all;
  return all;
}

void forget(PhotoHero* hero) {
  auto& all = heroes();
  // Entries whose item has died are swept out too, whichever hero is being dropped.
  std::erase_if(all, [hero](const Tagged& t) { return t.hero == hero || !t.item; });
}

}  // namespace

PhotoHero::PhotoHero(QObject* attachee) : QObject(attachee), item_(qobject_cast<QQuickItem*>(attachee)) {}

PhotoHero::~PhotoHero() { forget(this); }

void PhotoHero::setTag(const QString& tag) {
  if (tag == tag_) return;
  tag_ = tag;
  // Removing the old entry first leaves one per hero and puts a retagged one at the end.
  forget(this);
  if (!tag_.isEmpty() && item_) heroes().push_back({tag_, this, item_});
  emit tagChanged();
}

QQuickItem* PhotoHero::find(const QString& tag) {
  if (tag.isEmpty()) return nullptr;
  const auto& all = heroes();
  // Walking backwards lets the latest tag win; hidden items and those without a window are passed
  // over.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (it->tag == tag && it->item && it->item->isVisible() && it->item->window()) return it->item;
  return nullptr;
}

QRectF PhotoHeroes::rectOf(const QString& tag, QQuickItem* into) const {
  QQuickItem* item = PhotoHero::find(tag);
  if (!item || !into || item->window() != into->window() || item->width() <= 0 || item->height() <= 0) return {};
  return item->mapRectToItem(into, QRectF(0, 0, item->width(), item->height()));
}

QString richTextMediaId(const QString& messageId, int index) {
  return messageId + QLatin1Char('/') + QString::number(index);
}

}  // namespace korvella::components
