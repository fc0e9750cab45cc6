// What a row of the emoji page draws of its own, as one item: the row's background, and either a section
// heading (the group's name and count) or a sticker's picture tile (the broken "?" on it when there is no
// picture), its name, its uploader's name and the two action glyphs. The row keeps the picture, the uploader's
// avatar and the actions' hit areas as items. Each item a row draws is one more node the software renderer walks and paints every frame of a
// scroll; drawn here they are one.
#pragma once

#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/components/painted/laid_out_item.h"
#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::webpc::settings {

struct StickerWebRowScene;

class StickerWebRowFace : public design::LaidOutPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool heading MEMBER heading_ WRITE setHeading NOTIFY changed FINAL)
  Q_PROPERTY(QString name MEMBER name_ WRITE setName NOTIFY changed FINAL)
  // The heading's "<n>/50".
  Q_PROPERTY(QString count MEMBER count_ WRITE setCount NOTIFY changed FINAL)
  // The sticker has no picture to show: the tile carries a "?".
  Q_PROPERTY(bool broken MEMBER broken_ WRITE setBroken NOTIFY changed FINAL)
  // The uploader's shown name, in its role's colour or the text colour; empty draws none.
  Q_PROPERTY(QString uploader MEMBER uploader_ WRITE setUploader NOTIFY changed FINAL)
  Q_PROPERTY(QColor uploaderColor MEMBER uploaderColor_ WRITE setUploaderColor NOTIFY changed FINAL)
  // How wide the uploader's name is drawn: a bot's label follows it.
  Q_PROPERTY(qreal uploaderWidth READ uploaderWidth NOTIFY uploaderWidthChanged FINAL)
  // Off while the real buttons stand over the glyphs.
  Q_PROPERTY(bool glyphsShown MEMBER glyphsShown_ WRITE setGlyphsShown NOTIFY changed FINAL)
  Q_PROPERTY(int editGlyph MEMBER editGlyph_ WRITE setEditGlyph NOTIFY changed FINAL)
  Q_PROPERTY(int deleteGlyph MEMBER deleteGlyph_ WRITE setDeleteGlyph NOTIFY changed FINAL)
  Q_PROPERTY(int glyphSize MEMBER glyphSize_ WRITE setGlyphSize NOTIFY changed FINAL)
  Q_PROPERTY(QColor glyphColor MEMBER glyphColor_ WRITE setGlyphColor NOTIFY changed FINAL)
  // The theme's colour set and the text family.
  Q_PROPERTY(QVariant colors MEMBER colors_ WRITE setColors NOTIFY changed FINAL)
  Q_PROPERTY(QString fontFamily MEMBER fontFamily_ WRITE setFontFamily NOTIFY changed FINAL)

 public:
  // Where the parts stand, as the row's items stood: the tile at the left, the name beside it, the two 32-pixel
  // actions at the right end with 8 between them.
  static constexpr qreal kTile = 40;
  static constexpr qreal kNameX = 48;
  static constexpr qreal kNameWidth = 164;
  static constexpr qreal kAction = 32;
  static constexpr qreal kActionSpacing = 8;
  // The uploader's name stands after the avatar, in a column this wide.
  static constexpr qreal kUploaderX = 276;
  static constexpr qreal kUploaderWidth = 180;

  explicit StickerWebRowFace(QQuickItem* parent = nullptr);

  void setHeading(bool v) { set(heading_, v); }
  void setName(const QString& v) { set(name_, v); }
  void setCount(const QString& v) { set(count_, v); }
  void setBroken(bool v) { set(broken_, v); }
  void setUploader(const QString& v) { set(uploader_, v); }
  void setUploaderColor(const QColor& v) { set(uploaderColor_, v); }
  qreal uploaderWidth() const { return qMin(uploaderLine_.naturalWidth(), kUploaderWidth); }
  void setGlyphsShown(bool v) { set(glyphsShown_, v); }
  void setEditGlyph(int v) { set(editGlyph_, v); }
  void setDeleteGlyph(int v) { set(deleteGlyph_, v); }
  void setGlyphSize(int v) { set(glyphSize_, v); }
  void setGlyphColor(const QColor& v) { set(glyphColor_, v); }
  void setColors(const QVariant& v);
  void setFontFamily(const QString& v) { set(fontFamily_, v); }

  void paint(QPainter* painter) override;

 signals:
  void changed();
  void uploaderWidthChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  template <typename T>
  void set(T& field, const T& value) {
    if (setAndRelayout(field, value)) emit changed();
  }
  // What the row draws now, placed.
  StickerWebRowScene scene() const;
  // Shapes the lines again (each only when its text, font or width changed) and asks for a frame.
  void relayout() override;

  bool heading_ = false;
  QString name_, count_, uploader_;
  bool broken_ = false;
  bool glyphsShown_ = true;
  int editGlyph_ = 0, deleteGlyph_ = 0, glyphSize_ = 16;
  QColor glyphColor_, uploaderColor_;
  QVariant colors_;
  QColor background_, tile_, text_, faint_;
  QString fontFamily_;
  design::ElidedLine nameLine_, countLine_, question_, edit_, delete_, uploaderLine_;
};

}  // namespace korvella::webpc::settings
