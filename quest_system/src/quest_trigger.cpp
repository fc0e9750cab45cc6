/*
 * Turns navigation hooks into trigger data and dispatches it to the listeners of one process-wide
 * trigger, which instance() builds on its first call.
 */
#include "quest_system/src/quest_trigger.h"

namespace korvella::quest {

const std::shared_ptr<RouteTrigger>& RouteTrigger::instance() {
  static const auto trigger = std::make_shared<RouteTrigger>();
  return trigger;
}

void RouteTrigger::emitRoute(const std::optional<std::string>& route, bool isRemove) {
  if (!route || route->empty()) return;
  dispatch(QuestTriggerData{RouteCondition{*route, isRemove}});
}

void RouteTrigger::didPush(const std::optional<std::string>& route) { emitRoute(route, false); }

void RouteTrigger::didPop(const std::optional<std::string>& route) { emitRoute(route, true); }

void RouteTrigger::didReplace(const std::optional<std::string>& newRoute, const std::optional<std::string>& oldRoute) {
  // Replacing c by b emits b with isRemove false, then c with isRemove true.
  emitRoute(newRoute, false);
  emitRoute(oldRoute, true);
}

const std::shared_ptr<CustomTrigger>& CustomTrigger::instance() {
  // The constructor is private, so std::make_shared could not call it.
  static const std::shared_ptr<CustomTrigger> trigger(new CustomTrigger());
  return trigger;
}

}  // namespace korvella::quest
