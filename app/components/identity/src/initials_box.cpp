#include "app/components/identity/src/initials_box.h"

#include <QtCore/QHashFunctions>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtGui/QFontMetricsF>

#include <tuple>

#include "kvl_design/src/components/painted/atlas_picture_node.h"
#include "kvl_design/src/components/painted/pictured_scene.h"

namespace korvella::components {

namespace {

// The initials sit as a centred, one-line Text with a line height of 1.5 sits, 4 pixels in from each side.
constexpr qreal kInset = 4;
constexpr qreal kLineHeight = 1.5;

struct InitialsKey {
  QString text, family;
  int pixelSize;
  QRgb fill;
  qreal radius, width, height, dpr, opacity;
  bool operator==(const InitialsKey& o) const {
    return std::tie(text, family, pixelSize, fill, radius, width, height, dpr, opacity) ==
           std::tie(o.text, o.family, o.pixelSize, o.fill, o.radius, o.width, o.height, o.dpr, o.opacity);
  }
};
size_t qHash(const InitialsKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.text, k.family, k.pixelSize, k.fill, k.radius, k.width, k.height, k.dpr, k.opacity);
}

struct InitialsScene {
  QSizeF size;
  bool shown = true;
  QString text, family;
  int pixelSize = 16;
  QColor fill;
  qreal radius = 0;
  qreal opacity = 1;

  qreal paintedWidth() const { return shown ? size.width() : 0; }
  InitialsKey pictureKey(QSizeF s, qreal dpr, int) const {
    return {text, family, pixelSize, fill.rgba(), radius, s.width(), s.height(), dpr, opacity};
  }
  static design::PictureStore<InitialsKey>& pictures() {
    static design::PictureStore<InitialsKey> store(256);
    return store;
  }
  void draw(QPainter& painter) const {
    if (!shown) return;
    const QRectF box(QPointF(0, 0), size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    if (!text.isEmpty()) drawInitials(painter, box);
    // Faded as a whole, as an item's opacity fades it: the initials over the box, not each over what it covers.
    if (opacity < 1) {
      painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      painter.fillRect(box, QColor::fromRgbF(0, 0, 0, float(opacity)));
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
  }
  void drawInitials(QPainter& painter, const QRectF& box) const {
    // A Text item with a proportional line height centres a block of the stretched line less the stretch of
    // its own font's whole-pixel height (cut to whole pixels). It centres the line's advance, not its inked
    // width (a last glyph reaching past its advance, as W does, counts no further), in 1/64 pixels cut toward
    // zero.
    const QFont font = design::sharedRowFont(family, pixelSize, QFont::DemiBold);
    design::ElidedLine line;
    line.set(text, font, -1);
    const int stretch = int((1.0 - kLineHeight) * qCeil(QFontMetricsF(font).height()));
    const qreal top = (size.height() - (line.height() * kLineHeight + stretch)) / 2;
    QTextLayout layout;
    const qreal advance = design::layOutLine(layout, text, font, size.width()).horizontalAdvance();
    const qint64 spare = qRound64((size.width() - 2 * kInset) * 64) - qRound64(advance * 64);
    const qreal left = kInset + qreal(spare / 2) / 64;
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    line.draw(painter, QPointF(left, top), Qt::white);
    painter.restore();
  }
};

}  // namespace

InitialsBox::InitialsBox(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

template <typename T>
void InitialsBox::assign(T& field, const T& value) {
  if (field == value) return;
  field = value;
  update();
  emit boxChanged();
}

void InitialsBox::setBoxShown(bool v) { assign(shown_, v); }
void InitialsBox::setBoxText(const QString& v) { assign(text_, v); }
void InitialsBox::setBoxFill(const QColor& v) { assign(fill_, v); }
void InitialsBox::setBoxRadius(qreal v) { assign(radius_, v); }
void InitialsBox::setTextFamily(const QString& v) { assign(family_, v); }
void InitialsBox::setTextPixelSize(int v) { assign(pixelSize_, v); }
void InitialsBox::setBoxOpacity(qreal v) { assign(opacity_, qBound(qreal(0), v, qreal(1))); }

void InitialsBox::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickPaintedItem::geometryChange(next, old);
  if (next.size() != old.size()) update();
}

void InitialsBox::paint(QPainter* painter) {
  painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  InitialsScene{size(), shown_, text_, family_, pixelSize_, fill_, radius_, opacity_}.draw(*painter);
}

QSGNode* InitialsBox::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = design::updatePicturedSceneNode<InitialsScene>(*this, old, [&](InitialsScene& s) {
        s = InitialsScene{size(), shown_, text_, family_, pixelSize_, fill_, radius_, opacity_};
      }))
    return node;
  Q_UNUSED(data);
  // An icon showing its picture draws no box: a clear picture would still cost the frame its draw.
  if (!shown_) {
    delete old;
    return nullptr;
  }
  return design::atlasPictureNode(*this, old);
}

}  // namespace korvella::components
