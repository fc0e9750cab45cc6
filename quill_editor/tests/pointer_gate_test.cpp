/*
 * Replays calls on the pointer gate and checks the signals it sends, the two blocked states it
 * reports and the listeners it tells about outside clicks. Acquire and release work as counted
 * holds, where a hold may block the pointer alone or the focus as well. Signals are expected when
 * a blocked state changes, not for nested holds. The gate is a shared singleton, so the fixture
 * records its signals per case and undoes leftover holds afterwards. The last test is separate and
 * checks, on a small QML tree, which item receives the focus.
 */
#include "quill_editor/src/desktop_platform_view_pointer_gate.h"
#include "quill_editor/src/webview_surface_focus.h"

#include <gtest/gtest.h>

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>
#include <string>
#include <vector>

namespace korvella::quill {
namespace {

// The gate is process-wide: each case starts from a released gate and leaves it so.
struct GateFixture : ::testing::Test {
  DesktopPlatformViewPointerGate* gate = DesktopPlatformViewPointerGate::instance();
  std::vector<std::string> events;
  std::vector<QMetaObject::Connection> links;
  void SetUp() override {
    // A failed assertion in SetUp skips the test body, so a hold leaked by earlier code is
    // reported here and not as a puzzling mismatch later.
    ASSERT_EQ(gate->holdCount(), 0);
    // The gate outlives the fixture and the lambda writes to a member, so the connection is kept
    // for TearDown to cut. Left in place, it would write into a destroyed object.
    links.push_back(QObject::connect(gate, &DesktopPlatformViewPointerGate::pointerBlockedChanged,
                                     [this](bool b) { events.push_back(b ? "P+" : "P-"); }));
    links.push_back(QObject::connect(gate, &DesktopPlatformViewPointerGate::focusBlockedChanged,
                                     [this](bool b) { events.push_back(b ? "F+" : "F-"); }));
  }
  void TearDown() override {
    // Disconnecting comes first so that the releases below are not logged. The loop then releases
    // focus holds while there are some, and plain holds after that: with two holds, one of them on
    // focus, it calls release(true) and then release(false).
    for (const auto& l : links) QObject::disconnect(l);
    while (gate->holdCount() > 0) gate->release(gate->focusHoldCount() > 0);
  }
};

struct Sequence {
  const char* name;
  std::vector<std::string> calls;  // "a" acquire, "a0" acquire(false), "r", "r0", "re" reapply
  std::vector<std::string> events;
  // pointer-blocked and focus-blocked after each call
  std::vector<std::pair<bool, bool>> states;
};

// GoogleTest finds this by overload lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class GateSequences : public GateFixture, public ::testing::WithParamInterface<Sequence> {};

TEST_P(GateSequences, EventsAndStates) {
  const Sequence& s = GetParam();
  for (std::size_t i = 0; i < s.calls.size(); ++i) {
    const auto& c = s.calls[i];
    if (c == "a")
      gate->acquire();
    else if (c == "a0")
      gate->acquire(false);
    else if (c == "r")
      gate->release();
    else if (c == "r0")
      gate->release(false);
    else if (c == "re")
      gate->reapply();
    // Stops the test when a sequence has fewer states than calls, before the lines below index
    // past the end.
    ASSERT_LT(i, s.states.size());
    EXPECT_EQ(gate->pointerBlocked(), s.states[i].first) << "after call " << i;
    EXPECT_EQ(gate->focusBlocked(), s.states[i].second) << "after call " << i;
  }
  // Both signals go into one log, so this also checks their order relative to each other.
  EXPECT_EQ(events, s.events);
}

// In the nested case, a0 and r0 send nothing because an outer hold remains; the last release frees
// focus first, then the pointer. In the final case the surplus r must not push the count to -1, or
// the next a0 would bring it to 0 and send no P+. The lambda at the end turns the names into test
// names, so they must be unique and use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Gate, GateSequences,
    ::testing::Values(Sequence{"nested_mixed_holds",
                               {"a", "a0", "r0", "r"},
                               {"P+", "F+", "F-", "P-"},
                               {{true, true}, {true, true}, {true, true}, {false, false}}},
                      Sequence{
                          "focus_kept_without_blocking", {"a0", "r0"}, {"P+", "P-"}, {{true, false}, {false, false}}},
                      Sequence{"unmatched_release_ignored", {"r", "r0"}, {}, {{false, false}, {false, false}}},
                      Sequence{"reapply_while_held_does_nothing",
                               {"a", "re", "r"},
                               {"P+", "F+", "F-", "P-"},
                               {{true, true}, {true, true}, {false, false}}},
                      Sequence{"reapply_after_release_notifies_twice",
                               {"a", "r", "re"},
                               {"P+", "F+", "F-", "P-", "P+", "P-"},
                               {{true, true}, {false, false}, {false, false}}},
                      Sequence{"extra_release_after_balance",
                               {"a0", "r0", "r", "a0"},
                               {"P+", "P-", "P+"},
                               {{true, false}, {false, false}, {false, false}, {true, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GateFixture, UnmatchedReleaseLeavesCountsAtZero) {
  gate->release();
  EXPECT_EQ(gate->holdCount(), 0);
  EXPECT_EQ(gate->focusHoldCount(), 0);
}

TEST_F(GateFixture, ListenersRunOnceEachOnlyWhileHeldAndMayRemoveThemselves) {
  int a = 0, b = 0, c = 0;
  // The number identifies the listener. The second add under 1 is dropped and the first callback
  // stays, so a grows by 1 per click and not by 100.
  gate->addOutsidePointerListener(1, [&] { ++a; });
  gate->addOutsidePointerListener(1, [&] { a += 100; });  // the same listener again: kept once
  gate->addOutsidePointerListener(2, [&] {
    ++b;
    gate->removeOutsidePointerListener(2);
  });
  gate->addOutsidePointerListener(3, [&] { ++c; });

  gate->notifyOutsidePointer();  // not held: nobody is told
  EXPECT_EQ(a + b + c, 0);

  gate->acquire();
  gate->notifyOutsidePointer();
  gate->notifyOutsidePointer();
  // Of two clicks, a and c see both and b sees one, having removed itself during the first. That c
  // is still told in that round shows that a removal halfway does not skip the next listener.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 2);
  // The callbacks refer to local variables and the gate lives on, so they have to be removed
  // before the test returns.
  gate->removeOutsidePointerListener(1);
  gate->removeOutsidePointerListener(3);
  gate->removeOutsidePointerListener(99);  // unknown: ignored
  gate->notifyOutsidePointer();
  EXPECT_EQ(a + b + c, 5);
}

TEST(SurfaceFocus, TakesFirstFocusableDescendantOrTheNode) {
  QQmlEngine engine;
  QQmlComponent component(&engine);
  // The hidden and disabled branches each hold a focusable item that must be passed over because
  // of its parent. Of the rest, "nested" lies deeper than "later" but comes first in the document,
  // so the search has to go depth first.
  component.setData(R"(
    import QtQuick
    Item {
      width: 100; height: 100
      Item { objectName: "hidden"; visible: false; Item { objectName: "inHidden"; activeFocusOnTab: true } }
      Item { enabled: false; Item { objectName: "inDisabled"; activeFocusOnTab: true } }
      Item { Item { objectName: "nested"; activeFocusOnTab: true } }
      Item { objectName: "later"; activeFocusOnTab: true }
      Item { id: bare; objectName: "bare"; Item {} }
    })",
                    QUrl());
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  QQuickWindow window;
  auto* item = qobject_cast<QQuickItem*>(root.get());
  // Items can get active focus only inside a window's scene. This sets the visual parent; the
  // unique_ptr still owns the tree.
  item->setParentItem(window.contentItem());

  EXPECT_EQ(firstFocusableFocusDescendant(item), item->findChild<QQuickItem*>("nested"));
  requestRichTextWebViewSurfaceFocus(item);
  EXPECT_TRUE(item->findChild<QQuickItem*>("nested")->hasActiveFocus());

  auto* bare = item->findChild<QQuickItem*>("bare");
  // The one child of bare does not accept tab focus, so the search finds nothing and the request
  // falls back to bare itself.
  EXPECT_EQ(firstFocusableFocusDescendant(bare), nullptr);
  requestRichTextWebViewSurfaceFocus(bare);
  EXPECT_TRUE(bare->hasActiveFocus());
}

}  // namespace
}  // namespace korvella::quill
