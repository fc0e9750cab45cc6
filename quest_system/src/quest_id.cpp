#include "quest_system/src/quest_id.h"

namespace korvella::quest {

std::string toString(QuestStatus status) {
  switch (status) {
    case QuestStatus::inactive:
      return "QuestStatus.inactive";
    case QuestStatus::activated:
      return "QuestStatus.activated";
    case QuestStatus::completed:
      return "QuestStatus.completed";
  }
  return {};
}

std::string QuestId::toString() const {
  std::string out;
  for (const auto& s : segments_) out += s.toString();
  return out;
}

std::string RouteCondition::toString() const {
  return "RouteCondition{routeName: " + routeName + ", isRemove: " + (isRemove ? "true" : "false") + "}";
}

bool conditionEquals(const TriggerCondition& receiver, const TriggerCondition& other) {
  if (const auto* q = std::get_if<QuestCondition>(&receiver)) {
    const auto* o = std::get_if<QuestCondition>(&other);
    return o && *q == *o;
  }
  if (const auto* r = std::get_if<RouteCondition>(&receiver)) {
    const auto* o = std::get_if<RouteCondition>(&other);
    return o && *r == *o;
  }
  return false;
}

std::string toString(const TriggerCondition& condition) {
  if (const auto* q = std::get_if<QuestCondition>(&condition)) return q->toString();
  if (const auto* r = std::get_if<RouteCondition>(&condition)) return r->toString();
  return "Object";
}

std::string QuestTriggerData::toString() const {
  return "QuestTriggerData{condition: " + quest::toString(condition) + "}";
}

QuestChecker QuestChecker::automate() {
  QuestChecker c;
  c.customCheck = [](const QuestTriggerData&) { return true; };
  return c;
}

QuestChecker QuestChecker::of(TriggerCondition condition) {
  QuestChecker c;
  c.condition = std::move(condition);
  return c;
}

bool QuestChecker::check(const QuestTriggerData& data) const {
  if (customCheck) return customCheck(data);
  return condition && conditionEquals(*condition, data.condition);
}

}  // namespace korvella::quest
