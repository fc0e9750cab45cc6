// The editor page as the composer runs it: driven only through the protocol (commands in, events and responses
// out) and real input in the page, with every message checked by the host's codec on the way.
#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtTest/QTest>

#include <set>

#include "tools/testing/screenshots.h"

#include "quill_editor/tests/editor_page.h"

namespace korvella::quill::testing {
namespace {

const QString kImageUuid = QStringLiteral("5b0c1f1e-8d2a-4c7e-9a51-0f3e2d4c6b7a");
const QString kVideoUuid = QStringLiteral("9e7d6c5b-4a39-4281-b706-f5e4d3c2b1a0");

// Builds one insert op. The attributes key is left out when there are none, because the tests
// compare whole documents: an op holding "attributes": null would not equal the plain op that
// comes back in a snapshot.
Json text(std::string s, Json attributes = nullptr) {
  Json op = {{"insert", std::move(s)}};
  if (!attributes.is_null()) op["attributes"] = std::move(attributes);
  return op;
}
// An embed's insert is an object with a single key, the kind, where text has a string.
// embed("emoji", "smile") gives {"insert": {"emoji": "smile"}}, and the tests tell the two apart
// by whether insert is a string.
Json embed(std::string kind, Json value, Json attributes = nullptr) {
  Json op = {{"insert", {{std::move(kind), std::move(value)}}}};
  if (!attributes.is_null()) op["attributes"] = std::move(attributes);
  return op;
}

// A document with every block kind, inline format and embed.
Json everyKindDocument() {
  // Width and height are strings while fileSize is a number. The round trip is compared exactly,
  // so "64" and 64 would count as different.
  const Json image = {{"width", "64"}, {"height", "48"}, {"mimeType", "image/png"}, {"fileSize", 2048}};
  // The ops are written in the form in which a snapshot returns them. Neighbouring text with equal
  // attributes is one op, as in "\nfirst", and a line's block format sits on its newline op. The
  // video and its newline must stay the last two ops, since the screenshot test cuts them off by
  // position.
  return {
      {"title", "Trip notes"},
      {"content", Json::array({
                      text("Heading"),
                      text("\n", {{"header", 1}}),
                      text("Section"),
                      text("\n", {{"header", 2}}),
                      text("Detail"),
                      text("\n", {{"header", 3}}),
                      text("bold", {{"bold", true}}),
                      text(" "),
                      text("slanted", {{"italic", true}}),
                      text(" "),
                      text("under", {{"underline", true}}),
                      text(" "),
                      text("gone", {{"strike", true}}),
                      text(" "),
                      text("site", {{"link", "https://example.com/a"}}),
                      text(" "),
                      text("app", {{"link", "mp://app/page"}}),
                      text("\nfirst"),
                      text("\n", {{"list", "ordered"}}),
                      text("nested"),
                      text("\n", {{"list", "ordered"}, {"indent", 1}}),
                      text("point"),
                      text("\n", {{"list", "bullet"}}),
                      text("said"),
                      text("\n", {{"blockquote", true}}),
                      text("said deeper"),
                      text("\n", {{"blockquote", true}, {"indent", 2}}),
                      text("hi "),
                      embed("mention", "u1", {{"sign", "!"}, {"displayText", "Alice"}}),
                      text(" and "),
                      embed("mention", "r1", {{"sign", "&"}, {"displayText", "Mods"}}),
                      text(" in "),
                      embed("channel", "c1", {{"displayText", "general"}}),
                      text(" "),
                      embed("emoji", "smile"),
                      text("\n"),
                      embed("divider", "true"),
                      text("\n"),
                      embed("image", "kvl-local-media://" + kImageUuid.toStdString(), image),
                      text("\n"),
                      embed("video", "kvl-local-media://" + kVideoUuid.toStdString(),
                            {{"width", "640"},
                             {"height", "360"},
                             {"mimeType", "video/mp4"},
                             {"fileSize", 4096},
                             {"poster", "kvl-local-media://" + kImageUuid.toStdString()},
                             {"duration", 12}}),
                      text("\n"),
                  })},
  };
}

class EditorPageTest : public ::testing::Test {
 protected:
  // The media are registered before the load so that the server has them whenever the page asks.
  // The fatal assertion matters: when the load fails, gtest skips the test body instead of running
  // it against a page that is not ready.
  void SetUp() override {
    session = std::make_unique<EditorPageSession>();
    session->media.insert(kImageUuid, {pngBytes(64, 48), QStringLiteral("image/png")});
    session->media.insert(kVideoUuid, {QByteArray(4096, 'v'), QStringLiteral("video/mp4")});
    ASSERT_TRUE(session->load()) << session->consoleErrors.join(QLatin1Char('\n')).toStdString();
  }
  // These checks end each fixture test, so a test can fail here although its own expectations
  // held: a message the codec refuses, an envelope that fails its check or one line on the page's
  // console is enough.
  void TearDown() override {
    EXPECT_TRUE(session->bridge()->codecFailures.isEmpty());
    EXPECT_EQ(session->bridge()->refused, 0);
    EXPECT_TRUE(session->consoleErrors.isEmpty()) << session->consoleErrors.join(QLatin1Char('\n')).toStdString();
  }

  // Index the next message will get. Take it before the action under test, because the page's
  // messages can arrive while js() or a command is still waiting, and a mark taken afterwards
  // would skip them.
  std::size_t mark() const { return session->bridge()->messages.size(); }
  // For commands that must succeed; use session->command() directly where a refusal is expected.
  // The check is not fatal: a refused command records a failure and yields an empty object, so a
  // lookup such as ["snapshot"] on the result gives null and the test goes on.
  Json ok(std::string_view type, Json payload = Json::object()) {
    const Json response = session->command(type, std::move(payload));
    EXPECT_EQ(response.value("ok", false), true) << type << ": " << response.dump();
    return response.value("value", Json::object());
  }
  Json snapshot() { return ok("get_snapshot")["snapshot"]; }
  void setContent(Json content) { ok("set_snapshot", {{"snapshot", {{"content", std::move(content)}}}}); }
  // Equal start and end place a bare caret. Positions are UTF-16 units with an embed counting as
  // one, so they are not byte offsets into the std::string text.
  void select(int start, int end) { ok("set_selection", {{"selection", {{"start", start}, {"end", end}}}}); }
  // Real editing input at the caret, as typing produces it.
  void type(const QString& chars) {
    // The text goes to whatever has the focus, body or title, so focus the target first. It is
    // placed unescaped between single quotes in the script and must hold no quote, backslash or
    // line break.
    session->js(QStringLiteral("document.execCommand('insertText', false, '%1')").arg(chars));
  }
  // Waits for the first change after the mark, then takes the newest one received by then, since
  // one action may report several. The result is the whole snapshot, or null when no change came
  // in time, which callers assert before indexing.
  Json lastChange(std::size_t from) {
    Json found;
    session->waitFor([&](const Json& m) { return m.value("type", "") == "change"; }, from);
    for (std::size_t i = from; i < session->bridge()->messages.size(); ++i) {
      if (session->bridge()->messages[i].value("type", "") == "change") found = session->bridge()->messages[i];
    }
    return found.is_null() ? found : found["payload"]["snapshot"];
  }
  // Unlike lastChange this does not wait and looks at all messages since the load. Call it after
  // waiting for the state in question, or it returns an older one, or null if there was none.
  Json lastState() {
    Json found;
    for (const auto& m : session->bridge()->messages) {
      if (m.value("type", "") == "state_change") found = m["payload"]["state"];
    }
    return found;
  }

  // gtest builds a new fixture object for each test, so each one has its own page, server and
  // message list, and message indexes start again.
  std::unique_ptr<EditorPageSession> session;
};

TEST_F(EditorPageTest, EveryCommandIsAnsweredOnceWithItsIdAndTypeAcrossAScriptedSession) {
  const std::string token = "kvl-local-media://" + kImageUuid.toStdString();
  const Json sel = {{"start", 0}, {"end", 0}};
  // The order carries state: the text and caret exist before the formats, the list is set before
  // indent, and undo comes before redo so that there is something to redo.
  const std::vector<std::pair<std::string, Json>> commands = {
      {"set_snapshot", {{"snapshot", {{"title", "T"}, {"content", Json::array({text("start here\n")})}}}}},
      {"focus", Json::object()},
      {"set_selection", {{"selection", {{"start", 5}, {"end", 5}}}}},
      {"get_selection", Json::object()},
      {"toggle_inline_format", {{"format", "bold"}}},
      {"toggle_block_format", {{"format", "list"}, {"value", "bullet"}}},
      {"indent", Json::object()},
      {"outdent", Json::object()},
      {"insert_emoji", {{"id", "smile"}}},
      {"insert_mention", {{"id", "u1"}, {"sign", "!"}, {"displayText", "Alice"}, {"selection", sel}}},
      {"insert_channel", {{"id", "c1"}, {"displayText", "general"}}},
      {"insert_image",
       {{"src", token}, {"width", "64"}, {"height", "48"}, {"mimeType", "image/png"}, {"fileSize", 10}}},
      {"insert_video",
       {{"src", "kvl-local-media://" + kVideoUuid.toStdString()},
        {"width", "640"},
        {"height", "360"},
        {"mimeType", "video/mp4"},
        {"fileSize", 4096},
        {"duration", 3}}},
      {"insert_link", {{"url", "https://example.com"}, {"text", "example"}}},
      {"insert_divider", Json::object()},
      {"get_caret_rect", Json::object()},
      {"undo", Json::object()},
      {"redo", Json::object()},
      {"open_link_form", Json::object()},
      {"get_snapshot", Json::object()},
      {"blur", Json::object()},
  };
  std::set<std::string> types;
  for (const auto& [type, payload] : commands) {
    types.insert(type);
    ok(type, payload);
  }
  // The set drops duplicates, so 21 means that the 21 entries above are all of different types. A
  // command added to the list has to raise this number too.
  EXPECT_EQ(types.size(), 21u);
  // Typing, a paste and undo in the same session.
  ok("focus");
  type(QStringLiteral("more"));
  // The paste is a scripted event with its own DataTransfer, so the system clipboard is not
  // involved. Browsers give such an event no default action: text gets in only if the page's own
  // paste handler reads the data.
  session->js(QStringLiteral(
      "var d = new DataTransfer(); d.setData('text/html', '<b>pasted</b>'); d.setData('text/plain', 'pasted');"
      "document.querySelector('.ql-editor').dispatchEvent(new ClipboardEvent('paste', {clipboardData: d, "
      "bubbles: true, cancelable: true}))"));
  ok("undo");

  // Refused commands still get exactly one answer each.
  const Json unknown = session->command("make_coffee");
  // These three go through command() because ok() would report their refusal as a failure. Their
  // ids are counted with the others below.
  EXPECT_EQ(unknown["ok"], false);
  EXPECT_EQ(unknown["error"]["code"], "unsupported_command");
  const Json badLink = session->command("insert_link", {{"url", "javascript:alert(1)"}, {"text", "x"}});
  EXPECT_EQ(badLink["error"]["code"], "invalid_payload");
  // The range is well formed but ends far beyond this short document. It must be refused, not
  // clamped to the end.
  const Json outside = session->command("set_selection", {{"selection", {{"start", 0}, {"end", 9999}}}});
  EXPECT_EQ(outside["error"]["code"], "invalid_payload");

  // A second answer to some command can't be waited for, as it should not exist. The fixed pause
  // gives a late one time to show up before the count.
  QTest::qWait(300);
  std::map<std::string, int> answers;
  int ready = 0;
  for (const auto& m : session->bridge()->messages) {
    if (m.value("kind", "") == "response") {
      ++answers[m["id"]];
      // Refused answers are left out of the type check, as "make_coffee" is not among the types
      // sent.
      if (m["ok"] == true) EXPECT_TRUE(types.count(m["type"])) << m.dump();
    }
    if (m.value("type", "") == "ready") ++ready;
  }
  EXPECT_EQ(ready, 1);
  for (const auto& [id, count] : answers) EXPECT_EQ(count, 1) << id;
  // The 5 are the extra focus and undo plus the three refused commands, which makes 21 + 5 = 26
  // ids. Typing and pasting run through js() and add none. With the count of 1 per id above, this
  // rules out both missing and doubled answers.
  EXPECT_EQ(answers.size(), commands.size() + 5);
}

TEST_F(EditorPageTest, TypingChangesTheBodyAndTheTitle) {
  ok("focus");
  auto from = mark();
  type(QStringLiteral("hello"));
  Json change = lastChange(from);
  ASSERT_FALSE(change.is_null());
  // The body was empty at the start, yet the content ends in a newline: the last line always
  // carries its own, so expected documents must include it.
  EXPECT_EQ(change["content"], Json::array({text("hello\n")}));

  // A new mark is needed here, or the change from typing in the body would pass for the one from
  // the title.
  from = mark();
  session->js(QStringLiteral("document.querySelector('.qv-webview-title-input').focus()"));
  EXPECT_FALSE(session->waitForEvent("title_focus", from).is_null());
  type(QStringLiteral("Plans"));
  change = lastChange(from);
  ASSERT_FALSE(change.is_null());
  EXPECT_EQ(change["title"], "Plans");
  // A change carries title and body together, so an edit of the title must report the body as it
  // stands.
  EXPECT_EQ(change["content"], Json::array({text("hello\n")}));
}

TEST_F(EditorPageTest, EachToggleTwiceGivesThePlainLineBack) {
  const std::vector<std::pair<std::string, Json>> toggles = {
      {"toggle_inline_format", {{"format", "bold"}}},
      {"toggle_block_format", {{"format", "header"}, {"value", 2}}},
      {"toggle_block_format", {{"format", "list"}, {"value", "ordered"}}},
      {"toggle_block_format", {{"format", "blockquote"}}},
  };
  const Json plain = Json::array({text("a line\n")});
  for (const auto& [type, payload] : toggles) {
    // Setting the line anew for each toggle keeps a format left behind by one case out of the
    // next.
    setContent(plain);
    // 0 to 6 covers "a line" without its newline. The block toggles still have to reach the
    // newline op, where a line's format is kept.
    select(0, 6);
    ok(type, payload);
    // Without this check a toggle that does nothing would pass, as the line would also be plain
    // after the second call.
    EXPECT_NE(snapshot()["content"], plain) << payload.dump();
    ok(type, payload);
    EXPECT_EQ(snapshot()["content"], plain) << payload.dump();
  }
}

// Indent and outdent change the caret's own list line (a bare caret, as after a tap on the toolbar), stop at 5 and 0,
// and leave a plain line alone.
TEST_F(EditorPageTest, IndentAndOutdentMoveTheCaretsListLine) {
  // Positions: "item" is 0 to 3 with its newline at 4, "plain" is 5 to 9. The caret at 2 is
  // therefore in the list line and the one at 7 in the plain line. content[1] is the newline op
  // that holds the list format.
  const Json list = Json::array({text("item"), text("\n", {{"list", "bullet"}}), text("plain\n")});
  setContent(list);
  select(2, 2);
  ok("indent");
  EXPECT_EQ(snapshot()["content"][1], text("\n", {{"list", "bullet"}, {"indent", 1}}));
  // The line is already at 1, so six more would make 7 without the limit of 5.
  for (int i = 0; i < 6; ++i) ok("indent");
  EXPECT_EQ(snapshot()["content"][1], text("\n", {{"list", "bullet"}, {"indent", 5}}));
  // Five steps lead from 5 to 0 and the sixth must change nothing. At 0 the indent key has to be
  // gone, not 0, or the content would differ from the original list.
  for (int i = 0; i < 6; ++i) ok("outdent");
  EXPECT_EQ(snapshot()["content"], list);
  select(7, 7);
  ok("indent");
  EXPECT_EQ(snapshot()["content"], list);
}

TEST_F(EditorPageTest, StateFormatsFollowTheCaret) {
  // Positions: "Head" starts at 0, "bold" at 5, " x" at 9, "item" at 12 and "said" at 17, counting
  // each newline as one. The carets at 2, 7, 14 and 19 thus fall inside the four formatted
  // stretches.
  setContent(Json::array({text("Head"), text("\n", {{"header", 2}}), text("bold", {{"bold", true}}), text(" x\nitem"),
                          text("\n", {{"list", "bullet"}}), text("said"), text("\n", {{"blockquote", true}})}));
  ok("focus");
  struct Case {
    int at;
    const char* key;
    Json value;
  };
  for (const Case& c :
       {Case{2, "header", 2}, Case{7, "bold", true}, Case{14, "list", "bullet"}, Case{19, "blockquote", true}}) {
    select(c.at, c.at);
    // The wait looks from the first message on. That is enough because the four positions differ,
    // so a state left from an earlier case can't match. The is_object test comes first since a
    // state may have no selection to index.
    session->waitFor([&](const Json& m) {
      return m.value("type", "") == "state_change" && m["payload"]["state"]["selection"].is_object() &&
             m["payload"]["state"]["selection"]["start"] == c.at;
    });
    const Json formats = lastState()["formats"];
    EXPECT_EQ(formats[c.key], c.value) << c.at << " " << formats.dump();
    // A header or list that is off must be reported as false; a missing key would read as null and
    // fail.
    for (const char* other : {"header", "list"}) {
      if (std::string(other) != c.key) EXPECT_EQ(formats[other], false) << c.at;
    }
  }
}

TEST_F(EditorPageTest, EveryKindOfDocumentComesBackEqual) {
  const Json document = everyKindDocument();
  ok("set_snapshot", {{"snapshot", document}});
  // The whole snapshot is compared, title included, so a lost attribute, a changed value type or a
  // split op shows up here.
  EXPECT_EQ(snapshot(), document);
  // The media of local tokens come from the page's own origin; nothing else is fetched.
  EXPECT_TRUE(QTest::qWaitFor([&] { return session->serverPaths.contains("/__qv_media__/" + kImageUuid); }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return session->serverPaths.contains("/__qv_media__/" + kVideoUuid); }, 10000));
  // The slash after the origin is part of the check: without it an origin ending in port 4000
  // would also match a URL on port 40001.
  for (const QString& url : session->requests()->urls)
    EXPECT_TRUE(url.startsWith(session->origin() + '/')) << url.toStdString();
}

TEST_F(EditorPageTest, PositionsCountAnEmbedOnceAndASurrogatePairTwice) {
  // The emoji embed takes position 0 to 1. The character after it is four bytes in UTF-8 but a
  // surrogate pair in UTF-16, so it takes two positions.
  setContent(Json::array({embed("emoji", "smile"), text("\xF0\x9F\x98\x80\n")}));
  ok("focus");
  select(1, 1);
  type(QStringLiteral("x"));
  EXPECT_EQ(snapshot()["content"][1], text("x\xF0\x9F\x98\x80\n"));
  // 1 for the embed, 1 for the typed x and 2 for the pair put position 4 right behind the pair.
  // Typing y there moves the caret to 5, as checked below. Counting the pair once would put y
  // after the newline or be refused.
  select(4, 4);
  type(QStringLiteral("y"));
  EXPECT_EQ(snapshot()["content"][1], text("x\xF0\x9F\x98\x80y\n"));
  EXPECT_EQ(ok("get_selection")["selection"], (Json{{"start", 5}, {"end", 5}}));
}

TEST_F(EditorPageTest, PastedHtmlKeepsOnlyTheAllowedFormats) {
  ok("focus");
  const auto from = mark();
  session->js(QStringLiteral(
      "var d = new DataTransfer();"
      "d.setData('text/html', '<p style=\"color:red;font-size:30px\"><span style=\"font-family:serif;"
      "background:yellow\">colour</span> <b>strong</b> <sub>low</sub></p><h4>Fourth</h4>"
      "<pre class=\"ql-syntax\">code()</pre><p style=\"text-align:center\">middle</p>"
      "<ul><li data-list=\"checked\">done</li></ul><img src=\"data:image/png;base64,iVBORw0KGgo=\">"
      "<img src=\"http://example.com/x.png\">');"
      "d.setData('text/plain', 'colour strong');"
      "document.querySelector('.ql-editor').dispatchEvent(new ClipboardEvent('paste', {clipboardData: d, "
      "bubbles: true, cancelable: true}))"));
  const Json change = lastChange(from);
  ASSERT_FALSE(change.is_null());
  std::string all;
  for (const Json& op : change["content"]) {
    // Both images in the pasted HTML must vanish, the inline data one as well as the remote one.
    ASSERT_TRUE(op["insert"].is_string()) << "no embed may come from a paste: " << op.dump();
    all += op["insert"].get<std::string>();
    const Json attributes = op.value("attributes", Json::object());
    for (const auto& [key, value] : attributes.items()) {
      // The sub, h4, pre, colour, font and alignment of the input leave no attribute behind, and a
      // checked item becomes a plain bullet.
      EXPECT_TRUE(key == "bold" || key == "list") << op.dump();
      if (key == "list") EXPECT_EQ(value, "bullet");
    }
  }
  // Formats are dropped but their text is kept, including text from blocks that lose their kind.
  for (const char* kept : {"colour", "strong", "Fourth", "code()", "middle", "done"}) {
    EXPECT_NE(all.find(kept), std::string::npos) << kept << " in " << all;
  }
  // The log also records requests that were blocked, so this shows that the page did not even try
  // to fetch the remote picture.
  for (const QString& url : session->requests()->urls) EXPECT_FALSE(url.contains("example.com")) << url.toStdString();
}

TEST_F(EditorPageTest, APastedPictureGoesToTheHostWithItsBytesAndSize) {
  setContent(Json::array({text("ab\n")}));
  ok("focus");
  // A caret at 1 rather than 0 lets the check on the selection tell the real caret from a default.
  select(1, 1);
  const QByteArray png = pngBytes(40, 30);
  const auto from = mark();
  // The PNG travels into the script as base64 and is rebuilt byte by byte into a File, so the
  // bytes in the request can be compared with the original.
  session->js(QStringLiteral("var b = Uint8Array.from(atob('%1'), function (c) { return c.charCodeAt(0); });"
                             "var d = new DataTransfer(); d.items.add(new File([b], 'pic.png', {type: 'image/png'}));"
                             "document.querySelector('.ql-editor').dispatchEvent(new ClipboardEvent('paste', "
                             "{clipboardData: d, bubbles: true, cancelable: true}))")
                  .arg(QString::fromLatin1(png.toBase64())));
  const Json request = session->waitForEvent("request_paste_media", from);
  ASSERT_FALSE(request.is_null());
  const Json& p = request["payload"];
  EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(p["dataBase64"])), png);
  EXPECT_EQ(p["mimeType"], "image/png");
  EXPECT_EQ(p["fileSize"], png.size());
  EXPECT_EQ(p["width"], "40");
  EXPECT_EQ(p["height"], "30");
  EXPECT_EQ(p["fileName"], "pic.png");
  EXPECT_EQ(p["selection"], (Json{{"start", 1}, {"end", 1}}));
  // For a picture the key is absent altogether, not false.
  EXPECT_FALSE(p.contains("isVideo"));
  // The document itself is untouched until the host inserts the registered media.
  EXPECT_EQ(snapshot()["content"], Json::array({text("ab\n")}));
}

TEST_F(EditorPageTest, DroppedTextGoesInAsAPasteAndADroppedVideoToTheHost) {
  setContent(Json::array({text("ab\n")}));
  ok("focus");
  auto from = mark();
  // The drop point is worked out from the first paragraph: one pixel inside its left edge and at
  // half its height, which lies before the "a". The dropped text must therefore precede "ab".
  session->js(QStringLiteral(
      "var d = new DataTransfer(); d.setData('text/html', '<i style=\"color:red\">dropped</i><img src=\"http://"
      "example.com/t.png\">'); var r = document.querySelector('.ql-editor p').getBoundingClientRect();"
      "document.querySelector('.ql-editor').dispatchEvent(new DragEvent('drop', {dataTransfer: d, bubbles: true, "
      "cancelable: true, clientX: r.left + 1, clientY: r.top + r.height / 2}))"));
  const Json change = lastChange(from);
  ASSERT_FALSE(change.is_null());
  EXPECT_EQ(change["content"], Json::array({text("dropped", {{"italic", true}}), text("ab\n")}));

  from = mark();
  // The 64 zero bytes are no playable video, so the request has to come from the file's declared
  // type and can't depend on decoding it.
  session->js(QStringLiteral(
      "var d = new DataTransfer(); d.items.add(new File([new Uint8Array(64)], 'clip.mp4', {type: 'video/mp4'}));"
      "document.querySelector('.ql-editor').dispatchEvent(new DragEvent('drop', {dataTransfer: d, bubbles: true, "
      "cancelable: true, clientX: 20, clientY: 120}))"));
  const Json request = session->waitForEvent("request_paste_media", from);
  ASSERT_FALSE(request.is_null());
  EXPECT_EQ(request["payload"]["isVideo"], true);
  EXPECT_EQ(request["payload"]["mimeType"], "video/mp4");
  EXPECT_EQ(request["payload"]["fileSize"], 64);
}

TEST_F(EditorPageTest, FocusBlurTitleFocusAndTheCaretRect) {
  setContent(Json::array({text("caret here\n")}));
  auto from = mark();
  ok("focus");
  EXPECT_FALSE(session->waitForEvent("focus", from).is_null());
  select(5, 5);
  const Json rect = ok("get_caret_rect")["rect"];
  ASSERT_TRUE(rect.is_object()) << rect.dump();
  const double width = session->js(QStringLiteral("window.innerWidth")).toDouble();
  const double height = session->js(QStringLiteral("window.innerHeight")).toDouble();
  // get<double>() throws on a value that is not a number, so the type is asserted before the
  // comparisons.
  for (const char* key : {"x", "y", "width", "height"}) ASSERT_TRUE(rect[key].is_number()) << key;
  EXPECT_GE(rect["x"].get<double>(), 0);
  EXPECT_LE(rect["x"].get<double>(), width);
  EXPECT_GE(rect["y"].get<double>(), 0);
  // The caret's lower edge must be within the window too, which makes the rectangle one in
  // viewport coordinates. Only the height has to be above zero.
  EXPECT_LE(rect["y"].get<double>() + rect["height"].get<double>(), height);
  EXPECT_GT(rect["height"].get<double>(), 0);

  from = mark();
  ok("blur");
  EXPECT_FALSE(session->waitForEvent("blur", from).is_null());
  from = mark();
  session->js(QStringLiteral("document.querySelector('.qv-webview-title-input').focus()"));
  EXPECT_FALSE(session->waitForEvent("title_focus", from).is_null());
  from = mark();
  ok("focus");
  // Both waits start from the same mark, so title_blur and focus must both come but may arrive in
  // either order.
  EXPECT_FALSE(session->waitForEvent("title_blur", from).is_null());
  EXPECT_FALSE(session->waitForEvent("focus", from).is_null());
}

TEST_F(EditorPageTest, TheLinkFormTakesOnlyAllowedAddresses) {
  setContent(Json::array({text("see this\n")}));
  ok("focus");
  select(4, 8);
  ok("open_link_form");
  // Sets the field and presses Enter without an input event, so the form has to read the value at
  // the moment of the key press.
  const auto submit = [&](const QString& url) {
    session->js(QStringLiteral("var i = document.querySelector('.qv-link-form input'); i.value = '%1';"
                               "i.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}))")
                    .arg(url));
  };
  submit(QStringLiteral("javascript:alert(1)"));
  // A refused address leaves the form open and the text unlinked. The next submit relies on that,
  // as it uses the same form without opening it again.
  EXPECT_FALSE(session->js(QStringLiteral("document.querySelector('.qv-link-form').hidden")).toBool());
  EXPECT_EQ(snapshot()["content"], Json::array({text("see this\n")}));
  submit(QStringLiteral("https://example.com/x"));
  EXPECT_TRUE(session->js(QStringLiteral("document.querySelector('.qv-link-form').hidden")).toBool());
  // The link covers positions 4 to 8, the selection held when the form was opened, and so splits
  // the line into three ops.
  EXPECT_EQ(snapshot()["content"],
            Json::array({text("see "), text("this", {{"link", "https://example.com/x"}}), text("\n")}));
}

TEST_F(EditorPageTest, WakingKeepsTheTitleFocusWhenAsked) {
  session->js(QStringLiteral("document.querySelector('.qv-webview-title-input').focus()"));
  ASSERT_FALSE(session->waitForEvent("title_focus").is_null());
  session->js(QStringLiteral("document.querySelector('.qv-webview-title-input').blur()"));
  ASSERT_FALSE(session->waitForEvent("title_blur").is_null());
  // Taken after the blur, so the title_focus from the start of the test can't satisfy the last
  // check.
  const auto from = mark();
  session->js(QStringLiteral(
      "window.__QV_RICHTEXT_WAKE_EDITING_SESSION__ && window.__QV_RICHTEXT_WAKE_EDITING_SESSION__(true);"));
  EXPECT_FALSE(session->waitForEvent("title_focus", from).is_null());
}

TEST_F(EditorPageTest, ABootstrapWithAnotherThemeSwitchesTheClassAndKeepsTheLocale) {
  const QString locale = session->js(QStringLiteral("window.__QV_RICHTEXT_CONFIG__.locale")).toString();
  EXPECT_FALSE(locale.isEmpty());
  // The full class string is compared, so the new theme's class must replace the old one and not
  // be added beside it.
  EXPECT_EQ(session->js(QStringLiteral("document.documentElement.className")).toString(),
            QStringLiteral("qv-theme-light"));
  PageOptions dark;
  dark.theme = QStringLiteral("dark");
  dark.shellColor = QStringLiteral("#1e1f22");
  session->rebootstrap(dark);
  EXPECT_EQ(session->js(QStringLiteral("document.documentElement.className")).toString(),
            QStringLiteral("qv-theme-dark"));
  EXPECT_EQ(session->js(QStringLiteral("window.__QV_RICHTEXT_CONFIG__.locale")).toString(), locale);
  // The class alone proves little; the computed colour shows that the style sheet follows it.
  EXPECT_EQ(session->js(QStringLiteral("getComputedStyle(document.body).color")).toString(),
            QStringLiteral("rgb(230, 232, 235)"));
  // Counted after a second bootstrap: a toolbar appended again instead of reused or rebuilt would
  // give more than 19.
  EXPECT_EQ(session->js(QStringLiteral("document.querySelectorAll('.qv-webview-toolbar button').length")).toInt(), 19);

  // Without the desktop toolbar mode the page draws no toolbar.
  dark.toolbarMode = QStringLiteral("none");
  session->rebootstrap(dark);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return session->js(QStringLiteral("document.querySelector('.qv-webview-toolbar').hidden")).toBool(); },
      2000));
}

// Distinct colours of a picture: a page that drew nothing is one colour.
int colourCount(const QImage& image) {
  // Looks at every fourth pixel in both directions, a sixteenth of the picture, so the result is a
  // lower bound. A null image has no rows and gives 0.
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 4) {
    for (int x = 0; x < image.width(); x += 4) colours.insert(image.pixel(x, y));
  }
  return static_cast<int>(colours.size());
}

// A plain test without the fixture, because the theme is fixed when the session is built. The
// checks in TearDown therefore don't run here.
TEST(EditorPageScreens, EmptyAndFormattedInLightAndDark) {
  for (const bool dark : {false, true}) {
    PageOptions options;
    options.theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    options.shellColor = dark ? QStringLiteral("#1e1f22") : QStringLiteral("#ffffff");
    EditorPageSession session(options);
    session.media.insert(kImageUuid, {pngBytes(64, 48), QStringLiteral("image/png")});
    ASSERT_TRUE(session.load());
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    const QImage empty = session.screenshot();
    ASSERT_FALSE(empty.isNull());
    EXPECT_GT(colourCount(empty), 4) << "the toolbar and the placeholders are drawn";
    empty.save(korvella::testing::screenshotPath(QStringLiteral("editor_page_empty_%1.png").arg(theme)));

    Json document = everyKindDocument();
    // Cuts the video and its newline, the last two ops. Only the image's bytes are registered in
    // this session.
    document["content"].erase(document["content"].end() - 2, document["content"].end());
    const std::string id = session.nextId();
    // Uses the overload that takes a typed command, so the id must be drawn from the session's own
    // counter first.
    const Json response = session.command(SetSnapshotCommand(id, RichTextSnapshot(document)));
    ASSERT_EQ(response["ok"], true);
    // The picture is taken only once the page has asked for the image, or the shot could precede
    // the request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.serverPaths.contains("/__qv_media__/" + kImageUuid); }, 10000));
    const QImage formatted = session.screenshot();
    EXPECT_GT(colourCount(formatted), colourCount(empty));
    formatted.save(korvella::testing::screenshotPath(QStringLiteral("editor_page_formatted_%1.png").arg(theme)));
  }
}

}  // namespace
}  // namespace korvella::quill::testing
