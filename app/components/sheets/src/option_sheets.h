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

namespace korvella::components {

enum class QuestionOrderType { latest, earliest, mostAsk };

// The question area a list belongs to.
struct QuestionAnswerParamBean {
  std::string channelId;
  std::string communityId;
  int listType = 0;
  bool operator==(const QuestionAnswerParamBean&) const = default;
};

// The loaded state of one question list.
struct QuestionListState {
  std::vector<std::string> list;  // question ids in order
  int nextPage = 1;
  QuestionOrderType order = QuestionOrderType::latest;
  std::optional<bool> resolved;  // none for all questions
  bool operator==(const QuestionListState&) const = default;
};

// A question list: its state, and the reload that a new filter or order asks for.
class QuestionList {
 public:
  using Reload = std::function<void(const QuestionListState&)>;
  explicit QuestionList(Reload reload = {}) : reload_(std::move(reload)) {}
  const std::optional<QuestionListState>& state() const { return state_; }
  void setState(QuestionListState state) { state_ = std::move(state); }
  // A new filter and order empty the list and load it again from page 1.
  void updateOrder(std::optional<bool> resolved, QuestionOrderType order);

 private:
  std::optional<QuestionListState> state_;
  Reload reload_;
};

// One option chip.
struct FilterItem {
  QString label;
  int value = 0;
  bool selected = false;
  bool operator==(const FilterItem&) const = default;
};

// The question filter's choices. Taps edit a pending copy of the list's state; only "OK" writes it to the
// list, so an abandoned choice leaves the list as it was.
class FilterWidget {
 public:
  explicit FilterWidget(const std::optional<QuestionListState>& current) : pending_(current) {}
  const std::optional<QuestionListState>& pending() const { return pending_; }
  std::vector<FilterItem> orderOptions() const;
  std::vector<FilterItem> resolutionOptions() const;
  void tapOrder(int position);
  void tapResolution(int position);
  // A fresh state: empty list, page 1, latest first, every question.
  void reset() { pending_ = QuestionListState{}; }
  // Applies the pending choice to the list; false when there is none to apply.
  bool confirm(QuestionList& list) const;

 private:
  std::optional<QuestionListState> pending_;
};

// The question filter sheet's state: the two option lists of a FilterWidget over the attached list's state.
class QuestionFilter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList orderOptions READ orderOptions NOTIFY changed FINAL)
  Q_PROPERTY(QVariantList resolutionOptions READ resolutionOptions NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  // The list whose state a new sheet starts from; without one every choice shows "All" and "OK" writes nothing.
  void attach(QuestionList* list);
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
  QuestionList* list_ = nullptr;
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
