#include "app/components/im/src/painted_rich_text.h"

#include <QtCore/QCache>
#include <QtCore/QHash>
#include <QtCore/QUrl>
#include <QtCore/QtMath>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGlyphRun>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "kvl_design/src/components/painted/atlas_picture_node.h"
#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::im {

// Not in an unnamed namespace: the layout type that holds them is declared in the header.
namespace rich {

// A Text draws an anchor without a colour of its own in its link colour, blue unless set.
const QColor kLinkColor(0xFF0000FF);

struct GlyphPiece {
  QPointF at;
  QColor color;  // invalid: the item's colour
  QGlyphRun run;
};
struct RectPiece {
  QRectF rect;
  QColor color;  // invalid: the item's colour
};
struct ImagePiece {
  QRectF rect;
  QImage image;
};

// What a laid-out text draws, in the order a Text's scene draws it: backgrounds, glyphs, pictures, lines.
// Read by the render thread, never changed once made.
struct DrawnText {
  std::vector<RectPiece> backgrounds, lines;
  std::vector<GlyphPiece> glyphs;
  std::vector<ImagePiece> images;
  // Where the pieces reach: glyphs may reach past their line's box.
  QRectF ink;

  void draw(QPainter& painter, const QColor& color) const {
    for (const RectPiece& r : backgrounds) painter.fillRect(r.rect, r.color.isValid() ? r.color : color);
    painter.setBrush(QBrush());
    for (const GlyphPiece& g : glyphs) {
      painter.setPen(g.color.isValid() ? g.color : color);
      painter.drawGlyphRun(g.at, g.run);
    }
    if (!images.empty()) {
      const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
      painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
      for (const ImagePiece& i : images) painter.drawImage(i.rect, i.image);
      painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    }
    for (const RectPiece& r : lines) painter.fillRect(r.rect, r.color.isValid() ? r.color : color);
  }
};

// The emoji pictures the markup names, decoded once per process (GUI thread only).
static QImage pictureFor(const QString& source, QTextDocument& doc) {
  static QHash<QString, QImage> pictures;
  if (const auto it = pictures.constFind(source); it != pictures.cend()) return *it;
  const QUrl url(source);
  QImage image;
  if (url.scheme() == QLatin1String("qrc"))
    image.load(QLatin1Char(':') + url.path());
  else if (url.isLocalFile())
    image.load(url.toLocalFile());
  else
    image = qvariant_cast<QImage>(doc.resource(QTextDocument::ImageResource, url));
  // As a texture of the software scene holds it: drawn from another format, scaled edges blend differently.
  if (!image.isNull()) image.convertTo(QImage::Format_ARGB32_Premultiplied);
  if (pictures.size() > 1024) pictures.clear();
  pictures.insert(source, image);
  return image;
}

// Walks the laid-out document as a Text's scene does, so every piece falls where the Text put it.
static std::shared_ptr<const DrawnText> drawnFrom(QTextDocument& doc) {
  auto out = std::make_shared<DrawnText>();
  QAbstractTextDocumentLayout* docLayout = doc.documentLayout();
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0) continue;
    const QPointF at = docLayout->blockBoundingRect(block).topLeft();
    int lineNumber = -1;
    // The last piece placed on the line: a picture follows it, as in a Text's scene.
    bool placed = false;
    QRectF lastRect;
    qreal lastAscent = 0;
    auto enterLine = [&](const QTextLine& line) {
      if (line.lineNumber() == lineNumber) return;
      lineNumber = line.lineNumber();
      placed = false;
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      const int start = fragment.position() - block.position();
      const int end = start + fragment.length();
      if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        const QImage picture = pictureFor(image.name(), doc);
        for (int pos = start; pos < end; ++pos) {
          const QTextLine line = layout->lineForTextPosition(pos);
          if (!line.isValid()) break;
          enterLine(line);
          const int w = qRound(image.width()), h = qRound(image.height());
          QSizeF size(w > 0 ? w : picture.width(), h > 0 ? h : picture.height());
          if (w > 0 && h <= 0 && !picture.isNull()) size.setHeight(picture.height() * w / qreal(picture.width()));
          if (h > 0 && w <= 0 && !picture.isNull()) size.setWidth(picture.width() * h / qreal(picture.height()));
          qreal ascent = size.height();
          switch (format.verticalAlignment()) {
            case QTextCharFormat::AlignTop:
              ascent = line.ascent();
              break;
            case QTextCharFormat::AlignMiddle:
              ascent = (line.ascent() + line.descent()) / 2 - line.descent() + size.height() / 2;
              break;
            case QTextCharFormat::AlignBottom:
              ascent = size.height() - line.descent();
              break;
            case QTextCharFormat::AlignBaseline:
              ascent = size.height() - QFontMetricsF(format.font()).descent();
              break;
            default:
              break;
          }
          QRectF rect(QPointF(), size);
          if (!placed)
            rect.moveTopLeft(at + line.position() + QPointF(0, line.ascent() - ascent));
          else
            rect.moveTopLeft(lastRect.topRight() - QPointF(0, ascent - lastAscent));
          placed = true;
          lastRect = rect;
          lastAscent = ascent;
          if (!picture.isNull()) {
            out->images.push_back({rect, picture});
            out->ink |= rect;
          }
        }
        continue;
      }
      QColor color;
      if (format.foreground().style() != Qt::NoBrush)
        color = format.foreground().color();
      else if (format.isAnchor())
        color = kLinkColor;
      const QColor background =
          format.background().style() != Qt::NoBrush ? format.background().color() : QColor();
      const bool underline = format.fontUnderline(), strikeOut = format.fontStrikeOut();
      for (int pos = start; pos < end;) {
        const QTextLine line = layout->lineForTextPosition(pos);
        if (!line.isValid()) break;
        enterLine(line);
        const int lineEnd = line.textStart() + line.textLength();
        const int len = qMin(lineEnd, end) - pos;
        if (len <= 0) break;
        const QList<QGlyphRun> runs = line.glyphRuns(pos, len);
        for (const QGlyphRun& run : runs) {
          const QRectF rect = run.boundingRect().translated(at);
          if (qFuzzyIsNull(rect.width()) || qFuzzyIsNull(rect.height())) continue;
          const QRawFont font = run.rawFont();
          out->glyphs.push_back({at, color, run});
          const QList<quint32> indexes = run.glyphIndexes();
          const QList<QPointF> positions = run.positions();
          for (qsizetype g = 0; g < indexes.size(); ++g)
            out->ink |= font.boundingRect(indexes[g]).translated(at + positions[g]);
          placed = true;
          lastRect = rect;
          lastAscent = font.ascent();
          const QRectF band(rect.left(), at.y() + line.y(), rect.width(), line.height());
          if (background.isValid() && background.alpha() > 0) {
            out->backgrounds.push_back({band, background});
            out->ink |= band;
          }
          const qreal thickness = font.lineThickness();
          if (underline || run.underline())
            out->lines.push_back(
                {QRectF(rect.left(), qRound(band.top() + line.ascent() + font.underlinePosition()), rect.width(),
                        thickness),
                 color});
          if (strikeOut || run.strikeOut())
            out->lines.push_back(
                {QRectF(rect.left(), qRound(band.top() + line.ascent() - font.ascent() / 3), rect.width(), thickness),
                 color});
        }
        pos += len;
      }
    }
  }
  for (const RectPiece& r : out->lines) out->ink |= r.rect;
  return out;
}

}  // namespace rich

struct RichTextLayout {
  std::unique_ptr<QTextDocument> doc;
  std::shared_ptr<const rich::DrawnText> drawn;
  qreal height = 0;
  qreal idealWidth = 0;
  bool anchors = false;
  bool truncated = false;
};

namespace {

// Items come and go as a list scrolls; the layouts of the texts shown lately stay, the oldest make room.
constexpr int kCachedLayouts = 512;

QCache<QString, std::shared_ptr<const RichTextLayout>>& layouts() {
  static QCache<QString, std::shared_ptr<const RichTextLayout>> cache(kCachedLayouts);
  return cache;
}

QString parseKey(const QString& html, const QFont& font, qreal lineHeight) {
  // A font's key is a long string built anew each time; nearly every text asks with the same font.
  struct Prefix {
    QFont font;
    qreal lineHeight = -1;
    QString text;
  };
  thread_local Prefix last;
  if (last.text.isEmpty() || last.lineHeight != lineHeight || !(last.font == font)) {
    last.font = font;
    last.lineHeight = lineHeight;
    last.text = font.key() + QChar(0) + QString::number(lineHeight, 'g', 10) + QChar(0);
  }
  QString key;
  key.reserve(last.text.size() + html.size());
  key += last.text;
  key += html;
  return key;
}

QHash<QString, double>& naturalWidths() {
  static QHash<QString, double> widths;
  return widths;
}

void rememberNaturalWidth(const QString& parseKey, double width) {
  auto& widths = naturalWidths();
  if (widths.size() > 4096) widths.clear();
  widths.insert(parseKey, width);
}

// Documents parsed for their natural width, waiting for their item's layout (which takes them): a row reads its
// text's natural width just before its text is laid out, so few ever wait.
QCache<QString, QTextDocument>& unwrappedDocs() {
  static QCache<QString, QTextDocument> docs(32);
  return docs;
}

// Markup of one line of plain text and emoji pictures in a whitespace-keeping span (most messages and quotes),
// as runs of unescaped text and pictures; none for anything else. Parsing such markup costs several times what
// setting its pieces does.
struct SimpleRun {
  QString text;
  QString image;  // a picture's address; empty for a run of text
  int size = 0;   // the picture's width and height
};
std::optional<std::vector<SimpleRun>> simpleRunsOf(const QString& html) {
  static const QString open = QStringLiteral("<span style=\"white-space:pre-wrap\">");
  static const QString close = QStringLiteral("</span>");
  if (html.size() < open.size() + close.size() || !html.startsWith(open) || !html.endsWith(close)) return {};
  const QStringView body = QStringView(html).mid(open.size(), html.size() - open.size() - close.size());
  std::vector<SimpleRun> runs(1);
  // A picture exactly as the message markup writes one: <img src="…" width="N" height="N" style="…middle"/>.
  const auto picture = [&](qsizetype& i) {
    static const QString src = QStringLiteral("<img src=\""), width = QStringLiteral("\" width=\""),
                         height = QStringLiteral("\" height=\""),
                         end = QStringLiteral("\" style=\"vertical-align:middle\"/>");
    if (!body.mid(i).startsWith(src)) return false;
    qsizetype at = i + src.size();
    const qsizetype urlEnd = body.indexOf(u'"', at);
    if (urlEnd < 0) return false;
    const QStringView url = body.mid(at, urlEnd - at);
    for (QChar c : url)
      if (c == u'<' || c == u'>' || c == u'&' || c.unicode() < 0x20) return false;
    at = urlEnd;
    const auto number = [&](const QString& before, int& out) {
      if (!body.mid(at).startsWith(before)) return false;
      at += before.size();
      qsizetype digits = at;
      while (digits < body.size() && body[digits].isDigit()) ++digits;
      bool ok = false;
      out = body.mid(at, digits - at).toInt(&ok);
      at = digits;
      return ok && out > 0;
    };
    int w = 0, h = 0;
    if (!number(width, w) || !number(height, h) || w != h || !body.mid(at).startsWith(end)) return false;
    runs.push_back({{}, url.toString(), w});
    runs.push_back({});
    i = at + end.size() - 1;
    return true;
  };
  for (qsizetype i = 0; i < body.size(); ++i) {
    const char16_t c = body[i].unicode();
    if (c == u'<' && picture(i)) continue;
    // Other tags, control characters and the characters the parser treats as spacing or breaks take the parser.
    if (c == u'<' || c == u'>' || c < 0x20 || c == 0x7F || c == 0xA0 || c == 0x2028 || c == 0x2029 || c == 0xFEFF)
      return {};
    QString& text = runs.back().text;
    if (c != u'&') {
      text += QChar(c);
      continue;
    }
    static const std::pair<QStringView, char16_t> entities[] = {
        {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'}, {u"&quot;", u'"'}, {u"&#39;", u'\''}};
    bool known = false;
    for (const auto& [entity, ch] : entities)
      if (body.mid(i).startsWith(entity)) {
        text += QChar(ch);
        i += entity.size() - 1;
        known = true;
        break;
      }
    if (!known) return {};
  }
  return runs;
}

// The markup parsed and set up as a wrapped, left-aligned rich Text sets up its document, laid out unwrapped.
std::unique_ptr<QTextDocument> parsed(const QString& html, const QFont& font, qreal lineHeight) {
  auto doc = std::make_unique<QTextDocument>();
  doc->setUndoRedoEnabled(false);
  doc->setDocumentMargin(0);
  if (const auto runs = simpleRunsOf(html)) {
    if (runs->size() == 1) {
      doc->setPlainText(runs->front().text);
    } else {
      QTextCursor cursor(doc.get());
      for (const SimpleRun& run : *runs) {
        if (run.image.isEmpty()) {
          if (!run.text.isEmpty()) cursor.insertText(run.text);
          continue;
        }
        QTextImageFormat image;
        image.setName(run.image);
        image.setWidth(run.size);
        image.setHeight(run.size);
        image.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        cursor.insertImage(image);
      }
    }
  } else {
    doc->setHtml(html);
  }
  if (lineHeight != 1) {
    QTextBlockFormat spacing;
    spacing.setLineHeight(lineHeight * 100, QTextBlockFormat::ProportionalHeight);
    for (QTextBlock it = doc->begin(); it != doc->end(); it = it.next()) QTextCursor(it).mergeBlockFormat(spacing);
  }
  doc->setDefaultFont(font);
  QTextOption option;
  option.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setUseDesignMetrics(true);
  doc->setDefaultTextOption(option);
  doc->setTextWidth(-1);
  // A line's glyphs are read once per format on it after the layout: without the cache, the layout drops them
  // and each read shapes the whole line again.
  for (QTextBlock it = doc->begin(); it != doc->end(); it = it.next()) it.layout()->setCacheEnabled(true);
  return doc;
}

int lineCountOf(const QTextDocument& doc) {
  (void)doc.size();  // lays out whatever is still pending
  int lines = 0;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
    if (block.layout()) lines += block.layout()->lineCount();
  return lines;
}

// Cuts the laid-out document after `maxLines` lines and ends the last with an ellipsis in its own format, taking
// characters off that line until the ellipsis fits on it. False when the text already fits.
bool elide(QTextDocument& doc, int maxLines) {
  if (lineCountOf(doc) <= maxLines) return false;
  int seen = 0, end = 0;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    QTextLayout* layout = block.layout();
    const int lines = layout ? layout->lineCount() : 0;
    if (seen + lines >= maxLines) {
      const QTextLine line = layout->lineAt(maxLines - seen - 1);
      end = block.position() + line.textStart() + line.textLength();
      break;
    }
    seen += lines;
  }
  QTextCursor cursor(&doc);
  cursor.setPosition(end);
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  const QString ellipsis(QChar(0x2026));
  for (int at = end; at > 0; --at) {
    // Trailing spaces of the cut line go with it.
    cursor.setPosition(at);
    while (at > 0 && doc.characterAt(at - 1).isSpace()) {
      cursor.deletePreviousChar();
      --at;
    }
    cursor.setPosition(at);
    // In the format of the text before it; after a picture, in the plain one.
    QTextCharFormat format = cursor.charFormat();
    if (format.isImageFormat()) format = QTextCharFormat();
    cursor.insertText(ellipsis, format);
    if (lineCountOf(doc) <= maxLines || at == 0) return true;
    cursor.deletePreviousChar();
    cursor.deletePreviousChar();
  }
  return true;
}

// Lays the markup out as a rich Text lays out its document at `width` (negative: unwrapped), in at most `maxLines`
// lines.
std::shared_ptr<const RichTextLayout> layoutFor(const QString& html, const QFont& font, qreal width, qreal lineHeight,
                                                int wrapMode, int maxLines) {
  const QString parse = parseKey(html, font, lineHeight);
  // Every width the text fits in unwrapped (and none, and a negative one a host gives while it has no width of
  // its own yet) lays it out alike: one layout serves them all.
  const auto known = naturalWidths().constFind(parse);
  const bool whole = wrapMode == QTextOption::NoWrap || width < 0 ||
                     (known != naturalWidths().cend() && width >= *known);
  auto keyFor = [&](bool unwrapped) {
    QString key = unwrapped ? QStringLiteral("u") : QString::number(width, 'g', 10);
    key += QChar(0);
    key += QString::number(wrapMode);
    key += QChar(0);
    key += QString::number(maxLines);
    key += QChar(0);
    key += parse;
    return key;
  };
  const QString key = keyFor(whole);
  auto& cache = layouts();
  if (const auto* hit = cache.object(key)) return *hit;

  auto result = std::make_shared<RichTextLayout>();
  result->doc.reset(unwrappedDocs().take(parse));
  if (!result->doc) result->doc = parsed(html, font, lineHeight);
  QTextDocument& doc = *result->doc;
  const qreal natural = doc.idealWidth();
  rememberNaturalWidth(parse, natural);
  if (wrapMode != QTextOption::WrapAtWordBoundaryOrAnywhere) {
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WrapMode(wrapMode));
    doc.setDefaultTextOption(option);
  }
  // Where the text fits, the unwrapped lines are the lines at the width, left-aligned alike.
  if (!whole && natural > width) doc.setTextWidth(width);
  result->truncated = maxLines < std::numeric_limits<int>::max() && elide(doc, maxLines);
  result->height = doc.size().height();
  result->idealWidth = doc.idealWidth();
  for (QTextBlock block = doc.begin(); block.isValid() && !result->anchors; block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isAnchor()) {
        result->anchors = true;
        break;
      }
  result->drawn = rich::drawnFrom(doc);
  std::shared_ptr<const RichTextLayout> shared = result;
  cache.insert(key, new std::shared_ptr<const RichTextLayout>(shared));
  if (!whole && natural <= width) cache.insert(keyFor(true), new std::shared_ptr<const RichTextLayout>(shared));
  return shared;
}

struct RichTextScene {
  std::shared_ptr<const rich::DrawnText> drawn;
  QColor color;
  QSizeF size;
  QRectF bounds;
  void draw(QPainter& painter) const {
    if (drawn) drawn->draw(painter, color);
  }
};

}  // namespace

PaintedRichText::PaintedRichText(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  setAcceptedMouseButtons(Qt::LeftButton);
}

PaintedRichText::~PaintedRichText() = default;

void PaintedRichText::setText(const QString& v) {
  if (v == text_) return;
  text_ = v;
  relayout();
  emit textChanged();
}

void PaintedRichText::setFont(const QFont& v) {
  if (v == font_ && v.resolveMask() == font_.resolveMask()) return;
  font_ = v;
  fontHeight_ = -1;
  relayout();
  emit fontChanged();
}

void PaintedRichText::setColor(const QColor& v) {
  if (v == color_) return;
  color_ = v;
  update();
  emit colorChanged();
}

void PaintedRichText::setLineHeight(qreal v) {
  if (v == lineHeight_) return;
  lineHeight_ = v;
  relayout();
  emit lineHeightChanged();
}

void PaintedRichText::setWrapMode(int v) {
  if (v == wrapMode_) return;
  wrapMode_ = v;
  relayout();
  emit wrapModeChanged();
}

void PaintedRichText::setMaximumLineCount(int v) {
  if (v <= 0) v = std::numeric_limits<int>::max();
  if (v == maximumLineCount_) return;
  maximumLineCount_ = v;
  relayout();
  emit maximumLineCountChanged();
}

bool PaintedRichText::truncated() const { return layout_ && layout_->truncated; }

void PaintedRichText::setFitWidth(qreal v) {
  if (v == fitWidth_) return;
  fitWidth_ = v;
  relayout();
  emit fitWidthChanged();
}

qreal PaintedRichText::fittedWidth(const QString& html) const {
  return std::min<qreal>(richTextNaturalWidth(html, font_, lineHeight_), fitWidth_);
}

void PaintedRichText::layOutAhead(const QString& html) const {
  if (html.isEmpty()) return;
  layoutFor(html, font_, fitWidth_ > 0 ? fittedWidth(html) : widthValid() ? width() : -1, lineHeight_, wrapMode_,
            maximumLineCount_);
}

void PaintedRichText::componentComplete() {
  QQuickPaintedItem::componentComplete();
  relayout();
}

void PaintedRichText::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  if (!fitting_ && newGeometry.width() != oldGeometry.width() && widthValid()) relayout();
}

int PaintedRichText::fontHeight() {
  // Measured once per font: font metrics are looked up afresh each time they are made.
  if (fontHeight_ < 0) fontHeight_ = qCeil(QFontMetricsF(font_).height());
  return fontHeight_;
}

void PaintedRichText::relayout() {
  if (!isComponentComplete()) return;
  if (fitWidth_ > 0) {
    const qreal w = fittedWidth(text_);
    if (!widthValid() || w != width()) {
      fitting_ = true;
      setWidth(w);
      fitting_ = false;
    }
  }
  const bool wasTruncated = truncated();
  if (text_.isEmpty()) {
    layout_.reset();
    // An empty Text is one line of its font high.
    setImplicitSize(0, fontHeight());
  } else {
    const bool sized = widthValid();
    layout_ = layoutFor(text_, font_, sized ? width() : -1, lineHeight_, wrapMode_, maximumLineCount_);
    // A Text takes back the spacing a taller line height adds to a line of its font (in whole pixels, cut
    // toward zero), below its last line too; with no width of its own, only ever adds.
    const int offset = lineHeight_ == 1 ? 0 : int((1.0 - lineHeight_) * fontHeight());
    // A sized Text's implicit width is still its unwrapped width.
    setImplicitSize(sized ? richTextNaturalWidth(text_, font_, lineHeight_) : layout_->idealWidth,
                    layout_->height + (sized ? offset : qMax(offset, 0)));
  }
  setAcceptHoverEvents(layout_ && layout_->anchors);
  if (!hoveredLink_.isEmpty()) hover({});
  update();
  if (truncated() != wasTruncated) emit truncatedChanged();
}

QString PaintedRichText::linkAt(qreal x, qreal y) const {
  if (!layout_ || !layout_->anchors) return {};
  return layout_->doc->documentLayout()->anchorAt(QPointF(x, y));
}

void PaintedRichText::mousePressEvent(QMouseEvent* event) {
  pressedLink_ = linkAt(event->position().x(), event->position().y());
  if (pressedLink_.isEmpty()) event->ignore();
}

void PaintedRichText::mouseReleaseEvent(QMouseEvent* event) {
  const QString link = linkAt(event->position().x(), event->position().y());
  const QString pressed = std::exchange(pressedLink_, QString());
  if (!link.isEmpty() && link == pressed)
    emit linkActivated(link);
  else
    event->ignore();
}

void PaintedRichText::hover(const QString& link) {
  if (link == hoveredLink_) return;
  hoveredLink_ = link;
  if (link.isEmpty())
    unsetCursor();
  else
    setCursor(Qt::PointingHandCursor);
  emit linkHovered(link);
}

// Hovering never takes the event: the row under the text keeps its own hover.
void PaintedRichText::hoverEnterEvent(QHoverEvent* event) {
  hover(linkAt(event->position().x(), event->position().y()));
  event->ignore();
}

void PaintedRichText::hoverMoveEvent(QHoverEvent* event) {
  hover(linkAt(event->position().x(), event->position().y()));
  event->ignore();
}

void PaintedRichText::hoverLeaveEvent(QHoverEvent* event) {
  hover({});
  event->ignore();
}

void PaintedRichText::paint(QPainter* painter) {
  if (layout_) layout_->drawn->draw(*painter, color_);
}

QSGNode* PaintedRichText::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  if (QSGNode* node = design::updateScenePaintedNode<RichTextScene>(window(), old, [&](RichTextScene& out) {
        const QRectF box(QPointF(0, 0), size());
        // Antialiased edges reach a pixel past the ink.
        out = {layout_ ? layout_->drawn : nullptr, color_, size(),
               layout_ ? box.united(layout_->drawn->ink.toAlignedRect().adjusted(-1, -1, 1, 1)) : box};
      }))
    return node;
  return design::atlasPictureNode(*this, old);
}

double richTextNaturalWidth(const QString& html, const QFont& font, qreal lineHeight) {
  if (html.isEmpty()) return 0;
  const QString key = parseKey(html, font, lineHeight);
  auto& widths = naturalWidths();
  if (const auto it = widths.constFind(key); it != widths.cend()) return *it;
  std::unique_ptr<QTextDocument> doc = parsed(html, font, lineHeight);
  const double width = doc->idealWidth();
  rememberNaturalWidth(key, width);
  unwrappedDocs().insert(key, doc.release());
  return width;
}

}  // namespace korvella::im
