// What a row of the management list draws of its own, as one item: the page's colour around the card, the
// card, the picture tile (the broken "?" on it when there is no picture), outside edit mode the sticker's name,
// and the uploader's name. The row keeps the picture, the uploader's avatar and the edit controls as items. Each item a row draws is one more
// node the software renderer walks and paints every frame of a scroll; drawn here they are one.
#pragma once

#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/components/painted/laid_out_item.h"
#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::app::community_sticker {

struct StickerRowScene;

class StickerRowFace : public design::LaidOutPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // The tile's left edge within the card: the checkbox stands before it in edit mode.
  Q_PROPERTY(qreal pictureX MEMBER pictureX_ WRITE setPictureX NOTIFY changed FINAL)
  // The name, drawn from `nameTop` within the card; empty draws none.
  Q_PROPERTY(QString name MEMBER name_ WRITE setName NOTIFY changed FINAL)
  Q_PROPERTY(qreal nameTop MEMBER nameTop_ WRITE setNameTop NOTIFY changed FINAL)
  // The height of the name's line, as a Text item of it would be high.
  Q_PROPERTY(qreal nameHeight READ nameHeight NOTIFY nameHeightChanged FINAL)
  // The uploader's shown name after its avatar, drawn from `uploaderTop` within the card; empty draws none.
  Q_PROPERTY(QString uploader MEMBER uploader_ WRITE setUploader NOTIFY changed FINAL)
  Q_PROPERTY(qreal uploaderTop MEMBER uploaderTop_ WRITE setUploaderTop NOTIFY changed FINAL)
  Q_PROPERTY(QColor uploaderColor MEMBER uploaderColor_ WRITE setUploaderColor NOTIFY changed FINAL)
  // The uploader's line as a Text item of it would be high, and as wide as it is drawn (a bot's label follows).
  Q_PROPERTY(qreal uploaderHeight READ uploaderHeight NOTIFY uploaderChanged FINAL)
  Q_PROPERTY(qreal uploaderWidth READ uploaderWidth NOTIFY uploaderChanged FINAL)
  // No picture to show: the tile carries a "?".
  Q_PROPERTY(bool broken MEMBER broken_ WRITE setBroken NOTIFY changed FINAL)
  // The theme's colour set and the text family.
  Q_PROPERTY(QVariant colors MEMBER colors_ WRITE setColors NOTIFY changed FINAL)
  Q_PROPERTY(QString fontFamily MEMBER fontFamily_ WRITE setFontFamily NOTIFY changed FINAL)

 public:
  // The card's margins within the row, and the tile.
  static constexpr qreal kSide = 16;
  static constexpr qreal kTop = 4;
  static constexpr qreal kTile = 40;
  // The name starts this far right of the tile's left edge and ends this far before the row's right end.
  static constexpr qreal kNameGap = 52;
  static constexpr qreal kNameEnd = 160;
  // The uploader's name stands after its 16-pixel avatar and 4 of space, under the name.
  static constexpr qreal kUploaderGap = 20;

  explicit StickerRowFace(QQuickItem* parent = nullptr);

  void setPictureX(qreal v) { set(pictureX_, v); }
  void setName(const QString& v) { set(name_, v); }
  void setNameTop(qreal v) { set(nameTop_, v); }
  qreal nameHeight() const { return nameLine_.height(); }
  void setBroken(bool v) { set(broken_, v); }
  void setUploader(const QString& v) { set(uploader_, v); }
  void setUploaderTop(qreal v) { set(uploaderTop_, v); }
  void setUploaderColor(const QColor& v) { set(uploaderColor_, v); }
  qreal uploaderHeight() const { return uploaderLine_.height(); }
  qreal uploaderWidth() const;
  void setColors(const QVariant& v);
  void setFontFamily(const QString& v) { set(fontFamily_, v); }

  void paint(QPainter* painter) override;

 signals:
  void changed();
  void nameHeightChanged();
  void uploaderChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  template <typename T>
  void set(T& field, const T& value) {
    if (setAndRelayout(field, value)) emit changed();
  }
  // Shapes the lines again (each only when its text, font or width changed) and asks for a frame.
  void relayout() override;
  StickerRowScene scene() const;

  qreal pictureX_ = 12;
  QString name_;
  qreal nameTop_ = 0;
  QString uploader_;
  qreal uploaderTop_ = 0;
  QColor uploaderColor_;
  bool broken_ = false;
  QVariant colors_;
  QColor page_, card_, tile_, text_, faint_;
  QString fontFamily_;
  design::ElidedLine nameLine_, question_, uploaderLine_;
};

}  // namespace korvella::app::community_sticker
