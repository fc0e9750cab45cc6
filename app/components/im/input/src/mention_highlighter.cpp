#include "app/components/im/input/src/mention_highlighter.h"

#include <algorithm>

#include <QtGui/QTextCharFormat>

namespace korvella::im {

void MentionHighlighter::setTokens(const std::vector<mention::Token>& tokens) {
  const auto sameRange = [](const mention::Token& a, const mention::Token& b) {
    return a.start == b.start && a.length == b.length;
  };
  if (tokens.size() == tokens_.size() && std::equal(tokens.begin(), tokens.end(), tokens_.begin(), sameRange)) return;
  tokens_ = tokens;
  rehighlight();
}

void MentionHighlighter::setSlashChips(const std::vector<SlashChip>& chips) {
  if (chips == slash_) return;
  slash_ = chips;
  rehighlight();
}

void MentionHighlighter::highlightBlock(const QString& text) {
  const int from = currentBlock().position();
  const int to = from + int(text.size());
  QTextCharFormat chip;
  chip.setForeground(QColor(0x19, 0x8c, 0xfe));
  chip.setBackground(QColor(0x19, 0x8c, 0xfe, 0x1f));
  for (const auto& t : tokens_) {
    const int start = std::max(t.start, from), end = std::min(t.end(), to);
    if (start < end) setFormat(start - from, end - start, chip);
  }
  QTextCharFormat command;
  command.setForeground(QColor(0x0b, 0x57, 0x4a));
  command.setFontWeight(QFont::DemiBold);
  QTextCharFormat label;
  label.setForeground(QColor(0x1f, 0x1f, 0x1f));
  label.setBackground(QColor(0xd6, 0xe7, 0xe2));
  QTextCharFormat invalid;
  invalid.setForeground(Qt::white);
  invalid.setBackground(QColor(0xd9, 0x30, 0x25));
  for (const auto& c : slash_) {
    const int start = std::max(c.start, from), end = std::min(c.start + c.length, to);
    if (start < end) setFormat(start - from, end - start, c.command ? command : c.invalid ? invalid : label);
  }
}

}  // namespace korvella::im
