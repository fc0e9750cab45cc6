// Which keys send, which break the line, and what counts as something to send.
#include "app/components/im/input/src/im_input_controller.h"

#include <gtest/gtest.h>

namespace korvella::im {
namespace {

using A = ImInputController::KeyAction;

// Shift decides between sending and a new line, and the keypad flag changes nothing. While the
// input method is composing, Return gives no action, since the key belongs to the unfinished text;
// Control with Return gives none either.
TEST(ImInputControllerTest, KeyActions) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool composing;
    A expected;
  };
  const Case cases[] = {
      {Qt::Key_Return, Qt::NoModifier, false, A::send},
      {Qt::Key_Enter, Qt::KeypadModifier, false, A::send},
      {Qt::Key_Return, Qt::ShiftModifier, false, A::newLine},
      {Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, false, A::newLine},
      {Qt::Key_Return, Qt::NoModifier, true, A::none},
      {Qt::Key_Return, Qt::ControlModifier, false, A::none},
      {Qt::Key_A, Qt::NoModifier, false, A::none},
  };
  for (const Case& c : cases) {
    // Names the key, modifiers and composing state in a failure, as the expected value alone would
    // not tell the rows apart.
    SCOPED_TRACE(testing::Message() << c.key << " " << int(c.modifiers) << " " << c.composing);
    EXPECT_EQ(ImInputController::keyAction(c.key, c.modifiers, c.composing), c.expected);
  }
}

// Blanks around a letter do not matter; only a text made up of nothing else is refused.
TEST(ImInputControllerTest, BlanksAreNothingToSend) {
  EXPECT_FALSE(ImInputController::canSend(""));
  EXPECT_FALSE(ImInputController::canSend(" \n\t "));
  EXPECT_TRUE(ImInputController::canSend(" a "));
}

}  // namespace
}  // namespace korvella::im
