/*
 * Measures and paints the text, menu glyph and divider of a member row. relayout() shapes the
 * lines and works out the cell sizes, and scene() then places the shaped lines in a plain value
 * that draws itself without the item. Both ways of painting use that same scene: updatePaintNode()
 * offers it to the scene painter first, and paint() draws it when the base class takes over.
 */
#include "app/pages/web_pc/window/right/src/community_member_face.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>

#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::app::web_pc {

namespace {

struct Line {
  design::ElidedLine line;
  QPointF at;
  QColor color;
};

}  // namespace

// What the row draws, copied for the scene.
struct CommunityMemberScene {
  QSizeF size;
  // Glyphs reach a little past their lines.
  QRectF bounds;
  // Room for the name, user name, state and menu glyph. add() checks no bound, so a fifth line
  // needs a larger array.
  Line lines[4];
  int lineCount = 0;
  // The menu glyph's own opacity: the button stood faint without a menu.
  int glyphLine = -1;
  qreal glyphOpacity = 1;
  QRectF tint;
  QColor dividerColor;
  bool divider = false;

  // An empty line takes no slot, so a line's index depends on which ones before it had text.
  void add(const design::ElidedLine& line, QPointF at, const QColor& color) {
    if (line.text().isEmpty()) return;
    lines[lineCount++] = {line, at, color};
  }
  void draw(QPainter& painter) const {
    if (!tint.isEmpty()) {
      // The standard grey at alpha 50 of 255, clipped to the button's corners.
      painter.save();
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0x9E, 0x9E, 0x9E, 50));
      painter.drawRoundedRect(tint, 4, 4);
      painter.restore();
    }
    for (int i = 0; i < lineCount; ++i) {
      if (i == glyphLine && glyphOpacity < 1) {
        painter.save();
        // Multiplied, not set, so the opacity already on the painter counts: 0.5 gives 0.5 * 0.38
        // = 0.19.
        painter.setOpacity(painter.opacity() * glyphOpacity);
        lines[i].line.draw(painter, lines[i].at, lines[i].color);
        painter.restore();
      } else {
        lines[i].line.draw(painter, lines[i].at, lines[i].color);
      }
    }
    if (divider) {
      // A half-pixel rule, filled as a plain rectangle fills it.
      painter.save();
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.fillRect(QRectF(0, size.height() - 0.5, size.width(), 0.5), dividerColor);
      painter.restore();
    }
  }
};

CommunityMemberFace::CommunityMemberFace(QQuickItem* parent) : design::LaidOutPaintedItem(parent, Relayout::OnSize) {
  setAntialiasing(true);
  glyph_.setIconGlyph(kMenuGlyph, 16);
}

// Colours change no measure, so this asks for a new frame without a relayout.
void CommunityMemberFace::setColors(const QVariant& v) {
  if (v == colors_) return;
  colors_ = v;
  text01_ = design::themeToken(v, "text01");
  text07_ = design::themeToken(v, "text07");
  text04_ = design::themeToken(v, "text04");
  primary03_ = design::themeToken(v, "primary03");
  icon03_ = design::themeToken(v, "icon03");
  line01_ = design::themeToken(v, "line01");
  update();
  emit changed();
}

void CommunityMemberFace::relayout() {
  if (!isComponentComplete()) return;
  // 36 is the three gaps of 12, and 9 the sum of the column units. At a width of 396 a unit is 40:
  // the name gets 3 * 40 - 44 = 76, the state starts at 6 * 40 + 24 = 264 and the menu button at
  // 396 - (40 + 28) / 2 = 362.
  const qreal unit = (width() - 36) / 9;
  nameLine_.set(name_, design::sharedRowFont(fontFamily_, 14, QFont::Medium), qMax<qreal>(0, unit * 3 - kNameX));
  usernameLine_.set(username_, design::sharedRowFont(fontFamily_, 12, QFont::Normal),
                    qMax<qreal>(0, unit * 3 - kNameX));
  stateLine_.set(stateText_, design::sharedRowFont(fontFamily_, 12, QFont::Medium), -1);
  const qreal identity = qMax(kAvatar, nameLine_.height() + usernameLine_.height());
  const qreal content = qMax(qMax(identity, chipsHeight_), stateLine_.height());
  const QPointF menu(width() - (unit + kMenuButton) / 2, kTop + (content - kMenuButton) / 2);
  // Signalled only on a real difference, so bindings on the sizes are left alone when just a text
  // changed.
  if (identity != identityHeight_ || content != contentHeight_ || menu != menuAt_) {
    identityHeight_ = identity;
    contentHeight_ = content;
    menuAt_ = menu;
    emit measured();
  }
  update();
}

CommunityMemberScene CommunityMemberFace::scene() const {
  CommunityMemberScene scene;
  scene.size = size();
  scene.bounds = QRectF(-4, -4, width() + 8, height() + 8);
  const qreal unit = (width() - 36) / 9;
  const qreal namesHeight = nameLine_.height() + usernameLine_.height();
  // Rounded to keep the text on whole pixels: names 31 high in a cell of 32 start at 10 + 1 = 11.
  const qreal nameY = kTop + qRound((identityHeight_ - namesHeight) / 2);
  scene.add(nameLine_, {kNameX, nameY}, roleColor_.alpha() > 0 ? roleColor_ : text01_);
  scene.add(usernameLine_, {kNameX, nameY + nameLine_.height()}, text07_);
  // The state is centred on the content as its anchors centred it.
  scene.add(stateLine_, {unit * 6 + 24, kTop + design::centredStart(contentHeight_, stateLine_.height())},
            muted_ ? text04_ : primary03_);
  // Taken before the glyph is added, since the count is then the index the glyph will get: 3 with
  // all the texts present, 2 when the state is empty.
  scene.glyphLine = scene.lineCount;
  scene.glyphOpacity = menuEnabled_ ? 1 : 0.38;
  scene.add(glyph_,
            menuAt_ + QPointF(design::centredStart(kMenuButton, glyph_.naturalWidth()),
                              design::centredStart(kMenuButton, glyph_.height())),
            icon03_);
  if (menuHovered_ && menuEnabled_) scene.tint = QRectF(menuAt_, QSizeF(kMenuButton, kMenuButton));
  scene.divider = divider_;
  scene.dividerColor = line01_;
  return scene;
}

void CommunityMemberFace::paint(QPainter* painter) { scene().draw(*painter); }

QSGNode* CommunityMemberFace::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  // The lambda fills the scene only if the helper asks for it; a null node leads to the ordinary
  // painted item below.
  if (QSGNode* node = design::updateScenePaintedNode<CommunityMemberScene>(
          window(), old, [&](CommunityMemberScene& out) { out = scene(); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::app::web_pc
