// Typed messages: their wire text, encoding refusals, round trips through the codec and value equality.
#include <gtest/gtest.h>

#include "quill_editor/protocol/codec.h"

namespace korvella::quill {
namespace {

// Returns null after a decoding failure, since a fatal assertion can't be used in a function that
// returns a value. Callers therefore have to assert the pointer before using it.
std::shared_ptr<const ProtocolMessage> parseBack(const std::string& text) {
  auto result = decodeProtocolMessage(text);
  if (auto* failure = std::get_if<ProtocolParseFailure>(&result)) {
    ADD_FAILURE() << failure->error.toString();
    return nullptr;
  }
  return std::get<ProtocolParseSuccess>(result).message;
}

// Covers three shapes of insert in one document: formatted text, an embedded object with
// attributes, and a newline that carries the block format of its line.
RichTextSnapshot document() {
  return RichTextSnapshot(Json::parse(R"({"title":"T","content":[{"insert":"Hi","attributes":{"bold":true}},
    {"insert":{"mention":"42"},"attributes":{"sign":"!","displayText":"Ann"}},{"insert":"\n","attributes":{"header":1}}]})"));
}

// Compares text instead of parsed values, so a changed member order fails here even though the
// JSON would mean the same. An empty payload is still written as {}.
TEST(Commands, GetSelectionWireTextKeepsMemberOrder) {
  EXPECT_EQ(encodeProtocolMessage(GetSelectionCommand("rt_5_get_selection_1")),
            R"({"version":2,"kind":"command","id":"rt_5_get_selection_1","type":"get_selection","payload":{}})");
}

// The constructors accept these bad values; the refusal comes at encoding. The message names the
// JSON path of the offending member and then the reason.
TEST(Commands, EncodingRefusesWhatBreaksTheRules) {
  // The command is held through a pointer to its base because each case has a different class.
  // That makes Case move-only, so the list is filled with push_back and not with an initializer
  // list, which would have to copy.
  struct Case {
    std::unique_ptr<ProtocolCommand> command;
    std::string message;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<InsertLinkCommand>("a", InsertLinkPayload{"javascript:alert(1)", "x", {}}),
                   "Cannot encode invalid protocol message at $.payload.url: Link scheme is not allowed."});
  // The payload is valid here and just the version is off, which shows that the envelope is
  // checked along with the payload.
  cases.push_back({std::make_unique<ToggleBlockFormatCommand>(
                       ToggleBlockFormatCommand::header("a", ProtocolHeaderLevel::h1, /*version=*/3)),
                   "Cannot encode invalid protocol message at $.version: Protocol version must be 2."});
  cases.push_back({std::make_unique<InsertMentionCommand>("a", InsertMentionPayload{"1", "@", "Ann", {}}),
                   R"(Cannot encode invalid protocol message at $.payload.sign: Mention sign must be "!" or "&".)"});
  // A single space counts as empty, so an id needs at least one visible character.
  cases.push_back({std::make_unique<FocusCommand>(" "),
                   "Cannot encode invalid protocol message at $.id: Request id must be a non-empty string."});
  // Sizes travel as strings and must be whole: "64.5" is refused while the height "1" is not
  // complained about.
  cases.push_back({std::make_unique<InsertImageCommand>(
                       "a", InsertImagePayload{"kvl-local-media://a", "64.5", "1", "image/png", 1, {}}),
                   "Cannot encode invalid protocol message at $.payload.width: Media width must be a decimal integer "
                   "string."});
  for (const auto& c : cases) {
    try {
      encodeProtocolMessage(*c.command);
      ADD_FAILURE() << "encoded " << c.command->type();
    } catch (const ProtocolEncodeException& e) {
      // message() gives the bare text, and toString() puts the class name in front of it.
      EXPECT_EQ(e.message(), c.message);
      EXPECT_EQ(e.toString(), "ProtocolEncodeException: " + c.message);
    }
  }
}

TEST(Commands, HeldDocumentIsCheckedAsInboundAndWrittenAsBuilt) {
  // The level is taken as Json so that 2.0 stays a float inside the document. Passing an int
  // parameter would lose the difference that this test is about.
  auto withHeader = [](Json level) {
    return SetSnapshotCommand(
        "a", RichTextSnapshot(
                 Json{{"content", {{{"insert", "x"}}, {{"insert", "\n"}, {"attributes", {{"header", level}}}}}}}));
  };
  // A whole float counts as its integer, and the text keeps what the host built.
  EXPECT_EQ(
      encodeProtocolMessage(withHeader(2.0)),
      R"({"version":2,"kind":"command","id":"a","type":"set_snapshot","payload":{"snapshot":{"content":[{"insert":"x"},{"insert":"\n","attributes":{"header":2.0}}]}}})");
  // The inner handler checks the message and then rethrows, so the outer macro can still confirm
  // that something was thrown and that it had the right type. Without the rethrow, EXPECT_THROW
  // would see a normal return and fail.
  EXPECT_THROW(
      {
        try {
          encodeProtocolMessage(withHeader(2.5));
        } catch (const ProtocolEncodeException& e) {
          // Operations are counted from zero, so content[1] is the newline that carries the
          // header, not the text before it.
          EXPECT_EQ(e.message(),
                    "Cannot encode invalid protocol message at $.payload.snapshot.content[1].attributes.header: Header "
                    "must be 1, 2 or 3.");
          throw;
        }
      },
      ProtocolEncodeException);
  EXPECT_EQ(withHeader(1).snapshot().content().size(), 2u);
}

// Sends commands through encoding, decoding and comparison. A new command class has to be added to
// this list by hand to be covered.
TEST(Commands, EveryConstructedCommandRoundTrips) {
  const ProtocolSelection sel{2, 5};
  std::vector<std::unique_ptr<ProtocolCommand>> commands;
  commands.push_back(std::make_unique<SetSnapshotCommand>("c1", document()));
  commands.push_back(std::make_unique<GetSnapshotCommand>("c2"));
  commands.push_back(std::make_unique<SetSelectionCommand>("c3", sel));
  commands.push_back(std::make_unique<GetSelectionCommand>("c4"));
  commands.push_back(std::make_unique<ToggleInlineFormatCommand>("c5", ProtocolInlineFormat::strike));
  // The header, list and blockquote factories return one class by value, which is then moved to
  // the heap. The three differ in payload, so each needs its own round trip.
  commands.push_back(
      std::make_unique<ToggleBlockFormatCommand>(ToggleBlockFormatCommand::header("c6", ProtocolHeaderLevel::h3)));
  commands.push_back(
      std::make_unique<ToggleBlockFormatCommand>(ToggleBlockFormatCommand::list("c7", ProtocolListType::bullet)));
  commands.push_back(std::make_unique<ToggleBlockFormatCommand>(ToggleBlockFormatCommand::blockquote("c8")));
  commands.push_back(std::make_unique<InsertEmojiCommand>("c9", "smile"));
  commands.push_back(std::make_unique<InsertMentionCommand>("c10", InsertMentionPayload{"7", "&", "Mods", sel}));
  commands.push_back(std::make_unique<InsertChannelCommand>("c11", InsertChannelPayload{"9", "general", {}}));
  commands.push_back(std::make_unique<InsertImageCommand>(
      "c12", InsertImagePayload{"https://cdn.example/a.png", "640", "480", "image/png", 1024, sel}));
  commands.push_back(std::make_unique<InsertVideoCommand>(
      "c13", InsertVideoPayload{"kvl-local-media://v", "1280", "720", "video/mp4", 9, "kvl-local-media://p", 12, {}}));
  // The mps scheme passes the link check that turns javascript away in the refusal cases.
  commands.push_back(std::make_unique<InsertLinkCommand>("c14", InsertLinkPayload{"mps:pages/a", "open", sel}));
  commands.push_back(std::make_unique<InsertDividerCommand>("c15", InsertDividerPayload{}));
  commands.push_back(std::make_unique<IndentCommand>("c16"));
  commands.push_back(std::make_unique<OutdentCommand>("c17"));
  commands.push_back(std::make_unique<GetCaretRectCommand>("c18"));
  commands.push_back(std::make_unique<UndoCommand>("c19"));
  commands.push_back(std::make_unique<RedoCommand>("c20"));
  commands.push_back(std::make_unique<FocusCommand>("c21"));
  commands.push_back(std::make_unique<BlurCommand>("c22"));
  commands.push_back(std::make_unique<OpenLinkFormCommand>("c23"));
  for (const auto& command : commands) {
    auto back = parseBack(encodeProtocolMessage(*command));
    ASSERT_TRUE(back) << command->type();
    // The decoder hands back a pointer to the general message type; the cast proves that the
    // object behind it is a command and gives access to its id.
    auto typed = std::dynamic_pointer_cast<const ProtocolCommand>(back);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->type(), command->type());
    EXPECT_EQ(typed->id(), command->id());
    // Type and id are compared first so that a mismatch there is reported by itself. This last
    // check covers the payload too and prints what was decoded.
    EXPECT_TRUE(back->equals(*command)) << typed->toJson().dump();
  }
}

// An unset optional is left out altogether instead of being written as null, so the blockquote has
// no "value" member while the header has one.
TEST(Commands, OptionalMembersAreWrittenOnlyWhenSet) {
  EXPECT_EQ(ToggleBlockFormatCommand::blockquote("a").payload().dump(), R"({"format":"blockquote"})");
  EXPECT_EQ(ToggleBlockFormatCommand::header("a", ProtocolHeaderLevel::h2).payload().dump(),
            R"({"format":"header","value":2})");
  // The last three members are unset and none of them shows up in the text.
  InsertVideoPayload bare{"kvl-local-media://v", "1", "1", "video/mp4", 1, {}, {}, {}};
  EXPECT_EQ(bare.toJson().dump(),
            R"({"src":"kvl-local-media://v","width":"1","height":"1","mimeType":"video/mp4","fileSize":1})");
  // A selection whose start and end are both 1 is a caret, not a missing selection, so it is still
  // written.
  InsertDividerPayload divider{ProtocolSelection{1, 1}};
  EXPECT_EQ(divider.toJson().dump(), R"({"selection":{"start":1,"end":1}})");
}

// Events are turned into text straight from toJson, without the encoder used for commands, and
// then decoded like text arriving from the page.
TEST(Events, EveryEventRoundTrips) {
  ProtocolEditorState state{
      true, ProtocolSelection{1, 3}, true, false,
      ProtocolEditorFormats{true, false, false, true, ProtocolHeaderLevel::h2, ProtocolListType::ordered, false}};
  RequestPasteMediaPayload paste{"video/mp4", 3, "AAA=", "640", "480", "clip.mp4", true, 4, std::nullopt};
  std::vector<std::unique_ptr<ProtocolEvent>> events;
  events.push_back(std::make_unique<ReadyEvent>());
  events.push_back(std::make_unique<ChangeEvent>(document()));
  // A missing selection must come back as missing. The 0 to 0 selection of the emoji event further
  // down guards the other side: a caret at the very start must not be taken for none.
  events.push_back(std::make_unique<SelectionChangeEvent>(std::nullopt));
  events.push_back(std::make_unique<FocusEvent>());
  events.push_back(std::make_unique<BlurEvent>());
  events.push_back(std::make_unique<TitleFocusEvent>());
  events.push_back(std::make_unique<TitleBlurEvent>());
  events.push_back(std::make_unique<StateChangeEvent>(state));
  events.push_back(std::make_unique<RequestCloseEvent>());
  events.push_back(std::make_unique<RequestEmojiEvent>(ProtocolSelection{0, 0}));
  events.push_back(std::make_unique<RequestMentionEvent>(std::nullopt));
  events.push_back(std::make_unique<RequestChannelEvent>(ProtocolSelection{4, 4}));
  events.push_back(std::make_unique<RequestImageEvent>(std::nullopt));
  events.push_back(std::make_unique<RequestPasteMediaEvent>(paste));
  for (const auto& event : events) {
    auto back = parseBack(event->toJson().dump());
    ASSERT_TRUE(back) << event->type();
    EXPECT_TRUE(back->equals(*event)) << event->type();
  }
  // Index 7 is the StateChangeEvent, counted from zero in the order of the pushes above. Adding an
  // event before it shifts the index; the cast then gives null and the assertion stops the test.
  auto stateBack = std::dynamic_pointer_cast<const StateChangeEvent>(parseBack(events[7]->toJson().dump()));
  ASSERT_TRUE(stateBack);
  // Compares the state as a whole, so a swapped pair of flags shows up here even if it went
  // unnoticed on the wire.
  EXPECT_EQ(stateBack->state(), state);
}

// Parsing the same text twice gives two separate objects, so equality between them can't come from
// a shared pointer.
TEST(Values, SnapshotsEqualByDeepValueAndHashAlike) {
  const std::string text =
      R"({"content":[{"insert":"a","attributes":{"bold":true,"link":"https://x.example"}},{"insert":"\n"}],"title":"T"})";
  auto first = std::dynamic_pointer_cast<const ChangeEvent>(
      parseBack(R"({"version":2,"kind":"event","type":"change","payload":{"snapshot":)" + text + "}}"));
  auto second = std::dynamic_pointer_cast<const ChangeEvent>(
      parseBack(R"({"version":2,"kind":"event","type":"change","payload":{"snapshot":)" + text + "}}"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->snapshot(), second->snapshot());
  EXPECT_EQ(std::hash<RichTextSnapshot>{}(first->snapshot()), std::hash<RichTextSnapshot>{}(second->snapshot()));

  // Member order does not matter, number form does not matter.
  RichTextSnapshot reordered(Json::parse(
      R"({"title":"T","content":[{"attributes":{"link":"https://x.example","bold":true},"insert":"a"},{"insert":"\n"}]})"));
  EXPECT_EQ(reordered, first->snapshot());
  // Equal snapshots have to hash alike, or hashed containers would lose them. Here the members
  // come in another order, so the hash may not depend on it.
  EXPECT_EQ(reordered.hash(), first->snapshot().hash());
  EXPECT_EQ(RichTextSnapshot(Json{{"n", 1}}), RichTextSnapshot(Json{{"n", 1.0}}));
  // 1 and 1.0 compare equal, so the hash may not mix in whether a number is stored as an integer
  // or a float.
  EXPECT_EQ(RichTextSnapshot(Json{{"n", 1}}).hash(), RichTextSnapshot(Json{{"n", 1.0}}).hash());

  // Differs from the first snapshot in one letter of a link, deep inside the attributes, so a
  // comparison that stopped at the upper levels would miss it.
  RichTextSnapshot changed(Json::parse(
      R"({"title":"T","content":[{"insert":"a","attributes":{"bold":true,"link":"https://y.example"}},{"insert":"\n"}]})"));
  EXPECT_NE(changed, first->snapshot());
  EXPECT_EQ(first->snapshot().title(), "T");
  EXPECT_EQ(first->snapshot().content().size(), 2u);
  // Content that is not an array reads as an empty list instead of throwing, so callers can loop
  // over it without checking.
  EXPECT_EQ(RichTextSnapshot(Json{{"content", 3}}).content().size(), 0u);
  // Through fromJson the top level is checked, and an array there is an error.
  EXPECT_THROW(RichTextSnapshot::fromJson(Json::array()), ProtocolFormatError);
}

// The numbers are compared by value, so 10 equals 10.0, yet the written form is kept: 10.5 keeps
// its fraction and 20 comes out as 20, not 20.0.
TEST(Values, CaretRectComparesNumbersAndKeepsTheirForm) {
  const ProtocolCaretRect whole(10, 20, 1, 18);
  const ProtocolCaretRect fraction(10.0, 20, 1, 18);
  EXPECT_EQ(whole, fraction);
  EXPECT_NE(whole, ProtocolCaretRect(10.5, 20, 1, 18));
  EXPECT_EQ(ProtocolCaretRect(10.5, 20, 1, 18).toJson().dump(), R"({"x":10.5,"y":20,"width":1,"height":18})");
}

TEST(Values, ErrorCodesMapBothWays) {
  // Takes the codes to wire text and back. The list is written by hand, so a new code has to be
  // added here as well.
  for (auto code :
       {ProtocolErrorCode::invalidJson, ProtocolErrorCode::invalidMessage, ProtocolErrorCode::unsupportedVersion,
        ProtocolErrorCode::unsupportedCommand, ProtocolErrorCode::invalidPayload, ProtocolErrorCode::editorNotReady,
        ProtocolErrorCode::commandFailed})
    EXPECT_EQ(tryParseErrorCode(wireCode(code)), code);
  // Two texts exist for one code: the snake case form goes over the wire, the other is for people
  // to read. Parsing accepts the first and is strict about case, giving no value for the
  // capitalised spelling.
  EXPECT_EQ(wireCode(ProtocolErrorCode::editorNotReady), "editor_not_ready");
  EXPECT_EQ(codeText(ProtocolErrorCode::editorNotReady), "ProtocolErrorCode.editorNotReady");
  EXPECT_FALSE(tryParseErrorCode("Editor_Not_Ready"));
  // A header level must be a JSON number; the string "2" is turned down although it holds the
  // right digit.
  EXPECT_FALSE(tryParseHeaderLevel(Json("2")));
  EXPECT_EQ(tryParseHeaderLevel(Json(2)), ProtocolHeaderLevel::h2);
}

}  // namespace
}  // namespace korvella::quill
