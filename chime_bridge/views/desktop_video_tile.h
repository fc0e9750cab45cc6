// One meeting video tile on the desktop: registers its tile with the desktop runtime while it lives and draws the
// tile's latest decoded frame as a texture. A new frame replaces only the texture; nothing around it rebuilds.
// Before the first frame it draws nothing and asks for no size.
#pragma once

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <cstdint>

#include "chime_bridge/views/video_tile_layout.h"

namespace korvella::chime {

class DesktopChimeRuntime;
class TileImageHolder;

// What QML asks of the tile layout rules.
class VideoTileLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  enum Fit { Contain = int(VideoTileContentFit::contain), Cover = int(VideoTileContentFit::cover) };
  Q_ENUM(Fit)
  // {quarterTurns, fit}
  Q_INVOKABLE QVariantMap adaptive(bool isContentShare, bool isLocalTile, int rotation, int fit) const;
  Q_INVOKABLE QRectF tileBox(const QRectF& bounds, int fit, qreal streamWidth, qreal streamHeight) const;
};

class DesktopVideoTile : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int tileId READ tileId WRITE setTileId NOTIFY tileIdChanged)
  Q_PROPERTY(bool isContentShare READ isContentShare WRITE setIsContentShare NOTIFY isContentShareChanged)
  Q_PROPERTY(bool mirror READ mirror WRITE setMirror NOTIFY mirrorChanged)
  Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY hasFrameChanged)
 public:
  explicit DesktopVideoTile(QQuickItem* parent = nullptr);
  ~DesktopVideoTile() override;

  // The runtime the tiles register with; the program's own unless a test gives another.
  static void useRuntime(DesktopChimeRuntime* runtime);

  int tileId() const { return tileId_; }
  void setTileId(int tileId);
  bool isContentShare() const { return isContentShare_; }
  void setIsContentShare(bool share);
  bool mirror() const { return mirror_; }
  void setMirror(bool mirror);
  bool hasFrame() const { return hasFrame_; }

 signals:
  void tileIdChanged();
  void isContentShareChanged();
  void mirrorChanged();
  void hasFrameChanged();

 protected:
  void componentComplete() override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  void reportViewSize();
  void attach();
  void detach();
  void frameArrived();

  int tileId_ = -1;
  bool isContentShare_ = false;
  bool mirror_ = false;
  bool hasFrame_ = false;
  bool textureStale_ = false;
  bool registered_ = false;
  QPointer<DesktopChimeRuntime> runtime_;
  QPointer<TileImageHolder> holder_;
};

}  // namespace korvella::chime
