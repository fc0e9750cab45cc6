// The quest tree. A root holds containers (sequences and groups); a sequence holds quests, groups or sequences that
// complete in order; a group holds quests that complete in any order. Every node announces itself on its own
// stream when it changes, and the sequence and the root pass their children's announcements on. Nodes are made
// with `create`, which registers them (and, for containers, their children) in the engine's id map. Statuses only
// move forward, one step per check.
#pragma once

#include <memory>
#include <vector>

#include "quest_system/src/event_dispatcher.h"
#include "quest_system/src/quest_id.h"

namespace korvella::quest {

class QuestRoot;
class QuestSequence;
class QuestGroup;
class Quest;

// The visits of the tree. A visitor that computes something keeps its result itself.
class QuestNodeVisitor {
 public:
  virtual ~QuestNodeVisitor() = default;
  virtual void visitQuestRoot(QuestRoot& root) = 0;
  virtual void visitQuestSequence(QuestSequence& sequence) = 0;
  virtual void visitQuestGroup(QuestGroup& group) = 0;
  virtual void visitQuest(Quest& quest) = 0;
};

class QuestNode;
using QuestNodePtr = std::shared_ptr<QuestNode>;

class QuestNode : public EventDispatcher<QuestNode*>, public std::enable_shared_from_this<QuestNode> {
 public:
  explicit QuestNode(QuestId id) : id_(std::move(id)) {}
  const QuestId& id() const { return id_; }
  virtual QuestStatus status() const = 0;
  virtual void accept(QuestNodeVisitor& visitor) = 0;
  // Announces the node on its own stream.
  void announce() { dispatch(this); }

 private:
  QuestId id_;
};

class QuestContainer : public QuestNode {
 public:
  QuestContainer(std::vector<QuestNodePtr> children, QuestId id)
      : QuestNode(std::move(id)), children_(std::move(children)) {}
  const std::vector<QuestNodePtr>& children() const { return children_; }

 private:
  std::vector<QuestNodePtr> children_;
};

// What a quest and a group share: a status that only moves forward, and the checks that move it.
class CheckedNode {
 public:
  CheckedNode(QuestChecker triggerChecker, QuestChecker completionChecker)
      : triggerChecker_(std::move(triggerChecker)), completionChecker_(std::move(completionChecker)) {}
  void setStatus(QuestStatus status) { status_ = status; }
  const QuestChecker& triggerChecker() const { return triggerChecker_; }
  const QuestChecker& completionChecker() const { return completionChecker_; }

 protected:
  QuestStatus status_ = QuestStatus::inactive;

 private:
  QuestChecker triggerChecker_;
  QuestChecker completionChecker_;
};

// A leaf. Created checked once against data that matches nothing, so an automatic trigger checker makes it
// `activated` at once.
class Quest final : public QuestNode, public CheckedNode {
 public:
  static std::shared_ptr<Quest> create(QuestId id, QuestChecker triggerChecker, QuestChecker completionChecker);

  QuestStatus status() const override { return status_; }
  void accept(QuestNodeVisitor& visitor) override;

  Quest(QuestId id, QuestChecker triggerChecker, QuestChecker completionChecker)
      : QuestNode(std::move(id)), CheckedNode(std::move(triggerChecker), std::move(completionChecker)) {}
};

// Quests completed in any order, then the group's own completion condition.
class QuestGroup final : public QuestContainer, public CheckedNode {
 public:
  static std::shared_ptr<QuestGroup> create(std::vector<std::shared_ptr<Quest>> quests, QuestId id,
                                            QuestChecker triggerChecker, QuestChecker completionChecker);

  QuestStatus status() const override { return status_; }
  Quest& operator[](std::size_t i) const { return static_cast<Quest&>(*children()[i]); }
  // The number of completed quests, and that as a fraction of all (1.0 once the group itself is completed).
  int progress() const;
  double progressInPercent() const;
  void accept(QuestNodeVisitor& visitor) override;

  QuestGroup(std::vector<QuestNodePtr> quests, QuestId id, QuestChecker triggerChecker, QuestChecker completionChecker)
      : QuestContainer(std::move(quests), std::move(id)),
        CheckedNode(std::move(triggerChecker), std::move(completionChecker)) {}
};

// Children completed one after the other; `activated` while `pointer` is below the child count, else `completed`
// (an empty sequence at once). Passes every announcement of a child on as its own.
class QuestSequence final : public QuestContainer {
 public:
  static std::shared_ptr<QuestSequence> create(std::vector<QuestNodePtr> children, QuestId id);

  QuestStatus status() const override {
    return pointer_ < children().size() ? QuestStatus::activated : QuestStatus::completed;
  }
  std::size_t pointer() const { return pointer_; }
  void setPointer(std::size_t pointer) { pointer_ = pointer; }
  void accept(QuestNodeVisitor& visitor) override;

  QuestSequence(std::vector<QuestNodePtr> children, QuestId id) : QuestContainer(std::move(children), std::move(id)) {}

 private:
  std::size_t pointer_ = 0;
};

// The top of the tree; its stream announces every announcement of its containers and stays open through `clear`.
class QuestRoot final : public EventDispatcher<QuestRoot*> {
 public:
  const std::vector<std::shared_ptr<QuestContainer>>& containers() const { return containers_; }
  QuestContainer& operator[](std::size_t i) const { return *containers_[i]; }
  void add(std::shared_ptr<QuestContainer> container);
  // Ends every node below the root and forgets the containers.
  void clear();
  void accept(QuestNodeVisitor& visitor) { visitor.visitQuestRoot(*this); }
  void announce() { dispatch(this); }

 private:
  std::vector<std::shared_ptr<QuestContainer>> containers_;
  std::vector<Subscription> subscriptions_;
};

// One check run: the status rules of every node kind against one trigger data.
class QuestCheckVisitor final : public QuestNodeVisitor {
 public:
  explicit QuestCheckVisitor(QuestTriggerData data) : data_(std::move(data)) {}
  void visitQuestRoot(QuestRoot& root) override;
  void visitQuestSequence(QuestSequence& sequence) override;
  void visitQuestGroup(QuestGroup& group) override;
  void visitQuest(Quest& quest) override;

 private:
  QuestTriggerData data_;
};

// Closes the stream of every sequence, group and quest below the root (a container's own first, then its
// children's); the root's stays open.
class DisposeVisitor final : public QuestNodeVisitor {
 public:
  void visitQuestRoot(QuestRoot& root) override;
  void visitQuestSequence(QuestSequence& sequence) override;
  void visitQuestGroup(QuestGroup& group) override;
  void visitQuest(Quest& quest) override;
};

}  // namespace korvella::quest
