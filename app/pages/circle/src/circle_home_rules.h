// The decisions of the circle home: its tabs, the gate in front of its feeds, which feeds a publication reloads,
// and the masonry placement of the feed's cards.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/content/circle_records.h"
#include "data_access_layer/src/models/content/post.h"

namespace korvella::circle {

// Columns of a circle feed: two in a mobile browser; on the desktop a 260 px card and a 24 px gap each.
int circleFeedColumns(double width, bool mobileBrowser);

struct CircleHomeTab {
  models::CircleListType type = models::CircleListType::publish;
  std::optional<models::TopicModel> topic;
  // "publish", "recommend" or the topic's id.
  std::string key() const;
  // "Newest", "Recommend" or "#name#".
  QString title() const;
  // The feed it reads: a topic tab reads its topic's hot list.
  models::CircleListType listType() const;
  std::optional<std::string> topicId() const;
};

// The two fixed tabs, then one per topic in the order given.
std::vector<CircleHomeTab> circleHomeTabs(const std::vector<models::TopicModel>& topics);
// Two fixed tabs again keep the tab bar as it is; anything else rebuilds it.
bool circleTabsRebuild(size_t current, size_t next);
// The index of the tab with `key`, or 0.
int circleTabIndex(const std::vector<CircleHomeTab>& tabs, const std::string& key);

// What stands in front of the feeds: "" (nothing), or the refusal text.
QString circleHomeGate(bool channelBanned, bool member, std::optional<bool> circlePublic);

// Whether a successful publication in this circle, started from `originTopic`, reloads the feed of `tab`.
bool publicationReloads(const CircleHomeTab& tab, const std::optional<std::string>& originTopic);

// A card's height from its data: the cover at its clamped ratio (a title placeholder 3:4 of the width when there is
// none), the title's lines, the topic line and the author row; the phone browser's tile adds its bottom padding.
double circleCardHeight(const models::PostModel& post, double columnWidth, int titleLines, bool tile = false);
// The cover's height on a card that wide, in whole pixels: a picture decoded for a box of a fractional height is
// stretched by that fraction and filtered again in every frame the card is drawn.
double circleCoverHeight(const models::PostModel& post, double columnWidth);
// The width the title wraps in: the card's less the text block's padding (8 a side on the tile, 4 otherwise).
double circleCardTextWidth(double columnWidth, bool tile);

// The badges at the bottom right of a card's cover, in this order: "recommend" (hot until a time after `nowMs`),
// "private" (seen by the author, or the author and the managers) and "hidden" (set invisible in the circle).
QStringList circleCardBadges(const models::PostModel& post, int64_t nowMs);

struct MasonryCell {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const MasonryCell&) const = default;
};
// The width of each of `columns` columns sharing `width` with `spacing` between them, in whole pixels (as the
// covers' heights are, for the same reason); what is left over stays at the right.
double masonryColumnWidth(double width, int columns, double spacing);
// Each card into the shortest column (the leftmost on a tie), in order. Returns the grid's content height.
double placeMasonry(const std::vector<double>& heights, int columns, double width, double spacing,
                    std::vector<MasonryCell>& cells);

// The contiguous index range [first, last) of cells that may meet the band [top, bottom): every cell from the first
// whose column bottom reaches `top` to the last that starts above `bottom`.
std::pair<int, int> masonryWindow(const std::vector<MasonryCell>& cells, double top, double bottom);

}  // namespace korvella::circle
