// The composer's text with mentions: the field shows "@Name" and "#channel",
// the message and the draft carry "@{!id}", "@{&id}" and "${#id}". Each
// mention is a token over a range of the shown text; an edit that touches a
// token turns it back into plain text, so what is sent never names someone
// the field does not show.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QtCore/QString>

namespace korvella::im::mention {

struct Token {
  int start = 0;
  int length = 0;
  QString markup;
  int end() const { return start + length; }
  bool operator==(const Token&) const = default;
};

struct Field {
  QString text;
  std::vector<Token> tokens;  // ascending, never overlapping
  bool operator==(const Field&) const = default;
};

// '!' user, '&' role, '#' channel; the id → the name shown after "@" or "#".
using NameOf = std::function<QString(QChar kind, const QString& id)>;

QString userMarkup(const QString& id);
QString roleMarkup(const QString& id);
QString channelMarkup(const QString& id);

Field fromMarkup(const QString& markup, const NameOf& nameOf);

// The name shown for a token of stored markup; none: the token is dropped (a role or a channel the user can
// no longer see).
using LookUp = std::function<std::optional<QString>(QChar kind, const QString& id)>;
// Stored markup (a draft, a message or a post being edited) loaded into a field: "@{!id}", "@{&id}" and
// "${#id}" become tokens, any other kind is dropped, and everything else, bracketed text included, stays as
// typed. No spaces are added around a token.
Field loadMarkup(const QString& markup, const LookUp& nameOf);
QString toMarkup(const Field& field);
// A position of the shown text in the markup and back (inside a token: its start).
int markupPosition(const Field& field, int shown);
int shownPosition(const Field& field, int inMarkup);

// The editor's text became `next` (typing, deleting, pasting): tokens inside
// the changed stretch are dropped, those after it move.
void follow(Field& field, const QString& next);

inline constexpr int kLookBack = 50;

struct Match {
  QChar trigger;
  int start = 0;  // of the trigger character
  QString query;
  bool operator==(const Match&) const = default;
};
// The trigger the caret is typing after: at most 50 units back, no white
// space or private-use character in between, not right after an ASCII letter
// or digit, and no token in the query.
std::optional<Match> activeMatch(const Field& field, int caret, const QString& triggers = QStringLiteral("@#"));

struct Inserted {
  Field field;
  int caret = 0;
};
// The token and a space in place of the active match, or at the caret when
// there is none (an address typed earlier stays).
Inserted insertToken(const Field& field, int caret, const QString& shown, const QString& markup);
// Plain text in place of [from, to): mentions it touches become text, the caret goes behind it.
Inserted replaceRange(const Field& field, int from, int to, const QString& text);
// A tool bar's "@" or "#" in place of the selection, after a space when a
// letter, digit or "_" ends there (a mention's end does not count).
Inserted insertTrigger(const Field& field, int from, int to, QChar trigger);
// Left (-1) or Right (+1) from the caret: a mention is one step; -1 when the
// key should move the caret as usual.
int stepOver(const Field& field, int caret, int direction);

}  // namespace korvella::im::mention
