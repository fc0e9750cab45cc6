/*
 * Checks that a coroutine started by DialogAction::run() can outlive the deleted action object and
 * still finish with its captured values.
 */
#include <gtest/gtest.h>

#include <coroutine>
#include <memory>

#include <QtCore/QPointer>

#include "app/components/dialogs/src/dialog_host.h"

using namespace korvella::components;

namespace {

// Always suspends and hands its handle to the test, which decides when the coroutine goes on.
struct Park {
  std::coroutine_handle<>* slot;
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<> h) { *slot = h; }
  void await_resume() const {}
};

// The dialog, and so its action object, may close while the action still runs.
TEST(DialogActionTest, ARunningActionKeepsItsCapturesWhenItsObjectGoes) {
  std::coroutine_handle<> parked;
  QString seen;
  auto word = std::make_shared<QString>(QStringLiteral("kept after the dialog closed"));
  auto* action = new DialogAction([word, &parked, &seen]() -> QCoro::Task<void> {
    co_await Park{&parked};
    seen = *word;
  });
  QPointer<korvella::design::Pending> pending = action->run();
  ASSERT_TRUE(parked);
  delete action;
  EXPECT_TRUE(pending.isNull());
  // One count is the test's own `word`, the other the copy captured for the suspended coroutine.
  EXPECT_EQ(word.use_count(), 2) << "the running action lost its captures";
  parked.resume();
  EXPECT_EQ(seen, *word);
}

}  // namespace
