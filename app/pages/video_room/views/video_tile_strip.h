// The strip along a tile's bottom edge drawn as one item: its rounded scrim, the microphone (or share) glyph, the
// deafened and device glyphs and the name, left to right. A grid of nine tiles built each strip from a dozen items
// (rows, glyph texts, loaders), which the call's first frame paid for nine times over. Under the software scene
// it draws straight with the scene's painter, its glyphs and name shaped once and shared by every strip showing
// the same: a picture of its own per strip, with the text laid out at each paint, cost the first frame more
// than the strip's drawing.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::call {

struct VideoTileStripScene;

// Where the strip's pieces go, measured from its left edge; `contentWidth` spans the first glyph to the end of the
// name or the tag after it (without the outer padding).
struct VideoTileStripLayout {
  double statusX = 0;
  double deafenX = -1;  // -1: not shown
  double deviceX = -1;
  double nameX = -1;
  double nameWidth = 0;
  double tagX = -1;
  double contentWidth = 0;
};

class VideoTileStrip : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int statusCodePoint READ statusCodePoint WRITE setStatusCodePoint NOTIFY contentChanged FINAL)
  Q_PROPERTY(QColor statusColor READ statusColor WRITE setStatusColor NOTIFY contentChanged FINAL)
  Q_PROPERTY(bool deafened READ deafened WRITE setDeafened NOTIFY contentChanged FINAL)
  Q_PROPERTY(int deviceCodePoint READ deviceCodePoint WRITE setDeviceCodePoint NOTIFY contentChanged FINAL)
  // Empty: no name shown.
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY contentChanged FINAL)
  Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY contentChanged FINAL)
  // The tag after the name (a bot's or the service's), an item of the owner's; 0: none.
  Q_PROPERTY(double tagWidth READ tagWidth WRITE setTagWidth NOTIFY contentChanged FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY contentChanged FINAL)
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY contentChanged FINAL)
  Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY contentChanged FINAL)
  Q_PROPERTY(double contentWidth READ contentWidth NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double nameWidth READ nameWidth NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double tagX READ tagX NOTIFY layoutChanged FINAL)
 public:
  static constexpr double kPadding = 6;
  static constexpr double kSpacing = 4;
  static constexpr double kGlyphSize = 16;
  static constexpr double kNameSize = 14;
  static constexpr double kNameRoom = 130;  // the name and its tag together
  static constexpr int kDeafenedGlyph = 0xF1F0;

  explicit VideoTileStrip(QQuickItem* parent = nullptr);

  int statusCodePoint() const { return statusCodePoint_; }
  void setStatusCodePoint(int codePoint);
  QColor statusColor() const { return statusColor_; }
  void setStatusColor(const QColor& color);
  bool deafened() const { return deafened_; }
  void setDeafened(bool deafened);
  int deviceCodePoint() const { return deviceCodePoint_; }
  void setDeviceCodePoint(int codePoint);
  QString name() const { return name_; }
  void setName(const QString& name);
  QString fontFamily() const { return nameFont_.family(); }
  void setFontFamily(const QString& family);
  double tagWidth() const { return tagWidth_; }
  void setTagWidth(double width);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  double radius() const { return radius_; }
  void setRadius(double radius);
  double contentWidth() const { return layout_.contentWidth; }
  double nameWidth() const { return layout_.nameWidth; }
  double tagX() const { return layout_.tagX; }

  const VideoTileStripLayout& layout() const { return layout_; }
  void paint(QPainter* painter) override;

 protected:
  void componentComplete() override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 signals:
  void contentChanged();
  void layoutChanged();

 private:
  void changed(bool relayout);
  VideoTileStripScene scene() const;

  int statusCodePoint_ = 0;
  QColor statusColor_ = Qt::white;
  bool deafened_ = false;
  int deviceCodePoint_ = 0;
  QString name_;
  double tagWidth_ = 0;
  QColor color_ = Qt::transparent;
  QColor textColor_ = Qt::white;
  double radius_ = 6;
  QFont nameFont_;
  double glyphHeight_ = 0;
  double nameHeight_ = 0;
  design::ElidedLine statusLine_, deafenLine_, deviceLine_, nameLine_;
  VideoTileStripLayout layout_;
};

}  // namespace korvella::call
