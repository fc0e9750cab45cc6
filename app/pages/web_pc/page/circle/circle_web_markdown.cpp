#include "circle_web_markdown.h"

#include <iterator>
#include <string>

namespace korvella::circle {

// Letters, digits, single spaces inside the text and a few marks markdown gives no meaning to on one line. A
// leading '-' (a list, a rule) or a number with '.' or ')' after it (an ordered list) starts a block. No ':' (a
// link's scheme), '@' (a mail address), '&' (an entity) or "www." (a bare link) is let through.
bool CircleWebMarkdown::isPlain(const QString& text) {
  if (text.isEmpty() || text.front() == u' ' || text.back() == u' ' || text.front() == u'-') return false;
  if (text.contains(u"www.", Qt::CaseInsensitive) || text.contains(u"  ")) return false;
  static constexpr char16_t marks[] = u".,;!?'\"()/%=-";
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u' ' ||
                       std::char_traits<char16_t>::find(marks, std::size(marks) - 1, u) != nullptr;
    if (!plain) return false;
  }
  qsizetype digits = 0;
  while (digits < text.size() && text[digits].isDigit()) ++digits;
  return !(digits > 0 && digits < text.size() && (text[digits] == u'.' || text[digits] == u')'));
}

}  // namespace korvella::circle
