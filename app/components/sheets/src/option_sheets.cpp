#include "option_sheets.h"

#include "business_layer/src/l10n/app_localizations.h"
#include "provider/src/provider.h"

namespace korvella::components {

std::vector<FilterItem> FilterWidget::orderOptions() const {
  const auto& t = l10n::tr();
  const auto selected = [&](QuestionOrderType order) { return pending_ && pending_->order == order; };
  return {{t.latestReleases(), 0, selected(QuestionOrderType::latest)},
          {t.releasedEarliest(), 1, selected(QuestionOrderType::earliest)},
          {t.mostUpvotedQuestion(), 2, selected(QuestionOrderType::mostAsk)}};
}

std::vector<FilterItem> FilterWidget::resolutionOptions() const {
  const auto& t = l10n::tr();
  const auto resolved = pending_ ? pending_->resolved : std::nullopt;
  return {{t.filterAll(), 1, !resolved.has_value()},
          {t.resolved(), 2, pending_ && resolved == true},
          {t.unresolved(), 3, pending_ && resolved == false}};
}

void FilterWidget::tapOrder(int position) {
  if (!pending_ || position < 0 || position > 2) return;
  pending_->order = QuestionOrderType(position);
}

void FilterWidget::tapResolution(int position) {
  if (!pending_ || position < 0 || position > 2) return;
  pending_->resolved = position == 0 ? std::nullopt : std::optional<bool>(position == 1);
}

bool FilterWidget::confirm(const Apply& apply) const {
  if (!pending_ || !apply) return false;
  apply(*pending_);
  return true;
}

namespace {
QVariantList toVariants(const std::vector<FilterItem>& items) {
  QVariantList out;
  for (const auto& i : items) out << QVariantMap{{"label", i.label}, {"value", i.value}, {"selected", i.selected}};
  return out;
}
}  // namespace

void QuestionFilter::attach(const bl::QuestionListKey& list) {
  auto* root = provider::Container::root();
  std::optional<QuestionFilterChoice> current;
  // Only a list someone holds: reading must not start a load.
  if (root && root->exists(bl::questionListProvider(list)) && root->read(bl::questionListProvider(list)).hasValue())
    if (const auto held = root->read(bl::questionListProvider(list)).value())
      current = QuestionFilterChoice{held->order, held->resolve};
  attach(current, [list](const QuestionFilterChoice& choice) {
    auto* at = provider::Container::root();
    if (!at || !at->exists(bl::questionListProvider(list))) return;
    (void)at->notifier(bl::questionListProvider(list)).updateOrder(choice.resolved, choice.order);
  });
}

void QuestionFilter::attach(std::optional<QuestionFilterChoice> current, FilterWidget::Apply apply) {
  apply_ = current ? std::move(apply) : FilterWidget::Apply();
  widget_ = FilterWidget(current);
  emit changed();
}

QVariantList QuestionFilter::orderOptions() const { return toVariants(widget_.orderOptions()); }
QVariantList QuestionFilter::resolutionOptions() const { return toVariants(widget_.resolutionOptions()); }

void QuestionFilter::tapOrder(int position) {
  widget_.tapOrder(position);
  emit changed();
}

void QuestionFilter::tapResolution(int position) {
  widget_.tapResolution(position);
  emit changed();
}

void QuestionFilter::reset() {
  widget_.reset();
  emit changed();
}

bool QuestionFilter::confirm() { return widget_.confirm(apply_); }

std::vector<SelectItem> maxUsesOptions() {
  std::vector<SelectItem> options{{0, l10n::tr().infinity()}};
  for (int n : {1, 10, 25, 50, 100}) options.push_back({n, QString::number(n)});
  return options;
}

}  // namespace korvella::components
