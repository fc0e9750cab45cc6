// Mentions in the composer's text (shown names over markup, edits, the
// active trigger, insertion) and the "@" / "#" rows and their keys.
#include "app/components/emoji_keyboard/src/emoji_keyboard.h"
#include "app/components/im/input/src/mention_candidates.h"
#include "app/components/im/input/src/mention_highlighter.h"
#include "app/components/im/input/src/mention_selection.h"
#include "app/components/im/input/src/mention_text.h"
#include "app/components/im/input/src/trigger_menu.h"
#include "app/inlines/emojis.h"

#include <gtest/gtest.h>

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>

namespace korvella::im::mention {
namespace {

// Stands in for the stores. The kind is checked along with the id, so 42 is a name only as a user
// and 7 only as a role; an empty result means unknown.
QString names(QChar kind, const QString& id) {
  if (kind == QLatin1Char('!') && id == QLatin1String("42")) return QStringLiteral("Ann");
  if (kind == QLatin1Char('&') && id == QLatin1String("7")) return QStringLiteral("Mods");
  if (kind == QLatin1Char('#') && id == QLatin1String("111111111")) return QStringLiteral("help");
  return {};
}

// The field holds the shown text plus tokens that remember their markup, so toMarkup() can restore
// ids the user never sees. The unknown user 99 is still a token, shown as "@99", and comes back
// unchanged.
TEST(MentionTextTest, MarkupRoundTripsThroughTheShownText) {
  const QString markup = QStringLiteral("Hi @{!42} and @{&7} in ${#111111111}, @{!99}!");
  const Field f = fromMarkup(markup, names);
  EXPECT_EQ(f.text, QStringLiteral("Hi @Ann and @Mods in #help, @99!"));
  ASSERT_EQ(f.tokens.size(), 4u);
  // Start, length and markup: "Hi " takes three units and "@Ann" four.
  EXPECT_EQ(f.tokens[0], (Token{3, 4, QStringLiteral("@{!42}")}));
  EXPECT_EQ(toMarkup(f), markup);
  // Positions differ because "@Ann" has 4 units and its markup 6: shown 7 is 3 + 4, and in the
  // markup 3 + 6 = 9.
  EXPECT_EQ(markupPosition(f, 7), 9);  // behind "@Ann"
  EXPECT_EQ(markupPosition(f, 5), 3);  // inside it: its start
  // The way back, so a caret saved against the markup can be placed in the shown text.
  EXPECT_EQ(shownPosition(f, 9), 7);
  EXPECT_EQ(shownPosition(f, int(markup.size())), int(f.text.size()));
  // Text that only looks like markup stays as typed.
  EXPECT_EQ(fromMarkup(QStringLiteral("a @{!} b {x}"), names).tokens.size(), 0u);
}

// Stored text goes through loadMarkup(), whose look-up may also answer "drop it". A dropped
// mention is gone from the text and so from what toMarkup() writes back.
TEST(MentionTextTest, LoadingStoredMarkup) {
  const LookUp known = [](QChar kind, const QString& id) -> std::optional<QString> {
    const QString name = names(kind, id);
    if (!name.isEmpty()) return name;
    if (kind == QLatin1Char('!')) return id;  // users stay, shown by id
    // An unknown role or channel has no readable form, so no value is returned and the mention is
    // taken out without a blank in its place.
    return std::nullopt;
  };
  struct Case {
    const char* what;
    // The stored text, what the field shows, and the markup made from the field again. The last
    // differs from the first just where a mention was dropped.
    QString markup, shown, back;
  };
  const Case cases[] = {
      {"user, channel and emoji, no spaces added", QStringLiteral("Hi @{!42} and ${#111111111} [ok]"),
       QStringLiteral("Hi @Ann and #help [ok]"), QStringLiteral("Hi @{!42} and ${#111111111} [ok]")},
      {"role", QStringLiteral("@{&7}!"), QStringLiteral("@Mods!"), QStringLiteral("@{&7}!")},
      {"bracketed text kept as typed", QStringLiteral("see [1] and [not-an-emoji]"),
       QStringLiteral("see [1] and [not-an-emoji]"), QStringLiteral("see [1] and [not-an-emoji]")},
      {"unknown role and channel dropped", QStringLiteral("a@{&8}b${#9}c"), QStringLiteral("abc"),
       QStringLiteral("abc")},
      {"unknown user by id", QStringLiteral("@{!99}"), QStringLiteral("@99"), QStringLiteral("@{!99}")},
      {"other kinds dropped", QStringLiteral("x@{#5}y@{5}z"), QStringLiteral("xyz"), QStringLiteral("xyz")},
      {"ids are digits", QStringLiteral("@{!ab}"), QStringLiteral("@{!ab}"), QStringLiteral("@{!ab}")},
  };
  for (const auto& c : cases) {
    const Field f = loadMarkup(c.markup, known);
    EXPECT_EQ(f.text, c.shown) << c.what;
    EXPECT_EQ(toMarkup(f), c.back) << c.what;
  }
  // A mention at the very start is a token at offset 0; one at the end ends the text.
  const Field f = loadMarkup(QStringLiteral("@{!42} hi @{&7}"), known);
  ASSERT_EQ(f.tokens.size(), 2u);
  EXPECT_EQ(f.tokens[0], (Token{0, 4, QStringLiteral("@{!42}")}));
  // "@Ann hi " is 8 units and "@Mods" 5 more, so the last token ends at 13, the length of the
  // text.
  EXPECT_EQ(f.tokens[1].end(), int(f.text.size()));
}

// follow() gets only the new text, not where the edit happened, so it has to work out the changed
// stretch from the old text. Tokens behind it move by the change in length; a token it reaches
// into is lost, and its letters stay as plain text.
TEST(MentionTextTest, EditsKeepUntouchedTokensAndDropTouchedOnes) {
  struct Case {
    const char* next;
    const char* markup;
  };
  // From "x @Ann y @Mods".
  const Case cases[] = {
      {"zx @Ann y @Mods", "zx @{!42} y @{&7}"},  // typed before: both move
      {"x @Ann yy @Mods", "x @{!42} yy @{&7}"},  // between
      {"x @Ann y @Mods!", "x @{!42} y @{&7}!"},  // right behind the last
      {"x @An y @Mods", "x @An y @{&7}"},        // a letter of the first gone: plain text
      {"x @Anxn y @Mods", "x @Anxn y @{&7}"},    // typed inside it
      {"x @Anne y @Mods", "x @{!42}e y @{&7}"},  // typed right behind it: text after the mention
      {"x ", "x "},                              // both cut
      {"", ""},
  };
  for (const auto& c : cases) {
    // A fresh field for each row, because follow() changes it in place. The tokens start out at 2
    // to 6 and 9 to 14.
    Field f = fromMarkup(QStringLiteral("x @{!42} y @{&7}"), names);
    // With "zx @Ann y @Mods" one unit went in at 0, so the tokens move to 3 and 10. With "x @An y
    // @Mods" the first is lost and the second moves back to 8.
    follow(f, QString::fromUtf8(c.next));
    EXPECT_EQ(toMarkup(f), QString::fromUtf8(c.markup)) << c.next;
  }
}

// The chips as drawn: [start, end) in the document of every range with a fill.
std::vector<std::pair<int, int>> chips(const QTextDocument& doc) {
  std::vector<std::pair<int, int>> out;
  // Layout ranges count from the start of their block. The block's own position is added so that
  // chips in later lines can be compared as document positions.
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (const auto& r : b.layout()->formats())
      if (r.format.hasProperty(QTextFormat::BackgroundBrush))
        out.emplace_back(b.position() + r.start, b.position() + r.start + r.length);
  // Sorted so the comparison does not depend on the order in which the ranges were added.
  std::sort(out.begin(), out.end());
  return out;
}

// The highlighter must move its chips by itself when the document changes, before the owner passes
// new tokens. Both lines are tested, since an edit in the first block also shifts the chip in the
// second.
TEST(MentionHighlighterTest, ChipsFollowEditsInEveryBlock) {
  using Chips = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    // The edit takes out `removed` units at this position and puts `typed` there; either may be
    // nothing.
    int at;
    int removed;
    const char* typed;
    Chips drawn;
  };
  // "x @Ann y\n@Mods z": the chips at 2–6 and 9–14.
  const Case cases[] = {
      {"typed before both", 0, 0, "ab", {{4, 8}, {11, 16}}},
      {"typed between, same block", 7, 0, "q", {{2, 6}, {10, 15}}},
      {"typed inside the first", 4, 0, "q", {{10, 15}}},
      {"a letter of the second gone", 12, 1, "", {{2, 6}}},
      {"the line break gone", 8, 1, "", {{2, 6}, {8, 13}}},
      {"a line break typed before the first", 0, 0, "\n", {{3, 7}, {10, 15}}},
      {"both replaced", 0, 16, "plain", {}},
  };
  for (const auto& c : cases) {
    Field f = fromMarkup(QStringLiteral("x @{!42} y\n@{&7} z"), names);
    QTextDocument doc(f.text);
    doc.documentLayout();  // a document reports its edits only once laid out, as the field's is
    MentionHighlighter highlighter(&doc);
    highlighter.setTokens(f.tokens);
    // Checks the starting point, so that a failure further down is the edit's and not the first
    // drawing's.
    ASSERT_EQ(chips(doc), (Chips{{2, 6}, {9, 14}}));
    QTextCursor cursor(&doc);
    cursor.setPosition(c.at);
    // Keeping the anchor selects the units to remove, and insertText() replaces that selection
    // even when the new text is empty.
    cursor.setPosition(c.at + c.removed, QTextCursor::KeepAnchor);
    cursor.insertText(QString::fromUtf8(c.typed));
    // With "q" typed at 4, inside "@Ann", the first chip vanishes and the second moves from 9 to
    // 10, though setTokens() has not been called again.
    EXPECT_EQ(chips(doc), c.drawn) << c.name << ": while the owner has not caught up";
    // The plain text has "\n" between blocks, the same form the field was built with, so positions
    // still agree. The owner's way must then reach the same chips as the highlighter's own.
    follow(f, doc.toPlainText());
    highlighter.setTokens(f.tokens);
    EXPECT_EQ(chips(doc), c.drawn) << c.name;
  }
}

TEST(MentionHighlighterTest, OwnerRangesWinOverTheFollowedOnes) {
  // The whole text set anew: every range is dropped by the edit and given back by the owner.
  Field f = fromMarkup(QStringLiteral("x @{!42} y\n@{&7} z"), names);
  QTextDocument doc(f.text);
  doc.documentLayout();
  MentionHighlighter highlighter(&doc);
  highlighter.setTokens(f.tokens);
  // Replaces the whole content, so the edit touches both ranges even though the letters are the
  // same as before.
  doc.setPlainText(f.text);
  EXPECT_TRUE(chips(doc).empty());
  // The tokens equal the ones passed earlier, yet they must be drawn again. Comparing with the
  // last call alone would leave the text without chips.
  highlighter.setTokens(f.tokens);
  EXPECT_EQ(chips(doc), (std::vector<std::pair<int, int>>{{2, 6}, {9, 14}}));
  // A slash chip turning invalid is drawn again though its range stays.
  highlighter.setSlashChips({{0, 1, false, false}});
  // Reads the first range of the first block, which is the slash chip since it starts at 0, ahead
  // of the mention at 2.
  const auto fill = [&] { return doc.begin().layout()->formats().front().format.background().color(); };
  const QColor label = fill();
  // Only the last flag changes. A check for changed positions alone would skip the redraw and keep
  // the old colour.
  highlighter.setSlashChips({{0, 1, false, true}});
  EXPECT_NE(fill(), label);
}

// The search runs back from the caret to a trigger and returns its sign, its position and the text
// between. Letters behind the caret do not count: in "@abcde" with the caret at 5 the query is
// "abcd".
TEST(MentionTextTest, ActiveTrigger) {
  struct Case {
    QString text;
    int caret;
    std::optional<Match> expected;
  };
  // The sign and 49 letters make 50 units, the furthest a trigger may lie behind the caret. One
  // more letter and the list closes.
  const QString longQuery = QStringLiteral("@") + QString(49, QLatin1Char('a'));
  const Case cases[] = {
      {QStringLiteral("@"), 1, Match{QLatin1Char('@'), 0, {}}},
      {QStringLiteral("hi @ab"), 6, Match{QLatin1Char('@'), 3, QStringLiteral("ab")}},
      {QStringLiteral("(#he"), 4, Match{QLatin1Char('#'), 1, QStringLiteral("he")}},
      {QStringLiteral("@abcde"), 5, Match{QLatin1Char('@'), 0, QStringLiteral("abcd")}},
      {QStringLiteral("a@"), 2, std::nullopt},
      {QStringLiteral("x_@b"), 4, Match{QLatin1Char('@'), 2, QStringLiteral("b")}},  // only ASCII alphanumerics block
      {QStringLiteral("caf\u00e9@"), 5, Match{QLatin1Char('@'), 4, {}}},
      {QStringLiteral("@ab c"), 5, std::nullopt},  // white space between
      {QStringLiteral("@ab "), 4, std::nullopt},
      {QStringLiteral("a@b.c"), 5, std::nullopt},
      {longQuery, 50, Match{QLatin1Char('@'), 0, QString(49, QLatin1Char('a'))}},
      {longQuery + QLatin1Char('a'), 51, std::nullopt},  // 51 units back
      {QString(), 0, std::nullopt},
  };
  // These fields have no tokens, so "@" here is always typed text.
  for (const auto& c : cases) EXPECT_EQ(activeMatch(Field{c.text, {}}, c.caret), c.expected) << c.text.toStdString();

  // Right behind a token, "@" starts a query; a token inside the query ends it.
  const Field f = fromMarkup(QStringLiteral("@{!42}@"), names);
  // The text is "@Ann@", and the "n" before the last sign would normally block it. Since that
  // letter ends a token, the sign at 4 still opens a list.
  EXPECT_EQ(activeMatch(f, 5), (Match{QLatin1Char('@'), 4, {}}));
  const Field g = fromMarkup(QStringLiteral("@x@{!42}"), names);
  // The text is "@x@Ann" with the caret at its end. The sign at 2 belongs to the mention, and the
  // one at 0 cannot reach the caret without crossing it.
  EXPECT_EQ(activeMatch(g, 6), std::nullopt);
}

TEST(MentionTextTest, InsertionReplacesOnlyTheActiveTrigger) {
  struct Case {
    const char* text;
    int caret;
    const char* shown;
    int caretAfter;
    const char* markup;
  };
  const Case cases[] = {
      {"hey @an", 7, "hey @Ann ", 9, "hey @{!42} "},
      {"@", 1, "@Ann ", 5, "@{!42} "},
      {"mail a@b.c ", 11, "mail a@b.c @Ann ", 16, "mail a@b.c @{!42} "},  // the address stays
      {"mail a@b.c", 10, "mail a@b.c@Ann ", 15, "mail a@b.c@{!42} "},
      {"ab", 1, "a@Ann b", 6, "a@{!42} b"},
  };
  for (const auto& c : cases) {
    // A blank follows the shown name but stays outside the token, so typing on does not touch the
    // mention.
    const auto out = insertToken(Field{QString::fromUtf8(c.text), {}}, c.caret, QStringLiteral("@Ann"),
                                 userMarkup(QStringLiteral("42")));
    EXPECT_EQ(out.field.text, QString::fromUtf8(c.shown)) << c.text;
    EXPECT_EQ(out.caret, c.caretAfter) << c.text;
    EXPECT_EQ(toMarkup(out.field), QString::fromUtf8(c.markup)) << c.text;
  }
  // A second pick after the first keeps both, in order.
  auto once = insertToken(Field{QStringLiteral("@a"), {}}, 2, QStringLiteral("@Ann"), userMarkup(QStringLiteral("42")));
  // Added behind the token, so its range still holds without a call to follow().
  once.field.text += QStringLiteral("#he");
  auto twice = insertToken(once.field, int(once.field.text.size()), QStringLiteral("#help"),
                           channelMarkup(QStringLiteral("111111111")));
  // The second insertion replaced "#he" only and carried the first token over.
  EXPECT_EQ(toMarkup(twice.field), QStringLiteral("@{!42} ${#111111111} "));
}

// The tool bar's button puts a bare sign at the caret or over the selection, such that the list
// can open from it. That is why a blank is added after a word, where the sign would otherwise be
// blocked.
TEST(MentionTextTest, ToolBarTriggersAndStepsOverMentions) {
  // "x @Ann" with the mention over 2..6.
  const Field f{QStringLiteral("x @Ann"), {Token{2, 4, userMarkup(QStringLiteral("42"))}}};
  struct Case {
    const char* text;
    // The selection's two ends; equal values mean a plain caret.
    int from, to;
    const char* shown;
    int caret;
  };
  const Case cases[] = {
      {"", 0, 0, "@", 1},
      {"Hi", 2, 2, "Hi @", 4},        // after a word: a space first
      {"Hi ", 3, 3, "Hi @", 4},
      {"a_", 2, 2, "a_ @", 4},
      {"(", 1, 1, "(@", 2},
      {"Hi there", 3, 8, "Hi @", 4},  // the selection is replaced
  };
  for (const auto& k : cases) {
    // After "a_" a blank is added although activeMatch() would accept a sign right behind an
    // underscore. After "(" none is.
    const auto out = insertTrigger(Field{QString::fromUtf8(k.text), {}}, k.from, k.to, QLatin1Char('@'));
    EXPECT_EQ(out.field.text, QString::fromUtf8(k.shown)) << k.text;
    EXPECT_EQ(out.caret, k.caret) << k.text;
  }
  // Right behind a mention no space is added, and the mention stays.
  const auto after = insertTrigger(f, 6, 6, QLatin1Char('#'));
  EXPECT_EQ(after.field.text, QStringLiteral("x @Ann#"));
  EXPECT_EQ(toMarkup(after.field), QStringLiteral("x @{!42}#"));
  // The sign was placed without a blank after "@Ann", and it still counts as a trigger because a
  // token ends there.
  EXPECT_TRUE(activeMatch(after.field, after.caret));
  // An emoji goes in as its name; a mention it overwrites becomes text.
  EXPECT_EQ(toMarkup(replaceRange(f, 0, 1, QStringLiteral("[smile]")).field), QStringLiteral("[smile] @{!42}"));
  // The range 3 to 6 covers "Ann" but not its "@". The mention is touched and so lost, and the
  // sign left over is ordinary text.
  EXPECT_EQ(toMarkup(replaceRange(f, 3, 6, QStringLiteral("Bo")).field), QStringLiteral("x @Bo"));
  // Arrows take a mention in one step.
  EXPECT_EQ(stepOver(f, 2, 1), 6);
  // Returns the mention's far end in the direction of the arrow.
  EXPECT_EQ(stepOver(f, 6, -1), 2);
  // -1 leaves the key to the field. No mention starts at 1, and at 2 there is one to the right but
  // none to the left.
  EXPECT_EQ(stepOver(f, 1, 1), -1);
  EXPECT_EQ(stepOver(f, 2, -1), -1);
}

MemberHit member(const char* id, const char* nick, const char* user, bool bot = false) {
  return MemberHit{QString::fromUtf8(id), QString::fromUtf8(nick), QString::fromUtf8(user), {}, bot, false};
}

// Writes rows as one line to compare: "&" for a role, "!" for a user, "#" for a channel, and
// brackets around a section title. Order and sections are then checked together.
QString describe(const std::vector<Row>& rows) {
  QStringList out;
  for (const auto& r : rows) {
    switch (r.type) {
      case RowType::everyone:
        out << QStringLiteral("everyone");
        break;
      case RowType::title:
        out << QStringLiteral("[") + r.name + QStringLiteral("]");
        break;
      case RowType::role:
        out << QStringLiteral("&") + r.id;
        break;
      case RowType::user:
        out << QStringLiteral("!") + r.id;
        break;
      case RowType::channel:
        out << QStringLiteral("#") + r.id;
        break;
    }
  }
  return out.join(QLatin1Char(' '));
}

// memberRows() filters roles and the everyone row by the search but takes the members as given:
// "mo" fits neither Ann nor Bo, and both are listed. Finding members is the caller's part.
TEST(MentionRowsTest, SectionsByPlaceAndQuery) {
  const std::vector<RoleHit> roles = {
      {QStringLiteral("c1"), QStringLiteral("@everyone"), {}, true, true},
      {QStringLiteral("r1"), QStringLiteral("Mods"), {}, false, true},
      {QStringLiteral("r2"), QStringLiteral("Quiet"), {}, false, false},  // not mentionable
  };
  // Two of the four must not show: r2 may not be mentioned and "gone" has no loaded user. The rest
  // keep this order.
  const std::vector<RecentHit> recent = {{false, QStringLiteral("u2")},
                                         {true, QStringLiteral("r1")},
                                         {true, QStringLiteral("r2")},
                                         {false, QStringLiteral("gone")}};
  const auto loaded = [](const QString& id) -> std::optional<MemberHit> {
    if (id == QLatin1String("u2")) return member("u2", "Bo", "bo");
    return std::nullopt;
  };
  struct Case {
    Place place;
    QString search;
    bool ownerOrAdmin;
    const char* rows;
  };
  const Case cases[] = {
      {Place::community, {}, false, "everyone [Recently mentioned] !u2 &r1 [All Roles] &r1 [All members] !u1 !u2"},
      {Place::community, QStringLiteral("E"), false, "everyone [All members] !u1 !u2"},  // a letter hides recent
      {Place::community, QStringLiteral("mo"), false, "[All Roles] &r1 [All members] !u1 !u2"},
      {Place::group, {}, true, "everyone [All members] !u1 !u2"},
      {Place::group, QStringLiteral("E"), true, "[All members] !u1 !u2"},  // case-sensitive in a group
      {Place::group, {}, false, "[All members] !u1 !u2"},
      {Place::direct, {}, true, "[All members] !u1 !u2"},
  };
  for (const auto& c : cases) {
    RowsInput in;
    in.place = c.place;
    in.search = c.search;
    in.everyoneWord = QStringLiteral("everyone");
    in.ownerOrAdmin = c.ownerOrAdmin;
    in.members = {member("u1", "Ann", "ann"), member("u2", "Bo", "bo")};
    // Other places get no roles and no recent entries, so their rows come from the members and the
    // everyone rule alone.
    if (c.place == Place::community) {
      in.roles = roles;
      in.recent = recent;
      in.loadedUser = loaded;
    }
    EXPECT_EQ(describe(memberRows(in)), QString::fromUtf8(c.rows)) << int(c.place) << c.search.toStdString();
  }
  RowsInput none;
  // Without members and roles there are no rows at all, not even a title above an empty section.
  none.place = Place::community;
  EXPECT_TRUE(memberRows(none).empty());
}

// A bot shows its nickname and user name joined by "#", an ordinary member the user name alone,
// and a member marked as hidden nothing.
TEST(MentionRowsTest, SecondLabel) {
  EXPECT_EQ(secondLabel(member("1", "Ann", "ann")), QStringLiteral("ann"));
  EXPECT_EQ(secondLabel(member("2", "Helper", "helper_bot", true)), QStringLiteral("Helper#helper_bot"));
  auto stranger = member("3", "Cy", "cy");
  stranger.hideSecond = true;
  EXPECT_EQ(secondLabel(stranger), QString());
}

// Titles sit in the list but cannot be selected, so the keys have to jump over them. An outcome
// says whether the key was used, which row is selected now, and which row was picked, with -1 for
// none.
TEST(MentionRowsTest, Keys) {
  // Rows 0, 2 and 4 can be selected; 1 and 3 are titles.
  const std::vector<Row> rows = {{RowType::everyone},
                                 {RowType::title},
                                 {RowType::user, QStringLiteral("a")},
                                 {RowType::title},
                                 {RowType::user, QStringLiteral("b")}};
  const std::vector<Row> channels = {{RowType::channel, QStringLiteral("1")}, {RowType::channel, QStringLiteral("2")}};
  struct Case {
    const std::vector<Row>* rows;
    int selected;
    int key;
    // Decides what happens to the list's keys when there are no rows: taken if set, left to the
    // field if not. Letters reach the field either way.
    bool consumeWhenEmpty;
    KeyOutcome expected;
  };
  const std::vector<Row> empty;
  const Case cases[] = {
      {&rows, 0, Qt::Key_Down, false, {true, 2, -1}},  // over the title
      {&rows, 2, Qt::Key_Down, false, {true, 4, -1}},
      {&rows, 4, Qt::Key_Down, false, {true, 4, -1}},  // last: consumed, no wrap
      {&rows, 0, Qt::Key_Up, false, {true, 0, -1}},    // first: consumed, no wrap
      {&rows, 4, Qt::Key_Up, false, {true, 2, -1}},
      {&rows, 1, Qt::Key_Up, false, {true, 0, -1}},     // on a title: first selectable, then up
      {&rows, 3, Qt::Key_Return, false, {true, 0, 0}},  // on a title: the first selectable is picked
      {&rows, 9, Qt::Key_Return, false, {true, 4, 4}},  // clamped
      {&rows, 2, Qt::Key_Return, false, {true, 2, 2}},
      {&rows, 2, Qt::Key_A, false, {false, 2, -1}},
      {&empty, 0, Qt::Key_Down, false, {false, 0, -1}},  // no rows: the field's
      {&empty, 0, Qt::Key_Return, false, {false, 0, -1}},
      {&empty, 0, Qt::Key_Return, true, {true, 0, -1}},  // the channel list keeps them
      {&empty, 0, Qt::Key_A, true, {false, 0, -1}},
      {&channels, 1, Qt::Key_Down, true, {true, 1, -1}},
      {&channels, 0, Qt::Key_Down, true, {true, 1, -1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(onKey(*c.rows, c.selected, c.key, c.consumeWhenEmpty), c.expected) << c.selected << " " << c.key;
}

// Ticks as "u:A", "r:R" (saveRecent) or "e:R" (the everyone row).
Selection ticked(std::initializer_list<const char*> steps) {
  Selection s;
  for (const char* step : steps) {
    const QString t = QString::fromLatin1(step);
    // Cuts off the two-letter prefix and leaves the id, which also serves as the user's name.
    const QString id = t.mid(2);
    if (t.startsWith(QLatin1String("u:")))
      s.toggleUser(PickedUser{id, id});
    else
      s.toggleRole(id, t.startsWith(QLatin1String("r:")));
  }
  return s;
}

QString targetsOf(const std::vector<Target>& targets) {
  QStringList out;
  for (const auto& t : targets) out << (t.role ? QStringLiteral("r:") : QStringLiteral("u:")) + t.id;
  return out.join(QLatin1Char(' '));
}

// Ticks and recent targets are kept side by side. Unticking removes the target as well, and a new
// tick adds it at the end: A, B, A off, A on leaves "B A" in both lists.
TEST(MentionSelectionTest, TicksAndTheirRecentTargets) {
  struct Case {
    std::initializer_list<const char*> steps;
    const char* users;
    const char* roles;
    const char* recent;  // oldest first
  };
  const Case cases[] = {
      {{"u:A", "u:A", "u:A"}, "A", "", "u:A"},                 // tick, untick, tick: one target
      {{"u:A", "u:B", "u:A", "u:A"}, "B A", "", "u:B u:A"},    // ticked again: last
      {{"r:R", "r:R"}, "", "", ""},                            // a role ticked off leaves no target
      {{"e:E", "u:A", "e:E", "e:E"}, "A", "E", "u:A"},         // everyone is never a target
      {{"u:A", "r:R", "u:B"}, "A B", "R", "u:A r:R u:B"},
  };
  for (const auto& c : cases) {
    const Selection s = ticked(c.steps);
    QStringList users, roles;
    for (const auto& u : s.users) users << u.id;
    for (const auto& r : s.roleIds) roles << r;
    EXPECT_EQ(users.join(QLatin1Char(' ')), QString::fromLatin1(c.users));
    EXPECT_EQ(roles.join(QLatin1Char(' ')), QString::fromLatin1(c.roles));
    EXPECT_EQ(targetsOf(s.recentTargets), QString::fromLatin1(c.recent));
  }
}

// The selection gathers targets oldest first, and saving turns them round: A then B becomes "u:B
// u:A". The everyone tick was never a target, so it is missing here too.
TEST(MentionSelectionTest, DoneStoresNewestFirstExceptInDirectMessages) {
  const Selection s = ticked({"u:A", "u:B", "e:E"});
  EXPECT_EQ(targetsOf(targetsToSave(s, Place::community)), QStringLiteral("u:B u:A"));
  EXPECT_EQ(targetsOf(targetsToSave(s, Place::group)), QStringLiteral("u:B u:A"));
  // Nothing is stored for a direct message, although the selection does hold two targets.
  EXPECT_TRUE(targetsToSave(s, Place::direct).empty());
  EXPECT_TRUE(targetsToSave(s, Place::none).empty());
}

// Ticks of users and roles are mixed on purpose. Users come out first and roles after them, each
// group in the order of ticking. Everyone is inserted like any other role, although it is not kept
// as a recent target.
TEST(MentionSelectionTest, InsertionsUsersFirstThenKnownRoles) {
  Selection s = ticked({"r:R", "u:A", "r:Gone", "u:B", "e:900"});
  // Asked for role names only. No value for "Gone" means it is left out, which makes four
  // insertions from five ticks.
  const auto list = insertions(s, [](const QString& id) -> std::optional<QString> {
    if (id == QLatin1String("R")) return QStringLiteral("Mods");
    if (id == QLatin1String("900")) return QStringLiteral("everyone");
    return std::nullopt;
  });
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], (Insertion{QStringLiteral("@A"), QStringLiteral("@{!A}")}));
  EXPECT_EQ(list[1], (Insertion{QStringLiteral("@B"), QStringLiteral("@{!B}")}));
  EXPECT_EQ(list[2], (Insertion{QStringLiteral("@Mods"), QStringLiteral("@{&R}")}));
  EXPECT_EQ(list[3], (Insertion{QStringLiteral("@everyone"), QStringLiteral("@{&900}")}));
}

// In a community the entry is the everyone role's own id, whoever the user is, and is missing
// without such a role. In a group it is the channel's id, for an owner or admin only, whatever
// roles are given. A direct message has none.
TEST(MentionSelectionTest, EveryoneEntryByPlace) {
  const std::vector<RoleHit> withEveryone = {{"900", "@everyone", "", true, true}, {"901", "Mods", "", false, true}};
  const std::vector<RoleHit> without = {{"901", "Mods", "", false, true}};
  struct Case {
    Place place;
    bool ownerOrAdmin;
    const std::vector<RoleHit>* roles;
    std::optional<QString> id;
  };
  const Case cases[] = {
      {Place::community, false, &withEveryone, QStringLiteral("900")},
      {Place::community, false, &without, std::nullopt},
      {Place::group, true, &without, QStringLiteral("ch")},
      {Place::group, false, &withEveryone, std::nullopt},
      {Place::direct, true, &withEveryone, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(everyoneEntry(c.place, c.ownerOrAdmin, *c.roles, QStringLiteral("ch")), c.id) << int(c.place);
}

QString dialogNames(const std::vector<DialogRow>& rows) {
  QStringList out;
  for (const auto& r : rows) {
    if (r.type == DialogRowType::title) out << QLatin1Char('[') + r.text + QLatin1Char(']');
    if (r.type == DialogRowType::user) out << r.user.nickname;
    if (r.type == DialogRowType::roles) {
      QStringList chips;
      // The star shows the chip's `selected` flag, whatever caused it to be set.
      for (const auto& c : r.chips) chips << c.name + (c.selected ? QStringLiteral("*") : QString());
      out << QLatin1Char('(') + chips.join(QLatin1Char(',')) + QLatin1Char(')');
    }
  }
  return out.join(QLatin1Char(' '));
}

// The same role can carry different marks in two sections. Recent chips follow the ticks, so
// "Mods*" has its star there, while chips under "Select by role" follow the highlighted set: with
// 903 in it, only "mods-east" is starred although 901 is the one ticked.
TEST(MentionSelectionTest, DialogSections) {
  const MemberHit ann{"1", "Ann", "ann", "", false, false}, bo{"2", "Bo", "bo", "", false, false};
  const std::vector<RoleHit> roles = {{"900", "@everyone", "", true, true},
                                      {"901", "Mods", "", false, true},
                                      {"902", "Quiet", "", false, false},
                                      {"903", "mods-east", "", false, true}};
  const Selection sel = ticked({"r:901"});
  // Supplies the users of the recent section, which holds ids only. An entry without a loaded user
  // is left out instead of shown empty.
  const auto loaded = [&](const QString& id) -> std::optional<MemberHit> {
    if (id == QLatin1String("2")) return bo;
    return std::nullopt;  // "3" is not loaded yet
  };
  struct Case {
    Place place;
    const char* search;
    std::vector<MemberHit> members;
    QSet<QString> highlighted;
    const char* rows;
  };
  const Case cases[] = {
      {Place::community, "", {ann}, {}, "[Recently mentioned] (Mods*) Bo [Select by role] (Mods,mods-east) [Select by member] Ann"},
      // A search hides the recent section and narrows the roles, ignoring case.
      {Place::community, "MODS", {ann}, {QStringLiteral("903")}, "[Select by role] (Mods,mods-east*) [Select by member] Ann"},
      // No member found: nothing at all, roles included.
      {Place::community, "mods", {}, {}, ""},
      // Group chats and direct messages have no role group.
      {Place::group, "", {ann, bo}, {}, "[Recently mentioned] (Mods*) Bo [Select by member] Ann Bo"},
      {Place::direct, "a", {ann}, {}, "[Select by member] Ann"},
  };
  for (const auto& c : cases) {
    DialogInput in;
    in.place = c.place;
    in.search = QString::fromLatin1(c.search);
    // A group does get the roles and still shows no role section, so that is decided by
    // dialogRows(). Its recent section may show the role Mods all the same.
    in.roles = c.place == Place::direct ? std::vector<RoleHit>{} : roles;
    if (c.place != Place::direct)
      in.recent = {{true, "901"}, {false, "2"}, {true, "902"}, {false, "3"}};  // Quiet is not mentionable
    in.loadedUser = loaded;
    in.members = c.members;
    // Only a pointer is passed, so the selection is declared outside the loop and outlives each
    // input.
    in.selection = &sel;
    in.highlighted = c.highlighted;
    EXPECT_EQ(dialogNames(dialogRows(in)), QString::fromLatin1(c.rows)) << c.search;
  }
}

// The height is the space above the list less 24, held between 0 and the list's own limit: 300
// gives 276, and 10 gives 0 rather than -14. The caret menu ignores that space. A bottom that is
// not a number yields the plain limit.
TEST(MentionSelectionTest, ListHeightAgainstTheWindow) {
  struct Case {
    bool channels, caretMenu;
    double bottom;
    double max;
  };
  const Case cases[] = {
      {false, false, 1000, 470}, {true, false, 1000, 486},  // room enough: the list's own limit
      {false, false, 300, 276},  {true, false, 300, 276},   // 24 clear of the window's top
      {false, false, 10, 0},     {false, true, 100, 360},   // the button's menu: its own 360
      {false, false, std::numeric_limits<double>::quiet_NaN(), 470},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mentionListMaxHeight(c.channels, c.caretMenu, c.bottom), c.max) << c.bottom;
}

// Eleven full rows of seven are 77 names, so the built-in list needs no filling. Nine names leave
// two for the second row, which gets five empty strings to keep the columns aligned. An empty list
// makes no row.
TEST(EmojiKeyboardTest, RowsOfSevenWithBlanksAtTheEnd) {
  const auto all = emojiRows(inlines::Emojis::instance().allList(), 7);
  ASSERT_EQ(all.size(), 11u);
  for (const auto& row : all) EXPECT_FALSE(row.contains(QString()));
  EXPECT_EQ(all.front().front(), QStringLiteral("ok"));
  const auto nine = emojiRows(QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i"}, 7);
  ASSERT_EQ(nine.size(), 2u);
  EXPECT_EQ(nine[1], (QStringList{"h", "i", "", "", "", "", ""}));
  EXPECT_TRUE(emojiRows({}, 7).empty());
}

}  // namespace
}  // namespace korvella::im::mention

namespace korvella::im {
namespace {

// A width given for the menu wins as it is, even 200. Otherwise the editor's width is used but
// raised to at least 280, so 250 becomes 280 and 600 stays. With neither known the width is 320,
// which is a default and not an upper bound.
TEST(TriggerMenuTest, WidthFollowsTheEditorUnlessGiven) {
  struct Case {
    std::optional<double> editor, menu;
    double width;
  };
  const Case cases[] = {{{}, {}, 320}, {250, {}, 280}, {600, {}, 600}, {600, 200, 200}, {{}, 400, 400}};
  for (const auto& k : cases) EXPECT_EQ(resolveDesktopTriggerMenuWidth(k.editor, k.menu), k.width);
}

}  // namespace
}  // namespace korvella::im
