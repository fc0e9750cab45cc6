/*
 * Does two independent jobs on a text. parseText walks it from left to right, taking whichever
 * comes first of the next keyword and the next address, and puts what lies between into plain
 * segments, so joining the segments' texts gives back the source. cutText lays the text out up to
 * one line past the limit and finds the character under the point where the ending run would
 * begin.
 */
#include "text_segments.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <QtCore/QHashFunctions>
#include <QtCore/QRegularExpression>
#include <QtGui/QTextLayout>

namespace korvella::components {

size_t qHash(const TextSegment& s, size_t seed) {
  // has_value() goes into the hash because == tells a missing name from an empty one.
  return qHashMulti(seed, s.text, s.name.value_or(QString()), s.name.has_value(), s.isHashtag, s.isMention, s.isUrl);
}

namespace {

bool keywordChar(UChar32 c) {
  if (u_hasBinaryProperty(c, UCHAR_ALPHABETIC) || u_hasBinaryProperty(c, UCHAR_JOIN_CONTROL)) return true;
  const int8_t type = u_charType(c);
  return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK ||
         type == U_DECIMAL_DIGIT_NUMBER || type == U_CONNECTOR_PUNCTUATION;
}

// The end of a keyword starting at `start` (a sign and at least one keyword character), or -1.
qsizetype keywordEnd(const QString& text, qsizetype start) {
  const auto* s = reinterpret_cast<const UChar*>(text.utf16());
  const int32_t length = int32_t(text.size());
  if (s[start] != u'#' && s[start] != u'@') return -1;
  int32_t i = int32_t(start) + 1;
  // Set after each accepted character, so a lone sign returns -1; for "#ab!" it ends at 3.
  int32_t end = -1;
  while (i < length) {
    UChar32 c;
    const int32_t at = i;
    // Steps by code point, so a letter made of two surrogates is classified as one character.
    U16_NEXT(s, i, length, c);
    if (!keywordChar(c)) {
      i = at;
      break;
    }
    end = i;
  }
  return end;
}

// The next keyword at or after `from`: its start and end.
std::pair<qsizetype, qsizetype> nextKeyword(const QString& text, qsizetype from) {
  for (qsizetype i = from; i < text.size(); ++i) {
    if (text[i] != u'#' && text[i] != u'@') continue;
    const qsizetype end = keywordEnd(text, i);
    if (end > 0) return {i, end};
  }
  return {-1, -1};
}

const QRegularExpression& addressPattern() {
  static const QRegularExpression pattern(QStringLiteral(
      R"((?:(?:https?|ftp)://)?[a-z0-9\-@:%._+~#=]{1,256}\.[a-z0-9]{1,6}(?:/[A-Za-z0-9\-()@:%_+.~#?&/=]*)?)"));
  return pattern;
}

void addPlain(std::vector<TextSegment>& out, const QString& text) {
  if (text.isEmpty()) return;
  // Joins a plain run in front, so a refused keyword leaves no split: "a#b" arrives as "a" and
  // "#b" and stays one segment.
  if (!out.empty() && !out.back().name && !out.back().isUrl) {
    out.back().text += text;
    return;
  }
  out.push_back({text, std::nullopt, false, false, false});
}

}  // namespace

std::vector<TextSegment> parseText(const QString& text) {
  std::vector<TextSegment> out;
  if (text.isEmpty()) return out;
  qsizetype position = 0;  // text before it is already in a segment
  qsizetype search = 0;    // where the next match may start
  while (search < text.size()) {
    const auto [kwStart, kwEnd] = nextKeyword(text, search);
    const auto address = addressPattern().match(text, search);
    const qsizetype urlStart = address.hasMatch() ? address.capturedStart() : -1;
    if (kwStart < 0 && urlStart < 0) break;
    // On a tie the keyword wins, since the address pattern also accepts # and @: "#tag.io" gives
    // the hashtag "#tag" and then plain ".io".
    const bool keyword = kwStart >= 0 && (urlStart < 0 || kwStart <= urlStart);
    const qsizetype start = keyword ? kwStart : urlStart;
    const qsizetype end = keyword ? kwEnd : address.capturedEnd();
    addPlain(out, text.mid(position, start - position));
    position = start;
    if (!keyword) {
      const QString url = text.mid(start, end - start);
      out.push_back({url, url, false, false, true});
      position = end;
    } else if (start == 0 || text[start - 1] == u' ' || text[start - 1] == u'\n') {
      const QString word = text.mid(start, end - start);
      out.push_back({word, word.mid(1), word[0] == u'#', word[0] == u'@', false});
      position = end;
    }
    // A keyword refused for what stands before it moves search but not position, so its text goes
    // out with the next plain run.
    search = end;
  }
  addPlain(out, text.mid(position));
  return out;
}

TextCut cutText(const QString& text, const QFont& font, double width, int maxLines, double lineHeight,
                double endingWidth) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  int lines = 0;
  QTextLine last;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    line.setPosition({0, lines * lineHeight});
    ++lines;
    // Keeps the line numbered maxLines; one line more is enough to know that the text exceeds.
    if (lines <= maxLines) last = line;
    if (lines > maxLines) break;
  }
  layout.endLayout();
  TextCut cut;
  if (lines <= maxLines || !last.isValid()) return cut;
  cut.exceeds = true;
  // The position under the point where the ending run starts on the last line, one character back.
  const int at = last.xToCursor(std::max(0.0, width - endingWidth), QTextLine::CursorOnCharacter);
  // At width 200 with an ending of 20, x is 180; a cursor of 57 there keeps 56 characters, and a
  // cursor of 0 keeps none.
  cut.cut = std::max(0, at - 1);
  return cut;
}

}  // namespace korvella::components
