// The controller against the playing page. Time moves only when a test moves it.
#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include "extensions/src/logger.h"
#include "quill_editor/protocol/codec.h"
#include "quill_editor/tests/playing_page.h"
#include "tools/testing/await.h"
#include "tools/testing/log_capture.h"

namespace korvella::quill {
namespace {

using namespace std::chrono_literals;

// Builds a controller with manual timers and a fixed clock, so that time-outs and command ids are
// exact. The controller takes a reference to the page and its callback writes to wakeCalls, so
// both are declared before it. The log level is raised for each test and put back to info
// afterwards.
class Controller : public ::testing::Test {
 protected:
  Controller() { log::setLevel(log::Level::debug); }
  ~Controller() override { log::setLevel(log::Level::info); }

  std::shared_ptr<ManualTimers> timers = std::make_shared<ManualTimers>();
  PlayingPage page;
  std::vector<bool> wakeCalls;
  // The clock returns the same number on each call, and that number becomes the middle part of the
  // command ids, which lets a test compare whole id strings.
  RichTextEditorController controller{page,
                                      [this](bool keepTitle) -> QCoro::Task<> {
                                        wakeCalls.push_back(keepTitle);
                                        co_return;
                                      },
                                      {timers, [] { return int64_t{1734170000987650}; }}};
};

// The counter belongs to the controller and not to a command type: one get_selection takes 1 and
// the nine focus commands take 2 to 10, so the last id ends in focus_10.
TEST_F(Controller, IdsCountCommandsOfTheController) {
  page.ready();
  std::vector<std::shared_ptr<Outcome<bool>>> runs;
  // getSelection() yields a selection, so it is wrapped in a coroutine returning bool to fit in
  // the same vector as the focus runs.
  runs.push_back(start([this]() -> QCoro::Task<bool> {
    co_await controller.getSelection();
    co_return true;
  }()));
  for (int i = 0; i < 9; ++i) runs.push_back(start(controller.focus()));
  ASSERT_EQ(page.sent.size(), 10u);
  const QRegularExpression pattern(QStringLiteral(R"(^rt_\d+_get_selection_\d+$)"));
  EXPECT_TRUE(pattern.match(QString::fromStdString(page.sent[0]["id"])).hasMatch());
  EXPECT_EQ(page.sent[0]["id"], "rt_1734170000987650_get_selection_1");
  EXPECT_EQ(page.sent[9]["id"], "rt_1734170000987650_focus_10");
  EXPECT_EQ(
      page.texts[0],
      R"({"version":2,"kind":"command","id":"rt_1734170000987650_get_selection_1","type":"get_selection","payload":{}})");
}

// Commands issued before the ready event wait in the controller, and both go out during the call
// that delivers it. The answers then come back in reverse to show that sending order does not bind
// completion order.
TEST_F(Controller, CommandsBeforeReadyGoOutInOrderOnceReady) {
  auto first = start(controller.focus());
  timers->advance(3s);
  auto second = start(controller.setSelection({1, 2}));
  EXPECT_TRUE(page.sent.empty());
  EXPECT_FALSE(controller.isReady());
  page.ready();
  EXPECT_TRUE(controller.isReady());
  ASSERT_EQ(page.sent.size(), 2u);
  EXPECT_EQ(page.sent[0]["type"], "focus");
  EXPECT_EQ(page.sent[1]["type"], "set_selection");
  EXPECT_EQ(page.sent[1]["payload"].dump(), R"({"selection":{"start":1,"end":2}})");
  page.answer(1);
  page.answer(0);
  EXPECT_TRUE(first->done && !first->error);
  EXPECT_TRUE(second->done && !second->error);
  // No timer may be left: neither the waits for ready nor the response time-outs of the two
  // answered commands.
  EXPECT_EQ(timers->active(), 0u);
}

// The limit is checked to the millisecond: still pending at 9999 ms, failed at 10000 ms. The error
// has no command id, because the command was never sent.
TEST_F(Controller, NoReadyWithinTheTimeOutFailsNotReady) {
  auto run = start(controller.focus());
  timers->advance(9999ms);
  EXPECT_FALSE(run->done);
  timers->advance(1ms);
  ASSERT_TRUE(run->done);
  auto e = run->editorError();
  EXPECT_EQ(e.code(), ProtocolErrorCode::editorNotReady);
  EXPECT_EQ(e.message(), "Editor not ready after 0:00:10.000000; cannot run focus.");
  EXPECT_EQ(e.id(), std::nullopt);
  EXPECT_TRUE(page.sent.empty());
}

// Both commands have the same type, so only the id can tell their responses apart. The second
// caller gets 7 to 9 while the first is still waiting, and a null selection then reaches the first
// as an empty optional, not as an error.
TEST_F(Controller, ResponsesInReverseOrderReachTheirOwnCallers) {
  page.ready();
  auto first = start(controller.getSelection());
  auto second = start(controller.getSelection());
  page.answer(1, {{"selection", {{"start", 7}, {"end", 9}}}});
  EXPECT_FALSE(first->done);
  page.answer(0, {{"selection", nullptr}});
  ASSERT_TRUE(first->done && second->done);
  ASSERT_TRUE(first->value && second->value);
  EXPECT_EQ(*first->value, std::nullopt);
  EXPECT_EQ(*second->value, (ProtocolSelection{7, 9}));
}

// A time-out after sending is reported as commandFailed, unlike the editorNotReady of a command
// that never left. The answer arriving 500 ms later finds no waiting command, and the following
// focus must still complete normally.
TEST_F(Controller, LateResponseAfterTimeOutIsDropped) {
  page.ready();
  auto run = start(controller.setSelection({0, 0}));
  timers->advance(10s);
  ASSERT_TRUE(run->done);
  EXPECT_EQ(run->editorError().code(), ProtocolErrorCode::commandFailed);
  EXPECT_EQ(run->editorError().message(), "Command set_selection timed out after 0:00:10.000000.");
  timers->advance(500ms);
  page.answer(0);  // nothing waits for it any more
  auto next = start(controller.focus());
  page.answer(1);
  EXPECT_TRUE(next->done && !next->error);
}

// A refusal by the page passes through unchanged, so editorNotReady here is the page's own code
// and not the controller's ready time-out. toString() prints the id when there is one and the word
// null when there is none.
TEST_F(Controller, FailedResponseCarriesThePagesCodeMessageAndId) {
  page.ready();
  auto run = start(controller.insertEmoji("smile"));
  page.refuse(0, ProtocolErrorCode::editorNotReady, "mounting");
  ASSERT_TRUE(run->done);
  auto e = run->editorError();
  EXPECT_EQ(e.code(), ProtocolErrorCode::editorNotReady);
  EXPECT_EQ(e.message(), "mounting");
  EXPECT_EQ(e.id(), page.sent[0]["id"].get<std::string>());
  EXPECT_EQ(e.toString(), "RichTextEditorException(ProtocolErrorCode.editorNotReady, mounting, id: " +
                              page.sent[0]["id"].get<std::string>() + ")");
  EXPECT_EQ(RichTextEditorException(ProtocolErrorCode::commandFailed, "m").toString(),
            "RichTextEditorException(ProtocolErrorCode.commandFailed, m, id: null)");
}

TEST_F(Controller, ReadsGoThroughTheirAccessors) {
  page.ready();
  // The third argument of answer() overrides the response type: a get_snapshot command is answered
  // with a get_selection value. The id matches, so the command finishes, but its accessor finds no
  // snapshot and reports invalidPayload.
  auto wrongType = start(controller.getSnapshot());
  page.answer(0, {{"selection", nullptr}}, "get_selection");
  ASSERT_TRUE(wrongType->done);
  EXPECT_EQ(wrongType->editorError().code(), ProtocolErrorCode::invalidPayload);
  EXPECT_EQ(wrongType->editorError().message(), "get_snapshot response missing snapshot.");

  auto snapshot = start(controller.getSnapshot());
  page.answer(1, {{"snapshot", {{"content", {{{"insert", "hi\n"}}}}}}});
  ASSERT_TRUE(snapshot->done && snapshot->value);
  EXPECT_EQ(snapshot->value->content().size(), 1u);

  auto rect = start(controller.getCaretRect());
  page.answer(2, {{"rect", nullptr}});
  // Two optionals are nested here. The outer one says that the command finished with a value, the
  // inner one whether there is a caret rectangle at all, so a null rect is a successful answer.
  ASSERT_TRUE(rect->value);
  EXPECT_EQ(*rect->value, std::nullopt);
  // The page sends x as 10.0 and the other numbers as integers, and both forms must be read as the
  // same kind of coordinate.
  auto placed = start(controller.getCaretRect());
  page.answer(3, {{"rect", {{"x", 10.0}, {"y", 4}, {"width", 1}, {"height", 16}}}});
  ASSERT_TRUE(placed->value && *placed->value);
  EXPECT_EQ(**placed->value, ProtocolCaretRect(10, 4, 1, 16));
}

// Three kinds of bad input are logged and then dropped: a response that fails to decode, a command
// coming from the page, and an error on the inbound stream. None of them may finish the pending
// blur or stop the controller from listening, which the proper answer at the end proves.
TEST_F(Controller, MalformedOrUnexpectedInboundIsLoggedAndDropped) {
  testing::LogCapture log;
  page.ready();
  auto run = start(controller.blur());
  // An answer of the right id whose value breaks the rules never reaches the command.
  const std::string id = page.sent[0]["id"];
  page.deliver(Json{
      {"version", 2}, {"kind", "response"}, {"id", id}, {"type", "blur"}, {"ok", true}, {"value", {{"done", true}}}});
  page.deliver(FocusCommand("x").toJson());
  EXPECT_FALSE(run->done);
  EXPECT_TRUE(
      log.contains("RichTextEditorController: failed to decode inbound message: ProtocolParseError("
                   "ProtocolErrorCode.invalidPayload, Invalid response value."));
  EXPECT_TRUE(log.contains("RichTextEditorController: unexpected inbound command focus"));
  page.inbound().addError(std::make_exception_ptr(std::runtime_error("pipe broke")));
  EXPECT_TRUE(log.contains("RichTextEditorController inbound error: pipe broke"));
  page.answer(0);
  EXPECT_TRUE(run->done && !run->error);
}

// Each event is seen by the onEvent() listener before the listener of its own stream, so a change
// is recorded as "event:change" and then "change:1", where 1 is the number of content entries.
// title_focus and ready appear once per delivery because only onEvent() is watched for them.
TEST_F(Controller, EventsReachEveryEventThenTheirOwnStream) {
  std::vector<std::string> order;
  auto all = controller.onEvent().listen([&](const auto& e) { order.push_back("event:" + std::string(e->type())); });
  auto changes = controller.onChange().listen(
      [&](const auto& e) { order.push_back("change:" + std::to_string(e->snapshot().content().size())); });
  auto mentions = controller.onRequestMention().listen(
      [&](const auto& e) { order.push_back("mention:" + std::to_string(e->selection()->start)); });
  page.ready();
  page.ready();  // changes nothing, still an event
  page.deliver(ChangeEvent(RichTextSnapshot(Json{{"content", {{{"insert", "\n"}}}}})).toJson());
  page.deliver(RequestMentionEvent(ProtocolSelection{3, 3}).toJson());
  page.deliver(TitleFocusEvent().toJson());
  EXPECT_EQ(order, (std::vector<std::string>{"event:ready", "event:ready", "event:change", "change:1",
                                             "event:request_mention", "mention:3", "event:title_focus"}));
  EXPECT_TRUE(controller.isReady());
}

// The page is never made ready and no listener is attached, so the stored state cannot depend on
// either. Before the first state event lastEditorState() is empty.
TEST_F(Controller, StateChangeWithoutListenersStillUpdatesTheLastState) {
  EXPECT_FALSE(controller.lastEditorState());
  ProtocolEditorState state;
  state.focused = true;
  state.selection = ProtocolSelection{2, 4};
  state.formats.header = ProtocolHeaderLevel::h2;
  page.deliver(StateChangeEvent(state).toJson());
  ASSERT_TRUE(controller.lastEditorState());
  EXPECT_EQ(*controller.lastEditorState(), state);
}

TEST_F(Controller, DisposeFailsPendingClosesStreamsAndStaysDisposed) {
  page.ready();
  auto snapshot = start(controller.getSnapshot());
  auto focus = start(controller.focus());
  int closed = 0;
  // The third argument of listen() is the done callback. All ten subscriptions share one counter,
  // so it must end at exactly ten.
  auto done = [&] { ++closed; };
  auto s1 = controller.onEvent().listen({}, {}, done);
  auto s2 = controller.onChange().listen({}, {}, done);
  auto s3 = controller.onState().listen({}, {}, done);
  auto s4 = controller.onSelectionChange().listen({}, {}, done);
  auto s5 = controller.onRequestClose().listen({}, {}, done);
  auto s6 = controller.onRequestEmoji().listen({}, {}, done);
  auto s7 = controller.onRequestMention().listen({}, {}, done);
  auto s8 = controller.onRequestChannel().listen({}, {}, done);
  auto s9 = controller.onRequestImage().listen({}, {}, done);
  auto s10 = controller.onRequestPasteMedia().listen({}, {}, done);

  start(controller.dispose());
  // Both commands were already sent, so they fail with the message about a missing response and
  // not with "Controller is disposed.", which is kept for commands that never went out.
  ASSERT_TRUE(snapshot->done && focus->done);
  for (const auto& e : {snapshot->editorError(), focus->editorError()}) {
    EXPECT_EQ(e.code(), ProtocolErrorCode::commandFailed);
    EXPECT_EQ(e.message(), "Controller disposed before response.");
  }
  EXPECT_EQ(closed, 10);
  EXPECT_EQ(timers->active(), 0u);

  // A second dispose() must not close the streams again, so the counter stays at ten. A later
  // command fails immediately and sends nothing: the page still holds just the two commands from
  // before.
  start(controller.dispose());
  EXPECT_EQ(closed, 10);
  auto later = start(controller.focus());
  ASSERT_TRUE(later->done);
  EXPECT_EQ(later->editorError().message(), "Controller is disposed.");
  EXPECT_EQ(page.sent.size(), 2u);
  // The page's answers and events go nowhere now.
  page.answer(0);
  page.ready();
}

// The focus is still waiting for ready, so nothing has been sent. Disposal ends that wait without
// time passing and also removes its timer.
TEST_F(Controller, DisposeDuringTheReadyWaitFailsAtOnce) {
  auto run = start(controller.focus());
  start(controller.dispose());
  ASSERT_TRUE(run->done);
  EXPECT_EQ(run->editorError().message(), "Controller is disposed.");
  EXPECT_EQ(timers->active(), 0u);
}

// Waking does not wait for the ready event and sends no protocol command; it only calls the
// callback, with false when no argument is given. After disposal it completes without an error but
// no longer calls the callback, while other commands fail at that point.
TEST_F(Controller, WakeReachesTheCallbackUntilDisposed) {
  start(controller.wakeEditingSession(true));
  start(controller.wakeEditingSession());
  EXPECT_EQ(wakeCalls, (std::vector<bool>{true, false}));
  start(controller.dispose());
  auto run = start(controller.wakeEditingSession(true));
  EXPECT_TRUE(run->done && !run->error);
  EXPECT_EQ(wakeCalls.size(), 2u);
  EXPECT_TRUE(page.sent.empty());
}

// Nothing is answered, since only the sent text matters. Payloads are compared as dumped strings,
// so the order of the keys is checked as well as their values.
TEST_F(Controller, CommandsSendTheirPayloads) {
  page.ready();
  const ProtocolSelection sel{1, 1};
  start(controller.toggleBlockFormatHeader(ProtocolHeaderLevel::h2));
  start(controller.toggleBlockFormatList(ProtocolListType::ordered));
  start(controller.toggleBlockFormatBlockquote());
  start(controller.toggleInlineFormat(ProtocolInlineFormat::underline));
  // The same video goes out twice, first with the required arguments only. Optional fields that
  // were not given must be absent from the payload, not null: poster, duration and selection
  // appear only in the second one.
  start(controller.insertVideo("kvl-local-media://v", "640", "360", "video/mp4", 10));
  start(
      controller.insertVideo("kvl-local-media://v", "640", "360", "video/mp4", 10, 7, sel, "https://c.example/p.png"));
  start(controller.insertImage("https://c.example/i.png", "1", "2", "image/png", 3, sel));
  // The visible text comes first in the call but last among the payload's text fields: "Ann"
  // becomes displayText and "42" becomes id. insertChannel() follows the same pattern.
  start(controller.insertMention("Ann", "42", "!", sel));
  start(controller.insertChannel("general", "9"));
  start(controller.insertDivider());
  start(controller.setSnapshot(RichTextSnapshot(Json{{"title", "T"}, {"content", {{{"insert", "\n"}}}}})));
  start(controller.blur());
  start(controller.openLinkForm());
  start(controller.indent());
  start(controller.outdent());
  std::vector<std::string> payloads;
  for (const auto& command : page.sent)
    payloads.push_back(command["type"].get<std::string>() + " " + command["payload"].dump());
  EXPECT_EQ(
      payloads,
      (std::vector<std::string>{
          R"(toggle_block_format {"format":"header","value":2})",
          R"(toggle_block_format {"format":"list","value":"ordered"})",
          R"(toggle_block_format {"format":"blockquote"})",
          R"(toggle_inline_format {"format":"underline"})",
          R"(insert_video {"src":"kvl-local-media://v","width":"640","height":"360","mimeType":"video/mp4","fileSize":10})",
          R"(insert_video {"src":"kvl-local-media://v","width":"640","height":"360","mimeType":"video/mp4","fileSize":10,"poster":"https://c.example/p.png","duration":7,"selection":{"start":1,"end":1}})",
          R"(insert_image {"src":"https://c.example/i.png","width":"1","height":"2","mimeType":"image/png","fileSize":3,"selection":{"start":1,"end":1}})",
          R"(insert_mention {"id":"42","sign":"!","displayText":"Ann","selection":{"start":1,"end":1}})",
          R"(insert_channel {"id":"9","displayText":"general"})",
          R"(insert_divider {})",
          R"(set_snapshot {"snapshot":{"title":"T","content":[{"insert":"\n"}]}})",
          R"(blur {})",
          R"(open_link_form {})",
          R"(indent {})",
          R"(outdent {})",
      }));
}

// Two failures that happen before anything reaches the page: the encoder rejects a message, and
// the transport refuses to send one. Both must come back through the command's own result.
TEST_F(Controller, CommandsThatBreakTheProtocolOrCannotBeDeliveredSendNothing) {
  page.ready();
  auto link = start(controller.insertImage("javascript:alert(1)", "1", "1", "image/png", 1));
  ASSERT_TRUE(link->done);
  // Only the expected exception type is caught. An error of another type leaves the try block and
  // fails the test.
  try {
    std::rethrow_exception(link->error);
  } catch (const ProtocolEncodeException& e) {
    // The message names the path of the offending field, here src inside the payload, followed by
    // the rule it broke.
    EXPECT_EQ(e.message(),
              "Cannot encode invalid protocol message at $.payload.src: Media src must be an HTTPS or kvl-local-media "
              "URI.");
  }
  // From here on the page refuses sends. The StateError reaches the caller as it is, and a failed
  // send must not leave a response time-out running, hence the check for zero active timers.
  page.failSends = true;
  auto refused = start(controller.focus());
  ASSERT_TRUE(refused->done);
  EXPECT_THROW(std::rethrow_exception(refused->error), StateError);
  EXPECT_TRUE(page.sent.empty());
  EXPECT_EQ(timers->active(), 0u);
}

// Records what the transport passes on to its host, so the order and number of calls can be
// compared after disposal.
class RecordingHost final : public RichTextWebViewHost {
 public:
  QCoro::Task<> deliverProtocol(std::string text) override {
    delivered.push_back(std::move(text));
    co_return;
  }
  QCoro::Task<> wakeEditingSession(bool keepTitle) override {
    wakes.push_back(keepTitle);
    co_return;
  }
  std::vector<std::string> delivered;
  std::vector<bool> wakes;
};

// Before disposal, text goes to the host unchanged and an incoming envelope is unwrapped, so
// listeners receive only the value of "p". After disposal the three paths differ: send() throws,
// waking quietly does nothing, and an incoming message is dropped although its token still
// matches.
TEST(HostedTransport, DeliversUntilDisposed) {
  RecordingHost host;
  HostedRichTextTransport transport(host, {"tok", "n"});
  std::vector<std::string> inbound;
  auto sub = transport.inbound().listen([&](const std::string& t) { inbound.push_back(t); });
  korvella::testing::await(transport.send("a"));
  korvella::testing::await(transport.wakeEditingSession());
  transport.handleRawBridgeMessage(R"({"v":1,"t":"tok","p":"p"})");
  transport.dispose();
  try {
    korvella::testing::await(transport.send("b"));
    // Reached only if send() did not throw. Without it the test would pass even when disposal had
    // no effect on sending.
    ADD_FAILURE() << "sent after dispose";
  } catch (const StateError& e) {
    EXPECT_STREQ(e.what(), "HostedRichTextTransport has been disposed.");
  }
  korvella::testing::await(transport.wakeEditingSession(true));
  transport.handleRawBridgeMessage(R"({"v":1,"t":"tok","p":"q"})");
  EXPECT_EQ(host.delivered, std::vector<std::string>{"a"});
  EXPECT_EQ(host.wakes, std::vector<bool>{false});
  EXPECT_EQ(inbound, std::vector<std::string>{"p"});
}

// The one test on real time: a command nobody answers ends after the full ten seconds.
TEST(ControllerRealTime, UnansweredCommandTimesOutAfterTenSeconds) {
  PlayingPage page;
  // No timers are passed, so the controller uses its default ones, which run on real time. The
  // empty wake callback is enough, as this test never wakes the page.
  RichTextEditorController controller(page, {});
  page.ready();
  // Taken before the command starts, so the measured span includes the whole time-out and can be
  // required to last at least ten seconds. No upper bound is set, since a busy machine may be
  // slower.
  const auto began = std::chrono::steady_clock::now();
  try {
    korvella::testing::await(controller.focus());
    ADD_FAILURE() << "answered";
  } catch (const RichTextEditorException& e) {
    EXPECT_EQ(e.message(), "Command focus timed out after 0:00:10.000000.");
  }
  EXPECT_GE(std::chrono::steady_clock::now() - began, 10s);
}

}  // namespace
}  // namespace korvella::quill
