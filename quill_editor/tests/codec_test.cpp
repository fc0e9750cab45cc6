// Decoding tables: one row per inbound text, with the failure's code and every issue in the order found.
#include <gtest/gtest.h>

#include "quill_editor/protocol/codec.h"

namespace korvella::quill {
namespace {

// Rows are built by position, so the fields keep this order: name, text, code, issues. Reordering
// the three strings would still compile and would quietly change what each table checks.
struct Row {
  // Becomes the last part of the generated test name, as in
  // Commands/Decoding.GivesCodeAndIssuesInOrder/header_4. GoogleTest needs it unique within one
  // table and made of letters, digits and underscores. Two tables may share a name, as
  // selection_null does, because the table's prefix tells them apart.
  std::string name;
  // Passed to the decoder unchanged, so it may be broken JSON such as {nope.
  std::string text;
  // Empty: the text parses.
  std::string code;
  // Full issue texts in the form "[code] path: message". They are compared only when code is set;
  // rows that parse leave the list empty.
  std::vector<std::string> issues;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Row. Without it, a failing row would be printed as raw bytes instead of its name.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// Both arguments are spliced in without escaping. The type lands between quotes, while the payload
// is raw JSON, so a row can pass null or [] as easily as an object. For example, command("bold",
// "{}") gives {"version":2,"kind":"command","id":"a1","type":"bold","payload":{}}.
std::string command(const std::string& type, const std::string& payload) {
  return R"({"version":2,"kind":"command","id":"a1","type":")" + type + R"(","payload":)" + payload + "}";
}
// Has no id, unlike a command: the decoder reports an id on an event as an unknown property, which
// the event_with_id row checks.
std::string event(const std::string& type, const std::string& payload) {
  return R"({"version":2,"kind":"event","type":")" + type + R"(","payload":)" + payload + "}";
}
// The type travels with a successful response because it decides which shape the value must have.
// The value is raw JSON, so a row can pair a type with the wrong shape.
std::string success(const std::string& type, const std::string& value) {
  return R"({"version":2,"kind":"response","id":"a1","type":")" + type + R"(","ok":true,"value":)" + value + "}";
}
// Leaves out the type on purpose: with ok false the decoder treats type as an unknown property, as
// the failure_with_type row shows.
std::string failure(const std::string& error) {
  return R"({"version":2,"kind":"response","id":"a1","ok":false,"error":)" + error + "}";
}
// A change event whose document holds these operations before its final line break.
std::string change(const std::string& ops) {
  // A non-empty ops must end with a comma, since the closing operation is appended straight after
  // it; an empty ops leaves just that closing operation. So {"insert":"a"}, becomes
  // [{"insert":"a"},{"insert":"\n"}], and the row's own operations count from content[0]. Inside
  // the raw literal \n is a backslash and an n, which the JSON parser turns into the line break.
  return event("change", R"({"snapshot":{"content":[)" + ops + R"({"insert":"\n"}]}})");
}
std::string image(const std::string& src) {
  return command("insert_image",
                 R"({"src":")" + src + R"(","width":"640","height":"480","mimeType":"image/png","fileSize":1})");
}
std::string video(const std::string& extra) {
  return command(
      "insert_video",
      R"({"src":"https://cdn.example/v.mp4","width":"640","height":"480","mimeType":"video/mp4","fileSize":1)" + extra +
          "}");
}
// The text is fixed and valid, so the url alone decides the outcome. It is inserted with its
// surrounding spaces, which the link_trimmed_https row depends on.
std::string link(const std::string& url) { return command("insert_link", R"({"url":")" + url + R"(","text":"t"})"); }

// Prefixes that an issue's text starts with, for the two commonest codes. P + "$.payload.x: ..."
// is one whole expected issue. Rows whose issue carries another code, such as unsupportedVersion,
// spell the prefix out.
const std::string P = "[ProtocolErrorCode.invalidPayload] ";
const std::string M = "[ProtocolErrorCode.invalidMessage] ";

// Needs no state of its own; it only ties the Row parameter to TEST_P, so the tables below all run
// the same body.
class Decoding : public ::testing::TestWithParam<Row> {};

TEST_P(Decoding, GivesCodeAndIssuesInOrder) {
  const Row& row = GetParam();
  // Kept in a named variable because the get_if pointers below point into it and would dangle if
  // the result were a temporary.
  auto result = decodeProtocolMessage(row.text);
  if (row.code.empty()) {
    auto* failure = std::get_if<ProtocolParseFailure>(&result);
    // The streamed part is evaluated only when the assertion fails, that is, when failure is not
    // null, so the dereference is never reached for a text that parsed.
    ASSERT_EQ(failure, nullptr) << failure->error.toString();
    return;
  }
  auto* failure = std::get_if<ProtocolParseFailure>(&result);
  // Has to be the fatal form: it leaves the test before the lines below dereference a null
  // pointer.
  ASSERT_NE(failure, nullptr) << "parsed: " << row.text;
  // Rows store the bare code, so the prefix that codeText puts in front is added here. This is the
  // code of the whole error and may differ from the code inside an issue: version_1 expects
  // invalidMessage here but unsupportedVersion in its issue.
  EXPECT_EQ(codeText(failure->error.code), "ProtocolErrorCode." + row.code);
  std::vector<std::string> issues;
  for (const auto& issue : failure->error.issues) issues.push_back(issue.toString());
  // Compares the whole lists, so a missing issue, an extra one or a changed order fails the row. A
  // change to the order in which the decoder runs its checks therefore shows up here.
  EXPECT_EQ(issues, row.issues);
}

INSTANTIATE_TEST_SUITE_P(
    Envelope, Decoding,
    ::testing::Values(
        Row{"not_json",
            "{nope",
            "invalidJson",
            {"[ProtocolErrorCode.invalidJson] $: Protocol message must be valid JSON."}},
        Row{"array", "[]", "invalidMessage", {M + "$: Protocol message must be an object."}},
        Row{"number", "3", "invalidMessage", {M + "$: Protocol message must be an object."}},
        Row{"no_kind", R"({"version":2})", "invalidMessage", {M + "$.kind: Unknown protocol message kind."}},
        Row{"miscased_kind",
            R"({"version":2,"kind":"Command"})",
            "invalidMessage",
            {M + "$.kind: Unknown protocol message kind."}},
        Row{"version_1",
            R"({"version":1,"kind":"command","id":"a","type":"focus","payload":{}})",
            "invalidMessage",
            {"[ProtocolErrorCode.unsupportedVersion] $.version: Protocol version must be 2."}},
        Row{"version_2_0", R"({"version":2.0,"kind":"command","id":"a","type":"focus","payload":{}})", "", {}},
        Row{"unknown_and_missing",
            R"({"version":2,"kind":"command","id":"a","type":"focus","meta":1})",
            "invalidMessage",
            {M + "$.meta: Unknown message property: meta.", M + "$.payload: Missing message property: payload."}},
        Row{"blank_id",
            R"({"version":2,"kind":"command","id":"   ","type":"focus","payload":{}})",
            "invalidMessage",
            {M + "$.id: Request id must be a non-empty string."}},
        Row{"event_with_id",
            R"({"version":2,"kind":"event","id":"a","type":"focus","payload":{}})",
            "invalidMessage",
            {M + "$.id: Unknown message property: id."}},
        Row{"command_type_bold",
            command("bold", "{}"),
            "unsupportedCommand",
            {"[ProtocolErrorCode.unsupportedCommand] $.type: Unsupported editor command."}},
        Row{"event_type_bold", event("bold", "{}"), "invalidMessage", {M + "$.type: Unknown editor event type."}},
        Row{"ok_as_string",
            R"({"version":2,"kind":"response","id":"a","type":"undo","ok":"true","value":{}})",
            "invalidMessage",
            {M + "$.ok: Response ok must be a boolean."}},
        Row{"failure_with_type",
            R"({"version":2,"kind":"response","id":"a","type":"undo","ok":false,"error":{"code":"command_failed","message":"m"}})",
            "invalidMessage",
            {M + "$.type: Unknown message property: type."}}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Values, Decoding,
    ::testing::Values(
        Row{"media_http",
            image("http://cdn.example/a.png"),
            "invalidPayload",
            {P + "$.payload.src: Media src must be an HTTPS or kvl-local-media URI."}},
        Row{"media_https_without_host",
            image("https:///a.png"),
            "invalidPayload",
            {P + "$.payload.src: Media src must be an HTTPS or kvl-local-media URI."}},
        Row{"media_https", image("https://cdn.example/a.png"), "", {}},
        Row{"media_token", image("kvl-local-media://abc"), "", {}},
        Row{"media_token_with_slash",
            image("kvl-local-media://a/b"),
            "invalidPayload",
            {P + "$.payload.src: Media src must be an HTTPS or kvl-local-media URI."}},
        Row{"media_token_in_capitals",
            image("KVL-LOCAL-MEDIA://ABC"),
            "invalidPayload",
            {P + "$.payload.src: Media src must be an HTTPS or kvl-local-media URI."}},
        Row{"media_token_final_newline",
            image(R"(kvl-local-media://abc\n)"),
            "invalidPayload",
            {P + "$.payload.src: Media src must be an HTTPS or kvl-local-media URI."}},
        Row{"media_token_no_break_space",
            image("kvl-local-media://a\u00a0b"),
            "invalidPayload",
            {P + "$.payload.src: Media src must be an HTTPS or kvl-local-media URI."}},
        Row{"link_mp_path_only", link("mp:pages/index"), "", {}},
        Row{"link_bare_mp", link("mp:"), "invalidPayload", {P + "$.payload.url: Link scheme is not allowed."}},
        Row{"link_http_without_host",
            link("http:/just/a/path"),
            "invalidPayload",
            {P + "$.payload.url: Link scheme is not allowed."}},
        Row{"link_trimmed_https", link("  https://example.com/x  "), "", {}},
        Row{"link_javascript",
            link("javascript:alert(1)"),
            "invalidPayload",
            {P + "$.payload.url: Link scheme is not allowed."}},
        Row{"file_size_2_pow_53",
            command(
                "insert_image",
                R"({"src":"kvl-local-media://a","width":"1","height":"1","mimeType":"m","fileSize":9007199254740992})"),
            "invalidPayload",
            {P + "$.payload.fileSize: Media fileSize must be a non-negative integer."}},
        Row{"file_size_max_safe",
            command(
                "insert_image",
                R"({"src":"kvl-local-media://a","width":"1","height":"1","mimeType":"m","fileSize":9007199254740991})"),
            "",
            {}},
        Row{"blank_emoji_id",
            command("insert_emoji", R"({"id":" \u00a0"})"),
            "invalidPayload",
            {P + "$.payload.id: Emoji id must be a non-empty string."}}),
    [](const auto& info) { return info.param.name; });

// A missing member is reported twice: first as missing, then by the check on its value. An empty
// image payload therefore gives ten issues, the five missing ones first. Widths and heights are
// decimal strings without sign or leading zero, so "0" passes while "0640" and "-1" fail. A header
// takes the number 2.0 as 2 but refuses the text "2". For a divider the selection may be left out,
// yet null is refused. In a backwards range such as 5 to 3 the issue is placed on end.
INSTANTIATE_TEST_SUITE_P(
    Commands, Decoding,
    ::testing::Values(
        Row{"empty_payload_member",
            command("get_snapshot", R"({"x":1})"),
            "invalidPayload",
            {P + "$.payload.x: Unknown empty object property: x."}},
        Row{"empty_payload_null",
            command("get_snapshot", "null"),
            "invalidPayload",
            {P + "$.payload: Value must be an empty object."}},
        Row{"payload_not_object",
            command("insert_emoji", "[]"),
            "invalidPayload",
            {P + "$.payload: Command payload must be an object."}},
        Row{"image_without_members",
            command("insert_image", "{}"),
            "invalidPayload",
            {P + "$.payload.src: Missing image payload property: src.",
             P + "$.payload.width: Missing image payload property: width.",
             P + "$.payload.height: Missing image payload property: height.",
             P + "$.payload.mimeType: Missing image payload property: mimeType.",
             P + "$.payload.fileSize: Missing image payload property: fileSize.",
             P + "$.payload.src: Media src must be an HTTPS or kvl-local-media URI.",
             P + "$.payload.width: Media width must be a decimal integer string.",
             P + "$.payload.height: Media height must be a decimal integer string.",
             P + "$.payload.mimeType: Media mimeType must be a non-empty string.",
             P + "$.payload.fileSize: Media fileSize must be a non-negative integer."}},
        Row{"blockquote_with_value",
            command("toggle_block_format", R"({"format":"blockquote","value":true})"),
            "invalidPayload",
            {P + "$.payload.value: Unknown blockquote payload property: value."}},
        Row{"header_4",
            command("toggle_block_format", R"({"format":"header","value":4})"),
            "invalidPayload",
            {P + "$.payload.value: Header value must be 1, 2, or 3."}},
        Row{"header_as_text",
            command("toggle_block_format", R"({"format":"header","value":"2"})"),
            "invalidPayload",
            {P + "$.payload.value: Header value must be 1, 2, or 3."}},
        Row{"header_2_0", command("toggle_block_format", R"({"format":"header","value":2.0})"), "", {}},
        Row{"list_unknown",
            command("toggle_block_format", R"({"format":"list","value":"dash"})"),
            "invalidPayload",
            {P + "$.payload.value: Unknown list value."}},
        Row{"block_unknown",
            command("toggle_block_format", R"({"format":"code","value":1})"),
            "invalidPayload",
            {P + "$.payload.format: Unknown block format."}},
        Row{"inline_miscased",
            command("toggle_inline_format", R"({"format":"Bold"})"),
            "invalidPayload",
            {P + "$.payload.format: Unknown inline format."}},
        Row{"mention_sign",
            command("insert_mention", R"({"id":"1","sign":"@","displayText":"x"})"),
            "invalidPayload",
            {P + R"($.payload.sign: Mention sign must be "!" or "&".)"}},
        Row{"video_width_0640",
            command("insert_video",
                    R"({"src":"kvl-local-media://v","width":"0640","height":"-1","mimeType":"v","fileSize":1})"),
            "invalidPayload",
            {P + "$.payload.width: Media width must be a decimal integer string.",
             P + "$.payload.height: Media height must be a decimal integer string."}},
        Row{"video_width_0",
            command("insert_video",
                    R"({"src":"kvl-local-media://v","width":"0","height":"0","mimeType":"v","fileSize":0})"),
            "",
            {}},
        Row{"video_fractional_duration",
            video(R"(,"duration":1.5)"),
            "invalidPayload",
            {P + "$.payload.duration: Video duration must be a non-negative integer."}},
        Row{"video_http_poster",
            video(R"(,"poster":"http://x/p.png")"),
            "invalidPayload",
            {P + "$.payload.poster: Video poster must be an HTTPS or kvl-local-media URI."}},
        Row{"video_full",
            video(R"(,"poster":"kvl-local-media://p","duration":3,"selection":{"start":0,"end":0})"),
            "",
            {}},
        Row{"divider_null_selection",
            command("insert_divider", R"({"selection":null})"),
            "invalidPayload",
            {P + "$.payload.selection: Selection must be an object."}},
        Row{"divider_empty", command("insert_divider", "{}"), "", {}},
        Row{"selection_backwards",
            command("set_selection", R"({"selection":{"start":5,"end":3}})"),
            "invalidPayload",
            {P + "$.payload.selection.end: Selection end must be an integer greater than or equal to start."}},
        Row{"selection_null",
            command("set_selection", R"({"selection":null})"),
            "invalidPayload",
            {P + "$.payload.selection: Selection must be an object."}},
        Row{"selection_negative_start",
            command("set_selection", R"({"selection":{"start":-1,"end":3}})"),
            "invalidPayload",
            {P + "$.payload.selection.start: Selection start must be a non-negative integer."}}),
    [](const auto& info) { return info.param.name; });

// Paths carry the operation's index, so content[1] is the second operation. A document must end
// with a line break, which is why empty_content and ends_with_image build their event directly
// instead of through change, which would add one. "Hi\n" is accepted as plain text but refused
// once it has attributes, as bold belongs to text and header or list to the line break. Indent
// runs from 1 to 5 and needs a list or blockquote. One bad operation does not stop the scan:
// operation_shapes collects issues from three in a row.
INSTANTIATE_TEST_SUITE_P(
    Documents, Decoding,
    ::testing::Values(
        Row{"smallest", change(""), "", {}},
        Row{"empty_content",
            event("change", R"({"snapshot":{"content":[]}})"),
            "invalidPayload",
            {P + "$.payload.snapshot.content: Delta document must end with a newline."}},
        Row{"ends_with_image",
            event(
                "change",
                R"({"snapshot":{"content":[{"insert":{"image":"kvl-local-media://a"},"attributes":{"width":"1","height":"1","mimeType":"m","fileSize":1}}]}})"),
            "invalidPayload",
            {P + "$.payload.snapshot.content: Delta document must end with a newline."}},
        Row{"text_mixing_newline",
            change(R"({"insert":"Hi\n","attributes":{"bold":true}},)"),
            "invalidPayload",
            {P + "$.payload.snapshot.content[0].insert: Text and newline characters must be split into separate "
                 "operations."}},
        Row{"text_mixing_newline_plain", change(R"({"insert":"Hi\n"},)"), "", {}},
        Row{"two_block_kinds",
            change(R"({"insert":"a"},{"insert":"\n","attributes":{"header":2,"list":"bullet"}},)"),
            "invalidPayload",
            {P + "$.payload.snapshot.content[1].attributes: Header, list and blockquote are mutually exclusive."}},
        Row{"indent_without_list",
            change(R"({"insert":"a"},{"insert":"\n","attributes":{"indent":2}},)"),
            "invalidPayload",
            {P +
             "$.payload.snapshot.content[1].attributes.indent: Indent may only be combined with list or blockquote."}},
        Row{"indent_6",
            change(R"({"insert":"a"},{"insert":"\n","attributes":{"list":"ordered","indent":6}},)"),
            "invalidPayload",
            {P + "$.payload.snapshot.content[1].attributes.indent: Indent must be an integer from 1 to 5."}},
        Row{"bold_false",
            change(R"({"insert":"x","attributes":{"bold":false}},)"),
            "invalidPayload",
            {P + "$.payload.snapshot.content[0].attributes.bold: bold must be true."}},
        Row{"inline_unknown_and_link",
            change(R"({"insert":"x","attributes":{"color":"red","link":"ftp://x"}},)"),
            "invalidPayload",
            {P + "$.payload.snapshot.content[0].attributes.color: Unknown inline attribute: color.",
             P + "$.payload.snapshot.content[0].attributes.link: Link scheme is not allowed."}},
        Row{"dividers", change(R"({"insert":{"divider":"true"}},{"insert":{"divider":true}},)"), "", {}},
        Row{"divider_yes",
            change(R"({"insert":{"divider":"yes"}},)"),
            "invalidPayload",
            {P + R"($.payload.snapshot.content[0].insert.divider: Divider value must be "true".)"}},
        Row{"emoji_extra_key",
            change(R"({"insert":{"emoji":"smile","extra":1}},)"),
            "invalidPayload",
            {P + "$.payload.snapshot.content[0].insert: Embed object must contain exactly one key."}},
        Row{"emoji_with_attributes",
            change(R"({"insert":{"emoji":"smile"},"attributes":{}},)"),
            "invalidPayload",
            {P + "$.payload.snapshot.content[0].attributes: Emoji must not contain attributes."}},
        Row{"image_extra_attribute",
            change(
                R"({"insert":{"image":"https://a.example/i.png"},"attributes":{"width":"640","height":"480","mimeType":"image/png","fileSize":1024,"alt":"x"}},)"),
            "invalidPayload",
            {P + "$.payload.snapshot.content[0].attributes.alt: Unknown image attribute: alt."}},
        Row{"video_with_poster",
            change(
                R"({"insert":{"video":"kvl-local-media://v"},"attributes":{"width":"640","height":"480","mimeType":"video/mp4","fileSize":1024,"poster":"kvl-local-media://p"}},)"),
            "",
            {}},
        Row{"mention_needs_attributes",
            change(R"({"insert":{"mention":"7"}},)"),
            "invalidPayload",
            {P + "$.payload.snapshot.content[0].attributes: Mention attributes are required."}},
        Row{"unknown_embed",
            change(R"({"insert":{"poll":"1"}},)"),
            "invalidPayload",
            {P + "$.payload.snapshot.content[0].insert: Unknown embed: poll."}},
        Row{"document_members",
            event("change",
                  R"({"snapshot":{"v":1,"title":null,"size":"big","theme":"grey","content":[{"insert":"\n"}]}})"),
            "invalidPayload",
            {P + "$.payload.snapshot.v: Unknown snapshot property: v.",
             P + "$.payload.snapshot.title: Title must be a string.",
             P + R"($.payload.snapshot.size: Size must be "medium".)", P + "$.payload.snapshot.theme: Unknown theme."}},
        Row{"operation_shapes",
            change(R"(3,{"attributes":{}},{"insert":5,"retain":1},)"),
            "invalidPayload",
            {P + "$.payload.snapshot.content[0]: Operation must be an object.",
             P + "$.payload.snapshot.content[1].insert: Operation must contain insert.",
             P + "$.payload.snapshot.content[2].retain: Unknown operation property: retain.",
             P + "$.payload.snapshot.content[2].insert: Insert must be a string or embed object."}}),
    [](const auto& info) { return info.param.name; });

// Here a null selection is valid, unlike in commands, but in request_paste_media the member must
// still be present: leaving it out is an issue, while null passes. The fileName and isVideo
// members may be absent, and an empty fileName is accepted. A header format is false or a level
// from 1 to 3, so true is refused although the other formats are plain booleans. In
// ready_version_3 the error's code is invalidPayload while its issue says unsupportedVersion.
INSTANTIATE_TEST_SUITE_P(
    Events, Decoding,
    ::testing::Values(
        Row{"ready", event("ready", R"({"protocol_version":2})"), "", {}},
        Row{"ready_version_3",
            event("ready", R"({"protocol_version":3})"),
            "invalidPayload",
            {"[ProtocolErrorCode.unsupportedVersion] $.payload.protocol_version: Ready event protocol_version must be "
             "2."}},
        Row{"selection_missing_end",
            event("selection_change", R"({"selection":{"start":3}})"),
            "invalidPayload",
            {P + "$.payload.selection.end: Missing selection property: end.",
             P + "$.payload.selection.end: Selection end must be an integer greater than or equal to start."}},
        Row{"selection_null", event("request_emoji", R"({"selection":null})"), "", {}},
        Row{"selection_container_not_object",
            event("request_image", "1"),
            "invalidPayload",
            {P + "$.payload: Selection container must be an object."}},
        Row{"state_header_true",
            event(
                "state_change",
                R"({"state":{"focused":true,"selection":null,"canUndo":false,"canRedo":false,"formats":{"bold":false,"italic":false,"underline":false,"strike":false,"header":true,"list":false,"blockquote":false}}})"),
            "invalidPayload",
            {P + "$.payload.state.formats.header: header must be false, 1, 2, or 3."}},
        Row{"state_bad_members",
            event("state_change",
                  R"({"state":{"focused":1,"selection":null,"canUndo":false,"canRedo":false,"formats":[]}})"),
            "invalidPayload",
            {P + "$.payload.state.focused: focused must be a boolean.",
             P + "$.payload.state.formats: Editor formats must be an object."}},
        Row{"paste_without_selection",
            event("request_paste_media", R"({"mimeType":"image/png","fileSize":3,"dataBase64":"AAA="})"),
            "invalidPayload",
            {P + "$.payload.selection: Missing request_paste_media payload property: selection."}},
        Row{"paste_null_selection",
            event("request_paste_media",
                  R"({"mimeType":"image/png","fileSize":3,"dataBase64":"AAA=","fileName":"","selection":null})"),
            "",
            {}},
        Row{"paste_is_video_text",
            event("request_paste_media",
                  R"({"mimeType":"video/mp4","fileSize":3,"dataBase64":"AAA=","isVideo":"true","selection":null})"),
            "invalidPayload",
            {P + "$.payload.isVideo: isVideo must be a boolean."}},
        Row{"focus_with_data",
            event("focus", R"({"a":1})"),
            "invalidPayload",
            {P + "$.payload.a: Unknown empty object property: a."}}),
    [](const auto& info) { return info.param.name; });

// Paths start at $.value or $.error here instead of $.payload. The type picks the value's shape,
// so a snapshot sent under get_selection is reported as an unknown member, followed by the missing
// selection. A caret rect may be null, but a width of -1 is refused. An error message must be
// non-empty without being trimmed: "" fails and two spaces pass, whereas a request id of spaces is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Responses, Decoding,
    ::testing::Values(
        Row{"undo", success("undo", "{}"), "", {}},
        Row{"undo_with_value",
            success("undo", R"({"done":true})"),
            "invalidPayload",
            {P + "$.value.done: Unknown empty object property: done."}},
        Row{"unknown_type", success("bold", "{}"), "invalidMessage", {M + "$.type: Unknown response type."}},
        Row{"caret_null", success("get_caret_rect", R"({"rect":null})"), "", {}},
        Row{"caret_negative_width",
            success("get_caret_rect", R"({"rect":{"x":1,"y":2,"width":-1,"height":10}})"),
            "invalidPayload",
            {P + "$.value.rect.width: Caret rect width must be >= 0."}},
        Row{"caret_missing_height",
            success("get_caret_rect", R"({"rect":{"x":1,"y":2,"width":1}})"),
            "invalidPayload",
            {P + "$.value.rect.height: Missing caret rect property: height.",
             P + "$.value.rect.height: Caret rect height must be a finite number."}},
        Row{"selection_value_empty",
            success("get_selection", "{}"),
            "invalidPayload",
            {P + "$.value.selection: Missing selection container property: selection."}},
        Row{"snapshot_under_selection_type",
            success("get_selection", R"({"snapshot":{"content":[{"insert":"\n"}]}})"),
            "invalidPayload",
            {P + "$.value.snapshot: Unknown selection container property: snapshot.",
             P + "$.value.selection: Missing selection container property: selection."}},
        Row{"read_value_not_object",
            success("get_snapshot", "[]"),
            "invalidPayload",
            {P + "$.value: Response value must be an object."}},
        Row{"error_unknown_code",
            failure(R"({"code":"timeout","message":"x"})"),
            "invalidPayload",
            {P + "$.error.code: Unknown protocol error code."}},
        Row{"error_empty_message",
            failure(R"({"code":"command_failed","message":""})"),
            "invalidPayload",
            {P + "$.error.message: Error message must be non-empty."}},
        Row{"error_spaces_message", failure(R"({"code":"command_failed","message":"  "})"), "", {}},
        Row{"error_details_object",
            failure(R"({"code":"editor_not_ready","message":"m","details":{"a":[1]}})"),
            "",
            {}},
        Row{"error_extra_member",
            failure(R"({"code":"editor_not_ready","message":"m","stack":"s"})"),
            "invalidPayload",
            {P + "$.error.stack: Unknown response error property: stack."}},
        Row{"error_not_object", failure("null"), "invalidPayload", {P + "$.error: Response error must be an object."}}),
    [](const auto& info) { return info.param.name; });

// Decodes a text that should parse and hands back the message as T, or null after recording a test
// failure. GoogleTest's fatal assertions work only in functions returning void, so this one cannot
// stop its caller; callers have to check the pointer with ASSERT_TRUE before using it.
template <class T>
std::shared_ptr<const T> parsed(const std::string& text) {
  auto result = decodeProtocolMessage(text);
  auto* ok = std::get_if<ProtocolParseSuccess>(&result);
  if (!ok) {
    ADD_FAILURE() << std::get<ProtocolParseFailure>(result).error.toString();
    return nullptr;
  }
  // The cast shares ownership with the decoded message, so the returned pointer stays valid after
  // result is destroyed. It is null when the text decoded to a different message class.
  auto typed = std::dynamic_pointer_cast<const T>(ok->message);
  // Non-fatal, so the null pointer still reaches the caller; the streamed text shows which input
  // gave the wrong class.
  EXPECT_NE(typed, nullptr) << text;
  return typed;
}

// Details set to null and details left out look the same once encoded again, while an object comes
// back unchanged. Code that reads the encoded form must therefore test for the member's presence
// and not expect a null.
TEST(Decoding, FailureDetailsNullAreLeftOutAndObjectsKept) {
  auto withNull =
      parsed<ProtocolFailureResponse>(failure(R"({"code":"editor_not_ready","message":"m","details":null})"));
  ASSERT_TRUE(withNull);
  EXPECT_EQ(withNull->error().code, ProtocolErrorCode::editorNotReady);
  EXPECT_FALSE(withNull->toJson()["error"].contains("details"));
  auto withObject =
      parsed<ProtocolFailureResponse>(failure(R"({"code":"command_failed","message":"m","details":{"a":1}})"));
  ASSERT_TRUE(withObject);
  EXPECT_EQ(withObject->toJson()["error"]["details"], Json({{"a", 1}}));
}

// An accessor gives an empty result in two cases: the value holds null, or the response is of
// another type. Callers can thus try an accessor without first checking the type, but cannot tell
// the two cases apart from its result alone.
TEST(Decoding, AccessorsGiveNothingForNullOrOtherType) {
  auto rect = parsed<ProtocolSuccessResponse>(success("get_caret_rect", R"({"rect":null})"));
  ASSERT_TRUE(rect);
  EXPECT_FALSE(rect->caretRectOrNull());
  auto selection = parsed<ProtocolSuccessResponse>(success("get_selection", R"({"selection":{"start":4,"end":4}})"));
  ASSERT_TRUE(selection);
  // An empty range, with start equal to end, is a real selection and must not be read as none. The
  // parentheses around ProtocolSelection{4, 4} keep the macro from splitting its arguments at the
  // comma inside the braces.
  EXPECT_EQ(selection->selectionOrNull(), (ProtocolSelection{4, 4}));
  EXPECT_FALSE(selection->snapshotOrNull());
  EXPECT_FALSE(selection->caretRectOrNull());
}

// JSON has a single number type, so a sender may write whole numbers as 3.0, 2e0 or -0.0. The
// typed fields must hold 3, 2 and 0, and the message must encode them as integers too.
TEST(Decoding, WholeFloatsBecomeIntegersInTheTypedMessage) {
  auto ok = parsed<RequestPasteMediaEvent>(event(
      "request_paste_media",
      R"({"mimeType":"video/mp4","fileSize":3.0,"dataBase64":"AAA=","isVideo":true,"duration":2e0,"selection":{"start":-0.0,"end":1.0}})"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->data().fileSize, 3);
  EXPECT_EQ(ok->data().duration, 2);
  EXPECT_TRUE(ok->data().isVideo);
  EXPECT_EQ(ok->data().selection, (ProtocolSelection{0, 1}));
  // Compared as text because 0 and -0.0 are equal as numbers; only the encoded form shows whether
  // a fraction or a minus sign survived. It also fixes start before end.
  EXPECT_EQ(ok->toJson()["payload"]["selection"].dump(), R"({"start":0,"end":1})");
}

// With 200000 arrays inside one another, code that calls itself once per level could use up the
// call stack. Parsing, converting the numbers and freeing the message all meet this depth here, so
// a recursive step added to any of them is likely to crash this test.
TEST(Decoding, DeeplyNestedDetailsNeitherOverflowNorLoseWholeFloats) {
  std::string details(200000, '[');
  details += "2.0";
  details.append(200000, ']');
  auto deep =
      parsed<ProtocolFailureResponse>(failure(R"({"code":"command_failed","message":"m","details":)" + details + "}"));
  ASSERT_TRUE(deep);
  // Walks down with a loop for the same reason, moving a pointer instead of copying the nested
  // value at each level. Each array holds exactly one element, so front() is valid until the
  // number at the bottom is reached.
  const Json* inner = &deep->error().details;
  while (inner->is_array()) inner = &inner->front();
  // The innermost 2.0 has to have become an integer, which shows that the conversion reaches the
  // deepest level and does not stop at some limit.
  EXPECT_TRUE(inner->is_number_integer());
}

// Fixes the full text of an error: its code, its summary, then the issues in brackets, joined by a
// comma and a space. The input has the same two problems as the unknown_and_missing row, so their
// order matches that row.
TEST(Decoding, ParseErrorTextListsIssues) {
  auto result = decodeProtocolMessage(R"({"version":2,"kind":"command","id":"a","type":"focus","meta":1})");
  // If the text parsed after all, std::get would throw std::bad_variant_access, and GoogleTest
  // would report that as a failure of this test.
  EXPECT_EQ(std::get<ProtocolParseFailure>(result).error.toString(),
            "ProtocolParseError(ProtocolErrorCode.invalidMessage, Invalid command envelope., issues: "
            "[[ProtocolErrorCode.invalidMessage] $.meta: Unknown message property: meta., "
            "[ProtocolErrorCode.invalidMessage] $.payload: Missing message property: payload.])");
}

}  // namespace
}  // namespace korvella::quill
