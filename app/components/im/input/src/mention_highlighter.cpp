#include "app/components/im/input/src/mention_highlighter.h"

#include <algorithm>

#include <QtGui/QTextBlock>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextDocument>

namespace korvella::im {

MentionHighlighter::MentionHighlighter(QTextDocument* document) : QSyntaxHighlighter(static_cast<QObject*>(document)) {
  // Connected before setDocument() so the ranges move ahead of the base's own redraw of the edited block.
  if (document)
    followConnection_ = connect(document, &QTextDocument::contentsChange, this, &MentionHighlighter::followEdit);
  setDocument(document);
  // setDocument() defers its first pass to the event loop and skips edits until then; an edit
  // before it would keep the block's old chips, since the ranges it moves are then taken as drawn.
  rehighlight();
}

namespace {

// The same rule as mention::follow: a range the edit touches is gone, one after it moves.
template <typename Range, typename Make>
std::vector<Range> shifted(const std::vector<Range>& ranges, int position, int removed, int added, Make make) {
  std::vector<Range> out;
  for (const auto& r : ranges) {
    if (r.start + r.length <= position)
      out.push_back(r);
    else if (r.start >= position + removed)
      out.push_back(make(r, r.start + added - removed));
  }
  return out;
}

// The ranges in one list and not the other, by position and length.
template <typename Range>
void changedRanges(const std::vector<Range>& a, const std::vector<Range>& b, std::vector<std::pair<int, int>>& out) {
  if (a == b) return;  // a keystroke the ranges already followed
  const auto missing = [](const Range& r, const std::vector<Range>& in) {
    return std::none_of(in.begin(), in.end(), [&](const Range& o) { return o == r; });
  };
  for (const auto& r : a)
    if (missing(r, b)) out.emplace_back(r.start, r.start + r.length);
  for (const auto& r : b)
    if (missing(r, a)) out.emplace_back(r.start, r.start + r.length);
}

struct Span {
  int start = 0;
  int length = 0;
  bool operator==(const Span&) const = default;
};

std::vector<Span> spans(const std::vector<mention::Token>& tokens) {
  std::vector<Span> out;
  out.reserve(tokens.size());
  for (const auto& t : tokens) out.push_back({t.start, t.length});
  return out;
}

}  // namespace

void MentionHighlighter::followEdit(int position, int removed, int added) {
  tokens_ = shifted(tokens_, position, removed, added, [](const mention::Token& t, int start) {
    return mention::Token{start, t.length, t.markup};
  });
  slash_ = shifted(slash_, position, removed, added, [](const SlashChip& c, int start) {
    SlashChip moved = c;
    moved.start = start;
    return moved;
  });
}

void MentionHighlighter::rehighlightRanges(const std::vector<std::pair<int, int>>& ranges) {
  QTextDocument* doc = document();
  if (!doc || ranges.empty()) return;
  std::vector<int> blocks;
  for (const auto& [start, end] : ranges) {
    QTextBlock block = doc->findBlock(start);
    if (!block.isValid()) block = doc->lastBlock();
    for (; block.isValid(); block = block.next()) {
      blocks.push_back(block.blockNumber());
      if (block.position() + block.length() >= end) break;
    }
  }
  std::sort(blocks.begin(), blocks.end());
  blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
  for (const int n : blocks)
    if (const QTextBlock block = doc->findBlockByNumber(n); block.isValid()) rehighlightBlock(block);
}

void MentionHighlighter::setTokens(const std::vector<mention::Token>& tokens) {
  std::vector<std::pair<int, int>> changed;
  changedRanges(spans(tokens_), spans(tokens), changed);
  tokens_ = tokens;
  rehighlightRanges(changed);
}

void MentionHighlighter::setSlashChips(const std::vector<SlashChip>& chips) {
  std::vector<std::pair<int, int>> changed;
  changedRanges(slash_, chips, changed);
  slash_ = chips;
  rehighlightRanges(changed);
}

void MentionHighlighter::highlightBlock(const QString& text) {
  // The formats are built only for a block that may show a chip or a command: clearing the field after a send
  // and typing plain text build none.
  const int from = currentBlock().position();
  const int to = from + int(text.size());
  if (!tokens_.empty()) {
    QTextCharFormat chip;
    chip.setForeground(QColor(0x19, 0x8c, 0xfe));
    chip.setBackground(QColor(0x19, 0x8c, 0xfe, 0x1f));
    for (const auto& t : tokens_) {
      const int start = std::max(t.start, from), end = std::min(t.end(), to);
      if (start < end) setFormat(start - from, end - start, chip);
    }
  }
  if (slash_.empty()) return;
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
