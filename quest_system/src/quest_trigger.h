// What advances the quests: triggers emit trigger data, and every registered trigger's data runs one check run.
// The custom trigger is fed by application code; the route trigger turns navigation into route conditions
// wherever a router reports to it (ours does not: no quest waits on a route).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quest_system/src/event_dispatcher.h"
#include "quest_system/src/quest_id.h"

namespace korvella::quest {

class QuestTrigger : public EventDispatcher<QuestTriggerData> {
 public:
  // Navigation hooks; a route without a name emits nothing. The base emits nothing for any of them.
  virtual void didPush(const std::optional<std::string>& route) { (void)route; }
  virtual void didPop(const std::optional<std::string>& route) { (void)route; }
  virtual void didReplace(const std::optional<std::string>& newRoute, const std::optional<std::string>& oldRoute) {
    (void)newRoute;
    (void)oldRoute;
  }
};

class RouteTrigger final : public QuestTrigger {
 public:
  static const std::shared_ptr<RouteTrigger>& instance();
  void didPush(const std::optional<std::string>& route) override;
  void didPop(const std::optional<std::string>& route) override;
  void didReplace(const std::optional<std::string>& newRoute, const std::optional<std::string>& oldRoute) override;

 private:
  void emitRoute(const std::optional<std::string>& route, bool isRemove);
};

class CustomTrigger final : public QuestTrigger {
 public:
  static const std::shared_ptr<CustomTrigger>& instance();

 private:
  CustomTrigger() = default;
};

}  // namespace korvella::quest
