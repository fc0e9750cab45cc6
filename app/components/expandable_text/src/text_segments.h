// Splitting a text into plain runs, keywords (#tag, @name) and web addresses; and where a text shortened to
// a number of lines is cut so that an ending run still fits on its last line.
#pragma once

#include <optional>
#include <vector>

#include <QtCore/QString>
#include <QtGui/QFont>

namespace korvella::components {

struct TextSegment {
  QString text;                 // as in the source
  std::optional<QString> name;  // a keyword without its sign, or the address
  bool isHashtag = false;
  bool isMention = false;
  bool isUrl = false;
  bool operator==(const TextSegment&) const = default;
};
size_t qHash(const TextSegment& segment, size_t seed = 0);

// Keywords count only at the start or after a space or a line feed; elsewhere they stay plain.
std::vector<TextSegment> parseText(const QString& text);

struct TextCut {
  bool exceeds = false;  // more lines than the limit
  int cut = 0;           // characters kept before the ending run, when it exceeds
};
// `text` laid out at `width` in `font` with at most `maxLines` lines of `lineHeight` pixels; the cut leaves
// room for an ending run `endingWidth` wide at the end of the last line.
TextCut cutText(const QString& text, const QFont& font, double width, int maxLines, double lineHeight,
                double endingWidth);

}  // namespace korvella::components
