// A circle card's cover as one item: the picture (or the theme's box while it loads, after a failure and for a
// post without one), and over it the post's title in place of a missing picture, the hover shade and the thin
// frame. A box, a picture, a title Loader and a framing Rectangle were four items (with the Loader's component
// and the frame's pen) made for every card; the parts over the picture are drawn straight on the scene, so the
// frame costs its outline, not a blend of the whole cover.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQml/qqml.h>

#include <vector>

#include "kvl_design/src/components/image/app_image.h"
#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::circle {

// What the cover draws over its picture, copied into its node as the scene syncs.
struct CoverFrameScene {
  QSizeF size;
  qreal radius = 0;
  std::vector<design::ElidedLine> titleLines;
  std::vector<qreal> titleXs;
  qreal titleY = 0, lineHeight = 0;
  QColor fill, title, shade, frame;
  // The box's and the frame's corners, found on the first draw at the painter's pixel ratio, kept with the node.
  mutable QImage disc, ring;
  mutable qreal discDpr = 0, ringDpr = 0;
  void draw(QPainter& painter) const;
};

class CircleCardCover : public design::AppImage {
  Q_OBJECT
  QML_ELEMENT
  // Shown on the box, centred on at most two lines, when the post has no picture.
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged FINAL)
  Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY hoveredChanged FINAL)
  // The thin frame of the desktop's cards.
  Q_PROPERTY(bool framed READ framed WRITE setFramed NOTIFY framedChanged FINAL)
  // The theme's colour set.
  Q_PROPERTY(QVariant colors READ colors WRITE setColors NOTIFY colorsChanged FINAL)
  // How many lines the title takes when it stands in for the picture (0 with a picture).
  Q_PROPERTY(int titleLineCount READ titleLineCount NOTIFY titleChanged FINAL)

 public:
  static constexpr qreal kTitleMargin = 16;

  explicit CircleCardCover(QQuickItem* parent = nullptr);

  const QString& title() const { return title_; }
  bool hovered() const { return hovered_; }
  bool framed() const { return framed_; }
  const QVariant& colors() const { return colors_; }
  int titleLineCount() const { return int(titleLines_.size()); }

  void setTitle(const QString& v);
  void setHovered(bool v);
  void setFramed(bool v);
  void setColors(const QVariant& v);

 signals:
  void titleChanged();
  void hoveredChanged();
  void framedChanged();
  void colorsChanged();

 protected:
  void componentComplete() override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  void relayout();
  void updateScene(CoverFrameScene& scene) const;

  QString title_;
  bool hovered_ = false;
  bool framed_ = true;
  QVariant colors_;
  QColor text02_, line04_, fill02_;
  QFont titleFont_;
  std::vector<design::ElidedLine> titleLines_;
  std::vector<qreal> titleXs_;
  qreal titleY_ = 0;
  // The picture's node (the image's own) and the frame's over it, both under one node of this item.
  QSGNode* pictureNode_ = nullptr;
  QSGNode* frameNode_ = nullptr;
};

}  // namespace korvella::circle
