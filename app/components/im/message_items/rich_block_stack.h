// The blocks of a rich-text body stacked top to bottom, `spacing` apart. A short body makes every block's item at
// once. A long one (a document of thousands of lines) makes the items of only the blocks near the window's view:
// the others keep the room their text takes, measured once per body, width and font and kept, and a made block's
// own height replaces its measure. Nothing is done per frame but a check that the body moved in the window.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/QQmlComponent>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

#include <memory>
#include <vector>

namespace korvella::im {

// How a text block is drawn: its size, line height and the room before it.
struct RichBlockLook {
  int pixelSize = 14;
  qreal lineHeight = 20.0 / 14;
  bool demiBold = false;
  qreal lead = 0;
};
RichBlockLook richBlockLook(const QVariantMap& block);

// The room a block takes at `width` and its unwrapped width, from its markup and look alone.
struct RichBlockMeasure {
  qreal height = 0;
  qreal naturalWidth = 0;
};
RichBlockMeasure measureRichBlock(const QVariantMap& block, qreal width, const QString& fontFamily);

class RichBlockStack : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList blocks READ blocks WRITE setBlocks NOTIFY blocksChanged FINAL)
  // The item to make for each block kind ("text", "divider", "image", "video"); it gets the block as `block` and
  // tells its unwrapped width as `naturalWidth`.
  Q_PROPERTY(QVariantMap delegates READ delegates WRITE setDelegates NOTIFY delegatesChanged FINAL)
  Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged FINAL)
  Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged FINAL)
  // The widest block's unwrapped width.
  Q_PROPERTY(qreal widest READ widest NOTIFY widestChanged FINAL)
  // Blocks whose items exist now.
  Q_PROPERTY(int madeCount READ madeCount NOTIFY madeCountChanged FINAL)

 public:
  // Bodies of at most this many blocks make them all.
  static constexpr int kEagerBlocks = 64;

  explicit RichBlockStack(QQuickItem* parent = nullptr);
  ~RichBlockStack() override;

  QVariantList blocks() const { return blocks_; }
  void setBlocks(const QVariantList& v);
  QVariantMap delegates() const { return delegates_; }
  void setDelegates(const QVariantMap& v);
  qreal spacing() const { return spacing_; }
  void setSpacing(qreal v);
  QString fontFamily() const { return fontFamily_; }
  void setFontFamily(const QString& v);
  qreal widest() const { return widest_; }
  int madeCount() const;

  // The look of a text block, for its item: "pixelSize", "lineHeight", "demiBold", "lead".
  Q_INVOKABLE QVariantMap look(const QVariantMap& block) const;

 signals:
  void blocksChanged();
  void delegatesChanged();
  void spacingChanged();
  void fontFamilyChanged();
  void widestChanged();
  void madeCountChanged();

 protected:
  void componentComplete() override;
  void geometryChange(const QRectF& now, const QRectF& old) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void updatePolish() override;

 private slots:
  void blockWidened();

 private:
  struct Slot {
    qreal height = 0;
    qreal naturalWidth = 0;
    bool measured = false;
    QPointer<QQuickItem> item;
  };
  bool eager() const { return int(slots_.size()) <= kEagerBlocks; }
  void rebuild();
  void measureAll();
  // Lays the blocks out; returns how far it scrolled the view to keep the anchor block in place.
  qreal place();
  QQuickItem* scroller() const;
  void fillView();
  QQuickItem* make(int index);
  void drop(int index);
  void blockResized(int index);
  void watchWindow(QQuickWindow* w);

  QVariantList blocks_;
  QVariantMap delegates_;
  qreal spacing_ = 0;
  QString fontFamily_;
  qreal widest_ = 0;
  std::vector<Slot> slots_;
  std::vector<qreal> tops_;
  qreal measuredWidth_ = -1;
  QPointF lastScenePos_{-1e9, -1e9};
  QMetaObject::Connection frameWatch_;
  bool placing_ = false;
};

}  // namespace korvella::im
