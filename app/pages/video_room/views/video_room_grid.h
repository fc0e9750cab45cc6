// What a call grid shows for a card list: shared screens first, which cards are big, the padding and whether the
// invite row sits under the grid, and one rectangle per card handed to the animated grid keyed by the card id.
// The screen sets the size of its area; the card list comes from the call's card order.
#pragma once

#include <vector>

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include "app/pages/video_room/components/video_room_grid_layout.h"
#include "app/pages/video_room/views/animated_dynamic_grid.h"
#include "provider/src/provider.h"

namespace korvella::call {

class VideoRoomGrid : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool desktop MEMBER desktop_ NOTIFY layoutChanged FINAL)
  Q_PROPERTY(bool hasInvite MEMBER hasInvite_ NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double areaWidth MEMBER areaWidth_ NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double areaHeight MEMBER areaHeight_ NOTIFY layoutChanged FINAL)
  Q_PROPERTY(korvella::call::AnimatedDynamicGridModel* model READ model CONSTANT FINAL)
  Q_PROPERTY(int count READ count NOTIFY cardsChanged FINAL)
  Q_PROPERTY(bool showsInviteBar READ showsInviteBar NOTIFY cardsChanged FINAL)
  Q_PROPERTY(double paddingTop READ paddingTop NOTIFY cardsChanged FINAL)
  Q_PROPERTY(double paddingBottom READ paddingBottom NOTIFY cardsChanged FINAL)
  Q_PROPERTY(double paddingSide READ paddingSide NOTIFY cardsChanged FINAL)
 public:
  explicit VideoRoomGrid(QObject* parent = nullptr);

  void setCards(std::vector<bl::SortableVideoCard> cards);
  // Follows the call's card order from then on (the scene gives its direct-message record and the user's
  // choice to hide those without video).
  void followCards(provider::Container& container, bl::VideoCardKey key);
  // Each entry a map of "id", "userId" and "paused", in the call's card order.
  Q_INVOKABLE void setCardList(const QVariantList& cards);
  // A desktop click on a card opens the big view only when another card is there to come back to.
  Q_INVOKABLE bool opensBigView() const { return desktopCardOpensBigView(count()); }

  AnimatedDynamicGridModel* model() { return &model_; }
  int count() const { return static_cast<int>(grid_.cards.size()); }
  bool showsInviteBar() const { return desktop_ && desktopGridShowsInviteBar(hasInvite_, count()); }
  double paddingTop() const { return desktop_ ? desktopGridPadding(hasInvite_, count()).top() : 16; }
  double paddingBottom() const { return desktop_ ? desktopGridPadding(hasInvite_, count()).bottom() : 16; }
  double paddingSide() const { return desktop_ ? 24 : 16; }

 signals:
  void layoutChanged();
  void cardsChanged();

 private:
  void relayout();

  bool desktop_ = true;
  bool hasInvite_ = false;
  double areaWidth_ = 0;
  double areaHeight_ = 0;
  PartitionedVideoCards grid_;
  provider::Subscription cardsWatch_;
  AnimatedDynamicGridModel model_;
};

}  // namespace korvella::call
