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
  explicit MentionHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}
  // Repaints only when the ranges moved.
  void setTokens(const std::vector<mention::Token>& tokens);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  std::vector<mention::Token> tokens_;
};

}  // namespace korvella::im
