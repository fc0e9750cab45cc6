/*
 * Checks how quests, groups and sequences advance, by firing trigger data and then reading status,
 * progress and pointer. The tree behind QuestSystem is shared by the whole process, so the fixture
 * clears it before and after each of its tests and feeds it from a trigger of its own. A typical
 * run creates nodes, adds the outermost container, subscribes counters and fires one data after
 * another. The expected counts depend on that order, since both adding and firing can make the
 * root announce. The tests of plain values, the route trigger and the dispatcher need no tree and
 * stand outside the fixture.
 */
#include <gtest/gtest.h>

#include "quest_system/src/quest_system.h"

namespace korvella::quest {
namespace {

QuestSegment seg(const char* name) { return QuestSegment::value("QIDSegQuest", name); }
// Has no dash segment, unlike the id from idOf(), so a quest's id never equals the condition that
// completes it.
QuestCondition cond(const char* name) { return QuestCondition{seg(name), QuestSegment::text("c1")}; }
QuestId idOf(const char* name) { return QuestId{seg(name), QuestSegment::text("-"), QuestSegment::text("c1")}; }
QuestTriggerData data(const char* name) { return QuestTriggerData{cond(name)}; }
// Data without a condition matches no cond(), yet it still runs a check and so activates a group
// whose trigger checker is automatic.
QuestTriggerData nothing() { return QuestTriggerData{}; }

// An automatic quest is activated from its creation, so a single data(name) can complete it. With
// automatic false it starts inactive and waits for cond("start") first.
std::shared_ptr<Quest> quest(const char* name, bool automatic = true) {
  return Quest::create(idOf(name), automatic ? QuestChecker::automate() : QuestChecker::of(cond("start")),
                       QuestChecker::of(cond(name)));
}

// A trigger of the test's own, so the engine's registrations of it stay with the test.
class TestTrigger final : public QuestTrigger {};

class QuestEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    QuestSystem::clear();
    trigger = std::make_shared<TestTrigger>();
    QuestSystem::addTrigger(trigger);
  }
  void TearDown() override {
    // The root keeps its listeners through a clear, and some of them capture locals of a test body
    // that has already returned, so they are cancelled before clear() can announce anything.
    for (auto& s : subscriptions) s.cancel();
    QuestSystem::clear();
    // Clearing does not unregister triggers, so the test's own one has to be ended here or it
    // would go on running checks in later tests.
    trigger->destroy();
  }
  void fire(const QuestTriggerData& d) { trigger->dispatch(d); }
  // Counts the announcements of a node.
  int* count(QuestNode& node) {
    // Each counter has its own heap allocation: when the vector grows it moves the pointers, and
    // the address held by the callback stays valid.
    counters.push_back(std::make_unique<int>(0));
    int* c = counters.back().get();
    subscriptions.push_back(node.on([c](QuestNode*) { ++*c; }));
    return c;
  }

  std::shared_ptr<TestTrigger> trigger;
  std::vector<Subscription> subscriptions;
  std::vector<std::unique_ptr<int>> counters;
};

TEST_F(QuestEngine, QuestStartsActivatedOnlyWithAnAutomaticTriggerChecker) {
  EXPECT_EQ(quest("a", true)->status(), QuestStatus::activated);
  auto conditional = quest("a", false);
  EXPECT_EQ(conditional->status(), QuestStatus::inactive);
  // Trigger and completion both match one data: one step only.
  auto both = Quest::create(idOf("b"), QuestChecker::of(cond("b")), QuestChecker::of(cond("b")));
  // One accept takes a quest at most one step, even though this data satisfies both checkers:
  // inactive to activated on the first visit, activated to completed on the second.
  QuestCheckVisitor visit(data("b"));
  both->accept(visit);
  EXPECT_EQ(both->status(), QuestStatus::activated);
  both->accept(visit);
  EXPECT_EQ(both->status(), QuestStatus::completed);
}

// The guide's shape: a sequence of one group of three automatic quests, the group completed by its own condition.
struct GroupCase {
  const char* what;
  std::vector<const char*> events;
  QuestStatus group;
  int progress;
  // Announcements are counted per event that changed the group, not per change: an event that
  // activates the group and also completes a child counts once.
  int groupAnnouncements;
  std::size_t pointer;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GroupCase; failures then show the description instead of raw bytes.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.what; }

class GroupRun : public QuestEngine, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupRun, AdvancesAsTheEventsArrive) {
  const auto& c = GetParam();
  auto group = QuestGroup::create({quest("q0"), quest("q1"), quest("q2")}, idOf("group"), QuestChecker::automate(),
                                  QuestChecker::of(cond("group")));
  auto sequence = QuestSequence::create({group}, idOf("sequence"));
  QuestSystem::addQuestContainers({sequence});
  // Subscribed after the add, so the count holds what the events cause and nothing from the setup.
  int* groupEvents = count(*group);
  // The conversion to std::string makes this a comparison of text; two const char pointers would
  // be compared by address.
  for (const char* e : c.events) fire(std::string(e) == "none" ? nothing() : data(e));
  EXPECT_EQ(group->status(), c.group) << c.what;
  EXPECT_EQ(group->progress(), c.progress) << c.what;
  EXPECT_EQ(*groupEvents, c.groupAnnouncements) << c.what;
  EXPECT_EQ(sequence->pointer(), c.pointer) << c.what;
  // Three finished quests in a group that still waits for its own condition already give 3 / 3.0 =
  // 1.0, so a full percentage does not prove completion.
  EXPECT_DOUBLE_EQ(group->progressInPercent(), c.group == QuestStatus::completed ? 1.0 : c.progress / 3.0);
}

// In the completing row, q0 activates the group and finishes a quest (1 announcement), q1 and q2
// make it 3, and the group's own condition makes it 4 and moves the pointer from 0 to 1. Repeating
// q2 or group afterwards changes nothing and adds no announcement. The cases are named by index
// because test names may not contain the spaces of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupRun,
    ::testing::Values(
        GroupCase{"any data activates the group", {"none"}, QuestStatus::activated, 0, 1, 0},
        GroupCase{"the activating event also completes its quest", {"q1"}, QuestStatus::activated, 1, 1, 0},
        GroupCase{
            "unmatched data while activated announces nothing", {"none", "none"}, QuestStatus::activated, 0, 1, 0},
        GroupCase{"a changed child announces an activated group", {"none", "q0"}, QuestStatus::activated, 1, 2, 0},
        GroupCase{"three done waits for its own condition", {"q0", "q1", "q2", "q2"}, QuestStatus::activated, 3, 3, 0},
        GroupCase{
            "its own condition before the quests does nothing", {"none", "group"}, QuestStatus::activated, 0, 1, 0},
        GroupCase{"its own condition completes it", {"q0", "q1", "q2", "group"}, QuestStatus::completed, 3, 4, 1},
        GroupCase{"a completed group no longer changes",
                  {"q0", "q1", "q2", "group", "group"},
                  QuestStatus::completed,
                  3,
                  4,
                  1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(QuestEngine, GroupCompletesWithTheEventThatCompletesItsLastQuest) {
  // The last quest and the group wait on the same condition.
  auto last = Quest::create(idOf("q1"), QuestChecker::automate(), QuestChecker::of(cond("both")));
  auto group =
      QuestGroup::create({quest("q0"), last}, idOf("group"), QuestChecker::automate(), QuestChecker::of(cond("both")));
  QuestSystem::addQuestContainers({group});
  fire(data("q0"));
  EXPECT_EQ(group->status(), QuestStatus::activated);
  // One event finishes the last quest and the group, which works only if the group checks its
  // children before its own condition. In the reverse order the group would need a second event.
  fire(data("both"));
  EXPECT_EQ(last->status(), QuestStatus::completed);
  EXPECT_EQ(group->status(), QuestStatus::completed);
}

// Having no children leaves nothing to wait for, but activation and completion still take two
// events: the group does not test its own condition in the run that activates it.
TEST_F(QuestEngine, EmptyGroupCompletesOnItsCondition) {
  auto group = QuestGroup::create({}, idOf("group"), QuestChecker::automate(), QuestChecker::of(cond("group")));
  QuestSystem::addQuestContainers({group});
  fire(data("group"));  // activates only
  EXPECT_EQ(group->status(), QuestStatus::activated);
  fire(data("group"));
  EXPECT_EQ(group->status(), QuestStatus::completed);
}

TEST_F(QuestEngine, SequenceAdvancesOneChildPerEvent) {
  auto a = quest("shared");
  auto b = quest("shared");  // the same id: the map keeps the later node
  auto sequence = QuestSequence::create({a, b}, idOf("sequence"));
  QuestSystem::addQuestContainers({sequence});
  int* events = count(*sequence);
  // The event finishes a and the run stops there. Since b waits on the same condition, its status
  // of activated shows that the next child is not checked with the data that moved the pointer.
  fire(data("shared"));
  EXPECT_EQ(sequence->pointer(), 1u);
  EXPECT_EQ(b->status(), QuestStatus::activated);
  EXPECT_EQ(sequence->status(), QuestStatus::activated);
  EXPECT_EQ(*events, 2);  // the child's announcement passed on, then its own advance
  fire(data("shared"));
  EXPECT_EQ(sequence->pointer(), 2u);
  EXPECT_EQ(sequence->status(), QuestStatus::completed);
  // The pointer is at 2, past the last child, so this event finds nothing to check and the count
  // stays at two advances of two announcements each.
  fire(data("shared"));
  EXPECT_EQ(*events, 4);
}

TEST_F(QuestEngine, NestedSequenceCountsAsCompletedAtItsEnd) {
  auto inner = QuestSequence::create({quest("q0")}, idOf("inner"));
  auto outer = QuestSequence::create({inner, quest("q1")}, idOf("outer"));
  QuestSystem::addQuestContainers({outer});
  // The inner sequence reaches its end with this event and the outer one sees it as completed in
  // the same run, so its pointer moves to 1 without another event.
  fire(data("q0"));
  EXPECT_EQ(inner->status(), QuestStatus::completed);
  EXPECT_EQ(outer->pointer(), 1u);
}

// No child is left to wait for, so the sequence is completed from its creation, before any event
// or add.
TEST_F(QuestEngine, EmptySequenceIsCompleted) {
  EXPECT_EQ(QuestSequence::create({}, idOf("empty"))->status(), QuestStatus::completed);
}

TEST_F(QuestEngine, RootAnnouncesEveryContainerEventAndOnAdd) {
  int rootEvents = 0;
  subscriptions.push_back(QuestSystem::listenerAll([&] { ++rootEvents; }));
  auto group =
      QuestGroup::create({quest("q0")}, idOf("group"), QuestChecker::automate(), QuestChecker::of(cond("group")));
  auto sequence = QuestSequence::create({group}, idOf("sequence"));
  QuestSystem::addQuestContainers({sequence});
  // Creating the nodes announced nothing at the root; the single announcement comes from the add.
  EXPECT_EQ(rootEvents, 1);
  fire(data("q0"));  // the group activates and completes q0: one group announcement
  EXPECT_EQ(rootEvents, 2);
  fire(data("group"));  // through the sequence's subscription, then the sequence's advance
  EXPECT_EQ(rootEvents, 4);
}

// Both sides are held as QuestId, so a QuestCondition put in the table is compared as an id,
// segment by segment.
struct EqualityCase {
  const char* what;
  QuestId left;
  QuestId right;
  bool equal;
};

TEST(QuestValues, EqualityAndText) {
  const QuestSegment quest = QuestSegment::value("QIDSegQuest", "roleManage");
  const QuestSegment dash = QuestSegment::text("-");
  const QuestSegment community = QuestSegment::text("42");
  const std::vector<EqualityCase> cases = {
      {"three segments", QuestId{quest, dash, community}, QuestCondition{quest, dash, community}, true},
      {"condition without the dash", QuestId{quest, dash, community}, QuestCondition{quest, community}, false},
      {"another list instance", QuestId(std::vector<QuestSegment>{quest, dash, community}),
       QuestId{QuestSegment::value("QIDSegQuest", "roleManage"), QuestSegment::text("-"), QuestSegment::text("42")},
       true},
      {"a text spelling the value", QuestId{quest}, QuestId{QuestSegment::text("QIDSegQuest.roleManage")}, false},
      {"order matters", QuestId{dash, community}, QuestId{community, dash}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.left == c.right, c.equal) << c.what;
    // Equal ids must share a hash or a map lookup would miss them. Unequal ids may collide, so
    // nothing is claimed for them.
    if (c.equal) EXPECT_EQ(c.left.hash(), c.right.hash()) << c.what;
  }
  // Segments are joined without a separator: the dash in the text is the middle segment itself.
  // Text is therefore no substitute for comparing ids, as a text segment can spell the same
  // characters as a value segment.
  EXPECT_EQ((QuestId{quest, dash, community}).toString(), "QIDSegQuest.roleManage-42");

  const RouteCondition removed{"x", true};
  EXPECT_EQ(removed.toString(), "RouteCondition{routeName: x, isRemove: true}");
  // Name and direction both count, so leaving route x does not satisfy a condition that waits for
  // entering it.
  EXPECT_FALSE(conditionEquals(removed, RouteCondition{"x", false}));
  EXPECT_TRUE(conditionEquals(removed, RouteCondition{"x", true}));
  // Two bare conditions are unequal although they hold nothing that differs.
  EXPECT_FALSE(conditionEquals(TriggerCondition{}, TriggerCondition{}));
  EXPECT_EQ(QuestTriggerData{removed}.toString(),
            "QuestTriggerData{condition: RouteCondition{routeName: x, isRemove: true}}");
  EXPECT_EQ(toString(QuestStatus::activated), "QuestStatus.activated");
}

TEST_F(QuestEngine, MapFindsANodeByAnEqualIdAndARouteNeverCompletesAQuestCondition) {
  auto q = quest("roleManage");
  auto group = QuestGroup::create({q}, idOf("group"), QuestChecker::automate(), QuestChecker::of(cond("group")));
  QuestSystem::addQuestContainers({group});
  // The id is rebuilt from a copied segment list, so the lookup has to go by value and not by
  // instance.
  EXPECT_EQ(QuestSystem::getQuest<Quest>(QuestId(std::vector<QuestSegment>(idOf("roleManage").segments()))), q);
  EXPECT_EQ(QuestSystem::getQuest<QuestGroup>(idOf("roleManage")), nullptr);  // another kind
  // The route carries the quest's name, but a route condition and a quest condition are different
  // kinds and never match, whether the route is entered or left.
  fire(QuestTriggerData{RouteCondition{"roleManage", false}});
  fire(QuestTriggerData{RouteCondition{"roleManage", true}});
  EXPECT_EQ(q->status(), QuestStatus::activated);
}

TEST_F(QuestEngine, ClearEndsEveryNodeButNotTheRootListenersOrTriggers) {
  int rootEvents = 0;
  subscriptions.push_back(QuestSystem::listenerAll([&] { ++rootEvents; }));
  auto q = quest("q0");
  auto group = QuestGroup::create({q}, idOf("group"), QuestChecker::automate(), QuestChecker::of(cond("group")));
  auto sequence = QuestSequence::create({group}, idOf("sequence"));
  QuestSystem::addQuestContainers({sequence});
  bool questDone = false;
  // The second callback runs when the node ends. The returned subscription is dropped here, and
  // the callback is still expected at the clear.
  q->on([](QuestNode*) {}, [&] { questDone = true; });
  QuestSystem::clear();
  EXPECT_TRUE(sequence->isDestroyed());
  EXPECT_TRUE(group->isDestroyed());
  EXPECT_TRUE(q->isDestroyed());
  EXPECT_TRUE(questDone);
  EXPECT_EQ(QuestSystem::getQuest(idOf("q0")), nullptr);
  EXPECT_TRUE(QuestSystem::root().containers().empty());
  EXPECT_FALSE(QuestSystem::root().isDestroyed());

  // Anything the clear itself announced is left out, so the next count covers the add alone.
  rootEvents = 0;
  auto fresh =
      QuestGroup::create({quest("q0")}, idOf("group"), QuestChecker::automate(), QuestChecker::of(cond("group")));
  QuestSystem::addQuestContainers({fresh});
  EXPECT_EQ(rootEvents, 1);
  fire(nothing());  // the trigger registered before the clear still checks
  EXPECT_EQ(fresh->status(), QuestStatus::activated);
}

TEST_F(QuestEngine, TriggerRegistrationRules) {
  auto destroyed = std::make_shared<TestTrigger>();
  destroyed->destroy();
  EXPECT_THROW(QuestSystem::addTrigger(destroyed), TriggerDestroyedException);

  // Two quests done by one condition: one check run advances the sequence by one, two runs by two.
  auto sameCondition = [](const char* name) {
    return Quest::create(idOf(name), QuestChecker::automate(), QuestChecker::of(cond("a")));
  };
  // A third quest keeps the end of the sequence out of reach: with two, a pointer of 2 could also
  // come from more than two check runs.
  auto seq = QuestSequence::create({sameCondition("x"), sameCondition("y"), sameCondition("z")}, idOf("sequence"));
  QuestSystem::addQuestContainers({seq});
  auto twice = std::make_shared<TestTrigger>();
  QuestSystem::addTrigger(twice);
  QuestSystem::addTrigger(twice);
  twice->dispatch(data("a"));
  EXPECT_EQ(seq->pointer(), 2u);
  // TearDown destroys just the fixture's trigger, so this one is ended by hand.
  twice->destroy();
}

TEST(QuestTriggers, RouteTriggerEmitsNamedRoutesOnly) {
  auto& trigger = *RouteTrigger::instance();
  std::vector<std::string> seen;
  auto sub = trigger.on([&](const QuestTriggerData& d) { seen.push_back(d.toString()); });
  trigger.didPush(std::nullopt);
  trigger.didPush("a");
  trigger.didPop("a");
  trigger.didReplace("b", "c");
  trigger.didReplace("d", std::nullopt);
  // The trigger outlives the test and the callback writes to a local vector, so the subscription
  // must end before the function returns.
  sub.cancel();
  const std::vector<std::string> expected = {
      "QuestTriggerData{condition: RouteCondition{routeName: a, isRemove: false}}",
      "QuestTriggerData{condition: RouteCondition{routeName: a, isRemove: true}}",
      "QuestTriggerData{condition: RouteCondition{routeName: b, isRemove: false}}",
      "QuestTriggerData{condition: RouteCondition{routeName: c, isRemove: true}}",
      "QuestTriggerData{condition: RouteCondition{routeName: d, isRemove: false}}"};
  EXPECT_EQ(seen, expected);
}

TEST(QuestTriggers, DispatcherRefusesToReenterAndStopsWhenCancelledMidDelivery) {
  EventDispatcher<int> d;
  std::vector<int> got;
  // Declared ahead of the first listener, whose callback captures it by reference and cancels it
  // during delivery.
  Subscription second;
  auto first = d.on([&](int v) {
    got.push_back(v);
    second.cancel();
    // A nested dispatch throws instead of queueing or recursing, and the outer delivery carries
    // on. The second listener was registered when delivery began, yet 101 never arrives because it
    // was cancelled before its turn.
    EXPECT_THROW(d.dispatch(v + 1), std::logic_error);
  });
  second = d.on([&](int v) { got.push_back(100 + v); });
  d.dispatch(1);
  d.dispatch(2);
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
  d.destroy();
  // Dispatching after destroy() is allowed and delivers nothing, so a late sender needs no check
  // of its own.
  d.dispatch(3);
  EXPECT_EQ(got.size(), 2u);
  EXPECT_FALSE(first.isActive());
}

TEST_F(QuestEngine, WatchWaitsForTheIdAndFollowsTheNode) {
  int changes = 0;
  // No node has this id yet, so the watch listens to the root and looks again when the root
  // announces.
  QuestWatch watch(idOf("group"), [&] { ++changes; });
  EXPECT_EQ(watch.node(), nullptr);
  auto group =
      QuestGroup::create({quest("q0")}, idOf("group"), QuestChecker::automate(), QuestChecker::of(cond("group")));
  EXPECT_EQ(changes, 0);  // registered, but the root has not announced yet
  QuestSystem::addQuestContainers({group});
  EXPECT_EQ(watch.node(), group);
  EXPECT_EQ(changes, 1);
  fire(data("q0"));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(QuestSystem::root().listenerCount(), 0u);  // the watch let go of the root
  {
    QuestWatch scoped(group, [] {});
    // Three listeners: the outer watch, the scoped watch and the system's own subscription to its
    // container. Leaving the scope takes away one.
    EXPECT_EQ(group->listenerCount(), 3u);
  }
  EXPECT_EQ(group->listenerCount(), 2u);

  // A sign-out clears the tree; the watch lets go and follows the next node of its id.
  QuestSystem::clear();
  EXPECT_EQ(watch.node(), nullptr);
  // The end of the node counts as a change too, so the owner of a watch hears that node() has
  // become null.
  EXPECT_EQ(changes, 3);
  auto next = QuestGroup::create({}, idOf("group"), QuestChecker::automate(), QuestChecker::of(cond("group")));
  QuestSystem::addQuestContainers({next});
  EXPECT_EQ(watch.node(), next);
  EXPECT_EQ(changes, 4);
}

}  // namespace
}  // namespace korvella::quest
