/*
 * Checks the pure text and JSON logic, with no page or window. Stored deltas are turned into the
 * page's snapshot form and back, with resolvers supplying display names and trading local paths
 * for media tokens. The trigger tests then cover finding "@" or "#" before a caret, inserting
 * plain text into a snapshot, and deciding whether a text change was one typed trigger. Offsets
 * count UTF-16 units, and an embed takes one.
 */
#include <gtest/gtest.h>

#include "quill_editor/mapping/rich_text_delta_mapper.h"
#include "quill_editor/mapping/trigger_match.h"
#include "quill_editor/media/media_resource_registry.h"

namespace korvella::quill {
namespace {

using models::RichTextDelta;

Json J(const char* text) { return Json::parse(text); }

// Sends one stored operation through the whole mapping and returns the first operation of the
// result.
Json webOp(const Json& storedOp) {
  return deltaToSnapshot(RichTextDelta::fromJson(Json::array({storedOp}))).content().at(0);
}

// The way back, for bare page content without a title. With no resolver given, well-formed media
// tokens stay as they are.
Json storedOps(const Json& webContent, TokenToPathResolver resolver = {}) {
  return snapshotToDelta(RichTextSnapshot(Json{{"content", webContent}}), std::move(resolver)).toJson();
}

// A fixed id makes the generated tokens predictable.
const char kUuid[] = "3f2b8c1e-4d5a-4b6c-8d7e-9f0a1b2c3d4e";

TEST(DeltaMapping, OperationsReachThePageInTheirWebForm) {
  // In the page's form, sizes are strings of whole numbers and fileSize and duration are numbers.
  // Fractions are cut, so 640.7 gives "640" and 12.8 gives 12; "0480" loses its zero, " 1e3 "
  // becomes "1000" and a negative size becomes "0". A negative duration is left out instead of
  // becoming 0. The sign "#" on a mention turns into "!", while "&" is kept.
  struct Case {
    const char* name;
    Json stored;
    Json web;
  } cases[] = {
      {"image attributes normalised",
       J(R"({"insert": {"image": "https://cdn.example/a.jpg"}, "attributes": {"width": 640.7, "height": "0480", "fileSize": "2048"}})"),
       J(R"({"insert": {"image": "https://cdn.example/a.jpg"}, "attributes": {"width": "640", "height": "480", "mimeType": "image/jpeg", "fileSize": 2048}})")},
      {"image without attributes", J(R"({"insert": {"image": "https://cdn.example/a.jpg"}})"),
       J(R"({"insert": {"image": "https://cdn.example/a.jpg"}, "attributes": {"width": "0", "height": "0", "mimeType": "image/jpeg", "fileSize": 0}})")},
      {"dimension forms",
       J(R"({"insert": {"image": "https://cdn.example/a.jpg"}, "attributes": {"width": " 1e3 ", "height": -4, "mimeType": " image/png ", "fileSize": -1}})"),
       J(R"({"insert": {"image": "https://cdn.example/a.jpg"}, "attributes": {"width": "1000", "height": "0", "mimeType": "image/png", "fileSize": 0}})")},
      {"mention sign and display text",
       J(R"({"insert": {"mention": "42"}, "attributes": {"sign": "#", "bold": true}})"),
       J(R"({"insert": {"mention": "42"}, "attributes": {"sign": "!", "displayText": "42"}})")},
      {"role mention keeps its sign",
       J(R"({"insert": {"mention": "7"}, "attributes": {"sign": "&", "displayText": "mods"}})"),
       J(R"({"insert": {"mention": "7"}, "attributes": {"sign": "&", "displayText": "mods"}})")},
      {"channel", J(R"({"insert": {"channel": "9"}})"),
       J(R"({"insert": {"channel": "9"}, "attributes": {"displayText": "9"}})")},
      {"emoji loses attributes", J(R"({"insert": {"emoji": "smile"}, "attributes": {"bold": true}})"),
       J(R"({"insert": {"emoji": "smile"}})")},
      {"divider", J(R"({"insert": {"divider": true}})"), J(R"({"insert": {"divider": "true"}})")},
      {"video duration and blank poster",
       J(R"({"insert": {"video": "https://cdn.example/v.mp4"}, "attributes": {"duration": 12.8, "poster": "  "}})"),
       J(R"({"insert": {"video": "https://cdn.example/v.mp4"}, "attributes": {"width": "0", "height": "0", "mimeType": "video/mp4", "fileSize": 0, "duration": 12}})")},
      {"video negative duration left out",
       J(R"({"insert": {"video": "https://cdn.example/v.mp4"}, "attributes": {"duration": "-1"}})"),
       J(R"({"insert": {"video": "https://cdn.example/v.mp4"}, "attributes": {"width": "0", "height": "0", "mimeType": "video/mp4", "fileSize": 0}})")},
      {"text unchanged", J(R"({"insert": "hi", "attributes": {"bold": true}})"),
       J(R"({"insert": "hi", "attributes": {"bold": true}})")},
      {"other embed unchanged", J(R"({"insert": {"poll": 1}, "attributes": {"x": 1}})"),
       J(R"({"insert": {"poll": 1}, "attributes": {"x": 1}})")},
  };
  for (const Case& c : cases) EXPECT_EQ(webOp(c.stored), c.web) << c.name;
}

TEST(DeltaMapping, ResolversAndTitle) {
  const auto delta = RichTextDelta::fromJson(J(
      R"([{"insert": {"channel": "9"}, "attributes": {"displayText": "general"}}, {"insert": {"mention": "1"}}, {"insert": {"image": "/home/u/a.png"}}])"));
  // The generator returns the same id each time, which is enough because a single path is
  // registered.
  MediaResourceRegistry registry({}, {}, [] { return QString::fromLatin1(kUuid); });
  const RichTextSnapshot snapshot = deltaToSnapshot(
      delta, QString(), [](const QString&, const QString&) { return std::optional<QString>("Alice"); },
      [](const QString&) { return std::optional<QString>("   "); },
      [&](const QString& path) { return std::optional(registry.registerPath(path)); });
  // An empty title was passed in, and it stays present as "" rather than being absent.
  EXPECT_EQ(snapshot.title(), "");
  EXPECT_EQ(snapshot.content()[0]["attributes"]["displayText"], "general");  // the resolver answered blank
  EXPECT_EQ(snapshot.content()[1]["attributes"]["displayText"], "Alice");
  EXPECT_EQ(snapshot.content()[2]["insert"]["image"], std::string("kvl-local-media://") + kUuid);
  // Back with the registry's lookup, the path returns.
  const Json back = snapshotToDelta(snapshot, [&](const QString& t) { return registry.pathForToken(t); }).toJson();
  // The path makes the full trip: registered on the way out, looked up by its token on the way
  // back. The display text is dropped in storage, so the channel returns with its id alone.
  EXPECT_EQ(back[2]["insert"]["image"], "/home/u/a.png");
  EXPECT_EQ(back[0], J(R"({"insert": {"channel": "9"}})"));

  // A bare token id from the resolver is prefixed; nothing usable fails the mapping.
  EXPECT_EQ(deltaToSnapshot(RichTextDelta::fromJson(J(R"([{"insert": {"image": "/a.png"}}])")), std::nullopt, {}, {},
                            [](const QString&) { return std::optional<QString>(kUuid); })
                .content()[0]["insert"]["image"],
            std::string("kvl-local-media://") + kUuid);
  EXPECT_THROW(deltaToSnapshot(RichTextDelta::fromJson(J(R"([{"insert": {"image": "/a.png"}}])"))),
               RichTextUnresolvedMediaPathException);
  // Or the operation is left out and reported.
  Json dropped;
  // The last argument receives the operation that could not be mapped, in its stored form with the
  // path, and the others are kept. Without that callback, as above, the whole mapping throws.
  EXPECT_EQ(deltaToSnapshot(RichTextDelta::fromJson(J(R"([{"insert": "a"}, {"insert": {"image": "/etc/x.png"}}])")),
                            std::nullopt, {}, {}, {}, [&](const Json& op) { dropped = op; })
                .content(),
            J(R"([{"insert": "a"}])"));
  EXPECT_EQ(dropped["insert"]["image"], "/etc/x.png");
}

TEST(DeltaMapping, FromThePage) {
  // A document is never left without an operation: no content, or content with no usable entry
  // such as "x" and 3, becomes a single newline in either direction.
  EXPECT_EQ(storedOps(Json::array()), J(R"([{"insert": "\n"}])"));
  EXPECT_EQ(storedOps(J(R"(["x", 3])")), J(R"([{"insert": "\n"}])"));
  EXPECT_EQ(deltaToSnapshot(RichTextDelta()).content(), J(R"([{"insert": "\n"}])"));
  // Display text is for the page only and is not stored, a mention keeps its sign, and a divider
  // is stored as "true" whatever value the page sent.
  EXPECT_EQ(storedOps(J(R"([{"insert": {"mention": "7"}, "attributes": {"sign": "&", "displayText": "mods"}},
                          {"insert": {"channel": "9"}, "attributes": {"displayText": "general"}},
                          {"insert": {"divider": "yes"}}])")),
            J(R"([{"insert": {"mention": "7"}, "attributes": {"sign": "&"}}, {"insert": {"channel": "9"}},
                {"insert": {"divider": "true"}}])"));

  const std::string token = std::string("kvl-local-media://") + kUuid;
  const Json unknown = Json::array({{{"insert", {{"image", token}}}}});
  EXPECT_THROW(storedOps(J(R"([{"insert": {"image": "http://cdn.example/a.jpg"}}])")), RichTextMediaMappingException);
  EXPECT_THROW(storedOps(J(R"([{"insert": {"image": "https:///a.jpg"}}])")), RichTextMediaMappingException);
  EXPECT_THROW(storedOps(unknown, [](const QString&) { return std::optional<QString>(); }),
               RichTextUnknownMediaTokenException);
  // An id containing a slash is refused even with no resolver, unlike the well-formed token in the
  // next check, which is passed through.
  EXPECT_THROW(storedOps(J(R"([{"insert": {"image": "kvl-local-media://a/b"}}])")), RichTextUnknownMediaTokenException);
  EXPECT_EQ(storedOps(unknown), unknown);  // no resolver: the token stays

  // Both the video and its poster go through the resolver, which is given the bare id without the
  // scheme; "/m/" plus the id is the result for each.
  const Json video = Json::array({{{"insert", {{"video", token}}}, {"attributes", {{"poster", token}}}}});
  const Json mapped = storedOps(video, [](const QString& id) { return std::optional("/m/" + id); });
  EXPECT_EQ(mapped[0]["insert"]["video"], std::string("/m/") + kUuid);
  EXPECT_EQ(mapped[0]["attributes"]["poster"], std::string("/m/") + kUuid);
}

TEST(DeltaMapping, EmptyDocument) {
  // Text of nothing but whitespace counts as empty, but a lone embed does not.
  EXPECT_TRUE(snapshotIsEmptyDocument(RichTextSnapshot(J(R"({"content": [{"insert": " \n"}]})"))));
  EXPECT_FALSE(snapshotIsEmptyDocument(RichTextSnapshot(J(R"({"content": [{"insert": {"emoji": "x"}}]})"))));
  EXPECT_EQ(emptyRichTextDelta().toJson(), J(R"([{"insert": "\n"}])"));
}

TEST(TriggerMatch, Table) {
  // A match holds the trigger, the query, the trigger's offset and the caret. In "hi @bo" the "@"
  // is at 3 and the caret at 6, leaving "bo". A Latin letter before the trigger rules it out, as
  // in "mail@", but "é", a Chinese character, a bracket or an embed's U+FFFC does not. A space or
  // a private-use character such as U+E001 inside the query ends the match.
  struct Case {
    QString text;
    std::optional<ActiveTriggerMatch> match;
  } cases[] = {
      {"mail@", std::nullopt},
      {"hi @bo", ActiveTriggerMatch{"@", "bo", 3, 6}},
      {"@", ActiveTriggerMatch{"@", "", 0, 1}},
      {"(@bo", ActiveTriggerMatch{"@", "bo", 1, 4}},
      {QString::fromUtf8("caf\u00e9@"), ActiveTriggerMatch{"@", "", 4, 5}},
      {QString::fromUtf8("\u4e2d@x"), ActiveTriggerMatch{"@", "x", 1, 3}},
      {QString(QChar(0xFFFC)) + "@", ActiveTriggerMatch{"@", "", 1, 2}},
      {"@bo b", std::nullopt},
      {"@a" + QString(QChar(0xE001)) + "b", std::nullopt},
      {"#gen", ActiveTriggerMatch{"#", "gen", 0, 4}},
      {"", std::nullopt},
  };
  // The caret is at the end of the text in each row.
  for (const Case& c : cases)
    EXPECT_EQ(findActiveTriggerMatchInText(c.text, int(c.text.size()), {"@", "#"}), c.match) << c.text.toStdString();
  // "@alice" with the caret after "@al": only "@al" is the range.
  EXPECT_EQ(findActiveTriggerMatchInText(QString("x @alice").left(5), 5, {"@"}), (ActiveTriggerMatch{"@", "al", 2, 5}));
}

TEST(TriggerMatch, InsertPlainTextInSnapshot) {
  const RichTextSnapshot doc(J(
      R"({"title": "T", "content": [{"insert": "ab", "attributes": {"bold": true}}, {"insert": {"emoji": "x"}}, {"insert": "cd\n"}]})"));
  // replace counts characters removed from position onwards, and an embed counts as one: {2, 1}
  // removes "b" and the emoji. The new text takes no formatting from its surroundings, so inside
  // the bold "ab" it splits the run in two. Position 9 is past the document's length of 6 and is
  // treated as the end.
  struct Case {
    int replace, position;
    Json content;
  } cases[] = {
      {0, 1,
       J(R"([{"insert": "a", "attributes": {"bold": true}}, {"insert": "@"}, {"insert": "b", "attributes": {"bold": true}}, {"insert": {"emoji": "x"}}, {"insert": "cd\n"}])")},
      {0, 2,
       J(R"([{"insert": "ab", "attributes": {"bold": true}}, {"insert": "@"}, {"insert": {"emoji": "x"}}, {"insert": "cd\n"}])")},
      {2, 1, J(R"([{"insert": "a", "attributes": {"bold": true}}, {"insert": "@"}, {"insert": "cd\n"}])")},
      {0, 9,
       J(R"([{"insert": "ab", "attributes": {"bold": true}}, {"insert": {"emoji": "x"}}, {"insert": "cd\n"}, {"insert": "@"}])")},
  };
  // Comparing the whole JSON also shows that the result carries no title, although the document
  // has "T".
  for (const Case& c : cases)
    EXPECT_EQ(insertPlainTextInSnapshot(doc, c.replace, c.position, "@").toJson(), Json({{"content", c.content}}))
        << c.position;
  // An empty snapshot still gains its closing newline after the inserted text.
  EXPECT_EQ(insertPlainTextInSnapshot(RichTextSnapshot(), 0, 0, "#").content(), J(R"([{"insert": "#\n"}])"));
  EXPECT_EQ(plainTextOfOperations(doc.content()), QString("ab") + QChar(0xFFFC) + "cd\n");
}

TEST(TriggerMatch, TrackerArmsOnlyOnOneTypedTrigger) {
  WebTriggerEventTracker tracker;
  // Gives the tracker a text to compare the first update with, so that "hi @\n" is seen as one
  // added character.
  tracker.seedSnapshot("hi \n");
  tracker.updateSelection(ProtocolSelection{3, 3});
  EXPECT_EQ(tracker.currentSelection(), (ProtocolSelection{3, 3}));
  tracker.updateSnapshot("hi @\n");
  EXPECT_TRUE(tracker.pendingTrigger());
  EXPECT_EQ(tracker.currentSelection(), std::nullopt);  // recorded for an older document
  tracker.updateSnapshot("hi @@x\n");                   // a paste of two characters
  EXPECT_FALSE(tracker.pendingTrigger());
  // One character was typed, but "a" is not a trigger, even though an "@" stands earlier in the
  // text.
  tracker.updateSnapshot("hi @@xa\n");
  EXPECT_FALSE(tracker.pendingTrigger());
  // The length does not change here: replacing one character with a trigger counts as typing it.
  EXPECT_TRUE(tracker.updateSnapshot("hi @@x#\n"));  // "a" typed over by "#"
  EXPECT_FALSE(tracker.updateSnapshot("hi @@x\n"));  // a deletion
  // In a run of equal characters the place of the new one cannot be told, but exactly one trigger
  // was added, so it still counts.
  EXPECT_TRUE(isSingleTriggerInsertion("@@", "@@@"));
}

}  // namespace
}  // namespace korvella::quill
