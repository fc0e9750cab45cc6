#include "quest_system/src/quest_node.h"

#include "quest_system/src/quest_system.h"

namespace korvella::quest {

namespace {

// Visits a node by its kind and reports its status before and after.
std::pair<QuestStatus, QuestStatus> visitChild(QuestNodeVisitor& visitor, const QuestNodePtr& child) {
  const QuestStatus before = child->status();
  child->accept(visitor);
  return {before, child->status()};
}

}  // namespace

std::shared_ptr<Quest> Quest::create(QuestId id, QuestChecker triggerChecker, QuestChecker completionChecker) {
  auto quest = std::make_shared<Quest>(std::move(id), std::move(triggerChecker), std::move(completionChecker));
  QuestCheckVisitor initial(QuestTriggerData{});
  quest->accept(initial);
  return quest;
}

void Quest::accept(QuestNodeVisitor& visitor) { visitor.visitQuest(*this); }

std::shared_ptr<QuestGroup> QuestGroup::create(std::vector<std::shared_ptr<Quest>> quests, QuestId id,
                                               QuestChecker triggerChecker, QuestChecker completionChecker) {
  std::vector<QuestNodePtr> children(quests.begin(), quests.end());
  auto group = std::make_shared<QuestGroup>(std::move(children), std::move(id), std::move(triggerChecker),
                                            std::move(completionChecker));
  QuestSystem::registerNode(group);
  for (const auto& q : quests) QuestSystem::registerNode(q);
  return group;
}

int QuestGroup::progress() const {
  int n = 0;
  for (const auto& c : children()) n += c->status() == QuestStatus::completed ? 1 : 0;
  return n;
}

double QuestGroup::progressInPercent() const {
  if (status_ == QuestStatus::completed) return 1.0;
  if (children().empty()) return 0.0;
  return double(progress()) / double(children().size());
}

void QuestGroup::accept(QuestNodeVisitor& visitor) { visitor.visitQuestGroup(*this); }

std::shared_ptr<QuestSequence> QuestSequence::create(std::vector<QuestNodePtr> children, QuestId id) {
  auto sequence = std::make_shared<QuestSequence>(std::move(children), std::move(id));
  QuestSystem::registerNode(sequence);
  std::weak_ptr<QuestSequence> weak = sequence;
  for (const auto& child : sequence->children()) {
    QuestSystem::registerNode(child);
    if (const auto* group = dynamic_cast<QuestGroup*>(child.get()))
      for (const auto& q : group->children()) QuestSystem::registerNode(q);
    child->on([weak](QuestNode*) {
      if (auto s = weak.lock()) s->announce();
    });
  }
  return sequence;
}

void QuestSequence::accept(QuestNodeVisitor& visitor) { visitor.visitQuestSequence(*this); }

void QuestRoot::add(std::shared_ptr<QuestContainer> container) {
  subscriptions_.push_back(container->on([this](QuestNode*) { announce(); }));
  containers_.push_back(std::move(container));
}

void QuestRoot::clear() {
  DisposeVisitor dispose;
  accept(dispose);
  for (auto& s : subscriptions_) s.cancel();
  subscriptions_.clear();
  containers_.clear();
}

void QuestCheckVisitor::visitQuestRoot(QuestRoot& root) {
  // A snapshot: a listener may add containers or clear the tree while the run announces.
  const auto containers = root.containers();
  for (auto it = containers.rbegin(); it != containers.rend(); ++it) {
    if (auto* group = dynamic_cast<QuestGroup*>(it->get()))
      visitQuestGroup(*group);
    else if (auto* sequence = dynamic_cast<QuestSequence*>(it->get()))
      visitQuestSequence(*sequence);
  }
}

void QuestCheckVisitor::visitQuestSequence(QuestSequence& sequence) {
  const auto& children = sequence.children();
  if (sequence.pointer() >= children.size()) return;
  const QuestNodePtr current = children[sequence.pointer()];
  const auto [before, after] = visitChild(*this, current);
  if (before == after || after != QuestStatus::completed) return;
  sequence.setPointer(sequence.pointer() + 1);
  sequence.announce();
}

void QuestCheckVisitor::visitQuestGroup(QuestGroup& group) {
  const auto keep = group.shared_from_this();
  const auto children = group.children();
  switch (group.status()) {
    case QuestStatus::completed:
      return;
    case QuestStatus::inactive:
      if (!group.triggerChecker().check(data_)) return;
      group.setStatus(QuestStatus::activated);
      for (const auto& child : children) child->accept(*this);
      group.announce();
      return;
    case QuestStatus::activated: {
      bool changed = false;
      bool allDone = true;
      for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto [before, after] = visitChild(*this, *it);
        changed = changed || before != after;
        allDone = allDone && after == QuestStatus::completed;
      }
      if (allDone && group.completionChecker().check(data_)) {
        group.setStatus(QuestStatus::completed);
        group.announce();
      } else if (changed) {
        group.announce();
      }
      return;
    }
  }
}

void QuestCheckVisitor::visitQuest(Quest& quest) {
  switch (quest.status()) {
    case QuestStatus::completed:
      return;
    case QuestStatus::inactive:
      if (!quest.triggerChecker().check(data_)) return;
      quest.setStatus(QuestStatus::activated);
      quest.announce();
      return;
    case QuestStatus::activated:
      if (!quest.completionChecker().check(data_)) return;
      quest.setStatus(QuestStatus::completed);
      quest.announce();
      return;
  }
}

void DisposeVisitor::visitQuestRoot(QuestRoot& root) {
  for (const auto& c : root.containers()) c->accept(*this);
}

void DisposeVisitor::visitQuestSequence(QuestSequence& sequence) {
  sequence.destroy();
  for (const auto& c : sequence.children()) c->accept(*this);
}

void DisposeVisitor::visitQuestGroup(QuestGroup& group) {
  group.destroy();
  for (const auto& c : group.children()) c->accept(*this);
}

void DisposeVisitor::visitQuest(Quest& quest) { quest.destroy(); }

}  // namespace korvella::quest
