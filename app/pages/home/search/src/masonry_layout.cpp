/*
 * Places entries of differing heights into columns and keeps the result current. MasonryLayout
 * holds one height per top-level model row in `heights_`, filled in by setItemHeight(), and a
 * change of model, size or height runs relayout(), which has placeMasonry() work out the whole
 * plan afresh. itemX(), itemY() and lastStartingAbove() only read that stored plan.
 */
#include "masonry_layout.h"

#include <algorithm>

namespace korvella::home::search {

MasonryPlan placeMasonry(const std::vector<double>& heights, int columns, double columnWidth, double spacing) {
  MasonryPlan plan;
  columns = std::max(columns, 1);
  std::vector<double> bottoms(size_t(columns), 0);
  plan.places.reserve(heights.size());
  for (double h : heights) {
    // min_element returns the first of equal minima, hence the leftmost column on a tie. Heights
    // 10, 20 and 5 in two columns of width 100 with spacing 4 land at (0, 0), (104, 0) and (0,
    // 14).
    const auto shortest = std::min_element(bottoms.begin(), bottoms.end());
    const auto column = size_t(shortest - bottoms.begin());
    plan.places.push_back({double(column) * (columnWidth + spacing), *shortest});
    // An entry with nothing to show (a preview still loading) takes no room, not even a gap.
    if (h > 0) *shortest += h + spacing;
  }
  // A used column's bottom includes the gap after its last entry, taken off here: in the example
  // above 23 and 24 become 19 and 20, so the height is 20.
  for (double b : bottoms) plan.contentHeight = std::max(plan.contentHeight, b > 0 ? b - spacing : 0);
  return plan;
}

MasonryLayout::MasonryLayout(QObject* parent) : QObject(parent) {}

void MasonryLayout::setModel(QAbstractItemModel* model) {
  if (model_ == model) return;
  for (auto& c : links_) disconnect(c);
  links_.clear();
  model_ = model;
  // Rows start at height 0 and take no room until their delegates report.
  heights_.assign(model ? size_t(model->rowCount()) : 0, 0);
  if (model) {
    // Before the view makes the new rows' delegates, so that their heights land in their own slots.
    links_.push_back(connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
                             [this](const QModelIndex& parent, int first, int last) {
                               if (parent.isValid()) return;
                               first = std::clamp(first, 0, int(heights_.size()));
                               heights_.insert(heights_.begin() + first, size_t(last - first + 1), 0.0);
                               relayout();
                             }));
    links_.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this,
                             [this](const QModelIndex& parent, int first, int last) {
                               if (parent.isValid() || first >= int(heights_.size())) return;
                               // Cut to the slots held, so that erase() stays in range.
                               last = std::min(last, int(heights_.size()) - 1);
                               heights_.erase(heights_.begin() + first, heights_.begin() + last + 1);
                               relayout();
                             }));
    links_.push_back(connect(model, &QAbstractItemModel::modelReset, this, [this] {
      heights_.assign(size_t(model_->rowCount()), 0);
      relayout();
    }));
  }
  relayout();
  emit modelChanged();
}

void MasonryLayout::setColumns(int columns) {
  columns = std::max(columns, 1);
  if (columns_ == columns) return;
  columns_ = columns;
  relayout();
}

void MasonryLayout::setWidth(double width) {
  if (width_ == width) return;
  width_ = width;
  relayout();
}

void MasonryLayout::setSpacing(double spacing) {
  if (spacing_ == spacing) return;
  spacing_ = spacing;
  relayout();
}

double MasonryLayout::columnWidth() const {
  // Two columns in a width of 100 with spacing 10 get (100 - 10) / 2 = 45 each. A width smaller
  // than the gaps gives 0, not a negative value.
  return std::max(0.0, (width_ - spacing_ * (columns_ - 1)) / columns_);
}

void MasonryLayout::setItemHeight(int index, double height) {
  // Stopping on an unchanged height keeps a repeated report from causing another layout and
  // signal.
  if (index < 0 || index >= int(heights_.size()) || heights_[size_t(index)] == height) return;
  heights_[size_t(index)] = height;
  relayout();
}

double MasonryLayout::itemX(int index) const {
  return index >= 0 && index < int(plan_.places.size()) ? plan_.places[size_t(index)].x : 0;
}

double MasonryLayout::itemY(int index) const {
  return index >= 0 && index < int(plan_.places.size()) ? plan_.places[size_t(index)].y : 0;
}

int MasonryLayout::lastStartingAbove(double bottom) const {
  // The test comes before the decrement, so the unsigned index visits 0 and the loop then ends
  // without using a wrapped value.
  for (size_t i = plan_.places.size(); i-- > 0;)
    if (plan_.places[i].y < bottom) return int(i);
  return -1;
}

void MasonryLayout::relayout() {
  plan_ = placeMasonry(heights_, columns_, columnWidth(), spacing_);
  // Plan and revision are both new before the signal, so bindings that run on it read matching
  // values.
  ++revision_;
  emit layoutChanged();
}

}  // namespace korvella::home::search
