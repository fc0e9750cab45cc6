// The pointer gate's reconciler, and the gate script in the real page.
#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <array>
#include <new>

#include "quill_editor/bridge/async_bool_reconciler.h"
#include "quill_editor/tests/editor_page.h"
#include "tools/testing/await.h"

namespace korvella::quill {
namespace {

using namespace std::chrono_literals;

// Stands in for the page: every callable made by apply() sleeps 5 ms, then throws or records its
// value. The running and most counts show whether two scripts were ever out at the same time.
struct SlowPage {
  std::vector<bool> applied;
  int running = 0, most = 0;
  bool fail = false;
  AsyncBoolReconciler::Apply apply() {
    return [this](bool v) -> QCoro::Task<> {
      // Counted before the first suspension, so two overlapping scripts would leave most at 2.
      most = std::max(most, ++running);
      co_await QCoro::sleepFor(5ms);
      // Taken back before the throw, so a failed script does not count as still running.
      --running;
      if (fail) throw std::runtime_error("script failed");
      applied.push_back(v);
    };
  }
};

TEST(Reconciler, MergesWhatArrivesWhileAScriptRuns) {
  struct Row {
    std::vector<bool> asks;
    std::vector<bool> applied;
  };
  // In the first row the script for true is out when false and then true arrive. They merge into
  // true, which is what that script applies, so no second one runs. A lone false runs nothing
  // because a new reconciler already stands at false.
  const Row rows[] = {
      {{true, false, true}, {true}},
      {{true, false}, {true, false}},
      {{true, true}, {true}},
      {{false}, {}},
  };
  for (const auto& row : rows) {
    SlowPage page;
    AsyncBoolReconciler reconciler;
    std::vector<QCoro::Task<>> calls;
    // A QCoro task starts when it is called, so the first ask runs up to its sleep here and the
    // later asks find its script still out.
    for (bool ask : row.asks) calls.push_back(reconciler.setDesired(ask, page.apply()));
    korvella::testing::run([&]() -> QCoro::Task<> {
      for (auto& call : calls) co_await std::move(call);
    });
    EXPECT_EQ(page.applied, row.applied);
    EXPECT_EQ(reconciler.applied(), row.asks.back());
    EXPECT_LE(page.most, 1);
    EXPECT_FALSE(reconciler.busy());
  }
}

TEST(Reconciler, AFailedApplyKeepsTheOldValueAndFreesTheReconciler) {
  SlowPage page;
  page.fail = true;
  AsyncBoolReconciler reconciler;
  EXPECT_THROW(korvella::testing::run([&] { return reconciler.setDesired(true, page.apply()); }), std::runtime_error);
  EXPECT_FALSE(reconciler.applied());
  EXPECT_FALSE(reconciler.busy());
  page.fail = false;
  // The failed true was not taken as applied, so asking for true again is still a change and the
  // script runs.
  korvella::testing::run([&] { return reconciler.setDesired(true, page.apply()); });
  EXPECT_EQ(page.applied, std::vector<bool>{true});
}

// The editor view that owns the reconciler goes while its script is still out (a page closed over an open
// panel): the end of that call, and of one queued behind it, must not write into the freed owner.
TEST(Reconciler, AnOwnerGoneWhileAScriptRunsIsNotWrittenTo) {
  for (const bool fails : {false, true}) {
    SlowPage page;
    page.fail = fails;
    // The reconciler is built in plain bytes owned by the test, so its destructor can be run by
    // hand while the memory stays readable.
    alignas(AsyncBoolReconciler) std::array<unsigned char, sizeof(AsyncBoolReconciler)> owner;
    auto* reconciler = new (owner.data()) AsyncBoolReconciler;
    QCoro::Task<> first = reconciler->setDesired(true, page.apply());
    QCoro::Task<> queued = reconciler->setDesired(false, page.apply());
    reconciler->~AsyncBoolReconciler();
    // The pattern makes a late write visible, since a changed byte no longer equals 0xA5. It has
    // to be laid down after the destructor and before the event loop lets the sleeping script
    // finish.
    owner.fill(0xA5);
    korvella::testing::run([&]() -> QCoro::Task<> {
      for (auto* call : {&first, &queued}) {
        try {
          // Both tasks are awaited to their end before the bytes are checked, and the catch lets
          // the failing round reach the second task as well.
          co_await std::move(*call);
        } catch (const std::runtime_error&) {
        }
      }
    });
    EXPECT_TRUE(std::all_of(owner.begin(), owner.end(), [](unsigned char b) { return b == 0xA5; })) << fails;
  }
}

TEST(PointerGateScript, BlocksOnceReportsDownsAndUnblocksCleanly) {
  testing::EditorPageSession session;
  ASSERT_TRUE(session.load());
  // The stub object counts the 'down' messages, and a blocker element under the legacy id is
  // planted to show that unblocking removes that one too.
  session.js(QStringLiteral(
      "window.__downs = 0; window.QvPointerGate = { postMessage: function (m) { if (m === 'down') window.__downs++; } };"
      "var legacy = document.createElement('div'); legacy.id = '__qv_pointer_gate_blocker__'; document.body.appendChild(legacy);"));
  session.js(buildPointerGateJs(true));
  // Blocking twice must leave one blocker element and one listener, because the reconciler may run
  // the same script on a page that already holds it.
  session.js(buildPointerGateJs(true));
  session.js(QStringLiteral("document.body.dispatchEvent(new PointerEvent('pointerdown', {bubbles: true}));"));
  EXPECT_EQ(session.js(QStringLiteral("document.querySelectorAll('#__qv_pointer_gate__').length")).toInt(), 1);
  EXPECT_EQ(session.js(QStringLiteral("window.__downs")).toInt(), 1);  // one listener, not two
  session.js(buildPointerGateJs(false));
  session.js(QStringLiteral("document.body.dispatchEvent(new PointerEvent('pointerdown', {bubbles: true}));"));
  EXPECT_EQ(session.js(QStringLiteral("window.__downs")).toInt(), 1);
  EXPECT_EQ(session.js(QStringLiteral("document.querySelectorAll('#__qv_pointer_gate__, #__qv_pointer_gate_blocker__').length"))
                .toInt(),
            0);
}

}  // namespace
}  // namespace korvella::quill
