// The values the quest engine compares: ids of nodes, the conditions of checkers and of trigger data, and the
// checkers themselves. The engine reads none of them: which segments an id has is the application's business.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace korvella::quest {

enum class QuestStatus { inactive, activated, completed };
// "QuestStatus.activated" and so on.
std::string toString(QuestStatus status);

// One segment of an id: an enumeration value (its kind and name) or a plain text. A text never equals an
// enumeration value, even one whose text form it spells.
struct QuestSegment {
  std::string kind;  // empty for a text
  std::string name;

  static QuestSegment text(std::string value) { return {{}, std::move(value)}; }
  static QuestSegment value(std::string kind, std::string name) { return {std::move(kind), std::move(name)}; }
  // A text as itself, a value as "Kind.name".
  std::string toString() const { return kind.empty() ? name : kind + "." + name; }
  bool operator==(const QuestSegment&) const = default;
};

// An ordered list of segments; equal to any id (or condition) with equal segments in the same order. The text form
// joins the segments' texts with no separator; the hash is that text's.
class QuestId {
 public:
  QuestId() = default;
  QuestId(std::initializer_list<QuestSegment> segments) : segments_(segments) {}
  explicit QuestId(std::vector<QuestSegment> segments) : segments_(std::move(segments)) {}
  virtual ~QuestId() = default;
  QuestId(const QuestId&) = default;
  QuestId& operator=(const QuestId&) = default;

  const std::vector<QuestSegment>& segments() const { return segments_; }
  std::string toString() const;
  std::size_t hash() const { return std::hash<std::string>()(toString()); }
  bool operator==(const QuestId& other) const { return segments_ == other.segments_; }

 private:
  std::vector<QuestSegment> segments_;
};

// An id used as what a checker waits for and what trigger data reports.
class QuestCondition : public QuestId {
 public:
  using QuestId::QuestId;
};

struct QuestIdHash {
  std::size_t operator()(const QuestId& id) const { return id.hash(); }
};

// A route entered (`isRemove` false) or left (true).
struct RouteCondition {
  std::string routeName;
  bool isRemove = false;
  bool operator==(const RouteCondition&) const = default;
  // "RouteCondition{routeName: x, isRemove: true}"
  std::string toString() const;
};

// What trigger data carries: a quest condition, a route condition, or nothing: an object equal to nothing at all,
// not even to another nothing (what a new quest is checked with).
using TriggerCondition = std::variant<std::monostate, QuestCondition, RouteCondition>;
// The receiver decides: a quest condition equals only a quest condition with equal segments, a route condition
// only a route condition, nothing equals nothing.
bool conditionEquals(const TriggerCondition& receiver, const TriggerCondition& other);
std::string toString(const TriggerCondition& condition);

struct QuestTriggerData {
  TriggerCondition condition;
  // "QuestTriggerData{condition: ...}"
  std::string toString() const;
};

// Whether trigger data satisfies a node: the check function when there is one, else whether the checker's
// condition (as the receiver) equals the data's. With neither nothing passes.
struct QuestChecker {
  std::optional<TriggerCondition> condition;
  std::function<bool(const QuestTriggerData&)> customCheck;

  static QuestChecker automate();
  static QuestChecker of(TriggerCondition condition);
  bool check(const QuestTriggerData& data) const;
};

}  // namespace korvella::quest
