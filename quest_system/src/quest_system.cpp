#include "quest_system/src/quest_system.h"

namespace korvella::quest {

namespace {

struct Engine {
  QuestRoot root;
  QuestSystem::QuestMap questMap;
  std::vector<std::shared_ptr<QuestTrigger>> triggers;
};

Engine& engine() {
  static Engine e;
  return e;
}

}  // namespace

QuestRoot& QuestSystem::root() { return engine().root; }

const QuestSystem::QuestMap& QuestSystem::questMap() { return engine().questMap; }

void QuestSystem::registerNode(const QuestNodePtr& node) { engine().questMap[node->id()] = node; }

void QuestSystem::addQuestContainers(const std::vector<std::shared_ptr<QuestContainer>>& containers) {
  for (const auto& c : containers) engine().root.add(c);
  engine().root.announce();
}

QuestNodePtr QuestSystem::getQuest(const QuestId& id) {
  const auto& map = engine().questMap;
  const auto it = map.find(id);
  return it == map.end() ? nullptr : it->second;
}

Subscription QuestSystem::listenerAll(std::function<void()> callback) {
  return engine().root.on([callback = std::move(callback)](QuestRoot*) { callback(); });
}

void QuestSystem::addTrigger(const std::shared_ptr<QuestTrigger>& trigger) {
  if (!trigger || trigger->isDestroyed()) throw TriggerDestroyedException();
  engine().triggers.push_back(trigger);
  trigger->on([](const QuestTriggerData& data) { onTrigger(data); });
}

void QuestSystem::onTrigger(const QuestTriggerData& data) {
  QuestCheckVisitor visitor(data);
  engine().root.accept(visitor);
}

void QuestSystem::acceptVisitor(QuestNodeVisitor& visitor) { engine().root.accept(visitor); }

void QuestSystem::clear() {
  engine().root.clear();
  engine().questMap.clear();
}

QuestWatch::QuestWatch(QuestId id, std::function<void()> onChange)
    : id_(std::move(id)), node_(QuestSystem::getQuest(id_)), onChange_(std::move(onChange)) {
  if (node_)
    attach();
  else
    waitForNode();
}

void QuestWatch::waitForNode() {
  rootSubscription_ = QuestSystem::listenerAll([this] {
    if (node_) return;
    node_ = QuestSystem::getQuest(id_);
    if (!node_) return;
    rootSubscription_.cancel();
    attach();
    if (onChange_) onChange_();
  });
}

QuestWatch::QuestWatch(QuestNodePtr node, std::function<void()> onChange)
    : node_(std::move(node)), onChange_(std::move(onChange)) {
  if (node_) id_ = node_->id();
  if (node_) attach();
}

QuestWatch::~QuestWatch() {
  rootSubscription_.cancel();
  nodeSubscription_.cancel();
}

void QuestWatch::attach() {
  nodeSubscription_ = node_->on(
      [this](QuestNode*) {
        if (onChange_) onChange_();
      },
      // Cleared away (a sign-out): a watch that knows its id waits for a node of that id again.
      [this] {
        node_.reset();
        if (!id_.segments().empty()) waitForNode();
        if (onChange_) onChange_();
      });
}

}  // namespace korvella::quest
