// The option records and choice handling of the small option sheets: the question filter's two option lists
// over a pending copy of the list state, the single-choice option record and the preset colour picker state.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include "business_layer/src/providers/question_answer/question_list.h"

namespace korvella::components {

using bl::QuestionOrderType;

// The question area a list belongs to.
struct QuestionAnswerParamBean {
  std::string channelId;
  std::string communityId;
  int listType = 0;
  bool operator==(const QuestionAnswerParamBean&) const = default;
};

// A question list's order and resolved filter.
struct QuestionFilterChoice {
  QuestionOrderType order = QuestionOrderType::latest;
  std::optional<bool> resolved;  // none for all questions
  bool operator==(const QuestionFilterChoice&) const = default;
};

// One option chip.
struct FilterItem {
  QString label;
  int value = 0;
  bool selected = false;
  bool operator==(const FilterItem&) const = default;
};

// The question filter's choices. Taps edit a pending copy of the list's choice; only "OK" hands it to the
// list, so an abandoned choice leaves the list as it was.
class FilterWidget {
 public:
  // A new filter and order, which empty the list and load it again from page 1.
  using Apply = std::function<void(const QuestionFilterChoice&)>;
  explicit FilterWidget(const std::optional<QuestionFilterChoice>& current) : pending_(current) {}
  const std::optional<QuestionFilterChoice>& pending() const { return pending_; }
  std::vector<FilterItem> orderOptions() const;
  std::vector<FilterItem> resolutionOptions() const;
  void tapOrder(int position);
  void tapResolution(int position);
  // A fresh choice: latest first, every question.
  void reset() { pending_ = QuestionFilterChoice{}; }
  // Applies the pending choice; false when there is none to apply.
  bool confirm(const Apply& apply) const;

 private:
  std::optional<QuestionFilterChoice> pending_;
};

// The question filter sheet's state: the two option lists of a FilterWidget over the attached list's state.
class QuestionFilter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList orderOptions READ orderOptions NOTIFY changed FINAL)
  Q_PROPERTY(QVariantList resolutionOptions READ resolutionOptions NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  // The held question list a new sheet starts from and "OK" reloads; while it is not loaded every choice shows
  // "All" and "OK" changes nothing.
  void attach(const bl::QuestionListKey& list);
  // The choice a new sheet starts from and what "OK" hands the edited one to; without a choice, as above.
  void attach(std::optional<QuestionFilterChoice> current, FilterWidget::Apply apply);
  QVariantList orderOptions() const;
  QVariantList resolutionOptions() const;
  Q_INVOKABLE void tapOrder(int position);
  Q_INVOKABLE void tapResolution(int position);
  Q_INVOKABLE void reset();
  // "OK": writes the edited copy to the list; false when there was nothing to write.
  Q_INVOKABLE bool confirm();

 signals:
  void changed();

 private:
  FilterWidget::Apply apply_;
  FilterWidget widget_{std::nullopt};
};

// An option of a single-choice list; equal by value, whatever the label.
struct SelectItem {
  int value = 0;
  QString label;
  bool operator==(const SelectItem& other) const { return value == other.value; }
};
// The use-count options of the invitation link settings: "Infinity" (0), 1, 10, 25, 50 and 100.
std::vector<SelectItem> maxUsesOptions();

// The role colour picker's state: nothing chosen until a preset is picked or "Reset" chooses the default.
struct ColorPresetsPickerState {
  static constexpr uint32_t kDefaultColor = 0xFF95A5A6;
  std::optional<uint32_t> selectedColor;
  void reset() { selectedColor = kDefaultColor; }
};

}  // namespace korvella::components
