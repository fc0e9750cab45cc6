// A channel list row's static parts drawn by one item: the rounded surface (selected or hovered), the type
// glyph, the elided name and the unread badge; categories in their smaller, faded style; under a voice channel
// with people on its call, the call line. It takes the row's hover, click and right press itself; its hover or
// add buttons stay QML items above it.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickPaintedItem>

#include <map>
#include <memory>
#include <utility>

#include "app/pages/home/components/src/channel_list_pane.h"
#include "kvl_design/src/components/painted/painted_row_text.h"
#include "kvl_design/src/design_token/app_tokens.g.h"

namespace korvella::home {

// The badge the row draws at its end, read by tests as "unreadBadge".
class PaintedRowBadge : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool show READ show WRITE setShow NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed FINAL)
 public:
  explicit PaintedRowBadge(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("unreadBadge")); }
  bool show() const { return show_; }
  int count() const { return count_; }
  void setShow(bool on);
  void setCount(int count);
 signals:
  void changed();

 private:
  bool show_ = false;
  int count_ = 0;
};

// What every row of the pane shares: the pane, the theme's colours and the text family. Made once per list; a
// row follows it through one property instead of a binding per datum.
class ChannelRowStyle : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::home::ChannelListPane* pane MEMBER pane_ NOTIFY changed FINAL)
  // Typed, so the bindings of the rows' parts that read a colour are compiled.
  Q_PROPERTY(korvella::design::AppColors colors READ colors WRITE setColors NOTIFY changed FINAL)
  Q_PROPERTY(QString fontFamily MEMBER fontFamily_ NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  struct Palette {
    QColor text, categoryGlyph, glyph, selected, hovered, badge, badgeText, call, secondary;
    bool operator==(const Palette&) const = default;
  };
  static Palette paletteOf(const QVariant& colors);
  const design::AppColors& colors() const { return colors_; }
  void setColors(const design::AppColors& colors);
  const Palette& palette() const { return palette_; }
  ChannelListPane* pane() const { return pane_; }
  const QString& fontFamily() const { return fontFamily_; }
  // The component of one of the rows' parts (a file of this module), made once per list from the context of
  // the row asking; null when it cannot be made.
  QQmlComponent* part(const QString& file, QQmlContext& context);

 signals:
  void changed();
  // A right press on a row, at the pointer in `item`'s coordinates: the list's one handler opens the menu, rather
  // than a handler made for every row.
  void menuRequested(const QString& channelId, QQuickItem* item, qreal x, qreal y);

 private:
  QPointer<ChannelListPane> pane_;
  design::AppColors colors_;
  QString fontFamily_;
  Palette palette_;
  std::map<QString, QPointer<QQmlComponent>> parts_;
};

class PaintedChannelRowAccess;
struct ChannelRowScene;

class PaintedChannelRow : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
  Q_PROPERTY(int glyph READ glyph WRITE setGlyph NOTIFY looksChanged FINAL)
  Q_PROPERTY(bool category READ category WRITE setCategory NOTIFY looksChanged FINAL)
  Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY looksChanged FINAL)
  Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY looksChanged FINAL)
  Q_PROPERTY(bool hasUnread READ hasUnread WRITE setHasUnread NOTIFY looksChanged FINAL)
  // Room kept at the end for the loaded buttons; the badge takes its own.
  Q_PROPERTY(qreal trailingWidth READ trailingWidth WRITE setTrailingWidth NOTIFY trailingWidthChanged FINAL)
  Q_PROPERTY(korvella::home::PaintedRowBadge* badge READ badge CONSTANT FINAL)
  // "<attendees>/<user limit>" of the call line, "" for no call line; the line reads `callLabel` before it.
  Q_PROPERTY(QString callCount READ callCount WRITE setCallCount NOTIFY looksChanged FINAL)
  Q_PROPERTY(QString callLabel READ callLabel NOTIFY looksChanged FINAL)
  // The theme's colour set and the text family, given once by the pane.
  Q_PROPERTY(QVariant colors READ colors WRITE setColors NOTIFY looksChanged FINAL)
  Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY looksChanged FINAL)
  // The model's row: a channel or category row takes its name, glyph, looks, height and id from it; any other
  // kind leaves the row hidden.
  Q_PROPERTY(korvella::home::PaneRow paneRow READ row WRITE setRow NOTIFY rowChanged FINAL)
  Q_PROPERTY(korvella::home::ChannelRowStyle* style READ style WRITE setStyle NOTIFY looksChanged FINAL)
  // A channel's invite and settings buttons, asked of the pane only while hovered or selected.
  Q_PROPERTY(bool canInvite READ canInvite NOTIFY looksChanged FINAL)
  Q_PROPERTY(bool canManage READ canManage NOTIFY looksChanged FINAL)
  Q_PROPERTY(bool showButtons READ showButtons NOTIFY looksChanged FINAL)
 public:
  explicit PaintedChannelRow(QQuickItem* parent = nullptr);
  ~PaintedChannelRow() override;

  const QString& name() const { return name_; }
  int glyph() const { return glyph_; }
  bool category() const { return category_; }
  bool selected() const { return selected_; }
  bool hovered() const { return hovered_; }
  bool hasUnread() const { return hasUnread_; }
  qreal trailingWidth() const { return trailingWidth_; }
  PaintedRowBadge* badge() const { return badge_; }
  const QString& callCount() const { return callCount_; }
  const QString& callLabel() const { return callLabel_; }
  // The vertical centre of the first line: the row's own, or above the call line.
  static qreal firstLineCentre(qreal height, bool callLine);
  const QVariant& colors() const { return colors_; }
  const QString& fontFamily() const { return fontFamily_; }
  void setName(const QString& name);
  void setGlyph(int glyph);
  void setCategory(bool on);
  void setSelected(bool on);
  void setHovered(bool on);
  void setHasUnread(bool on);
  void setTrailingWidth(qreal width);
  void setColors(const QVariant& colors);
  void setFontFamily(const QString& family);
  void setCallCount(const QString& count);

  const PaneRow& row() const { return row_; }
  void setRow(const PaneRow& row);
  ChannelRowStyle* style() const { return style_; }
  void setStyle(ChannelRowStyle* style);
  bool canInvite() const { return canInvite_; }
  bool canManage() const { return canManage_; }
  bool showButtons() const { return showButtons_; }

  void paint(QPainter* painter) override;

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void componentComplete() override;
  void geometryChange(const QRectF& next, const QRectF& old) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;

 signals:
  void nameChanged();
  void looksChanged();
  // Apart from looksChanged: the buttons it makes room for are loaded from the looks.
  void trailingWidthChanged();
  void rowChanged();
  // A right press, at the pointer in the row's coordinates.
  void menuRequested(qreal x, qreal y);

 private:
  friend class PaintedChannelRowAccess;
  void changed();
  // The buttons and the badge after a change of row, hover or pane.
  void updateButtons();
  void applyStyle();
  // Its list-item role and name for assistive technology, given only while that is active (at creation, or
  // for every row when it turns on): the attached accessibility object costs each row more than its drawing.
  void describe();
  // The parts shown over the row, made from the module's files only while shown, in the row's QML context (they
  // read `row` and `surface` from it): at the end a channel's hover buttons or a category's add button, and over
  // the whole row a running call's glyph or the content of a row that is no channel. A Loader per row for parts
  // most rows never show cost more than the rest of the row. A part that declares `style` or `paneRow` is given
  // them instead: its bindings then read typed properties, which are compiled, where the context's are not.
  void updateParts();
  void layoutParts();
  void showPart(QPointer<QQuickItem>& part, QString& shown, const QString& file, QQuickItem* parent);
  void giveRow(QQuickItem* part) const;
  // Brings what the row draws up to date with the row.
  void updateScene(ChannelRowScene& scene) const;

  QString name_;
  int glyph_ = 0;
  bool category_ = false;
  bool selected_ = false;
  bool hovered_ = false;
  bool hasUnread_ = false;
  qreal trailingWidth_ = 0;
  PaintedRowBadge* badge_;
  QVariant colors_;
  QString fontFamily_;
  ChannelRowStyle::Palette palette_;
  PaneRow row_;
  QPointer<ChannelRowStyle> style_;
  bool canInvite_ = false, canManage_ = false, showButtons_ = false, pressed_ = false, described_ = false;
  QString callCount_;
  QString callLabel_;
  // What paint() draws; under the software renderer the node holds its own.
  std::unique_ptr<ChannelRowScene> scene_;
  QPointer<QQuickItem> trailing_, overlay_;
  QString trailingFile_, overlayFile_;
  QMetaObject::Connection paneData_;
};

// The list's delegate around a painted row: it takes the model's row and the list's style and hands both, with
// its width less the row's margins, to the painted row inside it. A QML delegate held the row in a property of its
// own and handed it on through bindings, which copied the row value out at each read.
class ChannelRowHolder : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::home::PaneRow paneRow READ row WRITE setRow NOTIFY rowChanged REQUIRED FINAL)
  Q_PROPERTY(korvella::home::ChannelRowStyle* style READ style WRITE setStyle NOTIFY styleChanged FINAL)
 public:
  using QQuickItem::QQuickItem;
  const PaneRow& row() const { return row_; }
  void setRow(const PaneRow& row);
  ChannelRowStyle* style() const { return style_; }
  void setStyle(ChannelRowStyle* style);

 signals:
  void rowChanged();
  void styleChanged();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void geometryChange(const QRectF& next, const QRectF& old) override;

 private:
  PaneRow row_;
  QPointer<ChannelRowStyle> style_;
  QPointer<PaintedChannelRow> surface_;
};

}  // namespace korvella::home
