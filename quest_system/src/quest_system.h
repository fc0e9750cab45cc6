// The process-wide quest engine: one root, one map from id to node and the registered triggers, made on first use.
// Everything runs on the UI thread and synchronously: a trigger's `dispatch` returns after its whole check run and
// every announcement it caused. Sign-out calls `clear`; root listeners and triggers outlive it.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "quest_system/src/quest_node.h"
#include "quest_system/src/quest_trigger.h"

namespace korvella::quest {

// Registering a trigger whose stream is closed.
struct TriggerDestroyedException : std::exception {
  const char* what() const noexcept override { return "TriggerDestroyedException"; }
};

class QuestSystem {
 public:
  using QuestMap = std::unordered_map<QuestId, QuestNodePtr, QuestIdHash>;

  // Adds the containers to the root in order, then announces the root once.
  static void addQuestContainers(const std::vector<std::shared_ptr<QuestContainer>>& containers);
  static QuestNodePtr getQuest(const QuestId& id);
  template <class Node>
  static std::shared_ptr<Node> getQuest(const QuestId& id) {
    return std::dynamic_pointer_cast<Node>(getQuest(id));
  }
  // Runs on every announcement of the root; the caller cancels the subscription.
  static Subscription listenerAll(std::function<void()> callback);
  // Throws TriggerDestroyedException for a destroyed trigger. Each registration subscribes once more, for good.
  static void addTrigger(const std::shared_ptr<QuestTrigger>& trigger);
  static void acceptVisitor(QuestNodeVisitor& visitor);
  // Ends every node and empties the root and the map.
  static void clear();

  static QuestRoot& root();
  static const QuestMap& questMap();
  // Called by the node factories; a later node of an equal id takes the place.
  static void registerNode(const QuestNodePtr& node);

 private:
  static void onTrigger(const QuestTriggerData& data);
};

// The state behind a view that follows one node: the node given, or the one registered under the id, waited for
// through the root until it exists. `onChange` runs when the node turns up, on every announcement of it and when it
// is cleared away (then a watch made with an id waits for that id again); both subscriptions end with the watch.
// A later change of id is not followed: make a new watch.
class QuestWatch {
 public:
  QuestWatch(QuestId id, std::function<void()> onChange);
  QuestWatch(QuestNodePtr node, std::function<void()> onChange);
  ~QuestWatch();
  QuestWatch(const QuestWatch&) = delete;
  QuestWatch& operator=(const QuestWatch&) = delete;

  const QuestNodePtr& node() const { return node_; }

 private:
  void attach();
  void waitForNode();

  QuestId id_;
  QuestNodePtr node_;
  std::function<void()> onChange_;
  Subscription rootSubscription_;
  Subscription nodeSubscription_;
};

}  // namespace korvella::quest
