// The format panel's commands against a played editor page that answers when the test says.
#include "app/pages/richtext/src/web_font_style_wrap.h"

#include <gtest/gtest.h>

#include "quill_editor/tests/playing_page.h"

namespace korvella::app::richtext {
namespace {

using quill::Json;

// Drives the format panel through a controller on a page that records commands and answers or
// refuses them when told. Reports go in through the page, taps go in through the wrap, and the
// tests compare what is displayed with what was sent at each moment between. Block commands run
// one at a time, the next leaving when the last is answered or refused, while inline ones go round
// that queue. The index "answered" marks the oldest open command, so a test that refuses one must
// advance it too.
class FormatPanel : public ::testing::Test {
 protected:
  FormatPanel() {
    page.ready();
    wrap.setController(&controller);
  }

  // The page reports the caret's formats.
  void report(quill::ProtocolEditorFormats formats) {
    // The state is built afresh for each report, so formats left out are cleared; an empty report
    // means plain text.
    quill::ProtocolEditorState state;
    state.formats = formats;
    page.deliver(quill::StateChangeEvent(state).toJson());
  }
  // The block format commands sent so far, as "header 2", "list bullet", "blockquote".
  std::vector<std::string> blockCommands() const {
    std::vector<std::string> out;
    for (const Json& c : page.sent) {
      if (c["type"] != "toggle_block_format") continue;
      const Json& p = c["payload"];
      // A header's value is a number and a list's a string, so both are turned to text; a format
      // without a value stands alone, with no trailing space.
      out.push_back(p["format"].get<std::string>() +
                    (p.contains("value") ? " " + (p["value"].is_string() ? p["value"].get<std::string>()
                                                                         : std::to_string(p["value"].get<int>()))
                                         : std::string()));
    }
    return out;
  }
  void answerAll() {
    // The size is read again on each pass, because an answer can release a queued command, which
    // then gets its answer in the same call.
    for (std::size_t i = answered; i < page.sent.size(); ++i) page.answer(i);
    answered = page.sent.size();
  }
  void answerNext() { page.answer(answered++); }

  // The order of these members matters: the controller is built on the page, and the wrap is given
  // a pointer to the controller. Destruction runs the other way, so the wrap goes first and the
  // page last.
  quill::PlayingPage page;
  quill::RichTextEditorController controller{page, {}};
  int claims = 0;
  int blurs = 0;
  std::size_t answered = 0;
  WebFontStyleWrap wrap{{[this] { ++claims; },
                         [this]() -> QCoro::Task<> {
                           ++blurs;
                           co_return;
                         },
                         {}}};
};

TEST_F(FormatPanel, AHeadingAlreadyShownSendsNothingAndTwoQuickTapsSendOne) {
  report({.header = quill::ProtocolHeaderLevel::h2});
  wrap.selectHeader(MobileHeaderLevel::h2);
  EXPECT_TRUE(blockCommands().empty());
  EXPECT_EQ(claims, 1) << "the keyboard goes back to the page either way";

  // Clears the reported heading, so that the next tap has something to change.
  report({});
  wrap.selectHeader(MobileHeaderLevel::h2);
  EXPECT_EQ(wrap.displayState().header, MobileHeaderLevel::h2) << "shown at once";
  wrap.selectHeader(MobileHeaderLevel::h2);
  EXPECT_EQ(blockCommands(), std::vector<std::string>{"header 2"});
  // The report comes before the answer, so h2 stays displayed once the pending choice ends.
  report({.header = quill::ProtocolHeaderLevel::h2});
  answerAll();
  EXPECT_EQ(wrap.inFlight(), 0);
  EXPECT_EQ(wrap.displayState().header, MobileHeaderLevel::h2);
  EXPECT_EQ(blockCommands(), std::vector<std::string>{"header 2"});
}

TEST_F(FormatPanel, BodyTextClearsHeaderListAndQuoteInOrderOnce) {
  report({.header = quill::ProtocolHeaderLevel::h1, .list = quill::ProtocolListType::bullet, .blockquote = true});
  wrap.selectBody();
  const MobileFormatPanelState shown = wrap.displayState();
  EXPECT_FALSE(shown.header || shown.list || shown.blockquote) << "nothing highlighted while it runs";
  // The second tap finds the clearing already under way and adds nothing: three commands go out in
  // the end, not six.
  wrap.selectBody();
  EXPECT_EQ(blockCommands(), std::vector<std::string>{"header 1"});
  answerNext();
  EXPECT_EQ(blockCommands(), (std::vector<std::string>{"header 1", "list bullet"}));
  answerNext();
  answerNext();
  EXPECT_EQ(blockCommands(), (std::vector<std::string>{"header 1", "list bullet", "blockquote"}));
  EXPECT_EQ(wrap.inFlight(), 0);
}

TEST_F(FormatPanel, AListAfterAHeadingDropsItsHighlightAndBothRunInOrder) {
  wrap.selectHeader(MobileHeaderLevel::h1);
  EXPECT_EQ(wrap.displayState().header, MobileHeaderLevel::h1);
  // The heading's command is still unanswered, but the newer choice already decides what is
  // highlighted.
  wrap.toggleList(MobileListType::ordered);
  EXPECT_FALSE(wrap.displayState().header) << "dropped at once";
  EXPECT_EQ(blockCommands(), std::vector<std::string>{"header 1"}) << "the list waits for the heading";
  answerNext();
  EXPECT_EQ(blockCommands(), (std::vector<std::string>{"header 1", "list ordered"}));
  answerNext();
  EXPECT_EQ(wrap.inFlight(), 0);
}

TEST_F(FormatPanel, AFailedCommandEndsThePendingChoiceAndTheNextStillRuns) {
  wrap.selectHeader(MobileHeaderLevel::h3);
  wrap.toggleBlockquote();
  wrap.selectHeader(MobileHeaderLevel::h2);
  // Just "header 3" has been sent by now. Refusing it lets "blockquote" go, and answering that
  // lets "header 2" go, so a refusal does not block the queue.
  page.refuse(answered++, quill::ProtocolErrorCode::commandFailed, "no");
  EXPECT_EQ(blockCommands(), (std::vector<std::string>{"header 3", "blockquote"}));
  answerNext();
  EXPECT_EQ(blockCommands(), (std::vector<std::string>{"header 3", "blockquote", "header 2"}));
  page.refuse(answered++, quill::ProtocolErrorCode::commandFailed, "no");
  // The page has reported no heading in this test, so with the last choice refused there is none
  // to show.
  EXPECT_FALSE(wrap.displayState().header) << "the page's last report stands";
  EXPECT_EQ(wrap.inFlight(), 0);
}

TEST_F(FormatPanel, WhatThePageReportsIsShownWithoutStrike) {
  report({.bold = true, .underline = true, .strike = true, .blockquote = true});
  EXPECT_EQ(wrap.displayState(), (MobileFormatPanelState{.bold = true, .underline = true, .blockquote = true}));
  // A new report replaces the old one whole: bold, underline and the quote are gone without being
  // switched off one by one.
  report({.italic = true, .list = quill::ProtocolListType::ordered});
  EXPECT_EQ(wrap.displayState(), (MobileFormatPanelState{.italic = true, .list = MobileListType::ordered}));
}

TEST_F(FormatPanel, InlineFormatsWaitForTheBlurAndSkipTheQueue) {
  wrap.selectHeader(MobileHeaderLevel::h1);
  auto bold = quill::start(wrap.toggleInline(MobileInlineFormat::bold));
  EXPECT_EQ(blurs, 1);
  // The heading is still unanswered, yet bold is already the second command sent. The check also
  // guards the index used next.
  ASSERT_EQ(page.sent.size(), 2u);
  EXPECT_EQ(page.sent[1]["type"], "toggle_inline_format");
  EXPECT_EQ(page.sent[1]["payload"]["format"], "bold");
  answerAll();
  EXPECT_TRUE(bold->done);
}

TEST_F(FormatPanel, AnotherPageSkipsWhatWasQueuedForTheOldOne) {
  wrap.selectHeader(MobileHeaderLevel::h1);
  wrap.toggleList(MobileListType::bullet);
  quill::PlayingPage other;
  quill::RichTextEditorController next{other, {}};
  other.ready();
  wrap.setController(&next);
  // The old page has not answered its heading, but that command no longer counts after the switch.
  EXPECT_EQ(wrap.inFlight(), 0);
  EXPECT_FALSE(wrap.displayState().header);
  wrap.toggleBlockquote();
  ASSERT_EQ(other.sent.size(), 1u) << "nothing waits behind the old page";
  // A late answer from the old page must not release the list that was queued behind it.
  answerNext();
  EXPECT_EQ(blockCommands(), std::vector<std::string>{"header 1"}) << "the old page's queued list was skipped";
  other.answer(0);
  // The second controller and page are locals and end before the fixture's wrap, so the wrap must
  // let go of the controller here.
  wrap.setController(nullptr);
}

}  // namespace
}  // namespace korvella::app::richtext
