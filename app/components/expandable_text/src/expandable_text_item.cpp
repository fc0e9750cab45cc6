/*
 * Wraps cutText and parseText for QML, turning their structs into variant maps and lists. It holds
 * no state, so each call works on the text afresh.
 */
#include "expandable_text_item.h"

#include <QtGui/QFontMetricsF>

#include "text_segments.h"

namespace korvella::components {

QVariantMap TextCutter::cut(const QString& text, const QFont& font, qreal width, int maxLines, qreal lineHeight,
                            const QString& ending) const {
  // Without a positive width no line can be laid out, so the whole text is reported as fitting.
  if (width <= 0) return {{"exceeds", false}, {"cut", text.size()}, {"shortened", text}};
  const double endingWidth = QFontMetricsF(font).horizontalAdvance(ending);
  const auto cut = cutText(text, font, width, maxLines, lineHeight, endingWidth);
  const int kept = cut.exceeds ? cut.cut : int(text.size());
  return {{"exceeds", cut.exceeds}, {"cut", kept}, {"shortened", cut.exceeds ? text.left(kept) + ending : text}};
}

QVariantList TextCutter::parse(const QString& text) const {
  QVariantList out;
  // A plain run has no name and hands QML an invalid QVariant, not an empty string.
  for (const auto& s : parseText(text))
    out.append(QVariantMap{{"text", s.text},
                           {"name", s.name ? QVariant(*s.name) : QVariant()},
                           {"isHashtag", s.isHashtag},
                           {"isMention", s.isMention},
                           {"isUrl", s.isUrl}});
  return out;
}

}  // namespace korvella::components
