/*
 * Converts between stored mention markup and the text on screen, and carries the mention tokens
 * through edits. Loading gives each token its own markup, so toMarkup() can write the message back
 * without looking up a name. An edit reaches the tokens through follow(), on which replaceRange()
 * and insertTrigger() build; insertToken() instead finds the trigger with activeMatch() and shifts
 * the tokens itself. Nothing is kept between calls: the functions rely on tokens being ascending
 * and disjoint, and pass them on in that order.
 */
#include "app/components/im/input/src/mention_text.h"

#include <algorithm>

#include <QtCore/QRegularExpression>

#include "quill_editor/mapping/trigger_match.h"

namespace korvella::im::mention {

namespace {

// The start counts as inside and the end does not, so of two adjoining tokens the later one is
// found. The pointer refers into `f.tokens` and lasts only while that vector is unchanged.
const Token* tokenAt(const Field& f, int i) {
  for (const auto& t : f.tokens)
    if (t.start <= i && i < t.end()) return &t;
  return nullptr;
}

bool endsToken(const Field& f, int i) {
  return std::any_of(f.tokens.begin(), f.tokens.end(), [i](const Token& t) { return t.end() == i; });
}

}  // namespace

QString userMarkup(const QString& id) { return QStringLiteral("@{!") + id + QLatin1Char('}'); }
QString roleMarkup(const QString& id) { return QStringLiteral("@{&") + id + QLatin1Char('}'); }
QString channelMarkup(const QString& id) { return QStringLiteral("${#") + id + QLatin1Char('}'); }

Field fromMarkup(const QString& markup, const NameOf& nameOf) {
  static const QRegularExpression pattern(QStringLiteral("@\\{([!&])([^{}\\s]+)\\}|\\$\\{#([^{}\\s]+)\\}"));
  Field out;
  // Every token has a brace: plain text (and the empty field after a send) skips the match.
  if (!markup.contains(QLatin1Char('{'))) {
    out.text = markup;
    return out;
  }
  qsizetype from = 0;
  auto it = pattern.globalMatch(markup);
  while (it.hasNext()) {
    const auto m = it.next();
    out.text += markup.mid(from, m.capturedStart() - from);
    // An id cannot be empty in the pattern, so a filled third group means the "${#" form matched.
    const bool channel = m.capturedLength(3) > 0;
    const QChar kind = channel ? QLatin1Char('#') : m.captured(1).at(0);
    const QString id = channel ? m.captured(3) : m.captured(2);
    QString name = nameOf ? nameOf(kind, id) : QString();
    // An unknown name falls back to the id, so the mention stays a token and its markup survives
    // the round trip.
    if (name.isEmpty()) name = id;
    const QString shown = (channel ? QStringLiteral("#") : QStringLiteral("@")) + name;
    // The start is read before the name is appended: "hi @{!7}" with the name Ann gives "hi @Ann"
    // and a token at 3 of length 4.
    out.tokens.push_back(Token{int(out.text.size()), int(shown.size()), m.captured(0)});
    out.text += shown;
    from = m.capturedEnd();
  }
  out.text += markup.mid(from);
  return out;
}

Field loadMarkup(const QString& markup, const LookUp& nameOf) {
  static const QRegularExpression pattern(QStringLiteral("[@#$]\\{[&!#]?\\d+\\}"));
  Field out;
  qsizetype from = 0;
  auto it = pattern.globalMatch(markup);
  while (it.hasNext()) {
    const auto m = it.next();
    out.text += markup.mid(from, m.capturedStart() - from);
    // Moved on before the checks below, so a token skipped by `continue` vanishes from the text
    // instead of being copied as raw markup.
    from = m.capturedEnd();
    const QString token = m.captured(0);
    const bool channel = token.startsWith(QStringLiteral("${#"));
    // Position 2 follows the brace. Without a kind character it holds a digit, so "@{12}" yields
    // '1' and is dropped below.
    const QChar kind = channel ? QLatin1Char('#') : token.at(2);
    if (kind != QLatin1Char('#') && kind != QLatin1Char('!') && kind != QLatin1Char('&')) continue;
    if (!channel && kind == QLatin1Char('#')) continue;  // "@{#id}" names nothing
    // Cuts three characters in front and the closing brace: "@{!42}" has size 6, so two characters
    // from position 3 give "42".
    const QString id = token.mid(3, token.size() - 4);
    const std::optional<QString> name = nameOf ? nameOf(kind, id) : std::nullopt;
    if (!name) continue;
    const QString shown = (channel ? QStringLiteral("#") : QStringLiteral("@")) + *name;
    const QString canonical = channel                      ? channelMarkup(id)
                              : kind == QLatin1Char('!') ? userMarkup(id)
                                                         : roleMarkup(id);
    out.tokens.push_back(Token{int(out.text.size()), int(shown.size()), canonical});
    out.text += shown;
  }
  out.text += markup.mid(from);
  return out;
}

QString toMarkup(const Field& f) {
  QString out;
  int from = 0;
  for (const auto& t : f.tokens) {
    out += f.text.mid(from, t.start - from);
    out += t.markup;
    from = t.end();
  }
  return out + f.text.mid(from);
}

// `delta` is how much longer the markup before this point is than its shown text. In "hi @Ann!"
// with the markup "@{!7}", position 8 becomes 9, while 5, inside the name, becomes 3, the token's
// start.
int markupPosition(const Field& f, int shown) {
  int delta = 0;
  for (const auto& t : f.tokens) {
    if (shown <= t.start) break;
    if (shown < t.end()) return t.start + delta;
    delta += int(t.markup.size()) - t.length;
  }
  return shown + delta;
}

int shownPosition(const Field& f, int inMarkup) {
  int delta = 0;
  for (const auto& t : f.tokens) {
    const int markupStart = t.start + delta;
    if (inMarkup <= markupStart) break;
    if (inMarkup < markupStart + int(t.markup.size())) return t.start;
    delta += int(t.markup.size()) - t.length;
  }
  // A negative position passes no token and ends up as 0; there is no upper bound.
  return std::max(0, inMarkup - delta);
}

void follow(Field& f, const QString& next) {
  const QString& old = f.text;
  const int oldSize = int(old.size()), nextSize = int(next.size());
  int prefix = 0;
  while (prefix < oldSize && prefix < nextSize && old[prefix] == next[prefix]) ++prefix;
  int suffix = 0;
  // The suffix may not reach into the prefix, or repeated letters would count twice: from "aa" to
  // "aaa" the prefix is 2 and the suffix 0, which leaves one inserted letter.
  while (suffix < oldSize - prefix && suffix < nextSize - prefix &&
         old[oldSize - 1 - suffix] == next[nextSize - 1 - suffix])
    ++suffix;
  const int changedEnd = oldSize - suffix;
  const int delta = nextSize - oldSize;
  std::vector<Token> kept;
  for (const auto& t : f.tokens) {
    if (t.end() <= prefix)
      kept.push_back(t);
    else if (t.start >= changedEnd)
      kept.push_back(Token{t.start + delta, t.length, t.markup});
  }
  // `old` refers to `f.text`, so the text is replaced only after the comparison is finished.
  f.tokens = std::move(kept);
  f.text = next;
}

std::optional<Match> activeMatch(const Field& f, int caret, const QString& triggers) {
  caret = std::clamp(caret, 0, int(f.text.size()));
  // The rich-text editor's matcher, with every token standing as one embed: the scan stops inside a token, and
  // a trigger right after one still counts.
  const int from = std::max(0, caret - kLookBack);
  QString window = f.text.mid(from, caret - from);
  // One placeholder per character keeps the window's length, so a match start still maps back by
  // adding `from`. A token cut by the window's edge is masked only where it overlaps.
  for (const auto& t : f.tokens)
    for (int i = std::max(t.start, from); i < std::min(t.end(), caret); ++i) window[i - from] = QChar(0xFFFC);
  QStringList list;
  for (const QChar c : triggers) list << QString(c);
  const auto match = quill::findActiveTriggerMatchInText(window, caret, list);
  if (!match) return std::nullopt;
  return Match{match->trigger[0], from + match->start, match->query};
}

Inserted insertToken(const Field& f, int caret, const QString& shown, const QString& markup) {
  caret = std::clamp(caret, 0, int(f.text.size()));
  // A caret within a mention moves behind it, so the insertion never splits it. A caret exactly at
  // the start stays in front.
  if (const Token* inside = tokenAt(f, caret); inside && inside->start < caret) caret = inside->end();
  const auto match = activeMatch(f, caret);
  const int from = match ? match->start : caret;
  const QString added = shown + QLatin1Char(' ');
  Inserted out;
  out.field.text = f.text.left(from) + added + f.text.mid(caret);
  // For "hi @an" with the caret at 6 and the match at 3, "@Ann " replaces three characters with
  // five: later tokens move by 2 and the caret lands at 8.
  const int delta = int(added.size()) - (caret - from);
  for (const auto& t : f.tokens) {
    if (t.end() <= from) out.field.tokens.push_back(t);
  }
  // Pushed between the two loops to keep the tokens ascending. Its length leaves out the trailing
  // space, so deleting that space does not break the mention.
  out.field.tokens.push_back(Token{from, int(shown.size()), markup});
  for (const auto& t : f.tokens) {
    if (t.start >= caret) out.field.tokens.push_back(Token{t.start + delta, t.length, t.markup});
  }
  out.caret = from + int(added.size());
  return out;
}

Inserted replaceRange(const Field& f, int from, int to, const QString& text) {
  const int size = int(f.text.size());
  from = std::clamp(from, 0, size);
  to = std::clamp(to, from, size);
  // The copy still holds the old text, which follow() needs to find the changed stretch.
  Inserted out{f, from + int(text.size())};
  follow(out.field, f.text.left(from) + text + f.text.mid(to));
  // follow() sees only the changed stretch; a token ending where the text went in stays.
  return out;
}

// The bounds differ by direction: at a token's end Right finds nothing to skip and Left goes to
// its start. 0 is a real position, hence -1 for no step.
int stepOver(const Field& f, int caret, int direction) {
  for (const auto& t : f.tokens) {
    if (direction > 0 && t.start <= caret && caret < t.end()) return t.end();
    if (direction < 0 && t.start < caret && caret <= t.end()) return t.start;
  }
  return -1;
}

Inserted insertTrigger(const Field& f, int from, int to, QChar trigger) {
  from = std::clamp(from, 0, int(f.text.size()));
  const auto asciiWord = [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
  };
  // Without the space, a trigger straight after a letter or digit would open no match. After a
  // mention none is needed, because activeMatch() sees a placeholder there and not the name's last
  // letter.
  const bool space = from > 0 && asciiWord(f.text[from - 1]) && !endsToken(f, from);
  return replaceRange(f, from, to, space ? QStringLiteral(" ") + trigger : QString(trigger));
}

}  // namespace korvella::im::mention
