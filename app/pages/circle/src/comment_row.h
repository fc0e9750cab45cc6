// A comment row's frame as one item: it makes the row's avatar, name, body, status line and like itself, places
// the avatar and stacks the rest in its column as a column of spacing 4 would, and answers taps and long presses
// itself. Each row built a column, a tap handler and these five items through the QML engine, with a binding for
// each place; rows are many. The parts a row makes later are stacked in the column in the order they are in.
#pragma once

#include <QtCore/QBasicTimer>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

#include <array>

#include "app/pages/circle/src/comment_avatar.h"
#include "app/pages/circle/src/comment_body.h"
#include "app/pages/circle/src/comment_like.h"
#include "app/pages/circle/src/comment_name.h"
#include "app/pages/circle/src/comment_status_text.h"

namespace korvella::circle {

class CommentRow : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // A reply sits further in with a smaller picture.
  Q_PROPERTY(bool reply READ reply WRITE setReply NOTIFY placesChanged FINAL)
  // On the desktop the like sits under the status line; on mobile at the row's end.
  Q_PROPERTY(bool desktop READ desktop WRITE setDesktop NOTIFY placesChanged FINAL)
  Q_PROPERTY(qreal leftInset READ leftInset WRITE setLeftInset NOTIFY placesChanged FINAL)
  Q_PROPERTY(qreal rightInset READ rightInset WRITE setRightInset NOTIFY placesChanged FINAL)
  // The author, whose picture and name the row shows.
  Q_PROPERTY(QString author READ author WRITE setAuthor NOTIFY authorChanged FINAL)
  // The theme's colour set: the row hands its items their colours.
  Q_PROPERTY(QVariant colors READ colors WRITE setColors NOTIFY colorsChanged FINAL)
  // "sending", "failed" or any other state of a sent comment: the status line's colour and its ring's room.
  Q_PROPERTY(QString sendState READ sendState WRITE setSendState NOTIFY sendStateChanged FINAL)
  Q_PROPERTY(bool sending READ sending NOTIFY sendStateChanged FINAL)
  Q_PROPERTY(qreal indent READ indent NOTIFY placesChanged FINAL)
  Q_PROPERTY(qreal avatarSize READ avatarSize NOTIFY placesChanged FINAL)
  Q_PROPERTY(korvella::circle::CommentAvatar* avatar READ avatar CONSTANT FINAL)
  Q_PROPERTY(QQuickItem* column READ column CONSTANT FINAL)
  Q_PROPERTY(korvella::circle::CommentName* nickname READ nickname CONSTANT FINAL)
  Q_PROPERTY(korvella::circle::CommentBody* plainText READ plainText CONSTANT FINAL)
  Q_PROPERTY(korvella::circle::CommentStatusText* status READ status CONSTANT FINAL)
  Q_PROPERTY(korvella::circle::CommentLike* like READ like CONSTANT FINAL)

 public:
  static constexpr qreal kSpacing = 4;

  explicit CommentRow(QQuickItem* parent = nullptr);

  bool reply() const { return reply_; }
  void setReply(bool value);
  bool desktop() const { return desktop_; }
  void setDesktop(bool value);
  qreal leftInset() const { return leftInset_; }
  void setLeftInset(qreal value);
  qreal rightInset() const { return rightInset_; }
  void setRightInset(qreal value);
  QString author() const { return author_; }
  void setAuthor(const QString& value);
  QVariant colors() const { return colors_; }
  void setColors(const QVariant& value);
  QString sendState() const { return sendState_; }
  void setSendState(const QString& value);
  bool sending() const { return sendState_ == QLatin1String("sending"); }
  qreal indent() const { return reply_ ? 46 : 16; }
  qreal avatarSize() const { return reply_ ? 24 : 32; }
  CommentAvatar* avatar() const { return avatar_; }
  QQuickItem* column() const { return column_; }
  CommentName* nickname() const { return name_; }
  CommentBody* plainText() const { return body_; }
  CommentStatusText* status() const { return status_; }
  CommentLike* like() const { return like_; }

  // Stacks the column's items again now (otherwise before the next frame).
  void place();

 signals:
  void placesChanged();
  void authorChanged();
  void colorsChanged();
  void sendStateChanged();
  void tapped(QPointF position);
  void longPressed();

 protected:
  void classBegin() override;
  void componentComplete() override;
  void geometryChange(const QRectF& next, const QRectF& old) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void updatePolish() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void timerEvent(QTimerEvent* event) override;

 private:
  friend class CommentColumn;
  std::array<QQmlParserStatus*, 5> ownItems() const;
  // Follows an item of the column: its size and visibility move the items after it.
  void watch(QQuickItem* item, bool on);
  void changePlaces();
  void colorStatus();

  CommentAvatar* avatar_;
  QQuickItem* column_;
  CommentName* name_;
  CommentBody* body_;
  CommentStatusText* status_;
  CommentLike* like_;
  QString author_, sendState_;
  QVariant colors_;
  bool reply_ = false, desktop_ = true;
  qreal leftInset_ = 0, rightInset_ = 0;
  // Laid out while hidden: each item's own visibility is not known then, so the row is stacked once shown.
  bool stale_ = false;
  bool pressed_ = false;
  QPointF pressedAt_;
  QBasicTimer hold_;
};

}  // namespace korvella::circle
