// The decorative page background: a flat ground with two large, soft colour blobs. Blurring at these radii is
// costly, so the picture is drawn once per size and theme into an image of its own.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include <array>

namespace korvella::components {

struct PageBackgroundLook {
  QColor ground, blob;
};
PageBackgroundLook pageBackgroundLook(bool dark);
// The two blobs (squares of side `width`) on a page of `width` by `height`; they reach beyond the page.
std::array<QRectF, 2> pageBackgroundBlobs(qreal width, qreal height);

class PageBackgroundLayer : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged FINAL)
  // How many times the picture was drawn, for tests of the cache.
  Q_PROPERTY(int renders READ renders NOTIFY rendered FINAL)
 public:
  explicit PageBackgroundLayer(QQuickItem* parent = nullptr);
  bool dark() const { return dark_; }
  void setDark(bool dark);
  int renders() const { return renders_; }
  Q_INVOKABLE QRectF blob(int index) const;
  Q_INVOKABLE QColor groundColor() const { return pageBackgroundLook(dark_).ground; }
  Q_INVOKABLE QColor blobColor() const { return pageBackgroundLook(dark_).blob; }
  void paint(QPainter* painter) override;

 signals:
  void darkChanged();
  void rendered();

 private:
  QImage render(QSize size) const;
  bool dark_ = false;
  int renders_ = 0;
  QImage cache_;
  QSize cachedFor_;
  bool cachedDark_ = false;
};

}  // namespace korvella::components
