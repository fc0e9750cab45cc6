/*
 * Lays out a card's text into a list of placed lines and draws that list. A setter stores its
 * value, runs relayout and then signals; relayout rebuilds scene_ from the stored texts, colours
 * and width, and sets the implicit height. Drawing only reads the result: updatePaintNode copies
 * scene_ into the node, and paint draws scene_ directly when no such node is made. Nothing is
 * measured or placed at paint time.
 */
#include "app/pages/invitation_page/src/invitation_card_lines.h"

#include <QtGui/QPainter>

#include <algorithm>

#include "kvl_design/src/components/painted/scene_painter.h"
#include "kvl_design/src/components/painted/wrapped_lines.h"

namespace korvella::pages {

namespace {

constexpr qreal kSpacing = 8;

// Where a Text item as wide as the lines, centring its line, starts the line it shows.
qreal alignedCentre(qreal within, const design::ElidedLine& line, const QFont& font) {
  // A line that fits is centred by its natural width: 200 within 300 starts at 50. A longer one is
  // centred by the width of the shortened text it shows, so 296 within 300 starts at 2.
  const qreal shown =
      line.naturalWidth() <= within ? line.naturalWidth() : design::shapedLine(line.shownText(), font).width;
  return (within - shown) / 2;
}

}  // namespace

void InvitationLinesScene::draw(QPainter& painter) const {
  for (const Placed& placed : lines) placed.line.draw(painter, placed.at, placed.color);
}

InvitationCardLines::InvitationCardLines(QQuickItem* parent) : design::LaidOutPaintedItem(parent) { setAntialiasing(true); }

// Serves the kind as well as the texts. The layout runs before the signal, so a handler already
// reads the new implicit height.
void InvitationCardLines::setText(QString& field, const QString& value) {
  if (field == value) return;
  field = value;
  relayout();
  emit textsChanged();
}

void InvitationCardLines::setNameSlot(qreal v) {
  if (v == nameSlot_) return;
  nameSlot_ = v;
  relayout();
  emit textsChanged();
}

void InvitationCardLines::setColors(const QVariant& v) {
  // Stored without comparing, so each assignment reads the tokens again and lays the lines out
  // anew.
  colors_ = v;
  text01_ = design::themeToken(v, "text01");
  text02_ = design::themeToken(v, "text02");
  text03_ = design::themeToken(v, "text03");
  primary01_ = design::themeToken(v, "primary01");
  relayout();
  emit looksChanged();
}

void InvitationCardLines::setFontFamily(const QString& v) {
  if (v == fontFamily_) return;
  fontFamily_ = v;
  relayout();
  emit looksChanged();
}

void InvitationCardLines::relayout() {
  // Values set while QML is still creating the item are only stored.
  if (!isComponentComplete()) return;
  const bool isUser = kind_ == QLatin1String("user"), isGroup = kind_ == QLatin1String("group");
  const bool isCommunity = kind_ == QLatin1String("community");
  const qreal w = width();
  const QFont small = design::sharedRowFont(fontFamily_, 14, QFont::Normal);
  const QFont large = design::sharedRowFont(fontFamily_, 18, QFont::DemiBold);

  scene_.lines.clear();
  // `y` is where the next piece starts, `height` where the last one ended, so no spacing trails.
  // Pieces of 20, 17 and 17 end at 20, 45 and 70, and the height is 70 although `y` stands at 78.
  qreal y = 0, height = 0;
  // Each shown piece takes its height, then the spacing before the next, as in a Column.
  const auto stack = [&](qreal pieceHeight) {
    height = y + pieceHeight;
    y = height + kSpacing;
  };
  const auto centred = [&](const QString& text, const QFont& font, const QColor& color) {
    InvitationLinesScene::Placed placed{{}, {}, color};
    placed.line.set(text, font, w);
    placed.at = {alignedCentre(w, placed.line, font), y};
    stack(placed.line.height());
    scene_.lines.push_back(std::move(placed));
  };
  // The note's lines follow each other without spacing and count as one piece: two lines of 17
  // stack as 34.
  const auto note = [&](int maxLines) {
    const qreal top = y;
    qreal lineTop = top;
    for (const QString& text : design::shownLines(note_, small, w, maxLines)) {
      InvitationLinesScene::Placed placed{{}, {}, text03_};
      placed.line.set(text, small, -1);
      placed.at = {alignedCentre(w, placed.line, small), lineTop};
      lineTop += placed.line.height();
      scene_.lines.push_back(std::move(placed));
    }
    y = top;
    stack(lineTop - top);
  };

  if (isUser) {
    // Reserves the room without drawing; the title starts one spacing below the slot.
    stack(nameSlot_);
    centred(title_, small, text03_);
    note(1);
  } else if (isGroup) {
    centred(headline_, large, text01_);
    note(2);
  } else if (isCommunity) {
    centred(headline_, small, text02_);
    centred(title_, large, text01_);
    // The count and its label side by side, the pair centred as an anchored Row is.
    InvitationLinesScene::Placed count{{}, {}, primary01_}, label{{}, {}, text03_};
    count.line.set(memberCount_, small, -1);
    label.line.set(membersLabel_, small, -1);
    // Both widths are needed before either can be placed. With 30 for the count and 70 for the
    // label, the pair is centred as 100 wide and the label starts 30 after the count.
    const qreal rowWidth = count.line.naturalWidth() + label.line.naturalWidth();
    count.at = {design::centredStart(w, rowWidth), y};
    label.at = {count.at.x() + count.line.naturalWidth(), y};
    stack(std::max(count.line.height(), label.line.height()));
    scene_.lines.push_back(std::move(count));
    scene_.lines.push_back(std::move(label));
  }
  setImplicitHeight(height);
  // Needed even when the height is unchanged, as new words or colours may take the same room.
  update();
}

void InvitationCardLines::paint(QPainter* painter) { scene_.draw(*painter); }

QSGNode* InvitationCardLines::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = design::updateScenePaintedNode<InvitationLinesScene>(window(), old, [&](InvitationLinesScene& s) {
        // The node gets its own copy, so a later relayout does not change what it is drawing.
        s = scene_;
        s.size = size();
        // Glyphs reach a little past their lines; the lines' whole area is repainted.
        s.bounds = QRectF(-4, -4, width() + 8, height() + 8);
      }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::pages
