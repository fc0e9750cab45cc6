// Draws the field's mentions as chips: their own colour on a light fill, so
// "@Ann" the token stands apart from "@Ann" typed as text.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QSyntaxHighlighter>

#include <vector>

#include "app/components/im/input/src/mention_text.h"

namespace korvella::im {

class MentionHighlighter : public QSyntaxHighlighter {
 public:
  explicit MentionHighlighter(QTextDocument* document);
  // The base class clears its formats on the way out, which edits the document again.
  ~MentionHighlighter() override { disconnect(followConnection_); }
  // Repaints only the blocks whose ranges changed.
  void setTokens(const std::vector<mention::Token>& tokens);
  // A slash command's chips: the command, and the option labels (an invalid one in the error colours).
  struct SlashChip {
    int start = 0;
    int length = 0;
    bool command = false;
    bool invalid = false;
    bool operator==(const SlashChip&) const = default;
  };
  void setSlashChips(const std::vector<SlashChip>& chips);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  // Moves the ranges with an edit before the edited block is drawn again, so
  // a keystroke draws its block once and the owner's update finds nothing moved.
  void followEdit(int position, int removed, int added);
  // Draws again every block holding one of these [start, end) ranges.
  void rehighlightRanges(const std::vector<std::pair<int, int>>& ranges);

  std::vector<mention::Token> tokens_;
  std::vector<SlashChip> slash_;
  QMetaObject::Connection followConnection_;
};

}  // namespace korvella::im
