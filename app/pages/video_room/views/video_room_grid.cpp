/*
 * Turns the call's cards into one rectangle and one data map each for the animated grid. Cards
 * come from the watched provider or from a QML list, both through setCards, which stores them
 * partitioned; changes of size or mode come through layoutChanged. Either way relayout() builds
 * the full item list again from what is stored.
 */
#include "app/pages/video_room/views/video_room_grid.h"

#include "video_room/src/domain/call_session.h"

namespace korvella::call {

VideoRoomGrid::VideoRoomGrid(QObject* parent) : QObject(parent) {
  // The MEMBER properties have no setter of their own, so their notify signal is what starts the
  // new layout.
  connect(this, &VideoRoomGrid::layoutChanged, this, &VideoRoomGrid::relayout);
}

void VideoRoomGrid::setCards(std::vector<bl::SortableVideoCard> cards) {
  grid_ = partitionVideoCards(cards);
  emit cardsChanged();
  relayout();
}

void VideoRoomGrid::followCards(provider::Container& container, bl::VideoCardKey key) {
  cardsWatch_ = container.listen(
      bl::sortedVideoCardProvider(std::move(key)),
      [this](const std::vector<bl::SortableVideoCard>*, const std::vector<bl::SortableVideoCard>& next) {
        setCards(next);
      },
      true);
}

void VideoRoomGrid::setCardList(const QVariantList& cards) {
  std::vector<bl::SortableVideoCard> out;
  for (const QVariant& v : cards) {
    const QVariantMap m = v.toMap();
    // A missing key reads as an empty string or false; the entry is kept all the same.
    out.push_back({m.value("id").toString().toStdString(), m.value("userId").toString().toStdString(),
                   m.value("paused").toBool()});
  }
  setCards(std::move(out));
}

void VideoRoomGrid::relayout() {
  const QSizeF area(areaWidth_, areaHeight_);
  const int n = count();
  std::vector<AnimatedDynamicGridModel::Item> items;
  items.reserve(grid_.cards.size());
  for (int i = 0; i < n; ++i) {
    const bl::SortableVideoCard& card = grid_.cards[static_cast<std::size_t>(i)];
    // `i` counts in the partitioned order, not the order the cards arrived in. The desktop needs
    // only the count and index, the phone also the cards and how many are big.
    const QRectF rect = desktop_ ? DesktopVideoRoomGridLayout::cardLayout(area, n, i)
                                 : MobileVideoRoomGridLayout::centerCardLayout(area, grid_.cards, i, grid_.bigCount);
    const QString id = QString::fromStdString(card.id);
    items.push_back({id, rect,
                     QVariantMap{{"id", id},
                                 {"userId", QString::fromStdString(card.userId)},
                                 {"paused", card.paused},
                                 {"isBig", isBigVideoCard(grid_, i)},
                                 {"isContentShare", video_room::isContentAttendeeId(card.id)}}});
  }
  model_.setItems(items);
}

}  // namespace korvella::call
