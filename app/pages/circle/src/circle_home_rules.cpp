/*
 * Pure functions behind a circle's home page: they pick the tabs and the refusal text, and compute
 * the card grid from plain numbers. A layout pass takes the column count from the available width,
 * a height per card from the post's data, and then the cells from placeMasonry. masonryWindow
 * later cuts a scroll band out of those same cells and relies on the order they were placed in.
 * Nothing is kept between calls, so the caller holds the cells and the tabs.
 */
#include "app/pages/circle/src/circle_home_rules.h"

#include <algorithm>
#include <cmath>

#include "app/pages/circle/src/circle_widget_rules.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::circle {

namespace {
constexpr double kLine = 20;  // 14 px text at line height 1.43
}

int circleFeedColumns(double width, bool mobileBrowser) {
  if (mobileBrowser) return 2;
  // n cards need n * 260 + (n - 1) * 24 px, which is n * 284 - 24, so one gap is added before
  // dividing: 1112 px gives 4 columns, 1111 gives 3. Under 260 px the result is still 1.
  return std::max(1, int(std::floor((width + 24) / 284)));
}

std::string CircleHomeTab::key() const {
  if (topic) return topic->topicId;
  return type == models::CircleListType::recommend ? "recommend" : "publish";
}

QString CircleHomeTab::title() const {
  if (topic) return QLatin1Char('#') + QString::fromStdString(topic->name) + QLatin1Char('#');
  return type == models::CircleListType::recommend ? l10n::tr().circleListRecommend() : l10n::tr().circleListNewest();
}

models::CircleListType CircleHomeTab::listType() const {
  return topic ? models::CircleListType::recommend : type;
}

std::optional<std::string> CircleHomeTab::topicId() const {
  if (topic) return topic->topicId;
  return std::nullopt;
}

std::vector<CircleHomeTab> circleHomeTabs(const std::vector<models::TopicModel>& topics) {
  std::vector<CircleHomeTab> tabs{{models::CircleListType::publish, std::nullopt},
                                  {models::CircleListType::recommend, std::nullopt}};
  for (const auto& t : topics) tabs.push_back({models::CircleListType::topic, t});
  return tabs;
}

bool circleTabsRebuild(size_t current, size_t next) { return !(current == next && next == 2); }

int circleTabIndex(const std::vector<CircleHomeTab>& tabs, const std::string& key) {
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i].key() == key) return int(i);
  return 0;
}

QString circleHomeGate(bool channelBanned, bool member, std::optional<bool> circlePublic) {
  if (channelBanned) return l10n::tr().circleHomeBanned();
  // An unset circlePublic does not equal false, so a circle whose visibility is unknown shows its
  // feeds to visitors.
  if (!member && circlePublic == false) return l10n::tr().circleHomeVisitor();
  return {};
}

bool publicationReloads(const CircleHomeTab& tab, const std::optional<std::string>& originTopic) {
  if (!tab.topic && tab.type == models::CircleListType::publish) return true;
  return originTopic && *originTopic == tab.key();
}

double circleCardTextWidth(double columnWidth, bool tile) { return columnWidth - (tile ? 16 : 8); }

double circleCoverHeight(const models::PostModel& post, double columnWidth) {
  // Without a cover, a 261 px column gives 195.75, rounded to 196.
  return std::round(post.cover ? columnWidth / circleRatio(post.cover->width, post.cover->height) : columnWidth * 0.75);
}

double circleCardHeight(const models::PostModel& post, double columnWidth, int titleLines, bool tile) {
  double h = circleCoverHeight(post, columnWidth);
  // Titles are cut at two lines: one line adds 28, two or more add 48, none adds not even the gap.
  if (titleLines > 0) h += 8 + std::min(titleLines, 2) * kLine;
  if (post.topic && !post.topic->name.empty()) h += 4 + kLine;
  return h + 8 + 20 + (tile ? 8 : 0);  // the author row
}

double masonryColumnWidth(double width, int columns, double spacing) {
  columns = std::max(1, columns);
  // 1000 px with 3 columns and a spacing of 24 gives 952 / 3, so 317 each and 1 px left over.
  return std::max(0.0, std::floor((width - spacing * (columns - 1)) / columns));
}

double placeMasonry(const std::vector<double>& heights, int columns, double width, double spacing,
                    std::vector<MasonryCell>& cells) {
  columns = std::max(1, columns);
  const double columnWidth = masonryColumnWidth(width, columns, spacing);
  std::vector<double> bottoms(size_t(columns), 0.0);
  cells.clear();
  cells.reserve(heights.size());
  for (double h : heights) {
    const size_t c = size_t(std::min_element(bottoms.begin(), bottoms.end()) - bottoms.begin());
    // A column bottom of 0 means nothing is in it yet, so its first card gets no gap above.
    const double y = bottoms[c] == 0 ? 0 : bottoms[c] + spacing;
    cells.push_back({double(c) * (columnWidth + spacing), y, columnWidth, h});
    bottoms[c] = y + h;
  }
  return *std::max_element(bottoms.begin(), bottoms.end());
}

std::pair<int, int> masonryWindow(const std::vector<MasonryCell>& cells, double top, double bottom) {
  const int n = int(cells.size());
  int first = n;
  for (int i = 0; i < n; ++i)
    if (cells[size_t(i)].y + cells[size_t(i)].height >= top) {
      first = i;
      break;
    }
  int last = first;
  // Each card goes to the shortest column, so y never falls along the list and the last cell
  // starting above the band's end closes the range. If no cell reaches `top`, first is n and the
  // range is the empty {n, n}.
  for (int i = n - 1; i >= first; --i)
    if (cells[size_t(i)].y < bottom) {
      last = i + 1;
      break;
    }
  return {first, std::max(first, last)};
}

QStringList circleCardBadges(const models::PostModel& post, int64_t nowMs) {
  QStringList out;
  // recommendAt is in seconds and nowMs in milliseconds: with 100, the badge shows at 99999 and is
  // gone at 100000.
  if (const int64_t until = post.recommendAt.value_or(0); until >= 1 && until * 1000 > nowMs)
    out << QStringLiteral("recommend");
  if (post.display == models::PostVisible::onlyMe || post.display == models::PostVisible::onlyMeAndAdmin)
    out << QStringLiteral("private");
  if (post.recommend == false) out << QStringLiteral("hidden");
  return out;
}

}  // namespace korvella::circle
