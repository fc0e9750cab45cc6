#include "kvl_design/src/effects/box_shadow.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QVector4D>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGNinePatchNode>
#include <QtQuick/QSGTexture>
#include <QtQuick/QSGTextureMaterial>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace korvella::design {
namespace {

// Qt's own nine-patch node draws with the texture material only, whose shader no image at full opacity uses: a
// shadow then costs the window a shader and pipelines of its own. With an image node's pair of materials it draws
// through the images' shader and pipelines when its opacity is whole, and the same pixels as Qt's node.
class ShadowNinePatchNode : public QSGNinePatchNode {
 public:
  ShadowNinePatchNode() : geometry_(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4) {
    geometry_.setDrawingMode(QSGGeometry::DrawTriangleStrip);
    setGeometry(&geometry_);
    setMaterial(&material_);
    setOpaqueMaterial(&opaqueMaterial_);
  }

  void setTexture(QSGTexture* texture) override {
    texture_.reset(texture);
    material_.setTexture(texture);
    opaqueMaterial_.setTexture(texture);
  }
  void setBounds(const QRectF& bounds) override { bounds_ = bounds; }
  void setDevicePixelRatio(qreal ratio) override { dpr_ = ratio; }
  void setPadding(qreal left, qreal top, qreal right, qreal bottom) override {
    padding_ = QVector4D(float(left), float(top), float(right), float(bottom));
  }
  void update() override {
    if (!texture_) return;
    rebuildGeometry(texture_.get(), &geometry_, padding_, bounds_, dpr_);
    markDirty(DirtyGeometry | DirtyMaterial);
  }

 private:
  QSGGeometry geometry_;
  QSGTextureMaterial material_;
  QSGOpaqueTextureMaterial opaqueMaterial_;
  std::unique_ptr<QSGTexture> texture_;
  QRectF bounds_;
  qreal dpr_ = 1;
  QVector4D padding_;
};

// A box longer than twice its corner and the blur's reach is drawn at that length and stretched: its middle
// pixel is then as far from both corners as any point of a straight edge.
ShadowLayout::Axis shadowAxis(qreal box, int corner, int reach) {
  const int longest = 2 * (corner + reach) + 1;
  if (box > longest) return {longest, qreal(longest), corner + 2 * reach, corner + 2 * reach};
  const int drawn = std::max(1, int(std::ceil(box)));
  const int image = drawn + 2 * reach;
  return {drawn, box, (image - 1) / 2, image - 1 - (image - 1) / 2};
}

// A Gaussian blur of coverage values along the rows or the columns, in place.
void blurAlong(std::vector<float>& values, int width, int height, bool rows, const std::vector<float>& kernel) {
  const int reach = int(kernel.size()) / 2;
  const int lines = rows ? height : width;
  const int length = rows ? width : height;
  std::vector<float> line(length);
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) -> float& { return rows ? values[l * width + i] : values[i * width + l]; };
    for (int i = 0; i < length; ++i) {
      float sum = 0;
      for (int k = std::max(-reach, -i); k <= std::min(reach, length - 1 - i); ++k)
        sum += at(i + k) * kernel[k + reach];
      line[i] = sum;
    }
    for (int i = 0; i < length; ++i) at(i) = line[i];
  }
}

}  // namespace

ShadowLayout shadowLayout(QSizeF box, qreal radius, qreal deviation, qreal spread, qreal devicePixelRatio) {
  ShadowLayout layout;
  layout.dpr = devicePixelRatio > 0 ? devicePixelRatio : 1;
  layout.spread = spread;
  layout.sigma = std::max<qreal>(0, deviation) * layout.dpr;
  // Past three deviations the Gaussian adds less than a step of 8-bit alpha.
  layout.reach = layout.sigma > 0 ? int(std::ceil(3 * layout.sigma)) : 0;
  const qreal width = std::max<qreal>(0, box.width() + 2 * spread) * layout.dpr;
  const qreal height = std::max<qreal>(0, box.height() + 2 * spread) * layout.dpr;
  layout.corner = std::clamp<qreal>((radius + spread) * layout.dpr, 0, std::min(width, height) / 2);
  const int corner = int(std::ceil(layout.corner));
  layout.x = shadowAxis(width, corner, layout.reach);
  layout.y = shadowAxis(height, corner, layout.reach);
  return layout;
}

QImage shadowPicture(const ShadowLayout& layout, const QColor& color) {
  const int reach = layout.reach;
  const int width = layout.x.drawn + 2 * reach;
  const int height = layout.y.drawn + 2 * reach;
  QImage coverage(width, height, QImage::Format_Alpha8);
  coverage.fill(0);
  {
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(reach, reach, layout.x.boxLength, layout.y.boxLength), layout.corner, layout.corner);
    painter.fillPath(path, Qt::black);
  }
  std::vector<float> values(size_t(width) * height);
  for (int row = 0; row < height; ++row) {
    const uchar* line = coverage.constScanLine(row);
    for (int column = 0; column < width; ++column) values[row * width + column] = line[column] / 255.f;
  }
  if (reach > 0) {
    std::vector<float> kernel(2 * reach + 1);
    float total = 0;
    for (int k = -reach; k <= reach; ++k)
      total += kernel[k + reach] = std::exp(-float(k * k) / float(2 * layout.sigma * layout.sigma));
    for (float& weight : kernel) weight /= total;
    blurAlong(values, width, height, true, kernel);
    blurAlong(values, width, height, false, kernel);
  }

  QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
  const QColor rgb = color.toRgb();
  for (int row = 0; row < height; ++row) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
    for (int column = 0; column < width; ++column) {
      const float a = std::clamp(values[row * width + column], 0.f, 1.f) * float(rgb.alphaF());
      line[column] = qRgba(qRound(rgb.red() * a), qRound(rgb.green() * a), qRound(rgb.blue() * a), qRound(a * 255));
    }
  }
  picture.setDevicePixelRatio(layout.dpr);
  return picture;
}

QMarginsF shadowPadding(const ShadowLayout& layout) {
  const qreal dpr = layout.dpr;
  return {layout.x.before / dpr, layout.y.before / dpr, layout.x.after / dpr, layout.y.after / dpr};
}

qreal shadowExtent(const ShadowLayout& layout) { return layout.reach / layout.dpr + layout.spread; }

BoxShadowItem::BoxShadowItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void BoxShadowItem::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  changeLook();
}

void BoxShadowItem::setRadius(qreal radius) {
  if (radius == radius_) return;
  radius_ = radius;
  changeLook();
}

void BoxShadowItem::setDeviation(qreal deviation) {
  if (deviation == deviation_) return;
  deviation_ = deviation;
  changeLook();
}

void BoxShadowItem::setSpread(qreal spread) {
  if (spread == spread_) return;
  spread_ = spread;
  changeLook();
}

void BoxShadowItem::changeLook() {
  emit changed();
  update();
}

void BoxShadowItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) update();
}

// A hidden shadow is still synced; its blur is the costly part, so it waits until the shadow shows.
void BoxShadowItem::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemVisibleHasChanged && value.boolValue) update();
}

QSGNode* BoxShadowItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* node = static_cast<QSGNinePatchNode*>(old);
  if (!isVisible() || width() <= 0 || height() <= 0 || color_.alpha() == 0 || !window()) {
    delete node;
    return nullptr;
  }
  const ShadowLayout layout = shadowLayout(size(), radius_, deviation_, spread_, window()->effectiveDevicePixelRatio());
  if (!node || layout != drawnLayout_ || color_ != drawnColor_) {
    if (!node) {
      const bool painted = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
      node = painted ? window()->createNinePatchNode() : new ShadowNinePatchNode;
    }
    QSGTexture* texture = window()->createTextureFromImage(shadowPicture(layout, color_));
    texture->setFiltering(QSGTexture::Linear);
    node->setTexture(texture);  // the node owns it and deletes the one it had
    drawnLayout_ = layout;
    drawnColor_ = color_;
  }
  const qreal extent = shadowExtent(layout);
  node->setBounds(QRectF(0, 0, width(), height()).marginsAdded(QMarginsF(extent, extent, extent, extent)));
  node->setDevicePixelRatio(layout.dpr);
  const QMarginsF padding = shadowPadding(layout);
  node->setPadding(padding.left(), padding.top(), padding.right(), padding.bottom());
  node->update();
  return node;
}

}  // namespace korvella::design
